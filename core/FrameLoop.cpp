/*
 * Keeps the frame loop's shared timing state in file-local statics: a replaceable millisecond
 * clock, the measured frame time, the paint stamp and a replaceable redraw hook. measureFrameTime
 * turns successive clock stamps into a frame time no lower than MIN_FRAME_TIME, and resetFrameTime
 * makes the next measurement start over. inertiaStepAt merges three drift steps into one changed
 * flag. frameTick drains the sync messages first, then either updates and repaints or renders only
 * on request.
 */
#include <core/FrameLoop.h>

#include <core/Core.h>
#include <core/Fades.h>
#include <core/InertialNavigation.h>
#include <core/NetSync.h>
#include <core/SceneServices.h>
#include <core/SimulationClock.h>

#include <chrono>
#include <utility>

namespace {

// A function-local static exists on first use, whatever order the statics are initialised in; an
// empty function selects the steady-clock fallback.
std::function<uint32_t()>& clockSource()
{
    static std::function<uint32_t()> source;
    return source;
}

std::function<void()>& redrawHandler()
{
    static std::function<void()> handler;
    return handler;
}

float currentFrameTime = MIN_FRAME_TIME;
bool haveLastUpdate = false;
uint32_t lastUpdateStamp = 0;
uint32_t paintStamp = 0;

} // namespace

uint32_t multimediaClock()
{
    if (clockSource())
        return clockSource()();
    // Steady-clock milliseconds cut to 32 bits, so the value wraps; the unsigned subtraction in
    // measureFrameTime still gives the right gap across one wrap.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void setMultimediaClockSource(std::function<uint32_t()> source)
{
    clockSource() = std::move(source);
}

float frameTime()
{
    return currentFrameTime;
}

float measureFrameTime(uint32_t nowMs)
{
    if (!haveLastUpdate) {
        currentFrameTime = MIN_FRAME_TIME;
    } else {
        // Wraps correctly: last 4294967290 and now 10 give 16 ms, which is 0.016 s; a gap of 8 ms
        // gives 0.008 and is raised to 0.015.
        const uint32_t elapsed = nowMs - lastUpdateStamp;
        const float seconds = float(double(elapsed) * 0.001);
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

void requestSceneRedraw()
{
    if (redrawHandler())
        redrawHandler()();
}

void setRedrawHandler(std::function<void()> handler)
{
    redrawHandler() = std::move(handler);
}

bool inertiaStep()
{
    return inertiaStepAt(frameTime(), multimediaClock());
}

bool inertiaStepAt(float dt, uint32_t nowMs)
{
    bool changed = stepNavigation(dt);
    // Each step is called before the ||, so a true from an earlier step never skips a later one.
    changed = stepFades(dt) || changed;
    changed = stepSimulationTime(nowMs, sceneServices().camera->isTargetMoving()) || changed;
    return changed;
}

void frameTick(FrameLoopView& view, Core& core)
{
    // What the master sent since the last tick, before this tick's update, interactive or not.
    drainSyncMessages();
    if (view.isInteractive()) {
        if (view.hasInputFocus())
            core.idle();
        core.update();
        view.repaintView();
    } else if (view.isRedrawPending()) {
        view.renderNow();
    }
}
