/*
 * Moves the camera each update from the damped velocities held in the process-wide navigation().
 * The input setters store rates that the filters' update() turns into a velocity and a per-step
 * delta, and the mouse can push velocities straight into the filters. stepNavigation picks the
 * space path or the ground path by camera mode. The space path rotates the viewpoint with the
 * trackball and scales the zoom with the zoom lever. The ground path turns the view azimuth and
 * altitude and scales the field of view, both paths going through applyZoomInertia and
 * zoomByLever.
 */
#include <core/model/InertialNavigation.h>

#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>

#include <algorithm>
#include <cmath>

namespace {

// A magnitude above this counts as moving.
constexpr float kMoves = 0.0001f;
// The field-of-view lever always steps by this (s).
constexpr float kFovLeverStep = 0.015f;

bool moves(float v)
{
    return std::fabs(v) > kMoves;
}

Navigation& nav()
{
    return navigation();
}

bool stepSpace(float dt)
{
    Navigation& n = nav();
    // The trackball is updated before the flight check, so its state keeps advancing while the
    // target flies even though no rotation is applied; the zoom lever is not updated at all during
    // the flight.
    const float angle = n.trackball.update(dt, n.input.rotationX, n.input.rotationY, n.input.rotationZ);
    if (sceneServices().camera->isTargetMoving())
        return false;
    bool changed = false;
    if (moves(angle)) {
        // The step's rotation is multiplied on the right of the current orientation, and the
        // result is mirrored at once.
        viewpoint().setOrientation(viewpoint().orientation() * Quaterniond(n.trackball.rotation));
        mirrorView();
        changed = true;
    }
    const float velocity = n.zoomLever.update(dt, n.input.zoom);
    if (moves(velocity)) {
        // The velocity only decides whether the lever moves; the zoom is scaled by the lever's
        // per-step delta.
        applyZoomInertia(n.zoomLever.delta);
        changed = true;
    }
    return changed;
}

bool stepGround(float dt)
{
    Navigation& n = nav();
    bool changed = false;
    const float vAzimuth = n.azimuth.update(dt, n.input.azimuth);
    const float vAltitude = n.altitude.update(dt, n.input.altitude);
    if (moves(vAzimuth) || moves(vAltitude)) {
        ViewParameters& view = viewParameters();
        // Wraps once into 0..360: for example 359 + 3 = 362 becomes 2, and 1 - 4 = -3 becomes 357.
        float azimuth = view.viewAzimuth() + n.azimuth.delta;
        if (azimuth > 360.0f)
            azimuth -= 360.0f;
        else if (azimuth < 0.0f)
            azimuth += 360.0f;
        view.setViewAzimuth(azimuth);
        view.setViewAltitude(view.viewAltitude() + n.altitude.delta); // clamped to 0 .. 90 by the setter
        mirrorViewAngles();
        changed = true;
    }
    const float vFov = n.fovLever.update(kFovLeverStep, n.input.fov);
    // During a zoom landing the lever is still filtered, but its delta is not applied to the field
    // of view.
    if (moves(vFov) && !viewParameters().zoomLanding()) {
        applyZoomInertia(n.fovLever.delta);
        changed = true;
    }
    return changed;
}

} // namespace

const NavigationInput& navigationInput()
{
    return nav().input;
}

void setTrackballInput(float x, float y, float z, float zoom)
{
    NavigationInput& in = nav().input;
    in.rotationX = x;
    in.rotationY = y;
    in.rotationZ = z;
    in.zoom = zoom;
}

void setZoomLeverInput(float azimuth, float altitude, float fov)
{
    NavigationInput& in = nav().input;
    in.azimuth = azimuth;
    in.altitude = altitude;
    in.fov = fov;
    // Releasing the field-of-view lever (fov 0) during a zoom landing ends the landing and zeroes
    // the lever's velocity, so no leftover inertia carries on once the landing is over.
    if (viewParameters().zoomLanding() && fov == 0.0f) {
        viewParameters().setZoomLanding(0);
        nav().fovLever.velocity = 0.0f;
    }
}

void resetNavigationInput()
{
    nav().input = NavigationInput();
}

InertiaFilter3& spaceTrackball()
{
    return nav().trackball;
}

InertiaFilter& spaceZoomLever()
{
    return nav().zoomLever;
}

InertiaFilter& groundAzimuthFilter()
{
    return nav().azimuth;
}

InertiaFilter& groundAltitudeFilter()
{
    return nav().altitude;
}

InertiaFilter& fovLever()
{
    return nav().fovLever;
}

void configureNavigation(const Settings& settings)
{
    nav().configure(settings);
}

void setTrackballVelocity(float x, float y, float z)
{
    InertiaFilter3& t = nav().trackball;
    t.vx = x;
    t.vy = y;
    t.vz = z;
}

void setZoomLeverVelocity(float velocity)
{
    nav().zoomLever.velocity = velocity;
}

float zoomLeverFriction()
{
    return nav().zoomLever.friction;
}

void setGroundTurnVelocity(float azimuth, float altitude)
{
    nav().azimuth.velocity = azimuth;
    nav().altitude.velocity = altitude;
}

void setFovLeverVelocity(float velocity)
{
    nav().fovLever.velocity = velocity;
}

float fovLeverFriction()
{
    return nav().fovLever.friction;
}

void applyZoomInertia(float delta)
{
    zoomByLever(delta, viewParameters().zoom(), viewParameters().fieldOfView());
}

void zoomByLever(double delta, double zoom, double fov)
{
    // Only the sign of delta picks the direction, so +d and -d give inverse factors. For example,
    // delta 0.5 gives k = 1.5: a zoom of 10 becomes 6.67, or 15 for -0.5.
    const double k = 1.0 + std::fabs(delta);
    if (screenModes().cameraMode == CAMERA_HIPPARCOS) {
        setZoom(delta > 0.0 ? zoom / k : zoom * k);
        // The trigger is looked up after the new zoom is set; a negative value means no trigger
        // was crossed.
        const int trigger = zoomCrossingTrigger();
        if (trigger >= 0)
            fireZoomTrigger(trigger);
        return;
    }
    // The setter refuses a field of view outside 0.01 .. 180 degrees.
    setFieldOfViewMirrored(delta > 0.0 ? fov / k : fov * k);
}

bool stepNavigation(float dt)
{
    return screenModes().cameraMode == CAMERA_HIPPARCOS ? stepSpace(dt) : stepGround(dt);
}

// --- Navigation ---

namespace {

// The levers' masses and frictions (the trackball is set by configure only).
void configureLevers(Navigation& n, const Settings& settings)
{
    n.zoomLever.mass = settings.inertia.zoomLeverMass;
    n.zoomLever.friction = settings.inertia.zoomLeverFriction;
    n.azimuth.mass = n.altitude.mass = settings.inertia.plntTrackballMass;
    n.azimuth.friction = n.altitude.friction = settings.inertia.plntTrackballFriction;
    n.fovLever.mass = settings.inertia.zoomLeverMass;
    n.fovLever.friction = settings.inertia.zoomLeverFriction;
}

} // namespace

// Only the levers are set here; the trackball keeps its default mass and friction until
// configure().
Navigation::Navigation(const Settings& settings)
{
    configureLevers(*this, settings);
}

void Navigation::configure(const Settings& settings)
{
    configureLevers(*this, settings);
    trackball.mass = settings.inertia.trackballMass;
    trackball.friction = settings.inertia.trackballFriction;
}

void resetNavigation()
{
    navigation() = Navigation(Settings()); // the trackball: velocity 0, mass 1, friction 0
}
