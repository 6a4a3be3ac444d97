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

void install(SolarSystemModel& model, ReadReliefs reliefs)
{
    model.earthRelief = std::move(reliefs.earth);
    model.marsRelief = std::move(reliefs.mars);
    if (model.marsRelief.isLoaded())
        model.marsRelief.shiftLongitude(180.0f);
    sceneServices().bodies->applyTopoAmplification(sceneState().topoAmplificationStep);
    assignEarthDetailTextures(model);
}

} // namespace

void startTopographyLoading(
    SolarSystemModel& model, const std::string& earthPath, const std::string& marsPath)
{
    model.readReliefs = std::async(std::launch::async, [earthPath, marsPath] {
        lowerCurrentThreadPriority();
        ReadReliefs reliefs;
        reliefs.earth.load(earthPath);
        reliefs.mars.load(marsPath);
        return reliefs;
    });
}

bool installLoadedTopography(SolarSystemModel& model)
{
    std::future<ReadReliefs>& future = model.readReliefs;
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    install(model, future.get());
    // The files' bytes and the reading buffers are gone.
    releaseFreedMemory();
    return true;
}

void finishTopographyLoading(SolarSystemModel& model)
{
    std::future<ReadReliefs>& future = model.readReliefs;
    if (future.valid())
        install(model, future.get());
}

void releaseIdleTopography(TerrainReliefDrawer& earth, TerrainReliefDrawer& mars)
{
    const bool earthReleased = earth.releaseIfIdle();
    const bool marsReleased = mars.releaseIfIdle();
    // The meshes and drawing buffers just freed leave the heap.
    if (earthReleased || marsReleased)
        releaseFreedMemory();
}
