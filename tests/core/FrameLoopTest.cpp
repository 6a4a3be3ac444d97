// The frame loop without a window: the frame time, the tick with a fake view, the order of the
// update steps and its redraw requests, and the controller dispatch by screen mode.
#include "SceneTestSupport.h"

#include <core/frame/Core.h>
#include <core/frame/FrameTick.h>
#include <core/host/Script.h>
#include <core/model/DataFolders.h>
#include <core/overlays/Titles.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

TEST(FrameTime, FirstUpdateAndShortFramesUseTheFloor)
{
    // After the reset, the next measurement counts as a first update.
    resetFrameTime();
    const struct {
        uint32_t at;
        float seconds;
    } updates[] = {
        { 5000, 0.015f }, // first update
        { 5005, 0.015f }, // 5 ms later
        { 5045, 0.04f }, { 6045, 1.0f }, { 0xFFFFFFF0u, float(double(0xFFFFFFF0u - 6045u) * 0.001) },
        { 0x10u, 0.032f }, // across the wrap of the count
    };
    // Each measurement is taken from the previous update: 5005 is 5 ms after 5000 and reads the
    // 0.015 floor, and 5045 is 40 ms after 5005. The last step is 32 ms because the unsigned
    // difference 0x10 - 0xFFFFFFF0 wraps to 0x20; frameTime must return the same value as the
    // measurement.
    for (const auto& u : updates) {
        EXPECT_FLOAT_EQ(measureFrameTime(u.at), u.seconds) << u.at;
        EXPECT_FLOAT_EQ(frameTime(), u.seconds);
    }
}

// Stands in for the window: it reports the three flags the tick reads and counts repaints and
// immediate renders.
class FakeView : public FrameLoopView {
public:
    bool interactive = true;
    bool focused = true;
    bool pending = false;
    int repaints = 0;
    int renders = 0;
    bool isInteractive() const override { return interactive; }
    bool hasInputFocus() const override { return focused; }
    bool isRedrawPending() const override { return pending; }
    void repaintView() override { ++repaints; }
    void renderNow() override { ++renders; }
};

class FrameLoopTest : public SceneFixture {
protected:
    // The interpolator singleton is cleared so nothing started earlier runs, and the multimedia
    // clock is replaced by one that returns clock and counts its reads; the read count stands for
    // the number of updates run.
    void SetUp() override
    {
        SceneFixture::SetUp();
        juvInterp::InterpManager::instance().clear();
        clockReads = 0;
        setMultimediaClockSource([this] {
            ++clockReads;
            return clock;
        });
    }
    void TearDown() override
    {
        juvInterp::InterpManager::instance().clear();
        SceneFixture::TearDown();
    }

    // The Core that every case drives, through updateAt directly or through frameTick with a fake
    // view.
    Core core;
    uint32_t clock = 1000;
    int clockReads = 0;
};

TEST_F(FrameLoopTest, TickUpdatesAndRepaintsWhileInteractiveAndOtherwiseDrawsOnlyRequestedFrames)
{
    // An interactive view updates and repaints on every tick and polls input only when it has
    // focus; a view that is not interactive skips the update and renders only when a redraw is
    // pending.
    const struct {
        bool interactive, focused, pending;
        int polls, updates, repaints, renders;
    } cases[] = {
        { true, true, false, 1, 1, 1, 0 },
        { true, false, false, 0, 1, 1, 0 },
        { true, true, true, 1, 1, 1, 0 },
        { false, true, false, 0, 0, 0, 0 },
        { false, true, true, 0, 0, 0, 1 },
    };
    for (const auto& c : cases) {
        // SetUp runs again so each case starts at zero polls and zero clock reads.
        SetUp();
        FakeView view;
        view.interactive = c.interactive;
        view.focused = c.focused;
        view.pending = c.pending;
        frameTick(view, core);
        EXPECT_EQ(frame.inputPolls, c.polls);
        EXPECT_EQ(clockReads, c.updates);
        EXPECT_EQ(view.repaints, c.repaints);
        EXPECT_EQ(view.renders, c.renders);
    }
}

TEST_F(FrameLoopTest, IdleClearsTheNavigationRatesBeforeThePoll)
{
    // Rates set before idle must read zero after it, with one input poll done.
    setTrackballInput(1, 2, 3, 4);
    core.idle();
    EXPECT_EQ(navigationInput().rotationX, 0.0f);
    EXPECT_EQ(navigationInput().zoom, 0.0f);
    EXPECT_EQ(frame.inputPolls, 1);
}

// What the interpolator's target saw when the scheduler ran it.
struct Seen {
    // The defaults are the opposite of what the update-order case expects, so a probe that never
    // runs fails every check.
    bool scriptWaiting = true;
    bool timePending = true;
    float sceneFade = 0.0f;
    int calls = 0;
} seen;

// Interpolator callback that records the script wait, the pending time and the scene fade at the
// moment the interpolator runs, and counts its calls.
void probe(double)
{
    seen.scriptWaiting = Script::instance()->isWaiting();
    seen.timePending = hasPendingTime();
    seen.sceneFade = sceneFadeValue();
    ++seen.calls;
}

TEST_F(FrameLoopTest, UpdateRunsWaitsThenInterpolatorsThenInertiaFadesAndTime)
{
    seen = Seen();
    // One update then faces four kinds of pending work: a one-frame script wait, a running time
    // step, a fade at 0.5 and a Linear1 interpolator that calls probe.
    Script::instance()->setWaitFrame(1);
    setTimeStep(4);
    timeStepState().speed = 1;
    setSceneFadeValue(0.5f);
    (new juvInterp::Linear1(1.0, 0.0))->start(juvInterp::newCBFunc1(&probe), 0.0);

    core.updateAt(1000, 1000.0);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_FALSE(seen.scriptWaiting) << "the script wait ends first";
    EXPECT_FALSE(seen.timePending) << "time moves after the interpolators";
    EXPECT_EQ(seen.sceneFade, 0.5f) << "fades move after the interpolators";
    EXPECT_GT(sceneFadeValue(), 0.5f);
    EXPECT_TRUE(hasPendingTime());
    // After this update the frame time reads MIN_FRAME_TIME.
    EXPECT_EQ(frameTime(), MIN_FRAME_TIME);
}

TEST_F(FrameLoopTest, ChangesRequestRedrawsAndTheFrameAfterAMoveIsDrawnOnceMore)
{
    core.updateAt(1000, 1000.0);
    // redraws counts the redraw requests the updates make.
    EXPECT_EQ(redraws, 0) << "nothing moved";

    (new juvInterp::Linear1(1.0, 0.0))->start(juvInterp::newCBFunc1(&probe), 0.0);
    // A moving interpolator asks for a redraw; the next update asks once more, for the frame after
    // its last step, and after that no more come.
    core.updateAt(1016, 1016.0);
    EXPECT_EQ(redraws, 1);
    core.updateAt(1032, 1032.0);
    EXPECT_EQ(redraws, 2) << "the frame after the last step";
    core.updateAt(1048, 1048.0);
    EXPECT_EQ(redraws, 2);

    // With speed 1 time runs, so each of the three updates asks for a redraw: 2 + 3 = 5.
    timeStepState().speed = 1;
    for (int i = 1; i <= 3; ++i)
        core.updateAt(1048 + 16 * i, 1048.0 + 16 * i);
    EXPECT_EQ(redraws, 5) << "one redraw per update while time runs";
}

TEST_F(FrameLoopTest, UpdateStepsPathPlaybackExceptOnASlave)
{
    setFrameCountdown(6, 5, 1);
    // One update lowers remaining to 4; as a network slave the next update leaves it there.
    core.updateAt(1000, 1000.0);
    EXPECT_EQ(frameCountdown().remaining, 4);
    setNetworkSlave(true);
    core.updateAt(1016, 1016.0);
    EXPECT_EQ(frameCountdown().remaining, 4);
}

// A shown credit roll rises by the clock: [CreditRoll] Duration seconds whatever the frame rate (a
// count of frames ran 666 frames, minutes at a few frames a second and a blink at hundreds).
TEST_F(FrameLoopTest, AShownRollRisesWithTheClockWhateverTheFrameRate)
{
    // Duration 10 s; each frame length below walks 5000 ms of clock time, then jumps to 10500 ms.
    settings().creditRoll.duration = 10.0f;
    for (uint32_t frameMs : { 2u, 16u, 250u }) {
        SCOPED_TRACE(frameMs);
        openTitles();
        // 4294967296 - 4294960000 = 7296 ms before the 32-bit count wraps, so the 10.5 s run
        // crosses zero and progress must still follow elapsed time.
        uint32_t now = 4294960000u; // across the clock's wrap-around
        core.updateAt(now, 1000.0);
        EXPECT_EQ(titleProgress(), 0.0f) << "the roll starts at the first update";
        float last = 0.0f;
        for (uint32_t elapsed = frameMs; elapsed <= 5000; elapsed += frameMs) {
            core.updateAt(now + elapsed, 1000.0 + elapsed);
            if (frameMs >= 16)
                EXPECT_GT(titleProgress(), last) << "it moves at every frame";
            last = titleProgress();
        }
        // 5000 of 10000 ms gives 0.5, and at 10500 ms the progress stops at 1.
        EXPECT_NEAR(titleProgress(), 0.5f, 0.01f) << "half-way after 5 s";
        core.updateAt(now + 10500, 11500.0);
        EXPECT_EQ(titleProgress(), 1.0f);
        // Hiding the titles lets openTitles start a new roll for the next frame length.
        setTitlesVisible(false);
    }
}

TEST_F(FrameLoopTest, StartupReadsTheSettingsFileAndConfiguresTheNavigationFromIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The settings text uses CRLF line ends; MemoryLimit=1 lies below the script's minimum.
    std::ofstream(dir.filePath("kivora.ini").toStdString(), std::ios::binary)
        << "[Directory]\r\nTextures=tex\r\n[Mode]\r\nRealTimeMode=1\r\n"
           "[Inertia]\r\nTrackballMass=5\r\nTrackballFriction=3\r\nPlntTrackballFriction=4\r\n"
           "ZoomLeverMass=6\r\n[Menu]\r\nFadingDuration=0.5\r\n[Movie]\r\nFadingDuration=3\r\n"
           "[Script]\r\nTimeLimit=0.5\r\nMemoryLimit=1\r\n";
    // The data folder is moved away first, so the read is shown to start every folder from its
    // default.
    setDataFolder(DataFolder::Data, "elsewhere");
    // The script singleton exists before the read; its limits are checked afterwards.
    Script::instance();

    Core::readStartupSettings(dir.path().toStdString());

    EXPECT_EQ(dataFolder(DataFolder::Data).dir, "./data/") << "the folders start from their defaults";
    EXPECT_EQ(dataFolder(DataFolder::Textures).dir, "tex/");
    EXPECT_TRUE(realTimeFlag());
    EXPECT_EQ(spaceTrackball().mass, 5.0f);
    EXPECT_EQ(spaceTrackball().friction, 3.0f);
    // PlntTrackballFriction sets both ground filters, and ZoomLeverMass sets both the space zoom
    // lever and the field-of-view lever.
    EXPECT_EQ(groundAzimuthFilter().friction, 4.0f);
    EXPECT_EQ(groundAltitudeFilter().friction, 4.0f);
    EXPECT_EQ(spaceZoomLever().mass, 6.0f);
    EXPECT_EQ(fovLever().mass, 6.0f);
    EXPECT_EQ(menuFadingDuration(), 0.5f);
    EXPECT_EQ(movieFadingDuration(), 3.0f);
    EXPECT_EQ(Script::instance()->timeLimit(), 0.5);
    // The limit of 1 is raised to minMemoryLimitMb and stored in bytes, shifted left by 20.
    EXPECT_EQ(Script::instance()->memoryLimit(), std::size_t(Script::minMemoryLimitMb) << 20) << "clamped";

    // A folder without a settings file gives every default.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // With no file, Textures returns to "./textures/", real-time mode is off, the trackball mass
    // is the Settings default and the script time limit is its default.
    Core::readStartupSettings(empty.path().toStdString());
    EXPECT_EQ(dataFolder(DataFolder::Textures).dir, "./textures/");
    EXPECT_FALSE(realTimeFlag());
    EXPECT_EQ(spaceTrackball().mass, Settings().inertia.trackballMass);
    EXPECT_EQ(Script::instance()->timeLimit(), Script::defaultTimeLimit);
    // Folders are restored and the script singleton is shut down so later tests see fresh state.
    initDataFolders();
    Script::shutdown();
}

// --- Controller dispatch ---

class DispatchTest : public SceneFixture {
public:
    void press(int button)
    {
        // Pressed with an edge: a button pushed down in this update.
        buttons[button].pressed = 1;
        buttons[button].edge = 1;
    }
    // Held down since an earlier update: pressed, with no edge.
    void hold(int button) { buttons[button].pressed = 1; }
    // A device button that was let go in this update: an edge, but not pressed.
    void release(int button)
    {
        buttons[button].previous = 1;
        buttons[button].edge = 1;
    }
    // Returns dispatchControllerInput's result; every layout case expects true, a slave false.
    bool dispatch() { return dispatchControllerInput(axes, buttons); }

    ControllerAxes axes {};
    ControllerButtons buttons {};
};

TEST_F(DispatchTest, EachScreenModeHasItsLayout)
{
    const struct {
        const char* name;
        uint8_t mode;
        std::function<void(DispatchTest&)> input;
        std::function<bool(DispatchTest&)> result;
    } cases[] = {
        { "scene START opens the titles", SCREEN_SCENE, [](DispatchTest& t) { t.press(BTN_START); },
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_TITLE; } },
        { "scene SELECT shows the pointer", SCREEN_SCENE, [](DispatchTest& t) { t.press(BTN_SELECT); },
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_POINTER; } },
        { "scene CIRCLE opens the menu", SCREEN_SCENE, [](DispatchTest& t) { t.press(BTN_CIR); },
            [](DispatchTest& t) { return sceneState().screenMode == SCREEN_MENU && t.menu.levels == 1; } },
        { "scene CIRCLE let go does nothing", SCREEN_SCENE, [](DispatchTest& t) { t.release(BTN_CIR); },
            [](DispatchTest& t) { return sceneState().screenMode == SCREEN_SCENE && t.menu.levels == 0; } },
        { "scene CROSS held enters setup", SCREEN_SCENE, [](DispatchTest& t) { t.hold(BTN_CRS); },
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_SETUP; } },
        { "scene TRIANGLE on the ground takes off", SCREEN_SCENE, [](DispatchTest& t) { t.press(BTN_TRI); },
            [](DispatchTest& t) { return t.camera.calls == Strings { "take off" }; } },
        { "scene TRIANGLE in space lands", SCREEN_SCENE,
            [](DispatchTest& t) {
                sceneState().cameraMode = CAMERA_HIPPARCOS;
                t.press(BTN_TRI);
            },
            [](DispatchTest& t) { return t.camera.calls == Strings { "land" }; } },
        { "scene L1 steps the date back", SCREEN_SCENE, [](DispatchTest& t) { t.press(BTN_L1); },
            [](DispatchTest&) { return pendingTime() == simulationTime() - timeStepState().length; } },
        { "scene axes turn the space view", SCREEN_SCENE,
            [](DispatchTest& t) {
                sceneState().cameraMode = CAMERA_HIPPARCOS;
                // Axis values are scaled by 1000: 500 on the first axis gives half the navigation
                // speed as rotation, and -1000 on the third gives the full speed as zoom with the
                // sign turned.
                t.axes[0].value = 500;
                t.axes[2].value = -1000;
            },
            [](DispatchTest&) {
                const float speed = navigationSpeed();
                return navigationInput().rotationX == 0.5f * speed && navigationInput().zoom == speed;
            } },
        { "scene axes turn the ground view", SCREEN_SCENE, [](DispatchTest& t) { t.axes[1].value = 1000; },
            [](DispatchTest&) { return navigationInput().altitude == -navigationSpeed(); } },
        { "setup R1 steps the unit up", SCREEN_SETUP,
            [](DispatchTest& t) {
                // In setup, CROSS must stay held; with no input the screen goes back to the scene,
                // as the empty case shows.
                t.hold(BTN_CRS);
                t.press(BTN_R1);
            },
            [](DispatchTest&) {
                // R1 moves the time step to 3 and selects the time-step item.
                return timeStepState().step == 3 && sceneState().setupItem == SETUP_TIME_STEP;
            } },
        { "setup L2 narrows the eyes", SCREEN_SETUP,
            [](DispatchTest& t) {
                t.hold(BTN_CRS);
                t.press(BTN_L2);
            },
            [](DispatchTest&) { return std::fabs(screenConfig().stereoSeparation() - 6.3f) < 1e-5f; } },
        { "setup L2 and R2 restore the separation", SCREEN_SETUP,
            [](DispatchTest& t) {
                // From a separation of 9, L2 held with R2 pressed gives 6.4, while L2 pressed
                // alone from the start gives 6.3.
                screenConfig().setStereoEye(9.0f, 'C');
                t.hold(BTN_CRS);
                t.hold(BTN_L2);
                t.press(BTN_R2);
            },
            [](DispatchTest&) { return screenConfig().stereoSeparation() == 6.4f; } },
        { "setup SQUARE toggles city lights", SCREEN_SETUP,
            [](DispatchTest& t) {
                t.hold(BTN_CRS);
                t.press(BTN_SQR);
            },
            [](DispatchTest& t) { return t.bodies.cityLightToggles == 1; } },
        { "setup first axis steps the planet scale", SCREEN_SETUP,
            [](DispatchTest& t) {
                t.hold(BTN_CRS);
                t.axes[0].value = 800;
                // The axis carries an edge; the result only requires the scale to have left the
                // first preset.
                t.axes[0].edge = 1;
            },
            [](DispatchTest& t) { return t.bodies.planetScale() != planetScalePresets()[0]; } },
        { "setup left when CROSS is let go", SCREEN_SETUP, [](DispatchTest&) {},
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_SCENE; } },
        { "menu DOWN wraps to the first item", SCREEN_MENU,
            [](DispatchTest& t) {
                t.menu.levels = 1;
                // Index 2 is the last of the fixture menu's three items, so DOWN wraps to 0 and UP
                // from 0 wraps to 2.
                t.menu.current = 2;
                t.press(BTN_DOWN);
            },
            [](DispatchTest& t) { return t.menu.current == 0; } },
        { "menu UP wraps to the last item", SCREEN_MENU,
            [](DispatchTest& t) {
                t.menu.levels = 1;
                t.press(BTN_UP);
            },
            [](DispatchTest& t) { return t.menu.current == 2; } },
        { "menu CIRCLE enters", SCREEN_MENU,
            [](DispatchTest& t) {
                t.menu.levels = 1;
                t.press(BTN_CIR);
            },
            [](DispatchTest& t) { return t.menu.levels == 2; } },
        { "menu CROSS closes", SCREEN_MENU,
            [](DispatchTest& t) {
                t.menu.levels = 1;
                t.press(BTN_CRS);
            },
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_SCENE; } },
        { "menu fourth axis turns it", SCREEN_MENU, [](DispatchTest& t) { t.axes[3].value = -1000; },
            [](DispatchTest&) { return std::fabs(sceneState().menuAngle - 359.3f) < 1e-4f; } },
        { "pointer CROSS hides it", SCREEN_POINTER, [](DispatchTest& t) { t.press(BTN_CRS); },
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_SCENE; } },
        { "pointer axes turn it and keep it beyond the near limit", SCREEN_POINTER,
            [](DispatchTest& t) {
                // The pointer starts at z = 50; with both axes at full scale, x becomes 0.7 and z
                // stops at 1.5 × nearZ instead of coming nearer.
                sceneState().pointerPosition = Vector3f(0, 0, 50);
                t.axes[0].value = 1000;
                t.axes[2].value = -1000;
            },
            [](DispatchTest&) {
                const Vector3f p = sceneState().pointerPosition;
                return p.x == 0.7f && p.z == 1.5f * screenConfig().geometry().nearZ;
            } },
        { "image CIRCLE closes it", SCREEN_IMAGE,
            [](DispatchTest& t) {
                // CIRCLE returns to the screen saved in imageReturnMode, here the menu.
                sceneState().imageReturnMode = SCREEN_MENU;
                t.press(BTN_CIR);
            },
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_MENU; } },
        // No menu level is open: the chart returns to the scene.
        { "chart CROSS closes it", SCREEN_CHART, [](DispatchTest& t) { t.press(BTN_CRS); },
            [](DispatchTest& t) {
                // Closing the chart also sends "cmd 15".
                return sceneState().screenMode == SCREEN_SCENE && t.sender.messages == Strings { "cmd 15" };
            } },
        { "title CIRCLE goes on", SCREEN_TITLE, [](DispatchTest& t) { t.press(BTN_CIR); },
            [](DispatchTest& t) { return t.titles.steps == 1; } },
        { "title CROSS leaves", SCREEN_TITLE, [](DispatchTest& t) { t.press(BTN_CRS); },
            [](DispatchTest&) { return sceneState().screenMode == SCREEN_SCENE; } },
        { "open media CIRCLE plays whatever the screen", SCREEN_MENU,
            [](DispatchTest& t) {
                // With media open, CIRCLE plays it and sends "cmd 11", even on the menu screen.
                t.media.open = true;
                t.press(BTN_CIR);
            },
            [](DispatchTest& t) { return t.media.playing && t.sender.messages == Strings { "cmd 11" }; } },
        { "open media L2 and R1", SCREEN_SCENE,
            [](DispatchTest& t) {
                t.media.open = true;
                t.press(BTN_L2);
                // L2 and R1 pressed together log "start" and then "seek 0.1".
                t.press(BTN_R1);
            },
            [](DispatchTest& t) {
                return t.media.calls == Strings { "start", "seek 0.1" };
            } },
        { "open media CROSS closes it", SCREEN_SCENE,
            [](DispatchTest& t) {
                t.media.open = true;
                t.press(BTN_CRS);
            },
            [](DispatchTest& t) { return !t.media.open && sceneState().screenMode == SCREEN_SCENE; } },
    };
    for (const auto& c : cases) {
        // Each case re-runs SetUp and clears axes and buttons before setting its screen mode, so
        // nothing carries over between cases.
        SetUp();
        axes = {};
        buttons = {};
        sceneState().screenMode = c.mode;
        c.input(*this);
        EXPECT_TRUE(dispatch()) << c.name;
        EXPECT_TRUE(c.result(*this)) << c.name;
    }
}

TEST_F(DispatchTest, SquareTurnsEveryLabelOnThenOff)
{
    setStarFlags(1);
    press(BTN_SQR);
    // The first dispatch sets every label flag, bit 1 of the star flags, the low two constellation
    // bits on the ground, the ecliptic grid and the info display.
    dispatch();
    for (int c = 0; c < DISPLAY_CLASS_COUNT; ++c)
        EXPECT_TRUE(testDisplayFlag(c, DISPLAY_LABELS)) << c;
    EXPECT_EQ(sceneState().starFlags & 2, 2);
    EXPECT_EQ(sceneState().constellationFlags & 3, 3) << "on the ground";
    EXPECT_TRUE(sceneState().eclipticGrid);
    EXPECT_TRUE(timeStepState().infoVisible);

    // The buttons are not reset, so the same press dispatched again turns every one of them back
    // off.
    dispatch();
    for (int c = 0; c < DISPLAY_CLASS_COUNT; ++c)
        EXPECT_FALSE(testDisplayFlag(c, DISPLAY_LABELS)) << c;
    EXPECT_EQ(sceneState().starFlags & 2, 0);
    EXPECT_EQ(sceneState().constellationFlags & 3, 0);
    EXPECT_FALSE(sceneState().eclipticGrid);
    EXPECT_FALSE(timeStepState().infoVisible);
}

TEST_F(DispatchTest, ASlaveDispatchesNothing)
{
    // As a network slave both dispatchers return false and the screen stays on the scene.
    setNetworkSlave(true);
    press(BTN_CIR);
    EXPECT_FALSE(dispatch());
    EXPECT_FALSE(dispatchInput());
    EXPECT_EQ(sceneState().screenMode, SCREEN_SCENE);
}

} // namespace
