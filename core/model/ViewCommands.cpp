/*
 * Holds the mirrored setters of the view and the camera-move settings. Each one first stores
 * through its domain check or the owning object's setter. Only when that succeeds does it send the
 * stored value to the slaves. setZoom records the zoom before each accepted change.
 * zoomCrossingTrigger compares that recorded zoom with the current one to find an armed trigger
 * whose threshold was crossed. fireZoomTrigger then acts on it and disarms it.
 */
#include <core/model/ViewCommands.h>

#include <core/model/MediaTitles.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <foundation/Units.h>

#include <cmath>

namespace {

// A setting of camera moves, stored through the camera services when it lies inside its domain.
template <typename T>
bool storeCameraSetting(const ValueDomain& domain, double value, void (CameraServices::*store)(T))
{
    // T(v) converts the checked double to the setter's own type, for example int for the zoom
    // mode.
    return storeChecked(domain, value, [store](double v) { (sceneServices().camera->*store)(T(v)); });
}

} // namespace

bool setCameraMoveDuration(double seconds)
{
    return storeCameraSetting(domains::moveDuration, seconds, &CameraServices::setDuration);
}

bool setCameraModeDuration(double seconds)
{
    return storeCameraSetting(domains::moveDuration, seconds, &CameraServices::setModeDuration);
}

bool setCameraZoomMode(int mode)
{
    return storeCameraSetting(domains::zoomMode, mode, &CameraServices::setZoomMode);
}

bool setCameraTargetScale(double scale)
{
    return storeCameraSetting(domains::targetScale, scale, &CameraServices::setTargetScale);
}

bool setCameraTakeoffScale(double scale)
{
    return storeCameraSetting(domains::takeoffScale, scale, &CameraServices::setTakeoffScale);
}

bool setZoom(double zoom)
{
    // The previous zoom is read before the change, but it is recorded only if the change is
    // accepted.
    const double before = viewParameters().zoom();
    if (!viewParameters().setZoomDistance(zoom))
        return false;
    zoomTriggerState().zoomBeforeChange = before;
    zoomTriggerState().zoomBeforeKnown = true;
    sceneServices().camera->updateTarget();
    // The slaves receive the zoom as stored, which may be clamped, not the argument.
    mirrorDoubleOption(SyncOption::Zoom, viewParameters().zoom());
    return true;
}

bool setFieldOfViewMirrored(double degrees)
{
    if (!viewParameters().setFieldOfView(degrees))
        return false;
    mirrorFloatOption(SyncOption::FieldOfView, viewParameters().fieldOfView());
    return true;
}

bool setPlanetScale(const std::array<float, 4>& scale)
{
    // All four scales are checked before any is stored, so one bad entry leaves every scale
    // unchanged.
    if (!allInside(domains::planetScale, { scale[0], scale[1], scale[2], scale[3] }))
        return false;
    sceneServices().bodies->setPlanetScale(scale);
    if (SyncSender* s = mirrorSender())
        s->sendRawOption(SyncOption::PlanetScale, scale.data(), sizeof(float) * scale.size());
    // The target keeps at least its framing distance at its new size.
    const CameraServices& camera = *sceneServices().camera;
    // Example: apparent radius 2 with target scale 3 gives 6; a zoom below 6 is raised to it,
    // which sends a second, Zoom message.
    const double framed = camera.targetApparentRadius() * camera.targetScale();
    if (viewParameters().zoom() < framed)
        setZoom(framed);
    return true;
}

bool setCameraTarget(const std::string& name)
{
    // An unknown target sends nothing.
    if (!sceneServices().camera->setTarget(name))
        return false;
    if (SyncSender* s = mirrorSender())
        s->sendTextOption(SyncOption::CameraTarget, name);
    return true;
}

void setCameraTargetAnimated(const std::string& name, double duration, int zoomMode)
{
    // A duration or zoom mode outside its domain leaves the stored one, which the flight uses and
    // the slaves receive.
    CameraServices& camera = *sceneServices().camera;
    // Both results are ignored on purpose. A refused value keeps the stored one, which is then
    // what gets sent.
    setCameraMoveDuration(duration);
    setCameraZoomMode(zoomMode);
    if (SyncSender* s = mirrorSender()) {
        s->sendDoubleOption(SyncOption::TargetDuration, camera.duration());
        s->sendByteOption(SyncOption::ZoomMode, uint8_t(camera.zoomMode()));
        s->sendTextOption(SyncOption::CameraTargetAnimated, name);
    }
    camera.flyTo(name, -1.0);
}

bool setFreeTargetPosition(double x, double y, double z)
{
    if (!allInside(domains::freeTargetCoordinate, { x, y, z }))
        return false;
    // Every coordinate lies within ±2e13, which is inside the float range, so the conversion is
    // defined.
    sceneServices().camera->setFreeTargetPosition(Vector3f(float(x), float(y), float(z)));
    if (SyncSender* s = mirrorSender())
        s->sendVectorOption(SyncOption::FreeTargetPosition, float(x), float(y), float(z));
    return true;
}

void setViewRotation(const Quaterniond& rotation)
{
    screenConfig().setViewRotation(rotation);
    if (SyncSender* s = mirrorSender()) {
        // Sent as four doubles in w, x, y, z order, 32 bytes, inside the 98-byte limit of a raw
        // option.
        const double raw[4] = { rotation.w, rotation.x, rotation.y, rotation.z };
        s->sendRawOption(SyncOption::ViewRotation, raw, sizeof raw);
    }
}

bool setStereoSeparation(double separation)
{
    const std::optional<float> value = checkedFloat(domains::stereoSeparation, separation);
    // The separation is checked as the float it becomes; the eye setter can still refuse it.
    if (!value || !screenConfig().setStereoEye(*value, screenConfig().eyeChannel()))
        return false;
    mirrorFloatOption(SyncOption::StereoSeparation, screenConfig().stereoSeparation());
    return true;
}

void mirrorView()
{
    // The target is updated before the orientation is read, so the record matches the current
    // target.
    sceneServices().camera->updateTarget();
    if (SyncSender* s = mirrorSender())
        s->sendCameraRecord(viewpoint().orientation());
}

void mirrorViewAngles()
{
    if (SyncSender* s = mirrorSender())
        s->sendAzimuthAltitude(viewParameters().viewAzimuth(), viewParameters().viewAltitude());
}

float rotationSpeedFactor()
{
    const CameraServices& camera = *sceneServices().camera;
    // Sky-region targets always turn at full speed.
    if (camera.targetIsSkyRegion())
        return 1.0f;
    const double size = camera.targetApparentRadius() * viewParameters().screenWidthPerZoom();
    const double limit = screenConfig().geometry().objZ;
    // Example: a target twice the objZ limit gives 0.3 × 1/2 = 0.15.
    if (size > limit)
        return float(0.3 * limit / size);
    return 1.0f;
}

void zoomToPreset(int n)
{
    // A non-positive preset distance leaves the zoom as it is.
    const double zoom = ViewParameters::zoomPresetDistance(n);
    if (zoom > 0.0)
        setZoom(zoom);
}

void resetFieldOfView()
{
    // Outside planetarium mode the field of view is left as it is.
    if (screenModes().cameraMode == CAMERA_PLANETARIUM)
        setFieldOfViewMirrored(45.0f);
}

// --- Zoom-crossing triggers ---

ZoomTriggers::ZoomTriggers()
{
    triggers[0] = { false, 10.0 * double(AU_PC), 1, 0 };
    triggers[1] = { false, 3.0, 1, 1 };
}

std::array<ZoomTrigger, 2>& zoomTriggers()
{
    return zoomTriggerState().triggers;
}

int zoomCrossingTrigger()
{
    // Until setZoom has recorded a previous zoom, no trigger can fire.
    if (!zoomTriggerState().zoomBeforeKnown)
        return -1;
    const double before = zoomTriggerState().zoomBeforeChange;
    const double now = viewParameters().zoom();
    const auto& triggers = zoomTriggers();
    for (int i = 0; i < int(triggers.size()); ++i) {
        const ZoomTrigger& t = triggers[i];
        // A crossing in either direction counts. Example: with threshold 3, going from 5 to 2
        // crosses it. Only the first armed trigger that was crossed is returned.
        if (t.armed && (before > t.threshold) != (now > t.threshold))
            return i;
    }
    return -1;
}

void fireZoomTrigger(int index)
{
    if (index < 0 || index >= int(zoomTriggers().size()))
        return;
    ZoomTrigger& t = zoomTriggers()[index];
    // Any action other than 1 only disarms the trigger.
    if (t.action == 1)
        showImageItem(t.imageIndex);
    // A fired trigger stays silent until armZoomTriggers arms it again.
    t.armed = false;
}

void armZoomTriggers(bool armed)
{
    for (ZoomTrigger& t : zoomTriggers())
        t.armed = armed;
}
