/*
 * Moves the camera's zoom, azimuth and altitude, either at once through the setters or smoothly
 * through the ...To methods. A smooth move is a Smooth1 interpolator whose callback calls the
 * matching setter of the single CameraControl, bound by member pointer. Azimuth is kept in the
 * view parameters shifted by 180 degrees, and the default move durations come from cameraTarget().
 */
#include <core/CameraControl.h>

#include <core/CameraTarget.h>
#include <core/FrameLoop.h>
#include <core/SceneState.h>
#include <core/ViewParameters.h>
#include <core/Viewpoint.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <cmath>

namespace {

using juvInterp::CBFuncMem1;
using juvInterp::InterpManager;

// Shown azimuth 30 is stored as 210; getAzimuth subtracts the offset to give 30 back.
constexpr double kAzimuthOffset = 180.0; // stored azimuth = shown azimuth + 180
// Zooming from 1 to 1000 spans 3 decades, so it takes 1 second plus the default duration.
constexpr double kDecadesPerSecond = 3.0; // a log-zoom move takes a third of a second per decade

// Stops the running move bound to this member of the camera.
void stopMove(void (CameraControl::*member)(double))
{
    // The probe has the same camera and member that a move is started with; it only names that
    // move for remove.
    CBFuncMem1<CameraControl> probe(&cameraControl(), member);
    InterpManager::instance().remove(&probe, false);
}

void startMove(void (CameraControl::*member)(double), double from, double to, double duration)
{
    // The interpolator is made with new and no pointer to it is kept here.
    auto* move = new juvInterp::Smooth1(to, duration, juvInterp::LOOP_STOP);
    move->start(newCameraCallback1(&cameraControl(), member), from);
}

} // namespace

CameraControl& cameraControl()
{
    static CameraControl camera;
    return camera;
}

void CameraControl::setZoom(double zoom)
{
    stopMove(&CameraControl::setZoom);
    stopMove(&CameraControl::setZoomLog);
    // An unchanged zoom asks for no redraw; ::setZoom is the global function, and a redraw is
    // asked only when it returns true.
    if (zoom == getZoom())
        return;
    if (::setZoom(zoom))
        requestSceneRedraw();
}

void CameraControl::setZoomLog(double exponent)
{
    // An exponent of 2 gives zoom 100; log-zoom moves step through exponents.
    setZoom(std::pow(10.0, exponent));
}

void CameraControl::setAzimuth(double degrees)
{
    stopMove(&CameraControl::setAzimuth);
    if (degrees == getAzimuth())
        return;
    viewParameters().setViewAzimuth(degrees + kAzimuthOffset);
    requestSceneRedraw();
}

void CameraControl::setAltitude(double degrees)
{
    stopMove(&CameraControl::setAltitude);
    if (degrees == getAltitude())
        return;
    viewParameters().setViewAltitude(degrees);
    requestSceneRedraw();
}

void CameraControl::setOrient(float x, float y, float z, float w)
{
    // Quaterniond takes w first, while this method takes it last; the target update and redraw
    // happen only when setOrientation accepts the orientation.
    if (!viewpoint().setOrientation(Quaterniond(w, x, y, z)))
        return;
    cameraTarget().update();
    requestSceneRedraw();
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

double CameraControl::durationOr(double duration) const
{
    // Any negative duration means the default: -1 gives cameraTarget().duration, while 0 stays 0.
    return duration < 0.0 ? getDuration() : duration;
}

void CameraControl::setZoomTo(double zoom, double duration)
{
    const double present = getZoom();
    if (zoom == present)
        return;
    startMove(&CameraControl::setZoom, present, zoom, durationOr(duration));
}

void CameraControl::setZoomLogTo(double zoom, double duration)
{
    const double present = getZoom();
    // log10 needs a positive finite zoom; !(zoom > 0.0) also refuses NaN.
    if (!std::isfinite(zoom) || !(zoom > 0.0) || zoom == present)
        return;
    // The move runs over exponents, so each decade takes equal time.
    const double from = std::log10(present);
    const double to = std::log10(zoom);
    if (duration < 0.0)
        duration = std::fabs(from - to) / kDecadesPerSecond + getDuration();
    startMove(&CameraControl::setZoomLog, from, to, duration);
}

void CameraControl::setAzimuthTo(double degrees, double duration)
{
    const double present = getAzimuth();
    if (degrees == present)
        return;
    startMove(&CameraControl::setAzimuth, present, degrees, durationOr(duration));
}

void CameraControl::setAltitudeTo(double degrees, double duration)
{
    const double present = getAltitude();
    if (degrees == present)
        return;
    startMove(&CameraControl::setAltitude, present, degrees, durationOr(duration));
}

double CameraControl::getDuration() const
{
    return cameraTarget().duration;
}

double CameraControl::getModeDuration() const
{
    return cameraTarget().modeDuration;
}

void CameraControl::setModeDuration(double seconds)
{
    cameraTarget().modeDuration = seconds;
}

juvInterp::CBFuncMem1<CameraControl>* newCameraCallback1(
    CameraControl* camera, void (CameraControl::*member)(double))
{
    return new juvInterp::CBFuncMem1<CameraControl>(camera, member);
}

juvInterp::CBFuncMemQuat<CameraControl>* newCameraCallbackQuat(
    CameraControl* camera, void (CameraControl::*member)(float, float, float, float))
{
    return new juvInterp::CBFuncMemQuat<CameraControl>(camera, member);
}

void setZoomDistance(double zoom)
{
    viewParameters().setZoomDistance(zoom);
}
