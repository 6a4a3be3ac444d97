// The Earth's and Mars's reliefs read on a worker thread at start-up and moved into the model on the
// GUI thread by the first frame after they are read (until then both bodies are plain spheres).
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TerrainRelief.h>
#include <solarsystem/TerrainReliefDrawer.h>

#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <foundation/ProcessMemory.h>

#include <chrono>
#include <future>
#include <utility>

namespace {

void install(ReadReliefs reliefs)
{
    SolarSystemModel& model = solarSystemModel();
    model.earthRelief = std::move(reliefs.earth);
    model.marsRelief = std::move(reliefs.mars);
    if (model.marsRelief.isLoaded())
        model.marsRelief.shiftLongitude(180.0f);
    sceneServices().bodies->applyTopoAmplification(sceneState().topoAmplificationStep);
    assignEarthDetailTextures();
}

} // namespace

void startTopographyLoading(const std::string& earthPath, const std::string& marsPath)
{
    solarSystemModel().readReliefs = std::async(std::launch::async, [earthPath, marsPath] {
        lowerCurrentThreadPriority();
        ReadReliefs reliefs;
        reliefs.earth.load(earthPath);
        reliefs.mars.load(marsPath);
        return reliefs;
    });
}

bool installLoadedTopography()
{
    std::future<ReadReliefs>& future = solarSystemModel().readReliefs;
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    install(future.get());
    // The files' bytes and the reading buffers are gone.
    releaseFreedMemory();
    return true;
}

void finishTopographyLoading()
{
    std::future<ReadReliefs>& future = solarSystemModel().readReliefs;
    if (future.valid())
        install(future.get());
}

void releaseIdleTopography(TerrainReliefDrawer& earth, TerrainReliefDrawer& mars)
{
    const bool earthReleased = earth.releaseIfIdle();
    const bool marsReleased = mars.releaseIfIdle();
    // The meshes and drawing buffers just freed leave the heap.
    if (earthReleased || marsReleased)
        releaseFreedMemory();
}
