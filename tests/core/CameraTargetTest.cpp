// The camera target and the camera operations on a fake scheduler clock: look positions, immediate
// target changes, flights with their zoom and durations, the probes of running camera moves, the
// ground view turned toward a target, and the zoom the planet-scale setter pulls out.
#include "CatalogFakes.h"

#include <core/host/ShellServices.h>
#include <core/model/ViewParameters.h>
#include <foundation/Interpolator.h>

namespace {

using juvInterp::InterpManager;

// Scene lengths are parsecs, so these scale AU and kilometres into scene units, as in 6378.0 * KM
// for the Earth's radius.
const double AU = double(AU_PC);
const double KM = double(INV_PC_KM);

// The duration of the running move bound to `member` of the camera; -1 when none runs.
double moveDuration(void (CameraControl::*member)(double))
{
    // A callback on the same object and member as the one a move was started with, so the
    // scheduler's find can match the running move against it.
    juvInterp::CBFuncMem1<CameraControl> probe(&cameraControl(), member);
    const juvInterp::InterpBase* move = InterpManager::instance().find(&probe);
    return move ? move->getDuration() : -1.0;
}

double lookMoveDuration()
{
    // Look-position moves run on the target's three-argument setLookPosition, so the probe needs
    // the three-argument callback type.
    juvInterp::CBFuncMem3<vln_camera_target> probe(&cameraTarget(), &vln_camera_target::setLookPosition);
    const juvInterp::InterpBase* move = InterpManager::instance().find(&probe);
    return move ? move->getDuration() : -1.0;
}

void expectNear(const Vector3d& a, const Vector3d& b, double tolerance, const std::string& what)
{
    // Compares the length of the difference, so the tolerance is a distance in parsecs and not a
    // per-axis bound.
    EXPECT_NEAR((a - b).length(), 0.0, tolerance) << what;
}

// The place window as the camera target reaches it through the shell: counts its calls.
class PlaceWindowShell : public ShellServices {
public:
    // Both counters start at zero and only grow; tests reset them by hand between steps.
    int refreshes = 0;
    int selections = 0;
    void refreshPlaceWindow() override { ++refreshes; }
    void selectCurrentPlace() override { ++selections; }
};

class CameraTargetTest : public CatalogFixture {
public:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // The framing distance is 30 times the apparent radius, so this radius frames "Far" at
        // 1000 AU; it lies 50 AU along -z.
        TargetRegistry& r = TargetRegistry::instance();
        // Framed at 1000 AU: apparent radius 1000 / 30 AU.
        r.add(TARGET_OTHER, "Far", 0, float(1000.0 / 30.0 * AU), Vector3d(0, 0, -50 * AU));
        r.build();
        // Space mode is chosen before the first setTarget, because the look position is computed
        // differently in space and on the ground.
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        ASSERT_TRUE(cameraTarget().setTarget("Planet.Earth"));
    }
    static vln_camera_target& target() { return cameraTarget(); }
    // Planet 2 of the fakes sits at (2 + 1) AU on x.
    const Vector3d earth = Vector3d(3 * AU, 0, 0);
    PlaceWindowShell placeWindow; // installed by the cases that count its calls
};

TEST_F(CameraTargetTest, LookPositionFacesTheCameraInSpaceAndStandsOnTheGround)
{
    // Space: the point of the surface facing the camera (which looks along -z).
    EXPECT_EQ(target().targetName(), "Planet.Earth");
    EXPECT_EQ(target().targetPosition, earth);
    // The camera looks along -z, so the surface point facing it is one Earth radius toward +z from
    // the centre.
    expectNear(target().lookPosition, earth + Vector3d(0, 0, 6378.0 * KM), 1e-15, "Earth in space");
    // The fake terrain raises only the Earth; update recomputes the look position with it.
    planets.terrain = 1e-9;
    target().update();
    expectNear(
        target().lookPosition, earth + Vector3d(0, 0, 6378.0 * KM + 1e-9), 1e-15, "raised by the terrain");
    planets.terrain = 0.0;
    ASSERT_TRUE(target().setTarget("Star.Sirius"));
    // The fake places HIP 32349 at 32.349 pc on x; framed by its size, the look point sits 0.3
    // toward +z.
    expectNear(target().lookPosition, Vector3d(32.349, 0, 0.3), 1e-6, "a star framed by its size");

    // Ground: a satellite's landing point, a planet's centre, anything else its position.
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    // unitLonLat(90, 0) is (0, 1, 0), so the Moon's landing point is its centre plus 1737 km along
    // +y.
    sceneState().landingLongitude = 90.0f;
    sceneState().landingLatitude = 0.0f;
    ASSERT_TRUE(target().setTarget("Satellite.Moon"));
    expectNear(
        target().lookPosition, satellites.bodies[0].position + Vector3d(0, 1737.0 * KM, 0), 1e-12, "Moon");
    ASSERT_TRUE(target().setTarget("Planet.Earth"));
    // On the ground a planet's look position is its centre, not a surface point.
    EXPECT_EQ(target().lookPosition, earth);
    ASSERT_TRUE(target().setTarget("Star.Sirius"));
    EXPECT_EQ(target().lookPosition, Vector3d(32.349, 0, 0));
}

TEST_F(CameraTargetTest, UnknownNamesAndCameraMovesLeaveTheTarget)
{
    // Empty, a placeholder, an unknown body, a malformed asteroid and a wrong-case name; both
    // setTarget and flyTo must keep Earth and start no move.
    for (const char* name : { "", "None", "Planet.Vulcan", "Asteroid.1abc", "planet.earth" }) {
        EXPECT_FALSE(target().setTarget(name)) << name;
        target().flyTo(name, -1.0);
        EXPECT_EQ(target().targetName(), "Planet.Earth") << name;
    }
    EXPECT_EQ(InterpManager::instance().runningCount(), 0u);

    // A landing's zoom-distance move refuses immediate target changes until it ends.
    auto* landing = new juvInterp::Smooth1(1e-9, 2.0);
    // A move on the plain zoom-distance setter counts as camera interpolation but not as a target
    // move.
    landing->start(juvInterp::newCBFunc1(&setZoomDistance), viewParameters().zoom());
    EXPECT_TRUE(isCameraInterpolating());
    EXPECT_FALSE(isCameraTargetMoving());
    EXPECT_FALSE(target().setTarget("Planet.Mars"));
    EXPECT_EQ(target().targetName(), "Planet.Earth");
    // Past the move's end the scheduler drops it and target changes work again.
    runTo(2.5);
    EXPECT_FALSE(isCameraInterpolating());
    EXPECT_TRUE(target().setTarget("Planet.Mars"));

    // So does a script's orientation move, started as the Camera container starts it.
    auto* turn = new juvInterp::SmoothQuat(0.0, 0.0, 0.7071, 0.7071, 1.0);
    // An orientation move built through the camera's quaternion callback blocks target changes the
    // same way.
    turn->start(newCameraCallbackQuat(&cameraControl(), &CameraControl::setOrient), 0, 0, 0, 1);
    EXPECT_TRUE(isCameraInterpolating());
    EXPECT_FALSE(target().setTarget("Planet.Earth"));
    runTo(3.6);
    EXPECT_FALSE(isCameraInterpolating());
    // The turn's end quaternion (0, 0, 0.7071, 0.7071) is normalised on arrival, so z ends at
    // 1/sqrt(2).
    EXPECT_NEAR(viewpoint().orientation().z, 0.7071 / std::sqrt(2 * 0.7071 * 0.7071), 1e-6)
        << "the turn arrived";
}

TEST_F(CameraTargetTest, FlightToTheCurrentTargetDoesNothing)
{
    const double zoom = viewParameters().zoom();
    // Both the default and an explicit duration are tried; neither may start a move or touch the
    // zoom.
    target().flyTo("Planet.Earth", -1.0);
    target().flyTo("Planet.Earth", 2.0);
    EXPECT_EQ(InterpManager::instance().runningCount(), 0u);
    EXPECT_EQ(viewParameters().zoom(), zoom);
    EXPECT_FALSE(isCameraTargetMoving());
}

TEST_F(CameraTargetTest, FlightOfTwoDecadesLastsTheDurationAndTwoThirds)
{
    // From 10 AU to Far's 1000 AU framing is two decades of zoom, so the default 3 s flight gains
    // 2/3 s, a third of a second per decade.
    viewParameters().setZoomDistance(10.0 * AU);
    const Vector3d p0 = target().lookPosition;
    target().flyTo("Other.Far", -1.0);
    EXPECT_EQ(target().targetName(), "Other.Far");
    EXPECT_EQ(target().lookPosition, p0) << "the flight starts where the camera looks";
    EXPECT_NEAR(moveDuration(&CameraControl::setZoom), 3.0 + 2.0 / 3.0, 1e-6);
    // Two decades stay on the linear zoom setter, so no logarithmic move runs.
    EXPECT_EQ(moveDuration(&CameraControl::setZoomLog), -1.0);
    EXPECT_NEAR(lookMoveDuration(), 3.0 + 2.0 / 3.0, 1e-6);
    EXPECT_TRUE(isCameraTargetMoving());
    // A target flight is not camera interpolation, so it must not lock setTarget.
    EXPECT_FALSE(isCameraInterpolating()) << "a flight does not block target changes";

    const double end = 3.0 + 2.0 / 3.0;
    runTo(end / 2.0);
    // Half way through, the cosine ease is at one half: (10 + 1000) / 2 = 505 AU.
    EXPECT_NEAR(viewParameters().zoom() / AU, 505.0, 1e-3) << "half way on the cosine ease";
    target().update();
    EXPECT_NE(target().lookPosition, target().targetPosition) << "update leaves a flying look position alone";
    runTo(end + 0.01);
    EXPECT_FALSE(isCameraTargetMoving());
    EXPECT_NEAR(viewParameters().zoom() / AU, 1000.0, 1e-3);
    target().update();
    // After arrival, update puts the look point on Far's face toward +z: -50 AU plus its apparent
    // radius.
    expectNear(target().lookPosition, Vector3d(0, 0, -50 * AU + 1000.0 / 30.0 * AU), 1e-9, "the new target");
}

TEST_F(CameraTargetTest, FlightPastFiveDecadesZoomsInLogarithms)
{
    const double framed = 6378.0 * KM * 30.0; // Mars would be 4000 km: fly back to the Earth
    ASSERT_TRUE(target().setTarget("Planet.Mars"));
    // Seven decades above Earth's framing is past five, so the zoom moves in logarithms over the
    // given 2 s.
    viewParameters().setZoomDistance(framed * 1e7);
    target().flyTo("Planet.Earth", 2.0);
    EXPECT_EQ(moveDuration(&CameraControl::setZoomLog), 2.0);
    EXPECT_EQ(moveDuration(&CameraControl::setZoom), -1.0);
    runTo(1.0);
    // At half time the logarithm of the zoom is half way: 7 / 2 = 3.5 decades above the framing
    // distance.
    EXPECT_NEAR(std::log10(viewParameters().zoom()), std::log10(framed) + 3.5, 1e-6);
    runTo(2.01);
    EXPECT_NEAR(viewParameters().zoom() / framed, 1.0, 1e-9);
}

TEST_F(CameraTargetTest, ZoomModesDecideWhetherTheZoomMoves)
{
    // Mars's framing distance: its fake radius of 4000 km times 30.
    const double framed = 4000.0 * KM * 30.0;
    struct Case {
        int mode;
        double zoom; // times the framing distance
        bool moves;
    };
    // NONE never zooms, AUTO only when the camera is closer than the framing distance, ALWAYS in
    // both cases.
    const Case cases[] = { { ZOOM_NONE, 0.5, false }, { ZOOM_NONE, 2.0, false }, { ZOOM_AUTO, 0.5, true },
        { ZOOM_AUTO, 2.0, false }, { ZOOM_ALWAYS, 0.5, true }, { ZOOM_ALWAYS, 2.0, true } };
    for (const Case& c : cases) {
        // Clearing first means each row's probe can only find the move that row started.
        InterpManager::instance().clear();
        ASSERT_TRUE(target().setTarget("Planet.Earth"));
        target().zoomMode = c.mode;
        viewParameters().setZoomDistance(framed * c.zoom);
        target().flyTo("Planet.Mars", -1.0);
        EXPECT_EQ(moveDuration(&CameraControl::setZoom) > 0.0, c.moves) << c.mode << " " << c.zoom;
        // 0.5 and 2 times the framing distance are both log10(2) decades away, so the look move's
        // duration is the same for every row.
        EXPECT_NEAR(lookMoveDuration(), 3.0 + std::log10(2.0) / 3.0, 1e-9) << "decades count in every mode";
    }
}

TEST_F(CameraTargetTest, NothingToFrameGivesThePlainDurationAndNoZoom)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM; // a star's apparent radius on the ground is 0
    const double zoom = viewParameters().zoom();
    target().flyTo("Star.Sirius", -1.0);
    EXPECT_EQ(target().targetName(), "Star.Sirius");
    // Without an apparent radius the flight keeps the plain 3 s and starts no zoom move of either
    // kind.
    EXPECT_EQ(lookMoveDuration(), 3.0);
    EXPECT_EQ(moveDuration(&CameraControl::setZoom), -1.0);
    EXPECT_EQ(moveDuration(&CameraControl::setZoomLog), -1.0);
    runTo(3.5);
    EXPECT_EQ(viewParameters().zoom(), zoom);
}

TEST_F(CameraTargetTest, FlightToAPlaceComputesTheLookPositionForTheFinalView)
{
    // Installed before setTarget, so that call's refresh and selection are counted as well.
    installShellServices(&placeWindow);
    int& refreshes = placeWindow.refreshes;
    int& selections = placeWindow.selections;
    ASSERT_TRUE(target().setTarget("Planet.Mars"));
    EXPECT_EQ(refreshes, 1) << "another body in space: the place window reloads";
    EXPECT_EQ(selections, 1) << "no place named: the current place is selected";
    refreshes = selections = 0;
    const Quaterniond q0 = viewpoint().orientation();
    // Flying to a place moves to the place's body and then hands the place name to the place
    // lookup.
    target().flyTo("Planet.Earth.Tokyo", 1.0);
    EXPECT_EQ(target().targetName(), "Planet.Earth.Tokyo");
    EXPECT_EQ(refreshes, 1) << "another body in space";
    // The final view's orientation is only computed, then the camera's orientation is restored.
    EXPECT_EQ(viewpoint().orientation(), q0) << "the orientation is put back";
    // The fake records the name and the duration passed to moveToPlace.
    EXPECT_EQ(places.moves, (std::vector<std::string> { "Planet.Earth.Tokyo 1" }));
    runTo(1.01);
    // At azimuth 180 the fake horizon frame looks along +z: the face of the Earth toward -z.
    expectNear(
        target().lookPosition, earth - Vector3d(0, 0, 6378.0 * KM), 1e-12, "final view's surface point");

    // The same body, another place: no flight, only the move to the place.
    target().flyTo("Planet.Earth.Kyoto", -1.0);
    EXPECT_EQ(target().targetName(), "Planet.Earth.Kyoto");
    EXPECT_FALSE(isCameraTargetMoving());
    EXPECT_EQ(places.moves.back(), "Planet.Earth.Kyoto 3");
    EXPECT_EQ(selections, 1);
}

TEST_F(CameraTargetTest, GroundViewTurnsTowardANamedTarget)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    Viewpoint& camera = viewpoint();
    // The camera at the Earth's centre, so directions to the targets are offsets from 3 AU on x.
    camera.setPosition(earth);
    double altitude = 0.0;
    double azimuth = 0.0;
    EXPECT_FALSE(targetViewParameters(altitude, azimuth, "Planet.Vulcan")) << "unresolved: nothing turns";
    EXPECT_FALSE(targetViewParameters(altitude, azimuth, "Planet.Earth")) << "the present target";
    // Mars lies 1 AU along +x from the camera; the Moon up and to the side.
    ASSERT_TRUE(targetViewParameters(altitude, azimuth, "Planet.Mars"));
    EXPECT_NEAR(azimuth, 0.0, 1e-9);
    EXPECT_NEAR(altitude, 0.0, 1e-9);
    ASSERT_TRUE(targetViewParameters(altitude, azimuth, "Satellite.Moon"));
    // The Moon is 0.00257 AU along +y: azimuth 90.
    EXPECT_NEAR(azimuth, 90.0, 1e-9);
    // The Moon is seen from the observer on the surface; everything else from the centre.
    planets.observer = Vector3d(0, 0, -0.00257 * AU);
    ASSERT_TRUE(targetViewParameters(altitude, azimuth, "Satellite.Moon"));
    EXPECT_NEAR(azimuth, 90.0, 1e-9);
    EXPECT_NEAR(altitude, 45.0, 1e-9);
    ASSERT_TRUE(targetViewParameters(altitude, azimuth, "Planet.Mars"));
    // Mars is still measured from the centre, so the observer offset leaves its altitude at 0.
    EXPECT_NEAR(altitude, 0.0, 1e-9);
    planets.observer = Vector3d();

    lookAtTarget("Satellite.Moon");
    EXPECT_NEAR(cameraControl().getAzimuth(), 90.0, 1e-4);
    // The control reports 90 while the view parameter holds 90 + 180 = 270.
    EXPECT_NEAR(viewParameters().viewAzimuth(), 270.0f, 1e-4) << "stored 180 more";
    lookAtTargetAnimated("Planet.Mars", 2.0);
    EXPECT_EQ(moveDuration(&CameraControl::setAzimuth), 2.0);
    runTo(2.01);
    EXPECT_NEAR(cameraControl().getAzimuth(), 0.0, 1e-4);

    sceneState().cameraMode = CAMERA_HIPPARCOS;
    lookAtTarget("Satellite.Moon");
    // In space mode lookAtTarget leaves the azimuth where the animated turn put it.
    EXPECT_NEAR(cameraControl().getAzimuth(), 0.0, 1e-4) << "not in space";
}

TEST_F(CameraTargetTest, CameraOperationsStopTheirOwnMovesOnly)
{
    CameraControl& c = cameraControl();
    c.setZoom(2.0);
    // The plain setter also sends the value out through the message sender.
    EXPECT_EQ(sender.messages.back(), "double 0 2") << "through the mirrored zoom setter";
    c.setZoomTo(2.0, 1.0);
    // A move to the current zoom is not started.
    EXPECT_EQ(moveDuration(&CameraControl::setZoom), -1.0) << "nothing when equal";
    c.setZoomTo(50.0, 10.0);
    runTo(1.0);
    EXPECT_GT(c.getZoom(), 2.0);
    c.setZoom(5.0);
    runTo(2.0);
    // A plain set cancels the running zoom move, so the later clock step cannot overwrite 5.
    EXPECT_EQ(c.getZoom(), 5.0) << "the plain setter stopped the move";

    c.setZoom(1e3);
    c.setZoomLogTo(1e6, -1.0);
    // With the default duration, 1e3 to 1e6 gives 1 + 3 s, one second per decade above one.
    EXPECT_NEAR(moveDuration(&CameraControl::setZoomLog), 1.0 + 3.0, 1e-12);
    c.setZoomLogTo(0.0, 1.0);
    c.setZoomLogTo(-5.0, 1.0);
    // The 4 s move from before still runs, so neither refused call replaced it.
    EXPECT_NEAR(moveDuration(&CameraControl::setZoomLog), 4.0, 1e-12) << "non-positive zooms refused";

    c.setAltitude(10.0);
    c.setAzimuthTo(-170.0, -1.0);
    // The default duration is 3 s, and the azimuth move leaves the altitude alone.
    EXPECT_EQ(moveDuration(&CameraControl::setAzimuth), 3.0) << "the default duration";
    EXPECT_EQ(c.getAltitude(), 10.0);

    c.setOrient(0, 0, 0, 2);
    // (0, 0, 0, 2) is scaled to unit length, which is the identity.
    EXPECT_EQ(viewpoint().orientation(), Quaterniond()) << "normalised";
    c.setOrient(0, 0, 0, 0);
    EXPECT_EQ(viewpoint().orientation(), Quaterniond()) << "a zero quaternion is refused";
    c.setModeDuration(7.5);
    EXPECT_EQ(c.getModeDuration(), 7.5);
    // The control's mode duration is stored on the camera target.
    EXPECT_EQ(target().modeDuration, 7.5);
}

TEST_F(CameraTargetTest, PlanetScalePullsTheZoomOutToTheFramingDistance)
{
    // A camera far inside the Earth's framing distance is pulled out to 6378 km × 30 when the
    // scale is set.
    viewParameters().setZoomDistance(1e-9);
    sender.messages.clear();
    setPlanetScale({ 500.0f, 1.0f, 20.0f, 1.0f });
    EXPECT_NEAR(viewParameters().zoom(), 6378.0 * KM * 30.0, 1e-15);
    ASSERT_EQ(sender.messages.size(), 2u);
    // One raw message for the scale, then the mirrored zoom setter's double message.
    EXPECT_EQ(sender.messages[0].substr(0, 6), "raw 3 ");
    EXPECT_EQ(sender.messages[1].substr(0, 9), "double 0 ");
    viewParameters().setZoomDistance(1.0);
    setPlanetScale({ 1.0f, 1.0f, 1.0f, 1.0f });
    // Only cameras closer than the framing distance are moved.
    EXPECT_EQ(viewParameters().zoom(), 1.0) << "a farther camera stays";
}

TEST_F(CameraTargetTest, ViewpointLonLatAndTheFrameView)
{
    // 0.001 pc along +y from the Earth's centre is longitude 90, latitude 0 under the fake's
    // lonLatOf.
    viewpoint().setPosition(earth + Vector3d(0, 0.001, 0));
    const LonLat under = viewpointLonLat();
    EXPECT_NEAR(under.longitude, 90.0, 1e-9);
    EXPECT_NEAR(under.latitude, 0.0, 1e-9);

    sceneState().cameraMode = CAMERA_PLANETARIUM;
    viewParameters().setViewAltitude(30.0);
    FrameView view = cameraFrameView();
    EXPECT_FALSE(view.freeFlight);
    EXPECT_TRUE(view.targetIsBody);
    EXPECT_EQ(view.targetPosition, earth);
    EXPECT_NEAR(view.apparentRadius, 6378.0 * KM, 1e-18);
    // The fake view orientation turns 30 degrees about x; a quaternion holds half the angle, so x
    // is sin(15°).
    EXPECT_NEAR(view.groundOrientation.x, std::sin(15.0 * std::numbers::pi / 180.0), 1e-9);

    ASSERT_TRUE(target().setTarget("Star.Sirius"));
    // A star is not a body, so no longitude is computed and it stays 0.
    EXPECT_EQ(viewpointLonLat().longitude, 0.0) << "not a body";
    EXPECT_FALSE(cameraFrameView().targetIsBody);
    EXPECT_EQ(sceneServices().camera->targetIsSkyRegion(), false);
    ASSERT_TRUE(target().setTarget("Other.Far"));
    // Only the widely framed "Far" counts as a sky region.
    EXPECT_TRUE(sceneServices().camera->targetIsSkyRegion());
    EXPECT_EQ(rotationSpeedFactor(), 1.0f);
}

} // namespace
