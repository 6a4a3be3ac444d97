#pragma once
// The values of the frame loop, kept apart from the OpenGL view so that they can be driven without
// one; its tick is core/frame/FrameTick.h. The loop reads the multimedia clock (core/host/MultimediaClock.h);
// the view installs the redraw handler (core/model/SceneRedraw.h).

#include <core/host/MultimediaClock.h>

#include <cstdint>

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
// The inertial navigation (core/model/InertialNavigation.h), the fades (core/model/Fades.h) and the simulated
// time (core/model/SimulationClock.h), in that order, with the frame time and the multimedia clock;
// true when anything changed (the update then requests a redraw). While the camera target flies,
// the view does not turn by inertia and time does not advance.
bool inertiaStep();
// The same with a given frame time (seconds) and clock (ms).
bool inertiaStepAt(float dt, uint32_t nowMs);
