// The desktop tool windows as the main window drives them: creation through the installed factory,
// the default layout, the geometry groups of every window in the window settings, and the script
// console as the receiver of the host's output.
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/UIBrowserTestApp.h"
#include "tests/shell/WatchedMainWindow.h"
#include "tests/support/FifoReaderWatch.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/UnwritableFolder.h"
#include "tests/support/WidgetTestApp.h"
#include <core/host/Script.h>
#include <core/host/StartupScripts.h>
#include <core/model/SimulationClock.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/TargetRegistry.h>
#include <foundation/Cp932.h>
#include <foundation/LocalizedFiles.h>
#include <gui/DesktopToolWindows.h>
#include <gui/FavoriteEntry.h>
#include <gui/QOptionSettingDialog.h>
#include <gui/QScriptEditorWindow.h>
#include <gui/QScriptOutputWindow.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QKivoraNotice.h>
#include <shell/QKivoraWidget.h>
#include <shell/ToolWindows.h>
#include <shell/WindowSettings.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SolarSystemModel.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include <sys/stat.h>

struct lua_State;
int tolua_GUI_open(lua_State* L); // the GUI container's binding (scripting/widgets/GUI.pkg)

namespace {

// A UI browser whose favourites load and save as the test says; the other tool windows are absent.
class FakeBrowser : public QWidget, public UIBrowserTool {
public:
    explicit FakeBrowser(QWidget* parent)
        : QWidget(parent, Qt::Window)
    {
    }
    QWidget* widget() override { return this; }
    void readWindowSettings() override { }
    void writeWindowSettings() override { }
    bool loadFavorites(const QString&) override { return loads; }
    bool saveFavorites(const QString&) override
    {
        ++saved;
        return saves;
    }
    void clearBrowser() override { }
    bool favoritesChanged() const override { return changed; }
    void navigate(const QString&) override { }
    QString locationUrl() const override { return {}; }

    bool loads = true;
    bool saves = true;
    bool changed = false;
    int saved = 0;
};

class BrowserOnlyFactory : public ToolWindowFactory {
public:
    ToolWindow* create(ToolId id, QWidget* parent) override
    {
        if (id != ToolId::UIBrowser)
            return nullptr;
        browser = new FakeBrowser(parent);
        browser->loads = loads;
        browser->saves = saves;
        return browser;
    }

    bool loads = true;
    bool saves = true;
    FakeBrowser* browser = nullptr;
};

// A UI browser without a web engine that keeps its place as every tool window does. The web
// engine's threads outlive a test program whose application object is never deleted and race its
// exit, so these tests, which are about the windows' places and groups, do without it.
class PlacedBrowser : public FakeBrowser {
public:
    using FakeBrowser::FakeBrowser;
    void readWindowSettings() override { ToolWindow::readWindowSettings(); }
    void writeWindowSettings() override { ToolWindow::writeWindowSettings(); }
};

// The desktop's tool windows, but for the UI browser.
class DesktopWindowsFactory : public ToolWindowFactory {
public:
    ToolWindow* create(ToolId id, QWidget* parent) override
    {
        if (id == ToolId::UIBrowser)
            return new PlacedBrowser(parent);
        return desktop.create(id, parent);
    }

    DesktopToolWindowFactory desktop;
};

// A UI browser whose favourites are those of the file the main window names.
class FileBrowser : public FakeBrowser {
public:
    using FakeBrowser::FakeBrowser;
    bool loadFavorites(const QString& fileName) override
    {
        QList<FavoriteEntry> entries;
        return readFavoritesFile(fileName, entries);
    }
    bool saveFavorites(const QString& fileName) override { return writeFavoritesFile(fileName, {}); }
};

class FileBrowserFactory : public ToolWindowFactory {
public:
    ToolWindow* create(ToolId id, QWidget* parent) override
    {
        return id == ToolId::UIBrowser ? new FileBrowser(parent) : nullptr;
    }
};
// While it lives, a modal box that opens is closed from inside its own loop, its title noted: a
// box where nothing may wait on one fails the test instead of hanging it.
class BoxCloser {
public:
    explicit BoxCloser(QString& title)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [&title] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                title = box->windowTitle();
                box->close();
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

class ToolWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        ASSERT_TRUE(dir.isValid());
        installToolWindowFactory(&factory);
    }
    void TearDown() override
    {
        installToolWindowFactory(nullptr);
        Script::shutdown();
    }

    kvtest::TemporaryWorkingDirectory dir;
    DesktopWindowsFactory factory;
};

TEST_F(ToolWindows, EveryWindowKeepsItsGroupInTheWindowSettings)
{
    {
        QKivoraMainWindow window;
        ASSERT_NE(window.scriptEditorWindow(), nullptr);
        ASSERT_NE(window.uiBrowser(), nullptr);
        window.show(); // framed, as the program's window is when the view has started up
        window.kivoraInitialized();
        EXPECT_FALSE(window.isVisible(ToolId::TimeSetting) || window.isVisible(ToolId::PlaceSetting)
            || window.isVisible(ToolId::TargetBrowser) || window.isVisible(ToolId::ScriptEditor)
            || window.isVisible(ToolId::UIBrowser) || window.isVisible(ToolId::OptionSetting))
            << "every tool window starts hidden";
        EXPECT_EQ(window.madeTool(ToolId::TimeSetting), nullptr)
            << "the time window is made when first needed";

        window.resetWindows();
        window.show(ToolId::TimeSetting);
        window.show(ToolId::ScriptEditor);
        window.show(ToolId::OptionSetting);
        EXPECT_TRUE(window.isVisible(ToolId::TimeSetting) && window.isVisible(ToolId::ScriptEditor)
            && window.isVisible(ToolId::OptionSetting));
        // Fixed at its form's size, which from its cascaded place (928, 112) would reach past the
        // right edge of the tests' 1280 x 800 screen: its frame stands at that edge.
        const QWidget* option = window.tool(ToolId::OptionSetting)->widget();
        EXPECT_EQ(option->frameGeometry().right(), 1279);
        window.hide(ToolId::OptionSetting);
        EXPECT_FALSE(window.isVisible(ToolId::OptionSetting));
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.isVisible(ToolId::TimeSetting) || window.isVisible(ToolId::ScriptEditor))
            << "closing the main window closes the tool windows";
    }
    // What differs from the windows' first places: the two windows shown. Every other window keeps
    // its default next time, as the screen and its form give it (the option window at the screen's
    // edge, the time window at its fixed size).
    EXPECT_EQ(kvtest::fileBytes("ruriziVoda.ini"), "[TimeSetting]\nshown=true\n[ScriptEditor]\nshown=true\n");

    // The next start restores what was saved once the view has started up; a remembered place
    // that would put a window partly off the screen (one saved on a larger screen) is moved onto it.
    QSettings settings("ruriziVoda.ini", QSettings::IniFormat);
    settings.setValue("PlaceSetting/pos", QPoint(100, 120));
    settings.setValue("ScriptEditor/pos", QPoint(1500, -40));
    settings.setValue("TargetBrowser/pos", QPoint(-60, 700));
    settings.sync();
    QKivoraMainWindow again;
    EXPECT_FALSE(again.isVisible(ToolId::TimeSetting)) << "nothing is restored before start-up";
    again.kivoraInitialized();
    EXPECT_TRUE(again.isVisible(ToolId::TimeSetting));
    EXPECT_TRUE(again.isVisible(ToolId::ScriptEditor));
    EXPECT_FALSE(again.isVisible(ToolId::PlaceSetting));
    EXPECT_EQ(again.findChild<QWidget*>("QPlaceSettingDialog")->pos(), QPoint(100, 120));
    // Frame and title bar included: at the top right and at the bottom left of the screen.
    const QWidget* editor = again.tool(ToolId::ScriptEditor)->widget();
    EXPECT_EQ(editor->frameGeometry().topRight(), QPoint(1279, 0));
    EXPECT_EQ(editor->size(), QSize(320, 240));
    again.show(ToolId::TargetBrowser);
    const QWidget* browser = again.tool(ToolId::TargetBrowser)->widget();
    EXPECT_EQ(browser->frameGeometry().bottomLeft(), QPoint(0, 799));
    EXPECT_EQ(browser->size(), QSize(240, 400));
}

// A first start opens every tool window on a spot of its own (no two share a title bar's place);
// a window closed and shown again, in the same run or the next, opens where it was closed.
TEST_F(ToolWindows, EachOpensOnItsOwnSpotAndAgainWhereItWasClosed)
{
    const std::array<ToolId, ToolCount> tools = allTools;
    const auto widgetOf = [](QKivoraMainWindow& w, ToolId id) { return w.tool(id)->widget(); };
    std::map<ToolId, QPoint> closedAt;
    {
        QKivoraMainWindow window;
        window.kivoraInitialized();
        for (ToolId id : tools) {
            ASSERT_NE(window.tool(id), nullptr) << int(id);
            window.show(id);
        }
        for (size_t i = 0; i < tools.size(); ++i)
            for (size_t j = i + 1; j < tools.size(); ++j) {
                const QPoint a = widgetOf(window, tools[i])->pos();
                const QPoint b = widgetOf(window, tools[j])->pos();
                EXPECT_TRUE(std::abs(a.x() - b.x()) >= 24 || std::abs(a.y() - b.y()) >= 24)
                    << "tool windows " << int(tools[i]) << " and " << int(tools[j]) << " both open at ("
                    << a.x() << ", " << a.y() << ") and (" << b.x() << ", " << b.y() << ")";
            }

        // Each moved, closed as its close button does, and shown again.
        int k = 0;
        for (ToolId id : tools) {
            QWidget* w = widgetOf(window, id);
            const QPoint moved(40 + 50 * k, 30 + 20 * k);
            ++k;
            w->move(moved);
            w->close();
            EXPECT_FALSE(window.isVisible(id));
            window.show(id);
            EXPECT_EQ(w->pos(), moved) << "shown again where it was closed: " << int(id);
            w->close();
            closedAt[id] = moved;
        }
        EXPECT_TRUE(window.close());
    }

    // The next run opens them where they were closed.
    QKivoraMainWindow again;
    again.kivoraInitialized();
    for (ToolId id : tools) {
        EXPECT_FALSE(again.isVisible(id)) << int(id);
        again.show(id);
        EXPECT_EQ(widgetOf(again, id)->pos(), closedAt[id]) << int(id);
    }
}

TEST_F(ToolWindows, FavouritesThatDidNotLoadAreKeptAndAFailedSaveIsReported)
{
    struct Case {
        const char* name;
        bool fileExists;
        bool loads;
        bool changed;
        bool saves;
        int saved;
        bool warned;
        bool backup;
    } cases[] = {
        { "first start", false, false, false, true, 1, false, false },
        { "loaded and saved", true, true, false, true, 1, false, false },
        { "file did not load: kept as it is", true, false, false, true, 0, false, false },
        { "file did not load, favourites changed: kept as .bak", true, false, true, true, 1, false, true },
        { "save failed: a console line and a notice", true, true, true, false, 1, true, false },
    };
    for (const Case& c : cases) {
        QFile::remove("favorites.xml");
        QFile::remove("favorites.xml.bak");
        if (c.fileExists)
            std::ofstream("favorites.xml") << "<favorites/>\n";
        BrowserOnlyFactory browsers;
        browsers.loads = c.loads;
        browsers.saves = c.saves;
        installToolWindowFactory(&browsers);
        QKivoraMainWindow window;
        ASSERT_NE(browsers.browser, nullptr);
        browsers.browser->changed = c.changed;

        // Nothing waits on a box.
        QString warningTitle;
        {
            const BoxCloser closer(warningTitle);
            EXPECT_TRUE(window.close()) << c.name;
        }
        EXPECT_EQ(browsers.browser->saved, c.saved) << c.name;
        EXPECT_EQ(warningTitle, QString()) << c.name;
        const auto* notice = window.view()->findChild<QKivoraNotice*>();
        EXPECT_EQ(notice && notice->text().contains("favorites.xml cannot be written"), c.warned) << c.name;
        QFile backup("favorites.xml.bak");
        EXPECT_EQ(backup.exists(), c.backup) << c.name;
        if (c.backup) {
            ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
            EXPECT_EQ(backup.readAll(), "<favorites/>\n") << "the file that did not load, as it was";
        }
    }
}

// A FIFO in place of the window places or the favourites: the start reads neither (its open would
// wait for a writer for good) and the close leaves it as it is. One put there while the program runs
// is not written over either: the write is refused and reported as every failed write is, with a
// console line and a notice over the view.
TEST_F(ToolWindows, AFifoInPlaceOfTheWindowPlacesOrTheFavouritesIsLeftAsItIs)
{
    const struct {
        const char* name;
        const char* file;
        bool atStart; // made before the main window, else while it is open
    } cases[] = {
        { "window places at the start", "ruriziVoda.ini", true },
        { "favourites at the start", "favorites.xml", true },
        { "window places made while running", "ruriziVoda.ini", false },
        { "favourites made while running", "favorites.xml", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove("ruriziVoda.ini");
        QFile::remove("favorites.xml");
        FileBrowserFactory browsers;
        installToolWindowFactory(&browsers);
        if (c.atStart)
            ASSERT_EQ(::mkfifo(c.file, 0600), 0);
        struct stat made { };
        {
            kvtest::FifoReaderWatch watch(c.file);
            QKivoraMainWindow window;
            window.show();
            EXPECT_TRUE(window.isVisible());
            if (!c.atStart)
                ASSERT_EQ(::mkfifo(c.file, 0600), 0);
            ASSERT_EQ(::stat(c.file, &made), 0);
            window.move(60, 70); // a place the close has to keep
            EXPECT_TRUE(window.close());
            const auto* notice = window.view()->findChild<QKivoraNotice*>();
            EXPECT_EQ(notice
                    && notice->text().contains(
                        QString::fromLatin1(c.file) + " cannot be written (not a regular file)"),
                !c.atStart);
            EXPECT_FALSE(watch.stop()) << "the FIFO was opened for reading";
        }
        struct stat after { };
        ASSERT_EQ(::lstat(c.file, &after), 0);
        EXPECT_TRUE(S_ISFIFO(after.st_mode));
        EXPECT_EQ(after.st_ino, made.st_ino);
    }
}

// A window places file larger than its bound is not read: the windows take their default places, and
// the close does not write the file over, so that nothing it held is lost.
TEST_F(ToolWindows, AWindowPlacesFileNotReadWholeIsKept)
{
    const QByteArray kept
        = "[MainWindow]\npos=@Point(40 50)\n" + QByteArray(qsizetype(maxWindowSettingsBytes), ';');
    {
        QFile file("ruriziVoda.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kept), kept.size());
    }
    QKivoraMainWindow window;
    EXPECT_EQ(window.pos(), QPoint(16, 16));
    window.move(100, 120);
    EXPECT_TRUE(window.close());
    QFile file("ruriziVoda.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == kept);
}

// Two programs of one folder (a master and a slave) and a hand edit: a close writes the groups of
// its own windows, key by key, over the file as it is then, and leaves every other group and key as
// it finds it. This program never makes its time window: the other program's group of it stays.
TEST_F(ToolWindows, TwoProgramsInOneFolderKeepEachOthersWindowGroups)
{
    const std::string others = "[TimeSetting]\npos=@Point(100 200)\nsize=@Size(240 180)\nshown=true\n"
                               "; by hand\n[Theatre]\nScreen = left\n[MainWindow]\nnote=by hand\n";
    {
        QKivoraMainWindow window;
        window.kivoraInitialized();
        std::ofstream("ruriziVoda.ini") << others; // while it runs
        window.move(40, 50);
        EXPECT_TRUE(window.close());
    }
    // Of its windows only what it changed: the main window's place.
    EXPECT_EQ(kvtest::fileBytes("ruriziVoda.ini"), others + "pos=@Point(40 50)\n");
    // Qt reads the groups as they were written.
    QSettings settings("ruriziVoda.ini", QSettings::IniFormat);
    EXPECT_EQ(settings.value("TimeSetting/pos").toPoint(), QPoint(100, 200));
    EXPECT_EQ(settings.value("MainWindow/pos").toPoint(), QPoint(40, 50));
}

// Two programs started in a new folder (or with a window new in this version), each quitting while
// the other runs: a key the file does not hold counts as read with the value its window was
// restored with, so neither writes a window it left alone over the other's move or shown window,
// whichever quits first. Here the program quits second, after the other one's write.
TEST_F(ToolWindows, TwoProgramsStartedInANewFolderKeepEachOthersWindows)
{
    const struct {
        const char* name;
        ToolId shown; // by this program
        const char* group;
        std::string others; // the other program's quit: it moved and showed a window
    } cases[] = {
        { "the console's program quits first", ToolId::TimeSetting, "TimeSetting",
            "[ScriptOutput]\npos=@Point(40 500)\nshown=true\n" },
        { "the time window's program quits first", ToolId::ScriptOutput, "ScriptOutput",
            "[TimeSetting]\npos=@Point(40 500)\nshown=true\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove("ruriziVoda.ini");
        {
            QKivoraMainWindow window;
            window.kivoraInitialized();
            window.show(c.shown);
            std::ofstream("ruriziVoda.ini") << c.others;
            EXPECT_TRUE(window.close());
        }
        EXPECT_EQ(kvtest::fileBytes("ruriziVoda.ini"), c.others + "[" + c.group + "]\nshown=true\n");
    }
}

// The window places are read from their file and written into it, and nowhere else: nothing is made
// in the temporary folder (a crash would leave it there), and a TMPDIR that names a missing folder
// changes nothing. A write that is refused says why.
TEST_F(ToolWindows, TheWindowPlacesAreKeptInTheirFileAlone)
{
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const struct {
        const char* name;
        QString temporaryFolder;
        bool unwritable;
    } cases[] = {
        { "TMPDIR names an empty folder", temporary.path(), false },
        { "TMPDIR names a missing folder", temporary.filePath("missing"), false },
        { "the working folder cannot be written", temporary.filePath("missing"), true },
    };
    const std::string kept = "[MainWindow]\npos=@Point(40 50)\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("TMPDIR", QFile::encodeName(c.temporaryFolder));
        std::ofstream("ruriziVoda.ini") << kept;
        {
            QKivoraMainWindow window;
            EXPECT_EQ(window.pos(), QPoint(40, 50)) << "read from the file";
            window.move(60, 70);
            std::optional<kvtest::UnwritableFolder> unwritable;
            if (c.unwritable)
                ASSERT_TRUE(unwritable.emplace(".").isValid());
            EXPECT_TRUE(window.close());
            const auto* notice = window.view()->findChild<QKivoraNotice*>();
            if (c.unwritable) {
                ASSERT_NE(notice, nullptr);
                EXPECT_TRUE(std::regex_search(
                    notice->text().toStdString(), std::regex("ruriziVoda.ini cannot be written \\(.+\\)")))
                    << notice->text().toStdString();
            } else {
                EXPECT_EQ(notice, nullptr);
            }
        }
        const std::string bytes = kvtest::fileBytes("ruriziVoda.ini");
        if (c.unwritable)
            EXPECT_EQ(bytes, kept);
        else
            EXPECT_EQ(bytes.rfind("[MainWindow]\npos=@Point(60 70)\n", 0), 0u) << bytes;
        EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }
    if (oldTemporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemporary);
}

// The main window opens wholly on its screen, frame included, on the smallest screens it is for:
// the default place and size, and a place or size kept from a larger screen, are moved and shrunk
// into the screen's available area; a place that fits is kept.
TEST_F(ToolWindows, TheMainWindowOpensWhollyOnItsScreen)
{
    const struct {
        const char* name;
        const char* places; // the file's; none for null
        QSize screen;
        std::optional<QRect> kept; // the window's place and size when they fit
    } cases[] = {
        { "first start: the default", nullptr, { 1280, 800 }, QRect(16, 16, 800, 600) },
        { "the default size on the 1024 x 600 screen", "[MainWindow]\npos=@Point(1296 16)\n", { 1024, 600 },
            std::nullopt },
        { "kept from a larger screen", "[MainWindow]\npos=@Point(1400 100)\nsize=@Size(1200 900)\n",
            { 1024, 600 }, std::nullopt },
        { "below the bottom", "[MainWindow]\npos=@Point(200 400)\nsize=@Size(640 480)\n", { 1280, 800 },
            std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove("ruriziVoda.ini");
        if (c.places)
            std::ofstream("ruriziVoda.ini") << c.places;
        QKivoraMainWindow window;
        window.show();
        QApplication::processEvents();
        ASSERT_NE(window.screen(), nullptr);
        EXPECT_EQ(window.screen()->size(), c.screen);
        const QRect room = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << "frame at (" << frame.x() << ", " << frame.y() << "), "
                                          << frame.width() << " x " << frame.height();
        if (c.kept)
            EXPECT_EQ(QRect(window.pos(), window.size()), *c.kept);
        EXPECT_TRUE(window.close());
    }
}

// A close that the user cancels (the editor asks before a modified script is lost, in a box that
// holds nothing: the close goes on from the answer) writes nothing; the close that goes on writes the
// favourites the UI browser read at start.
TEST_F(ToolWindows, ACancelledCloseWritesNothing)
{
    std::ofstream("favorites.xml") << "<favorites><favorite name=\"a\">vlnp://x</favorite></favorites>\n";
    const QByteArray favourites = [] {
        QFile file("favorites.xml");
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    kvtest::WatchedMainWindow window;
    ASSERT_NE(window.scriptEditorWindow(), nullptr);
    window.scriptEditorWindow()->widget()->findChild<QPlainTextEdit*>("textEdit")->insertPlainText("x = 1");

    for (const QMessageBox::StandardButton answer : { QMessageBox::Cancel, QMessageBox::Discard }) {
        EXPECT_FALSE(window.close()) << "the close waits for the answer";
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the editor asks before the script is lost";
        box->button(answer)->click();
        EXPECT_EQ(window.closed, answer == QMessageBox::Discard);
        if (!window.closed) {
            QFile file("favorites.xml");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), favourites);
        }
    }
    QList<FavoriteEntry> saved;
    ASSERT_TRUE(readFavoritesFile("favorites.xml", saved));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].name, "a");
    EXPECT_EQ(saved[0].address, "vlnp://x");
}

// A quit a script asks for (GUI:quit from the console, a key binding or a show) with unsaved text in
// the script editor: no box, the window closes, and the text is kept in a new file of the scripts
// folder that one console line names; a second such quit in the same second takes another name and
// leaves the first file as it was; where the file cannot be written, the line says so and the quit
// goes on all the same.
TEST_F(ToolWindows, AQuitAScriptAsksForKeepsTheUnsavedScriptInANewFile)
{
    // The GUI container alone: the other containers are made by windows of the other tests.
    tolua_GUI_open(Script::instance()->luaState());
    ASSERT_EQ(Script::instance()->eval("GUI = vln.GUI:new()"), "");
    setWallClockSource([] { return 2461056.0; }); // 2026-01-15 12:00 UT
    QDir().mkdir("scripts");
    const std::string consoleStart = "The unsaved script of the script editor is kept in ./scripts/";

    struct Case {
        const char* name;
        std::string text; // CP932 bytes
        bool unwritable;
        std::string kept; // the file's name after the stem; empty: not kept
    } cases[] = {
        { "kept", "x = '\x82\xa0'\n", false, ".lua" },
        { "the name taken", "y = 2", false, "-2.lua" },
        { "the folder cannot be written", "z = 3", true, "" },
    };
    std::string stem;
    std::string firstText;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::WatchedMainWindow window;
        ASSERT_NE(window.scriptEditorWindow(), nullptr);
        auto* editor = dynamic_cast<QScriptEditorWindow*>(window.scriptEditorWindow());
        ASSERT_NE(editor, nullptr);
        editor->findChild<QPlainTextEdit*>("textEdit")->insertPlainText(cp932ToQString(c.text));

        QString box;
        {
            const BoxCloser closer(box);
            std::optional<kvtest::UnwritableFolder> unwritable;
            if (c.unwritable)
                ASSERT_TRUE(unwritable.emplace("scripts").isValid());
            Script::instance()->eval("GUI:quit()");
        }
        EXPECT_EQ(box, QString()) << "nothing asked";
        EXPECT_TRUE(window.closed);

        const QStringList lines = editor->console()->text().split('\n');
        const QStringList kept = QDir("scripts").entryList(QDir::Files);
        if (c.kept.empty()) {
            EXPECT_EQ(kept,
                QStringList(
                    { QString::fromStdString(stem + "-2.lua"), QString::fromStdString(stem + ".lua") }))
                << "no file is made";
            ASSERT_TRUE(lines.size() >= 1);
            EXPECT_TRUE(
                lines[0].startsWith("error: the unsaved script of the script editor is lost: cannot write "
                                    "./scripts/unsaved-script-"))
                << lines[0].toStdString();
            continue;
        }
        const std::string line = lines[0].toStdString();
        ASSERT_EQ(line.rfind(consoleStart, 0), 0u) << line;
        const std::string name = line.substr(consoleStart.size());
        if (stem.empty()) {
            const std::regex pattern("(unsaved-script-[0-9]{8}-[0-9]{6})\\.lua");
            std::smatch match;
            ASSERT_TRUE(std::regex_match(name, match, pattern)) << name;
            stem = match[1];
            firstText = c.text;
        }
        EXPECT_EQ(name, stem + c.kept);
        EXPECT_EQ(kvtest::fileBytes("scripts/" + name), c.text);
        EXPECT_EQ(kvtest::fileBytes("scripts/" + stem + ".lua"), firstText)
            << "the first file is left as it was";
    }
    setWallClockSource(nullptr);
}

// A Save of the place window, the option window or the script editor over a path that names no
// regular file (here a FIFO) leaves it as it is and is reported as every failed save is: a console
// line and a notice over the view name the file and the reason. No box waits on it, and the window
// stays open.
TEST_F(ToolWindows, ARefusedSaveOfAToolWindowNamesTheReason)
{
    ASSERT_TRUE(QDir().mkpath("data") && QDir().mkpath("scripts"));
    const auto click = [](QKivoraMainWindow& window, ToolId id) {
        window.show(id);
        QWidget* tool = window.tool(id)->widget();
        tool->findChild<QPushButton*>("saveButton")->click();
        return tool;
    };
    const struct {
        const char* name;
        std::string file;
        std::function<QWidget*(QKivoraMainWindow&)> save; // the window saved from
    } cases[] = {
        { "place window", localizedFileNameUnchecked("./data/places.dat"),
            [&](QKivoraMainWindow& window) { return click(window, ToolId::PlaceSetting); } },
        { "option window", "scripts/option.lua",
            [&](QKivoraMainWindow& window) { return click(window, ToolId::OptionSetting); } },
        { "script editor", "scripts/edited.lua",
            [](QKivoraMainWindow& window) {
                auto* editor = dynamic_cast<QScriptEditorWindow*>(window.scriptEditorWindow());
                window.show(ToolId::ScriptEditor);
                EXPECT_FALSE(editor->saveFile(QStringLiteral("scripts/edited.lua")));
                return static_cast<QWidget*>(editor);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::mkfifo(c.file.c_str(), 0600), 0);
        struct stat made { };
        ASSERT_EQ(::stat(c.file.c_str(), &made), 0);
        QKivoraMainWindow window;
        auto* editor = dynamic_cast<QScriptEditorWindow*>(window.scriptEditorWindow());
        ASSERT_NE(editor, nullptr);
        QString box;
        QWidget* saved = nullptr;
        {
            const BoxCloser closer(box);
            saved = c.save(window);
        }
        EXPECT_EQ(box, QString()) << "nothing waits";
        EXPECT_TRUE(saved->isVisible());

        const QString reason = QString::fromStdString(c.file)
            + " cannot be written (not a regular file); any file there is unchanged";
        EXPECT_TRUE(editor->console()->text().contains("error: " + reason))
            << editor->console()->text().toStdString();
        const auto* notice = window.view()->findChild<QKivoraNotice*>();
        EXPECT_TRUE(notice && notice->text().contains(reason))
            << (notice ? notice->text().toStdString() : "");
        struct stat after { };
        ASSERT_EQ(::lstat(c.file.c_str(), &after), 0);
        EXPECT_TRUE(S_ISFIFO(after.st_mode));
        EXPECT_EQ(after.st_ino, made.st_ino);
        EXPECT_TRUE(window.close());
    }
}

// While the places file did not load whole, the place window says so itself, with the file and the
// line, wholly on the screen whether it is shown or restored shown at the start (the notice makes
// it taller: here it is restored right above the bottom of the 1024 x 600 screen); once that is no
// longer so, it says nothing.
TEST_F(ToolWindows, ThePlaceWindowSaysWhileThePlacesFileDidNotLoadWhole)
{
    ASSERT_TRUE(QDir().mkpath("data"));
    std::ofstream("data/places.dat") << "-- the places\nthis is no Lua\n";
    runPlacesFile();
    ASSERT_FALSE(placesFileRun().whole());
    QScreen* screen = nullptr;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->size() == QSize(1024, 600))
            screen = s;
    }
    ASSERT_NE(screen, nullptr);
    const QRect room = screen->availableGeometry();

    for (const bool restored : { false, true }) {
        SCOPED_TRACE(restored ? "restored shown" : "shown");
        kvtest::TemporaryWorkingDirectory fresh;
        if (restored)
            std::ofstream("ruriziVoda.ini") << "[PlaceSetting]\npos=@Point(" << room.left() + 16 << " "
                                            << room.bottom() - 300 << ")\nsize=@Size(485 290)\nshown=true\n";
        QKivoraMainWindow window;
        window.setScreen(screen);
        window.move(room.topLeft() + QPoint(16, 16));
        window.kivoraInitialized();
        if (!restored)
            window.show(ToolId::PlaceSetting);
        QApplication::processEvents();
        QWidget* places = window.tool(ToolId::PlaceSetting)->widget();
        ASSERT_TRUE(places->isVisible());
        const QLabel* notice = places->findChild<QLabel*>("placesFileLabel");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(notice->text().startsWith(
            QString::fromStdString(placesFileRun().path) + " did not load whole at the start (line 2: "))
            << notice->text().toStdString();
        EXPECT_GE(notice->height(), notice->heightForWidth(notice->width())) << "the whole text shows";
        // The notice takes its own room: the map and the Name / Lon. / Lat. row keep theirs.
        places->grab().save(kvtest::outputPath(
            QStringLiteral("place_window_notice_%1.png").arg(restored ? "restored" : "shown")));
        const auto area = [places](const char* name) {
            const auto* widget = places->findChild<QWidget*>(QLatin1String(name));
            return widget ? QRect(widget->mapTo(places, QPoint()), widget->size()) : QRect();
        };
        EXPECT_FALSE(area("mapWidget").intersects(area("placesFileLabel"))) << "the map covers the notice";
        for (const char* inRow :
            { "nameLabel", "nameEdit", "lonLabel", "lonSpinBox", "latLabel", "latSpinBox" }) {
            EXPECT_GE(area(inRow).height(),
                places->findChild<QWidget*>(QLatin1String(inRow))->minimumSizeHint().height())
                << inRow << " squeezed";
            for (const char* other : { "mapWidget", "placesFileLabel" })
                EXPECT_FALSE(area(inRow).intersects(area(other))) << other << " covers " << inRow;
        }
        const QRect frame = places->frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << "frame at (" << frame.x() << ", " << frame.y() << "), "
                                          << frame.width() << " x " << frame.height();

        if (restored) {
            forgetPlacesFileRun();
            places->close();
            window.show(ToolId::PlaceSetting);
            EXPECT_FALSE(notice->isVisible());
        }
        EXPECT_TRUE(window.close());
    }
}

// Places on the planets: the Earth is planet 0 of the catalogue, any other name planet 1.
struct PlanetLinks : SolarSystemLinks {
    LinkedTarget resolveTarget(const std::string& name) const override
    {
        const std::size_t body = name.find('.') + 1, place = name.find('.', body);
        if (name.compare(0, body, "Planet.") != 0 || place == std::string::npos)
            return {};
        return { LinkTarget::Planet, name.compare(body, place - body, "Earth") == 0 ? 0 : 1, name,
            name.substr(place + 1) };
    }
};

// The place window opens wholly on the screen at its first show, placed at the size its layout
// gives it, on the smallest screens it is for (the tests' two screens, the main window on each). An
// Add the store refuses (it is full) shows a line that makes the window taller: the window stays on
// the screen, and the line's text wraps inside it.
TEST_F(ToolWindows, ThePlaceWindowOpensAndStaysWhollyOnTheScreen)
{
    std::ofstream("orbit.dat") << "Epoch: 2451545.0\na: 1\ne: 0\ni: 0\nnode: 0\nomg: 0\nL: 0\n";
    std::ofstream("system.dat") << "Sun\n{\nName: Sun\nRadius: 695700 1\nPlanet\n{\nName: Earth\n"
                                   "Radius: 6378 1\nOrbit: orbit.dat\n}\n}\n";
    ASSERT_TRUE(solarSystemModel().system.load("system.dat"));
    TargetRegistry::instance().add(TARGET_PLANET, "Earth", 0, 1, {});
    cameraTarget().target = TargetRegistry::instance().resolve("Planet.Earth");
    PlanetLinks links;
    setSolarSystemLinks(&links);
    PlaceList& store = solarSystemModel().places;
    for (std::size_t i = 0; i < PlaceList::maxPlaces; ++i)
        ASSERT_EQ(
            store.addPlace("Planet.Mars.P" + std::to_string(i), "P", 1, 2, "", ""), PlaceAddResult::Added);

    for (const QSize size : { QSize(1280, 800), QSize(1024, 600) }) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        QScreen* screen = nullptr;
        for (QScreen* s : QGuiApplication::screens()) {
            if (s->size() == size)
                screen = s;
        }
        ASSERT_NE(screen, nullptr);
        const QRect room = screen->availableGeometry();
        const auto onScreen = [&room](const QWidget* w) {
            const QRect frame = w->frameGeometry();
            return ::testing::AssertionResult(room.contains(frame))
                << "frame at (" << frame.x() << ", " << frame.y() << "), " << frame.width() << " x "
                << frame.height();
        };
        kvtest::TemporaryWorkingDirectory fresh; // no window places kept yet
        QKivoraMainWindow window;
        window.setScreen(screen);
        window.move(room.topLeft() + QPoint(16, 16));
        window.kivoraInitialized();
        QWidget* places = window.tool(ToolId::PlaceSetting)->widget();
        const QSize placed = places->size(); // restored hidden: placed at the size it opens with
        window.show(ToolId::PlaceSetting);
        QApplication::processEvents();
        EXPECT_EQ(places->size(), placed);
        EXPECT_TRUE(onScreen(places)) << "first shown";

        places->findChild<QPushButton*>("addButton")->click();
        QApplication::processEvents();
        const QLabel* refused = places->findChild<QLabel*>("addRefusedLabel");
        ASSERT_TRUE(refused->isVisible());
        EXPECT_TRUE(onScreen(places)) << "after the refused Add";
        EXPECT_TRUE(places->rect().contains(refused->geometry()));
        EXPECT_GE(refused->height(), refused->heightForWidth(refused->width())) << "the whole text shows";
        EXPECT_TRUE(window.close());
    }
    setSolarSystemLinks(nullptr);
    store.clear();
    solarSystemModel().system.reset();
    cameraTarget().reset();
    TargetRegistry::instance().clear();
}

TEST_F(ToolWindows, TheConsoleShowsScriptOutputUntilItIsGone)
{
    auto* editor = new QScriptEditorWindow;
    Script* script = Script::instance();
    script->eval("print('one', 'two')");
    script->eval("print('\\130\\160')"); // CP932 bytes of a hiragana letter
    const std::string error = script->eval("x =");
    const QStringList lines = editor->console()->text().split('\n');
    ASSERT_EQ(lines.size(), 3) << editor->console()->text().toStdString();
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], QString::fromUtf8("\xe3\x81\x82"));
    EXPECT_EQ(lines[2].toStdString(), error);

    // Once the console is deleted the host writes nowhere, and does not reach the deleted window.
    delete editor;
    EXPECT_EQ(script->eval("print('after')"), "");
}

} // namespace
