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
#include <core/NameLabels.h>
#include <core/NetSync.h>
#include <core/PickRegistry.h>
#include <core/RenderContext.h>
#include <core/SceneObjects.h>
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
#include <foundation/Billboard.h>
#include <foundation/DisplayLanguageSetting.h>

SceneModel::SceneModel()
    : screen(&screenPoseSetting())
    , view(screen)
    , fades(settings)
    , navigation(settings)
{
}

void SceneModel::reset()
{
    settings = Settings();
    screen.reset();
    view.reset();
    viewpoint = Viewpoint();
    clock = SimulationClock();
    fades = SceneFades(settings);
    navigation = Navigation(settings);
    state = SceneState();
    countdown = FrameCountdown();
    zoomTriggers = ZoomTriggers();
}

SceneModel& sceneModel()
{
    static SceneModel model;
    return model;
}

void resetProcessState()
{
    sceneModel().reset();

    cameraTarget().reset();
    clearNameLabels();
    clearSceneObjects();
    PickRegistry::instance().reset();
    TargetRegistry::instance().clear();

    setSceneServices({});
    resetLookups();
    // The master/slave link ends (its threads joined) before the mirror hooks are reset.
    stopNetworkLink();
    setNetworkLaunch(NetworkLaunch());
    setMasterConnected(false);
    setMirrorSender(nullptr);
    setNetworkSlave(false);
    setRedrawHandler(nullptr);
    setMultimediaClockSource(nullptr);
    setWallClockSource(nullptr);
    installSceneStateFiles(nullptr);
    installShellServices(nullptr);
    drawPasses().clear();
    clearStartupSteps();

    resetFrameTime();
    setFrameStartStamp(0);
    resetFrameRate();
    resetScreenButtons();
    resetViewWindow();
    initDataFolders();
    resetColorSettings();
    frameContext() = RenderContext();
    drawnContext() = RenderContext();
    setDisplayLanguage(DISPLAY_JAPANESE);
    windowGeometry() = WindowGeometry();
    screenMetrics() = ScreenMetrics();
    resetOverlayState();
    forgetRefusedValues();
    clearDataNotices();
}

// --- The accessors of the scene model's members ---

Settings& settings()
{
    return sceneModel().settings;
}

ScreenConfig& screenConfig()
{
    return sceneModel().screen;
}

ViewParameters& viewParameters()
{
    return sceneModel().view;
}

Viewpoint& viewpoint()
{
    return sceneModel().viewpoint;
}

SimulationClock& simulationClock()
{
    return sceneModel().clock;
}

SceneFades& sceneFades()
{
    return sceneModel().fades;
}

Navigation& navigation()
{
    return sceneModel().navigation;
}

SceneState& sceneState()
{
    return sceneModel().state;
}

FrameCountdown& frameCountdown()
{
    return sceneModel().countdown;
}

ZoomTriggers& zoomTriggerState()
{
    return sceneModel().zoomTriggers;
}
