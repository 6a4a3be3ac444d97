#include <core/SceneState.h>

#include <core/ProcessState.h>

// sceneState(), frameCountdown() and zoomTriggerState() are members of the scene model
// (ProcessState.cpp); the domain records are parts of the scene state.

DisplayOptions& displayOptions()
{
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
