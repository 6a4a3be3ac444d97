#pragma once
// The application core hosted by the OpenGL view: start-up, the steps of the frame loop and the
// mouse. The update advances the script waits, the interpolators, the inertial navigation with the
// fades and the simulated time, and the frame countdown (path playback, the title steps); the paint
// applies the pending time, fills the render context and draws the passes (core/frame/FrameDrawing.h
// names the phases).

#include <core/input/ViewInput.h>

#include <cstdint>
#include <string>

// Button codes of the mouse calls.
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_MIDDLE = 2;
constexpr int MOUSE_RIGHT = 4;

// The OpenGL viewport and the view window of the mouse (ViewInput.h) for a view of w x h pixels;
// ignored when either side is 0.
void setViewport(int width, int height);

class Core {
public:
    int dragButton = 0; // 0 none, or one of the MOUSE_ codes
    int pressX = 0; // the point of the last press
    int pressY = 0;

    // Start-up of the scene, run once from the view's first initialisation with the context current:
    // the settings and the label fonts, initApplication, the media stage (core/host/StartupSteps.h), the
    // default panel colours, initGraphics, the container stage, the scene units, the places file,
    // the start-up script and the last stage.
    void startup();
    // The window geometry, the display flags and the landing place, the data stage, the controller
    // mapping (the controller opens after the first frame), the registry stage and the initial
    // time (the evening of the current local day).
    static void initApplication();
    // The GL state, the label ruby, the lights, the drawers' resources and the display-list stage,
    // the texture folder and the texture stage ("Completed" last). The context is current.
    static void initGraphics();
    // The first step of the start-up, before anything is loaded: the data folders back to their
    // defaults, then the settings file of this computer (and its camera file) read from `folder`,
    // then the navigation filters, the fade durations, the real-time flag and the script host's
    // limits (when the host exists) configured from them.
    static void readStartupSettings(const std::string& folder = ".");
    // Once per frame while the view has the keyboard focus in the active window: clears the
    // navigation input rates, then polls the input bindings.
    void idle();
    // One update of the frame loop.
    void update();
    // The same at a given multimedia clock value (ms) and script clock (ms).
    void updateAt(uint32_t nowMs, double scriptClockMs);
    // Draws one frame into the current context: while a movie or sound is open only clears it;
    // otherwise the phases of core/frame/FrameDrawing.h, then the zoom buttons. Records the frame-rate
    // sample (core/frame/FrameRate.h) in both cases. Once the first frame after the start-up is drawn,
    // the game controller opens (its mapping is set by the start-up) and the first-frame stage
    // runs (core/host/StartupSteps.h): in a call posted to the event loop, or at the start of the next
    // paint if that comes first.
    void paint();
    // The view's size in device pixels: the viewport and the on-screen buttons (context current).
    void resize(int width, int height);
    // Releases what the start-up created, the drawers' GL resources first, and the game controller
    // (context current).
    void shutdown();

    // What the slave's link does on its commands 3 and 4 (link lost): nothing.
    static void linkCommand(uint8_t code) { }

    // --- The mouse, at window points in device pixels (ViewInput.h) ---
    // A release ends the drag of its button (the left one, in click selection mode, selects when the
    // pointer moved less than 2 pixels from the press; the middle one runs
    // "Camera:toggleModeTo();"). A press starts the left or zoom drag, becomes the drag button and
    // press point, and selects in mouse-over selection mode.
    void mouseButton(int button, bool pressed, int x, int y);
    void mouseDoubleClick(int x, int y);
    // Continues the left or zoom drag, or else hovers the on-screen buttons; selects in mouse-over
    // mode. True when the move needs a redraw.
    bool mouseMove(int x, int y);
    void wheel(int delta, int x, int y);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const LeftDrag& leftDrag() const { return m_leftDrag; }
    const ZoomDrag& zoomDrag() const { return m_zoomDrag; }

private:
    int m_width = 0;
    int m_height = 0;
    static constexpr int kFramesBetweenTrims = 300;
    int m_framesSinceTrim = 0;
    bool m_interpolationRan = false; // an interpolator ran in the previous update
    LeftDrag m_leftDrag;
    ZoomDrag m_zoomDrag;
};
