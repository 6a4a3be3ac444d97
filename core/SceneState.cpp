#include <core/SceneState.h>

namespace {

struct State {
    SceneState scene;
    FrameCountdown countdown;
    ZoomTriggers zoom;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

SceneState& sceneState()
{
    return state().scene;
}

DisplayOptions& displayOptions()
{
    return state().scene;
}

ScreenModes& screenModes()
{
    return state().scene;
}

TitleState& titleState()
{
    return state().scene;
}

PathPlaybackState& pathPlaybackState()
{
    return state().scene;
}

FrameCountdown& frameCountdown()
{
    return state().countdown;
}

ZoomTriggers& zoomTriggerState()
{
    return state().zoom;
}

void resetSceneState()
{
    state() = State();
}
