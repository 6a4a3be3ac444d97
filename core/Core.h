#pragma once
// The application core hosted by the OpenGL view: start-up, the steps of the frame loop and the
// mouse. The frame steps are thin for now: the update advances the script waits and the paint clears
// the view.

// Button codes of the mouse calls.
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_MIDDLE = 2;
constexpr int MOUSE_RIGHT = 4;

class Core {
public:
    int dragButton = 0; // 0 none, or one of the MOUSE_ codes
    int pressX = 0;
    int pressY = 0;

    // Start-up of the scene, run once from the view's first initialisation with the context current.
    void startup();
    // Once per frame while the view has the keyboard focus in the active window: polls the input.
    void idle();
    // One update of the frame loop.
    void update();
    // Draws one frame into the current context.
    void paint();
    // The view's size in pixels.
    void resize(int width, int height);
    // Releases what the start-up created (context current).
    void shutdown();

    void mouseButton(int button, bool pressed, int x, int y);
    void mouseDoubleClick(int x, int y);
    // True when the move needs a redraw.
    bool mouseMove(int x, int y);
    void wheel(int delta, int x, int y);

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
};
