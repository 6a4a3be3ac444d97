// The GUI container and the script-built menus, tool bars and actions on a real main window: tool
// windows, style sheets, menus in the menu bar, check marks, commands as bytes, the lifetime
// of objects that Lua owns (run under AddressSanitizer) and the memory they count in; and the GUI
// container once the window has gone.
#include <core/frame/ProcessState.h>
#include <core/host/SceneStateFiles.h>
#include <core/host/Script.h>
#include <core/model/WindowGeometry.h>
#include <core/recorder/FlightPath.h>
#include <foundation/AviWriter.h>
#include <foundation/qt/CompressorDialog.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <scripting/widgets/ScriptMenus.h>
#include <scripting/widgets/WidgetBindings.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QKivoraWidget.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SpacecraftList.h>
#include <tests/scripting/MadeObjects.h>
#include <tests/scripting/RunTimeHooks.h>
#include <tests/shell/WatchedMainWindow.h>
#include <tests/shell/gl/ViewTestApplication.h>
#include <tests/support/FileBytes.h>
#include <tests/support/ResidentMemory.h>
#include <tests/support/TemporaryWorkingDirectory.h>
#include <tests/support/WidgetTestApp.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// The time window, counting its refreshes.
class FakeTimeWindow : public QDialog, public ToolWindow {
public:
    explicit FakeTimeWindow(QWidget* parent)
        : QDialog(parent)
        , ToolWindow(ToolId::TimeSetting)
    {
    }
    QWidget* widget() override { return this; }
    void prepareToShow() override { ++refreshes; }
    int refreshes = 0;
};

class FakeFactory : public ToolWindowFactory {
public:
    ToolWindow* create(ToolId id, QWidget* parent) override
    {
        return id == ToolId::TimeSetting ? new FakeTimeWindow(parent) : nullptr;
    }
};

// A script editor whose close handling counts what the main window asks of it: mayClose (the
// question) refuses, so a window that asked stays open.
class FakeEditor : public QWidget, public ScriptEditorTool {
public:
    explicit FakeEditor(QWidget* parent)
        : QWidget(parent, Qt::Window)
    {
    }
    QWidget* widget() override { return this; }
    bool mayClose(QWidget*) override
    {
        ++asked;
        return false;
    }
    void clearModified() override { }
    void keepUnsavedScript() override { ++kept; }
    void openScript(BoxRun, Then) override { }
    void saveScriptAs(BoxRun, Then) override { }
    void clearScript(BoxRun, Then) override { }
    void runScript() override { }

    int asked = 0;
    int kept = 0;
};

class EditorFactory : public ToolWindowFactory {
public:
    ToolWindow* create(ToolId id, QWidget* parent) override
    {
        return id == ToolId::ScriptEditor ? editor = new FakeEditor(parent) : nullptr;
    }
    FakeEditor* editor = nullptr;
};

// A nested loop of one step: it runs the test's chunk, as a key binding, the console or a menu
// would while a script waits, then ticks the host once (which ends a wait of one frame).
class OneStepWaitLoop : public ScriptWaitLoop {
public:
    bool canWait() const override { return true; }
    void run() override
    {
        if (during)
            std::exchange(during, {})();
        Script::instance()->tickAt(0.0);
    }
    std::function<void()> during;
};

void deletePostedObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ScriptWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        folder.emplace();
        ASSERT_TRUE(folder->isValid());
        Script::shutdown();
        resetProcessState();
        solarSystemModel().spacecraft.clear();
        installToolWindowFactory(&factory);
        window = std::make_unique<QKivoraMainWindow>();
        installWidgetBindings();
        script = Script::instance();
        registerScriptingToLua();
    }

    void TearDown() override
    {
        window.reset();
        Script::shutdown();
        deletePostedObjects();
        installToolWindowFactory(nullptr);
        qApp->setStyleSheet(QString());
        resetProcessState();
        folder.reset();
    }

    // Runs Lua and expects no error.
    void run(const std::string& chunk) { ASSERT_EQ(script->eval(chunk), "") << chunk; }
    bool isTrue(const std::string& expression) { return script->evalIf(expression); }
    QMenu* lastMenu() const
    {
        const QList<QAction*> entries = window->menuBar()->actions();
        return entries.isEmpty() ? nullptr : entries.back()->menu();
    }

    std::optional<kvtest::TemporaryWorkingDirectory> folder;
    FakeFactory factory;
    std::unique_ptr<QKivoraMainWindow> window;
    Script* script = nullptr;
};

TEST_F(ScriptWidgets, ToolWindowsStyleSheetsAndMenuBar)
{
    auto* time = dynamic_cast<FakeTimeWindow*>(window->tool(ToolId::TimeSetting));
    ASSERT_NE(time, nullptr);
    run("GUI:toggleTimeSetting()");
    EXPECT_TRUE(isTrue("GUI.timeSetting"));
    EXPECT_EQ(time->refreshes, 1);
    run("GUI:toggleTimeSetting()");
    EXPECT_FALSE(isTrue("GUI:getTimeSetting()"));
    EXPECT_EQ(time->refreshes, 1) << "hiding refreshes nothing";
    // Windows that do not exist answer false and ignore calls.
    run("GUI.scriptOutput = true; GUI:togglePlaceSetting(); GUI.UIBrowserUrl = 'x.html'");
    EXPECT_FALSE(isTrue("GUI.scriptOutput or GUI:getPlaceSetting() or GUI.UIBrowserUrl ~= ''"));

    // Style sheets: a missing file clears the sheet and keeps the name; setStyleSheet returns the
    // name alone; the empty name clears.
    QFile sheet(QStringLiteral("dark.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("QWidget { color: #c0c0c0; }");
    sheet.close();
    run("ok, name = GUI:loadStyleSheet('dark.qss')");
    EXPECT_TRUE(isTrue("ok == true and name == 'dark.qss'"));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QWidget { color: #c0c0c0; }"));
    run("ok, name = GUI:loadStyleSheet('missing.qss')");
    EXPECT_TRUE(isTrue("ok == false and name == 'missing.qss' and GUI.styleSheet == 'missing.qss'"));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    run("GUI.styleSheet = 'dark.qss'; a, b = GUI:setStyleSheet('dark.qss')");
    EXPECT_TRUE(isTrue("a == 'dark.qss' and b == nil"));
    run("GUI.styleSheet = ''");
    EXPECT_TRUE(isTrue("GUI.styleSheet == ''"));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());

    // Two menus of one title; a menu made first and added after.
    const qsizetype before = window->menuBar()->actions().size();
    run("m1 = GUI:addMenu('Same'); m2 = GUI:addMenu('Same'); m3 = GUI:addMenu(vln.MenuItem:new('Made'))");
    EXPECT_EQ(window->menuBar()->actions().size(), before + 3);
    EXPECT_TRUE(isTrue("m1 ~= m2 and m3 ~= nil"));
    run("GUI:updateProgress(3, 10)");
    EXPECT_EQ(script->eval("assert(not string.find(State:get(), 'GUI', 1, true))"), "");
}

TEST_F(ScriptWidgets, AfterTheWindowHasGoneEveryCallDoesNothing)
{
    // The window takes its host with it: a call reaching the old one reads freed memory.
    window.reset();
    run("GUI:toggleTimeSetting(); GUI.scriptEditor = true; GUI:toggleScriptOutput()\n"
        "GUI.UIBrowserUrl = 'x.html'; GUI:resetWindows(); GUI:aboutDialog(); GUI:quit()\n"
        "GUI:saveImageDialog(); GUI:openStateDialog(); GUI:saveStateDialog()\n"
        "GUI:openScriptDialog(); GUI:saveScriptDialog(); GUI:clearScript(); GUI:runScript()\n"
        "menu = GUI:addMenu(vln.MenuItem('M')); bar = GUI:addToolBar(vln.ToolBar('B'))\n");
    EXPECT_TRUE(isTrue("not (GUI.timeSetting or GUI.scriptEditor or GUI.scriptOutput)"));
    EXPECT_TRUE(isTrue("GUI.UIBrowserUrl == '' and menu ~= nil and bar ~= nil"));
}

TEST_F(ScriptWidgets, CheckMarksFollowTheirExpressions)
{
    run("flag = false\n"
        "menu = GUI:addMenu('View')\n"
        "checked = menu:addAction('Flag', 'count = (count or 0) + 1', 'flag')\n"
        "plain = menu:addAction('Plain', 'plainRan = true')\n"
        "bar = GUI:addToolBar('Bar')\n"
        "r1 = bar:addAction(plain)\n"
        "r2 = menu:addAction(plain)\n");
    EXPECT_TRUE(isTrue("r1 == nil and r2 == plain"));
    auto* menu = lastMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2) << "an action is in a widget once";
    QAction* flagEntry = menu->actions()[0];
    EXPECT_TRUE(flagEntry->isCheckable());
    EXPECT_FALSE(menu->actions()[1]->isCheckable());
    EXPECT_FALSE(flagEntry->isChecked());

    // The menu re-evaluates when it is about to show.
    run("flag = true");
    EXPECT_FALSE(flagEntry->isChecked());
    emit menu->aboutToShow();
    EXPECT_TRUE(flagEntry->isChecked());
    // A trigger that does not change the scene leaves the mark as the expression says.
    flagEntry->trigger();
    EXPECT_TRUE(isTrue("count == 1"));
    EXPECT_TRUE(flagEntry->isChecked());
    // A failing command still refreshes; a failing check leaves false.
    run("checked2 = menu:addAction('Bad', 'error(1)', 'nosuch.field')");
    EXPECT_FALSE(menu->actions().back()->isChecked());
    menu->actions()[1]->trigger();
    EXPECT_TRUE(isTrue("plainRan"));
}

TEST_F(ScriptWidgets, CommandsReachTheHostAsBytes)
{
    // A CP932 text with a trail byte 0x5C and a byte that is no character in any encoding.
    run("cmd = 'got = [[\\131\\92\\255\\129]]'\n"
        "action = GUI:addMenu('M'):addAction('\\131\\92', cmd)\n");
    lastMenu()->actions()[0]->trigger();
    EXPECT_TRUE(isTrue("got == '\\131\\92\\255\\129'"));
    EXPECT_EQ(lastMenu()->actions()[0]->text(), QString::fromUtf8("\xE3\x82\xBD")); // ソ
}

TEST_F(ScriptWidgets, SpacecraftMenuNeedsSpacecraft)
{
    run("menu = GUI:addMenu('Targets'); sub, title = menu:addTargetToSpacecrafts('Spacecraft')");
    EXPECT_TRUE(isTrue("sub == nil and title == 'Spacecraft'"));
    EXPECT_TRUE(lastMenu()->actions().isEmpty());
}

// Only the user's own quit, a menu entry they chose, asks about unsaved edits (and may be refused);
// a quit a script asks for never waits on a question: the editor keeps its edits in a file instead.
TEST_F(ScriptWidgets, QuitAsksOnlyWhenTheUserChoseIt)
{
    enum class Start { Chunk, Entry };
    struct Case {
        const char* name;
        Start start; // the command runs as a chunk (console, key binding, show) or as the entry chosen
        const char* command;
        Start duringWait; // what runs in the nested loop when the command waits
        const char* waitingCommand;
        bool asked;
    } cases[] = {
        { "a chunk", Start::Chunk, "GUI:quit()", Start::Chunk, nullptr, false },
        { "the entry chosen", Start::Entry, "GUI:quit()", Start::Chunk, nullptr, true },
        { "the entry's script once it has waited", Start::Entry, "waitFrame(1); GUI:quit()", Start::Chunk,
            nullptr, false },
        { "a chunk while the entry's script waits", Start::Entry, "waitFrame(1)", Start::Chunk, "GUI:quit()",
            false },
        { "the entry chosen while a script waits", Start::Chunk, "waitFrame(1)", Start::Entry, "GUI:quit()",
            true },
    };
    OneStepWaitLoop loop;
    script->setWaitLoop(&loop);
    EditorFactory editors;
    installToolWindowFactory(&editors);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* watched = new kvtest::WatchedMainWindow;
        window.reset(watched);
        ASSERT_NE(editors.editor, nullptr);
        FakeEditor& editor = *editors.editor;

        // The entry's command is the quit, or the command under test; Lua holds the entry.
        const auto entry = [&](const char* command) {
            run("quitMenu = GUI:addMenu('File'); quitEntry = quitMenu:addAction('Quit', " + std::string("[[")
                + command + "]])");
            return lastMenu()->actions().back();
        };
        const auto start = [&](Start how, const char* command) {
            if (how == Start::Chunk)
                script->eval(command);
            else
                entry(command)->trigger();
        };
        if (c.waitingCommand) {
            const Start how = c.duringWait;
            const char* command = c.waitingCommand;
            loop.during = [&start, how, command] { start(how, command); };
        }
        start(c.start, c.command);
        loop.during = nullptr;
        EXPECT_EQ(editor.asked, c.asked ? 1 : 0);
        EXPECT_EQ(editor.kept, c.asked ? 0 : 1);
        EXPECT_EQ(watched->closed, !c.asked) << "a refused question keeps the window open";
        window.reset();
    }
    script->setWaitLoop(nullptr);
}

// A box the user opens from a menu holds no show: a show that waits (started as a key or the console
// starts it) goes on while the box is open, and its quit ends the program, the box closing with the
// window unanswered. A box a script's own call opens holds that script until it is closed.
TEST_F(ScriptWidgets, ABoxTheUserOpensHoldsNoShow)
{
    const struct Case {
        const char* name;
        const char* command;
        const char* box; // its class
        const char* title; // null: the file box's own
    } cases[] = {
        { "About", "GUI:aboutDialog()", "QMessageBox", "About Kivora Plus" },
        { "Save State", "GUI:saveStateDialog()", "QFileDialog", nullptr },
    };
    QDir().mkdir("state");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* watched = new kvtest::WatchedMainWindow;
        window.reset(watched);
        bool started = false;
        QObject::connect(watched->view(), &QKivoraWidget::initialized, [&started] { started = true; });
        watched->show();
        ASSERT_TRUE(kvtest::processUntil([&started] { return started; })) << "the view starts up";
        run("entry = GUI:addMenu('Help'):addAction('Box', [[" + std::string(c.command) + "]])");
        QAction* entry = lastMenu()->actions().back();

        // The user chooses the entry while the show waits; a box that holds the show is closed
        // after the hang guard, which fails the test.
        QPointer<QDialog> box;
        bool held = false;
        QTimer::singleShot(0, [&] {
            entry->trigger();
            box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&held] {
            held = true;
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        });
        guard.start(kvtest::kHangGuardMs);
        script->eval("waitTime(0.05) waited = true waitTime(0.05) GUI:quit()");
        guard.stop();
        EXPECT_FALSE(held) << "the box held the show";
        ASSERT_NE(box, nullptr) << "no box opened";
        EXPECT_STREQ(box->metaObject()->className(), c.box);
        if (c.title)
            EXPECT_EQ(box->windowTitle(), c.title);
        EXPECT_TRUE(isTrue("waited")) << "the show's wait did not end";
        EXPECT_TRUE(watched->closed) << "the show's quit did not close the window";
        EXPECT_FALSE(box->isVisible()) << "the box stays open after the quit";
        EXPECT_TRUE(QDir("state").isEmpty()) << "the box acted after the quit";
        deletePostedObjects();
        EXPECT_EQ(box, nullptr);
        window.reset();
        run("waited = nil");
    }

    // A script's own call waits on its box.
    window = std::make_unique<QKivoraMainWindow>();
    bool waitedOn = false;
    kvtest::whenModalShown([this, &waitedOn](QWidget* box) {
        waitedOn = !isTrue("after");
        box->close();
    });
    run("GUI:aboutDialog() after = true");
    EXPECT_TRUE(waitedOn) << "the script went on while its box was open";

    // Chosen with nothing waiting, the Save State box still writes the scene's state script where
    // the user names it.
    installSceneStateFiles(stateManagerFiles());
    run("entry = GUI:addMenu('File'):addAction('Save State', 'GUI:saveStateDialog()')");
    lastMenu()->actions().back()->trigger();
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(files, nullptr);
    files->findChild<QLineEdit*>("fileNameEdit")->setText("kept.lua");
    static_cast<QDialog*>(files)->accept();
    const std::string state = vln::StateManager::instance()->get();
    EXPECT_NE(state, "");
    EXPECT_EQ(kvtest::fileBytes("state/kept.lua"), state);
}

// A show that asks the operator with a box of its own call (the GUI container's dialogs, the
// compressor box of PathRecorder:record()) waits on the answer as on a wait: answered after more
// than the time limit (the host's clock moved on while the box is open), the show goes on to its
// next statement, a call (where the host looks at the clock), with the whole limit before it. A
// quit that comes while the box is open (a scripted one, or a signal's) closes the box unanswered
// and stops the show once the box has returned, as after a wait.
TEST_F(ScriptWidgets, AShowsOwnBoxCountsAgainstItsTimeLimitAsAWait)
{
    double clock = 0.0;
    script->setClock([&clock] { return clock; });
    script->setTimeLimit(10.0);
    // The recording asks for its compressor: a path of two keyframes, a view to film.
    AviWriter::setDefaultCompressorChooser(
        [this](const std::vector<std::string>& names, std::string& chosen) {
            return chooseCompressorInDialog(window.get(), names, chosen);
        });
    flightPath().setKeyframes({ Keyframe {}, Keyframe {} });
    windowGeometry().viewWidth = 64;
    windowGeometry().viewHeight = 48;
    QDir().mkdir("state");
    const struct {
        const char* call;
        const char* box; // its class
    } cases[] = {
        { "GUI:aboutDialog()", "QMessageBox" },
        { "GUI:openStateDialog()", "QFileDialog" },
        { "GUI:saveStateDialog()", "QFileDialog" },
        { "GUI:saveImageDialog()", "QFileDialog" },
        { "PathRecorder:instance():record()", "QInputDialog" },
    };
    for (const auto& c : cases) {
        for (const bool quit : { false, true }) {
            SCOPED_TRACE(std::string(c.call) + (quit ? ", quit" : ""));
            QString shown;
            bool closedByQuit = false;
            QPointer<QTimer> answer = kvtest::whenModalShown([&](QWidget* box) {
                shown = QString::fromLatin1(box->metaObject()->className());
                clock += 14000.0;
                if (quit) {
                    window->quitWithoutAsking();
                    closedByQuit = !box->isVisible();
                }
                if (box->isVisible())
                    box->close();
            });
            const std::string error
                = script->eval(std::string("after = nil ") + c.call + " after = tostring(true)");
            delete answer;
            EXPECT_EQ(shown, QString::fromLatin1(c.box)) << "the box of the call";
            if (quit) {
                EXPECT_TRUE(closedByQuit) << "the box stayed open at the quit";
                EXPECT_NE(error.find("__abort__"), std::string::npos) << error;
                EXPECT_TRUE(isTrue("after == nil")) << "the show went on after the quit";
                // A new window for the next case.
                window = std::make_unique<QKivoraMainWindow>();
            } else {
                EXPECT_EQ(error, "") << "the time in the box counted as running";
                EXPECT_TRUE(isTrue("after == 'true'")) << "the show did not go on";
            }
        }
    }
    EXPECT_FALSE(flightPath().isRecording());
    flightPath() = FlightPath();
    AviWriter::setDefaultCompressorChooser(nullptr);
    script->setClock(nullptr);
}

TEST_F(ScriptWidgets, LuaOwnedObjectsFollowTheirOwners)
{
    // A menu made by calling the class and kept nowhere leaves the menu bar after collection; one
    // made with new stays.
    const qsizetype before = window->menuBar()->actions().size();
    run("GUI:addMenu(vln.MenuItem('Owned by Lua')); kept = GUI:addMenu(vln.MenuItem:new('Kept'))");
    EXPECT_EQ(window->menuBar()->actions().size(), before + 2);
    run("collectgarbage(); collectgarbage()");
    deletePostedObjects();
    EXPECT_EQ(window->menuBar()->actions().size(), before + 1);

    // An action collected inside its own trigger is deleted after the trigger returns.
    run("menu = GUI:addMenu('M')\n"
        "selfish = vln.MenuAction('Self', 'menu:clear(); selfish = nil; collectgarbage(); collectgarbage()', "
        "'true')\n"
        "menu:addAction(selfish)\n");
    QPointer<QAction> selfish = lastMenu()->actions()[0];
    selfish->trigger();
    EXPECT_TRUE(selfish) << "not inside its own signal";
    deletePostedObjects();
    EXPECT_FALSE(selfish);

    // A Lua-owned tool bar in the window is deleted with the window; its Lua box then raises an
    // error, and closing Lua deletes nothing twice.
    run("bar = GUI:addToolBar(vln.ToolBar('Owned bar')); bar:addAction('A', 'x = 1')");
    QPointer<QToolBar> bar = window->findChildren<QToolBar*>().back();
    window.reset();
    EXPECT_FALSE(bar);
    EXPECT_NE(script->eval("bar:addSeparator()"), "");
    run("collectgarbage()");
    Script::shutdown();
    deletePostedObjects();
}

// With the widget containers too, nothing of the binding run time is within a script's reach: the
// walk of tests/scripting/ReachWalk.lua over the menus, tool bars and actions a script made (owned
// by Lua, by a window, cast to their Qt bases) meets neither the registry nor a box cache, a box
// metatable, a collector or a light userdata.
TEST_F(ScriptWidgets, NothingOfTheRunTimeWithinReach)
{
    lua_State* L = script->luaState();
    lua_newtable(L);
    reachhooks::addRunTimeHooks(L);
    lua_setglobal(L, "test");
    run("dofile('" KIVORA_SOURCE_DIR "/tests/scripting/ReachWalk.lua')");
    run("menu = GUI:addMenu('Walk'); action = menu:addAction('Action', 'x = 1', 'x == 1')\n"
        "sub = menu:addMenu('Sub'); bar = GUI:addToolBar('Bar'); bar:addAction(action)\n"
        "owned = { vln.MenuAction('Owned', ''), vln.MenuItem('Owned'), vln.ToolBar('Owned') }\n"
        "asQt = { tolua.cast(action, 'QAction'), tolua.cast(sub, 'QMenu'), tolua.cast(bar, 'QToolBar') }\n"
        "assert(asQt[1] == action and asQt[3] == bar)");
    run("assert(test.collectInternals() > 100)\n"
        "local findings, walked = reachWalk()\n"
        "assert(walked > 3000, walked)\n"
        "assert(#findings == 0, table.concat(findings, '\\n'))");
}

TEST_F(ScriptWidgets, WidgetsScriptsMakeCountInTheMemoryLimitUntilTheyAreDestroyed)
{
    constexpr int limitMb = 16;
    script->setMemoryLimit(limitMb);
    run(kvtest::madeList);
    lua_State* L = script->luaState();
    for (const char* maker : { "vln.MenuAction:new(s, s, s)", "vln.MenuItem:new(s)", "vln.ToolBar:new(s)" }) {
        SCOPED_TRACE(maker);
        const double resident = kvtest::residentMegabytes();
        EXPECT_NE(script->eval(kvtest::loopOfNew(maker)).find("not enough memory"), std::string::npos);
        // The limit, and a margin for the sanitizer's red zones and the allocator's rounding.
        EXPECT_LE(kvtest::residentMegabytes() - resident, 2 * limitMb + 64.0);
        // Lua's delete leaves them to the event loop: their memory (the objects' charges and what
        // they keep, their texts) counts until they go.
        const std::vector<void*> objects = kvtest::madeObjects(L);
        const std::size_t charged = kvtest::chargeOf(L, objects);
        EXPECT_GT(charged, 0u);
        script->setMemoryLimit(2 * limitMb); // room for the chunk that deletes them
        run("for i = 1, n do made[i]:delete() made[i] = false end n = 0 collectgarbage()");
        EXPECT_EQ(kvtest::chargeOf(L, objects), charged);
        const std::size_t inUse = script->memoryInUse();
        deletePostedObjects();
        EXPECT_EQ(kvtest::chargeOf(L, objects), 0u);
        EXPECT_GT(inUse - script->memoryInUse(), std::size_t(limitMb << 20) / 4);
        script->setMemoryLimit(limitMb);
    }
    // So do those Lua owns and collected: a loop that makes them faster than the event loop deletes
    // them meets the limit.
    const double resident = kvtest::residentMegabytes();
    EXPECT_NE(script->eval("for i = 1, 1e9 do vln.MenuAction(s, s, s) end").find("not enough memory"),
        std::string::npos);
    EXPECT_LE(kvtest::residentMegabytes() - resident, 2 * limitMb + 64.0);
    deletePostedObjects();
    run("for i = 1, 100 do vln.MenuAction(s, s, s) end");
}

// What a menu or tool bar keeps for a script counts as it is added, whoever made it: the action an
// entry makes from the script's texts, and the entries themselves (a tool bar's separators, each a
// widget). A loop of them meets the limit with nothing half added, and the memory comes back as
// they go.
TEST_F(ScriptWidgets, EntriesCountInTheMemoryLimitUntilTheyGo)
{
    constexpr int limitMb = 16;
    script->setMemoryLimit(limitMb);
    run(kvtest::madeList);
    lua_State* L = script->luaState();
    const struct {
        const char* loop;
        const char* widget;
    } rows[] = {
        { "for i = n + 1, 4000 do made[i] = widget:addAction(s, s, s) n = i end", "vln.MenuItem:new('m')" },
        { "for i = 1, 9000 do widget:addSeparator() end", "vln.ToolBar:new('b')" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.loop);
        run(std::string("widget = ") + row.widget + " collectgarbage()");
        const std::size_t inUse = script->memoryInUse();
        const double resident = kvtest::residentMegabytes();
        EXPECT_NE(script->eval(row.loop).find("not enough memory"), std::string::npos);
        EXPECT_LE(double(script->memoryInUse()) / (1 << 20), limitMb * 1.25);
        EXPECT_LE(kvtest::residentMegabytes() - resident, 2 * limitMb + 64.0);
        lua_getglobal(L, "widget");
        const auto* widget = static_cast<QWidget*>(*static_cast<void**>(lua_touserdata(L, -1)));
        lua_pop(L, 1);
        lua_getglobal(L, "n");
        if (lua_tointeger(L, -1) > 0)
            EXPECT_EQ(widget->actions().size(), lua_tointeger(L, -1));
        lua_pop(L, 1);
        run("for i = 1, n do made[i]:delete() made[i] = false end n = 0 widget:delete() collectgarbage()");
        deletePostedObjects();
        EXPECT_LE(script->memoryInUse(), inUse + (1 << 20));
    }
}

} // namespace
