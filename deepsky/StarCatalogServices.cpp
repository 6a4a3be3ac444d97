/*
 * Adapts the deep-sky model's star catalogue and a star drawer to the core's StarServices
 * interface, and provides the start-up functions that load the catalogue. StarCatalogServices
 * holds only references: it forwards catalogue queries and per-frame preparation to the model's
 * stars member, and forwards the planetarium drawing calls to the drawer. installStarServices
 * creates one instance and puts it in the stars slot of the scene services. loadStarCatalog reads
 * the star, name and exoplanet files in turn. The services' loadCatalog calls it and then installs
 * the star lookup over the result.
 */
#include <deepsky/StarCatalogServices.h>

#include <core/model/DataFolders.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <deepsky/DeepSkyLookups.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarDrawer.h>
#include <deepsky/StarSprites.h>
#include <foundation/LocalizedFiles.h>

#include <memory>

namespace {

// Owns neither the model nor the drawer, so both must stay alive while the services are installed.
class StarCatalogServices : public StarServices {
public:
    StarCatalogServices(DeepSkyModel& model, StarDrawer& drawer)
        : m_model(model)
        , m_drawer(drawer)
    {
    }

    void updateLabels(uint8_t starFlags, uint8_t constellationFlags) override
    {
        catalog().updateLabels(starFlags, constellationFlags);
    }
    float brightness() const override { return catalog().brightness(); }
    void setBrightness(float factor) override { catalog().setBrightness(factor); }

    bool loadCatalog(const std::function<void(const char* message)>& showMessage) override
    {
        // The lookup is installed whether or not loading succeeded, so it covers whatever part of
        // the catalogue was read; only the return value reports the failure.
        const bool loaded = loadStarCatalog(catalog(), showMessage);
        installStarLookup(catalog());
        return loaded;
    }
    void buildSpriteLists() override { buildStarSpriteLists(catalog(), m_model.glare); }
    void createTexture() override
    {
        createStarTexture(catalog(), m_model.glare, settings().performance.textureReduction);
    }

    void prepareFrame(const RenderContext& ctx, float scale) override { catalog().prepareFrame(ctx, scale); }
    void prepareFramePlanetarium(const RenderContext& ctx) override
    {
        catalog().prepareFramePlanetarium(ctx);
    }
    // The planetarium sky's stars (the space passes draw through the drawer itself).
    int draw(const RenderContext& ctx, bool far) override { return m_drawer.drawSprites(ctx, far); }
    void drawMarking(const RenderContext& ctx) override { m_drawer.drawMarking(ctx); }
    double drawSkyPoint(const RenderContext& ctx, const SkyPoint& point) override
    {
        return m_drawer.drawSkyPoint(ctx, point);
    }
    void drawSkyGlare(const RenderContext& ctx, const SkyPoint& point, const Vector3f& colour) override
    {
        m_drawer.drawSkyGlare(ctx, point, colour);
    }

    int count() const override { return catalog().count(); }
    StarLabelView starLabelAt(int index) const override
    {
        return labelView(catalog().starAt(index), catalog().labelsOf(index));
    }
    int labelledStarCount() override { return int(catalog().labelEntries().size()); }
    // j indexes labelEntries, so it runs from 0 to labelledStarCount() - 1. The view starts as
    // starLabelAt builds it for the entry's star index, then takes the entry's designation and
    // measured text sizes. designationText points into the entry's string and stays valid only
    // while that entry lives.
    StarLabelView labelledStarAt(int j) override
    {
        const StarCatalog::LabelEntry& e = catalog().labelEntries()[std::size_t(j)];
        StarLabelView view = labelView(catalog().starAt(e.index), catalog().labelsOf(e));
        view.designationText = e.designation.c_str();
        view.nameWidth = e.nameWidth;
        view.nameHeight = e.nameHeight;
        view.designationWidth = e.designationWidth;
        view.designationHeight = e.designationHeight;
        return view;
    }
    Vector3d positionOf(int index) const override { return catalog().positionOf(index); }
    bool contains(int hip) const override { return catalog().contains(hip); }
    Vector3d positionByHip(int hip) const override { return catalog().positionByHip(hip); }
    int nameCount() const override { return catalog().nameCount(); }
    bool nameEntry(int index, std::string& name, int& hip) const override
    {
        int32_t number = 0;
        // The catalogue writes its number as int32_t; hip is assigned only on success, so a false
        // return leaves it unchanged.
        if (!catalog().nameEntry(index, name, number))
            return false;
        hip = number;
        return true;
    }
    std::string nameLabelByHip(int hip) const override
    {
        return catalog().labelsOf(catalog().indexByHip(hip)).nameLabel;
    }
    std::string informationText(int hip) const override { return catalog().informationText(hip); }
    float logBrightness() const override { return catalog().logBrightness(); }

private:
    // Every member reaches the catalogue through the model on each call. Because the model is held
    // by reference, const members can still hand out a mutable catalogue.
    StarCatalog& catalog() const { return m_model.stars; }
    static StarLabelView labelView(const StarRecord& s, const StarLabelTexts& texts)
    {
        return { s.position, s.hip, s.spriteSize, s.luminosity, texts.nameLabel, texts.designationLabel };
    }

    DeepSkyModel& m_model;
    StarDrawer& m_drawer;
};

} // namespace

namespace {

constexpr const char* kStarFile = "./data/hip.dat";

} // namespace

void prefetchStarCatalog(StarCatalog& catalog)
{
    catalog.prefetch(kStarFile);
}

bool loadStarCatalog(StarCatalog& catalog, const std::function<void(const char* message)>& showMessage)
{
    // With the default empty callback, the steps load silently.
    auto step = [&showMessage](const char* message) {
        if (showMessage)
            showMessage(message);
    };
    // The image power index is set before loading, ahead of any size computation the load may do.
    catalog.setImagePowIndex(settings().star.imagePowIndex);
    step("Loading star data...");
    bool ok = catalog.load(kStarFile);
    step("Loading star name data...");
    // Each call comes before "&& ok", so a failed earlier file does not skip the later ones. ok
    // ends true only if all three loads succeed.
    ok = catalog.loadNames(localizedFileName("./data/star_names.dat")) && ok;
    // Labels are built as soon as names exist, using the current star and constellation bits of
    // the scene state.
    catalog.updateLabels(sceneState().starFlags, sceneState().constellationFlags);
    step("Loading exoplanet data...");
    ok = catalog.loadExoplanetHosts(dataFolder(DataFolder::Data).makePath("exoplanets_list.dat")) && ok;
    return ok;
}

void installStarServices(DeepSkyModel& model, StarDrawer& drawer)
{
    // This static owns the single instance for the rest of the program. A second call destroys the
    // previous instance and installs the new one.
    static std::unique_ptr<StarCatalogServices> services;
    services = std::make_unique<StarCatalogServices>(model, drawer);
    // Copying the current services and changing only the stars slot keeps every other installed
    // group as it was.
    SceneServices s = sceneServices(); // the other groups keep what is installed
    s.stars = services.get();
    setSceneServices(s);
}
