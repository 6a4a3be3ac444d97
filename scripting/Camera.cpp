/*
 * Carries out the Camera container's calls on the core. Orientation, zoom, azimuth, altitude and
 * field of view go to the CameraControl that cameraControl() returns. Mode changes, looks, jumps
 * and move settings go through the camera services of sceneServices() or through the scene-state
 * setters. Each interpolator overload reads the present value and starts the script's interpolator
 * from it, with a callback bound to the matching CameraControl setter. Calls that change mode,
 * landing view, target, head light or the info panel request a redraw; the plain angle and zoom
 * setters do not.
 */
#include <scripting/Camera.h>

#include <core/model/CameraControl.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ViewCommands.h>
#include <core/registries/TargetRegistry.h>
#include <foundation/Euler.h>
#include <foundation/FormatString.h>
#include <foundation/Interpolator.h>
#include <foundation/LuaQuote.h>
#include <foundation/Quaternion.h>

#include <cmath>

namespace vln {

namespace {

CameraServices& services()
{
    // The camera member of sceneServices() is dereferenced without a check, so it has to be
    // non-null whenever a Camera method reaches services().
    return *sceneServices().camera;
}

CameraControl& control()
{
    return cameraControl();
}

// Lands (PLANETARIUM) or takes off (HIPPARCOS); other modes do nothing.
void changeMode(int mode, bool force, double duration)
{
    // force and duration reach the services unchanged; forceMode passes true and 0, and the other
    // callers pass false.
    if (mode == PLANETARIUM)
        services().landOnBody(force, duration);
    else if (mode == HIPPARCOS)
        services().takeOff(force, duration);
}

// The present orientation times the quaternion (w, x, y, z), as x, y, z, w floats.
Quaternionf orientationTimes(float x, float y, float z, float w)
{
    float px, py, pz, pw;
    control().getOrient(px, py, pz, pw);
    // getOrient yields x, y, z, w but Quaternionf takes w first, hence the reordering. The present
    // orientation is on the left and products of quaternions do not commute; from the identity (0,
    // 0, 0, 1) the result is just the given quaternion.
    return Quaternionf(pw, px, py, pz) * Quaternionf(w, x, y, z);
}

Quaternionf eulerQuaternion(float a, float b, float c)
{
    // Lets addEuler and addEulerTo compose Euler increments as rotations rather than adding angles
    // to getEuler's values.
    return toQuaternionf(eulerDegreesToQuat(Vector3f(a, b, c)));
}

} // namespace

std::string Camera::getState()
{
    float x, y, z, w;
    control().getOrient(x, y, z, w);
    // The target line comes first, before the mode and view lines. forceMode is used rather than
    // setMode because it acts at once and is not refused while a camera move runs.
    std::string text = "Camera.target = " + luaQuote(getTarget()) + ";\n";
    text += getMode() == HIPPARCOS ? "Camera:forceMode(vln.HIPPARCOS);\n"
                                   : "Camera:forceMode(vln.PLANETARIUM);\n";
    text += "Camera:setOrient(" + floatText(x) + ", " + floatText(y) + ", " + floatText(z) + ", "
        + floatText(w) + ");\n";
    text += "Camera.zoom = " + doubleText(getZoom()) + ";\n";
    text += "Camera.azimuth = " + doubleText(getAzimuth()) + ";\n";
    text += "Camera.altitude = " + doubleText(getAltitude()) + ";\n";
    // The field of view is narrowed to float, so it is written with float precision like the
    // orientation.
    text += "Camera.fov = " + floatText(float(getFov())) + ";\n";
    appendStateLine(text, "Camera.headLight = %s;", boolText(getHeadLight()));
    appendStateLine(text, "Camera.viewInfo = %s;", boolText(getViewInfo()));
    return text;
}

std::string Camera::getCameraState()
{
    std::string text;
    // In space the view is the orientation plus the zoom; on the ground it is azimuth and
    // altitude. The field of view follows in both cases.
    if (getMode() == HIPPARCOS) {
        float x, y, z, w;
        control().getOrient(x, y, z, w);
        text += "Camera:setOrient(" + floatText(x) + ", " + floatText(y) + ", " + floatText(z) + ", "
            + floatText(w) + ");\n";
        text += "Camera.zoom = " + doubleText(getZoom()) + ";\n";
    } else {
        text += "Camera.azimuth = " + doubleText(getAzimuth()) + ";\n";
        text += "Camera.altitude = " + doubleText(getAltitude()) + ";\n";
    }
    text += "Camera.fov = " + floatText(float(getFov())) + ";\n";
    return text;
}

// --- Mode ---

void Camera::forceMode(int mode)
{
    // Unlike setModeTo, this does not check isCameraInterpolating, so it can switch modes during a
    // running move.
    if (mode == getMode())
        return;
    changeMode(mode, true, 0.0);
    requestContainerRedraw();
}

void Camera::setMode(int mode)
{
    // Duration 0 makes the change immediate, yet it is still refused while a camera move runs.
    setModeTo(mode, 0.0);
}

void Camera::setModeTo(int mode, double duration)
{
    // A running camera move or the present mode ends the call, and no redraw is requested. The
    // duration, including a negative default, goes unchanged to changeMode.
    if (mode == getMode() || isCameraInterpolating())
        return;
    changeMode(mode, false, duration);
    requestContainerRedraw();
}

int Camera::getMode() const
{
    return sceneState().cameraMode;
}

void Camera::toggleMode()
{
    toggleModeTo(0.0);
}

void Camera::toggleModeTo(double duration)
{
    if (isCameraInterpolating())
        return;
    // Any mode other than HIPPARCOS toggles to HIPPARCOS.
    changeMode(getMode() == HIPPARCOS ? PLANETARIUM : HIPPARCOS, false, duration);
    requestContainerRedraw();
}

double Camera::getModeDuration() const
{
    return services().modeDuration();
}

void Camera::setModeDuration(double seconds)
{
    setCameraModeDuration(seconds);
}

// --- Landing view ---

void Camera::setLandingMode(int mode)
{
    if (mode == getLandingMode())
        return;
    // Values other than HORIZONTAL and SURFACEVIEW are ignored, but the redraw below is requested
    // anyway.
    if (mode == HORIZONTAL || mode == SURFACEVIEW)
        ::setLandingMode(uint8_t(mode));
    requestContainerRedraw();
}

int Camera::getLandingMode() const
{
    return sceneState().landingMode;
}

void Camera::toggleLandingMode()
{
    ::setLandingMode(getLandingMode() == HORIZONTAL ? SURFACEVIEW : HORIZONTAL);
    requestContainerRedraw();
}

// --- Orientation ---

void Camera::setOrient(float x, float y, float z, float w)
{
    control().setOrient(x, y, z, w);
}

void Camera::addOrient(float x, float y, float z, float w)
{
    const Quaternionf q = orientationTimes(x, y, z, w);
    // The product is written back as x, y, z, w to match setOrient's order.
    control().setOrient(q.x, q.y, q.z, q.w);
}

void Camera::getOrient(float* x, float* y, float* z, float* w) const
{
    // All four pointers are dereferenced, so none may be null.
    control().getOrient(*x, *y, *z, *w);
}

void Camera::setOrientTo(float x, float y, float z, float w, double duration)
{
    control().setOrientTo(x, y, z, w, duration);
}

void Camera::setOrientTo(juvInterp::InterpQuat* interp)
{
    if (!interp)
        return;
    float x, y, z, w;
    control().getOrient(x, y, z, w);
    // The interpolator starts at the present orientation and drives CameraControl::setOrient, the
    // same setter the core's moves use.
    interp->start(newCameraCallbackQuat(&control(), &CameraControl::setOrient), x, y, z, w);
}

void Camera::setEuler(float a, float b, float c)
{
    control().setEuler(a, b, c);
}

void Camera::addEuler(float a, float b, float c)
{
    const Quaternionf e = eulerQuaternion(a, b, c);
    // The Euler increment becomes a quaternion that multiplies the present orientation on the
    // right, the same way addOrient does.
    const Quaternionf q = orientationTimes(e.x, e.y, e.z, e.w);
    control().setOrient(q.x, q.y, q.z, q.w);
}

void Camera::getEuler(float* a, float* b, float* c) const
{
    const Vector3f e = control().getEuler();
    *a = e.x;
    *b = e.y;
    *c = e.z;
}

void Camera::setEulerTo(float a, float b, float c, double duration)
{
    control().setEulerTo(a, b, c, duration);
}

void Camera::setEulerTo(juvInterp::Interp3* interp)
{
    if (!interp)
        return;
    const Vector3f e = control().getEuler();
    interp->start(newCameraCallback3(&control(), &CameraControl::setEuler), e.x, e.y, e.z);
}

void Camera::addEulerTo(float a, float b, float c, double duration)
{
    const Quaternionf e = eulerQuaternion(a, b, c);
    const Quaternionf q = orientationTimes(e.x, e.y, e.z, e.w);
    // The target orientation is fixed at call time from the present one; only the move toward it
    // is animated.
    control().setOrientTo(q.x, q.y, q.z, q.w, duration);
}

// --- Zoom, ground view and field of view ---

void Camera::setZoom(double zoom)
{
    control().setZoom(zoom);
}

double Camera::getZoom() const
{
    return control().getZoom();
}

void Camera::setZoomTo(double zoom, double duration)
{
    control().setZoomTo(zoom, duration);
}

void Camera::setZoomTo(juvInterp::Interp1* interp)
{
    if (interp)
        interp->start(newCameraCallback1(&control(), &CameraControl::setZoom), getZoom());
}

void Camera::setZoomLog(double exponent)
{
    control().setZoomLog(exponent);
}

double Camera::getZoomLog() const
{
    // Computed here from the zoom: a zoom of 1000 gives 3. std::log10 gives minus infinity for 0
    // and NaN for negative zooms.
    return std::log10(getZoom());
}

void Camera::setZoomLogTo(double zoom, double duration)
{
    control().setZoomLogTo(zoom, duration);
}

void Camera::setZoomLogTo(juvInterp::Interp1* interp)
{
    // The interpolated quantity is the exponent: from zoom 10 to zoom 1000 it runs from 1 to 3
    // through setZoomLog.
    if (interp)
        interp->start(newCameraCallback1(&control(), &CameraControl::setZoomLog), getZoomLog());
}

void Camera::setAzimuth(double degrees)
{
    control().setAzimuth(degrees);
}

double Camera::getAzimuth() const
{
    return control().getAzimuth();
}

void Camera::setAzimuthTo(double degrees, double duration)
{
    control().setAzimuthTo(degrees, duration);
}

void Camera::setAzimuthTo(juvInterp::Interp1* interp)
{
    if (interp)
        interp->start(newCameraCallback1(&control(), &CameraControl::setAzimuth), getAzimuth());
}

void Camera::setAltitude(double degrees)
{
    control().setAltitude(degrees);
}

double Camera::getAltitude() const
{
    return control().getAltitude();
}

void Camera::setAltitudeTo(double degrees, double duration)
{
    control().setAltitudeTo(degrees, duration);
}

void Camera::setAltitudeTo(juvInterp::Interp1* interp)
{
    if (interp)
        interp->start(newCameraCallback1(&control(), &CameraControl::setAltitude), getAltitude());
}

void Camera::setFov(double degrees)
{
    control().setFov(degrees);
}

double Camera::getFov() const
{
    return control().getFov();
}

void Camera::setFovTo(double degrees, double duration)
{
    control().setFovTo(degrees, duration);
}

void Camera::setFovTo(juvInterp::Interp1* interp)
{
    if (interp)
        interp->start(newCameraCallback1(&control(), &CameraControl::setFov), getFov());
}

// --- Target ---

void Camera::setTarget(const std::string& name)
{
    // The redraw happens only when setCameraTarget reports a change.
    if (::setCameraTarget(name))
        requestContainerRedraw();
}

std::string Camera::getTarget() const
{
    return cameraTarget().targetName();
}

void Camera::setTargetTo(const std::string& name, double duration)
{
    // A name the registry cannot resolve ends the call before any mode-dependent work or redraw.
    if (TargetRegistry::instance().resolve(name).isNone())
        return;
    // Only in space is the move animated, with the default duration applied and the present zoom
    // mode. On the ground the duration is ignored and the target is set at once.
    if (getMode() == HIPPARCOS)
        ::setCameraTargetAnimated(name, durationOr(duration), getZoomMode());
    else
        ::setCameraTarget(name);
    requestContainerRedraw();
}

void Camera::look(const std::string& name)
{
    services().lookAtTarget(name);
}

void Camera::lookTo(const std::string& name, double duration)
{
    services().lookAtTargetAnimated(name, durationOr(duration));
}

void Camera::jumpToTarget(double duration)
{
    // The default duration is applied first. With -1 and a default of 2, the jump takes 2 s; a
    // resulting 0 means an immediate jump.
    duration = durationOr(duration);
    if (duration > 0.0)
        services().jumpToTargetAnimated(duration);
    else
        services().jumpToTarget();
    requestContainerRedraw();
}

void Camera::jumpToHome()
{
    services().jumpToHome();
    requestContainerRedraw();
}

// --- Settings of camera moves ---

void Camera::setDuration(double seconds)
{
    // Move settings only change the core's defaults, so no redraw is requested.
    setCameraMoveDuration(seconds);
}

double Camera::getDuration() const
{
    return services().duration();
}

void Camera::setZoomMode(int mode)
{
    setCameraZoomMode(mode);
}

int Camera::getZoomMode() const
{
    return services().zoomMode();
}

void Camera::setTargetScale(double scale)
{
    setCameraTargetScale(scale);
}

double Camera::getTargetScale() const
{
    return services().targetScale();
}

void Camera::setTakeoffScale(double scale)
{
    setCameraTakeoffScale(scale);
}

double Camera::getTakeoffScale() const
{
    return services().takeoffScale();
}

// --- Head light and view information panel ---

void Camera::setHeadLight(bool on)
{
    // The lambda captures on by reference and runs inside changeAndRedraw, so the reference does
    // not outlive the call.
    changeAndRedraw(getHeadLight(), on, [&] { ::setHeadLight(on); });
}

bool Camera::getHeadLight() const
{
    return sceneState().headLight;
}

void Camera::toggleHeadLight()
{
    ::setHeadLight(!getHeadLight());
    requestContainerRedraw();
}

void Camera::setViewInfo(bool on)
{
    changeAndRedraw(getViewInfo(), on, [&] { ::setViewInfoVisible(on); });
}

bool Camera::getViewInfo() const
{
    return sceneState().viewInfoVisible;
}

void Camera::toggleViewInfo()
{
    ::setViewInfoVisible(!getViewInfo());
    requestContainerRedraw();
}

double Camera::durationOr(double duration) const
{
    // Any negative value, not only -1, selects the default; 0 is kept and means at once.
    return duration < 0.0 ? getDuration() : duration;
}

} // namespace vln
