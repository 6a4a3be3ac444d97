// The objects scripts make count in the memory limit of the script host: a loop of new of any class
// scripts can make stops with "not enough memory" near the limit and leaves the process within the
// limit and a margin; the next such chunk is refused at once instead of adding up; delete and the
// collector give the memory back. The containers are counted by their number instead.
#include <core/frame/ProcessState.h>
#include <core/host/Script.h>
#include <foundation/InterpManager.h>
#include <scripting/ScriptingStartup.h>
#include <tests/scripting/MadeObjects.h>
#include <tests/support/ResidentMemory.h>

#include <gtest/gtest.h>
#include <string>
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

// The process keeps every container (the program never destroys one): so does the test, for the
// leak check at exit.
int keep(lua_State* L)
{
    static auto* kept = new std::vector<void*>;
    if (lua_type(L, 1) == LUA_TUSERDATA)
        kept->push_back(*static_cast<void**>(lua_touserdata(L, 1)));
    return 0;
}

// A container is kept by the program for good, whatever the script does with it: a script makes at
// most 16 of each container class (the start-up's one of them), a further new, new_local or call of
// the class is refused at once with an error that says so, and the other objects scripts make find
// the limit as before. So two loops of new of every container class (each loop refused) leave room
// for an interpolator and an action of the on-screen menu.
TEST_F(ScriptObjects, ContainersAreCountedByClassInsteadOfCharged)
{
    lua_State* L = script->luaState();
    lua_register(L, "keep", keep);
    run("singletons = {} for name, class in pairs(vln) do "
        "  if type(class) == 'table' and rawget(class, 'new') and rawget(class, 'instance') then "
        "    singletons[#singletons + 1] = name "
        "  end "
        "end assert(#singletons > 20)");
    lua_getglobal(L, "singletons");
    const int classes = int(lua_objlen(L, -1));
    std::vector<std::string> names;
    for (int i = 1; i <= classes; ++i) {
        lua_rawgeti(L, -1, i);
        names.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string refused = "vln::" + name + ": at most 16 objects of this class can be made";
        // The start-up made the containers it keeps in globals of their names.
        run("class = vln." + name + " made = rawget(_G, '" + name
            + "') ~= nil and 1 or 0 "
              "keep(class:instance())");
        const std::string loop = "n = 0 for i = 1, 1e9 do keep(class:new()) n = i end";
        for (const char* chunk : { loop.c_str(), loop.c_str(), "keep(class:new_local())", "keep(class())" }) {
            const std::string error = script->eval(chunk);
            EXPECT_NE(error.find(refused), std::string::npos) << chunk << ": " << error;
            ASSERT_EQ(script->eval("made = made + n n = 0"), "");
        }
        EXPECT_TRUE(script->evalIf("made == 16"));
    }
    run("local interp = juvInterp.Linear1:new(1, 1) interp:delete() "
        "local action = vln.ScreenMenuAction:new(s, s, s) action:delete()");
}

} // namespace
