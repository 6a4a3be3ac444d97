/*
 * Holds the one scene model, made on the first call, and the accessors that hand out its members.
 * The domain accessors return the scene state seen as one of its base records. The two resets put
 * back either the whole model or only the state, the countdown and the zoom triggers.
 */
#include <core/model/SceneModel.h>

#include <foundation/Billboard.h>

// Members are built in declaration order, so view can take screen, and fades and navigation can
// take settings, because these already exist by then.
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
    // Rebuilt against settings after settings itself has been reset.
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

// The domain records are parts of the scene state.

DisplayOptions& displayOptions()
{
    // SceneState derives from each record, so the reference converts to that base part.
    return sceneState();
}

ScreenModes& screenModes()
{
    return sceneState();
}

TitleState& titleState()
{
    return sceneState();
}

PathPlaybackState& pathPlaybackState()
{
    return sceneState();
}

void resetSceneState()
{
    SceneModel& model = sceneModel();
    model.state = SceneState();
    model.countdown = FrameCountdown();
    model.zoomTriggers = ZoomTriggers();
}
