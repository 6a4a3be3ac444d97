#include <deepsky/ConstellationServices.h>

#include <core/model/DataFolders.h>
#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/DeepSkyLookups.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/NgcCatalog.h>

#include <memory>

namespace {

class ConstellationSetServices : public ConstellationServices {
public:
    explicit ConstellationSetServices(ConstellationSet& set)
        : m_set(set)
    {
    }

    bool loadCatalog(const std::function<void(const char* message)>& showMessage) override
    {
        const bool loaded = loadConstellationSet(set(), showMessage);
        installConstellationLookup(set());
        return loaded;
    }
    void drawLines(const RenderContext& ctx) override { set().drawLines(ctx); }
    void drawBounds(const RenderContext& ctx) override { set().drawBounds(ctx); }
    void drawIllusts(const RenderContext& ctx) override { set().drawIllusts(ctx); }
    void drawLabels(const RenderContext& ctx) override { set().drawLabels(ctx); }
    std::string displayNameAt(int index) const override { return set().displayNameAt(index); }

private:
    ConstellationSet& set() const { return m_set; }

    ConstellationSet& m_set;
};

class NgcCatalogServices : public NgcServices {
public:
    explicit NgcCatalogServices(NgcCatalog& catalog)
        : m_catalog(catalog)
    {
    }

    bool loadCatalog(const std::function<void(const char* message)>& showMessage) override
    {
        return loadNgcCatalog(m_catalog, showMessage);
    }
    void draw(const RenderContext& ctx) override { m_catalog.draw(ctx); }

private:
    NgcCatalog& m_catalog;
};

void step(const std::function<void(const char* message)>& showMessage, const char* message)
{
    if (showMessage)
        showMessage(message);
}

} // namespace

bool loadNgcCatalog(NgcCatalog& catalog, const std::function<void(const char* message)>& showMessage)
{
    step(showMessage, "Loading NGC data...");
    const bool objects = catalog.load("./data/ngc.dat");
    return catalog.loadNames("./data/names.dat") && objects;
}

bool loadConstellationSet(ConstellationSet& set, const std::function<void(const char* message)>& showMessage)
{
    set.setLabelSize(settings().color.constellationName);
    const FolderPath folder = dataFolder(DataFolder::Data);
    step(showMessage, "Loading constellation data...");
    const bool constellations = set.load(folder);
    step(showMessage, "Loading constellation illustration...");
    return set.loadIllusts(folder) && constellations;
}

void installConstellationServices(DeepSkyModel& model)
{
    static std::unique_ptr<ConstellationSetServices> constellations;
    static std::unique_ptr<NgcCatalogServices> ngc;
    constellations = std::make_unique<ConstellationSetServices>(model.constellations);
    ngc = std::make_unique<NgcCatalogServices>(model.ngc);
    SceneServices s = sceneServices(); // the other groups keep what is installed
    s.constellations = constellations.get();
    s.ngc = ngc.get();
    setSceneServices(s);
}
