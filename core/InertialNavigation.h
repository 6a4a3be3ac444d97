#pragma once
// Everything that drifts from one update to the next: the camera driven by damped velocities
// (space trackball and zoom lever, ground azimuth, altitude and field-of-view levers), the three
// fades (on-screen menu, media fade-in, scene fade-in), and the simulated time, which follows the
// wall clock in real-time mode and otherwise advances by elapsed time x speed x step length.
//
// This file also owns the simulation clock (JD, UT): the one time every body is placed for, and
// the pending time through which every change of it reaches the scene at the next ordinary drawn
// frame. GUI thread only.

#include <foundation/InertiaFilter.h>

#include <cstdint>
#include <functional>

struct Settings;

// --- Navigation input rates, set by the input bindings, cleared before each input poll ---
struct NavigationInput {
    float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f; // space trackball
    float zoom = 0.0f; // space zoom lever; positive moves closer
    float azimuth = 0.0f, altitude = 0.0f, fov = 0.0f; // ground levers
};
const NavigationInput& navigationInput();
void setTrackballInput(float x, float y, float z, float zoom);
// When the zoom landed the camera and fov is 0, the zoom landing ends and the field-of-view lever stops.
void setZoomLeverInput(float azimuth, float altitude, float fov);
void resetNavigationInput();

// --- The filters ---
InertiaFilter3& spaceTrackball();
InertiaFilter& spaceZoomLever();
InertiaFilter& groundAzimuthFilter();
InertiaFilter& groundAltitudeFilter();
InertiaFilter& fovLever();
// Masses and frictions from [Inertia], fade durations from [Menu] and [Movie], the real-time flag
// from [Mode].
void configureNavigation(const Settings& settings);
// Velocity access for the mouse.
void setTrackballVelocity(float x, float y, float z);
void setZoomLeverVelocity(float velocity);
float zoomLeverFriction();
void setGroundTurnVelocity(float azimuth, float altitude);
void setFovLeverVelocity(float velocity);
float fovLeverFriction();

// --- Fade stores (values 0..1; the mirrored setters are in SceneState.h) ---
void setMenuFadeValue(float value);
float menuFadeValue();
// Change per second; 0 when not fading.
void setMenuFadeRate(float rate);
float menuFadeRate();
// Seconds, at least 0.0001.
void setMenuFadingDuration(float seconds);
float menuFadingDuration();
void setMediaFadeActive(bool on);
bool isMediaFadeActive();
void setMediaFadeValue(float value);
float mediaFadeValue();
void setMovieFadingDuration(float seconds);
float movieFadingDuration();
void setSceneFadeValue(float value);
float sceneFadeValue();

// --- Simulated time ---
void setRealTimeFlag(bool on);
bool realTimeFlag();
// The present moment as a JD; the system clock unless a test installed a source (null restores it).
double wallClockJulianDay();
void setWallClockSource(std::function<double()> source);
// The clock (JD) every body is placed for.
double simulationTime();
// Makes jd the clock at once and moves the whole scene to it (forced), with every orbit line.
void setSimulationTime(double jd);
// The time the next ordinary frame applies; a second call before that frame replaces the first.
void setPendingTime(double jd);
bool hasPendingTime();
double pendingTime();
// The pending time, if any, becomes the clock; the scene moves to it and the satellites' orbit
// lines follow.
void applyPendingTime();

// --- The step ---
// One step with the frame time and the multimedia clock; true when anything changed.
bool inertiaStep();
// The same with a given frame time (seconds) and clock (ms).
bool inertiaStepAt(float dt, uint32_t nowMs);
// Zooms (space) or widens the field of view (ground) by 1 + |delta|: closer or narrower when
// delta > 0.
void applyZoomInertia(float delta);

// Filters at rest with their start-up settings, inputs cleared, fades and clock back to start.
void resetNavigation();
