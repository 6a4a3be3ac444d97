/*
 * Puts every process-wide object of the core back to its start in one call, resetProcessState. It
 * keeps the one hook that survives that call, the scene libraries' reset, in a function-local
 * std::function. The models are reset first, then the registries, then the hooks, with the network
 * link stopped before its hooks, and last the plain values.
 */
#include <core/frame/ProcessState.h>

#include <core/model/ValueDomains.h>

#include <core/frame/FrameLoop.h>
#include <core/frame/FrameRate.h>
#include <core/host/DataNotices.h>
#include <core/host/SceneStateFiles.h>
#include <core/host/ShellServices.h>
#include <core/host/StartupScripts.h>
#include <core/host/StartupSteps.h>
#include <core/input/ViewInput.h>
#include <core/model/CatalogLookups.h>
#include <core/model/ColorSettings.h>
#include <core/model/DataFolders.h>
#include <core/model/SceneRedraw.h>
#include <core/model/SceneServices.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>
#include <core/model/WindowGeometry.h>
#include <core/overlays/InfoOverlays.h>
#include <core/overlays/ScreenButtons.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/NameLabels.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/SceneObjects.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/DrawPasses.h>
#include <core/render/RenderContext.h>
#include <core/sync/MirroredOptions.h>
#include <core/sync/NetSync.h>
#include <foundation/DisplayLanguageSetting.h>

#include <utility>

namespace {

std::function<void()>& sceneLibrariesReset()
{
    // It stays empty until installed, setSceneLibrariesReset with an empty function removes it
    // again, and resetProcessState never clears it.
    static std::function<void()> reset;
    return reset;
}

} // namespace

void setSceneLibrariesReset(std::function<void()> reset)
{
    sceneLibrariesReset() = std::move(reset);
}

void resetProcessState()
{
    // Calling an empty std::function throws bad_function_call, so it is tested before the call.
    if (sceneLibrariesReset())
        sceneLibrariesReset()();
    sceneModel().reset();

    cameraTarget().reset();
    clearNameLabels();
    clearSceneObjects();
    PickRegistry::instance().reset();
    TargetRegistry::instance().clear();

    // Every hook goes back to its default: an empty services object, null handlers and sources, no
    // registered drawers and no start-up steps.
    setSceneServices({});
    resetLookups();
    // The master/slave link ends (its threads joined) before the mirror hooks are reset.
    stopNetworkLink();
    setNetworkLaunch(NetworkLaunch());
    setMasterConnected(false);
    setMirrorSender(nullptr);
    setLinkCommandHandler(nullptr);
    setNetworkSlave(false);
    setRedrawHandler(nullptr);
    setMultimediaClockSource(nullptr);
    setWallClockSource(nullptr);
    installSceneStateFiles(nullptr);
    installShellServices(nullptr);
    drawPasses().clear();
    clearStartupSteps();

    // After these the next measureFrameTime gives MIN_FRAME_TIME, the paint stamp is 0 and
    // frameRate returns 0 until a sample is added.
    resetFrameTime();
    setFrameStartStamp(0);
    resetFrameRate();
    resetScreenButtons();
    resetViewWindow();
    initDataFolders();
    resetColorSettings();
    // Both the frame context and the drawn context become default-constructed, so nothing of an
    // earlier case's frame remains in them.
    frameContext() = RenderContext();
    drawnContext() = RenderContext();
    // The display language starts as Japanese.
    setDisplayLanguage(DISPLAY_JAPANESE);
    windowGeometry() = WindowGeometry();
    screenMetrics() = ScreenMetrics();
    resetOverlayState();
    forgetRefusedValues();
    clearDataNotices();
    forgetPlacesFileRun();
}
