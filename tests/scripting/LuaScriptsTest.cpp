// Runs every tests/scripting/lua/*.lua as one test case on the real bindings: a fresh script host
// with the scripting start-up registered (state manager, juvInterp, the containers built so far,
// vln.Ease), the test-only probe package, the checks of LuaTestSupport.lua, and a global table
// `test` of hooks into the C++ side (redraw requests, the scheduler's clock, the console, a view
// without a window, files, the messages mirrored to the slaves, the scene state, small catalogues
// loaded from files the case writes). Every case starts with empty catalogues. A case passes when
// its file runs without an error.
#include "Probe.h"

#include <core/FrameLoop.h>
#include <core/SceneState.h>
#include <core/SceneStateFiles.h>
#include <core/Script.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/StarCatalog.h>
#include <foundation/InterpManager.h>
#include <foundation/TextRenderer.h>
#include <scripting/Renderer.h>
#include <scripting/RendererView.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystem.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SolarSystemServices.h>
#include <solarsystem/SpacecraftList.h>
#include <tests/core/SceneTestSupport.h>
#include <tests/support/TemporaryWorkingDirectory.h>

#include <QDir>
#include <QFile>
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
class CountingView : public vln::RendererView {
public:
    int renders = 0;
    bool painting = false;
    bool contextCurrent = false;
    void renderNow() override { ++renders; }
    bool isPainting() const override { return painting; }
    bool isContextCurrent() const override { return contextCurrent; }
};

// The star catalogue as the scene state reaches it, counting the label rebuilds.
class CatalogStars : public StarServices {
public:
    int rebuilds = 0;
    void updateLabels(uint8_t starFlags, uint8_t constellationFlags) override
    {
        ++rebuilds;
        StarCatalog::instance().updateLabels(starFlags, constellationFlags);
    }
    float brightness() const override { return StarCatalog::instance().brightness(); }
    void setBrightness(float factor) override { StarCatalog::instance().setBrightness(factor); }
};

// The loaded planets and satellites as the places store sees them, and their targets as the target
// registry resolves them: "Planet.<name>" or "Satellite.<name>", with an optional third part (a
// place).
class BodyTargets : public SolarSystemLinks {
public:
    int planetCount() const override { return planetList().count(); }
    std::string planetName(int index) const override { return planetList().nameAt(unsigned(index)); }
    int satelliteCount() const override { return satelliteList().count(); }
    std::string satelliteName(int index) const override { return satelliteList().nameAt(unsigned(index)); }
    std::vector<int> satellitesOf(int index) const override
    {
        std::vector<int> satellites;
        if (const Planet* planet = planetList().planetAt(unsigned(index)))
            for (int k = 0; k < planet->satelliteCount(); ++k)
                satellites.push_back(planet->satelliteIndexAt(k));
        return satellites;
    }
    LinkedTarget resolveTarget(const std::string& name) const override
    {
        const size_t dot = name.find('.');
        if (dot == std::string::npos)
            return {};
        const size_t second = name.find('.', dot + 1);
        const std::string kind = name.substr(0, dot);
        const std::string body
            = name.substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1);
        LinkedTarget target;
        if (kind == "Planet" && planetList().indexOf(body) >= 0) {
            target.kind = LinkTarget::Planet;
            target.index = planetList().indexOf(body);
        } else if (kind == "Satellite" && satelliteList().indexOf(body) >= 0) {
            target.kind = LinkTarget::Satellite;
            target.index = satelliteList().indexOf(body);
        } else {
            return {};
        }
        target.name = kind + "." + body;
        if (second != std::string::npos)
            target.subName = name.substr(second + 1);
        return target;
    }
};

// Every catalogue the containers reach back to empty (the spacecraft list's flags on, the star
// brightness 1).
void clearCatalogues()
{
    solarSystem().reset();
    MinorBodyCatalog::instance().clear();
    CometList::instance().clear();
    SpacecraftList::instance().clear();
    PlaceList::instance().clear();
    StarCatalog& stars = StarCatalog::instance();
    stars.loadNames("/dev/null");
    stars.setBrightness(1.0f);
    stars.updateLabels(sceneState().starFlags, sceneState().constellationFlags);
    ConstellationSet::instance().loadFile("/dev/null");
}

// What the hooks reach.
struct Hooks {
    int redraws = 0;
    std::vector<std::string> output;
    double clock = 0.0;
    CountingView view;
    RecordingSender sender;
    CatalogStars stars;
    BodyTargets targets;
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

// Pushes the lines as a table.
void pushLines(lua_State* L, const std::vector<std::string>& lines)
{
    lua_createtable(L, static_cast<int>(lines.size()), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        lua_pushlstring(L, lines[i].data(), lines[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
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
    pushLines(L, std::exchange(hooks(L).output, {}));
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

// test.sent(): the messages mirrored to the slaves since the last call, one text each ("byte 4 7",
// "flags 0 1 14", "float 0 0.5", "raw 0 1,0,217.3" as RecordingSender writes them).
int sent(lua_State* L)
{
    pushLines(L, std::exchange(hooks(L).sender.messages, {}));
    return 1;
}

// test.screenMode([mode]): the scene state's screen mode, set first when a mode is given.
int screenMode(lua_State* L)
{
    if (lua_gettop(L) >= 1)
        sceneState().screenMode = static_cast<uint8_t>(luaL_checkinteger(L, 1));
    lua_pushinteger(L, sceneState().screenMode);
    return 1;
}

// test.load(kind, path) -> ok: fills a catalogue from a file the case wrote. Kinds: "solarsystem"
// (a definition file: the planets and satellites; the solar system is emptied first; "committed
// solarsystem" reads the program's own, without a path), "minorbody"
// and "comet" (an orbit file added to the catalogue), "spacecraft" (every definition of a folder),
// "constellations" (the binary constellation file), "starnames" (the star name file; the labels are
// rebuilt for the present bits).
int load(lua_State* L)
{
    const std::string kind = luaBytes(L, 1);
    const std::string path = lua_gettop(L) >= 2 ? luaBytes(L, 2) : std::string();
    bool ok = false;
    if (kind == "solarsystem") {
        solarSystem().reset();
        ok = solarSystem().load(path);
    } else if (kind == "committed solarsystem") {
        // The program's own definition file, read from the runtime folder as the program does.
        solarSystem().reset();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(KIVORA_RUNTIME_DIR));
        ok = solarSystem().load("./data/ssystem.dat");
        QDir::setCurrent(previous);
    } else if (kind == "minorbody") {
        ok = MinorBodyCatalog::instance().loadOrbitFile(path);
    } else if (kind == "comet") {
        ok = CometList::instance().loadOrbitFile(path);
    } else if (kind == "spacecraft") {
        FolderPath folder;
        folder.set(path);
        ok = SpacecraftList::instance().loadFolder(folder) > 0;
    } else if (kind == "constellations") {
        ok = ConstellationSet::instance().loadFile(path);
    } else if (kind == "starnames") {
        ok = StarCatalog::instance().loadNames(path);
        StarCatalog::instance().updateLabels(sceneState().starFlags, sceneState().constellationFlags);
    } else {
        return luaL_error(L, "unknown catalogue %s", kind.c_str());
    }
    lua_pushboolean(L, ok);
    return 1;
}

// test.store(): the places store as tables: groups {name, size, textSize, red, green, blue, alpha},
// landscapes {key, name, file, bodyKind, bodyIndex, verticalScale, verticalOffset, rotation} and
// places {key, name, text, bodyKind, bodyIndex, longitude, latitude, group, landscape}, in store
// order.
int placeStore(lua_State* L)
{
    PlaceList& store = PlaceList::instance();
    auto setString = [L](const char* field, const std::string& value) {
        lua_pushlstring(L, value.data(), value.size());
        lua_setfield(L, -2, field);
    };
    auto setNumber = [L](const char* field, double value) {
        lua_pushnumber(L, value);
        lua_setfield(L, -2, field);
    };
    lua_newtable(L);
    lua_newtable(L);
    for (int i = 0; i < store.labelGroupCount(); ++i) {
        const LabelGroup& g = *store.labelGroupAt(i);
        lua_newtable(L);
        setString("name", g.name);
        setNumber("size", g.markerSize);
        setNumber("textSize", g.textSize);
        setNumber("red", g.red);
        setNumber("green", g.green);
        setNumber("blue", g.blue);
        setNumber("alpha", g.alpha);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "groups");
    lua_newtable(L);
    for (int i = 0; i < store.landscapeCount(); ++i) {
        const Landscape& l = *store.landscapeAt(i);
        lua_newtable(L);
        setString("key", l.key);
        setString("name", l.name);
        setString("file", l.file);
        setNumber("bodyKind", l.bodyKind);
        setNumber("bodyIndex", l.bodyIndex);
        setNumber("verticalScale", l.verticalScale);
        setNumber("verticalOffset", l.verticalOffset);
        setNumber("rotation", l.rotation);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "landscapes");
    lua_newtable(L);
    for (int i = 0; i < store.placeCount(); ++i) {
        const Place& p = *store.placeAt(i);
        lua_newtable(L);
        setString("key", p.key);
        setString("name", p.name);
        setString("text", p.text);
        setNumber("bodyKind", p.bodyKind);
        setNumber("bodyIndex", p.bodyIndex);
        setNumber("longitude", p.longitude);
        setNumber("latitude", p.latitude);
        setString("group", p.labelGroup);
        setString("landscape", p.landscape);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "places");
    return 1;
}

// test.savePlaces(path) -> ok: the places store writes its places file; test.clearPlaces() empties
// the store.
int savePlaces(lua_State* L)
{
    lua_pushboolean(L, PlaceList::instance().writeScript(luaBytes(L, 1)));
    return 1;
}

int clearPlaces(lua_State* L)
{
    PlaceList::instance().clear();
    return 0;
}

// test.labelRebuilds(): how often the star labels were rebuilt since the last call.
int labelRebuilds(lua_State* L)
{
    lua_pushinteger(L, std::exchange(hooks(L).stars.rebuilds, 0));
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
        // Process-wide values the containers read, back to their start; every mirrored change is
        // recorded.
        resetSceneState();
        screenConfig().reset();
        setStereoType(0);
        setStereoSeparation(6.4f);
        textSmoothFlag = false;
        setMirrorSender(&h.sender);
        setSceneServices(
            { &h.stars, &solarSystemServices(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr });
        setSolarSystemLinks(&h.targets);
        clearCatalogues();
        // A manager of this case's own. The program never destroys a manager or a container; the
        // instances an earlier case leaves are kept here for the process (what a case makes
        // besides must be registered with its manager).
        static auto* kept = new std::vector<void*>;
        kept->push_back(vln::StateManager::instance());
        kept->push_back(vln::Renderer::instance());
        kept->push_back(new vln::StateManager());

        setRedrawHandler([this] { ++h.redraws; });
        vln::setRendererView(&h.view);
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
        h.sender.messages.clear();
        h.stars.rebuilds = 0;
    }

    void TearDown() override
    {
        Script::shutdown();
        juvInterp::InterpManager::instance().clear();
        vln::setRendererView(nullptr);
        setRedrawHandler(nullptr);
        setMirrorSender(nullptr);
        setSceneServices({});
        setSolarSystemLinks(nullptr);
        clearCatalogues();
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
            { "sent", sent },
            { "screenMode", screenMode },
            { "load", load },
            { "labelRebuilds", labelRebuilds },
            { "store", placeStore },
            { "savePlaces", savePlaces },
            { "clearPlaces", clearPlaces },
        };
        lua_newtable(L);
        for (const auto& [name, function] : functions) {
            lua_pushlightuserdata(L, &h);
            lua_pushcclosure(L, function, 1);
            lua_setfield(L, -2, name);
        }
        lua_pushstring(L, KIVORA_RUNTIME_DIR);
        lua_setfield(L, -2, "runtime");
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
