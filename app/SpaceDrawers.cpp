/*
 * Registers the far, near and planetarium passes' drawers in a fixed order and remembers what it
 * registered so that spaceDrawerName can name any of them later. Solar System and deep-sky drawers
 * go in through add, which records their address. Plain functions are wrapped in FunctionDrawer
 * objects that this file owns. A few core drawers are static objects here and are recognised by
 * their address. The planetarium pass draws from the model through step functions that are filled
 * in here.
 */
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
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SolarSystemDrawers.h>

#include <deque>

namespace {

// A deque, because emplace_back on a deque keeps earlier elements where they are, so the pointers
// already handed to drawPasses stay valid as more function drawers are added.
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

// The drawer objects of the deep sky and the Solar System registered, for their names.
std::vector<const Drawer*>& namedDrawers()
{
    static std::vector<const Drawer*> drawers;
    return drawers;
}

// Records the drawer so that spaceDrawerName can ask it for its own name; the drawer is not
// copied, so it must outlive its registration.
void add(DrawPass pass, Drawer& drawer)
{
    namedDrawers().push_back(&drawer);
    drawPasses().add(pass, &drawer);
}

// Wraps the function in a FunctionDrawer owned by functionDrawers() and registers the wrapper's
// address.
void add(DrawPass pass, std::string name, std::function<void(const RenderContext&)> draw)
{
    functionDrawers().emplace_back(std::move(name), std::move(draw));
    drawPasses().add(pass, &functionDrawers().back());
}

// --- The Solar System's part of the passes ---

// Textures read on the texture cache's worker thread are uploaded a few per frame; the reliefs read
// on their worker are moved in, and those not drawn for a while give back their memory.
constexpr int kTextureUploadsPerFrame = 2;

// Captures the model and drawers by reference, so both must outlive every pass that calls it; the
// far and planetarium passes each get their own copy.
std::function<void(const RenderContext&)> textureUploads(
    SolarSystemModel& model, SolarSystemDrawers& solarDrawers)
{
    return [&model, &solarDrawers](const RenderContext&) {
        // Caps the uploads at kTextureUploadsPerFrame textures per call, so a burst of finished
        // reads is spread over several frames.
        TextureCache::instance().uploadReady(kTextureUploadsPerFrame);
        installLoadedTopography(model);
        releaseIdleTopography(solarDrawers.bodies.earthRelief, solarDrawers.bodies.marsRelief);
        // The panorama's texture storage leaves the heap with it.
        if (solarDrawers.places.releaseIdleLandscape())
            releaseFreedMemory();
    };
}

// --- The passes ---

void addFar(SolarSystemModel& model, SolarSystemDrawers& solarDrawers, DeepSkyDrawers& drawers)
{
    constexpr DrawPass far = DrawPass::SpaceFar;
    // Goes first in the pass, so textures that finish reading are uploaded before any later drawer
    // in this pass draws.
    add(far, "texture uploads", textureUploads(model, solarDrawers));
    // Registered directly rather than through add; spaceDrawerName recognises it by its address.
    drawPasses().add(far, &milkyWaySphere());
    add(far, drawers.stars);
    drawPasses().add(far, &coordinateGrids());
    add(far, drawers.constellations);
    add(far, solarDrawers.trajectories);
    add(far, drawers.quasars);
    add(far, drawers.galaxies);
    add(far, solarDrawers.orbitLines);
    add(far, "scene objects", [](const RenderContext& ctx) { drawSceneObjects(ctx); });
}

void addNear(SolarSystemDrawers& solarDrawers, DeepSkyDrawers& drawers)
{
    constexpr DrawPass near = DrawPass::SpaceNear;
    add(near, drawers.quasars);
    add(near, drawers.galaxies);
    add(near, drawers.ourGalaxyLabel);
    add(near, drawers.clusters);
    add(near, drawers.clusterModel);
    add(near, drawers.stars);
    add(near, drawers.constellations);
    add(near, drawers.starLabels);
    add(near, solarDrawers.smallBodies);
    add(near, solarDrawers.trajectories);
    add(near, solarDrawers.spacecraft);
    // Here the scene objects come before the orbit lines, the reverse of their order in the far
    // pass.
    add(near, "scene objects", [](const RenderContext& ctx) { drawSceneObjects(ctx); });
    add(near, solarDrawers.orbitLines);
    drawPasses().add(near, &eclipticReference());
    drawPasses().add(near, &squareScale());
}

} // namespace

// The planetarium pass with the steps other parts of the program draw.
static void addPlanetarium(SolarSystemModel& model, SolarSystemDrawers& solarDrawers)
{
    // The step functions below hold references to members of solarDrawers, so solarDrawers must
    // outlive the planetarium pass.
    PlanetariumSteps& steps = solarDrawers.planetarium.steps();
    steps.milkyWay = [](const RenderContext& ctx) { milkyWaySphere().drawPlanetarium(ctx); };
    steps.equatorialGrid = [](const RenderContext& ctx) { coordinateGrids().drawEquatorialGrid(ctx); };
    steps.eclipticGrid = [](const RenderContext& ctx) { eclipticReference().draw(ctx); };
    steps.galacticGrid = [](const RenderContext& ctx) { coordinateGrids().drawGalacticGrid(ctx); };
    steps.coordinateSphereList = [] { return unsigned(coordinateGrids().gridList()); };
    steps.starLabels = [](const RenderContext& ctx) { drawPlanetariumStarLabels(ctx); };
    PlaceDrawer& places = solarDrawers.places;
    steps.landscape = [&places](const RenderContext&, float light) { places.drawLandscape(light); };
    const CometDrawer& comets = solarDrawers.comets;
    steps.comets = [&comets](const RenderContext& ctx) { comets.drawPlanetarium(ctx); };
    const MinorBodyDrawer& minorBodies = solarDrawers.minorBodies;
    steps.minorBodies = [&minorBodies](const RenderContext& ctx) { minorBodies.drawPlanetarium(ctx); };
    constexpr DrawPass pass = DrawPass::Planetarium;
    add(pass, "texture uploads", textureUploads(model, solarDrawers));
    add(pass, solarDrawers.planetarium);
}

void registerSpaceDrawers(
    SolarSystemModel& solarSystem, SolarSystemDrawers& solarSystemDrawers, DeepSkyDrawers& deepSky)
{
    // Starts the name list afresh, so that a second registration does not leave entries from the
    // first one.
    namedDrawers().clear();
    addFar(solarSystem, solarSystemDrawers, deepSky);
    addNear(solarSystemDrawers, deepSky);
    addPlanetarium(solarSystem, solarSystemDrawers);
}

// Checks the core's static drawers by address first, then function drawers by their stored name,
// then the recorded drawers through their own name(); any other pointer, including null, gives an
// empty string.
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
    for (const Drawer* d : namedDrawers())
        if (d == drawer)
            return d->name();
    return {};
}
