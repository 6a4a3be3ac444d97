#pragma once
// Inertial navigation: the camera driven by damped velocities (space trackball and zoom lever,
// ground azimuth, altitude and field-of-view levers) that the input bindings, the mouse and the
// controller set, moved once per update by stepNavigation. The fades are core/model/Fades.h, the
// simulated time core/model/SimulationClock.h; the update runs all three (inertiaStep, FrameLoop.h).
// GUI thread only.

#include <foundation/InertiaFilter.h>

#include <cstdint>

struct Settings;

// --- Navigation input rates, set by the input bindings, cleared before each input poll ---
struct NavigationInput {
    float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f; // space trackball
    float zoom = 0.0f; // space zoom lever; positive moves closer
    float azimuth = 0.0f, altitude = 0.0f, fov = 0.0f; // ground levers
};

// The input rates and the filters.
struct Navigation {
    // The filters with the masses and frictions of the settings; the space trackball stays at
    // mass 1 and friction 0 until configure() is called with the settings read at start-up.
    explicit Navigation(const Settings& settings);
    // Masses and frictions from [Inertia].
    void configure(const Settings& settings);

    NavigationInput input;
    InertiaFilter3 trackball;
    InertiaFilter zoomLever;
    InertiaFilter azimuth;
    InertiaFilter altitude;
    InertiaFilter fovLever;
};

// The process-wide navigation (GUI thread), a member of the scene model (ProcessState.h).
Navigation& navigation();
// Filters at rest with their start-up settings, inputs cleared.
void resetNavigation();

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
// Masses and frictions from [Inertia] (Navigation::configure on the process-wide one).
void configureNavigation(const Settings& settings);
// Velocity access for the mouse.
void setTrackballVelocity(float x, float y, float z);
void setZoomLeverVelocity(float velocity);
float zoomLeverFriction();
void setGroundTurnVelocity(float azimuth, float altitude);
void setFovLeverVelocity(float velocity);
float fovLeverFriction();

// --- The step ---
// Moves the camera by the filters for dt seconds (space: trackball and zoom lever, held while the
// camera target flies; ground: azimuth, altitude and field of view). True when the view changed.
bool stepNavigation(float dt);
// Zooms (space) or widens the field of view (ground) by 1 + |delta|: closer or narrower when
// delta > 0.
void applyZoomInertia(float delta);
// The same from a given zoom (parsecs) and field of view (degrees): in space the mirrored zoom
// becomes zoom / (1 + |delta|) when delta > 0, else zoom x (1 + |delta|), and a zoom-crossing
// trigger it crossed fires; on the ground the field of view likewise, set (mirrored) only within
// 0.01..180 degrees.
void zoomByLever(double delta, double zoom, double fov);
