#pragma once
// The values of the frame loop and its tick, kept apart from the OpenGL view so that they can be
// driven without one. The loop reads the multimedia clock (core/MultimediaClock.h); the view
// installs the redraw handler (core/SceneRedraw.h).

#include <core/MultimediaClock.h>

#include <cstdint>

class Core;

// Seconds since the previous update, at least 0.015 (0.015 before the first update).
float frameTime();
inline constexpr float MIN_FRAME_TIME = 0.015f;
// The frame time for an update at `nowMs`; the first update gives 0.015. Stores the stamp.
float measureFrameTime(uint32_t nowMs);
// The frame time of the next update is 0.015 again (the loop restarts).
void resetFrameTime();
// The clock at the start of the last paint.
uint32_t frameStartStamp();
void setFrameStartStamp(uint32_t ms);

// --- The drift step of an update (inertiaStep) ---
// The inertial navigation (core/InertialNavigation.h), the fades (core/Fades.h) and the simulated
// time (core/SimulationClock.h), in that order, with the frame time and the multimedia clock;
// true when anything changed (the update then requests a redraw). While the camera target flies,
// the view does not turn by inertia and time does not advance.
bool inertiaStep();
// The same with a given frame time (seconds) and clock (ms).
bool inertiaStepAt(float dt, uint32_t nowMs);

// What the frame tick needs of the view.
class FrameLoopView {
public:
    virtual ~FrameLoopView() = default;
    virtual bool isInteractive() const = 0;
    // The view has the keyboard focus and its window is the active window.
    virtual bool hasInputFocus() const = 0;
    virtual bool isRedrawPending() const = 0;
    // Repaints through the toolkit (interactive frames).
    virtual void repaintView() = 0;
    // Draws one frame at once.
    virtual void renderNow() = 0;
};

// One tick: first the messages a slave received are applied (drainSyncMessages); then, while interactive,
// polls the input (when focused), runs one update and repaints, whether or not a redraw was requested;
// otherwise draws one frame only when a redraw was requested.
void frameTick(FrameLoopView& view, Core& core);
