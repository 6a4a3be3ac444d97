#pragma once
// The OpenGL view: central widget of the main window and the only place where the scene is drawn.
// It hosts the application core, drives the frame loop with a zero-interval timer, forwards the
// mouse to the core, runs the nested loop in which a waiting script keeps the program alive, and
// installs the shell services (core/host/ShellServices.h) through which the scene reaches it, its main
// window (full screen), its notices (shell/QKivoraNotice.h) and the splash screen (progress messages, right-
// and bottom-aligned in white, shown at once).
//
// The scene is drawn straight into a native window of its own (a QWindow in a window container
// filling the widget) and swapped to it: no framebuffer object and no composition with the main
// window's raster widgets, which on a software renderer cost several full-window passes a frame.
// The native window takes no input: the mouse, the wheel, the keys and the focus go to this
// widget as to any widget. Its context shares with the application's other contexts.

#include <core/frame/FrameLoop.h>
#include <core/frame/FrameTick.h>
#include <core/host/Script.h>
#include <core/host/ShellServices.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

class Core;
class Image;
class QOpenGLContext;
class QTimer;
class QWindow;
class ViewShell;

class QKivoraWidget : public QWidget, public ScriptWaitLoop, public FrameLoopView {
    Q_OBJECT
public:
    explicit QKivoraWidget(QWidget* parent = nullptr);
    ~QKivoraWidget() override;

    Core* core() const { return m_core.get(); }

    // The view draws and takes the mouse (the renderer property "interactive").
    void setInteractive(bool on) { m_interactive = on; }
    bool isInteractive() const override { return m_interactive; }

    void requestRedraw() { m_redrawPending = true; }
    bool isRedrawPending() const override { return m_redrawPending; }

    // Draws one frame at once and shows it.
    void renderNow() override;
    // A frame is being painted (statements run during the paint must not start another).
    bool isPainting() const { return m_painting; }

    // Draws the frame again and writes it as a PNG file the right way up (read from the back
    // buffer before any swap). False when nothing was drawn yet or the file is not written.
    bool captureFrame(const std::string& path);
    // The frame drawn again and read back, the right way up (without alpha); null when the view
    // cannot draw yet.
    QImage grabFramebuffer();

    // The view's context: null until the view was first shown. makeCurrent makes it current on the
    // view's window (nothing without one); isValid: it exists.
    QOpenGLContext* context() const { return m_context.get(); }
    void makeCurrent();
    void doneCurrent();
    bool isValid() const { return m_context != nullptr; }

    // The nested loop of script waits: updates, paints and processes events while the script host
    // waits. Returns true.
    bool waitLoop();

    // A render size kept for the renderer properties renderWidth and renderHeight; ignored unless
    // ShellServices::acceptsOffscreenSize takes it (both sides greater than 0 and at most
    // ShellServices::maxOffscreenSide).
    void setOffscreenSize(int width, int height);
    int offscreenWidth() const { return m_offscreenWidth; }
    int offscreenHeight() const { return m_offscreenHeight; }

    // The program is closing: waits end and no new one starts.
    void setClosing();
    bool isClosing() const { return m_closing; }

    // ScriptWaitLoop
    bool canWait() const override;
    void run() override { waitLoop(); }

    // FrameLoopView
    bool hasInputFocus() const override { return focusedInActiveWindow(); }
    void repaintView() override { renderFrame(false); }

signals:
    void initialized();
    // A drawn frame was swapped to the view's window.
    void frameSwapped();

public slots:
    // The frame tick.
    void updateSlot();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Keys (not their auto-repeats), mouse buttons and the focus feed the key-state table
    // (foundation/KeyStateTable.h) that the input bindings and the controller's key stand-ins read;
    // keys go on to the main window.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The native window covers the widget: nothing is painted underneath.
    void paintEvent(QPaintEvent*) override { }
    // The context is current in all three. initializeGL runs once, when the view is first shown;
    // resizeGL before a frame whose size (device pixels) differs from the last one's.
    virtual void initializeGL();
    virtual void resizeGL(int width, int height);
    virtual void paintGL();

private:
    bool focusedInActiveWindow() const;
    // A point of a mouse event in device pixels, as the core takes it.
    QPoint devicePoint(const QPointF& at) const;
    void drawFrame();
    // Makes the context (once the native window exists) and runs initializeGL.
    void ensureContext();
    // Draws a frame (interactive, or forced) and swaps it to the window; unless forced, only while
    // the window is exposed.
    void renderFrame(bool force);
    // Draws a frame and reads it from the back buffer before the swap, bottom row first.
    bool readFrame(Image& image);
    // The frame size in device pixels.
    QSize frameSize() const;

    std::unique_ptr<Core> m_core;
    QWindow* m_window = nullptr; // owned by its container, a child of this widget
    QWidget* m_container = nullptr;
    std::unique_ptr<QOpenGLContext> m_context;
    QSize m_glSize; // the size resizeGL last had
    std::unique_ptr<ViewShell> m_shell;
    int m_mouseButtons = 0;
    std::unique_ptr<QTimer> m_timer;
    bool m_interactive = true;
    bool m_redrawPending = true;
    int m_offscreenWidth = 1024;
    int m_offscreenHeight = 768;
    bool m_painting = false;
    bool m_forceRender = false;
    unsigned m_framesDrawn = 0; // frames drawn so far
    bool m_closing = false;
    bool m_startedUp = false;
};

// The view, set by its constructor (null before and after). The shell's own code (the main window,
// the tool windows, the widget containers of scripting/widgets) may use it; the scene reaches the
// view through ShellServices (core/host/ShellServices.h), which the view installs.
extern QKivoraWidget* glView;
