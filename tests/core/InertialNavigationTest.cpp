// Inertial navigation, fades and simulated time, stepped with explicit frame times and clock values.
#include "SceneTestSupport.h"

#include <cmath>

namespace {

using Strings = std::vector<std::string>;

// Each clock value is one inertiaStepAt call, so the count runs from 0 to the list's length. The
// frame time stays 0.015 s, so the time tests below move only by the gaps between clock values:
// 1000 then 2500 advances time by 1.5 s worth, not by two frame times.
class NavigationTest : public SceneFixture {
protected:
    // Steps at the given clock values (ms) with the frame time 0.015 s; the number that changed.
    int stepAt(std::initializer_list<uint32_t> clock)
    {
        int changed = 0;
        for (uint32_t ms : clock)
            changed += inertiaStepAt(0.015f, ms) ? 1 : 0;
        return changed;
    }
};

TEST_F(NavigationTest, TimeAdvancesBySpeedTimesStepAndWaitsForTheNextFrame)
{
    const double start = simulationTime();
    // Days of simulated time per real second for each speed and unit. For example, unit 3 at speed
    // 2 gives 2/24, and unit 7 at speed -3 gives -3 × 365.
    const struct {
        int speed;
        int unit;
        double daysPerSecond;
    } cases[] = {
        { 1, 4, 1.0 }, { 2, 3, 2.0 / 24 }, { -1, 4, -1.0 }, { -3, 7, -3 * 365.0 },
        { 5, 10, 0.0 }, // a free step that was never given a length
    };
    // SetUp runs again for each case so every case starts from the state in which `start` was
    // read. Without it, the time applied by the previous case would shift the next one.
    for (const auto& c : cases) {
        SetUp();
        setTimeStep(c.unit);
        timeStepState().speed = c.speed;
        // Both steps report a change, yet the 1.5 s between them reaches only the pending time.
        // The simulation time moves only when applyPendingTime runs.
        EXPECT_EQ(stepAt({ 1000, 2500 }), 2);
        EXPECT_EQ(simulationTime(), start) << "the clock waits for the next drawn frame";
        ASSERT_TRUE(hasPendingTime());
        EXPECT_NEAR(pendingTime() - start, 1.5 * c.daysPerSecond, 1e-9) << c.speed << " x unit " << c.unit;
        applyPendingTime();
        EXPECT_NEAR(simulationTime() - start, 1.5 * c.daysPerSecond, 1e-9);
        EXPECT_FALSE(hasPendingTime());
    }
}

TEST_F(NavigationTest, UpdatesWithoutADrawnFrameLoseNoTime)
{
    setTimeStep(4);
    timeStepState().speed = 1;
    const double start = simulationTime();
    // The gaps of 400, 400 and 200 ms add up to 1000 ms, which is one day at unit 4 and speed 1.
    // So steps with no frame applied between them add to the pending time instead of dropping it.
    stepAt({ 0, 400, 800, 1000 });
    EXPECT_NEAR(pendingTime() - start, 1.0, 1e-9);
}

TEST_F(NavigationTest, ClockDifferencesSurviveTheWrapOfTheMillisecondCount)
{
    setTimeStep(4);
    timeStepState().speed = 1;
    const double start = simulationTime();
    // The unsigned difference 0x100 − 0xFFFFFF00 wraps to 0x200 = 512 ms, which gives 0.512 days
    // at one day per second.
    stepAt({ 0xFFFFFF00u, 0x100u });
    EXPECT_NEAR(pendingTime() - start, 0.512, 1e-9);
}

TEST_F(NavigationTest, StoppedTimeNeverChangesByItself)
{
    // No speed is set here, so 90 s of clock changes nothing, leaves no pending time and sends no
    // message.
    EXPECT_EQ(stepAt({ 0, 1000, 5000, 90000 }), 0);
    EXPECT_FALSE(hasPendingTime());
    EXPECT_TRUE(sender.messages.empty());
}

TEST_F(NavigationTest, RealTimeSetsTheClockAtOnceThenAtMostEveryHundredMilliseconds)
{
    setRealTimeFlag(true);
    timeStepState().speed = 1;
    int sets = 0;
    std::vector<uint32_t> at;
    for (uint32_t ms = 1000; ms <= 2000; ms += 16) {
        // The wall clock advances by 16 ms expressed in days, and a set must copy it exactly into
        // the pending time.
        wallClock += 16.0 / 86400000.0;
        if (inertiaStepAt(0.016f, ms)) {
            ++sets;
            at.push_back(ms);
            EXPECT_EQ(pendingTime(), wallClock);
        }
    }
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.front(), 1000u) << "the first update sets the clock";
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GT(at[i] - at[i - 1], 100u);
    EXPECT_LE(sets, 11);
    EXPECT_GE(sets, 9);
}

TEST_F(NavigationTest, PendingTimeKeepsTheLastOfTwoChanges)
{
    setJD(2451545.0);
    // Two changes before a frame leave only the later one pending, so the first is never applied.
    setJD(2451546.5);
    EXPECT_NE(simulationTime(), 2451546.5);
    applyPendingTime();
    EXPECT_EQ(simulationTime(), 2451546.5);
    // A second apply with nothing pending adds no calls, so only one time/satellite-orbits pair is
    // recorded.
    applyPendingTime();
    EXPECT_EQ(bodies.calls, (Strings { "time 2451546.5", "satellite orbits 2451546.5" }));

    // setSimulationTime applies at once: it adds a forced time call as the third entry and ends
    // with "orbits", not "satellite orbits".
    setSimulationTime(2451000.0);
    EXPECT_EQ(bodies.calls.back(), "orbits 2451000");
    EXPECT_EQ(bodies.calls[2], "time 2451000 forced");
}

TEST_F(NavigationTest, AFlightHoldsTimeAndInertialTurning)
{
    // While the camera is moving, neither the set speed nor the trackball velocity may change
    // anything.
    camera.moving = true;
    timeStepState().speed = 1;
    setTimeStep(4);
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    setTrackballVelocity(0.0f, 2.0f, 0.0f);
    const Quaterniond before = viewpoint().orientation();
    EXPECT_EQ(stepAt({ 0, 100, 200 }), 0);
    EXPECT_EQ(viewpoint().orientation(), before);
    EXPECT_FALSE(hasPendingTime());
}

TEST_F(NavigationTest, SpaceTrackballCoastsToRestAndMirrorsTheView)
{
    configureNavigation(settings());
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    setTrackballVelocity(0.0f, 1.0f, 0.0f);
    int turning = 0;
    Quaterniond last = viewpoint().orientation();
    for (int frame = 0; frame < 2000; ++frame) {
        // Every step runs at clock 0, so only the trackball can change anything. The return value
        // must match whether the orientation really changed.
        const bool changed = inertiaStepAt(0.015f, 0);
        const Quaterniond now = viewpoint().orientation();
        EXPECT_EQ(changed, !(now == last)) << "frame " << frame;
        if (!changed)
            break;
        ++turning;
        last = now;
    }
    EXPECT_GT(turning, 10);
    EXPECT_LT(turning, 2000) << "friction brings the turn to rest";
    // Each turning frame sends exactly one message, and the first one is "camera".
    EXPECT_EQ(sender.messages.size(), std::size_t(turning));
    EXPECT_EQ(sender.messages.front(), "camera");
    EXPECT_FALSE(inertiaStepAt(0.015f, 0));
}

TEST_F(NavigationTest, GroundTurningWrapsTheAzimuthAndClampsTheAltitude)
{
    viewParameters().setViewAzimuth(359.9);
    viewParameters().setViewAltitude(89.9);
    // From 359.9 the azimuth must wrap past 360 to below 1, and from 89.9 the altitude must stop
    // at 90. The second half checks the same limits going down: the azimuth wraps from 0.1 to
    // above 359 and the altitude stops at 0.
    setGroundTurnVelocity(20.0f, 20.0f);
    EXPECT_TRUE(inertiaStepAt(0.015f, 0));
    EXPECT_LT(viewParameters().viewAzimuth(), 1.0f);
    EXPECT_EQ(viewParameters().viewAltitude(), 90.0f);
    EXPECT_EQ(sender.messages.size(), 1u);
    EXPECT_EQ(sender.messages.front().rfind("angles ", 0), 0u);

    viewParameters().setViewAzimuth(0.1);
    viewParameters().setViewAltitude(0.1);
    setGroundTurnVelocity(-20.0f, -20.0f);
    inertiaStepAt(0.015f, 0);
    EXPECT_GT(viewParameters().viewAzimuth(), 359.0f);
    EXPECT_EQ(viewParameters().viewAltitude(), 0.0f);
}

TEST_F(NavigationTest, ZoomInertiaMovesTheZoomOrAnInRangeFieldOfView)
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    setZoom(8.0);
    sender.messages.clear();
    // An inertia of 1.0 takes the zoom from 8 to 4, and then -0.5 takes it from 4 to 6. Each
    // change sends one "double 0" message.
    applyZoomInertia(1.0f);
    EXPECT_EQ(viewParameters().zoom(), 4.0);
    applyZoomInertia(-0.5f);
    EXPECT_EQ(viewParameters().zoom(), 6.0);
    EXPECT_EQ(sender.messages, (Strings { "double 0 4", "double 0 6" }));

    // Crossing an armed trigger shows its image.
    armZoomTriggers(true);
    applyZoomInertia(1.0f);
    EXPECT_EQ(sceneState().screenMode, SCREEN_IMAGE);
    // Crossing the armed trigger disarms it, so the image is shown once.
    EXPECT_FALSE(zoomTriggers()[1].armed);

    sceneState().cameraMode = CAMERA_PLANETARIUM;
    setFieldOfViewMirrored(90.0f);
    applyZoomInertia(1.0f);
    EXPECT_FLOAT_EQ(viewParameters().fieldOfView(), 45.0f);
    setFieldOfViewMirrored(170.0f);
    sender.messages.clear();
    applyZoomInertia(-0.2f);
    // An out-of-range result leaves the field of view as it was and sends nothing; it is not
    // clamped to a limit.
    EXPECT_FLOAT_EQ(viewParameters().fieldOfView(), 170.0f) << "204 degrees is not applied";
    EXPECT_TRUE(sender.messages.empty());
}

TEST_F(NavigationTest, FieldOfViewLeverRestsAfterAZoomLanding)
{
    setFovLeverVelocity(5.0f);
    viewParameters().setZoomLanding(1);
    const float fov = viewParameters().fieldOfView();
    // While a zoom landing is set, the lever velocity does not move the field of view. Zero lever
    // input then clears both the landing and the velocity.
    inertiaStepAt(0.015f, 0);
    EXPECT_EQ(viewParameters().fieldOfView(), fov);
    setZoomLeverInput(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(viewParameters().zoomLanding(), 0);
    EXPECT_EQ(fovLever().velocity, 0.0f);
}

TEST_F(NavigationTest, FadesAdvanceWithTheFrameTimeAndStopAtTheirEnds)
{
    setMovieFadingDuration(2.0f);
    setMenuFadeValue(0.9f);
    setMenuFadeRate(2.0f);
    setMediaFadeActive(true);
    setMediaFadeValue(0.0f);
    setSceneFadeValue(0.5f);
    // The menu goes 0.9 + 2 × 0.1 = 1.1 and stops at 1 with its rate cleared. The media fade goes
    // 0 + 0.1 / 2 = 0.05, and the scene fade goes 0.5 + 0.05 = 0.55. Each value is sent at float
    // precision.
    EXPECT_TRUE(inertiaStepAt(0.1f, 0));
    EXPECT_EQ(menuFadeValue(), 1.0f);
    EXPECT_EQ(menuFadeRate(), 0.0f);
    EXPECT_FLOAT_EQ(mediaFadeValue(), 0.05f);
    EXPECT_FLOAT_EQ(sceneFadeValue(), 0.55f);
    EXPECT_EQ(sender.messages, (Strings { "float 3 1", "float 4 0.0500000007", "float 5 0.550000012" }));

    setMenuFadeRate(-5.0f);
    setMovieFadingDuration(0.0005f);
    // Over 0.5 s the menu goes 1 − 5 × 0.5 and stops at 0. With a duration of 0.0005 s, the
    // fade-ins would move by 1000, so they stop at 1.
    inertiaStepAt(0.5f, 0);
    EXPECT_EQ(menuFadeValue(), 0.0f);
    EXPECT_EQ(mediaFadeValue(), 1.0f) << "a very short fade ends at once";
    EXPECT_EQ(sceneFadeValue(), 1.0f);
    EXPECT_FALSE(inertiaStepAt(0.5f, 0)) << "nothing left to fade";

    // A negative duration (from the settings) ends both fade-ins at once instead of running them
    // backwards for ever.
    setMovieFadingDuration(-2.0f);
    setMediaFadeValue(0.0f);
    setSceneFadeValue(0.0f);
    EXPECT_TRUE(inertiaStepAt(0.1f, 0));
    EXPECT_EQ(mediaFadeValue(), 1.0f);
    EXPECT_EQ(sceneFadeValue(), 1.0f);
    EXPECT_FALSE(inertiaStepAt(0.1f, 0));
}

} // namespace
