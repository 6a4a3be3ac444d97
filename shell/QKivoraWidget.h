#pragma once
// The OpenGL view: central widget of the main window and the only place where the scene is drawn.
// It hosts the application core, drives the frame loop with a zero-interval timer, forwards the
// mouse to the core, runs the nested loop in which a waiting script keeps the program alive, and
// installs the shell services (core/ShellServices.h) through which the scene reaches it, its main
// window (full screen, warnings) and the splash screen (progress messages, right- and
// bottom-aligned in white, shown at once).

#include <core/FrameLoop.h>
#include <core/Script.h>
#include <core/ShellServices.h>

#include <QOpenGLWidget>
#include <memory>
#include <string>

class Core;
class QTimer;
class ViewShell;

class QKivoraWidget : public QOpenGLWidget, public ScriptWaitLoop, public FrameLoopView {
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

    // Reads the last drawn frame from the view's framebuffer object (making the context current)
    // and writes it as a PNG file the right way up. False when nothing was drawn yet or the file
    // is not written.
    bool captureFrame(const std::string& path);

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

    // ScriptWaitLoop
    bool canWait() const override;
    void run() override { waitLoop(); }

    // FrameLoopView
    bool hasInputFocus() const override { return focusedInActiveWindow(); }
    void repaintView() override { update(); }

signals:
    void initialized();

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
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    bool focusedInActiveWindow() const;
    // A point of a mouse event in device pixels, as the core takes it.
    QPoint devicePoint(const QPointF& at) const;
    void drawFrame();

    std::unique_ptr<Core> m_core;
    std::unique_ptr<ViewShell> m_shell;
    int m_mouseButtons = 0;
    std::unique_ptr<QTimer> m_timer;
    bool m_interactive = true;
    bool m_redrawPending = true;
    int m_offscreenWidth = 1024;
    int m_offscreenHeight = 768;
    bool m_painting = false;
    bool m_forceRender = false;
    unsigned m_framesDrawn = 0; // frames drawn into the view's framebuffer object so far
    bool m_closing = false;
    bool m_startedUp = false;
};

// The view, set by its constructor (null before and after). The shell's own code (the main window,
// the tool windows, the widget containers of scripting/widgets) may use it; the scene reaches the
// view through ShellServices (core/ShellServices.h), which the view installs.
extern QKivoraWidget* glView;
