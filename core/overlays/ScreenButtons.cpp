/*
 * Keeps the four on-screen buttons in one static instance, and handles their placement, hit tests
 * and states, and the input they give each poll. layoutZoomButtons places them from the view size.
 * The mouse's hover and press tests set their states, and applyScreenButtons turns pressed states
 * into zoom input and time steps. Until the first layout every button sits at x1 = y1 = x2 = y2 =
 * 0, so it contains only the point (0, 0).
 */
#include <core/overlays/ScreenButtons.h>

#include <core/model/InertialNavigation.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/registries/CameraTarget.h>

namespace {

// The layout spaces the buttons by this constant, while place() sizes each square from the
// button's own size field (24 by default).
constexpr int kButtonSize = 24;

template <typename F> bool forEachButton(F test)
{
    ScreenButtons& b = screenButtons();
    // Every button is tested, whatever the earlier ones answered.
    const bool timeBack = test(b.timeBack);
    const bool timeForward = test(b.timeForward);
    const bool zoomIn = test(b.zoomIn);
    const bool zoomOut = test(b.zoomOut);
    return timeBack || timeForward || zoomIn || zoomOut;
}

} // namespace

void vln_screen_button::place(int x, int y)
{
    x1 = x;
    y1 = y;
    x2 = x + size;
    y2 = y + size;
}

bool vln_screen_button::contains(int x, int y) const
{
    // The bounds are inclusive: place(1000, 0) with size 24 covers x 1000..1024.
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool vln_screen_button::pressTest(int x, int y)
{
    const int before = state;
    // Each call overwrites the state, so a press test also clears a hovered state; a repeated
    // press at the same point returns false.
    state = contains(x, y) ? BUTTON_PRESSED : BUTTON_NORMAL;
    return state != before;
}

bool vln_screen_button::hoverTest(int x, int y)
{
    const int before = state;
    // A hover test also replaces a pressed state: a point inside gives hovered, not pressed.
    state = contains(x, y) ? BUTTON_HOVERED : BUTTON_NORMAL;
    return state != before;
}

ScreenButtons& screenButtons()
{
    static ScreenButtons buttons;
    return buttons;
}

void resetScreenButtons()
{
    // Assigning a fresh value restores the defaults: state normal, corners 0 and size 24.
    screenButtons() = ScreenButtons();
}

void layoutZoomButtons(int width, int height)
{
    if (width == 0 || height == 0)
        return;
    ScreenButtons& b = screenButtons();
    // For an 800 x 600 view: time back (752, 0), time forward (776, 0), zoom in (776, 552), zoom
    // out (776, 576).
    b.timeBack.place(width - 2 * kButtonSize, 0);
    b.timeForward.place(width - kButtonSize, 0);
    b.zoomIn.place(width - kButtonSize, height - 2 * kButtonSize);
    b.zoomOut.place(width - kButtonSize, height - kButtonSize);
}

bool isOnScreenButton(int x, int y)
{
    return forEachButton([x, y](const vln_screen_button& b) { return b.contains(x, y); });
}

bool hoverScreenButtons(int x, int y)
{
    return forEachButton([x, y](vln_screen_button& b) { return b.hoverTest(x, y); });
}

void stepTimeByScreenButtons()
{
    const ScreenButtons& b = screenButtons();
    // While the camera target moves, no time step runs; when both time buttons are held, both
    // steps run, back first.
    if (sceneServices().camera->isTargetMoving())
        return;
    if (b.timeBack.isPressed())
        stepTimeByUnit(-1);
    if (b.timeForward.isPressed())
        stepTimeByUnit(1);
}

int screenButtonZoomRate()
{
    const ScreenButtons& b = screenButtons();
    // When both zoom buttons are pressed, zoom in wins.
    if (b.zoomIn.isPressed())
        return 1;
    if (b.zoomOut.isPressed())
        return -1;
    return 0;
}

// The default of the frame service: the on-screen buttons, as the input bindings apply them.
void FrameServices::dispatchInput()
{
    applyScreenButtons();
}

void applyScreenButtons()
{
    // In other screen modes the buttons give neither zoom input nor time steps.
    if (screenModes().screenMode != SCREEN_SCENE)
        return;
    const int rate = screenButtonZoomRate();
    // For example navigationSpeed() = 0.5 with zoom out held gives a zoom of 10 x 0.5 x -1 = -5.
    const float zoom = 10.0f * navigationSpeed() * float(rate);
    const NavigationInput in = navigationInput();
    if (screenModes().cameraMode == CAMERA_HIPPARCOS) {
        // In the trackball mode input is set only while a zoom button is held; the rotations pass
        // through unchanged.
        if (rate != 0)
            setTrackballInput(
                in.rotationX, in.rotationY, in.rotationZ, isCameraInterpolating() ? 0.0f : zoom);
    } else {
        // Here the lever input is set every poll, and the field of view keeps its current value
        // when no zoom button is held.
        setZoomLeverInput(in.azimuth, in.altitude, rate != 0 ? zoom : in.fov);
    }
    stepTimeByScreenButtons();
}

ZoomButtonsDrawer& zoomButtonsDrawer()
{
    static ZoomButtonsDrawer drawer;
    return drawer;
}
