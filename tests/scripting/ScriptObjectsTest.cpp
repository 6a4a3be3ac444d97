// The objects scripts make count in the memory limit of the script host: a loop of new of any class
// scripts can make stops with "not enough memory" near the limit and leaves the process within the
// limit and a margin; the next such chunk is refused at once instead of adding up; delete and the
// collector give the memory back. The containers are counted by their number instead, while they
// are there. So does what a binding copies and keeps for a script (the texts of input bindings and
// on-screen menu entries), until it goes; the places file the start-up runs takes no room.
#include <core/frame/ProcessState.h>
#include <core/host/Script.h>
#include <core/host/StartupScripts.h>
#include <foundation/FormatString.h>
#include <foundation/InterpManager.h>
#include <foundation/KeyStateTable.h>
#include <scripting/Input.h>
#include <scripting/ScreenMenu.h>
#include <scripting/ScriptingStartup.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/SolarSystemModel.h>
#include <tests/scripting/LuaCatalogHooks.h>
#include <tests/scripting/MadeObjects.h>
#include <tests/support/ResidentMemory.h>
#include <tests/support/TemporaryWorkingDirectory.h>

#include <QDir>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <lua.h>
}

namespace {

constexpr int limitMb = 16;
// What the process may grow by besides the limit: the sanitizer's shadow of the heap and the red
// zones of the objects (their charges are measured by the sanitizer's count of the bytes asked
// for), and whatever else this process does meanwhile. A loop without the bound grows it by
// gigabytes before the time limit stops it.
constexpr double marginMb = limitMb + 64.0;

class ScriptObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        Script::shutdown();
        resetProcessState();
        script = Script::instance();
        registerScriptingToLua();
        script->setMemoryLimit(limitMb);
        run(kvtest::madeList);
    }
    void TearDown() override
    {
        kvtest::keepContainerInstances(script->luaState());
        Script::shutdown();
        juvInterp::InterpManager::instance().clear();
        resetProcessState();
    }

    void run(const std::string& chunk) { ASSERT_EQ(script->eval(chunk), "") << chunk; }
    // Runs a chunk that must fail for memory.
    void runOutOfMemory(const std::string& chunk)
    {
        const std::string error = script->eval(chunk);
        EXPECT_NE(error.find("not enough memory"), std::string::npos) << chunk << ": " << error;
    }
    double megabytesInUse() const { return double(script->memoryInUse()) / (1 << 20); }
    int global(const char* name) const
    {
        lua_State* L = script->luaState();
        lua_getglobal(L, name);
        const int value = int(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return value;
    }
    Script* script = nullptr;
};

// Every class scripts make objects of and delete, with a Lua expression that makes one (s is a text
// of 4096 bytes, as long as a kept text may be).
const char* const makers[] = {
    "vln.ScreenMenuAction:new(s, s, s)",
    "vln.ScreenMenuAction:new(s, s)",
    "vln.ScreenMenuItem:new(s)",
    "vln.ScreenMenuItem:new(vln.ScreenMenuAction(s, s, s))", // the item takes the action, its delete too
    "vln.Ease:new(1, 2, 0.5)",
    "juvInterp.InterpBase:new()",
    "juvInterp.Interp1:new()",
    "juvInterp.Interp3:new()",
    "juvInterp.Interp4:new()",
    "juvInterp.InterpQuat:new()",
    "juvInterp.Linear1:new(1, 1)",
    "juvInterp.Linear3:new(1, 2, 3, 1)",
    "juvInterp.Linear4:new(1, 2, 3, 4, 1)",
    "juvInterp.LinearQuat:new(0, 0, 0, 1, 1)",
    "juvInterp.OneShot1:new(1, 1)",
    "juvInterp.OneShot3:new(1, 2, 3, 1)",
    "juvInterp.OneShot4:new(1, 2, 3, 4, 1)",
    "juvInterp.OneShotQuat:new(0, 0, 0, 1, 1)",
    "juvInterp.Smooth1:new(1, 1)",
    "juvInterp.Smooth3:new(1, 2, 3, 1, 1)",
    "juvInterp.Smooth4:new(1, 2, 3, 4, 1)",
    "juvInterp.SmoothQuat:new(0, 0, 0, 1, 1)",
};

TEST_F(ScriptObjects, EveryClassScriptsMakeAndDeleteHasARow)
{
    // The classes of vln and juvInterp with a new, but for the singletons (the containers and the
    // state manager, which have an instance: the last test makes them).
    run("classes = {} for _, module in ipairs({ 'vln', 'juvInterp' }) do "
        "  for name, class in pairs(_G[module]) do "
        "    if type(class) == 'table' and rawget(class, 'new') and not rawget(class, 'instance') then "
        "      classes[#classes + 1] = module .. '.' .. name "
        "    end "
        "  end "
        "end classes = table.concat(classes, ' ') .. ' '");
    std::string rows;
    for (const std::string maker : makers)
        rows += maker.substr(0, maker.find(':')) + " ";
    lua_State* L = script->luaState();
    lua_getglobal(L, "classes");
    const std::string classes = lua_tostring(L, -1);
    lua_pop(L, 1);
    for (std::size_t at = 0, end; (end = classes.find(' ', at)) != std::string::npos; at = end + 1) {
        const std::string name = classes.substr(at, end - at);
        EXPECT_NE(rows.find(name + " "), std::string::npos) << name << " has no row in the table of makers";
    }
}

TEST_F(ScriptObjects, LoopsOfNewStopAtTheLimitAndDeleteGivesTheMemoryBack)
{
    for (const char* maker : makers) {
        SCOPED_TRACE(maker);
        const std::string loop = kvtest::loopOfNew(maker);
        run("collectgarbage()");
        const double resident = kvtest::residentMegabytes();
        runOutOfMemory(loop);
        EXPECT_LE(megabytesInUse(), limitMb * 1.25);
        EXPECT_LE(kvtest::residentMegabytes() - resident, limitMb + marginMb);
        // The next such chunk does not add up: it makes at most what a collection of the first
        // one's garbage left room for.
        runOutOfMemory(loop);
        EXPECT_LE(megabytesInUse(), limitMb * 1.25);
        EXPECT_LE(kvtest::residentMegabytes() - resident, limitMb + marginMb);
        // Deleted, they give back all they were charged.
        lua_State* L = script->luaState();
        const std::vector<void*> objects = kvtest::madeObjects(L);
        for (void* object : objects)
            EXPECT_GT(toluaguard::chargeOf(L, object), 0u);
        const std::size_t charged = kvtest::chargeOf(L, objects);
        const std::size_t before = script->memoryInUse();
        run("for i = 1, n do made[i]:delete() made[i] = false end n = 0");
        EXPECT_LE(script->memoryInUse(), before - charged + (64 << 10)); // the chunk's own
        EXPECT_EQ(kvtest::chargeOf(L, objects), 0u);
    }
}

// Objects made with new live until their delete, which a script that lost their boxes can never call:
// they hold at most half the limit, so that the statements that come after still find the rest.
TEST_F(ScriptObjects, ObjectsLeftAliveLeaveTheStateHalfItsLimit)
{
    constexpr int limit = 4 * limitMb;
    script->setMemoryLimit(limit);
    for (const char* maker : { "juvInterp.Linear1:new(1, 1)", "vln.ScreenMenuAction:new(s, s, s)" }) {
        SCOPED_TRACE(maker);
        runOutOfMemory(kvtest::loopOfNew(maker));
        run("collectgarbage()");
        lua_State* L = script->luaState();
        const double objectsMb = double(kvtest::chargeOf(L, kvtest::madeObjects(L))) / (1 << 20);
        EXPECT_LE(objectsMb, limit * 0.5 + 0.1);
        // Room for statements: a table of 1 MB of texts (which makes twice as much garbage); but not
        // for one more object. Most of the other half holds what keeps the objects reachable: some
        // 130,000 boxes, their entries in the box cache, the list.
        run("local t = {} for i = 1, 1000 do t[i] = ('x'):rep(1000) .. i end");
        runOutOfMemory(std::string("local one = ") + maker);
        run("for i = 1, n do made[i]:delete() made[i] = false end n = 0");
    }
}

TEST_F(ScriptObjects, ObjectsLuaOwnsAreCollectedBeforeAnObjectIsRefused)
{
    // Three times what the limit holds: the objects no longer reached are collected when the limit
    // is met, and the loop goes on.
    const double resident = kvtest::residentMegabytes();
    run("for i = 1, 3 * 2^24 / (3 * 4096) do vln.ScreenMenuAction(s, s, s) end");
    run("for i = 1, 3 * 2^24 / 256 do juvInterp.Linear1(1, 1) end");
    EXPECT_LE(kvtest::residentMegabytes() - resident, limitMb + marginMb);
    EXPECT_LE(megabytesInUse(), limitMb * 1.25);
}

TEST_F(ScriptObjects, ObjectsWhoseDestructionWaitsStillCount)
{
    // A command of the on-screen menu: what Lua collects while it runs is destroyed after it
    // returns, and counts until then.
    std::vector<std::string> console;
    script->setOutputCallback([&](const std::string& text) { console.push_back(text); });
    const double resident = kvtest::residentMegabytes();
    run("fill = vln.ScreenMenuAction('Fill', 'for i = 1, 1e9 do vln.ScreenMenuAction(s, s, s) end') "
        "fill:trigger()");
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("not enough memory"), std::string::npos) << console[0];
    EXPECT_LE(kvtest::residentMegabytes() - resident, limitMb + marginMb);
    run("for i = 1, 100 do vln.ScreenMenuAction(s, s, s) end");
}

std::size_t containersOf(lua_State* L, const std::string& name)
{
    return toluaguard::containersOf(L, ("vln::" + name).c_str());
}

// A show that makes a container runs any number of times, each run a chunk of its own: the
// container a run replaces (the start-up's at first) goes once no script reaches it, and its count
// with it, so that the heap in use after 10,000 runs is within 1 MB of what the first run left (the
// box cache and the records keep the room that the runs between two collections took).
TEST_F(ScriptObjects, AShowThatMakesAContainerRunsAnyNumberOfTimes)
{
    lua_State* L = script->luaState();
    const std::vector<std::string> names = kvtest::containerClasses(L);
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string show = name + " = vln." + name + ":new()";
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(script->eval(show), "") << "run " << i;
        run("collectgarbage()");
        EXPECT_EQ(containersOf(L, name), 1u);
    }
    run("Targets = vln.Targets:new() collectgarbage()");
    const std::size_t heap = toluaguard::allocatedBytes();
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(script->eval("Targets = vln.Targets:new()"), "") << "run " << i;
    run("collectgarbage()");
    EXPECT_EQ(containersOf(L, "Targets"), 1u);
    EXPECT_LE(toluaguard::allocatedBytes(), heap + (1 << 20));
}

// Of each container class a state keeps at most maxContainersKept at once: a loop that keeps what it
// makes is refused past that with an error that says so, the process grows by little, and later
// chunks still make objects. A call refused counts nothing: a delete makes room for exactly one. The
// calls of the vln blocks take any arguments, so those that look refused make an object each, which
// the next one gives up.
TEST_F(ScriptObjects, ContainersAreCountedWhileTheyAreThere)
{
    lua_State* L = script->luaState();
    run("for i = 1, 40 do pcall(vln.Asteroids.new, vln.Asteroids, {}, 'x', 1 / 0) end collectgarbage()");
    EXPECT_EQ(containersOf(L, "Asteroids"), 2u) << "the start-up's, in its global, and the newest";
    const double resident = kvtest::residentMegabytes();
    const std::string refused = "vln::Asteroids: at most 4096 objects of this class can exist at once";
    const std::string loop = "for i = n + 1, 1e9 do made[i] = vln.Asteroids:new() n = i end";
    for (const std::string& chunk : { loop, loop, std::string("made[n + 1] = vln.Asteroids()") }) {
        const std::string error = script->eval(chunk);
        EXPECT_NE(error.find(refused), std::string::npos) << chunk << ": " << error;
        EXPECT_EQ(containersOf(L, "Asteroids"), std::size_t(toluaguard::maxContainersKept));
    }
    EXPECT_LE(kvtest::residentMegabytes() - resident, marginMb);
    run("made[1]:delete() made[1] = vln.Asteroids:new()");
    EXPECT_NE(script->eval("local one = vln.Asteroids:new()").find(refused), std::string::npos);
    run("local interp = juvInterp.Linear1:new(1, 1) interp:delete() "
        "local action = vln.ScreenMenuAction:new(s, s, s) action:delete()");
    // Dropped, they go but the instance and the start-up's.
    run("for i = 1, n do made[i] = false end n = 0 collectgarbage()");
    EXPECT_EQ(containersOf(L, "Asteroids"), 2u);
}

// The loop of the report, as the command of a key: it makes Inputs, keeps them, and gives each 80
// bindings with two texts of 4,000 bytes, which Lua holds once. Without the bindings' texts in the
// limit Lua grows by almost nothing while they take gigabytes (here the loop stops at four times the
// limit): the command fails at the limit instead, with no binding half made, the process grows by
// the limit and a margin, the program goes on, and the memory comes back as the Inputs go.
TEST_F(ScriptObjects, AKeyBoundLoopOfInputsWithLongBindingsStopsAtTheLimit)
{
    std::vector<std::string> console;
    script->setOutputCallback([&](const std::string& text) { console.push_back(text); });
    run("keys = {} for _, m in ipairs({ '', 'SHIFT+', 'CTRL+', 'ALT+' }) do "
        "  for c = 65, 84 do keys[#keys + 1] = m .. string.char(c) end "
        "end "
        "command, description, added = ('c'):rep(4000), ('d'):rep(4000), 0 "
        "function fill() "
        "  for i = n + 1, 100 do "
        "    local input = vln.Input:new() made[i] = input n = i "
        "    for k = 1, 80 do input:addShortcut(keys[k], true, command, description) added = added + 1 end "
        "  end "
        "end "
        "Input:addShortcut('F5', false, 'fill()', '') collectgarbage()");
    const std::size_t inUse = script->memoryInUse();
    const double resident = kvtest::residentMegabytes();
    constexpr int f5 = 0x74;
    KeyStateTable::instance().keyDown(f5);
    vln::Input::instance()->dispatch();
    KeyStateTable::instance().keyUp(f5);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("not enough memory"), std::string::npos) << console[0];
    EXPECT_LE(megabytesInUse(), limitMb * 1.25);
    EXPECT_LE(kvtest::residentMegabytes() - resident, limitMb + marginMb);
    run("local bindings = 0 for i = 1, n do bindings = bindings + made[i]:getNumKeyShortcuts() end "
        "assert(bindings == added, bindings .. ' bindings, ' .. added .. ' added') "
        "assert(n < 100 and added % 80 ~= 0)");
    run("local t = {} for i = 1, 1000 do t[i] = ('x'):rep(1000) .. i end");
    // Given up and collected, the Inputs give back what their bindings held.
    run("for i = 1, n do made[i] = false end n = 0 vln.Input:new() collectgarbage()");
    EXPECT_LE(script->memoryInUse(), inUse + (1 << 20));
}

// The texts of on-screen menu entries count as they are given: a whole entry with its action, or a
// title set later; the refused one changes nothing, and clear gives the memory back.
TEST_F(ScriptObjects, OnScreenMenuTextsCountInTheLimitUntilTheyAreCleared)
{
    for (const char* loop :
        { "for i = 1, 3000 do ScreenMenu:addAction(s, s, s) added = added + 1 end",
            "for i = 1, 3000 do local item = ScreenMenu:addMenu('') item.title = s added = added + 1 end" }) {
        SCOPED_TRACE(loop);
        run("added = 0 collectgarbage()");
        const std::size_t inUse = script->memoryInUse();
        const double resident = kvtest::residentMegabytes();
        runOutOfMemory(loop);
        EXPECT_LE(megabytesInUse(), limitMb * 1.25);
        EXPECT_LE(kvtest::residentMegabytes() - resident, limitMb + marginMb);
        const vln::ScreenMenuItem* root = vln::ScreenMenu::instance()->getRootItem();
        int titled = 0;
        for (int i = 0; i < root->getNumItems(); ++i)
            titled += root->getItem(i)->getTitle().size() == 4096 ? 1 : 0;
        lua_State* L = script->luaState();
        lua_getglobal(L, "added");
        EXPECT_EQ(titled, lua_tointeger(L, -1));
        lua_pop(L, 1);
        EXPECT_LT(titled, 3000);
        run("ScreenMenu:clear() collectgarbage()");
        EXPECT_LE(script->memoryInUse(), inUse + (1 << 20));
    }
}

// The places file the start-up runs is the program's own load, however many places it holds: its
// entries count in no limit of scripts and its statements leave no garbage, so that a chunk after it
// keeps as much, of entries the program holds for it and of texts of its own, as after an empty
// file. A script's place of one of the file's keys is charged whole; the file's places that go give
// nothing back.
TEST_F(ScriptObjects, ThePlacesFileOfTheStartUpTakesNoRoomFromTheChunksAfterIt)
{
    const kvtest::TemporaryWorkingDirectory folder;
    ASSERT_TRUE(folder.isValid() && QDir().mkdir(QStringLiteral("data")));
    std::ofstream("orbit.dat") << "Epoch: 2451545.0\na: 1\ne: 0\ni: 0\nnode: 0\nomg: 0\nL: 0\n";
    std::ofstream("system.dat") << "Sun\n{\nName: Sun\nRadius: 695700 1\nPlanet\n{\nName: Earth\n"
                                   "Radius: 6378 1\nOrbit: orbit.dat\n}\n}\n";
    installCatalogues();
    ASSERT_TRUE(solarSystemModel().system.load("system.dat"));
    PlaceList& store = solarSystemModel().places;
    // What a chunk may keep after a places file of that many places: on-screen menu entries of three
    // long texts, then texts of its own (in the list, which has room for them).
    const auto room = [&](int places) {
        store.clear();
        {
            std::ofstream file("data/places.dat");
            for (int i = 1; i <= places; ++i)
                file << formatString("Places:addPlace(\"Planet.Earth.Town%05d\", \"Town %05d\", %d, %d, "
                                     "\"Default\", \"\");\n",
                    i, i, i % 360 - 180, i % 180 - 90);
        }
        runPlacesFile();
        EXPECT_TRUE(placesFileRun().whole()) << placesFileRun().error;
        EXPECT_EQ(store.placeCount(), places);
        EXPECT_EQ(store.keptBytes(), 0u);
        runOutOfMemory("for i = n + 1, 1e9 do made[i] = ScreenMenu:addAction(s, s, s) n = i end");
        const int entries = global("n");
        run("ScreenMenu:clear() for i = 1, n do made[i] = false end n = 0 collectgarbage()");
        runOutOfMemory("for i = n + 1, 1e9 do made[i] = ('x'):rep(1000) .. i n = i end");
        const int texts = global("n");
        run("for i = 1, n do made[i] = false end n = 0 collectgarbage()");
        return std::pair { entries, texts };
    };
    const auto [entries, texts] = room(0);
    EXPECT_GT(entries, 100);
    EXPECT_GT(texts, 1000);
    const auto [entriesAfter, textsAfter] = room(20000);
    EXPECT_GE(entriesAfter, entries * 95 / 100);
    EXPECT_GE(textsAfter, texts * 95 / 100);

    // A script's place of a key of the file: charged whole; the file's places that go give nothing.
    run("Places:addPlace('Planet.Earth.Town00007', 'Seven', 7, 7)");
    const std::size_t seven = store.keptBytes();
    EXPECT_GT(seven, 0u);
    store.removePlace("Planet.Earth.Town00008");
    EXPECT_EQ(store.keptBytes(), seven);
    store.removePlace("Planet.Earth.Town00007");
    EXPECT_EQ(store.keptBytes(), 0u);
    // Counted again whole (the removes left the index of keys stale): the file's places still count nothing.
    run("Places:addPlace('Planet.Earth.Town00007', 'Seven', 7, 7)");
    EXPECT_EQ(store.keptBytes(), seven);
    store.clear();
    removeCatalogues();
}

} // namespace
