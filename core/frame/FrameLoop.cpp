/*
 * Turns successive multimedia-clock stamps into the frame time (measureFrameTime, floored at
 * MIN_FRAME_TIME). frameTime reads it, and inertiaStep hands it to the navigation, fade and
 * simulation-time steps. The paint stamp is kept apart for the frame-rate sample.
 */
#include <core/frame/FrameLoop.h>

#include <core/model/Fades.h>
#include <core/model/InertialNavigation.h>
#include <core/model/SceneServices.h>
#include <core/model/SimulationClock.h>

namespace {

float currentFrameTime = MIN_FRAME_TIME;
bool haveLastUpdate = false;
uint32_t lastUpdateStamp = 0;
uint32_t paintStamp = 0;

} // namespace

float frameTime()
{
    return currentFrameTime;
}

float measureFrameTime(uint32_t nowMs)
{
    if (!haveLastUpdate) {
        currentFrameTime = MIN_FRAME_TIME;
    } else {
        // The subtraction is unsigned, so a stamp of 10 after 4294967290 still gives 16 ms (0.016
        // s) across the wrap of the 32-bit clock.
        const uint32_t elapsed = nowMs - lastUpdateStamp;
        const float seconds = float(double(elapsed) * 0.001);
        // A 5 ms gap gives 0.005 s, which is raised to 0.015.
        currentFrameTime = seconds > MIN_FRAME_TIME ? seconds : MIN_FRAME_TIME;
    }
    haveLastUpdate = true;
    lastUpdateStamp = nowMs;
    return currentFrameTime;
}

void resetFrameTime()
{
    haveLastUpdate = false;
    currentFrameTime = MIN_FRAME_TIME;
}

uint32_t frameStartStamp()
{
    return paintStamp;
}

void setFrameStartStamp(uint32_t ms)
{
    paintStamp = ms;
}

bool inertiaStep()
{
    return inertiaStepAt(frameTime(), multimediaClock());
}

bool inertiaStepAt(float dt, uint32_t nowMs)
{
    bool changed = stepNavigation(dt);
    // Each step is called before the ||, so a change found by an earlier step never skips a later
    // one.
    changed = stepFades(dt) || changed;
    changed = stepSimulationTime(nowMs, sceneServices().camera->isTargetMoving()) || changed;
    return changed;
}
