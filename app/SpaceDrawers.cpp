#include <app/SpaceDrawers.h>

#include <core/model/DeepSkyFlags.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/SceneObjects.h>
#include <core/render/RenderContext.h>
#include <core/scene/DistanceScales.h>
#include <core/scene/SpaceScene.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/OurGalaxyModel.h>
#include <foundation/ProcessMemory.h>
#include <foundation/gl/TextureCache.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>

#include <deque>

namespace {

// GalaxyFlags.
constexpr uint8_t kGlobularClustersBit = 2;
constexpr uint8_t kQuasarsBit = 16;

bool starsShown()
{
    return sceneState().starFlags & STAR_VISIBLE;
}

bool constellationBit(uint8_t bit)
{
    return sceneState().constellationFlags & bit;
}

std::deque<FunctionDrawer>& functionDrawers()
{
    static std::deque<FunctionDrawer> drawers;
    return drawers;
}

CoordinateGrids& coordinateGrids()
{
    static CoordinateGrids grids;
    return grids;
}

EclipticReference& eclipticReference()
{
    static EclipticReference ecliptic;
    return ecliptic;
}

SquareScaleDrawer& squareScale()
{
    static SquareScaleDrawer scale;
    return scale;
}

void add(DrawPass pass, std::string name, std::function<void(const RenderContext&)> draw)
{
    functionDrawers().emplace_back(std::move(name), std::move(draw));
    drawPasses().add(pass, &functionDrawers().back());
}

// --- The Solar System's part of the passes ---

// Textures read on the texture cache's worker thread are uploaded a few per frame; the reliefs read
// on their worker are moved in, and those not drawn for a while give back their memory.
constexpr int kTextureUploadsPerFrame = 2;

std::function<void(const RenderContext&)> textureUploads(PlaceList& places)
{
    return [&places](const RenderContext&) {
        TextureCache::instance().uploadReady(kTextureUploadsPerFrame);
        installLoadedTopography();
        releaseIdleTopography();
        // The panorama's texture storage leaves the heap with it.
        if (places.releaseIdleLandscape())
            releaseFreedMemory();
    };
}

bool isSolarSystemDrawer(const Drawer* drawer)
{
    return dynamic_cast<const SmallBodyCloudDrawer*>(drawer) || dynamic_cast<const TrajectoryDrawer*>(drawer)
        || dynamic_cast<const SpacecraftDrawer*>(drawer) || dynamic_cast<const OrbitLineDrawer*>(drawer);
}

// --- The passes ---

void addFar(SolarSystemModel& solar, SolarSystemDrawers& solarDrawers)
{
    constexpr DrawPass far = DrawPass::SpaceFar;
    add(far, "texture uploads", textureUploads(solar.places));
    drawPasses().add(far, &milkyWaySphere());
    add(far, "stars", [](const RenderContext& ctx) {
        if (starsShown())
            sceneServices().stars->draw(ctx, true);
    });
    drawPasses().add(far, &coordinateGrids());
    add(far, "constellations", [](const RenderContext& ctx) {
        ConstellationServices* c = sceneServices().constellations;
        if (!c)
            return;
        if (constellationBit(CONSTELLATION_LINES))
            c->drawLines(ctx);
        if (constellationBit(CONSTELLATION_BOUNDS))
            c->drawBounds(ctx);
        if (constellationBit(CONSTELLATION_ILLUSTS))
            c->drawIllusts(ctx);
        if (constellationBit(CONSTELLATION_LABELS))
            c->drawLabels(ctx);
    });
    drawPasses().add(far, &solarDrawers.trajectories);
    add(far, "quasars", [](const RenderContext& ctx) {
        if (sceneState().galaxyFlags & kQuasarsBit)
            GalaxyCatalog::instance().drawQuasars(ctx);
    });
    add(far, "galaxies", [](const RenderContext& ctx) { GalaxyCatalog::instance().draw(ctx); });
    drawPasses().add(far, &solarDrawers.orbitLines);
    add(far, "scene objects", [](const RenderContext& ctx) { drawSceneObjects(ctx); });
}

void addNear(SolarSystemDrawers& solarDrawers)
{
    constexpr DrawPass near = DrawPass::SpaceNear;
    add(near, "quasars", [](const RenderContext& ctx) {
        if (sceneState().galaxyFlags & kQuasarsBit)
            GalaxyCatalog::instance().drawQuasars(ctx);
    });
    add(near, "galaxies", [](const RenderContext& ctx) { GalaxyCatalog::instance().draw(ctx); });
    add(near, "our galaxy label", [](const RenderContext& ctx) { drawOurGalaxyLabel(ctx); });
    add(near, "globular clusters", [](const RenderContext& ctx) {
        if (sceneState().galaxyFlags & kGlobularClustersBit)
            GlobularClusterSet::instance().draw(ctx);
    });
    add(near, "cluster model", [](const RenderContext& ctx) {
        if (isClusterModelTarget(cameraTarget().targetName()))
            ClusterModel::instance().draw(ctx);
    });
    add(near, "stars", [](const RenderContext& ctx) {
        if (starsShown())
            sceneServices().stars->draw(ctx, false);
    });
    add(near, "constellations", [](const RenderContext& ctx) {
        ConstellationServices* c = sceneServices().constellations;
        if (!c)
            return;
        if (constellationBit(CONSTELLATION_LINES))
            c->drawLines(ctx);
        if (constellationBit(CONSTELLATION_ILLUSTS))
            c->drawIllusts(ctx);
    });
    add(near, "star labels", [](const RenderContext& ctx) {
        if (starLabelsShown(sceneState().screenMode))
            sceneServices().stars->drawLabels(ctx);
    });
    drawPasses().add(near, &solarDrawers.smallBodies);
    drawPasses().add(near, &solarDrawers.trajectories);
    drawPasses().add(near, &solarDrawers.spacecraft);
    add(near, "scene objects", [](const RenderContext& ctx) { drawSceneObjects(ctx); });
    drawPasses().add(near, &solarDrawers.orbitLines);
    drawPasses().add(near, &eclipticReference());
    drawPasses().add(near, &squareScale());
}

} // namespace

bool starLabelsShown(int screenMode)
{
    return screenMode != SCREEN_IMAGE && screenMode != SCREEN_CHART;
}

bool isClusterModelTarget(std::string_view targetName)
{
    return targetName == "Other.M13" || targetName == "GC.NGC 6205";
}

// The planetarium pass with the steps other parts of the program draw.
static void addPlanetarium(SolarSystemModel& solar, SolarSystemDrawers& solarDrawers)
{
    PlanetariumSteps& steps = planetariumSteps();
    steps.milkyWay = [](const RenderContext& ctx) { milkyWaySphere().drawPlanetarium(ctx); };
    steps.equatorialGrid = [](const RenderContext& ctx) { coordinateGrids().drawEquatorialGrid(ctx); };
    steps.eclipticGrid = [](const RenderContext& ctx) { eclipticReference().draw(ctx); };
    steps.galacticGrid = [](const RenderContext& ctx) { coordinateGrids().drawGalacticGrid(ctx); };
    steps.coordinateSphereList = [] { return unsigned(coordinateGrids().gridList()); };
    steps.starLabels = [](const RenderContext& ctx) { drawPlanetariumStarLabels(ctx); };
    PlaceList& places = solar.places;
    steps.landscape = [&places](const RenderContext&, float light) { places.drawLandscape(light); };
    steps.landscapeCoversGround = [&places] { return places.landscapeCoversGround(); };
    const CometDrawer& comets = solarDrawers.comets;
    steps.comets = [&comets](const RenderContext& ctx) { comets.drawPlanetarium(ctx); };
    const MinorBodyDrawer& minorBodies = solarDrawers.minorBodies;
    steps.minorBodies = [&minorBodies](const RenderContext& ctx) { minorBodies.drawPlanetarium(ctx); };
    constexpr DrawPass pass = DrawPass::Planetarium;
    add(pass, "texture uploads", textureUploads(places));
    add(pass, "planetarium", [](const RenderContext& ctx) { drawPlanetariumScene(ctx); });
}

void registerSpaceDrawers(SolarSystemModel& solarSystem, SolarSystemDrawers& solarSystemDrawers)
{
    addFar(solarSystem, solarSystemDrawers);
    addNear(solarSystemDrawers);
    addPlanetarium(solarSystem, solarSystemDrawers);
}

std::string spaceDrawerName(const Drawer* drawer)
{
    if (drawer == &milkyWaySphere())
        return "milky way";
    if (drawer == &coordinateGrids())
        return "grids";
    if (drawer == &eclipticReference())
        return "ecliptic";
    if (drawer == &squareScale())
        return "square scale";
    if (const auto* f = dynamic_cast<const FunctionDrawer*>(drawer))
        return f->name();
    if (isSolarSystemDrawer(drawer))
        return drawer->name();
    return {};
}
