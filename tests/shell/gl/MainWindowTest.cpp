// The main window, its OpenGL view and the splash screen under the X server of the test command.
// Each test runs in its own process (fresh singletons) in an empty working folder.
#include <core/frame/Core.h>
#include <core/host/Application.h>
#include <core/host/DataNotices.h>
#include <core/host/Script.h>
#include <core/host/StartupSteps.h>
#include <core/model/SceneServices.h>
#include <core/render/DrawPasses.h>
#include <foundation/qt/Boxes.h>
#include <shell/AppStartup.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QKivoraSplashScreen.h>
#include <shell/QKivoraWidget.h>
#include <shell/QuitSignals.h>
#include <shell/ToolWindows.h>

#include "ViewTestApplication.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSettings>
#include <QStatusBar>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <clocale>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(KIVORA_TEST_OUTPUT));
    return QStringLiteral(KIVORA_TEST_OUTPUT) + "/" + name;
}

// A script editor that can refuse the close, and its console; the other tool windows are absent.
class FakeEditor : public QWidget, public ScriptEditorTool {
public:
    explicit FakeEditor(QWidget* parent)
        : QWidget(parent, Qt::Window)
    {
    }
    QWidget* widget() override { return this; }
    bool mayClose(QWidget* window) override
    {
        if (askInBox) {
            // As the editor asks: a box of its own that answers later, the close refused meanwhile.
            messageBox(window, BoxRun::Open, QMessageBox::Warning, QString(), QString());
            return false;
        }
        return allowClose;
    }
    void clearModified() override { ++cleared; }
    void keepUnsavedScript() override { ++kept; }
    void openScript(BoxRun, Then) override { }
    void saveScriptAs(BoxRun, Then) override { }
    void clearScript(BoxRun, Then) override { }
    void runScript() override { }

    bool allowClose = true;
    bool askInBox = false; // asks in a box, as the editor asks before the close
    int cleared = 0;
    int kept = 0;
};

class FakeConsole : public QWidget, public ToolWindow {
public:
    explicit FakeConsole(QWidget* parent)
        : QWidget(parent, Qt::Window)
        , ToolWindow(ToolId::ScriptOutput)
    {
    }
    QWidget* widget() override { return this; }
};

class EditorOnlyFactory : public ToolWindowFactory {
public:
    ToolWindow* create(ToolId id, QWidget* parent) override
    {
        if (id == ToolId::ScriptEditor)
            return editor = new FakeEditor(parent);
        if (id == ToolId::ScriptOutput && editor)
            return console = new FakeConsole(editor);
        return nullptr;
    }
    FakeEditor* editor = nullptr;
    FakeConsole* console = nullptr;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        installToolWindowFactory(nullptr);
        Script::shutdown();
    }

    // A shown main window whose view has started up.
    std::unique_ptr<QKivoraMainWindow> openWindow()
    {
        auto window = std::make_unique<QKivoraMainWindow>();
        bool initialised = false;
        QObject::connect(window->view(), &QKivoraWidget::initialized, [&] { initialised = true; });
        window->show();
        EXPECT_TRUE(processUntil([&] { return initialised; })) << "the view starts up";
        return window;
    }

    kvtest::TemporaryWorkingDirectory dir;
};

TEST_F(MainWindowTest, StartsInAnEmptyFolderAndClosesCleanly)
{
    EXPECT_EQ(setUpApplication(application(), "en_US"), "_us");
    EXPECT_TRUE(Script::instance()->evalIf("vln.LANGUAGE == '_us' and vln.APPNAME == 'Kivora Plus' and "
                                           "vln.APPVERSION == 'ver. 1.3.0'"));

    auto window = openWindow();
    EXPECT_EQ(window->pos(), QPoint(16, 16));
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(window->windowTitle(), "Kivora Plus ver. 1.3.0");
    EXPECT_EQ(mainWindow, window.get());
    EXPECT_EQ(glView, window->view());
    EXPECT_EQ(window->centralWidget(), window->view());
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(window->isVisible(ToolId::ScriptEditor)) << "no tool windows without a factory";

    // The view runs frames: a script waiting for frames goes on.
    EXPECT_EQ(Script::instance()->eval("waitFrame(3); framesDone = true"), "");
    EXPECT_TRUE(Script::instance()->evalIf("framesDone"));

    const QImage frame = window->grab().toImage();
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame.save(outputPath("main_window.png")));
    // The thin paint clears the view to black.
    const QPoint centre = window->view()->geometry().center();
    EXPECT_EQ(QColor(frame.pixel(centre)).lightness(), 0);

    EXPECT_TRUE(window->close());
    window.reset();
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(glView, nullptr);
    EXPECT_FALSE(QFile::exists("ruriziVoda.ini")) << "the window was left where it opened";
}

TEST_F(MainWindowTest, GeometryRoundTripsThroughTheWindowSettings)
{
    {
        auto window = std::make_unique<QKivoraMainWindow>();
        window->show();
        ASSERT_TRUE(processUntil([&] { return window->isVisible(); })) << "the window shows";
        window->move(40, 50);
        window->resize(640, 480);
        ASSERT_TRUE(processUntil([&] {
            return window->pos() == QPoint(40, 50) && window->size() == QSize(640, 480);
        })) << "the window moves to 40, 50 at 640 x 480";
        EXPECT_TRUE(window->close());
    }
    QSettings settings("ruriziVoda.ini", QSettings::IniFormat);
    EXPECT_EQ(settings.value("MainWindow/pos").toPoint(), QPoint(40, 50));
    EXPECT_EQ(settings.value("MainWindow/size").toSize(), QSize(640, 480));

    QKivoraMainWindow again;
    EXPECT_EQ(again.pos(), QPoint(40, 50));
    EXPECT_EQ(again.size(), QSize(640, 480));
    again.resetWindows();
    EXPECT_EQ(again.pos(), QPoint(16, 16));
    EXPECT_EQ(again.size(), QSize(800, 600));
}

TEST_F(MainWindowTest, RefusedCloseWritesNothing)
{
    EditorOnlyFactory factory;
    installToolWindowFactory(&factory);
    auto window = openWindow();
    ASSERT_NE(factory.editor, nullptr);
    EXPECT_EQ(window->scriptEditorWindow(), factory.editor);
    EXPECT_FALSE(factory.editor->isVisible()) << "tool windows start hidden";

    factory.editor->allowClose = false;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists("ruriziVoda.ini"));

    // The console goes right below the editor, whether shown or not.
    window->resetWindows();
    EXPECT_EQ(factory.editor->pos(), QPoint(864, 48));
    ASSERT_NE(factory.console, nullptr);
    EXPECT_EQ(factory.console->pos(), QPoint(864, 48 + 240 + 40));

    window->show(ToolId::ScriptEditor);
    EXPECT_TRUE(window->isVisible(ToolId::ScriptEditor));
    factory.editor->allowClose = true;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(factory.editor->cleared, 1);
    QSettings settings("ruriziVoda.ini", QSettings::IniFormat);
    EXPECT_TRUE(settings.value("ScriptEditor/shown").toBool());
}

TEST_F(MainWindowTest, ClosingTheWindowStopsAWaitingScript)
{
    auto window = openWindow();
    QTimer::singleShot(100, window.get(), [&] { window->close(); });
    const std::string error = Script::instance()->eval("waitCommand(); after = true");
    EXPECT_NE(error.find("__abort__"), std::string::npos) << error;
    EXPECT_TRUE(Script::instance()->evalIf("after == nil"));
    EXPECT_FALSE(window->isVisible());
    // No new wait starts once the window has closed.
    EXPECT_EQ(Script::instance()->eval("waitFrame(1); late = true"), "");
    EXPECT_TRUE(Script::instance()->evalIf("late"));
}

// SIGTERM, SIGINT and SIGHUP end the program as a quit a script asks for, in whatever loop they
// come: the program's, a script's wait, a box's, or the user's close while it asks about the
// editor's text. The window places are written, the editor keeps its text, nothing more is asked,
// and the loop ends with status 0.
TEST_F(MainWindowTest, AQuitSignalEndsTheProgramInWhateverLoopItComes)
{
    // As a terminal starts a program, whatever this test was started with: a signal ignored at the
    // start (nohup's SIGHUP, a background job's SIGINT) stays ignored.
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        std::signal(signal, SIG_DFL);
    ASSERT_TRUE(catchQuitSignals());
    EditorOnlyFactory factory;
    installToolWindowFactory(&factory);
    const struct {
        const char* name;
        int signal;
        std::function<void(QKivoraMainWindow&)> loop; // the loop the signal comes in
    } cases[] = {
        { "the program's loop", SIGTERM, [](QKivoraMainWindow&) {} },
        { "a script's wait", SIGINT,
            [](QKivoraMainWindow&) { Script::instance()->eval("waitCommand(); after = true"); } },
        { "a box's loop", SIGHUP,
            [](QKivoraMainWindow& window) {
                QMessageBox box(&window);
                box.exec();
            } },
        { "the user's close asking", SIGTERM,
            [&factory](QKivoraMainWindow& window) {
                factory.editor->askInBox = true;
                window.close();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove("ruriziVoda.ini");
        auto window = openWindow();
        window->move(40, 50); // a place the quit has to keep
        ASSERT_TRUE(processUntil([&] { return window->pos() == QPoint(40, 50); }));
        QTimer::singleShot(0, window.get(), [&] {
            QTimer::singleShot(0, [&] { std::raise(c.signal); });
            c.loop(*window);
        });
        {
            const kvtest::HangGuard guard(std::string("the event loop with a signal in ") + c.name);
            EXPECT_EQ(runEventLoop(*window), 0);
        }
        EXPECT_FALSE(window->isVisible());
        ASSERT_NE(factory.editor, nullptr);
        EXPECT_EQ(factory.editor->kept, 1) << "the editor's text is kept";
        EXPECT_EQ(kvtest::fileBytes("ruriziVoda.ini"), "[MainWindow]\npos=@Point(40 50)\n");
    }
    EXPECT_TRUE(Script::instance()->evalIf("after == nil")) << "the waiting script stopped";
}

TEST_F(MainWindowTest, LanguageValuesCannotRewriteTheStatement)
{
    std::ofstream("kivora.ini") << "[System]\nLanguage = it's'; x = 1 --\n";
    EXPECT_EQ(setUpApplication(application(), "ja_JP"), "_it's'; x = 1 --");
    EXPECT_TRUE(Script::instance()->evalIf("vln.LANGUAGE == \"_it's'; x = 1 --\" and x == nil"));
}

TEST_F(MainWindowTest, TheLanguageChoosesTheTranslations)
{
    // The translations built from the project's sources, in a working folder of the test's own.
    QDir().mkpath("translations");
    for (const char* name : { "qt_jp.qm", "rurizivoda_jp.qm" })
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIVORA_RUNTIME_DIR "/translations/") + name,
            QStringLiteral("translations/") + name))
            << name;
    const auto translated = [] { return QCoreApplication::translate("QKivoraMainWindow", "Save as image"); };

    std::ofstream("kivora.ini") << "[System]\nLanguage=English\n";
    EXPECT_EQ(setUpApplication(application(), "ja_JP"), "");
    EXPECT_EQ(translated(), "Save as image");
    EXPECT_TRUE(Script::instance()->evalIf("vln.LANGUAGE == ''"));

    std::ofstream("kivora.ini") << "[System]\nLanguage=Japanese_Ruby\n";
    EXPECT_EQ(setUpApplication(application(), "en_US"), "_jp");
    EXPECT_NE(translated(), "Save as image");
    EXPECT_TRUE(Script::instance()->evalIf("vln.LANGUAGE == '_jp'"));
}

TEST_F(MainWindowTest, ImagesAreSavedWithAnExtension)
{
    auto window = openWindow();
    EXPECT_EQ(window->saveViewImage("frame"), "frame.png");
    EXPECT_EQ(QImage("frame.png").size(), window->view()->size() * window->view()->devicePixelRatio());
    EXPECT_EQ(window->saveViewImage("frame.jpg"), "frame.jpg");
    EXPECT_TRUE(window->saveViewImage("missing/folder/frame.png").isEmpty());
    window->close();
}

TEST_F(MainWindowTest, ViewForwardsTheMouseAndSwitchesFullScreenBack)
{
    auto window = openWindow();
    QKivoraWidget* view = window->view();
    Core* core = view->core();

    auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    // Left and right held together count as left, for the press and for its release.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, QPoint(10, 20));
    EXPECT_EQ(core->dragButton, MOUSE_LEFT);
    EXPECT_EQ(core->pressX, 10);
    EXPECT_EQ(core->pressY, 20);
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(12, 22));
    EXPECT_EQ(core->dragButton, 0);
    EXPECT_EQ(core->pressX, 10) << "a release keeps the press point";

    // Not interactive: the mouse is ignored.
    view->setInteractive(false);
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, QPoint(30, 40));
    EXPECT_EQ(core->dragButton, 0);
    view->setInteractive(true);
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, QPoint(30, 40));
    EXPECT_EQ(core->dragButton, MOUSE_MIDDLE);

    view->setOffscreenSize(0, 600);
    EXPECT_EQ(view->offscreenWidth(), 1024);
    EXPECT_EQ(view->offscreenHeight(), 768);
    view->setOffscreenSize(640, 480);
    EXPECT_EQ(view->offscreenWidth(), 640);

    // Full screen hides the script-built tool bars, the status bar and the menu bar.
    auto* toolBar = new QToolBar(window.get());
    window->addToolBar(toolBar);
    window->addToolBar(nullptr);
    setMainWindowFullScreen(true);
    EXPECT_TRUE(isMainWindowFullScreen());
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_FALSE(window->statusBar()->isVisible());

    auto key = [&](Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, modifiers);
        QCoreApplication::sendEvent(view, &event);
    };
    key(Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(isMainWindowFullScreen());
    key(Qt::AltModifier);
    EXPECT_FALSE(isMainWindowFullScreen());
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());

    // A tool bar deleted by its script is dropped, not touched.
    delete toolBar;
    setMainWindowFullScreen(true);
    setMainWindowFullScreen(false);
    key(Qt::AltModifier); // not full screen: nothing happens
    EXPECT_FALSE(isMainWindowFullScreen());
    window->close();
}

// A drawer that runs a Lua statement from inside the paint, once asked to.
class ScriptInPaint : public Drawer {
public:
    void draw(const RenderContext&) override
    {
        if (!statement.empty()) {
            Script* script = Script::instance();
            const double clock = script->clock();
            result = script->eval(statement);
            updatesDuringEval = script->clock() != clock;
            statement.clear();
            done = true;
        }
    }

    std::string statement;
    std::string result;
    bool updatesDuringEval = false;
    bool done = false;
};

TEST_F(MainWindowTest, AWaitInsideAPaintReturnsAtOnce)
{
    ScriptInPaint frame;
    drawPasses().add(DrawPass::Planetarium, &frame);
    auto window = openWindow();
    frame.statement = "waitFrame(2); painted = true";
    EXPECT_TRUE(processUntil([&] { return frame.done; })) << "a frame paints with the statement";
    EXPECT_EQ(frame.result, "");
    EXPECT_FALSE(frame.updatesDuringEval) << "no nested loop ran inside the paint";
    EXPECT_EQ(Script::instance()->waitState(), WAIT_NONE);
    EXPECT_TRUE(Script::instance()->evalIf("painted"));

    // Inside a wait, a paint's statement returns at once too and the wait goes on.
    frame.done = false;
    frame.statement = "waitCommand(); inner = true";
    EXPECT_EQ(Script::instance()->eval("waitFrame(3); outer = true"), "");
    EXPECT_TRUE(frame.done);
    EXPECT_FALSE(frame.updatesDuringEval);
    EXPECT_TRUE(Script::instance()->evalIf("inner and outer"));
    window->close();
    window.reset();
    drawPasses().clear();
}

// A file read once the first frame is drawn that cannot be used says so on the splash screen, which
// comes back for it after the start-up closed it.
TEST_F(MainWindowTest, ANoticeAfterTheStartupShowsTheSplashAgain)
{
    bool read = false;
    addStartupStep(StartupStage::FirstFrame, "", [&read] {
        reportDataNotice(
            "./data/GC_model.dat", "is missing", "the globular cluster M13 has no stars of its own");
        read = true;
    });
    auto window = openWindow();
    QKivoraSplashScreen* splash = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<QKivoraSplashScreen*>(widget))
            splash = found;
    }
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(read);
    EXPECT_FALSE(splash->isVisible()) << "a start-up without notices closes it";
    EXPECT_TRUE(processUntil([&read] { return read; })) << "the step of the first frame runs";
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->notices(),
        QStringList { "./data/GC_model.dat is missing: the globular cluster M13 has no stars of its own" });
    window->close();
    window.reset();
    clearStartupSteps();
    clearDataNotices();
}

TEST_F(MainWindowTest, SplashScreenShowsVersionAndMessages)
{
    QKivoraSplashScreen splash;
    splash.setVersionText(applicationVersionText);
    splash.show();
    splash.showMessage("Loading the stars...", Qt::AlignRight | Qt::AlignBottom, Qt::white);
    ASSERT_TRUE(processUntil([&] { return splash.isVisible(); })) << "the splash screen shows";
    EXPECT_GE(splash.pixmap().width(), 500);
    const QImage image = splash.grab().toImage();
    EXPECT_TRUE(image.save(outputPath("splash.png")));
    // Some white text at the version's place: right end at x 492, baseline at y 128.
    int bright = 0;
    for (int x = 380; x < 492; ++x) {
        for (int y = 116; y < 129; ++y)
            bright += QColor(image.pixel(x, y)).lightness() > 200;
    }
    EXPECT_GT(bright, 20);

    // A line of missing data: orange text in the lower left, the image's stars and planet aside.
    const auto orange = [](const QImage& shot) {
        int count = 0;
        for (int x = 8; x < 300; ++x) {
            for (int y = 196; y < 216; ++y) {
                const QColor c(shot.pixel(x, y));
                count += c.red() > 180 && c.green() > 110 && c.green() < 200 && c.blue() < 130;
            }
        }
        return count;
    };
    EXPECT_EQ(orange(image), 0);
    splash.addNotice("./data/hip.dat is missing: the sky has no stars");
    const QImage noticed = splash.grab().toImage();
    EXPECT_TRUE(noticed.save(outputPath("splash-notice.png")));
    EXPECT_EQ(splash.notices().size(), 1);
    EXPECT_GT(orange(noticed), 40);
}

} // namespace
