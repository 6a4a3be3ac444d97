/*
 * Keeps the camera's target: which object is looked at, its position, and the look position the
 * view centres on. setTarget jumps to a named target, while flyTo schedules smooth moves of the
 * look position and zoom through the shared interpolation manager. update recomputes the look
 * position from the target unless such a move owns it. Free helpers detect running camera moves by
 * building callback objects for the relevant setters and looking them up in that manager. Others
 * derive ground-view angles, the viewpoint's longitude and latitude, and the frame view from the
 * same single target object.
 */
#include <core/registries/CameraTarget.h>

#include <core/host/ShellServices.h>
#include <core/model/CameraControl.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <cmath>

namespace {

using juvInterp::InterpManager;

constexpr double kLogZoomDecades = 5.0; // flights changing the zoom by more move in log10
constexpr double kDecadesPerSecond = 3.0;
// Azimuth given to horizonOrientation for the view that ends a flight at a place.
constexpr double kPlaceAzimuth = 180.0;

bool inSpace()
{
    return sceneState().cameraMode == CAMERA_HIPPARCOS;
}

LonLat landingPoint()
{
    return { sceneState().landingLongitude, sceneState().landingLatitude };
}

BodyLookup* bodyOf(const TargetRef& t)
{
    return bodyLookupOf(t);
}

juvInterp::CBFuncMem3<vln_camera_target> lookPositionProbe()
{
    // A callback bound to the shared target's setLookPosition; looking it up among scheduled moves
    // tells whether a flight owns the look position.
    return { &cameraTarget(), &vln_camera_target::setLookPosition };
}

void removeMove(const juvInterp::CBFuncBase& probe)
{
    // The manager's remove takes a mutable pointer, so the const is cast away for the call.
    InterpManager::instance().remove(const_cast<juvInterp::CBFuncBase*>(&probe), false);
}

} // namespace

vln_camera_target& cameraTarget()
{
    static vln_camera_target target;
    return target;
}

bool vln_camera_target::setTarget(const std::string& name)
{
    // A jump is refused while a camera zoom or orientation move runs.
    if (isCameraInterpolating())
        return false;
    const TargetRef r = TargetRegistry::instance().resolve(name);
    if (r.isNone())
        return false;
    // Computed before the target is replaced, since it compares against the old one.
    const bool otherBodyInSpace = inSpace() && !r.sameObject(target);
    target = r;
    if (otherBodyInSpace)
        shellServices().refreshPlaceWindow();
    // A name with a place part goes to that place; otherwise the current place is selected in the
    // shell.
    if (!r.subName().empty())
        placeLookup().moveToPlace(r.name(), -1.0);
    else
        shellServices().selectCurrentPlace();
    refreshPosition();
    return true;
}

void vln_camera_target::flyTo(const std::string& name, double seconds)
{
    const TargetRef r = TargetRegistry::instance().resolve(name);
    // Nothing happens for an unknown name, or for the same body with no place part; the same body
    // with a place goes on to the place move.
    if (r.isNone() || (r.sameObject(target) && r.subName().empty()))
        return;
    // A running camera move is finished first, so the flight starts from its end state.
    if (isCameraInterpolating())
        finishCameraInterpolation();
    const bool bodyChange = !r.sameObject(target);
    const bool spaceChange = bodyChange && inSpace();
    auto notify = [spaceChange] {
        if (spaceChange)
            shellServices().refreshPlaceWindow();
        else
            shellServices().selectCurrentPlace();
    };

    if (bodyChange) {
        // Look-position and zoom moves left from an earlier flight are removed before new ones are
        // scheduled.
        removeMove(lookPositionProbe());
        removeMove(juvInterp::CBFuncMem1<CameraControl>(&cameraControl(), &CameraControl::setZoom));
        removeMove(juvInterp::CBFuncMem1<CameraControl>(&cameraControl(), &CameraControl::setZoomLog));
        target = r;
        notify();
        // The start look position and orientation are saved. The end look position is computed for
        // the new target, with the view turned to the place's horizon when there is a place, and
        // then both are put back.
        const Vector3d p0 = lookPosition;
        const Quaterniond q0 = viewpoint().orientation();

        // The look position is computed for the view that ends the flight at a place.
        bool turned = false;
        LonLat place;
        if (BodyLookup* body = bodyOf(r);
            body && !r.subName().empty() && placeLookup().findPlace(r.name(), place))
            turned = viewpoint().setOrientation(
                body->horizonOrientation(r.index(), place.longitude, place.latitude, kPlaceAzimuth));
        refreshPosition();
        const Vector3d p1 = lookPosition;
        lookPosition = p0;
        if (turned)
            viewpoint().setOrientation(q0);

        // The zoom: R x targetScale, where the target has a size to frame.
        const double zoom = viewParameters().zoom();
        const double framed = r.apparentRadius() * targetScale;
        const bool zoomable = std::isfinite(framed) && framed > 0.0 && std::isfinite(zoom) && zoom > 0.0;
        if (zoomable) {
            // The 0.1 factors cancel, so this is |log10(zoom/framed)|: going from zoom 1000 to
            // framed 0.01 gives 5 decades, and a negative seconds becomes duration + 5/3.
            const double decades = std::fabs(std::log10(0.1 * zoom) - std::log10(0.1 * framed));
            if (seconds < 0.0)
                seconds = duration + decades / kDecadesPerSecond;
            // ZOOM_ALWAYS zooms on every framed flight; ZOOM_AUTO zooms only when the current zoom
            // is below the framed value.
            if (zoomMode == ZOOM_ALWAYS || (zoomMode == ZOOM_AUTO && zoom < framed)) {
                // Exactly five decades still uses setZoomTo; only more than five switches to
                // setZoomLogTo.
                if (decades > kLogZoomDecades)
                    cameraControl().setZoomLogTo(framed, seconds);
                else
                    cameraControl().setZoomTo(framed, seconds);
            }
        } else if (seconds < 0.0) {
            seconds = duration;
        }

        // The move runs from p0 toward p1 and feeds setLookPosition through a new callback; that
        // scheduled callback is what isCameraTargetMoving detects.
        auto* move = new juvInterp::Smooth3(p1.x, p1.y, p1.z, seconds, juvInterp::LOOP_STOP);
        move->start(newCameraTargetCallback3(this, &vln_camera_target::setLookPosition), p0.x, p0.y, p0.z);
    } else {
        target = r; // the same body, another place
        notify();
    }

    // Still negative only on the same-body path, where no duration was derived.
    if (seconds < 0.0)
        seconds = duration;
    if (!r.subName().empty())
        placeLookup().moveToPlace(r.name(), seconds);
}

void vln_camera_target::refreshPosition()
{
    targetPosition = target.position();
    // The look position starts at the target; update then adjusts it.
    lookPosition = targetPosition;
    update();
}

void vln_camera_target::update()
{
    double radius = target.apparentRadius();
    if (inSpace()) {
        // A planet's radius grows by the terrain rise under the viewpoint.
        if (target.kind() == TARGET_PLANET)
            radius += planetLookup().terrainRise(target.index(), viewpointLonLat());
        if (isCameraTargetMoving())
            return; // the flight owns the look position
        // The look point sits radius units from the target along the negated forward direction, on
        // the viewer's side.
        lookPosition = targetPosition - viewpoint().forward() * radius;
        return;
    }
    const LonLat landing = landingPoint();
    // On the ground, a satellite's look point is offset by its radius along the surface vector for
    // the landing longitude and latitude.
    if (target.kind() == TARGET_SATELLITE)
        lookPosition = targetPosition
            + satelliteLookup().surfaceVector(target.index(), landing.longitude, landing.latitude) * radius;
    else
        lookPosition = targetPosition; // a planet is drawn from its centre on the ground
}

void vln_camera_target::setLookPosition(double x, double y, double z)
{
    lookPosition = Vector3d(x, y, z);
}

void vln_camera_target::setPlace(const std::string& placeName)
{
    target.setSubName(placeName);
    shellServices().selectCurrentPlace();
}

void vln_camera_target::setFreePosition(const Vector3d& point)
{
    targetPosition = point;
    lookPosition = point;
    // The target becomes a none reference, so bodyLookupOf finds no body for it.
    target = TargetRef(TARGET_NONE, "None", 0, 1.0f);
}

// Replaces every member with a default-constructed value.
void vln_camera_target::reset()
{
    *this = vln_camera_target();
}

juvInterp::CBFuncMem3<vln_camera_target>* newCameraTargetCallback3(
    vln_camera_target* object, void (vln_camera_target::*member)(double, double, double))
{
    return new juvInterp::CBFuncMem3<vln_camera_target>(object, member);
}

bool isCameraTargetMoving()
{
    const juvInterp::CBFuncMem3<vln_camera_target> probe = lookPositionProbe();
    // Any scheduled move fed through setLookPosition on the shared target counts.
    return InterpManager::instance().find(&probe) != nullptr;
}

bool isCameraInterpolating()
{
    const juvInterp::CBFunc1 zoom(&setZoomDistance);
    const juvInterp::CBFuncMemQuat<CameraControl> orient(&cameraControl(), &CameraControl::setOrient);
    const InterpManager& scheduler = InterpManager::instance();
    // Only zoom-distance and orientation moves count here; look-position moves are checked by
    // isCameraTargetMoving.
    return scheduler.find(&zoom) != nullptr || scheduler.find(&orient) != nullptr;
}

void finishCameraInterpolation()
{
    if (!isCameraInterpolating())
        return;
    const juvInterp::CBFunc1 zoom(&setZoomDistance);
    // Only the zoom-distance move is finished here.
    InterpManager::instance().finish(&zoom);
}

void stopCameraInterpolation()
{
    InterpManager& scheduler = InterpManager::instance();
    const juvInterp::CBFunc1 zoom(&setZoomDistance);
    const juvInterp::CBFuncMemQuat<CameraControl> orient(&cameraControl(), &CameraControl::setOrient);
    // Both the zoom-distance and orientation moves are cancelled rather than finished.
    scheduler.cancel(scheduler.find(&zoom));
    scheduler.cancel(scheduler.find(&orient));
}

BodyLookup* bodyLookupOf(const TargetRef& target)
{
    if (target.kind() == TARGET_PLANET)
        return &planetLookup();
    if (target.kind() == TARGET_SATELLITE)
        return &satelliteLookup();
    return nullptr;
}

bool targetViewParameters(double& altitude, double& azimuth, const std::string& name)
{
    const TargetRef r = TargetRegistry::instance().resolve(name);
    const vln_camera_target& t = cameraTarget();
    // Unknown names and the current target itself give no angles.
    if (r.isNone() || r.name() == t.target.name())
        return false;
    BodyLookup* body = bodyOf(t.target);
    const LonLat landing = landingPoint();
    Vector3d from = viewpoint().position();
    // The ground view shows the Moon from the landing point, not from the planet's centre.
    if (r.kind() == TARGET_SATELLITE && t.target.kind() == TARGET_PLANET
        && satelliteLookup().isMoon(r.index()))
        from += planetLookup().observerOffset(t.target.index(), landing);
    const Vector3d d = r.position() - from;
    const double length = d.length();
    // The negated comparison also refuses a NaN length, and a current target that is neither a
    // planet nor a satellite has no body to measure angles on.
    if (!body || !(length > 0.0))
        return false;
    // The direction is normalised before the body turns it into azimuth and altitude at the
    // landing point.
    return body->horizontalAngles(
        t.target.index(), landing.longitude, landing.latitude, d / length, azimuth, altitude);
}

void lookAtTarget(const std::string& name)
{
    double altitude = 0.0;
    double azimuth = 0.0;
    // Only the ground view aims by angles; in space both functions do nothing.
    if (inSpace() || !targetViewParameters(altitude, azimuth, name))
        return;
    cameraControl().setAzimuth(azimuth);
    cameraControl().setAltitude(altitude);
}

void lookAtTargetAnimated(const std::string& name, double seconds)
{
    double altitude = 0.0;
    double azimuth = 0.0;
    if (inSpace() || !targetViewParameters(altitude, azimuth, name))
        return;
    cameraControl().setAzimuthTo(azimuth, seconds);
    cameraControl().setAltitudeTo(altitude, seconds);
}

LonLat viewpointLonLat()
{
    const vln_camera_target& t = cameraTarget();
    BodyLookup* body = bodyOf(t.target);
    // Without a body, the default LonLat is returned.
    if (!body)
        return {};
    // The viewpoint's offset from the target centre gives its longitude and latitude on the body.
    return body->lonLatOf(t.target.index(), viewpoint().position() - t.targetPosition);
}

FrameView cameraFrameView()
{
    const vln_camera_target& t = cameraTarget();
    const SceneState& s = sceneState();
    FrameView view;
    view.freeFlight = s.cameraMode == CAMERA_HIPPARCOS;
    view.surfaceView = s.landingMode == LANDING_SURFACEVIEW;
    view.lookPosition = t.lookPosition;
    view.targetPosition = t.targetPosition;
    BodyLookup* body = bodyOf(t.target);
    view.targetIsBody = body != nullptr;
    view.apparentRadius = t.target.apparentRadius();
    // The ground orientation is filled only for a body target outside free flight; otherwise it
    // keeps its default.
    if (body && !view.freeFlight) {
        const ViewParameters& params = viewParameters();
        view.groundOrientation = body->viewOrientation(t.target.index(), s.landingLongitude,
            s.landingLatitude, params.viewAzimuth(), params.viewAltitude());
    }
    view.jd = simulationTime();
    view.fontScale = s.screenFontScale;
    return view;
}
