#include <shell/QKivoraWidget.h>

#include <core/frame/Core.h>
#include <core/host/Application.h>
#include <core/host/StartupSteps.h>
#include <core/model/SceneRedraw.h>
#include <core/sync/NetSync.h>
#include <foundation/Cp932.h>
#include <foundation/Image.h>
#include <foundation/KeyStateTable.h>
#include <foundation/gl/GlHelpers.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QKivoraNotice.h>
#include <shell/QKivoraSplashScreen.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <GL/gl.h>

#include <cstring>

QKivoraWidget* glView = nullptr;

namespace {

// The splash screen of the process: made by the first initialisation of a view, kept alive so that
// late progress messages have somewhere to go, deleted with the view that made it.
QKivoraSplashScreen* splash = nullptr;
// The program starts up in the first view whose context is made; once that view has gone (and shut
// the core down), the next view made starts it again.
bool firstInitialisation = true;

int buttonCode(Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        return MOUSE_LEFT;
    if (buttons & Qt::MiddleButton)
        return MOUSE_MIDDLE;
    if (buttons & Qt::RightButton)
        return MOUSE_RIGHT;
    return 0;
}

// Clears a flag when a scope ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The native window the scene is drawn into. It takes no input (the widget around it gets the
// events) and asks for a redraw when it is exposed again.
class ViewWindow : public QWindow {
public:
    explicit ViewWindow(std::function<void()> exposed)
        : m_exposed(std::move(exposed))
    {
        setSurfaceType(QSurface::OpenGLSurface);
        setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        // Opaque: a compositing window manager must not show through what the scene leaves in
        // alpha. The swap interval stays the default, so where the display syncs the swap paces the
        // frame loop as the composed frames did.
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setAlphaBufferSize(0);
        setFormat(format);
    }

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed())
            m_exposed();
    }

private:
    std::function<void()> m_exposed;
};

} // namespace

// The shell as the scene sees it: this view, its main window and the splash screen.
class ViewShell : public ShellServices {
public:
    explicit ViewShell(QKivoraWidget& view)
        : m_view(view)
    {
    }

    bool captureFrame(const std::string& path) override { return m_view.captureFrame(path); }
    void showProgress(const std::string& text) override
    {
        if (!splash)
            return;
        splash->showMessage(cp932ToQString(text), Qt::AlignRight | Qt::AlignBottom, Qt::white);
        QCoreApplication::processEvents();
    }
    void showDataNotice(const std::string& text) override
    {
        if (!splash)
            return;
        splash->addNotice(cp932ToQString(text));
        if (!splash->isVisible()) {
            // After the start-up (a model read once the first frame is drawn): the splash with its
            // notices comes back for as long as it stays for the start-up's.
            splash->show();
            QTimer::singleShot(QKivoraSplashScreen::noticeMilliseconds, splash, &QWidget::close);
        } else if (!m_view.isPainting()) {
            QCoreApplication::processEvents();
        }
    }
    void processEvents() override { QCoreApplication::processEvents(); }
    bool isClosing() const override { return m_view.isClosing(); }
    void showNotice(const std::string& text) override
    {
        if (!m_notice)
            m_notice = new QKivoraNotice(&m_view);
        m_notice->showText(cp932ToQString(text));
    }
    bool isInteractive() const override { return m_view.isInteractive(); }
    void setInteractive(bool on) override { m_view.setInteractive(on); }
    void renderNow() override { m_view.renderNow(); }
    bool isPainting() const override { return m_view.isPainting(); }
    bool isContextCurrent() const override
    {
        return m_view.context() && QOpenGLContext::currentContext() == m_view.context();
    }
    void setOffscreenSize(int width, int height) override { m_view.setOffscreenSize(width, height); }
    int offscreenWidth() const override { return m_view.offscreenWidth(); }
    int offscreenHeight() const override { return m_view.offscreenHeight(); }
    void setFullScreen(bool on) override
    {
        if (mainWindow)
            mainWindow->setFullScreen(on);
        m_view.setFocus();
    }
    bool isFullScreen() const override { return mainWindow && mainWindow->isFullScreen(); }
    void refreshPlaceWindow() override
    {
        if (mainWindow)
            mainWindow->refreshPlaceSetting();
    }
    void selectCurrentPlace() override
    {
        if (mainWindow)
            mainWindow->selectCurrentPlace();
    }

private:
    QKivoraWidget& m_view;
    QKivoraNotice* m_notice = nullptr; // a child of the view, made at the first notice
};

QKivoraWidget::QKivoraWidget(QWidget* parent)
    : QWidget(parent)
    , m_core(std::make_unique<Core>())
    , m_shell(std::make_unique<ViewShell>(*this))
    , m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(0);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_window = new ViewWindow([this] { m_redrawPending = true; });
    m_container = QWidget::createWindowContainer(m_window, this);
    // The container passes the mouse on to this widget and never takes the focus.
    m_container->setFocusPolicy(Qt::NoFocus);
    m_container->setMouseTracking(true);
    m_container->setGeometry(rect());
    glView = this;
    setRedrawHandler([this] { m_redrawPending = true; });
    installShellServices(m_shell.get());
}

QKivoraWidget::~QKivoraWidget()
{
    m_timer->stop();
    if (Script::exists() && Script::instance()->waitLoop() == this)
        Script::instance()->setWaitLoop(nullptr);
    if (m_startedUp) {
        makeCurrent();
        m_core->shutdown();
        doneCurrent();
        delete splash;
        splash = nullptr;
        firstInitialisation = true;
    }
    m_context.reset();
    m_core.reset();
    m_timer.reset();
    if (glView == this) {
        glView = nullptr;
        setRedrawHandler(nullptr);
    }
    if (&shellServices() == m_shell.get())
        installShellServices(nullptr);
}

void QKivoraWidget::setOffscreenSize(int width, int height)
{
    if (ShellServices::acceptsOffscreenSize(width, height)) {
        m_offscreenWidth = width;
        m_offscreenHeight = height;
    }
}

void QKivoraWidget::setClosing()
{
    m_closing = true;
}

bool QKivoraWidget::canWait() const
{
    return !m_painting && !m_closing && !QCoreApplication::closingDown();
}

bool QKivoraWidget::focusedInActiveWindow() const
{
    return hasFocus() && window()->isActiveWindow();
}

void QKivoraWidget::makeCurrent()
{
    if (m_context)
        m_context->makeCurrent(m_window);
}

void QKivoraWidget::doneCurrent()
{
    if (m_context)
        m_context->doneCurrent();
}

QSize QKivoraWidget::frameSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

void QKivoraWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The container, a child, was shown first: its window exists in the main window's.
    ensureContext();
}

void QKivoraWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_container->setGeometry(rect());
    m_redrawPending = true;
    // A view shown while it had no size gets its context once it has one.
    if (isVisible() && m_window->isVisible())
        ensureContext();
}

void QKivoraWidget::ensureContext()
{
    if (m_context || size().isEmpty())
        return;
    if (!m_window->handle())
        m_window->create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(m_window->requestedFormat());
    context->setShareContext(QOpenGLContext::globalShareContext());
    context->setScreen(m_window->screen());
    if (!context->create()) {
        qWarning("The view's OpenGL context could not be made");
        return;
    }
    m_context = std::move(context);
    makeCurrent();
    initializeGL();
}

void QKivoraWidget::initializeGL()
{
    if (!firstInitialisation)
        return;
    firstInitialisation = false;
    m_startedUp = true;

    {
        StartupStepTimer timer("splash screen");
        splash = new QKivoraSplashScreen;
        splash->setVersionText(QString::fromLatin1(applicationVersionText));
        splash->show();
        QCoreApplication::processEvents();
    }

    m_core->startup();
    Script::instance()->setWaitLoop(this);

    // Closed at once: the main window is mapped when its show, which runs this start-up, returns
    // (waiting here for it to be exposed would only time out). A splash that lists missing data
    // stays a while, so that it can be read.
    if (splash->notices().isEmpty())
        splash->close();
    else
        QTimer::singleShot(QKivoraSplashScreen::noticeMilliseconds, splash, &QWidget::close);

    connect(m_timer.get(), &QTimer::timeout, this, &QKivoraWidget::updateSlot);
    m_timer->start();
    StartupStepTimer timer("tool windows restored");
    emit initialized();
}

void QKivoraWidget::resizeGL(int width, int height)
{
    const qreal ratio = devicePixelRatioF();
    m_core->resize(static_cast<int>(width * ratio), static_cast<int>(height * ratio));
}

void QKivoraWidget::drawFrame()
{
    FlagScope painting(m_painting);
    const qreal ratio = devicePixelRatioF();
    m_core->resize(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    m_core->paint();
    glFlush();
    m_redrawPending = false;
    ++m_framesDrawn;
}

void QKivoraWidget::paintGL()
{
    if (m_interactive || m_forceRender)
        drawFrame();
}

void QKivoraWidget::renderFrame(bool force)
{
    if (!m_context || !isVisible() || m_painting || (!force && !m_window->isExposed()))
        return;
    FlagScope forced(m_forceRender);
    m_forceRender = force;
    makeCurrent();
    const QSize size = frameSize();
    if (size != m_glSize) {
        m_glSize = size;
        resizeGL(width(), height());
    }
    const unsigned drawn = m_framesDrawn;
    paintGL();
    if (m_framesDrawn == drawn)
        return;
    m_context->swapBuffers(m_window);
    emit frameSwapped();
}

void QKivoraWidget::renderNow()
{
    renderFrame(true);
}

void QKivoraWidget::updateSlot()
{
    frameTick(*this, *m_core);
}

bool QKivoraWidget::readFrame(Image& image)
{
    if (!m_context || width() <= 0 || height() <= 0)
        return false;
    makeCurrent();
    // The back buffer holds no frame after a swap: the frame is drawn again and read before the
    // next one (while a frame is being drawn, as far as it has got).
    if (!m_painting) {
        FlagScope force(m_forceRender);
        drawFrame();
    }
    const QSize size = frameSize();
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    if (readFramebuffer != 0)
        return false; // a drawer's own framebuffer is bound
    return readFramebufferRect(image, 0, 0, size.width(), size.height());
}

bool QKivoraWidget::captureFrame(const std::string& path)
{
    if (!m_startedUp)
        return false;
    Image image;
    // Image rows run bottom first, as OpenGL reads them; the PNG writer turns them the right way up.
    return readFrame(image) && image.savePng(path);
}

QImage QKivoraWidget::grabFramebuffer()
{
    Image image;
    if (!readFrame(image))
        return QImage();
    QImage frame(image.width(), image.height(), QImage::Format_RGB888);
    const size_t rowBytes = static_cast<size_t>(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame.scanLine(y), image.data() + rowBytes * static_cast<size_t>(image.height() - 1 - y),
            rowBytes);
    return frame;
}

bool QKivoraWidget::waitLoop()
{
    Script* script = Script::instance();
    while (script->isWaiting() && canWait()) {
        drainSyncMessages();
        if (m_interactive) {
            if (focusedInActiveWindow())
                m_core->idle();
            m_core->update();
            renderFrame(false);
        } else if (m_redrawPending) {
            renderNow();
        }
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents();
    m_redrawPending = true;
    return true;
}

QPoint QKivoraWidget::devicePoint(const QPointF& at) const
{
    return (at * devicePixelRatioF()).toPoint();
}

void QKivoraWidget::mousePressEvent(QMouseEvent* event)
{
    KeyStateTable::instance().keyDown(virtualKeyFromQtMouseButton(event->button()));
    if (!m_interactive)
        return;
    const QPoint at = devicePoint(event->position());
    m_core->mouseButton(buttonCode(event->buttons()), true, at.x(), at.y());
    m_redrawPending = true;
    m_mouseButtons = static_cast<int>(event->buttons());
}

void QKivoraWidget::mouseReleaseEvent(QMouseEvent* event)
{
    KeyStateTable::instance().keyUp(virtualKeyFromQtMouseButton(event->button()));
    if (!m_interactive)
        return;
    const int code = buttonCode(Qt::MouseButtons(m_mouseButtons));
    if (code != 0) {
        const QPoint at = devicePoint(event->position());
        m_core->mouseButton(code, false, at.x(), at.y());
    }
    m_redrawPending = true;
    m_mouseButtons = 0;
}

void QKivoraWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click holds its button like any press.
    KeyStateTable::instance().keyDown(virtualKeyFromQtMouseButton(event->button()));
    if (!m_interactive)
        return;
    if (event->button() == Qt::LeftButton) {
        const QPoint at = devicePoint(event->position());
        m_core->mouseDoubleClick(at.x(), at.y());
    }
    m_redrawPending = true;
}

void QKivoraWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_interactive)
        return;
    const QPoint at = devicePoint(event->position());
    if (m_core->mouseMove(at.x(), at.y()))
        m_redrawPending = true;
}

void QKivoraWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_interactive)
        return;
    const QPoint at = devicePoint(event->position());
    m_core->wheel(event->angleDelta().y(), at.x(), at.y());
    m_redrawPending = true;
}

void QKivoraWidget::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        KeyStateTable::instance().keyDown(
            virtualKeyFromQtKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier)));
    const bool altReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    if (altReturn && isMainWindowFullScreen()) {
        setMainWindowFullScreen(false);
        return;
    }
    // The main window sees the key too (its shortcuts).
    event->ignore();
}

void QKivoraWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        KeyStateTable::instance().keyUp(
            virtualKeyFromQtKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier)));
    event->ignore();
}

void QKivoraWidget::focusInEvent(QFocusEvent* event)
{
    KeyStateTable::instance().setFocused(true);
    QWidget::focusInEvent(event);
}

void QKivoraWidget::focusOutEvent(QFocusEvent* event)
{
    // Keys let go while another window has the focus are never seen: every key is released.
    KeyStateTable::instance().setFocused(false);
    QWidget::focusOutEvent(event);
}
