// The corner buttons drawn by the last pass of a frame: only the pair under the pointer or held,
// green by state, with the GL state left as found; and the game controller that the start-up opens
// for the input bindings.
#include "tests/core/SceneTestSupport.h"
#include "tests/support/GlFixture.h"

#include <core/frame/Core.h>
#include <core/frame/ProcessState.h>
#include <core/host/StartupSteps.h>
#include <core/overlays/ScreenButtons.h>
#include <foundation/GameController.h>

#include <QCoreApplication>
#include <SDL2/SDL.h>

#include <GL/gl.h>

namespace {

class ScreenButtonsGlTest : public kvtest::GlFixture {
public:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        layoutZoomButtons(kWidth, kHeight);
    }
    void TearDown() override { resetProcessState(); }

    QImage draw()
    {
        return render(kWidth, kHeight, [] {
            kvtest::KeptGlState kept;
            glEnable(GL_BLEND);
            glColor3f(0.2f, 0.3f, 0.4f);
            drawZoomButtons();
            GLfloat colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "the state is restored";
            EXPECT_FLOAT_EQ(colour[1], 0.3f);
        });
    }
    // The green of the button's centre and of the point 0.25 size above it (inside the plus's
    // vertical bar, outside the minus).
    static std::pair<int, int> greens(const QImage& image, const vln_screen_button& b)
    {
        const int cx = b.x1 + b.size / 2;
        const int cy = b.y1 + b.size / 2;
        return { pixel(image, cx, cy).green(), pixel(image, cx, cy - b.size / 4).green() };
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;
};

TEST_F(ScreenButtonsGlTest, OnlyThePairUnderThePointerOrHeldIsDrawn)
{
    ScreenButtons& b = screenButtons();
    EXPECT_EQ(greens(draw(), b.timeForward), std::make_pair(0, 0)) << "nothing while no button is lit";

    b.timeForward.state = BUTTON_HOVERED;
    const QImage hovered = draw();
    savePng(hovered, "screen_buttons_time_hovered");
    EXPECT_NEAR(greens(hovered, b.timeForward).first, 178, 1) << "hovered: 0.7";
    EXPECT_NEAR(greens(hovered, b.timeForward).second, 178, 1) << "a plus";
    EXPECT_EQ(greens(hovered, b.timeBack), std::make_pair(128, 0)) << "its partner at 0.5, a minus";
    EXPECT_EQ(greens(hovered, b.zoomIn).first, 0) << "the other pair stays hidden";
    EXPECT_EQ(pixel(hovered, b.timeForward.x1 + 12, b.timeForward.y1 + 12).red(), 0);

    b.timeForward.state = BUTTON_NORMAL;
    b.zoomOut.state = BUTTON_PRESSED;
    const QImage pressed = draw();
    savePng(pressed, "screen_buttons_zoom_pressed");
    EXPECT_EQ(greens(pressed, b.zoomOut), std::make_pair(255, 255)) << "pressed: full green";
    EXPECT_EQ(greens(pressed, b.zoomIn), std::make_pair(128, 0));
    EXPECT_EQ(greens(pressed, b.timeForward).first, 0);
    // The bar is 0.6 size long: 4.8 to 19.2 pixels into a 24-pixel button.
    const int cy = b.zoomIn.y1 + 12;
    EXPECT_EQ(pixel(pressed, b.zoomIn.x1 + 6, cy).green(), 128);
    EXPECT_EQ(pixel(pressed, b.zoomIn.x1 + 3, cy).green(), 0);
}

// The start-up sets the mapping; once the first frame is drawn (not within it) the controller opens
// with the rest of the first-frame stage; the input bindings then read the virtual device through
// the multimedia view.
TEST_F(ScreenButtonsGlTest, StartupOpensTheControllerForTheInputBindings)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, 16, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    ASSERT_NE(handle, nullptr);
    SDL_JoystickSetVirtualButton(handle, 2, 1);

    int firstFrameSteps = 0;
    addStartupStep(StartupStage::FirstFrame, "", [&firstFrameSteps] { ++firstFrameSteps; });
    Core core;
    makeCurrent();
    kvtest::KeptGlState viewState;
    core.startup();
    EXPECT_FALSE(Joystick::instance().isPresent()) << "not before the first frame";
    EXPECT_EQ(firstFrameSteps, 0);
    core.resize(64, 64);
    core.paint();
    EXPECT_FALSE(Joystick::instance().isPresent()) << "not within the first frame";
    EXPECT_EQ(firstFrameSteps, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(firstFrameSteps, 1) << "after the first frame, from the event loop";
    core.paint();
    EXPECT_EQ(firstFrameSteps, 1) << "once";
    clearStartupSteps();
    MultimediaJoystickState state;
    EXPECT_TRUE(Joystick::instance().isPresent());
    EXPECT_TRUE(Joystick::instance().readMultimedia(state));
    EXPECT_EQ(state.buttons, 0x4u);
    EXPECT_EQ(controllerButtons()[BTN_START].key, 'W') << "the mapping came first";
    makeCurrent();
    core.shutdown();
    EXPECT_FALSE(Joystick::instance().isPresent()) << "released at shutdown";

    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

} // namespace
