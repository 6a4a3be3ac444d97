/*
 * Returns the process-wide singletons, registries and hooks to their start-up values in one call.
 * The scene model and objects go first, then the services and lookups. The network link is stopped
 * before the mirror and link hooks are cleared. The timing, frame rate, window, color,
 * render-context and language state follow, and the data notices are cleared last.
 */
#include <core/ProcessState.h>

#include <core/ValueDomains.h>

#include <core/CameraTarget.h>
#include <core/CatalogLookups.h>
#include <core/ColorSettings.h>
#include <core/DataFolders.h>
#include <core/DataNotices.h>
#include <core/DrawPasses.h>
#include <core/FrameLoop.h>
#include <core/FrameRate.h>
#include <core/InfoOverlays.h>
#include <core/MirroredOptions.h>
#include <core/NameLabels.h>
#include <core/NetSync.h>
#include <core/PickRegistry.h>
#include <core/RenderContext.h>
#include <core/SceneObjects.h>
#include <core/SceneRedraw.h>
#include <core/SceneServices.h>
#include <core/SceneStateFiles.h>
#include <core/ScreenButtons.h>
#include <core/ShellServices.h>
#include <core/StartupSteps.h>
#include <core/SyncSender.h>
#include <core/TargetRegistry.h>
#include <core/ValueDomains.h>
#include <core/ViewInput.h>
#include <core/WindowGeometry.h>
#include <foundation/DisplayLanguageSetting.h>

void resetProcessState()
{
    sceneModel().reset();

    cameraTarget().reset();
    clearNameLabels();
    clearSceneObjects();
    PickRegistry::instance().reset();
    TargetRegistry::instance().clear();

    // Empty services, so sceneServices() holds nothing installed from the previous run.
    setSceneServices({});
    resetLookups();
    // The master/slave link ends (its threads joined) before the mirror hooks are reset.
    stopNetworkLink();
    setNetworkLaunch(NetworkLaunch());
    setMasterConnected(false);
    setMirrorSender(nullptr);
    setLinkCommandHandler(nullptr);
    setNetworkSlave(false);
    // With these hooks cleared, requestSceneRedraw does nothing, multimediaClock uses the steady
    // clock and wallClockJulianDay uses the system clock.
    setRedrawHandler(nullptr);
    setMultimediaClockSource(nullptr);
    setWallClockSource(nullptr);
    installSceneStateFiles(nullptr);
    installShellServices(nullptr);
    drawPasses().clear();
    clearStartupSteps();

    // The next measured frame time starts again at MIN_FRAME_TIME.
    resetFrameTime();
    setFrameStartStamp(0);
    resetFrameRate();
    resetScreenButtons();
    resetViewWindow();
    initDataFolders();
    resetColorSettings();
    frameContext() = RenderContext();
    drawnContext() = RenderContext();
    // The default display language is set explicitly, not left as it was.
    setDisplayLanguage(DISPLAY_JAPANESE);
    windowGeometry() = WindowGeometry();
    screenMetrics() = ScreenMetrics();
    resetOverlayState();
    forgetRefusedValues();
    clearDataNotices();
}
