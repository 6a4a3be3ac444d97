// Runs every tests/scripting/lua/*.lua as one test case on the real bindings: a fresh script host
// with the scripting start-up registered (state manager, juvInterp, the containers built so far,
// vln.Ease), the test-only probe package, the checks of LuaTestSupport.lua, and a global table
// `test` of hooks into the C++ side (redraw requests, the scheduler's clock, the console, a view
// without a window, files). A case passes when its file runs without an error.
#include "Probe.h"

#include <core/FrameLoop.h>
#include <core/ProcessState.h>
#include <core/SceneStateFiles.h>
#include <core/Script.h>
#include <core/ShellServices.h>
#include <foundation/InterpManager.h>
#include <foundation/gl/TextRenderer.h>
#include <scripting/Renderer.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <scripting/System.h>
#include <tests/support/TemporaryWorkingDirectory.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

int tolua_Probe_open(lua_State* L);

namespace {

// A view without a window: counts the frames it is asked to draw.
class CountingView : public ShellServices {
public:
    int renders = 0;
    bool painting = false;
    bool contextCurrent = false;
    bool fullScreen = false;
    int fullScreenSwitches = 0;
    void renderNow() override { ++renders; }
    void setFullScreen(bool on) override
    {
        fullScreen = on;
        ++fullScreenSwitches;
    }
    bool isFullScreen() const override { return fullScreen; }
    bool isPainting() const override { return painting; }
    bool isContextCurrent() const override { return contextCurrent; }
};

// What the hooks reach.
struct Hooks {
    int redraws = 0;
    std::vector<std::string> output;
    double clock = 0.0;
    CountingView view;
    std::vector<std::string> opened; // documents handed to the desktop
};

Hooks& hooks(lua_State* L)
{
    return *static_cast<Hooks*>(lua_touserdata(L, lua_upvalueindex(1)));
}

std::string luaBytes(lua_State* L, int index)
{
    size_t size = 0;
    const char* bytes = luaL_checklstring(L, index, &size);
    return std::string(bytes, size);
}

// test.redraws(): redraw requests since the last call.
int redraws(lua_State* L)
{
    lua_pushinteger(L, std::exchange(hooks(L).redraws, 0));
    return 1;
}

// test.output(): the console lines since the last call, as a table.
int output(lua_State* L)
{
    std::vector<std::string> lines = std::exchange(hooks(L).output, {});
    lua_createtable(L, static_cast<int>(lines.size()), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        lua_pushlstring(L, lines[i].data(), lines[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// test.advance(seconds): moves the scheduler's clock on and updates it; whether any ran.
int advance(lua_State* L)
{
    Hooks& h = hooks(L);
    h.clock += luaL_checknumber(L, 1);
    lua_pushboolean(L, juvInterp::InterpManager::instance().update(h.clock));
    return 1;
}

// test.running(): the number of interpolators the scheduler holds.
int running(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(juvInterp::InterpManager::instance().runningCount()));
    return 1;
}

// test.renders(): frames the view was asked to draw since the last call.
int renders(lua_State* L)
{
    lua_pushinteger(L, std::exchange(hooks(L).view.renders, 0));
    return 1;
}

// test.painting(on), test.contextCurrent(on): the view's state.
int painting(lua_State* L)
{
    hooks(L).view.painting = lua_toboolean(L, 1);
    return 0;
}

int contextCurrent(lua_State* L)
{
    hooks(L).view.contextCurrent = lua_toboolean(L, 1);
    return 0;
}

// test.opened(): the local files handed to the desktop since the last call, as a table.
int opened(lua_State* L)
{
    std::vector<std::string> files = std::exchange(hooks(L).opened, {});
    lua_createtable(L, static_cast<int>(files.size()), 0);
    for (size_t i = 0; i < files.size(); ++i) {
        lua_pushstring(L, files[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// test.makeExecutable(path): sets the owner's execute bit.
int makeExecutable(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    lua_pushboolean(L, file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    return 1;
}

// test.fullScreenSwitches(): full-screen requests since the last call.
int fullScreenSwitches(lua_State* L)
{
    lua_pushinteger(L, std::exchange(hooks(L).view.fullScreenSwitches, 0));
    return 1;
}

// test.writeFile(path, bytes) -> ok; test.readFile(path) -> bytes or nil; test.mkdir(path).
int writeFile(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    const std::string bytes = luaBytes(L, 2);
    const bool ok = file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    lua_pushboolean(L, ok);
    return 1;
}

int readFile(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    if (!file.open(QIODevice::ReadOnly)) {
        lua_pushnil(L);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    lua_pushlstring(L, bytes.constData(), static_cast<size_t>(bytes.size()));
    return 1;
}

int makeFolder(lua_State* L)
{
    lua_pushboolean(L, QDir().mkpath(QString::fromStdString(luaBytes(L, 1))));
    return 1;
}

// test.resize(path, bytes): makes the file that long (sparse: nothing is written).
int resizeFile(lua_State* L)
{
    QFile file(QString::fromStdString(luaBytes(L, 1)));
    lua_pushboolean(L, file.resize(static_cast<qint64>(luaL_checknumber(L, 2))));
    return 1;
}

// test.saveState(path), test.loadState(path): the state files of the main window's dialogs.
int saveState(lua_State* L)
{
    lua_pushboolean(L, stateManagerFiles()->saveFile(luaBytes(L, 1)));
    return 1;
}

int loadState(lua_State* L)
{
    lua_pushboolean(L, stateManagerFiles()->loadFile(luaBytes(L, 1)));
    return 1;
}

std::vector<std::string> luaTestFiles()
{
    QDir folder(QStringLiteral(KIVORA_SOURCE_DIR "/tests/scripting/lua"));
    std::vector<std::string> names;
    for (const QString& name : folder.entryList({ QStringLiteral("*.lua") }, QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

class LuaScripts : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        folder.emplace();
        ASSERT_TRUE(folder->isValid());
        Script::shutdown();
        juvInterp::InterpManager::instance().clear();
        h.clock = juvInterp::InterpManager::instance().getClock();
        // Process-wide values the containers read, back to their start.
        resetProcessState();
        textSmoothFlag = false;
        // A manager of this case's own. The program never destroys a manager or a container; the
        // instances an earlier case leaves are kept here for the process (what a case makes
        // besides must be registered with its manager).
        static auto* kept = new std::vector<void*>;
        kept->push_back(vln::StateManager::instance());
        kept->push_back(vln::Renderer::instance());
        kept->push_back(new vln::StateManager());

        setRedrawHandler([this] { ++h.redraws; });
        vln::System::setDocumentOpener([this](const QUrl& url) {
            h.opened.push_back(url.toLocalFile().toStdString());
            return true;
        });
        installShellServices(&h.view);
        script = Script::instance();
        script->setOutputCallback([this](const std::string& text) { h.output.push_back(text); });
        registerScriptingToLua();
        lua_State* L = script->luaState();
        tolua_Probe_open(L);
        installHooks(L);
        const std::string support = script->evalFile(KIVORA_SOURCE_DIR "/tests/scripting/LuaTestSupport.lua");
        ASSERT_EQ(support, "");
        ASSERT_TRUE(h.output.empty()) << h.output.front();
        h.redraws = 0;
    }

    void TearDown() override
    {
        Script::shutdown();
        juvInterp::InterpManager::instance().clear();
        resetProcessState();
        vln::System::setDocumentOpener({});
        folder.reset();
    }

    void installHooks(lua_State* L)
    {
        const std::pair<const char*, lua_CFunction> functions[] = {
            { "redraws", redraws },
            { "output", output },
            { "advance", advance },
            { "running", running },
            { "renders", renders },
            { "painting", painting },
            { "contextCurrent", contextCurrent },
            { "writeFile", writeFile },
            { "readFile", readFile },
            { "mkdir", makeFolder },
            { "resize", resizeFile },
            { "saveState", saveState },
            { "loadState", loadState },
            { "opened", opened },
            { "makeExecutable", makeExecutable },
            { "fullScreenSwitches", fullScreenSwitches },
        };
        lua_newtable(L);
        for (const auto& [name, function] : functions) {
            lua_pushlightuserdata(L, &h);
            lua_pushcclosure(L, function, 1);
            lua_setfield(L, -2, name);
        }
        lua_setglobal(L, "test");
    }

    std::optional<kvtest::TemporaryWorkingDirectory> folder;
    Script* script = nullptr;
    Hooks h;
};

TEST_P(LuaScripts, RunsWithoutError)
{
    const std::string path = KIVORA_SOURCE_DIR "/tests/scripting/lua/" + GetParam();
    const std::string error = script->evalFile(path);
    std::string console;
    for (const std::string& line : h.output)
        console += "\n  " + line;
    EXPECT_EQ(error, "") << "console since the last test.output():" << console;
}

INSTANTIATE_TEST_SUITE_P(Files, LuaScripts, ::testing::ValuesIn(luaTestFiles()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        std::string name = info.param.substr(0, info.param.rfind('.'));
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    });

} // namespace
