/*
 * Keeps every drifting value in one lazily built Navigation object: the input rates, five inertia
 * filters, three fades and the simulation clock with its pending time. The input bindings, mouse
 * and settings read and write it through free functions. inertiaStepAt runs once per update: it
 * calls stepSpace in the CAMERA_HIPPARCOS camera mode and stepGround otherwise, then stepFades and
 * stepTime, and reports whether any of them changed the scene. A time change either moves the
 * scene at once (setSimulationTime) or waits as a pending time until applyPendingTime, and
 * stepTime continues from a waiting pending time.
 */
#include <core/InertialNavigation.h>

#include <core/FrameLoop.h>
#include <core/SceneObjects.h>
#include <core/SceneServices.h>
#include <core/SceneState.h>
#include <core/Settings.h>
#include <core/ViewParameters.h>
#include <core/Viewpoint.h>
#include <foundation/DateTime.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A magnitude above this counts as moving.
constexpr float kMoves = 0.0001f;
// Real-time mode sets the clock at most this often (ms).
constexpr uint32_t kRealTimeInterval = 100;
// The field-of-view lever always steps by this (s).
constexpr float kFovLeverStep = 0.015f;

// Strictly greater, so a magnitude of exactly 0.0001 counts as at rest.
bool moves(float v)
{
    return std::fabs(v) > kMoves;
}

// All drift state in one value, so resetNavigation restores it by assigning a fresh instance.
struct Navigation {
    NavigationInput input;
    InertiaFilter3 trackball;
    InertiaFilter zoomLever;
    InertiaFilter azimuth;
    InertiaFilter altitude;
    InertiaFilter fovLever;

    float menuFade = 0.0f;
    float menuFadeRate = 0.0f;
    float menuFadingDuration = 0.2f;
    bool mediaFadeActive = false;
    float mediaFade = 1.0f;
    float movieFadingDuration = 2.0f;
    float sceneFade = 1.0f;

    bool realTime = false;
    bool firstRealTimeUpdate = true;
    uint32_t lastRealTimeUpdate = 0;
    bool haveStepStamp = false;
    uint32_t lastStepStamp = 0;
    // The simulation clock as a JD; pending is meaningful only while hasPending is true.
    double clock = 2451545.0;
    double pending = 0.0;
    bool hasPending = false;

    // configure does not touch the trackball, so a fresh instance keeps the trackball's own
    // defaults until configureTrackball runs.
    Navigation() { configure(Settings()); }

    void configure(const Settings& s)
    {
        zoomLever.mass = s.inertia.zoomLeverMass;
        zoomLever.friction = s.inertia.zoomLeverFriction;
        azimuth.mass = altitude.mass = s.inertia.plntTrackballMass;
        azimuth.friction = altitude.friction = s.inertia.plntTrackballFriction;
        fovLever.mass = s.inertia.zoomLeverMass;
        fovLever.friction = s.inertia.zoomLeverFriction;
        // Floored like setMenuFadingDuration; the movie duration is kept as given, and stepFades
        // ends the fade at once when it is 0.001 or less.
        menuFadingDuration = std::max(s.menu.fadingDuration, 0.0001f);
        movieFadingDuration = s.movie.fadingDuration;
    }
};

Navigation& nav()
{
    static Navigation n;
    return n;
}

std::function<double()>& wallClock()
{
    static std::function<double()> source;
    return source;
}

void configureTrackball(InertiaFilter3& trackball, const Settings& s)
{
    trackball.mass = s.inertia.trackballMass;
    trackball.friction = s.inertia.trackballFriction;
}

bool stepSpace(float dt)
{
    Navigation& n = nav();
    // The trackball is filtered before the flight check, so its velocity keeps decaying while the
    // camera target flies; the zoom lever is not updated during a flight at all.
    const float angle = n.trackball.update(dt, n.input.rotationX, n.input.rotationY, n.input.rotationZ);
    if (sceneServices().camera->isTargetMoving())
        return false;
    bool changed = false;
    if (moves(angle)) {
        // The filter's rotation is multiplied after the current orientation, then mirrored with
        // mirrorView.
        viewpoint().setOrientation(viewpoint().orientation() * Quaterniond(n.trackball.rotation));
        mirrorView();
        changed = true;
    }
    const float velocity = n.zoomLever.update(dt, n.input.zoom);
    if (moves(velocity)) {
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
        // Wraps by a single 360: 359 + 3 = 362 becomes 2, and 1 - 3 = -2 becomes 358.
        float azimuth = view.viewAzimuth() + n.azimuth.delta;
        if (azimuth > 360.0f)
            azimuth -= 360.0f;
        else if (azimuth < 0.0f)
            azimuth += 360.0f;
        // Altitude is clamped, not wrapped: 88 + 5 stays at 90.
        const float altitude = std::clamp(view.viewAltitude() + n.altitude.delta, 0.0f, 90.0f);
        view.setViewAzimuth(azimuth);
        view.setViewAltitude(altitude);
        mirrorViewAngles();
        changed = true;
    }
    // Stepped with the fixed kFovLeverStep instead of dt, so its decay per update does not depend
    // on the frame time; the filter still runs during a zoom landing, but its delta is not
    // applied.
    const float vFov = n.fovLever.update(kFovLeverStep, n.input.fov);
    if (moves(vFov) && !viewParameters().zoomLanding()) {
        applyZoomInertia(n.fovLever.delta);
        changed = true;
    }
    return changed;
}

bool stepFades(float dt)
{
    Navigation& n = nav();
    bool changed = false;
    if (moves(n.menuFadeRate)) {
        // Integrates the rate and stops it at either bound: fade 0.9, rate 5, dt 0.03 gives 1.05,
        // which is held at 1 with the rate set to 0.
        float value = n.menuFade + n.menuFadeRate * dt;
        if (value > 1.0f) {
            value = 1.0f;
            n.menuFadeRate = 0.0f;
        } else if (value < 0.0f) {
            value = 0.0f;
            n.menuFadeRate = 0.0f;
        }
        setMenuFade(value);
        changed = true;
    }
    // Rises only while active and below 1: with a duration of 2 s and dt 0.015, each update adds
    // 0.0075.
    if (n.mediaFadeActive && n.mediaFade < 1.0f) {
        float value = 1.0f;
        if (n.movieFadingDuration > 0.001f)
            value = std::min(n.mediaFade + dt / n.movieFadingDuration, 1.0f);
        setMediaFade(value);
        changed = true;
    }
    if (n.sceneFade < 1.0f) {
        // As the media fade: a very short (or negative) duration ends the fade at once.
        float value = 1.0f;
        if (n.movieFadingDuration > 0.001f)
            value = std::min(n.sceneFade + dt / n.movieFadingDuration, 1.0f);
        setSceneFade(value);
        changed = true;
    }
    return changed;
}

bool stepTime(uint32_t now)
{
    Navigation& n = nav();
    // Seeds the stamp on the first call, so the first elapsed time is 0 rather than the whole
    // clock value.
    if (!n.haveStepStamp) {
        n.lastStepStamp = now;
        n.haveStepStamp = true;
    }
    bool changed = false;
    if (!sceneServices().camera->isTargetMoving()) {
        if (n.realTime) {
            // Sets the clock on the first update after real time is switched on, then only when
            // more than 100 ms have passed since the last setting.
            if (n.firstRealTimeUpdate || now - n.lastRealTimeUpdate > kRealTimeInterval) {
                setCurrentTime();
                n.firstRealTimeUpdate = false;
                n.lastRealTimeUpdate = now;
                changed = true;
            }
        } else if (timeStepState().speed != 0) {
            // Continue from a time still waiting for its frame, so that no elapsed time is lost
            // when two updates run before a paint.
            const double base = n.hasPending ? n.pending : n.clock;
            const uint32_t elapsed = now - n.lastStepStamp;
            // Length x speed x seconds: length 1, speed 2 and 500 ms elapsed add 1.0 to the JD.
            setJD(base + timeStepState().length * double(timeStepState().speed) * double(elapsed) * 0.001);
            changed = true;
        }
    }
    // Updated on every call, flights included, so time that passes while the target moves is never
    // made up later.
    n.lastStepStamp = now;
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
    // Only an exact 0 ends the landing; the lever's velocity is zeroed so it does not carry on
    // drifting afterwards.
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
    // Goes through setRealTimeFlag so that switching real time on re-arms the immediate first
    // update; the trackball is configured separately because configure leaves it alone.
    setRealTimeFlag(settings.mode.realTime);
    configureTrackball(nav().trackball, settings);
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

void setMenuFadeValue(float value)
{
    nav().menuFade = value;
}

float menuFadeValue()
{
    return nav().menuFade;
}

void setMenuFadeRate(float rate)
{
    nav().menuFadeRate = rate;
}

float menuFadeRate()
{
    return nav().menuFadeRate;
}

void setMenuFadingDuration(float seconds)
{
    nav().menuFadingDuration = std::max(seconds, 0.0001f);
}

float menuFadingDuration()
{
    return nav().menuFadingDuration;
}

void setMediaFadeActive(bool on)
{
    nav().mediaFadeActive = on;
}

bool isMediaFadeActive()
{
    return nav().mediaFadeActive;
}

void setMediaFadeValue(float value)
{
    nav().mediaFade = value;
}

float mediaFadeValue()
{
    return nav().mediaFade;
}

void setMovieFadingDuration(float seconds)
{
    nav().movieFadingDuration = seconds;
}

float movieFadingDuration()
{
    return nav().movieFadingDuration;
}

void setSceneFadeValue(float value)
{
    nav().sceneFade = value;
}

float sceneFadeValue()
{
    return nav().sceneFade;
}

void setRealTimeFlag(bool on)
{
    Navigation& n = nav();
    // Only an off-to-on change re-arms; calling it again with true keeps the 100 ms cadence.
    if (on && !n.realTime)
        n.firstRealTimeUpdate = true;
    n.realTime = on;
}

bool realTimeFlag()
{
    return nav().realTime;
}

double wallClockJulianDay()
{
    // An empty function falls back to currentJulianDay.
    return wallClock() ? wallClock()() : currentJulianDay();
}

void setWallClockSource(std::function<double()> source)
{
    wallClock() = std::move(source);
}

double simulationTime()
{
    return nav().clock;
}

void setSimulationTime(double jd)
{
    Navigation& n = nav();
    n.clock = jd;
    // Drops any waiting pending time, so a later applyPendingTime cannot overwrite the time just
    // set.
    n.hasPending = false;
    setSceneTime(jd, true);
    sceneServices().bodies->updateOrbitLines(jd, false);
}

void setPendingTime(double jd)
{
    nav().pending = jd;
    nav().hasPending = true;
}

bool hasPendingTime()
{
    return nav().hasPending;
}

double pendingTime()
{
    return nav().pending;
}

void applyPendingTime()
{
    Navigation& n = nav();
    if (!n.hasPending)
        return;
    // The flag is cleared first, so a second call does nothing until a new time is set.
    n.hasPending = false;
    n.clock = n.pending;
    setSceneTime(n.clock, false);
    sceneServices().bodies->updateOrbitLines(n.clock, true);
}

bool inertiaStep()
{
    return inertiaStepAt(frameTime(), multimediaClock());
}

bool inertiaStepAt(float dt, uint32_t nowMs)
{
    bool changed = sceneState().cameraMode == CAMERA_HIPPARCOS ? stepSpace(dt) : stepGround(dt);
    changed = stepFades(dt) || changed;
    changed = stepTime(nowMs) || changed;
    return changed;
}

void applyZoomInertia(float delta)
{
    // delta 0.2 gives k 1.2: a space zoom of 10 becomes about 8.33 for a positive delta and 12 for
    // a negative one; a ground field of view of 60 becomes 50 or 72.
    const double k = 1.0 + std::fabs(double(delta));
    if (sceneState().cameraMode == CAMERA_HIPPARCOS) {
        const double zoom = viewParameters().zoom();
        setZoom(delta > 0.0f ? zoom / k : zoom * k);
        const int trigger = zoomCrossingTrigger();
        // Only a non-negative trigger index fires.
        if (trigger >= 0)
            fireZoomTrigger(trigger);
        return;
    }
    const double fov = viewParameters().fieldOfView();
    const double f = delta > 0.0f ? fov / k : fov * k;
    // An out-of-range result is dropped and the field of view stays as it was: 160 x 1.2 = 192 is
    // ignored.
    if (f >= 0.01 && f <= 180.0)
        setFieldOfViewMirrored(float(f));
}

void resetNavigation()
{
    Navigation& n = nav();
    // The clock returns to its initial JD and real time goes off; the wall-clock source lives in
    // its own static and is not reset.
    n = Navigation(); // the trackball: velocity 0, mass 1, friction 0 until the settings are read
}
