// The Earth's and Mars's reliefs read on a worker thread at start-up and moved into place on the GUI
// thread by the first frame after they are read (until then both bodies are plain spheres).
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <foundation/ProcessMemory.h>

#include <chrono>
#include <future>
#include <utility>

namespace {

struct LoadedReliefs {
    TerrainRelief earth;
    TerrainRelief mars;
};

std::future<LoadedReliefs>& pendingReliefs()
{
    static std::future<LoadedReliefs> future;
    return future;
}

void install(LoadedReliefs reliefs)
{
    earthRelief() = std::move(reliefs.earth);
    marsRelief() = std::move(reliefs.mars);
    if (marsRelief().isLoaded())
        marsRelief().shiftLongitude(180.0f);
    sceneServices().bodies->applyTopoAmplification(sceneState().topoAmplificationStep);
    assignEarthDetailTextures();
}

} // namespace

void startTopographyLoading(const std::string& earthPath, const std::string& marsPath)
{
    pendingReliefs() = std::async(std::launch::async, [earthPath, marsPath] {
        lowerCurrentThreadPriority();
        LoadedReliefs reliefs;
        reliefs.earth.load(earthPath);
        reliefs.mars.load(marsPath);
        return reliefs;
    });
}

bool installLoadedTopography()
{
    std::future<LoadedReliefs>& future = pendingReliefs();
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    install(future.get());
    // The files' bytes and the reading buffers are gone.
    releaseFreedMemory();
    return true;
}

void finishTopographyLoading()
{
    if (pendingReliefs().valid())
        install(pendingReliefs().get());
}

void releaseIdleTopography()
{
    const bool earth = earthRelief().releaseIfIdle();
    const bool mars = marsRelief().releaseIfIdle();
    // The meshes and drawing buffers just freed leave the heap.
    if (earth || mars)
        releaseFreedMemory();
}
