// The frame loop of a real view under the X server of the test command: the simulated clock
// advances while the loop runs, and the capture command writes the last frame the right way up.
#include <core/frame/FrameLoop.h>
#include <core/frame/FrameRate.h>
#include <core/model/FrameCapture.h>
#include <core/model/InertialNavigation.h>
#include <core/model/SceneServices.h>
#include <core/model/SimulationClock.h>
#include <core/model/SyncSender.h>
#include <core/overlays/ScreenButtons.h>
#include <core/render/DrawPasses.h>
#include <foundation/KeyStateTable.h>
#include <shell/QKivoraWidget.h>

#include "ViewTestApplication.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include <GL/gl.h>

namespace {

// An ordinary frame: red over the top half of the view, black below (a drawer of the planetarium
// pass), and zoom buttons that count whether they come after their frame.
class TopHalfRed : public FrameServices {
public:
    int frames = 0;
    int buttons = 0; // zoom buttons drawn after their frame
    int buttonsOutOfTurn = 0;

    struct Scene : Drawer {
        TopHalfRed& frame;
        explicit Scene(TopHalfRed& f)
            : frame(f)
        {
        }
        void draw(const RenderContext& ctx) override
        {
            const int width = ctx.viewportWidth;
            const int height = ctx.viewportHeight;
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, height / 2, width, height - height / 2);
            glClearColor(1, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            ++frame.frames;
        }
    } scene { *this };
    struct Buttons : Drawer {
        TopHalfRed& frame;
        explicit Buttons(TopHalfRed& f)
            : frame(f)
        {
        }
        void draw(const RenderContext&) override
        {
            if (frame.buttons < frame.frames)
                ++frame.buttons;
            else
                ++frame.buttonsOutOfTurn;
        }
    } zoomButtons { *this };
};

class OpenMedia : public MediaServices {
public:
    bool open = true;
    bool isMediaOpen() const override { return open; }
};

class CommandRecorder : public SyncSender {
public:
    std::vector<int> commands;
    void sendCommand(uint8_t code) override { commands.push_back(code); }
    void sendByteOption(uint8_t, uint8_t) override { }
    void sendFlagBits(uint8_t, uint8_t, uint8_t) override { }
    void sendIntOption(uint8_t, int32_t) override { }
    void sendFloatOption(uint8_t, float) override { }
    void sendDoubleOption(uint8_t, double) override { }
    void sendTextOption(uint8_t, const std::string&) override { }
    void sendVectorOption(uint8_t, float, float, float) override { }
    void sendInt64Option(uint8_t, int64_t) override { }
    void sendRawOption(uint8_t, const void*, std::size_t) override { }
    void sendCameraRecord(const Quaterniond&) override { }
    void sendAzimuthAltitude(float, float) override { }
};

// The view, counting the ticks of its frame loop while it is not interactive (each asks it whether a
// redraw is pending).
class TickCountingView : public QKivoraWidget {
public:
    bool isRedrawPending() const override
    {
        ++quietTicks;
        return QKivoraWidget::isRedrawPending();
    }
    mutable int quietTicks = 0;
};

// Counts what asks a view that is not interactive for a frame from outside: the exposures of the
// native window it draws into (the OpenGL surface among the child windows of its top-level
// window) and the resizes of the view. Other windows of the process ask the view for nothing.
class FrameRequests : public QObject {
public:
    explicit FrameRequests(QWidget& view)
        : m_view(view)
    {
        if (const QWindow* top = view.window()->windowHandle()) {
            for (QWindow* window : top->findChildren<QWindow*>()) {
                if (window->surfaceType() == QSurface::OpenGLSurface)
                    m_viewWindow = window;
            }
        }
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FrameRequests() override { QCoreApplication::instance()->removeEventFilter(this); }
    const QWindow* viewWindow() const { return m_viewWindow; }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            count += m_viewWindow && watched == m_viewWindow;
        else if (event->type() == QEvent::Resize)
            count += watched == &m_view;
        return false;
    }

private:
    QWidget& m_view;
    const QWindow* m_viewWindow = nullptr;
};

class FrameLoopGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        setSceneServices({ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &frame });
        drawPasses().add(DrawPass::Planetarium, &frame.scene);
        drawPasses().add(DrawPass::ZoomButtons, &frame.zoomButtons);
        view = std::make_unique<TickCountingView>();
        QObject::connect(view.get(), &QKivoraWidget::initialized, [this] { initialized = true; });
        view->resize(160, 120);
        view->show();
        ASSERT_TRUE(processUntil([this] { return initialized && frame.frames > 0; }))
            << "the view starts up and draws its first frame";
    }
    void TearDown() override
    {
        view.reset();
        drawPasses().clear();
        setSceneServices({});
        setMirrorSender(nullptr);
        QDir::setCurrent(previous);
    }

    QTemporaryDir folder;
    QString previous;
    TopHalfRed frame;
    std::unique_ptr<TickCountingView> view;
    bool initialized = false;
};

TEST_F(FrameLoopGlTest, SimulatedClockAdvancesWhileTheLoopRuns)
{
    setTimeStep(4);
    timeStepState().speed = 1;
    const double start = simulationTime();
    const int frames = frame.frames;
    ASSERT_TRUE(processUntil([&] { return simulationTime() > start + 1e-6 && frame.frames > frames + 2; }))
        << "three frames with the time going forwards";

    timeStepState().speed = -1;
    const double turn = simulationTime();
    ASSERT_TRUE(processUntil([&] { return simulationTime() < turn - 1e-6; })) << "the time going backwards";
    timeStepState().speed = 0;
}

TEST_F(FrameLoopGlTest, ZoomButtonsAreLaidOutForTheViewAndDrawnAfterEachFrame)
{
    const int frames = frame.frames;
    ASSERT_TRUE(processUntil([&] { return frame.frames > frames + 2; })) << "three frames";
    EXPECT_EQ(frame.buttons, frame.frames);
    EXPECT_EQ(frame.buttonsOutOfTurn, 0);
    const qreal ratio = view->devicePixelRatioF();
    const ScreenButtons& b = screenButtons();
    EXPECT_EQ(b.zoomOut.x2, int(view->width() * ratio))
        << "the buttons sit in the corner of the device pixels";
    EXPECT_EQ(b.zoomOut.y2, int(view->height() * ratio));
}

TEST_F(FrameLoopGlTest, CaptureWritesTheLastFrameTheRightWayUp)
{
    CommandRecorder sender;
    setMirrorSender(&sender);
    ASSERT_TRUE(captureFrameCommand());
    EXPECT_EQ(sender.commands, std::vector<int> { SyncCommand::Capture });

    QImage image(folder.filePath("capture.png"));
    ASSERT_FALSE(image.isNull());
    image.save(QStringLiteral(KIVORA_TEST_OUTPUT) + "/frame_loop_capture.png");
    EXPECT_EQ(image.width(), view->width());
    EXPECT_EQ(image.height(), view->height());
    const QColor top = image.pixelColor(image.width() / 2, 5);
    const QColor bottom = image.pixelColor(image.width() / 2, image.height() - 5);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.green(), 50);
    EXPECT_LT(bottom.red(), 50);
}

// The frame is swapped to the view's own window: what the X server shows at the view's place is
// the drawn frame, and a resized view draws its frame at the new size.
TEST_F(FrameLoopGlTest, TheSwappedFrameIsOnTheScreenAtEverySize)
{
    for (const QSize size : { QSize(160, 120), QSize(240, 100) }) {
        view->resize(size);
        bool swapped = false;
        QObject::connect(view.get(), &QKivoraWidget::frameSwapped, [&swapped] { swapped = true; });
        ASSERT_TRUE(processUntil([&] { return swapped; })) << "a frame swapped at " << size.width();
        QObject::disconnect(view.get(), &QKivoraWidget::frameSwapped, nullptr, nullptr);
        // What was swapped is on the screen once the server has handled the swap. The screen is
        // shared with the windows of other test programs, which may lie over the view's place for a
        // while (the server puts every new window at the same corner): the whole frame is waited for.
        const auto isFrame = [&size](const QImage& image) {
            if (image.size() != size)
                return false;
            for (const int x : { 2, size.width() / 2, size.width() - 3 }) {
                if (image.pixelColor(x, 5).red() <= 200 || image.pixelColor(x, size.height() - 5).red() >= 50)
                    return false;
            }
            return true;
        };
        QImage shown;
        EXPECT_TRUE(processUntil([&] {
            view->window()->raise();
            const QPoint at = view->mapToGlobal(QPoint(0, 0));
            shown = view->screen()->grabWindow(0, at.x(), at.y(), size.width(), size.height()).toImage();
            return isFrame(shown);
        })) << "the swapped frame on the screen at "
            << size.width();
        shown.save(QStringLiteral(KIVORA_TEST_OUTPUT)
            + QStringLiteral("/frame_loop_screen_%1.png").arg(size.width()));
        ASSERT_EQ(shown.size(), size);
        for (const int x : { 2, size.width() / 2, size.width() - 3 }) {
            EXPECT_GT(shown.pixelColor(x, 5).red(), 200) << size.width() << " x " << x;
            EXPECT_LT(shown.pixelColor(x, size.height() - 5).red(), 50) << size.width() << " x " << x;
        }
    }
}

TEST_F(FrameLoopGlTest, WhileMediaIsOpenThePaintOnlyClearsButStillSamplesTheFrameRate)
{
    OpenMedia media;
    setSceneServices({ nullptr, nullptr, nullptr, nullptr, nullptr, &media, nullptr, &frame });
    const int frames = frame.frames;
    resetFrameRate();
    ASSERT_TRUE(processUntil([&] { return frameRateRecord().next >= 3; }))
        << "three samples of the frame rate";
    EXPECT_EQ(frame.frames, frames) << "the scene is not drawn";
    EXPECT_EQ(frame.buttons, frames) << "nor the zoom buttons";
    setSceneServices({ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &frame });
}

TEST_F(FrameLoopGlTest, ANonInteractiveViewHoldsTimeAndDrawsOnlyWhenAsked)
{
    view->setInteractive(false);
    setTimeStep(4);
    timeStepState().speed = 1;
    const double start = simulationTime();
    // Thirty ticks of the frame loop, in each of which a running view would draw a frame. Frames
    // are asked for by the redraw requested before and by the showing and exposure of the view's
    // window, which on a loaded machine can come late: each of those is counted.
    const FrameRequests requests(*view);
    ASSERT_NE(requests.viewWindow(), nullptr) << "the window the view draws into";
    const int frames = frame.frames;
    const int ticks = view->quietTicks;
    ASSERT_TRUE(processUntil([&] { return view->quietTicks >= ticks + 30; }))
        << "thirty ticks of the frame loop";
    EXPECT_EQ(simulationTime(), start);
    EXPECT_FALSE(hasPendingTime());
    EXPECT_LE(frame.frames, frames + 1 + requests.count)
        << "at most the frame requested before, and one for each exposure or resize";

    const int before = frame.frames;
    view->renderNow();
    EXPECT_EQ(frame.frames, before + 1);
    timeStepState().speed = 0;
}

} // namespace

// The view feeds the key-state table that the input bindings and the controller's key stand-ins
// read, passes keys on to the main window, and hands the mouse to the core.
TEST_F(FrameLoopGlTest, KeysMouseButtonsAndFocusReachTheKeyStateTable)
{
    KeyStateTable& keys = KeyStateTable::instance();
    keys.clear();
    const auto key = [&](QEvent::Type type, int qtKey, bool autoRepeat = false) {
        QKeyEvent event(type, qtKey, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(view.get(), &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(key(QEvent::KeyPress, Qt::Key_Left)) << "the main window sees the key too";
    EXPECT_TRUE(keys.isDown(0x25));
    key(QEvent::KeyRelease, Qt::Key_Left, true);
    key(QEvent::KeyPress, Qt::Key_Left, true);
    EXPECT_TRUE(keys.isDown(0x25)) << "auto-repeat is ignored";
    key(QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_FALSE(keys.isDown(0x25));

    const QPointF inside(10, 10);
    QMouseEvent press(
        QEvent::MouseButtonPress, inside, inside, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &press);
    EXPECT_TRUE(keys.isDown(0x02)) << "the right button as its virtual key";
    QMouseEvent release(
        QEvent::MouseButtonRelease, inside, inside, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &release);
    EXPECT_FALSE(keys.isDown(0x02));

    key(QEvent::KeyPress, Qt::Key_P);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(view.get(), &out);
    EXPECT_FALSE(keys.isDown('P')) << "every key is released when the focus leaves";
    EXPECT_FALSE(keys.focused());
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(view.get(), &in);
    EXPECT_TRUE(keys.focused());

    // The pointer over the top right corner lights the time buttons.
    const QPointF corner(view->width() - 5, 5);
    QMouseEvent move(QEvent::MouseMove, corner, corner, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &move);
    EXPECT_EQ(screenButtons().timeForward.state, BUTTON_HOVERED);
}
