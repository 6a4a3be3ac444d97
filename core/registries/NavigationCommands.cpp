#include <core/registries/NavigationCommands.h>

#include <core/model/CameraControl.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/registries/CameraTarget.h>
#include <foundation/InterpCallback.h>
#include <foundation/Interpolator.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kLandingReach = 1.1; // times the larger of the target and take-off scales
constexpr double kTakeoffStart = 0.01; // body radii a take-off starts at
constexpr float kLandingFieldOfView = 45.0f;

// The zoom (parsecs) in radii of a body of that radius (km).
double zoomInRadii(double zoom, double radiusKm)
{
    return zoom * double(PC_KM) / radiusKm;
}

// A landing or take-off: the zoom eases from `from` to `to` (parsecs) through setZoomDistance.
void startZoomMove(double from, double to, double duration)
{
    auto* move = new juvInterp::Smooth1(to, duration, juvInterp::LOOP_STOP);
    move->start(juvInterp::newCBFunc1(&setZoomDistance), from);
}

double modeDurationOr(double duration)
{
    return duration < 0.0 ? cameraTarget().modeDuration : duration;
}

// The landing point as stored, with the flag: 1 the camera landed there, 0 it moved on the ground.
void sendLandingPosition(bool lands)
{
    SyncSender* s = mirrorSender();
    if (!s)
        return;
    const ScreenModes& m = screenModes();
    uint8_t raw[LANDING_POSITION_SIZE];
    std::memcpy(raw, &m.landingLongitude, sizeof(float));
    std::memcpy(raw + sizeof(float), &m.landingLatitude, sizeof(float));
    raw[2 * sizeof(float)] = lands ? 1 : 0;
    s->sendRawOption(SyncOption::LandingPosition, raw, sizeof raw);
}

void mirrorViewWhenMirroring()
{
    if (!isMirroring())
        return;
    mirrorView();
    mirrorViewAngles();
}

// The bodies at the present time again (forced), with the satellites' orbit lines.
void refreshScene()
{
    const double jd = simulationTime();
    BodyServices& bodies = *sceneServices().bodies;
    bodies.setSceneTime(jd, true);
    bodies.updateOrbitLines(jd, true);
}

// The camera services of the scene state, answered by the camera target.
class CameraTargetServices final : public CameraServices {
public:
    bool setTarget(const std::string& name) override { return cameraTarget().setTarget(name); }
    void describeView(FrameView& view) const override { view = cameraFrameView(); }
    void flyTo(const std::string& name, double duration) override { cameraTarget().flyTo(name, duration); }
    bool isTargetMoving() const override { return isCameraTargetMoving(); }
    void updateTarget() override { cameraTarget().update(); }
    void refreshTarget() override { cameraTarget().refreshPosition(); }
    double duration() const override { return cameraTarget().duration; }
    void setDuration(double seconds) override { cameraTarget().duration = seconds; }
    int zoomMode() const override { return cameraTarget().zoomMode; }
    void setZoomMode(int mode) override { cameraTarget().zoomMode = mode; }
    void setFreeTargetPosition(const Vector3f& position) override
    {
        cameraTarget().setFreePosition(Vector3d(position));
    }
    bool targetIsSkyRegion() const override
    {
        const int kind = cameraTarget().target.kind();
        return kind == TARGET_CONSTEL || kind == TARGET_OTHER;
    }
    double targetApparentRadius() const override { return cameraTarget().target.apparentRadius(); }
    double targetScale() const override { return cameraTarget().targetScale; }
    void jumpToHome() override { ::jumpToHome(); }
    void jumpToTarget() override { ::jumpToTarget(); }
    void takeOff(bool force, double duration) override { ::takeOff(force, duration); }
    void landOnBody(bool force, double duration) override { ::landOnBody(force, duration); }
    void setTargetScale(double scale) override { cameraTarget().targetScale = scale; }
    double takeoffScale() const override { return cameraTarget().takeoffScale; }
    void setTakeoffScale(double scale) override { cameraTarget().takeoffScale = scale; }
    double modeDuration() const override { return cameraTarget().modeDuration; }
    void setModeDuration(double seconds) override { cameraTarget().modeDuration = seconds; }
    void lookAtTarget(const std::string& name) override { ::lookAtTarget(name); }
    void lookAtTargetAnimated(const std::string& name, double duration) override
    {
        ::lookAtTargetAnimated(name, duration);
    }
};

} // namespace

bool storeLandingPoint(double longitude, double latitude)
{
    const std::optional<float> lon = checkedFloat(domains::landingLongitude, longitude);
    const std::optional<float> lat = lon ? checkedFloat(domains::landingLatitude, latitude) : std::nullopt;
    if (!lat)
        return false;
    ScreenModes& m = screenModes();
    m.landingLongitude = *lon;
    m.landingLatitude = *lat;
    return true;
}

void landOnBody(bool force, double duration)
{
    if (!std::isfinite(duration))
        return;
    const vln_camera_target& t = cameraTarget();
    BodyLookup* body = bodyLookupOf(t.target);
    const double radius = body ? body->radiusKm(t.target.index()) : 0.0;
    if (!isNetworkSlave()) {
        if (!body)
            return;
        const double reach = kLandingReach * std::max(t.targetScale, t.takeoffScale);
        if (!force && !(radius > 0.0 && zoomInRadii(viewParameters().zoom(), radius) <= reach))
            return;
    }
    if (duration == 0.0) {
        mirrorCommand(SyncCommand::Land);
        setLandingPosition(viewpointLonLat());
        return;
    }
    // The zoom-landing check lands the camera on the way down, at the latest at the end of the
    // move, which lies inside the landing distance (a move to zero ends on a zoom that is refused,
    // and lands nowhere when no update fell inside that distance).
    const double end = radius > 0.0 ? 0.5 * ZOOM_LANDING_RADII * radius / double(PC_KM) : 0.0;
    startZoomMove(viewParameters().zoom(), end, modeDurationOr(duration));
}

void takeOff(bool force, double duration)
{
    if (!std::isfinite(duration))
        return;
    mirrorCommand(SyncCommand::TakeOff);
    ScreenModes& m = screenModes();
    m.cameraMode = CAMERA_HIPPARCOS;
    vln_camera_target& t = cameraTarget();
    BodyLookup* body = bodyLookupOf(t.target);
    if (body && !force) {
        const int i = t.target.index();
        // The first space view looks where the ground view looked.
        viewpoint().setOrientation(body->horizonOrientation(
            i, m.landingLongitude, m.landingLatitude, viewParameters().viewAzimuth()));
        const double radius = body->radiusKm(i) * double(INV_PC_KM);
        const double start = kTakeoffStart * radius;
        setZoomDistance(start);
        if (duration != 0.0)
            startZoomMove(start, t.takeoffScale * radius, modeDurationOr(duration));
    }
    t.update();
    refreshScene();
    displayOptions().eclipticGrid = false;
    mirrorViewWhenMirroring();
}

bool setLandingPosition(double longitude, double latitude)
{
    if (!storeLandingPoint(longitude, latitude))
        return false;
    // On the ground before a descent is finished: its last zoom step, inside the landing distance,
    // must not land again.
    screenModes().cameraMode = CAMERA_PLANETARIUM;
    finishCameraInterpolation();
    vln_camera_target& t = cameraTarget();
    t.setPlace(placeLookup().placeNameAt(screenModes().landingLongitude, screenModes().landingLatitude));
    t.update();
    // The ground view continues the space view; the slaves get the angles with the view below.
    if (BodyLookup* body = bodyLookupOf(t.target)) {
        viewParameters().setViewAzimuth(body->azimuthOf(t.target.index(), viewpoint().orientation()));
        viewParameters().setFieldOfView(kLandingFieldOfView);
    }
    refreshScene();
    sendLandingPosition(true);
    mirrorViewWhenMirroring();
    return true;
}

bool setLandingPosition(const LonLat& point)
{
    return setLandingPosition(point.longitude, point.latitude);
}

bool setLandingLonLat(double longitude, double latitude)
{
    if (!storeLandingPoint(longitude, latitude))
        return false;
    finishCameraInterpolation();
    cameraTarget().update();
    refreshScene();
    sendLandingPosition(false);
    mirrorViewWhenMirroring();
    return true;
}

void jumpToHome()
{
    setTimeToEvening();
    mirrorCommand(SyncCommand::Home);
    // A running take-off or turn would make the target refuse the Earth, and the observer would
    // stand at the home coordinates of another body.
    stopCameraInterpolation();
    cameraTarget().setTarget("Planet.Earth");
    setLandingPosition(settings().landing.longitude, settings().landing.latitude);
}

void jumpToTarget()
{
    const vln_camera_target& t = cameraTarget();
    if (!t.target.isNone())
        cameraControl().setZoom(t.target.apparentRadius() * t.targetScale);
}

void jumpToTargetAnimated(double duration)
{
    const vln_camera_target& t = cameraTarget();
    if (!t.target.isNone())
        cameraControl().setZoomTo(t.target.apparentRadius() * t.targetScale, duration);
}

bool zoomLandingCheck(double zoom)
{
    if (screenModes().cameraMode != CAMERA_HIPPARCOS)
        return false;
    const vln_camera_target& t = cameraTarget();
    BodyLookup* body = bodyLookupOf(t.target);
    if (!body)
        return false;
    const double radius = body->radiusKm(t.target.index());
    if (!(radius > 0.0) || !(zoomInRadii(zoom, radius) < ZOOM_LANDING_RADII))
        return false;
    // The slaves land where they are; the landing point follows.
    mirrorCommand(SyncCommand::Land);
    setLandingPosition(viewpointLonLat());
    return true;
}

void installZoomLandingCheck()
{
    viewParameters().setZoomLandingCheck(zoomLandingCheck);
}

bool applyLandingPosition(const void* bytes)
{
    float longitude;
    float latitude;
    const auto* raw = static_cast<const uint8_t*>(bytes);
    std::memcpy(&longitude, raw, sizeof(float));
    std::memcpy(&latitude, raw + sizeof(float), sizeof(float));
    if (raw[2 * sizeof(float)] != 0)
        return setLandingPosition(longitude, latitude);
    return setLandingLonLat(longitude, latitude);
}

void installCameraTarget()
{
    static CameraTargetServices services;
    SceneServices s = sceneServices();
    s.camera = &services;
    setSceneServices(s);
    installZoomLandingCheck();
}
