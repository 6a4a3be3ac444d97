/*
 * Turns mouse input on the view into camera motion. A process-wide ViewWindow holds the window
 * size and a trackball scaled to it; setViewWindowSize sets the trackball's size and centre from
 * the window. A left drag turns the view: in space through the trackball, applied to the
 * orientation saved at the press; on the ground by azimuth and altitude offsets from the press
 * point. A zoom drag moves the zoom or field-of-view lever. Each drag measures its velocity at
 * every move, so that its release can hand a coasting velocity to the inertial navigation; changes
 * are mirrored so that slaves follow.
 */
#include <core/input/ViewInput.h>

#include <core/host/MultimediaClock.h>
#include <core/model/CameraControl.h>
#include <core/model/InertialNavigation.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/overlays/ScreenButtons.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/PickRegistry.h>
#include <core/render/RenderContext.h>
#include <foundation/Interpolator.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTrackballRadius = 0.8f;
// Lower bound on a drag's time step, so two moves within one clock tick never divide by zero.
constexpr double kMinDragSeconds = 0.001;
constexpr double kGroundDragFactor = 0.05;
constexpr double kGroundDragScale = 45000.0;
constexpr double kZoomDragPerPixel = 0.001;
constexpr float kWheelRate = 20.0f;
// The ground's wheel rate is this fraction of the rate in space.
constexpr float kWheelGroundFactor = 0.7f;
constexpr double kTurnToTargetSeconds = 3.0;
constexpr double kDegrees = std::numbers::pi / 180.0;
// A double click turns to the surface only of a target at least this large (apparent radius over
// distance: tan 2 degrees).
const double kSurfacePickMinimum = std::tan(2.0 * kDegrees);

struct ViewWindow {
    // A unit window centred at 0,0 until setViewWindowSize gives the real size; resetViewWindow
    // restores this state.
    ViewWindow()
    {
        trackball.setWindowSize(1.0f, 1.0f);
        trackball.setCenter(0.0f, 0.0f);
        trackball.setRadius(kTrackballRadius);
        trackball.setGain(1.0f);
    }
    int width = 1;
    int height = 1;
    Trackball trackball;
};

ViewWindow& viewWindow()
{
    static ViewWindow window;
    return window;
}

bool inSpace()
{
    return screenModes().cameraMode == CAMERA_HIPPARCOS;
}

bool targetFlies()
{
    return sceneServices().camera->isTargetMoving();
}

// Seconds since `last` (ms), at least 1 ms.
double secondsSince(uint32_t last, uint32_t now)
{
    // Unsigned subtraction keeps the difference right across a wrap of the clock; a last and now
    // of 5 give 0.001 s, not 0.
    return std::max(kMinDragSeconds, double(now - last) * 0.001);
}

// The last move is older than the inertia threshold: the release leaves no coasting.
bool pastInertiaThreshold(uint32_t last, uint32_t now)
{
    // The unsigned difference is widened before comparing: a difference of 120 against a threshold
    // of 100 leaves no coasting.
    return int64_t(now - last) > int64_t(sceneServices().frame->inertiaThreshold());
}

void mirrorViewAndAngles()
{
    mirrorView();
    mirrorViewAngles();
}

// Presses the button of the pair, or the second one when the first reports no change.
bool pressPair(vln_screen_button& first, vln_screen_button& second, int x, int y)
{
    return first.pressTest(x, y) || second.pressTest(x, y);
}

} // namespace

// --- The view window ---

Trackball& viewTrackball()
{
    return viewWindow().trackball;
}

void setViewWindowSize(int width, int height)
{
    // A zero side leaves the window as it was, so the trackball never gets an empty window.
    if (width == 0 || height == 0)
        return;
    ViewWindow& w = viewWindow();
    w.width = width;
    w.height = height;
    w.trackball.setWindowSize(float(width), float(height));
    // The centre uses integer halves, so a width of 801 centres at 400.
    w.trackball.setCenter(float(width / 2), float(height / 2));
}

int viewWindowWidth()
{
    return viewWindow().width;
}

int viewWindowHeight()
{
    return viewWindow().height;
}

void resetViewWindow()
{
    viewWindow() = ViewWindow();
}

// --- The left drag ---

void startLeftDrag(LeftDrag& drag, int x, int y)
{
    // The pick registry hears of the press first, even when an on-screen button takes it.
    PickRegistry::instance().pressButton();
    ScreenButtons& b = screenButtons();
    // Each press starts from a fresh LeftDrag, so no offset or velocity carries over from an
    // earlier drag.
    drag = LeftDrag();
    if (pressPair(b.timeBack, b.timeForward, x, y))
        drag.pair = ButtonPair::Time;
    else if (pressPair(b.zoomIn, b.zoomOut, x, y))
        drag.pair = ButtonPair::Zoom;
    // Turning starts only when no button pair took the press and the target is not flying. Zeroing
    // the inertial velocity stops any coasting at once.
    if (drag.pair == ButtonPair::None && !targetFlies()) {
        drag.turning = true;
        if (inSpace()) {
            drag.orientation = viewpoint().orientation();
            viewTrackball().begin(float(x), float(y));
            setTrackballVelocity(0.0f, 0.0f, 0.0f);
        } else {
            drag.pressX = x;
            drag.pressY = y;
            drag.azimuth = viewParameters().viewAzimuth();
            drag.altitude = viewParameters().viewAltitude();
            setGroundTurnVelocity(0.0f, 0.0f);
        }
    }
    drag.active = true;
    drag.lastTime = multimediaClock();
}

void continueLeftDrag(LeftDrag& drag, int x, int y)
{
    // Moves of a button-pair press, of a press made while the target flew, or made once the target
    // has started flying, turn nothing.
    if (!drag.active || !drag.turning || drag.pair != ButtonPair::None || targetFlies())
        return;
    const uint32_t now = multimediaClock();
    const double dt = secondsSince(drag.lastTime, now);
    if (inSpace()) {
        const Quaternionf q = trackballPoint(x, y);
        // The rotation since the press is applied to the orientation saved at the press, not
        // accumulated move by move.
        viewpoint().setOrientation(drag.orientation * Quaterniond(q));
        // Angular speed is acos(w) of the rotation since the last move, over dt, along its axis: a
        // w of cos(0.01) after 10 ms gives 1 per second.
        const Quaternionf r = drag.lastRotation.inverse() * q;
        const Vector3f axis(r.x, r.y, r.z);
        const float length = axis.length();
        if (length > 0.0f) {
            const double speed = std::acos(std::clamp(double(r.w), -1.0, 1.0)) / dt;
            drag.velocity = axis * float(speed / length);
        } else {
            drag.velocity = Vector3f();
        }
        drag.lastRotation = q;
    } else {
        const AngleOffsets o
            = dragToAzimuthAltitude(x - drag.pressX, y - drag.pressY, drag.azimuth, drag.altitude);
        // Velocities are the change of the offsets since the last move, over its time.
        drag.azimuthVelocity = float((o.azimuth - drag.azimuthOffset) / dt);
        drag.altitudeVelocity = float((o.altitude - drag.altitudeOffset) / dt);
        drag.azimuthOffset = o.azimuth;
        drag.altitudeOffset = o.altitude;
    }
    drag.lastTime = now;
    mirrorViewAndAngles();
}

void endLeftDrag(LeftDrag& drag)
{
    if (!drag.active)
        return;
    PickRegistry::instance().releaseButton();
    ScreenButtons& b = screenButtons();
    if (drag.pair == ButtonPair::Time) {
        b.timeBack.state = BUTTON_NORMAL;
        b.timeForward.state = BUTTON_NORMAL;
    } else if (drag.pair == ButtonPair::Zoom) {
        b.zoomIn.state = BUTTON_NORMAL;
        b.zoomOut.state = BUTTON_NORMAL;
    } else if (drag.turning) {
        // A drag held still past the inertia threshold before release hands over zero velocity, so
        // the view does not coast.
        if (pastInertiaThreshold(drag.lastTime, multimediaClock())) {
            drag.velocity = Vector3f();
            drag.azimuthVelocity = drag.altitudeVelocity = 0.0f;
        }
        if (inSpace())
            setTrackballVelocity(drag.velocity.x, drag.velocity.y, drag.velocity.z);
        else
            setGroundTurnVelocity(drag.azimuthVelocity, drag.altitudeVelocity);
    }
    // Reset, so that later moves are ignored until the next press.
    drag = LeftDrag();
}

Quaternionf trackballPoint(int x, int y)
{
    Quaternionf p = viewTrackball().drag(float(x), float(y));
    const Vector3f axis(p.x, p.y, p.z);
    const float length = axis.length();
    // A drag with no rotation axis gives no turn; the negated test also catches a NaN length.
    if (!(length >= 1e-10f))
        return Quaternionf::identity();
    // On the ground the trackball's quaternion is returned as it is. In space its angle is scaled
    // by rotationSpeedFactor and reversed.
    if (!inSpace())
        return p;
    // Flipping the sign makes w non-negative; the rotation is the same, and acos then yields at
    // most pi/2.
    if (p.w < 0.0f)
        p = Quaternionf(-p.w, -p.x, -p.y, -p.z);
    // A w at or above 1 from rounding would make acos NaN, so it counts as no turn.
    const float a = p.w >= 1.0f ? 0.0f : std::acos(p.w);
    const float turned = -a * rotationSpeedFactor();
    const float s = std::sin(turned) / length;
    return { std::cos(turned), s * p.x, s * p.y, s * p.z };
}

AngleOffsets dragToAzimuthAltitude(double dx, double dy, double azimuth0, double altitude0)
{
    ViewParameters& view = viewParameters();
    // The turn per pixel grows with the field of view and the window's shorter side. With
    // fieldOfView 45 and a 900-pixel side, k = 45 × 900 / 45000 = 0.9, so 100 pixels turn 0.9 ×
    // 100 × 0.05 = 4.5.
    const double k = double(view.fieldOfView()) * double(std::min(viewWindowWidth(), viewWindowHeight()))
        / kGroundDragScale;
    const AngleOffsets offsets { k * dx * kGroundDragFactor, k * dy * kGroundDragFactor };
    double azimuth = azimuth0 + offsets.azimuth;
    // The azimuth is wrapped once into 0..360: a drag from 350 by 15 gives 5.
    if (azimuth < 0.0)
        azimuth += 360.0;
    else if (azimuth >= 360.0)
        azimuth -= 360.0;
    view.setViewAzimuth(azimuth);
    view.setViewAltitude(altitude0 + offsets.altitude); // clamped to 0 .. 90 by the setter
    // The unwrapped offsets are returned, so the velocities taken from successive moves are not
    // thrown off by the wrap.
    return offsets;
}

// --- The zoom drag ---

void startZoomDrag(ZoomDrag& drag, int x, int y)
{
    // A press on an on-screen button, or made while the target flies, leaves the drag as it was.
    if (isOnScreenButton(x, y) || targetFlies())
        return;
    drag = ZoomDrag();
    drag.zoom = viewParameters().zoom();
    drag.fieldOfView = viewParameters().fieldOfView();
    drag.pressY = y;
    if (inSpace())
        setZoomLeverVelocity(0.0f);
    else
        setFovLeverVelocity(0.0f);
    drag.active = true;
    drag.lastTime = multimediaClock();
}

void continueZoomDrag(ZoomDrag& drag, int x, int y)
{
    if (!drag.active)
        return;
    const uint32_t now = multimediaClock();
    // The vertical distance from the press sets the lever: 200 pixels down give 0.2, negated under
    // zoomReverse. The lever applies it to the zoom and field of view saved at the press.
    double e = (y - drag.pressY) * kZoomDragPerPixel;
    if (settings().mouse.zoomReverse)
        e = -e;
    zoomByLever(e, drag.zoom, drag.fieldOfView);
    drag.velocity = float((e - drag.offset) / secondsSince(drag.lastTime, now));
    drag.offset = e;
    drag.lastTime = now;
    mirrorViewAndAngles();
}

void endZoomDrag(ZoomDrag& drag)
{
    if (!drag.active)
        return;
    // While the target flies the lever gets no velocity, but the drag is still reset.
    if (!targetFlies()) {
        mirrorViewAndAngles();
        const float velocity = pastInertiaThreshold(drag.lastTime, multimediaClock()) ? 0.0f : drag.velocity;
        if (inSpace())
            setZoomLeverVelocity(velocity);
        else
            setFovLeverVelocity(velocity);
    }
    drag = ZoomDrag();
}

// --- Wheel and double click ---

void wheelZoom(int delta)
{
    // A wheel step sets the lever's velocity and only its sign counts, not its size.
    if (delta == 0 || targetFlies() || isCameraInterpolating())
        return;
    // With navigation speed 1 and a friction of 4, space gets 20 / 4 = 5 and the ground 14 / 4 =
    // 3.5.
    const float rate = navigationSpeed() * kWheelRate * (delta < 0 ? -1.0f : 1.0f);
    // A lever without friction takes the rate itself.
    const auto perFriction
        = [](float value, float friction) { return friction > 0.0f ? value / friction : value; };
    if (inSpace())
        setZoomLeverVelocity(perFriction(rate, zoomLeverFriction()));
    else
        setFovLeverVelocity(perFriction(rate * kWheelGroundFactor, fovLeverFriction()));
}

void doubleClickAt(int x, int y)
{
    if (isOnScreenButton(x, y) || targetFlies())
        return;
    // On the ground a selection named differently from the target turns the view to it over 3
    // seconds. In space the camera flies to a selection that differs in kind or index.
    const TargetRef s = PickRegistry::instance().selection();
    vln_camera_target& camera = cameraTarget();
    const TargetRef& t = camera.target;
    if (!inSpace()) {
        if (!s.isNone() && s.name() != t.name())
            lookAtTargetAnimated(s.name(), kTurnToTargetSeconds);
        return;
    }
    if (!s.isNone() && (s.kind() != t.kind() || s.index() != t.index())) {
        // Mirrored, so that the slaves fly along.
        setCameraTargetAnimated(s.name(), camera.duration, camera.zoomMode);
        return;
    }
    BodyLookup* body = bodyLookupOf(t);
    if (!body)
        return;
    const RenderContext& ctx = drawnContext();
    const double radius = t.apparentRadius();
    const double distance = (camera.targetPosition - ctx.eyePosition()).length();
    LonLat hit;
    // The negated test also refuses a NaN ratio, such as a zero radius at zero distance.
    if (!(radius / distance >= kSurfacePickMinimum) || !pickUnderCursor(radius, ctx, x, y, hit))
        return;
    // Turns the camera smoothly from its current orientation to the body's horizon orientation at
    // the clicked point, over the target's duration.
    const Quaterniond q = body->horizonOrientation(t.index(), hit.longitude, hit.latitude, 180.0);
    const Quaterniond c = viewpoint().orientation();
    // No turn starts when the orientation already matches; camera.update runs either way.
    if (!q.equals(c)) {
        auto* turn = new juvInterp::SmoothQuat(q.x, q.y, q.z, q.w, camera.duration, juvInterp::LOOP_STOP);
        turn->start(newCameraCallbackQuat(&cameraControl(), &CameraControl::setOrient), c.x, c.y, c.z, c.w);
    }
    camera.update();
}

bool pickUnderCursor(double radius, const RenderContext& ctx, int x, int y, LonLat& where)
{
    const vln_camera_target& camera = cameraTarget();
    BodyLookup* body = bodyLookupOf(camera.target);
    if (!body || ctx.viewportWidth <= 0)
        return false;
    const Frustum& f = ctx.frustum;
    // Pixels to frustum units on the near plane; the horizontal scale serves both axes.
    const double m = double(f.right - f.left) / double(ctx.viewportWidth);
    // The ray through pixel (x, y), counted from the top-left: x is added to the left edge and y
    // is taken from the top.
    const Vector3d local = Vector3d(f.left + x * m, f.top - y * m, -double(f.near)).normalized();
    // Camera coordinates look along -z: x right, y up.
    const Vector3d d
        = ctx.camera.right() * local.x + ctx.camera.up() * local.y - ctx.camera.forward() * local.z;
    const Vector3d oc = ctx.eyePosition() - camera.targetPosition;
    const double b = d.dot(oc);
    // Ray and sphere with a unit d: t² + 2bt + |oc|² − r² = 0. A tangent ray (disc 0) counts as a
    // miss.
    const double disc = b * b - (oc.dot(oc) - radius * radius);
    if (!(disc > 0.0))
        return false;
    const double root = std::sqrt(disc);
    const double nearer = -b - root;
    const double farther = -b + root;
    if (farther < 0.0)
        return false; // the sphere lies behind the eye
    // The nearer hit is used, or the farther one when the eye is inside the sphere; the point is
    // relative to the centre.
    const Vector3d point = oc + d * (nearer >= 0.0 ? nearer : farther);
    where = body->lonLatOf(camera.target.index(), point.normalized());
    return true;
}
