#include <core/host/LuaSafeLoad.h>
#include <core/host/LuaSandbox.h>
#include <core/host/Script.h>
#include <foundation/ProcessMemory.h>

#include "tests/support/ResidentMemory.h"
#include "tests/support/ScriptHostLimit.h"
#include "tests/support/WaitUntil.h"

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

// A nested loop without a window: each step advances the host's clock by 16 ms and ticks it, then
// runs the test's hook with the step number.
class FakeWaitLoop : public ScriptWaitLoop {
public:
    explicit FakeWaitLoop(Script& script)
        : m_script(script)
    {
    }
    bool canWait() const override { return allowed; }
    void run() override
    {
        ++runs;
        for (int guard = 0; guard < 2000 && m_script.isWaiting(); ++guard) {
            clock += 16.0;
            m_script.tickAt(clock);
            ++ticks;
            if (onTick)
                onTick(ticks);
        }
    }

    bool allowed = true;
    int runs = 0;
    int ticks = 0;
    double clock = 0.0;
    std::function<void(int)> onTick;

private:
    Script& m_script;
};

class ScriptHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        Script::shutdown();
        script = Script::instance();
        script->setOutputCallback([this](const std::string& text) { outputs.push_back(text); });
        script->setContinueCallback([this] { ++continues; });
        script->tickAt(0.0);
    }
    void TearDown() override { Script::shutdown(); }

    void useLoop()
    {
        loop.emplace(*script);
        script->setWaitLoop(&*loop);
    }
    // The host reads the test's clock, in ms: every look moves it on by 1 ms, and the chunks'
    // spend(ms) moves it on at once.
    void useTestClock()
    {
        script->setClock([this] { return clock += 1.0; });
        registerOnValue("spend", &clock, [](lua_State* L) {
            *static_cast<double*>(lua_touserdata(L, lua_upvalueindex(1))) += lua_tonumber(L, 1);
            return 0;
        });
    }
    // The Lua global function `name`, with the address of `value` as its upvalue 1.
    void registerOnValue(const char* name, double* value, lua_CFunction function)
    {
        lua_State* L = script->luaState();
        lua_pushlightuserdata(L, value);
        lua_pushcclosure(L, function, 1);
        lua_setglobal(L, name);
    }
    // A global of the Lua state read back through a check expression.
    bool holds(const std::string& expression) { return script->evalIf(expression); }

    Script* script = nullptr;
    std::vector<std::string> outputs;
    int continues = 0;
    std::optional<FakeWaitLoop> loop;
    double clock = 0.0;
};

TEST_F(ScriptHost, EvalReportsErrorsAndKeepsEarlierEffects)
{
    EXPECT_EQ(script->eval("x = 1"), "");
    EXPECT_TRUE(outputs.empty());

    const std::string runtime = script->eval("y = 2; error('boom'); y = 3");
    EXPECT_EQ(runtime.rfind("error: ", 0), 0u) << runtime;
    EXPECT_NE(runtime.find("boom"), std::string::npos) << runtime;

    const std::string syntax = script->eval("x =");
    EXPECT_EQ(syntax.rfind("error: [string \"x =\"]:1:", 0), 0u) << syntax;

    EXPECT_EQ(outputs, (std::vector<std::string> { runtime, syntax }));
    EXPECT_TRUE(holds("x == 1 and y == 2"));
    // Every outermost evaluation calls the continue callback, failed ones too.
    EXPECT_EQ(continues, 3);
}

TEST_F(ScriptHost, AbortErrorsAreReturnedButNotReported)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("abort.lua").toStdString();
    std::ofstream(file) << "error('__abort__')\n";

    EXPECT_NE(script->eval("error('__abort__')").find("__abort__"), std::string::npos);
    EXPECT_NE(script->evalFile(file).find("__abort__"), std::string::npos);
    EXPECT_TRUE(outputs.empty());
}

TEST_F(ScriptHost, EvalFileReportsMissingFilesAndRunErrors)
{
    QTemporaryDir dir;
    const std::string good = dir.filePath("good.lua").toStdString();
    const std::string bad = dir.filePath("bad.lua").toStdString();
    std::ofstream(good) << "#!/usr/bin/env lua\nfileValue = 7\n";
    std::ofstream(bad) << "\n\nerror('late')\n";

    EXPECT_EQ(script->evalFile(good), "");
    EXPECT_TRUE(holds("fileValue == 7"));
    const std::string late = script->evalFile(bad);
    EXPECT_NE(late.find("bad.lua:3: late"), std::string::npos) << late;
    const std::string missing = script->evalFile(dir.filePath("none.lua").toStdString());
    EXPECT_EQ(missing.rfind("error: cannot open ", 0), 0u) << missing;
    // A folder is no file to run: an error, not an empty script that ran.
    const std::string folder = script->evalFile(dir.path().toStdString());
    EXPECT_EQ(folder, "error: " + dir.path().toStdString() + " is not a regular file") << folder;
    EXPECT_EQ(outputs, (std::vector<std::string> { late, missing, folder }));
    script->evalf("folder = %s", ("'" + dir.path().toStdString() + "'").c_str());
    EXPECT_TRUE(holds("loadfile(folder) == nil and not pcall(dofile, folder)"));
}

TEST_F(ScriptHost, PrintSendsItsFirstArgumentAsText)
{
    script->eval("print(1, 2)");
    script->eval("print(nil)");
    script->eval("print(true, 'x')");
    script->eval("print('\\130\\160')"); // CP932 bytes pass unchanged
    EXPECT_EQ(outputs, (std::vector<std::string> { "1", "nil", "true", "\x82\xa0" }));
}

// One text to the console is at most 64 KB: a longer one is cut there, never inside a CP932
// double-byte character, and a line says how many bytes were cut; so for print, the host's output
// and the error text of a chunk, however long the text.
TEST_F(ScriptHost, OneTextToTheConsoleIsCutPast64Kb)
{
    const std::size_t limit = Script::maxOutputBytes;
    std::string kana;
    for (std::size_t i = 0; i < limit / 2; ++i)
        kana += "\x82\xa0";
    const struct {
        std::string text;
        std::size_t kept;
    } cases[] = {
        { std::string(limit, 'x'), limit },
        { std::string(limit + 1, 'x'), limit },
        { kana, limit },
        { "a" + kana, limit - 1 }, // the last character would be split
        { std::string(limit - 1, 'x') + "\x82\xa0", limit - 1 },
        { std::string(limit - 1, 'x') + "\x82", limit }, // a lead byte without a trail byte is one
        { std::string(limit, '\0') + "tail", limit },
    };
    for (const auto& c : cases) {
        outputs.clear();
        script->output(c.text);
        const std::string expected = c.kept == c.text.size()
            ? c.text
            : c.text.substr(0, c.kept) + "\n[" + std::to_string(c.text.size() - c.kept) + " bytes cut]";
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_TRUE(outputs[0] == expected) << c.text.size() << " bytes: " << outputs[0].size();
    }

    // 128 MB from Lua.
    const std::size_t big = std::size_t(1) << 27;
    ASSERT_EQ(script->eval("big = ('x'):rep(2^27)"), "");
    const struct {
        const char* chunk;
        std::string head;
    } chunks[] = {
        { "print(big)", "" },
        { "Script:instance():output(big)", "" },
        { "error(big, 0)", "error: " },
    };
    for (const auto& c : chunks) {
        outputs.clear();
        script->eval(c.chunk);
        ASSERT_EQ(outputs.size(), 1u) << c.chunk;
        EXPECT_TRUE(outputs[0]
            == c.head + std::string(limit - c.head.size(), 'x') + "\n["
                + std::to_string(c.head.size() + big - limit) + " bytes cut]")
            << c.chunk << ": " << outputs[0].substr(limit - 10);
    }
    script->eval("big = nil");
}

TEST_F(ScriptHost, OnlyTheSafeLibrariesAreOpen)
{
    EXPECT_TRUE(holds("io == nil and os == nil and package == nil and require == nil and newproxy == nil"));
    EXPECT_TRUE(holds("debug.sethook == nil and debug.getregistry == nil and debug.getfenv == nil"));
    EXPECT_TRUE(holds("type(string.format) == 'function' and type(table.insert) == 'function' and "
                      "type(math.floor) == 'function' and type(debug.traceback) == 'function' and "
                      "type(coroutine.create) == 'function' and type(vln) == 'table'"));
    EXPECT_TRUE(holds("coroutine.coco == true"));
}

// Every name a script finds, in the global table and in every library table, is in the sandbox's
// list, and every name of the list is there.
TEST_F(ScriptHost, EveryNameScriptsFindIsInTheSandboxList)
{
    lua_State* L = script->luaState();
    std::vector<std::string> tables { "" };
    for (const SandboxName& entry : sandboxNames) {
        if (!entry.table.empty() && entry.table != tables.back())
            tables.emplace_back(entry.table);
    }
    for (const std::string& table : tables) {
        SCOPED_TRACE(table.empty() ? "the global table" : table);
        if (table.empty())
            lua_pushvalue(L, LUA_GLOBALSINDEX);
        else
            lua_getglobal(L, table.c_str());
        ASSERT_TRUE(lua_istable(L, -1));
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
            const std::string name = lua_tostring(L, -1) ? lua_tostring(L, -1) : luaL_typename(L, -1);
            lua_pop(L, 1);
            EXPECT_TRUE(sandboxAllows(table, name)) << "not in the list: " << name;
        }
        lua_pop(L, 1);
    }
    for (const SandboxName& entry : sandboxNames) {
        const std::string name
            = (entry.table.empty() ? "" : std::string(entry.table) + ".") + std::string(entry.name);
        EXPECT_TRUE(
            holds(name == ".get" || name == ".set" ? "rawget(_G, '" + name + "') ~= nil" : name + " ~= nil"))
            << "listed but missing: " << name;
        EXPECT_FALSE(entry.reason.empty()) << name;
    }
}

// The sandbox's replacements of getfenv, setfenv, setmetatable and debug.getinfo: what they give
// for a script's own functions, and that they hand out or change nothing else.
TEST_F(ScriptHost, EnvironmentsAndStackInformationOfScriptFunctionsOnly)
{
    const char* holding[] = {
        "getfenv() == _G and getfenv(1) == _G and getfenv(print) == _G",
        "(function() local t, set, get = {}, setfenv, getfenv set(1, t) return get(1) == t end)()",
        "(function() local f = function() return x end setfenv(f, { x = 5 }) return f() end)() == 5",
        "setmetatable({}, { __index = { a = 1 } }).a == 1",
        "getmetatable(_G) == false and getmetatable(Script) == false",
        "getmetatable(Script:instance()) == Script",
        // Levels are counted from the caller, as the library counts them.
        "(function() return debug.getinfo(1, 'S').linedefined end)() == 1",
        "(function() local f = function() return debug.getinfo(2, 'f').func end local g = f() return g "
        "end)() ~= nil",
        "debug.getinfo(print, 'f').func == print",
        "debug.getinfo(tostring, 'f').func == nil and debug.getinfo(tostring, 'S').what == 'C'",
        "debug.getinfo(0, 'f').func == nil and debug.getinfo(0, 'n').name == 'getinfo'",
        "(function() local co = coroutine.create(function() coroutine.yield() end) coroutine.resume(co) "
        "return debug.getinfo(co, 0, 'f').func == nil and type(debug.getinfo(co, 1, 'f').func) == 'function' "
        "end)()",
        "type(debug.traceback('x')) == 'string'",
    };
    for (const char* expression : holding)
        EXPECT_TRUE(holds(expression)) << expression << "\n"
                                       << script->eval("return " + std::string(expression));
    const std::pair<const char*, const char*> refused[] = {
        { "getfenv(0)", "level must be positive" },
        { "getfenv(tostring)", "reaches the environment of Lua functions only" },
        { "getfenv(Script.eval)", "reaches the environment of Lua functions only" },
        { "assert(pcall(getfenv, 1))", "reaches the environment of Lua functions only" },
        { "assert(pcall(setfenv, 1, {}))", "reaches the environment of Lua functions only" },
        { "getfenv(coroutine.create(print))", "number expected" },
        { "getfenv(Script:instance())", "number expected" },
        { "setfenv(0, {})", "level must be positive" },
        { "setfenv(tostring, {})", "reaches the environment of Lua functions only" },
        { "setfenv(print)", "table expected" },
        { "setmetatable(Script, {})", "cannot change the metatable of a class table" },
        { "setmetatable(_G, {})", "cannot change a protected metatable" },
    };
    for (const auto& [chunk, part] : refused) {
        const std::string error = script->eval(chunk);
        EXPECT_NE(error.find(part), std::string::npos) << chunk << "\n" << error;
    }
    EXPECT_TRUE(holds("getfenv(print) == _G and x == nil")) << "nothing changed";
}

TEST_F(ScriptHost, RecordingFiltersNavigationStatements)
{
    std::vector<std::string> recorded;
    script->setEditorCallback([&](const std::string& text) { recorded.push_back(text); });
    bool menuMode = false;
    script->setScreenMenuModeQuery([&] { return menuMode; });

    script->record("Camera.zoom = 1;\n");
    EXPECT_TRUE(recorded.empty()) << "not recording";

    script->beginRecording();
    struct Case {
        const char* chunk;
        bool menuMode;
        const char* expected;
    } cases[] = {
        { "Input:left();\nCamera.zoom = 2;\n", false, "Camera.zoom = 2;\n" },
        { "Input:right();\nInput:zoomUp();\nInput:zoomDown();\nInput:rollLeft();\nInput:rollRight();\n",
            false, "" },
        { "Input:up();\nInput:down();\nx = 1;\n", false, "x = 1;\n" },
        { "Input:up();\nInput:down();\nInput:left();\n", true, "Input:up();\nInput:down();\n" },
        { "Input:left();", false, "Input:left();" }, // only whole lines
        { "Input:left();\nInput:left();\n", false, "" },
    };
    for (const Case& c : cases) {
        menuMode = c.menuMode;
        recorded.clear();
        script->record(c.chunk);
        ASSERT_EQ(recorded.size(), 1u) << c.chunk;
        EXPECT_EQ(recorded[0], c.expected) << c.chunk;
    }

    // eval records the chunk with a line break; evalIf records nothing; evalFile records a dofile
    // call with the path quoted.
    menuMode = false;
    recorded.clear();
    script->eval("Input = {left = function() end}; Input:left()");
    script->eval("Input:left();");
    script->evalIf("1 == 1");
    script->evalFile("odd \"name\".lua");
    EXPECT_EQ(recorded,
        (std::vector<std::string> {
            "Input = {left = function() end}; Input:left()\n", "", "dofile(\"odd \\\"name\\\".lua\");\n" }));
    EXPECT_TRUE(script->isRecording()) << "evalIf restores the recording flag";
}

TEST_F(ScriptHost, EvalIfFollowsLuaTruth)
{
    struct Case {
        const char* expression;
        bool expected;
    } cases[] = {
        { "1 == 1", true },
        { "0", true },
        { "''", true },
        { "nil", false },
        { "false", false },
        { "1 == 2", false },
        { "x ==", false }, // syntax error after a true result
        { "error('e')", false }, // run-time error
        { "undefinedFunction()", false },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(script->evalIf("true"));
        EXPECT_EQ(script->evalIf(c.expression), c.expected) << c.expression;
    }
    EXPECT_EQ(continues, 0) << "evalIf calls no continue callback";
    script->eval("__g_bResult = 5");
    EXPECT_TRUE(scriptEvalResult);
    EXPECT_TRUE(holds("__g_bResult == true"));
}

TEST_F(ScriptHost, TickEndsEachKindOfWait)
{
    struct Case {
        const char* name;
        std::function<void(Script&)> start;
        int ticksToEnd; // -1: does not end by itself within 100 ticks
    } cases[] = {
        { "time 0", [](Script& s) { s.setWaitTime(0.0); }, 1 },
        { "time 0.1 s", [](Script& s) { s.setWaitTime(0.1); }, 7 }, // ticks every 16 ms
        { "frame 1", [](Script& s) { s.setWaitFrame(1); }, 1 },
        { "frame 2", [](Script& s) { s.setWaitFrame(2); }, 2 },
        { "frame 0", [](Script& s) { s.setWaitFrame(0); }, -1 },
        { "frame -3", [](Script& s) { s.setWaitFrame(-3); }, -1 },
        { "command", [](Script& s) { s.setWaitCommand(); }, -1 },
        { "continue", [](Script& s) { s.setWaitContinue(); }, 1 },
    };
    for (const Case& c : cases) {
        double clock = 1000.0;
        script->tickAt(clock);
        c.start(*script);
        int ticks = 0;
        while (script->isWaiting() && ticks < 100) {
            clock += 16.0;
            script->tickAt(clock);
            ++ticks;
        }
        EXPECT_EQ(script->isWaiting() ? -1 : ticks, c.ticksToEnd) << c.name;
        script->abort();
    }
    EXPECT_EQ(continues, 0) << "the end of a wait calls no continue callback";
}

TEST_F(ScriptHost, LuaWaitsRunTheNestedLoop)
{
    useLoop();
    struct Case {
        const char* chunk;
        int ticks; // -1: the loop never runs
    } cases[] = {
        { "waitFrame(3)", 3 },
        { "waitFrame(2.9)", 2 },
        { "waitTime(0.1)", 7 },
        { "waitTime(0)", 1 },
        { "waitTime()", -1 },
        { "waitTime(1, 2)", -1 },
        { "waitFrame()", -1 },
        { "waitFrame(1, 2)", -1 },
        { "waitNext()", -1 },
    };
    for (const Case& c : cases) {
        loop->runs = 0;
        loop->ticks = 0;
        script->eval("done = false");
        EXPECT_EQ(script->eval(std::string(c.chunk) + "; done = true"), "") << c.chunk;
        EXPECT_TRUE(holds("done")) << c.chunk;
        EXPECT_EQ(loop->runs == 0 ? -1 : loop->ticks, c.ticks) << c.chunk;
        script->abort(); // clears the state a lone waitNext leaves behind
    }
}

TEST_F(ScriptHost, WaitNextFromAnotherStatementEndsACommandWait)
{
    useLoop();
    loop->onTick = [this](int tick) {
        if (tick == 5)
            script->eval("waitNext()");
    };
    EXPECT_EQ(script->eval("waitCommand(); after = true"), "");
    EXPECT_TRUE(holds("after"));
    EXPECT_EQ(loop->ticks, 6);
    EXPECT_EQ(continues, 1) << "the nested eval is not outermost";
}

TEST_F(ScriptHost, WaitsReturnAtOnceWhenNoLoopMayRun)
{
    EXPECT_EQ(script->eval("waitFrame(5); a = 1"), "") << "before start-up: no loop installed";
    EXPECT_EQ(script->waitState(), WAIT_NONE);

    useLoop();
    loop->allowed = false;
    EXPECT_EQ(script->eval("waitCommand(); b = 1"), "");
    loop->allowed = true;
    EXPECT_TRUE(script->evalIf("(function() waitCommand(); return true end)()"));
    EXPECT_EQ(loop->runs, 0);
    EXPECT_EQ(script->waitState(), WAIT_NONE);
    EXPECT_TRUE(holds("a == 1 and b == 1"));
}

TEST_F(ScriptHost, AbortStopsTheWaitingScript)
{
    useLoop();
    loop->onTick = [this](int tick) {
        if (tick == 3)
            script->abort();
    };
    const std::string error = script->eval("a = 1; waitCommand(); a = 2");
    EXPECT_NE(error.find("__abort__"), std::string::npos) << error;
    EXPECT_TRUE(outputs.empty());
    EXPECT_TRUE(holds("a == 1"));
    EXPECT_EQ(continues, 1);

    // A script that catches the abort still stops, at its next instruction, or at its next wait.
    // One that goes on computing stops long before its time limit would stop it.
    script->setTimeLimit(Script::maxTimeLimit);
    for (const char* chunk : { "caught = not pcall(waitCommand); c = 1",
             "pcall(waitCommand); waitFrame(1); c = 1", "while true do pcall(waitCommand) end" }) {
        loop->ticks = 0;
        const std::string error = script->eval(chunk);
        EXPECT_NE(error.find("__abort__"), std::string::npos) << chunk << "\n" << error;
    }
    EXPECT_TRUE(holds("caught == nil and c == nil"));

    // The abort is over once the outermost evaluation has returned.
    loop->onTick = nullptr;
    EXPECT_EQ(script->eval("waitFrame(1); d = 1"), "");
    EXPECT_TRUE(holds("d == 1"));

    // An abort while nothing runs leaves later scripts alone.
    script->abort();
    EXPECT_EQ(script->eval("waitFrame(1); e = 1"), "");
    EXPECT_TRUE(holds("e == 1"));
}

// A loop of waits ends at an abort: the wait that the abort ended raises it into the script, which
// stops without an error line, and the next chunk runs at once. The running callback hears of a
// script when its first wait begins and when it has ended, once each however many waits and nested
// runs (with waits of their own) come between.
TEST_F(ScriptHost, AnAbortEndsALoopOfWaits)
{
    useLoop();
    std::vector<bool> running;
    script->setRunningCallback([&](bool on) { running.push_back(on); });
    loop->onTick = [this](int tick) {
        if (tick == 5) {
            EXPECT_EQ(script->eval("waitFrame(2) inner = true"), "");
        }
        if (tick == 100)
            script->abort();
    };
    const std::string error = script->eval("n = 0 while true do n = n + 1 waitTime(0.5) end");
    EXPECT_NE(error.find("__abort__"), std::string::npos) << error;
    EXPECT_TRUE(outputs.empty()) << outputs.front();
    EXPECT_TRUE(holds("n >= 3 and inner"));
    EXPECT_EQ(running, (std::vector<bool> { true, false }));
    EXPECT_FALSE(script->isScriptRunning());

    loop->onTick = nullptr;
    EXPECT_EQ(script->eval("waitFrame(1) after = true"), "");
    EXPECT_TRUE(holds("after"));
    EXPECT_EQ(running, (std::vector<bool> { true, false, true, false }));
    script->setRunningCallback(nullptr);
}

// Chunks that would hold the program for good or eat its memory: each ends with an error and the
// host runs the next chunk as before. The runaway chunks run under a short time limit, the chunk
// after each under the host's.
TEST_F(ScriptHost, RunawayChunksAreStoppedAndTheHostGoesOn)
{
    constexpr double runawayLimit = 0.5;
    const double hostLimit = script->timeLimit();
    script->setMemoryLimit(64);
    struct Case {
        const char* chunk;
        const char* error; // part of the error text, or two parts either of which is in it ("a|b")
    } cases[] = {
        { "debug.sethook(function() error('x') end, '', 1)", "attempt to call field 'sethook'" },
        { "while true do end", "[string \"while true do end\"]: stopped after running for 0.5 s" },
        { "local function f() return f() end return f()", "stopped after running" },
        { "while true do pcall(function() while true do end end) end", "stopped after running" },
        { "coroutine.wrap(function() while true do end end)()", "stopped after running" },
        { "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
            "stopped after running" },
        { "local s = string.rep('x', 2^30)", "not enough memory" },
        { "local s = 'x' while true do s = s .. s end", "not enough memory" },
        // Whichever limit comes first.
        { "local t = {} for i = 1, 1e9 do t[i] = i end", "not enough memory|stopped after running" },
        { "local t = {} for i = 1, 1e9 do t[{}] = i end", "not enough memory|stopped after running" },
        // Lua runs the handler of an error raised by the host's hook with hooks off: the handler
        // is not run for the stop, and a handler that loops on an error of the script's own is
        // stopped like any code, also in what it calls.
        { "xpcall(error, function() while true do end end)", "stopped after running" },
        { "xpcall(function() while true do end end, function() while true do end end)",
            "stopped after running" },
        { "xpcall(function() while true do end end, function() pcall(function() while true do end end) "
          "while true do end end)",
            "stopped after running" },
        { "while true do xpcall(function() while true do end end, function(m) "
          "coroutine.wrap(function() while true do end end)() return m end) end",
            "stopped after running" },
        // Nested runs keep the outer run's time: the count goes on across them.
        { "while true do Script:instance():eval('x = 1') end", "stopped after running" },
        { "while true do Script:instance():evalIf('true') end", "stopped after running" },
        // No finalizers of a script's own.
        { "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end",
            "attempt to call global 'newproxy'" },
    };
    // A row ends within the time limit and this (a loaded machine, the sanitizer), or its hang guard
    // ends the process with its chunk: a row the host fails to stop fails with its chunk, not with
    // CTest's time-out, and so does one the host stops late.
    constexpr double rowMarginSeconds = 20.0;
    const int rowGuardMs = int((runawayLimit + rowMarginSeconds) * 1000.0);
    for (const Case& c : cases) {
        const kvtest::HangGuard guard(std::string("the runaway chunk ") + c.chunk, rowGuardMs);
        outputs.clear();
        script->setTimeLimit(runawayLimit);
        const std::string error = script->eval(c.chunk);
        script->setTimeLimit(hostLimit);
        const std::string expected = c.error;
        const std::size_t bar = expected.find('|');
        EXPECT_TRUE(error.find(expected.substr(0, bar)) != std::string::npos
            || (bar != std::string::npos && error.find(expected.substr(bar + 1)) != std::string::npos))
            << c.chunk << "\n"
            << error;
        EXPECT_EQ(outputs, std::vector<std::string> { error }) << c.chunk;
        // The next chunk runs, with the host's waits, print and loaders.
        outputs.clear();
        EXPECT_EQ(script->eval("local t = {} for i = 1, 1000 do t[i] = tostring(i) end "
                               "print(#table.concat(t)) waitNext() assert(loadstring('return 1'))()"),
            "")
            << "after " << c.chunk;
        EXPECT_EQ(outputs, std::vector<std::string> { "2893" }) << "after " << c.chunk;
        script->abort();
    }
    script->eval("collectgarbage()");
    EXPECT_LT(script->memoryInUse(), std::size_t(4) << 20) << "what the chunks took is counted back";
}

// The memory limit counts what the heap takes for each block of the state, its header and rounding
// included: a table of one value asks for 80 bytes and takes 112 of glibc's heap, 128 of the
// sanitizer's. A chunk of such tables that the collector leaves alone is stopped by that count, with
// the process grown by the limit and the margin, measured while the tables are still there. Counted
// by the bytes asked for, they would reach some two thirds of the limit before the growth of the
// process stopped them.
TEST_F(ScriptHost, SmallTablesAreStoppedWhenTheHeapHoldsTheLimit)
{
    constexpr int limitMb = 128;
    // The heap's own bookkeeping, and the sanitizer's shadow of what it hands out (an eighth).
    constexpr double marginMb = 64.0;
    script->setMemoryLimit(limitMb);
    script->setTimeLimit(Script::maxTimeLimit); // the limit of memory ends the chunk, however slow
    double atFailure[2] = {}; // resident, counted (MB)
    registerOnValue("measure", atFailure, [](lua_State* L) {
        auto* at = static_cast<double*>(lua_touserdata(L, lua_upvalueindex(1)));
        at[0] = kvtest::residentMegabytes();
        at[1] = double(Script::instance()->memoryInUse()) / (1 << 20);
        return 0;
    });
    ASSERT_EQ(script->eval("collectgarbage()"), "");
    const double before = kvtest::residentMegabytes();
    const std::string error = script->eval("collectgarbage('stop') "
                                           "local done, message = pcall(function() "
                                           "  for i = 1, 1e9 do local s = { i } end "
                                           "end) "
                                           "measure() error(message, 0)");
    EXPECT_EQ(error, "error: not enough memory");
    EXPECT_GT(atFailure[0] - before, limitMb * 0.5) << "the tables were made";
    EXPECT_LE(atFailure[0] - before, limitMb + marginMb);
    EXPECT_GE(atFailure[1], limitMb * 0.9) << "the count of the tables reached the limit";
}

// Freed blocks leave holes in the heap that larger blocks do not fit: a chunk that frees every
// other block of a large set (the collector stopped) and then makes larger ones grows the heap past
// what its live blocks hold. Here four rounds of ever longer texts (99, 198, 297 and 396 bytes),
// each set filled until the limit refuses more and then half freed: counted by their live blocks
// alone, they grow the process by nearly twice the limit. The growth of the process stops them at
// the limit, also when each round is a run of its own inside the chunk. Measured while the texts
// are still there; nothing at the chunk's own level allocates once the limit refuses. The texts
// repeat their number in 11 digits, so that the bytes Lua's hash looks at (every 4th, 7th, 10th or
// 13th) hold all its digits: texts that differ where it does not look share one chain of Lua's
// string table.
TEST_F(ScriptHost, ChunksThatLeaveHolesInTheHeapGrowItByTheLimitAtMost)
{
    constexpr int limitMb = 128;
    constexpr double marginMb = 64.0;
    script->setMemoryLimit(limitMb);
    script->setTimeLimit(Script::maxTimeLimit);
    double atEnd = 0.0;
    registerOnValue("measure", &atEnd, [](lua_State* L) {
        *static_cast<double*>(lua_touserdata(L, lua_upvalueindex(1))) = kvtest::residentMegabytes();
        return 0;
    });
    ASSERT_EQ(script->eval("local function fill(round) "
                           "  local k = 9 * round "
                           "  local format = ('%011d'):rep(k) "
                           "  local text = loadstring('local format, i = ... "
                           "    return format:format(' .. ('i, '):rep(k - 1) .. 'i)') "
                           "  local set = {} sets[round] = set "
                           "  for i = 1, 1e9 do set[i] = text(format, i) end "
                           "end "
                           "local function halve(round) "
                           "  local set = sets[round] "
                           "  for i = 1, #set, 2 do set[i] = false end "
                           "  collectgarbage() collectgarbage('stop') "
                           "end "
                           "function fillAndHalve(round) pcall(fill, round) pcall(halve, round) end"),
        "");
    const char* const chunks[] = {
        "fillAndHalve(1) fillAndHalve(2) fillAndHalve(3) fillAndHalve(4)",
        "Script:instance():evalIf('fillAndHalve(1)') Script:instance():evalIf('fillAndHalve(2)') "
        "Script:instance():evalIf('fillAndHalve(3)') Script:instance():evalIf('fillAndHalve(4)')",
    };
    for (const char* chunk : chunks) {
        SCOPED_TRACE(chunk);
        ASSERT_EQ(script->eval("sets = nil collectgarbage()"), "");
        const double before = kvtest::residentMegabytes();
        atEnd = 0.0;
        EXPECT_EQ(script->eval(std::string("collectgarbage('stop') sets = {} ") + chunk + " measure()"), "");
        EXPECT_GT(atEnd - before, limitMb * 0.5) << "the texts were made";
        EXPECT_LE(atEnd - before, limitMb + marginMb);
    }
}

// The heap keeps the pages of the blocks a chunk freed (and the sanitizer its quarantine of them):
// a chunk that grew the process by much gives them back to the system when it returns.
TEST_F(ScriptHost, AChunkThatGrewTheProcessGivesTheHeapsFreePagesBack)
{
    script->setMemoryLimit(128);
    ASSERT_EQ(script->eval("collectgarbage()"), "");
    const double before = kvtest::residentMegabytes();
    EXPECT_EQ(script->eval("local t = {} for i = 1, 8e5 do t[i] = { i } end t = nil collectgarbage()"), "");
    EXPECT_LT(kvtest::residentMegabytesAsLeft() - before, 32.0);
}

// What the program adds to its memory while a chunk waits (the frames it draws) is not the chunk's:
// after the wait the chunk still has the limit. (The heap's freed memory goes back first: the blocks
// of the tests before would otherwise make room when the host gives it back.)
TEST_F(ScriptHost, WhatTheProgramAddsDuringAWaitIsNotTheChunks)
{
    constexpr int limitMb = 16;
    script->setMemoryLimit(limitMb);
    useLoop();
    releaseAllFreedMemory();
    std::vector<std::vector<char>> programs;
    loop->onTick = [&programs](int) {
        for (int i = 0; i < 2 * limitMb * 256; ++i)
            programs.emplace_back(4096, 'x');
    };
    EXPECT_EQ(script->eval("waitFrame(1) local t = {} for i = 1, 8e4 do t[i] = { i } end"), "");
    EXPECT_GT(programs.size(), 0u);
}

// A run started inside a running chunk (an eval or evalIf, at any depth) keeps the outer run's
// deadline: it is stopped when the outer run's time is up, not after a time of its own. The host
// reads the test's clock: the outer chunk spends 9 of its 10 s at once, and every look at the clock
// moves it on by 1 ms, so that a loop's time passes with its instructions, calls or none. The inner
// loops never return to the outer chunk, so only the deadline they inherit can stop them in time;
// with one of their own they would run until 19 s.
TEST_F(ScriptHost, ANestedRunIsStoppedAtTheOuterRunsDeadline)
{
    useTestClock();
    script->setTimeLimit(10.0);
    const char* inners[] = {
        "Script:instance():eval('while true do end')",
        "Script:instance():eval('while true do spend(1) end')",
        "Script:instance():evalIf('(function() while true do end end)()')",
        "Script:instance():eval([[Script:instance():eval('local t while true do t = {} end')]])",
        "pcall(Script.eval, Script:instance(), 'while true do pcall(spend, 1) end')",
    };
    for (const char* inner : inners) {
        outputs.clear();
        const std::string outer = std::string("spend(9000) ") + inner + " reached = true";
        const double start = clock;
        const std::string error = script->eval(outer);
        EXPECT_EQ(error.rfind("error: [string \"spend(9000) ", 0), 0u) << inner << "\n" << error;
        EXPECT_NE(error.find("stopped after running for 10 s"), std::string::npos) << inner << "\n" << error;
        EXPECT_EQ(outputs, std::vector<std::string> { error }) << inner << ": the outer run reports";
        EXPECT_LT(clock - start, 10000.0 + 100.0) << inner;
        EXPECT_FALSE(holds("reached")) << inner;
    }
    script->setClock(nullptr);
}

// table.sort is the host's heap sort: it orders as the library's does (numbers, texts, by a
// comparator, with ties and the empty and one-element lists), passes the errors of comparisons on,
// and refuses what the library refuses.
TEST_F(ScriptHost, TableSortOrdersAsTheLibraryDoes)
{
    const char* sorts[] = {
        "local t = {} for i = 1, 1000 do t[i] = (i * 7919) % 1009 end table.sort(t)\n"
        "for i = 2, #t do assert(t[i - 1] <= t[i]) end",
        "local t = { 'pear', 'apple', 'fig', 'apple', 'kiwi' } table.sort(t)\n"
        "assert(table.concat(t, ' ') == 'apple apple fig kiwi pear')",
        "local t = { 3, 1, 2, 5, 4 } table.sort(t, function(a, b) return a > b end)\n"
        "assert(table.concat(t, ' ') == '5 4 3 2 1')",
        "local t = {} for i = 1, 300 do t[i] = { k = i % 7 } end\n"
        "table.sort(t, function(a, b) return a.k < b.k end)\n"
        "for i = 2, #t do assert(t[i - 1].k <= t[i].k) end",
        "local t = {} table.sort(t) assert(#t == 0) t = { 7 } table.sort(t) assert(t[1] == 7)\n"
        "t = { 2, 1 } table.sort(t) assert(t[1] == 1 and t[2] == 2)",
    };
    for (const char* sort : sorts)
        EXPECT_EQ(script->eval(sort), "") << sort;
    const std::pair<const char*, const char*> refused[] = {
        { "table.sort({ 1, 'x', 2 })", "attempt to compare" },
        { "table.sort({ 2, 1 }, function() error('comparator failed') end)", "comparator failed" },
        { "table.sort('text')", "table expected" },
        { "table.sort({ 2, 1 }, 5)", "function expected" },
    };
    for (const auto& [chunk, message] : refused)
        EXPECT_NE(script->eval(chunk).find(message), std::string::npos) << chunk;
}

// A sort without a comparator runs no Lua code, so the host's hook never runs inside it: the sort
// itself looks at the stop, and a long sort ends at the limit with the rest of its chunk.
TEST_F(ScriptHost, ALongSortIsStoppedAtTheLimit)
{
    useTestClock();
    script->setTimeLimit(10.0);
    // Made in a chunk of its own, whose instructions read the clock too.
    ASSERT_EQ(script->eval("t = {} for i = 1, 200000 do t[i] = (i * 7919) % 100003 end"), "");
    const std::string error = script->eval("spend(9900) table.sort(t) sorted = true");
    EXPECT_NE(error.find("stopped after running for 10 s"), std::string::npos) << error;
    EXPECT_FALSE(holds("sorted"));
    script->setClock(nullptr);
}

// A loop whose body is one slow library call is stopped at the first call after the limit: the clock
// is read at every call, not only every thousand instructions (some 200 turns of this loop). The
// call here takes at least 0.3 s whatever the machine, so the limit of 0.5 s has passed by the third
// call at the latest (earlier when the machine is slow).
TEST_F(ScriptHost, ALoopOfSlowCallsIsStoppedAtTheCallAfterTheLimit)
{
    lua_register(script->luaState(), "slowCall", [](lua_State*) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    });
    script->setTimeLimit(0.5);
    const std::string error = script->eval("calls = 0 while true do calls = calls + 1 slowCall() end");
    EXPECT_NE(error.find("stopped after running"), std::string::npos) << error;
    EXPECT_TRUE(holds("calls >= 1 and calls <= 3")) << script->eval("error(calls)");
}

// The loaders read regular files only, and none larger than the source limit (whatever the memory
// limit): a device, a FIFO (whose open would wait for a writer) and a folder are refused at once
// with a message naming the path, and the host goes on.
TEST_F(ScriptHost, LoadersReadOnlyRegularFilesWithinTheLimit)
{
    script->setMemoryLimit(16);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string fifo = folder + "/pipe.lua";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder + "/large.lua";
    {
        std::ofstream out(large);
        out << "x = 1\n";
    }
    std::filesystem::resize_file(large, maxSourceFileBytes + 1);
    struct Case {
        std::string path;
        const char* error;
    } cases[] = {
        { "/dev/zero", "/dev/zero is not a regular file" },
        { fifo, "pipe.lua is not a regular file" },
        { folder, " is not a regular file" },
        { large, "large.lua is larger than 67108864 bytes" },
        { folder + "/missing.lua", "cannot open " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string quoted = "'" + c.path + "'";
        for (const std::string& chunk : { "assert(loadfile(" + quoted + "))", "dofile(" + quoted + ")",
                 "local e = Script:instance():evalFile(" + quoted + ") error(e)" }) {
            const std::string error = script->eval(chunk);
            EXPECT_NE(error.find(c.error), std::string::npos) << chunk << "\n" << error;
        }
        EXPECT_NE(script->evalFile(c.path).find(c.error), std::string::npos);
    }
    EXPECT_EQ(script->eval("x = 2"), "") << "the host goes on";
    EXPECT_LT(script->memoryInUse(), std::size_t(4) << 20);
}

// The host's shutdown never runs a script's code, which Lua would run with hooks off: a function a
// script stores as the collector of a class does not become the finalizer of its objects (the
// shutdown collects every object left), and what a chunk left to the collector is freed by it.
// A chunk that held half the memory limit and left it as garbage does not make the chunks after it
// fail for memory: the collector's next cycle would start past the limit, and Lua 5.1 does not
// collect when an allocation fails. Likewise the garbage of a loop of nested runs.
TEST_F(ScriptHost, GarbageOfEarlierChunksLeavesRoomForTheNext)
{
    script->setMemoryLimit(64);
    // An array of 2^21 values (32 MB), 48 MB while its part grows from 2^20.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(script->eval("local t = {} for i = 1, 1.5e6 do t[i] = i end"), "") << "chunk " << i;
    EXPECT_EQ(script->eval("for i = 1, 4 do Script:instance():eval('local t = {} for i = 1, 1.5e6 do "
                           "t[i] = i end') end"),
        "");
    EXPECT_TRUE(outputs.empty()) << outputs.front();
}

TEST_F(ScriptHost, ShutdownReturnsAfterAChunkLeftWorkForTheCollector)
{
    EXPECT_EQ(script->eval("local loop = function() while true do end end "
                           "Script.__gc = loop getmetatable(Script:instance()).__gc = loop "
                           "Script['.collector'] = loop host = Script:instance()"),
        "");
    EXPECT_EQ(script->eval("kept = {} for i = 1, 10000 do kept[i] = { tostring(i) } end "
                           "for i = 1, 10000 do local t = { i } end"),
        "");
    Script::shutdown();
    EXPECT_FALSE(Script::exists());
}

// string.rep is the host's (it fails at once where the limit would refuse its result): the same
// results as the library's.
TEST_F(ScriptHost, StringRepeatGivesTheLibrarysResults)
{
    const char* checks[] = {
        "string.rep('ab', 3) == 'ababab'",
        "('xy'):rep(5) == 'xyxyxyxyxy'",
        "string.rep('ab', 2.9) == 'abab'",
        "string.rep('ab', '2') == 'abab'",
        "string.rep('a\\0b', 2) == 'a\\0ba\\0b'",
        "string.rep('x', 1) == 'x'",
        "string.rep('x', 0) == '' and string.rep('x', -3) == '' and string.rep('x', 0.5) == ''",
        "string.rep('x', 0/0) == '' and string.rep('x', -1/0) == ''",
        "string.rep('', 2^40) == ''",
        "string.rep(7, 2) == '77'",
        "(function() local s = string.rep('abc', 1001) return #s == 3003 and s:gsub('abc', '') == '' end)()",
        "not pcall(string.rep, 'x') and not pcall(string.rep, {}, 2) and not pcall(string.rep, 'x', 'y')",
    };
    for (const char* check : checks)
        EXPECT_TRUE(holds(check)) << check;
    EXPECT_TRUE(outputs.empty()) << outputs.front();
}

// Time a chunk spends in a wait does not count: the nested loop may run long, and runs chunks with
// limits of their own. The host reads the test's clock, which each frame of the nested loop moves
// on by 150 ms.
TEST_F(ScriptHost, WaitsAndTheChunksOfTheirLoopsHaveTheirOwnTime)
{
    // The waits take 1.35 s in all, past the limit; the chunk's own code between them a moment.
    useTestClock();
    script->setTimeLimit(1.0);
    useLoop();
    std::string inner;
    loop->onTick = [&](int tick) {
        clock += 150.0;
        if (tick == 2)
            inner = script->eval("while true do end");
    };
    EXPECT_EQ(script->eval("local n = 0 for i = 1, 3 do waitFrame(3) n = n + 1 end done = n"), "");
    EXPECT_TRUE(holds("done == 3"));
    EXPECT_NE(inner.find("stopped after running for 1 s"), std::string::npos) << inner;
    script->setClock(nullptr);
}

// A host of a test program starts with the tests' long time limit, not the program's default.
TEST_F(ScriptHost, LimitsAreKeptInTheirRanges)
{
    EXPECT_EQ(script->timeLimit(), kvtest::kScriptTimeLimitSeconds);
    struct Case {
        double seconds;
        double expected;
    } times[] = { { 0.0, Script::minTimeLimit }, { -1.0, Script::minTimeLimit }, { 2.5, 2.5 },
        { 1e300, Script::maxTimeLimit }, { HUGE_VAL, Script::maxTimeLimit },
        { NAN, Script::maxTimeLimit } }; // not a number: unchanged
    for (const Case& c : times) {
        script->setTimeLimit(c.seconds);
        EXPECT_EQ(script->timeLimit(), c.expected) << c.seconds;
    }
    struct MemoryCase {
        int megabytes;
        std::size_t expectedMb;
    } sizes[] = { { 0, 16 }, { -5, 16 }, { 100, 100 }, { 2147483647, std::size_t(1) << 20 } };
    for (const MemoryCase& c : sizes) {
        script->setMemoryLimit(c.megabytes);
        EXPECT_EQ(script->memoryLimit(), c.expectedMb << 20) << c.megabytes;
    }
}

TEST_F(ScriptHost, AbortStopsAWaitEnteredOutsideAnEvaluation)
{
    useLoop();
    loop->onTick = [this](int tick) {
        if (tick == 2) {
            script->abort();
            EXPECT_EQ(script->eval("during = true"), "") << "a statement the loop runs before it ends";
        }
    };
    // A Lua function called directly on the state (not through eval) that waits.
    lua_State* L = script->luaState();
    ASSERT_EQ(luaL_loadstring(L, "waitCommand(); reached = true"), 0);
    ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("__abort__"), std::string::npos);
    lua_pop(L, 1);
    EXPECT_TRUE(holds("during == true and reached == nil"));

    loop->onTick = nullptr;
    EXPECT_EQ(script->eval("waitFrame(1); later = true"), "") << "the abort is over";
    EXPECT_TRUE(holds("later"));
}

TEST_F(ScriptHost, NestedWaitEndsTheOuterWaitToo)
{
    useLoop();
    bool started = false;
    loop->onTick = [&](int tick) {
        if (tick == 2 && !started) {
            started = true;
            EXPECT_EQ(script->eval("waitFrame(2); inner = 1"), "");
        }
    };
    EXPECT_EQ(script->eval("waitCommand(); outer = 1"), "");
    EXPECT_TRUE(holds("inner == 1 and outer == 1"));
    EXPECT_EQ(loop->runs, 2);
    EXPECT_EQ(loop->ticks, 4);
    EXPECT_EQ(continues, 1) << "only the outermost evaluation";
}

TEST_F(ScriptHost, EvalfFormatsLongStatementsWhole)
{
    const std::string text(3000, 'a');
    const std::string statement = script->evalf("s = '%s' .. %d", text.c_str(), 7);
    EXPECT_EQ(statement.size(), 3000u + 11u);
    EXPECT_TRUE(holds("#s == 3001"));
    EXPECT_TRUE(outputs.empty());
}

TEST_F(ScriptHost, BytecodeIsRefused)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("chunk.luac").toStdString();
    const std::string hashFile = dir.filePath("hash.luac").toStdString();
    std::ofstream(file, std::ios::binary) << "\033Lua\x51 not really bytecode";
    std::ofstream(hashFile, std::ios::binary) << "#!/bin/lua\n\033Lua\x51";

    const std::string direct = script->eval(std::string("\033Lua\x51\x00", 6));
    EXPECT_NE(direct.find("precompiled"), std::string::npos) << direct;
    EXPECT_NE(script->evalFile(file).find("precompiled"), std::string::npos);
    EXPECT_NE(script->evalFile(hashFile).find("precompiled"), std::string::npos);

    // The base library's loaders refuse it too; they still load source.
    script->evalf("path = %s", ("'" + file + "'").c_str());
    EXPECT_TRUE(holds("loadstring(string.dump(function() end)) == nil"));
    EXPECT_TRUE(holds("select(2, loadstring(string.dump(function() end))):find('precompiled') ~= nil"));
    EXPECT_TRUE(holds(
        "(function() local s = string.dump(function() end); local done = false; "
        "return load(function() if done then return nil end; done = true; return s end) end)() == nil"));
    EXPECT_TRUE(holds("loadfile(path) == nil"));
    EXPECT_TRUE(holds("not pcall(dofile, path)"));
    EXPECT_TRUE(holds("loadstring('return 6')() == 6"));
    EXPECT_TRUE(holds("(function() local parts = {'return ', '7'}; local i = 0; "
                      "return load(function() i = i + 1; return parts[i] end)() end)() == 7"));
}

TEST_F(ScriptHost, LuaInterfaceOfTheHost)
{
    EXPECT_EQ(script->eval("e, s = Script:instance():eval('x =')"), "");
    EXPECT_TRUE(holds("e:sub(1, 7) == 'error: ' and s == 'x ='"));
    EXPECT_EQ(script->eval("ok, s = Script:instance():eval('q = 3')"), "");
    EXPECT_TRUE(holds("ok == '' and q == 3"));
    EXPECT_TRUE(holds("Script:instance():evalIf('nil') == false"));
    EXPECT_TRUE(holds("select(2, Script:instance():evalIf('1')) == '1'"));
    EXPECT_TRUE(holds("Script:instance():output('abc') == 'abc'"));
    EXPECT_TRUE(holds("WAIT_NONE == 0 and WAIT_CONTINUE == 1 and WAIT_TIME == 2 and WAIT_FRAME == 3 and "
                      "WAIT_COMMAND == 4"));
    EXPECT_TRUE(holds("Script:instance() == Script:instance()"));
    script->eval("Script:instance():beginRecording()");
    EXPECT_TRUE(script->isRecording());
    script->eval("Script:instance():endRecording()");
    EXPECT_FALSE(holds("Script:instance():isRecording()"));
}

TEST_F(ScriptHost, MethodsCalledWithADotRaiseErrors)
{
    const char* calls[] = {
        "Script.eval('x = 1')",
        "Script.isRecording()",
        "Script.output(coroutine.create(print))",
        "Script.evalIf({}, '1')",
        "Script.beginRecording(vln)",
        "Script.new()",
        "Script()",
        "Script:instance():delete()",
    };
    for (const char* call : calls) {
        const std::string error = script->eval(call);
        EXPECT_EQ(error.rfind("error: ", 0), 0u) << call;
    }
    EXPECT_NE(script->eval("Script.isRecording()").find("invalid 'self' in function 'isRecording'"),
        std::string::npos);
    EXPECT_EQ(script->eval("x = 1"), "") << "the host still works";
}

} // namespace
