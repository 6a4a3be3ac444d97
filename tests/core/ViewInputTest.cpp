// The mouse in the view on a fake multimedia clock and scheduler clock: the corner buttons and what
// the input poll does with them, click and mouse-over selection, drags and their inertia, the
// wheel, double clicks and the surface pick, and the frame-rate ring.
#include "CatalogFakes.h"

#include <core/frame/Core.h>
#include <core/frame/FrameRate.h>
#include <core/input/ViewInput.h>
#include <core/model/CameraControl.h>
#include <core/overlays/ScreenButtons.h>
#include <core/registries/PickRegistry.h>
#include <core/render/RenderContext.h>
#include <foundation/Interpolator.h>

namespace {

// Fixture on the catalog fakes with the target registry built, a fake multimedia clock read from
// now, an 800 by 600 view with its corner buttons, and the space camera aimed at the Earth.
class ViewInputTest : public CatalogFixture {
public:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        TargetRegistry::instance().build();
        // now is reset here as well as at its declaration because one test calls SetUp again
        // within a single test.
        now = 1000;
        // The lambda captures this, so TearDown removes it before the fixture goes away.
        setMultimediaClockSource([this] { return now; });
        setViewWindowSize(800, 600);
        // Buttons are laid out for the same size as the view window, so their rectangles match the
        // press coordinates used below.
        layoutZoomButtons(800, 600);
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        ASSERT_TRUE(cameraTarget().setTarget("Planet.Earth"));
    }
    void TearDown() override
    {
        setMultimediaClockSource(nullptr);
        CatalogFixture::TearDown();
    }

    // press and release go straight to Core without advancing the clock; only moveAfter moves
    // time.
    void press(int button, int x, int y) { core.mouseButton(button, true, x, y); }
    void release(int button, int x, int y) { core.mouseButton(button, false, x, y); }
    // A move `ms` milliseconds after the previous event.
    void moveAfter(uint32_t ms, int x, int y)
    {
        // The clock advances before the move, so the drag code sees the elapsed time when it
        // judges speed and stillness.
        now += ms;
        core.mouseMove(x, y);
    }
    static float trackballSpeed()
    {
        const InertiaFilter3& f = spaceTrackball();
        // Length of the trackball's velocity vector; non-zero means the drag left the camera
        // coasting.
        return std::sqrt(f.vx * f.vx + f.vy * f.vy + f.vz * f.vz);
    }
    // A camera zoom move (a landing's or a take-off's).
    static void startZoomMove()
    {
        // Starts an interpolation of the zoom distance through setZoomDistance, which counts as a
        // camera move; tests use it to check that input is held back while one runs.
        const double zoom = viewParameters().zoom();
        (new juvInterp::Smooth1(zoom * 2, 1.0, juvInterp::LOOP_STOP))
            ->start(juvInterp::newCBFunc1(&setZoomDistance), zoom);
        ASSERT_TRUE(isCameraInterpolating());
    }
    static bool orientMoveRuns()
    {
        // A callback on the same object and setter as an orientation move, used only as the key
        // for find.
        juvInterp::CBFuncMemQuat<CameraControl> probe(&cameraControl(), &CameraControl::setOrient);
        return juvInterp::InterpManager::instance().find(&probe) != nullptr;
    }
    // A context that sees the Earth from 3 radii along +z, looking along -z through a 100 x 100
    // viewport with a 90-degree view volume.
    RenderContext closeToEarth() const
    {
        // Near plane 1 with half-width 1 gives the 90-degree view; each pixel of the 100-pixel
        // viewport spans 0.02 of the near plane.
        RenderContext ctx;
        ctx.viewportWidth = ctx.viewportHeight = 100;
        ctx.frustum.set(-1, 1, -1, 1, 1, 10);
        // The eye sits 3 Earth radii from the centre along +z, and the camera takes the eye's
        // placement.
        ctx.eye.setPosition(earth + Vector3d(0, 0, 3 * earthRadius));
        ctx.camera = ctx.eye;
        return ctx;
    }

    uint32_t now = 1000;
    Core core;
    // The Earth 3 AU out along x, in parsecs like the radius below, which converts 6378 km.
    const Vector3d earth = Vector3d(3 * double(AU_PC), 0, 0);
    const double earthRadius = 6378.0 * double(INV_PC_KM);
};

TEST_F(ViewInputTest, CornerButtonsAreLaidOutForTheViewAndFollowPressAndHover)
{
    ScreenButtons& b = screenButtons();
    // Expected rectangles: 24-pixel squares, the time pair along the top right edge and the zoom
    // pair stacked at the bottom right corner.
    const struct {
        const char* name;
        const vln_screen_button& button;
        int x1, y1, x2, y2;
    } placed[] = {
        { "time back", b.timeBack, 752, 0, 776, 24 },
        { "time forward", b.timeForward, 776, 0, 800, 24 },
        { "zoom in", b.zoomIn, 776, 552, 800, 576 },
        { "zoom out", b.zoomOut, 776, 576, 800, 600 },
    };
    layoutZoomButtons(0, 600); // ignored
    for (const auto& p : placed)
        EXPECT_EQ((std::array { p.button.x1, p.button.y1, p.button.x2, p.button.y2 }),
            (std::array { p.x1, p.y1, p.x2, p.y2 }))
            << p.name;

    // Hover: a move reports a redraw only when a state changed.
    EXPECT_TRUE(core.mouseMove(790, 10));
    // The first move onto a button changes its state and asks for a redraw.
    EXPECT_EQ(b.timeForward.state, BUTTON_HOVERED);
    EXPECT_FALSE(core.mouseMove(791, 11)) << "still on the same button";
    EXPECT_TRUE(core.mouseMove(400, 300));
    EXPECT_EQ(b.timeForward.state, BUTTON_NORMAL);
    EXPECT_FALSE(core.mouseMove(401, 300));

    // Press: the pair is marked, the first button of the pair wins on the shared edge, the camera
    // does not turn, and the release lets the pair go.
    const struct {
        int x, y;
        const vln_screen_button& pressed;
        int zoomRate;
    } presses[] = {
        { 790, 590, b.zoomOut, -1 },
        { 790, 560, b.zoomIn, 1 },
        { 776, 5, b.timeBack, 0 },
        { 800, 24, b.timeForward, 0 },
    };
    // Edges count as inside: (776, 5) lies on the edge time back shares with time forward, and
    // (800, 24) is time forward's far corner. Zoom out gives rate -1, zoom in +1, the time buttons
    // 0.
    for (const auto& p : presses) {
        const Quaterniond before = viewpoint().orientation();
        press(MOUSE_LEFT, p.x, p.y);
        EXPECT_EQ(p.pressed.state, BUTTON_PRESSED) << p.x << "," << p.y;
        EXPECT_EQ(screenButtonZoomRate(), p.zoomRate) << p.x << "," << p.y;
        const int pressedCount = int(b.timeBack.isPressed()) + int(b.timeForward.isPressed())
            + int(b.zoomIn.isPressed()) + int(b.zoomOut.isPressed());
        EXPECT_EQ(pressedCount, 1) << p.x << "," << p.y;
        EXPECT_FALSE(core.leftDrag().turning);
        // The move after a button press must leave the orientation unchanged, though the same move
        // after a press elsewhere would turn the camera.
        moveAfter(10, 100, 100);
        EXPECT_TRUE(viewpoint().orientation().equals(before)) << "a button press does not turn the camera";
        release(MOUSE_LEFT, 100, 100);
        EXPECT_FALSE(p.pressed.isLit());
    }
    // 751 is one pixel left of time back's 752 edge.
    EXPECT_FALSE(isOnScreenButton(751, 10));
    EXPECT_TRUE(isOnScreenButton(752, 10));
}

TEST_F(ViewInputTest, HeldButtonsStepTheTimeAndZoomThroughTheInputPoll)
{
    // The default poll of the frame services is the one that acts on the buttons.
    FrameServices plainFrame;
    // The fixture's frame service is swapped for a default FrameServices so its default input poll
    // runs.
    SceneServices services = sceneServices();
    services.frame = &plainFrame;
    setSceneServices(services);
    setTimeStep(4); // one day
    const double start = simulationTime();
    // The length of one step, so each poll should add exactly one day of pending time.
    const double day = timeStepState().length;
    press(MOUSE_LEFT, 790, 10); // time forward
    core.idle();
    core.idle();
    EXPECT_NEAR(pendingTime() - start, 2 * day, 1e-9) << "one step per poll";
    release(MOUSE_LEFT, 790, 10);

    // The zoom pair: the navigation zoom input of the poll, 0 while a camera move runs.
    press(MOUSE_LEFT, 790, 590);
    core.idle();
    // Zoom out's rate of -1 becomes -10 times the navigation speed.
    EXPECT_FLOAT_EQ(navigationInput().zoom, -10.0f * navigationSpeed());
    startZoomMove();
    core.idle();
    EXPECT_EQ(navigationInput().zoom, 0.0f) << "not while the camera moves";
    release(MOUSE_LEFT, 790, 590);
    // On the ground the zoom in button drives the field of view instead of the zoom.
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    press(MOUSE_LEFT, 790, 560);
    core.idle();
    EXPECT_FLOAT_EQ(navigationInput().fov, 10.0f * navigationSpeed()) << "on the ground, the field of view";
    release(MOUSE_LEFT, 790, 560);
}

TEST_F(ViewInputTest, TimeButtonsWaitWhileTheTargetFlies)
{
    setTimeStep(4);
    const double start = simulationTime();
    // A two-second flight keeps the target moving during the poll below.
    cameraTarget().flyTo("Planet.Mars", 2.0);
    ASSERT_TRUE(isCameraTargetMoving());
    press(MOUSE_LEFT, 760, 10); // time back
    core.idle();
    // Nothing pending and the time unchanged: the held button waits instead of queuing steps.
    EXPECT_FALSE(hasPendingTime());
    EXPECT_EQ(simulationTime(), start);
}

TEST_F(ViewInputTest, ClickModeSelectsOnlyWithinAPixelAndMouseOverSelectsOnPressAndMove)
{
    PickRegistry& picks = PickRegistry::instance();
    const TargetRef earthRef = TargetRegistry::instance().resolve("Planet.Earth");
    picks.setSelectMode(SELECT_MOUSECLICK);
    // One pixel of movement in either direction still selects; two pixels selects nothing.
    for (const auto& [dx, selects] :
        { std::pair { 1, true }, std::pair { 2, false }, std::pair { -1, true } }) {
        picks.select(TargetRef());
        press(MOUSE_LEFT, 100, 100);
        // The pick rectangle from 90 to 110 covers the press point in every pass.
        picks.add(TARGET_PLANET, 2, 90, 90, 20, 20); // registered while the button is held
        moveAfter(10, 100 + dx, 100);
        release(MOUSE_LEFT, 100 + dx, 100);
        EXPECT_EQ(picks.selection().name() == earthRef.name(), selects) << "moved by " << dx;
        EXPECT_FALSE(picks.isSelecting()) << "the button is released after the pick";
        // Clearing the picks each pass keeps the next pass from finding the previous rectangle.
        picks.clear();
    }

    // Mouse-over mode selects what lies under the pointer on every move and clears the selection
    // over empty space.
    picks.setSelectMode(SELECT_MOUSEOVER);
    picks.add(TARGET_PLANET, 2, 90, 90, 20, 20);
    core.mouseMove(95, 95);
    EXPECT_EQ(picks.selection().name(), earthRef.name());
    core.mouseMove(300, 300);
    EXPECT_TRUE(picks.selection().isNone());
    press(MOUSE_RIGHT, 95, 95);
    EXPECT_EQ(picks.selection().name(), earthRef.name()) << "a press picks too";
    release(MOUSE_RIGHT, 300, 300);
    EXPECT_EQ(picks.selection().name(), earthRef.name()) << "a release does not";
}

TEST_F(ViewInputTest, SpaceDragTurnsTheCameraAndCoastsUnlessHeldStillPastTheThreshold)
{
    // 150 ms held still before the release still coasts, 151 ms does not, so the threshold
    // includes 150.
    for (const auto& [still, coasts] : { std::pair { 150u, true }, std::pair { 151u, false } }) {
        // Each pass reruns SetUp and TearDown so both start from the same clock, view and camera
        // target; the framework's own calls still wrap the whole test.
        SetUp();
        const Quaterniond before = viewpoint().orientation();
        press(MOUSE_LEFT, 400, 300);
        EXPECT_TRUE(core.leftDrag().turning);
        moveAfter(10, 420, 300);
        moveAfter(10, 440, 300);
        EXPECT_FALSE(viewpoint().orientation().equals(before)) << "the drag turns the camera";
        EXPECT_FALSE(sender.messages.empty()) << "and mirrors the view";
        // The clock advances with no move, which is the time the pointer stays still.
        now += still;
        release(MOUSE_LEFT, 440, 300);
        EXPECT_EQ(trackballSpeed() > 0.0f, coasts) << "still for " << still << " ms";
        TearDown();
    }
}

TEST_F(ViewInputTest, GroundDragClampsTheAltitudeAndWrapsTheAzimuth)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    ViewParameters& view = viewParameters();
    view.setFieldOfView(45.0);
    // k = 45 x 600 / 45000 = 0.6 degrees per pixel before the factor 0.05: 0.03 degrees per pixel.
    const struct {
        double azimuth0, altitude0;
        int dx, dy;
        double azimuth, altitude;
    } cases[] = {
        { 100.0, 45.0, 100, 100, 103.0, 48.0 },
        { 100.0, 89.0, 0, 100, 100.0, 90.0 },
        { 100.0, 1.0, 0, -100, 100.0, 0.0 },
        { 359.0, 10.0, 100, 0, 2.0, 10.0 },
        { 1.0, 10.0, -100, 0, 358.0, 10.0 },
    };
    // 100 pixels is 3 degrees, so altitude 45 goes to 48; 89 + 3 clamps to 90 and 1 − 3 to 0;
    // azimuth 359 + 3 wraps to 2 and 1 − 3 to 358. A positive dy raises the altitude.
    for (const auto& c : cases) {
        view.setViewAzimuth(c.azimuth0);
        view.setViewAltitude(c.altitude0);
        press(MOUSE_LEFT, 200, 200);
        moveAfter(20, 200 + c.dx, 200 + c.dy);
        EXPECT_NEAR(view.viewAzimuth(), c.azimuth, 1e-4) << c.azimuth0 << " by " << c.dx;
        EXPECT_NEAR(view.viewAltitude(), c.altitude, 1e-4) << c.altitude0 << " by " << c.dy;
        release(MOUSE_LEFT, 200 + c.dx, 200 + c.dy);
    }
    EXPECT_NE(groundAzimuthFilter().velocity, 0.0f) << "the last drag coasts";
}

TEST_F(ViewInputTest, RightDragZoomsFromThePressAndCoasts)
{
    const double zoom0 = viewParameters().zoom();
    press(MOUSE_RIGHT, 300, 300);
    moveAfter(10, 300, 400); // lever 0.1: closer by 1.1
    EXPECT_NEAR(viewParameters().zoom(), zoom0 / 1.1, zoom0 * 1e-9);
    moveAfter(10, 300, 200); // lever -0.1 from the press, not from the last move
    EXPECT_NEAR(viewParameters().zoom(), zoom0 * 1.1, zoom0 * 1e-9);
    release(MOUSE_RIGHT, 300, 200);
    // The last move pulled the lever negative, so the release leaves a negative velocity.
    EXPECT_LT(spaceZoomLever().velocity, 0.0f);

    // Reset so the corner-button check below starts from rest.
    setZoomLeverVelocity(0.0f);
    press(MOUSE_RIGHT, 790, 590);
    EXPECT_FALSE(core.zoomDrag().active) << "not on a corner button";
    release(MOUSE_RIGHT, 790, 590);
}

TEST_F(ViewInputTest, OnlyTheSignOfTheWheelCounts)
{
    // Distinct frictions show which lever a notch drives: the velocity is the sign of the delta
    // times 20 times the navigation speed, divided by that lever's friction, with a further 0.7 on
    // the ground; a zero delta gives 0.
    spaceZoomLever().friction = 2.0f;
    fovLever().friction = 4.0f;
    const float s = navigationSpeed();
    const struct {
        uint8_t mode;
        int delta;
        float expected;
    } cases[] = {
        { CAMERA_HIPPARCOS, 120, s * 20 / 2 },
        { CAMERA_HIPPARCOS, 480, s * 20 / 2 },
        { CAMERA_HIPPARCOS, -120, -s * 20 / 2 },
        { CAMERA_HIPPARCOS, 0, 0.0f },
        { CAMERA_PLANETARIUM, 120, s * 20 * 0.7f / 4 },
        { CAMERA_PLANETARIUM, 0, 0.0f },
    };
    for (const auto& c : cases) {
        // Both levers stop before each case so only this notch's velocity is read.
        setZoomLeverVelocity(0.0f);
        setFovLeverVelocity(0.0f);
        sceneState().cameraMode = c.mode;
        core.wheel(c.delta, 10, 10);
        const float v = c.mode == CAMERA_HIPPARCOS ? spaceZoomLever().velocity : fovLever().velocity;
        EXPECT_FLOAT_EQ(v, c.expected) << int(c.mode) << " " << c.delta;
    }
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    setZoomLeverVelocity(0.0f);
    // With a camera move running the wheel leaves the lever at rest.
    startZoomMove();
    core.wheel(120, 10, 10);
    EXPECT_EQ(spaceZoomLever().velocity, 0.0f) << "not while a camera move runs";
}

TEST_F(ViewInputTest, PickUnderCursorHitsTheNearSideOfTheTargetSphere)
{
    const RenderContext ctx = closeToEarth();
    LonLat where;
    // Pixel (50, 50) is the viewport's centre, so the ray runs straight along -z into the sphere.
    ASSERT_TRUE(pickUnderCursor(earthRadius, ctx, 50, 50, where));
    EXPECT_NEAR(where.latitude, 90.0, 1e-6) << "straight ahead: the point facing the eye";
    // Off centre: the hit lies on the sphere and on the ray through the pixel.
    ASSERT_TRUE(pickUnderCursor(earthRadius, ctx, 40, 45, where));
    const Vector3d hit = earth + unitLonLat(where.longitude, where.latitude) * earthRadius;
    // Pixel (40, 45) maps to near-plane x = -1 + 40 × 0.02 = -0.2 and y = 1 - 45 × 0.02 = 0.1, at
    // depth -1.
    const Vector3d ray = Vector3d(-1 + 40 * 0.02, 1 - 45 * 0.02, -1).normalized();
    const Vector3d toHit = (hit - ctx.eyePosition()).normalized();
    EXPECT_NEAR((toHit - ray).length(), 0.0, 1e-9);
    EXPECT_GT(hit.z, earth.z) << "the nearer intersection";

    // Pixel (0, 50) looks 45 degrees off axis, wider than the roughly 19.5 degrees the sphere
    // subtends from 3 radii.
    EXPECT_FALSE(pickUnderCursor(earthRadius, ctx, 0, 50, where)) << "a ray past the sphere";
    RenderContext away = ctx;
    // Half a turn about y points the camera along +z, away from the Earth.
    away.camera.setOrientation(Quaterniond::fromAxisAngle(std::numbers::pi, Vector3d(0, 1, 0)));
    EXPECT_FALSE(pickUnderCursor(earthRadius, away, 50, 50, where)) << "the sphere behind the eye";
    // With the Sun as target the pick refuses, even with the same context and radius.
    ASSERT_TRUE(cameraTarget().setTarget("Sun"));
    EXPECT_FALSE(pickUnderCursor(earthRadius, ctx, 50, 50, where)) << "not a planet or satellite";
}

TEST_F(ViewInputTest, DoubleClickFliesToTheSelectionOrTurnsToTheSurface)
{
    PickRegistry& picks = PickRegistry::instance();
    // A far planet (the eye at the scene origin, the Earth 3 AU away): nothing.
    const Quaterniond start = viewpoint().orientation();
    core.mouseDoubleClick(400, 300);
    EXPECT_FALSE(orientMoveRuns());
    EXPECT_FALSE(isCameraTargetMoving());

    // Close: the camera turns to the local horizon under the pointer over the default duration.
    drawnContext() = closeToEarth();
    core.mouseDoubleClick(50, 50);
    EXPECT_TRUE(orientMoveRuns());
    // Running just past the target's duration lets the orientation move finish.
    runTo(cameraTarget().duration + 0.01);
    const Quaterniond horizon = planets.horizonOrientation(2, 0, 0, 180.0);
    const Quaterniond q = viewpoint().orientation();
    // q and -q are the same rotation, so the absolute dot product is compared with 1.
    EXPECT_NEAR(std::abs(q.w * horizon.w + q.x * horizon.x + q.y * horizon.y + q.z * horizon.z), 1.0, 1e-9);
    EXPECT_FALSE(viewpoint().orientation().equals(start));

    // On a corner button: nothing.
    juvInterp::InterpManager::instance().clear();
    viewpoint().setOrientation(start);
    core.mouseDoubleClick(790, 10);
    EXPECT_FALSE(orientMoveRuns());

    // Another selection: the camera flies there, and the slaves are told.
    picks.select(TargetRegistry::instance().resolve("Satellite.Moon"));
    core.mouseDoubleClick(50, 50);
    EXPECT_TRUE(isCameraTargetMoving());
    // The flight is mirrored as a text message naming the new target.
    EXPECT_NE(std::find(sender.messages.begin(), sender.messages.end(), "text 1 Satellite.Moon"),
        sender.messages.end());
    // A second double click during the flight, then running long enough, still ends with the Moon
    // as the target.
    core.mouseDoubleClick(50, 50);
    runTo(100.0);
    EXPECT_EQ(cameraTarget().targetName(), "Satellite.Moon");
}

TEST_F(ViewInputTest, GroundDoubleClickTurnsTowardTheSelectionOverThreeSeconds)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    viewpoint().setPosition(earth);
    PickRegistry& picks = PickRegistry::instance();
    // The key for finding an azimuth turn on the camera control.
    juvInterp::CBFuncMem1<CameraControl> azimuth(&cameraControl(), &CameraControl::setAzimuth);
    picks.select(TargetRegistry::instance().resolve("Planet.Earth"));
    // Selecting the planet the viewer stands on starts no turn.
    core.mouseDoubleClick(100, 100);
    EXPECT_EQ(juvInterp::InterpManager::instance().find(&azimuth), nullptr) << "the target itself";
    picks.select(TargetRegistry::instance().resolve("Satellite.Moon")); // 90 degrees round
    core.mouseDoubleClick(100, 100);
    const juvInterp::InterpBase* turn = juvInterp::InterpManager::instance().find(&azimuth);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->getDuration(), 3.0);
}

TEST_F(ViewInputTest, FrameRateIsTheMeanOfTheSamplesStored)
{
    // The ring stores frame times in milliseconds; the rate is the mean of 1000 / ms over the
    // stored samples.
    resetFrameRate();
    EXPECT_EQ(frameRate(), 0.0f) << "no sample yet";
    addFrameRateSample(10);
    addFrameRateSample(20);
    // 10 ms and 20 ms are 100 and 50 frames per second, mean 75.
    EXPECT_FLOAT_EQ(frameRate(), 75.0f) << "partial ring: the two samples";
    for (int i = 0; i < 8; ++i)
        addFrameRateSample(100);
    EXPECT_TRUE(frameRateRecord().full);
    EXPECT_FLOAT_EQ(frameRate(), (100 + 50 + 8 * 10) / 10.0f);
    // The new sample takes the place of the oldest, the 10 ms one, so its 100 becomes 1000 in the
    // sum.
    addFrameRateSample(0);
    EXPECT_FLOAT_EQ(frameRate(), (1000 + 50 + 8 * 10) / 10.0f) << "0 ms counts as 1 ms, replacing the oldest";

    // The paint's sample: the multimedia clock since the frame start, across the 32-bit wrap.
    resetFrameRate();
    setFrameStartStamp(0xFFFFFFF0u);
    now = 4; // 20 ms later
    // The unsigned difference 4 − 0xFFFFFFF0 wraps to 20, giving 50 frames per second rather than
    // a huge elapsed time.
    fpsSample();
    EXPECT_FLOAT_EQ(frameRate(), 50.0f);
}

} // namespace
