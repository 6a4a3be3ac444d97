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
#include <deepsky/DeepSkyDrawers.h>
#include <foundation/ProcessMemory.h>
#include <foundation/gl/TextureCache.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/OrbitLines.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SpacecraftList.h>

#include <deque>

namespace {

// GalaxyFlags.
constexpr uint8_t kGlobularClustersBit = 2;
constexpr uint8_t kQuasarsBit = 16;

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

// The deep-sky drawers registered, for their names.
std::vector<const Drawer*>& deepSkyDrawers()
{
    static std::vector<const Drawer*> drawers;
    return drawers;
}

void add(DrawPass pass, Drawer& drawer)
{
    deepSkyDrawers().push_back(&drawer);
    drawPasses().add(pass, &drawer);
}

void add(DrawPass pass, std::string name, std::function<void(const RenderContext&)> draw)
{
    functionDrawers().emplace_back(std::move(name), std::move(draw));
    drawPasses().add(pass, &functionDrawers().back());
}

// Textures read on the texture cache's worker thread are uploaded a few per frame; the reliefs read
// on their worker are moved in, and those not drawn for a while give back their memory.
constexpr int kTextureUploadsPerFrame = 2;

void uploadTextures(const RenderContext&)
{
    TextureCache::instance().uploadReady(kTextureUploadsPerFrame);
    installLoadedTopography();
    releaseIdleTopography();
    // The panorama's texture storage leaves the heap with it.
    if (PlaceList::instance().releaseIdleLandscape())
        releaseFreedMemory();
}

void addFar(DeepSkyDrawers& drawers)
{
    DeepSkyModel& sky = drawers.model;
    constexpr DrawPass far = DrawPass::SpaceFar;
    add(far, "texture uploads", uploadTextures);
    drawPasses().add(far, &milkyWaySphere());
    add(far, drawers.stars);
    drawPasses().add(far, &coordinateGrids());
    add(far, drawers.constellations);
    add(far, "trajectories",
        [](const RenderContext& ctx) { SpacecraftList::instance().drawTrajectories(ctx); });
    add(far, "quasars", [&sky](const RenderContext& ctx) {
        if (sceneState().galaxyFlags & kQuasarsBit)
            sky.galaxies.drawQuasars(ctx);
    });
    add(far, "galaxies",
        [&sky](const RenderContext& ctx) { sky.galaxies.draw(ctx, sky.ourGalaxy, sky.halos); });
    add(far, "orbit lines", [](const RenderContext& ctx) { drawOrbitLines(ctx); });
    add(far, "scene objects", [](const RenderContext& ctx) { drawSceneObjects(ctx); });
}

void addNear(DeepSkyDrawers& drawers)
{
    DeepSkyModel& sky = drawers.model;
    constexpr DrawPass near = DrawPass::SpaceNear;
    add(near, "quasars", [&sky](const RenderContext& ctx) {
        if (sceneState().galaxyFlags & kQuasarsBit)
            sky.galaxies.drawQuasars(ctx);
    });
    add(near, "galaxies",
        [&sky](const RenderContext& ctx) { sky.galaxies.draw(ctx, sky.ourGalaxy, sky.halos); });
    add(near, "our galaxy label", [](const RenderContext& ctx) { drawOurGalaxyLabel(ctx); });
    add(near, "globular clusters", [&sky](const RenderContext& ctx) {
        if (sceneState().galaxyFlags & kGlobularClustersBit)
            sky.clusters.draw(ctx);
    });
    add(near, "cluster model", [&sky](const RenderContext& ctx) {
        if (isClusterModelTarget(cameraTarget().targetName()))
            sky.clusterModel.draw(ctx, sky.clusters, sky.stars, sky.glare);
    });
    add(near, drawers.stars);
    add(near, drawers.constellations);
    add(near, drawers.starLabels);
    add(near, "small bodies", [](const RenderContext& ctx) {
        MinorBodyCatalog::instance().drawPointCloud(ctx);
        CometList::instance().drawPointCloud(ctx);
    });
    add(near, "trajectories",
        [](const RenderContext& ctx) { SpacecraftList::instance().drawTrajectories(ctx); });
    add(near, "spacecraft", [](const RenderContext& ctx) { SpacecraftList::instance().drawModels(ctx); });
    add(near, "scene objects", [](const RenderContext& ctx) { drawSceneObjects(ctx); });
    add(near, "orbit lines", [](const RenderContext& ctx) { drawOrbitLines(ctx); });
    drawPasses().add(near, &eclipticReference());
    drawPasses().add(near, &squareScale());
}

} // namespace

bool isClusterModelTarget(std::string_view targetName)
{
    return targetName == "Other.M13" || targetName == "GC.NGC 6205";
}

// The planetarium pass with the steps other parts of the program draw.
static void addPlanetarium()
{
    PlanetariumSteps& steps = planetariumSteps();
    steps.milkyWay = [](const RenderContext& ctx) { milkyWaySphere().drawPlanetarium(ctx); };
    steps.equatorialGrid = [](const RenderContext& ctx) { coordinateGrids().drawEquatorialGrid(ctx); };
    steps.eclipticGrid = [](const RenderContext& ctx) { eclipticReference().draw(ctx); };
    steps.galacticGrid = [](const RenderContext& ctx) { coordinateGrids().drawGalacticGrid(ctx); };
    steps.coordinateSphereList = [] { return unsigned(coordinateGrids().gridList()); };
    steps.starLabels = [](const RenderContext& ctx) { drawPlanetariumStarLabels(ctx); };
    steps.landscape = [](const RenderContext&, float light) { PlaceList::instance().drawLandscape(light); };
    steps.landscapeCoversGround = [] { return PlaceList::instance().landscapeCoversGround(); };
    steps.comets = [](const RenderContext& ctx) { CometList::instance().drawPlanetarium(ctx); };
    steps.minorBodies = [](const RenderContext& ctx) { MinorBodyCatalog::instance().drawPlanetarium(ctx); };
    constexpr DrawPass pass = DrawPass::Planetarium;
    add(pass, "texture uploads", uploadTextures);
    add(pass, "planetarium", [](const RenderContext& ctx) { drawPlanetariumScene(ctx); });
}

void registerSpaceDrawers(DeepSkyDrawers& deepSky)
{
    deepSkyDrawers().clear();
    addFar(deepSky);
    addNear(deepSky);
    addPlanetarium();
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
    for (const Drawer* d : deepSkyDrawers())
        if (d == drawer)
            return d->name();
    return {};
}
