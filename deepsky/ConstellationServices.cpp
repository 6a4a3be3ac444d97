/*
 * Connects the constellation set and the NGC/IC catalogue to the core's scene services. Each of
 * the two adapters forwards calls to a model object and a drawer. The constellation adapter loads
 * through loadConstellationSet, installs the lookup and passes the planetarium sky's draw calls to
 * the shared drawer. The NGC adapter loads through loadNgcCatalog and draws through its own
 * drawer. installConstellationServices keeps one adapter of each kind in function-local statics,
 * so the pointers it writes into the service table still point to live objects after it returns.
 */
#include <deepsky/ConstellationServices.h>

#include <core/model/DataFolders.h>
#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <deepsky/ConstellationDrawer.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/DeepSkyLookups.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/NgcCatalog.h>
#include <deepsky/NgcDrawer.h>

#include <memory>

namespace {

class ConstellationSetServices : public ConstellationServices {
public:
    ConstellationSetServices(ConstellationSet& set, ConstellationDrawer& drawer)
        : m_set(set)
        , m_drawer(drawer)
    {
    }

    // The lookup is installed whether or not loading succeeded, so it always matches whatever the
    // set holds after the attempt.
    bool loadCatalog(const std::function<void(const char* message)>& showMessage) override
    {
        const bool loaded = loadConstellationSet(set(), showMessage);
        installConstellationLookup(set());
        return loaded;
    }
    // The planetarium sky's (the space passes draw through the drawer itself).
    void drawLines(const RenderContext& ctx) override { m_drawer.drawLines(ctx); }
    void drawBounds(const RenderContext& ctx) override { m_drawer.drawBounds(ctx); }
    void drawIllusts(const RenderContext& ctx) override { m_drawer.drawIllusts(ctx); }
    void drawLabels(const RenderContext& ctx) override { m_drawer.drawLabels(ctx); }
    std::string displayNameAt(int index) const override { return set().displayNameAt(index); }

private:
    ConstellationSet& set() const { return m_set; }

    ConstellationSet& m_set;
    ConstellationDrawer& m_drawer;
};

class NgcCatalogServices : public NgcServices {
public:
    NgcCatalogServices(NgcCatalog& catalog, NgcDrawer& drawer)
        : m_catalog(catalog)
        , m_drawer(drawer)
    {
    }

    bool loadCatalog(const std::function<void(const char* message)>& showMessage) override
    {
        return loadNgcCatalog(m_catalog, showMessage);
    }
    void draw(const RenderContext& ctx) override { m_drawer.draw(ctx); }

private:
    NgcCatalog& m_catalog;
    NgcDrawer& m_drawer;
};

// A null callback is allowed; the message is then dropped.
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
    // The names file is read even when the object file fails, because loadNames is evaluated
    // before the stored result; the return is true only when both succeed.
    return catalog.loadNames("./data/names.dat") && objects;
}

bool loadConstellationSet(ConstellationSet& set, const std::function<void(const char* message)>& showMessage)
{
    set.setLabelSize(settings().color.constellationName);
    const FolderPath folder = dataFolder(DataFolder::Data);
    step(showMessage, "Loading constellation data...");
    const bool constellations = set.load(folder);
    step(showMessage, "Loading constellation illustration...");
    // The pictures are loaded even when the constellation file failed, for the same reason as
    // above; either failure makes the result false.
    return set.loadIllusts(folder) && constellations;
}

void installConstellationServices(DeepSkyModel& model, ConstellationDrawer& drawer, NgcDrawer& ngcDrawer)
{
    // The statics live for the rest of the program; a later call builds new adapters and assigns
    // them here.
    static std::unique_ptr<ConstellationSetServices> constellations;
    static std::unique_ptr<NgcCatalogServices> ngc;
    constellations = std::make_unique<ConstellationSetServices>(model.constellations, drawer);
    ngc = std::make_unique<NgcCatalogServices>(model.ngc, ngcDrawer);
    // Starts from a copy of the current table so only the constellation and NGC entries change.
    SceneServices s = sceneServices(); // the other groups keep what is installed
    s.constellations = constellations.get();
    s.ngc = ngc.get();
    setSceneServices(s);
}
