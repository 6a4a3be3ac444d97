/*
 * Keeps one process-wide camera object whose plain setters write the view parameters or the
 * viewpoint and request a redraw, and whose "To" methods create eased interpolators that call
 * those same setters on each step. Each setter first removes a running interpolator bound to its
 * own member, so a direct call cancels a move of that value. A negative duration falls back to the
 * camera target's default. Zoom moves can also run in log10 space through setZoomLog, so the zoom
 * changes geometrically.
 */
#include <core/model/CameraControl.h>

#include <core/model/SceneRedraw.h>
#include <core/model/SceneServices.h>
#include <core/model/ValueDomains.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <foundation/Euler.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <cmath>

namespace {

using juvInterp::CBFuncMem1;
using juvInterp::InterpManager;

// Example: a shown azimuth of 30 is stored as 210, and getAzimuth subtracts the 180 again.
constexpr double kAzimuthOffset = 180.0; // stored azimuth = shown azimuth + 180
constexpr double kDecadesPerSecond = 3.0; // a log-zoom move takes a third of a second per decade

// Stops the running move bound to this member of the camera.
void stopMove(void (CameraControl::*member)(double))
{
    // The probe only identifies the move: it is bound to the same camera and member as the
    // callbacks that startMove hands out, and it lives on the stack.
    CBFuncMem1<CameraControl> probe(&cameraControl(), member);
    InterpManager::instance().remove(&probe, false);
}

void startMove(void (CameraControl::*member)(double), double from, double to, double duration)
{
    // LOOP_STOP ends the move at `to`; start receives a newly allocated callback, which it takes
    // over.
    auto* move = new juvInterp::Smooth1(to, duration, juvInterp::LOOP_STOP);
    move->start(newCameraCallback1(&cameraControl(), member), from);
}

} // namespace

// A function-local static created on first call; every callback and probe binds to this address,
// so no other instance is driven by moves.
CameraControl& cameraControl()
{
    static CameraControl camera;
    return camera;
}

void CameraControl::setZoom(double zoom)
{
    // Both zoom moves end up in this setter (setZoomLog calls it), so both are stopped; the
    // equality test comes afterwards, so setting the present zoom still cancels a move.
    stopMove(&CameraControl::setZoom);
    stopMove(&CameraControl::setZoomLog);
    if (zoom == getZoom())
        return;
    // The global setter does the checked, mirrored write; a refused value returns false and no
    // redraw is requested.
    if (::setZoom(zoom))
        requestSceneRedraw();
}

void CameraControl::setZoomLog(double exponent)
{
    // Example: an exponent of 2 sets a zoom of 100.
    setZoom(std::pow(10.0, exponent));
}

void CameraControl::setAzimuth(double degrees)
{
    stopMove(&CameraControl::setAzimuth);
    // Compared in the shown frame, but stored in the +180 form; a refused value skips the
    // mirroring and the redraw.
    if (degrees == getAzimuth() || !viewParameters().setViewAzimuth(degrees + kAzimuthOffset))
        return;
    mirrorViewAngles();
    requestSceneRedraw();
}

void CameraControl::setAltitude(double degrees)
{
    stopMove(&CameraControl::setAltitude);
    if (degrees == getAltitude() || !viewParameters().setViewAltitude(degrees))
        return;
    mirrorViewAngles();
    requestSceneRedraw();
}

void CameraControl::setOrient(float x, float y, float z, float w)
{
    // Quaterniond takes w first, while this method's parameters put w last.
    if (!viewpoint().setOrientation(Quaterniond(w, x, y, z)))
        return;
    mirrorView(); // the camera target follows
    requestSceneRedraw();
}

void CameraControl::setFov(double degrees)
{
    stopMove(&CameraControl::setFov);
    // The view holds a float field of view, so the value is narrowed before the test; a double
    // that differs only below float precision counts as equal.
    if (narrowToFloat(degrees) == viewParameters().fieldOfView())
        return;
    if (setFieldOfViewMirrored(degrees))
        requestSceneRedraw();
}

void CameraControl::setEuler(float a, float b, float c)
{
    // The same probe as in stopMove, but of the three-argument callback type that setEulerTo
    // binds.
    juvInterp::CBFuncMem3<CameraControl> probe(this, &CameraControl::setEuler);
    InterpManager::instance().remove(&probe, false);
    const EulerAngles q = eulerDegreesToQuat(Vector3f(a, b, c));
    float x, y, z, w;
    getOrient(x, y, z, w);
    if (q.x == x && q.y == y && q.z == z && q.w == w)
        return;
    setOrient(q.x, q.y, q.z, q.w);
}

double CameraControl::getZoom() const
{
    return viewParameters().zoom();
}

double CameraControl::getAzimuth() const
{
    return double(viewParameters().viewAzimuth()) - kAzimuthOffset;
}

double CameraControl::getAltitude() const
{
    return double(viewParameters().viewAltitude());
}

double CameraControl::getFov() const
{
    return double(viewParameters().fieldOfView());
}

void CameraControl::getOrient(float& x, float& y, float& z, float& w) const
{
    const Quaterniond q = viewpoint().orientation();
    x = float(q.x);
    y = float(q.y);
    z = float(q.z);
    w = float(q.w);
}

Vector3f CameraControl::getEuler() const
{
    EulerAngles q;
    getOrient(q.x, q.y, q.z, q.w);
    return quatToEulerDegrees(q);
}

double CameraControl::durationOr(double duration) const
{
    // Example: -1 gives the default duration, while 0 is kept as an immediate move.
    return duration < 0.0 ? getDuration() : duration;
}

void CameraControl::setZoomTo(double zoom, double duration)
{
    const double present = getZoom();
    if (zoom == present)
        return;
    // A move ends at a zoom its setter takes.
    if (const std::optional<double> end = checkedValue(domains::zoom, zoom))
        startMove(&CameraControl::setZoom, present, *end, durationOr(duration));
}

void CameraControl::setZoomLogTo(double zoom, double duration)
{
    const double present = getZoom();
    if (zoom == present)
        return;
    // Checked before the logarithms: a zero, negative or infinite zoom would give an infinite or
    // NaN exponent.
    const std::optional<double> end = checkedValue(domains::zoom, zoom);
    if (!end)
        return;
    const double from = std::log10(present);
    const double to = std::log10(*end);
    if (duration < 0.0)
        duration = std::fabs(from - to) / kDecadesPerSecond + getDuration();
    startMove(&CameraControl::setZoomLog, from, to, duration);
}

void CameraControl::setAzimuthTo(double degrees, double duration)
{
    const double present = getAzimuth();
    if (degrees == present)
        return;
    // No wrap: a move from 350 to 10 sweeps back through 340 degrees.
    startMove(&CameraControl::setAzimuth, present, degrees, durationOr(duration));
}

void CameraControl::setAltitudeTo(double degrees, double duration)
{
    const double present = getAltitude();
    if (degrees == present)
        return;
    startMove(&CameraControl::setAltitude, present, degrees, durationOr(duration));
}

void CameraControl::setFovTo(double degrees, double duration)
{
    const double present = getFov();
    // Compared as floats, as setFov does, so no move starts toward a value the view already holds.
    if (narrowToFloat(degrees) == float(present))
        return;
    // A move ends at a field of view its setter takes.
    if (checkedFloat(domains::fieldOfView, degrees))
        startMove(&CameraControl::setFov, present, degrees, durationOr(duration));
}

void CameraControl::setEulerTo(float a, float b, float c, double duration)
{
    const Vector3f present = getEuler();
    if (a == present.x && b == present.y && c == present.z)
        return;
    // All three angles ease together from the present Euler angles, and each step goes through
    // setEuler.
    auto* move = new juvInterp::Smooth3(a, b, c, durationOr(duration), juvInterp::LOOP_STOP);
    move->start(newCameraCallback3(this, &CameraControl::setEuler), present.x, present.y, present.z);
}

void CameraControl::setOrientTo(float x, float y, float z, float w, double duration)
{
    const Quaterniond given(w, x, y, z);
    const double norm = given.norm();
    // A zero, infinite or NaN norm cannot be normalised, so nothing moves.
    if (!std::isfinite(norm) || norm == 0.0)
        return;
    // The interpolation runs between unit quaternions.
    const Quaterniond end = given.divide(norm);
    float px, py, pz, pw;
    getOrient(px, py, pz, pw);
    auto present = [&](float ex, float ey, float ez, float ew) {
        return ex == px && ey == py && ez == pz && ew == pw;
    };
    // Both the given and the normalised forms are compared with the present floats, so a request
    // equal to the present orientation before or after normalising starts nothing.
    if (present(x, y, z, w) || present(float(end.x), float(end.y), float(end.z), float(end.w)))
        return;
    auto* move
        = new juvInterp::SmoothQuat(end.x, end.y, end.z, end.w, durationOr(duration), juvInterp::LOOP_STOP);
    // The move starts from the present orientation as read back in floats.
    move->start(newCameraCallbackQuat(this, &CameraControl::setOrient), px, py, pz, pw);
}

double CameraControl::getDuration() const
{
    // Read from the scene services on each call, so a changed default takes effect at the next
    // move.
    return sceneServices().camera->duration();
}

double CameraControl::getModeDuration() const
{
    return sceneServices().camera->modeDuration();
}

void CameraControl::setModeDuration(double seconds)
{
    setCameraModeDuration(seconds);
}

juvInterp::CBFuncMem1<CameraControl>* newCameraCallback1(
    CameraControl* camera, void (CameraControl::*member)(double))
{
    // The caller passes the result to an interpolator's start, which takes it over.
    return new juvInterp::CBFuncMem1<CameraControl>(camera, member);
}

juvInterp::CBFuncMemQuat<CameraControl>* newCameraCallbackQuat(
    CameraControl* camera, void (CameraControl::*member)(float, float, float, float))
{
    return new juvInterp::CBFuncMemQuat<CameraControl>(camera, member);
}

juvInterp::CBFuncMem3<CameraControl>* newCameraCallback3(
    CameraControl* camera, void (CameraControl::*member)(float, float, float))
{
    return new juvInterp::CBFuncMem3<CameraControl>(camera, member);
}

void setZoomDistance(double zoom)
{
    // Unlike setZoom, this stops no move, makes no equality test and requests no redraw.
    viewParameters().setZoomDistance(zoom);
}
