// Landing, take-off, standing points, home and the zoom to the target, on the fake catalogues and
// a fake scheduler clock, with the messages each sends to the slaves and what a slave does with
// them.
#include "CatalogFakes.h"

#include <core/model/CameraControl.h>
#include <core/registries/NavigationCommands.h>
#include <core/sync/MirroredOptions.h>
#include <foundation/Interpolator.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Strings = std::vector<std::string>;

// Parsecs, as the landing limit converts them.
const double kEarthRadius = 6378.0 / double(PC_KM);

class NavigationCommandsTest : public CatalogFixture {
public:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        TargetRegistry::instance().build();
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        ASSERT_TRUE(cameraTarget().setTarget("Planet.Earth"));
        sender.messages.clear();
    }
    // The zoom in Earth radii.
    static double earthRadii() { return viewParameters().zoom() / kEarthRadius; }
    // Converts a count of Earth radii into the zoom distance in parsecs.
    static void setEarthRadii(double radii) { viewParameters().setZoomDistance(radii * kEarthRadius); }
    // The kinds of the messages sent so far ("cmd 18", "raw 4", "camera", "angles"...).
    Strings kinds() const
    {
        Strings out;
        for (const std::string& m : sender.messages) {
            // For "cmd" and "raw" messages the kind keeps its first argument, as in "cmd 18".
            // Every other message keeps only its first word.
            const std::size_t second = m.find(' ', m.find(' ') + 1);
            out.push_back(m.rfind("cmd", 0) == 0 || m.rfind("raw", 0) == 0 ? m.substr(0, second)
                                                                           : m.substr(0, m.find(' ')));
        }
        return out;
    }
    static bool zoomMoveRuns()
    {
        // Looks for an interpolation driving setZoomDistance, which shows that a zoom move is
        // still running.
        juvInterp::CBFunc1 probe(&setZoomDistance);
        return juvInterp::InterpManager::instance().find(&probe) != nullptr;
    }
};

TEST_F(NavigationCommandsTest, LandingNeedsABodyTargetCloseEnoughUnlessForced)
{
    const double limit = 1.1 * 30.0; // 1.1 x max(target scale 30, take-off scale 7.5)
    // The limit is 33 Earth radii, and the first two cases sit just inside and just outside it.
    // The Moon case is five Moon radii expressed in Earth radii. The Sun and a free point cannot
    // be landed on even when forced.
    const struct {
        const char* target;
        double radii;
        bool force;
        bool lands;
    } cases[] = {
        { "Planet.Earth", limit * (1.0 - 1e-12), false, true },
        { "Planet.Earth", limit * (1.0 + 1e-9), false, false },
        { "Planet.Earth", 1e6, true, true },
        { "Satellite.Moon", 5.0 * 1737.0 / 6378.0, false, true },
        { "Sun", 1.0, true, false },
        { "a point in space", 1.0, true, false },
    };
    for (const auto& c : cases) {
        // Runs SetUp and TearDown around each case, so every case starts on Earth in Hipparcos
        // mode with no messages.
        SetUp();
        // "a point in space" names no target, so the camera falls back to a free position.
        if (!cameraTarget().setTarget(c.target))
            cameraTarget().setFreePosition(Vector3d(1, 0, 0));
        setEarthRadii(c.radii);
        // The camera sits straight above the target at the zoom distance, which is why the landing
        // latitude comes out as 90.
        viewpoint().setPosition(cameraTarget().targetPosition + Vector3d(0, 0, viewParameters().zoom()));
        sender.messages.clear();
        landOnBody(c.force, 0.0);
        const std::string what = std::string(c.target) + " at " + num(c.radii);
        EXPECT_EQ(sceneState().cameraMode == CAMERA_PLANETARIUM, c.lands) << what;
        if (c.lands) {
            // A landing sends command 18, then the landing point as raw 4, then the camera and the
            // view angles.
            EXPECT_EQ(kinds(), (Strings { "cmd 18", "raw 4", "camera", "angles" })) << what;
            EXPECT_FLOAT_EQ(sceneState().landingLatitude, 90.0f) << what << ": under the camera";
            EXPECT_FLOAT_EQ(viewParameters().fieldOfView(), 45.0f);
        } else {
            EXPECT_TRUE(sender.messages.empty()) << what << ": nothing sent";
        }
        TearDown();
    }
}

TEST_F(NavigationCommandsTest, AnAnimatedDescentLandsWhenNoUpdateFallsInsideTheLandingDistance)
{
    setEarthRadii(10.0);
    viewpoint().setPosition(cameraTarget().targetPosition + Vector3d(0, 0, 10.0 * kEarthRadius));
    // A negative duration starts an animated descent. Here it is sampled at 2.5 and 6.0 only, so
    // no update falls inside the landing distance, and it must still land.
    landOnBody(false, -1.0);
    runTo(2.5);
    runTo(6.0); // the next update comes after the end of the descent
    EXPECT_EQ(sceneState().cameraMode, CAMERA_PLANETARIUM);
    EXPECT_EQ(std::count(sender.messages.begin(), sender.messages.end(), "cmd 18"), 1);
    EXPECT_GT(earthRadii(), 0.0);
    EXPECT_LT(earthRadii(), ZOOM_LANDING_RADII);
}

TEST_F(NavigationCommandsTest, AnAnimatedDescentLandsOnceInsideTheSchedulerUpdate)
{
    setEarthRadii(10.0);
    viewpoint().setPosition(cameraTarget().targetPosition + Vector3d(0, 0, 10.0 * kEarthRadius));
    landOnBody(false, -1.0);
    EXPECT_TRUE(sender.messages.empty()) << "nothing before the landing";
    ASSERT_TRUE(zoomMoveRuns());
    runTo(2.5);
    EXPECT_EQ(sceneState().cameraMode, CAMERA_HIPPARCOS) << "half way down";
    EXPECT_LT(earthRadii(), 10.0);
    // These steps straddle the end of the descent at 5.0.
    runTo(4.999);
    runTo(5.0);
    runTo(6.0);
    EXPECT_EQ(sceneState().cameraMode, CAMERA_PLANETARIUM);
    EXPECT_EQ(std::count(sender.messages.begin(), sender.messages.end(), "cmd 18"), 1);
    EXPECT_EQ(kinds().front(), "cmd 18") << "the slaves land first, then get the point";
    EXPECT_FALSE(zoomMoveRuns()) << "the descent ends with the landing";
    EXPECT_GT(earthRadii(), 0.0);
    EXPECT_LT(earthRadii(), ZOOM_LANDING_RADII);
}

TEST_F(NavigationCommandsTest, TakeOffStartsCloseAndEasesOutOverTheModeDuration)
{
    landOnBody(true, 0.0);
    displayOptions().eclipticGrid = true;
    sender.messages.clear();
    bodies.calls.clear();
    takeOff(false, 0.0);
    EXPECT_EQ(sceneState().cameraMode, CAMERA_HIPPARCOS);
    // Take-off starts from 0.01 Earth radii.
    EXPECT_NEAR(earthRadii(), 0.01, 1e-8);
    EXPECT_FALSE(zoomMoveRuns());
    EXPECT_EQ(kinds(), (Strings { "cmd 17", "camera", "angles" }));
    EXPECT_FALSE(displayOptions().eclipticGrid) << "off without a message of its own";
    // Take-off forces the moving bodies to update at the current simulation time.
    EXPECT_EQ(movingBodies.calls.front(), "time " + num(simulationTime()) + " forced");

    landOnBody(true, 0.0);
    takeOff(false, -1.0);
    EXPECT_NEAR(earthRadii(), 0.01, 1e-8);
    runTo(2.5);
    EXPECT_GT(earthRadii(), 0.01);
    EXPECT_LT(earthRadii(), 7.5);
    runTo(5.0);
    // The animated take-off eases out to the take-off scale of 7.5 radii over the mode duration.
    EXPECT_NEAR(earthRadii(), 7.5, 1e-6) << "the take-off scale after the mode duration";

    // Forced: free flight where the camera is.
    landOnBody(true, 0.0);
    // A forced take-off keeps this zoom of 3 radii and flies free from there.
    setEarthRadii(3.0);
    takeOff(true, 0.0);
    EXPECT_EQ(sceneState().cameraMode, CAMERA_HIPPARCOS);
    EXPECT_NEAR(earthRadii(), 3.0, 1e-6);
}

TEST_F(NavigationCommandsTest, StandingPointsNameTheirPlaceAndReachTheSlaves)
{
    ASSERT_TRUE(setLandingPosition(139.705, 35.695));
    EXPECT_EQ(cameraTarget().targetName(), "Planet.Earth.Tokyo");
    EXPECT_EQ(sceneState().cameraMode, CAMERA_PLANETARIUM);
    // Longitude and latitude are sent as floats, and the flag reads "lands" because this point
    // lands the camera.
    EXPECT_EQ(sender.messages.front(), "raw 4 " + num(139.705f) + "," + num(35.695f) + " lands");
    // A point a little further off carries no place name.
    ASSERT_TRUE(setLandingPosition(139.72, 35.7));
    EXPECT_EQ(cameraTarget().targetName(), "Planet.Earth") << "no place there";

    // Moving on the ground keeps the mode, the place name and the view angles.
    setLandingPosition(139.7, 35.7);
    // Set so the test can check that moving keeps the azimuth.
    viewParameters().setViewAzimuth(200.0);
    sender.messages.clear();
    ASSERT_TRUE(setLandingLonLat(10.0, 20.0));
    EXPECT_EQ(cameraTarget().targetName(), "Planet.Earth.Tokyo");
    EXPECT_FLOAT_EQ(viewParameters().viewAzimuth(), 200.0f);
    EXPECT_FLOAT_EQ(sceneState().landingLongitude, 10.0f);
    EXPECT_EQ(kinds(), (Strings { "raw 4", "camera", "angles" }));
    // "moves" rather than "lands", because the camera was already on the ground.
    EXPECT_EQ(sender.messages.front(), "raw 4 10,20 moves");

    // A NaN or infinite coordinate or duration is refused. Nothing is sent, and the mode and
    // longitude stay as they were.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    sender.messages.clear();
    EXPECT_FALSE(setLandingPosition(nan, 0.0));
    EXPECT_FALSE(setLandingLonLat(0.0, INFINITY));
    landOnBody(true, nan);
    takeOff(false, nan);
    EXPECT_TRUE(sender.messages.empty());
    EXPECT_EQ(sceneState().cameraMode, CAMERA_PLANETARIUM);
    EXPECT_FLOAT_EQ(sceneState().landingLongitude, 10.0f);
}

TEST_F(NavigationCommandsTest, HomeDuringATakeOffFromAnotherBodyLandsOnEarth)
{
    ASSERT_TRUE(cameraTarget().setTarget("Planet.Mars"));
    landOnBody(true, 0.0);
    takeOff(false, -1.0);
    // The take-off is still animating when home is requested.
    runTo(1.0);
    ASSERT_TRUE(zoomMoveRuns());
    sender.messages.clear();
    jumpToHome();
    EXPECT_EQ(cameraTarget().targetName(), "Planet.Earth");
    EXPECT_EQ(sceneState().cameraMode, CAMERA_PLANETARIUM);
    EXPECT_FLOAT_EQ(sceneState().landingLongitude, settings().landing.longitude);
    EXPECT_FLOAT_EQ(sceneState().landingLatitude, settings().landing.latitude);
    EXPECT_FALSE(isCameraInterpolating());
    // The evening time may still be pending, so the test compares whichever value will take
    // effect.
    EXPECT_NEAR(hasPendingTime() ? pendingTime() : simulationTime(), eveningJulianDay(), 1e-9);
    const Strings k = kinds();
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(std::count(k.begin(), k.end(), "cmd 19"), 1);
    EXPECT_NE(std::find(k.begin(), k.end(), "raw 4"), k.end());
    // Command 19 must come before the landing point.
    EXPECT_LT(std::find(k.begin(), k.end(), "cmd 19"), std::find(k.begin(), k.end(), "raw 4"));
}

TEST_F(NavigationCommandsTest, ASlaveLandsAtOnceOnCommand18AndTakesThePointThatFollows)
{
    setMirrorSender(nullptr);
    setNetworkSlave(true);
    // Far beyond the 33-radius limit, yet command 18 alone lands a slave.
    setEarthRadii(1e6); // far: a slave does not check
    viewpoint().setPosition(cameraTarget().targetPosition + Vector3d(0, 0, viewParameters().zoom()));
    MirroredValue none;
    ASSERT_TRUE(applyMirroredOption(SyncMessageKind::Command, SyncCommand::Land, none));
    EXPECT_EQ(sceneState().cameraMode, CAMERA_PLANETARIUM);
    EXPECT_FALSE(zoomMoveRuns()) << "no descent of its own";

    uint8_t raw[LANDING_POSITION_SIZE];
    const float point[2] = { 139.7f, 35.7f };
    std::memcpy(raw, point, sizeof point);
    // Sets byte 8, the flag after the two floats.
    raw[8] = 1;
    MirroredValue value;
    value.bytes = raw;
    value.size = sizeof raw;
    ASSERT_TRUE(applyMirroredOption(SyncMessageKind::RawOption, SyncOption::LandingPosition, value));
    EXPECT_FLOAT_EQ(sceneState().landingLongitude, 139.7f);
    EXPECT_EQ(cameraTarget().targetName(), "Planet.Earth.Tokyo");

    const float bad[2] = { NAN, 1.0f };
    std::memcpy(raw, bad, sizeof bad);
    // A NaN longitude is refused and the previous landing point stays.
    EXPECT_FALSE(applyLandingPosition(raw));
    EXPECT_FLOAT_EQ(sceneState().landingLongitude, 139.7f);
    // Cleared so the slave flag does not outlast this test.
    setNetworkSlave(false);
}

TEST_F(NavigationCommandsTest, JumpToTargetZoomsToItsFramingDistance)
{
    // The framing distance is the target's apparent radius times its target scale.
    const double framing = cameraTarget().target.apparentRadius() * cameraTarget().targetScale;
    setEarthRadii(1000.0);
    // The zoom animates over 2 seconds, so it has not arrived yet. By 2.01 it has, and
    // jumpToTarget reaches the same distance at once.
    jumpToTargetAnimated(2.0);
    EXPECT_NE(viewParameters().zoom(), framing);
    runTo(2.01);
    EXPECT_NEAR(viewParameters().zoom(), framing, framing * 1e-9);
    setEarthRadii(1000.0);
    jumpToTarget();
    EXPECT_NEAR(viewParameters().zoom(), framing, framing * 1e-9);
}

} // namespace
