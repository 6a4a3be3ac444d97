#pragma once
// The four small buttons in the view's right-hand corners: a minus and a plus at the top that step
// the simulated time, and a minus and a plus at the bottom that zoom, while the left mouse button
// holds them. The mouse sets their states (press and hover tests), the input poll reads them once a
// frame (applyScreenButtons), and the last pass of the frame draws the pair under the pointer.
//
// Coordinates are window pixels of the view, origin top left, y downward. GUI thread only.

#include <core/render/DrawPasses.h>

// Button states.
inline constexpr int BUTTON_NORMAL = 0;
inline constexpr int BUTTON_PRESSED = 1;
inline constexpr int BUTTON_HOVERED = 2;

class vln_screen_button {
public:
    virtual ~vln_screen_button() = default;

    int state = BUTTON_NORMAL;
    int size = 24;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // The button's square with its top left corner at (x, y).
    void place(int x, int y);
    // x1 <= x <= x2 and y1 <= y <= y2.
    bool contains(int x, int y) const;
    // Inside: pressed, outside: normal. True when the state changed.
    bool pressTest(int x, int y);
    // Inside: hovered, outside: normal. True when the state changed.
    bool hoverTest(int x, int y);
    bool isPressed() const { return state == BUTTON_PRESSED; }
    // Pressed or hovered.
    bool isLit() const { return state != BUTTON_NORMAL; }

    // Draws the sign in green about the button's centre, in the 2-D overlay mode (GL context
    // current): brightness 1 pressed, 0.7 hovered, 0.5 otherwise.
    virtual void draw() const = 0;
};

// A bar 0.6 size wide and 0.1 size high.
class vln_screen_button_minus : public vln_screen_button {
public:
    void draw() const override;
};

// The bar and a second one 0.1 size wide and 0.6 size high.
class vln_screen_button_plus : public vln_screen_button {
public:
    void draw() const override;
};

// The four buttons of the process, two minus buttons then two plus buttons.
struct ScreenButtons {
    vln_screen_button_minus timeBack;
    vln_screen_button_minus zoomIn; // towards the target
    vln_screen_button_plus timeForward;
    vln_screen_button_plus zoomOut;
};
ScreenButtons& screenButtons();
// All four back to normal at (0, 0).
void resetScreenButtons();

// Places the buttons for a view of w x h pixels: time back (w - 48, 0), time forward (w - 24, 0),
// zoom in (w - 24, h - 48), zoom out (w - 24, h - 24). Ignored when either side is 0.
void layoutZoomButtons(int width, int height);
// The point lies inside one of the four buttons (the plain inside test; no state changes).
bool isOnScreenButton(int x, int y);
// The hover test of all four; true when any state changed.
bool hoverScreenButtons(int x, int y);

// --- What an input poll does with the held buttons (in the scene screen mode) ---
// While the time-back (time-forward) button is held, one time step backwards (forwards) through the
// time setter, not while the camera target flies.
void stepTimeByScreenButtons();
// The zoom rate of the held zoom pair: +1 for zoom in, -1 for zoom out, 0 when neither is held.
int screenButtonZoomRate();
// The time step above, and the zoom pair as navigation input: while a zoom button is held, the space
// zoom input (0 while a camera move runs) or, on the ground, the field-of-view lever input becomes
// 10 x navigationSpeed() x the rate; the other inputs stay. On the ground the lever input is set in
// every poll, which ends a zoom landing's hold on the lever once no zoom is asked.
void applyScreenButtons();

// Draws the time pair while one of its buttons is pressed or hovered, and the zoom pair likewise,
// in the 2-D overlay mode over the current viewport; the GL state is restored.
void drawZoomButtons();

// The drawer of the last pass (DrawPass::ZoomButtons).
class ZoomButtonsDrawer : public Drawer {
public:
    void draw(const RenderContext&) override { drawZoomButtons(); }
};
ZoomButtonsDrawer& zoomButtonsDrawer();
