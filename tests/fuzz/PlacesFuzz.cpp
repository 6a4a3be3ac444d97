// libFuzzer target of the places file: the bytes run as the places file is at start-up (a Lua
// script of Places calls, through the script host with every container of the scripting interface,
// over the solar system of the working folder: tools/fuzz.sh runs it beside runtime's data). What
// it made is written back as the place setting window writes the file, run again on a Lua state of
// its own that holds only the Places binding (the input may have changed anything in the host's),
// and written again: the two files must be equal.
//
// The host, its containers and the solar system are made once for the whole run. After each input
// the host is put back as the start-up left it: the places emptied, every table reachable from the
// globals given back its fields and metatable (what the input added, replaced or removed), and the
// garbage collected, so that no input sees what an earlier one did and a run that leaves nothing
// behind allocates no more than it frees (libFuzzer's leak check runs only after one that does).
#include <core/host/LuaSafeLoad.h>
#include <core/host/Script.h>
#include <core/registries/TargetRegistry.h>
#include <foundation/LocalizedFiles.h>
#include <scripting/ScriptingStartup.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/CoreSolarSystemLinks.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SolarSystemServices.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

int tolua_Places_open(lua_State* L);

namespace {

// The state that runs the written file again.
lua_State* rereader = nullptr;

// The tables reachable from the host's globals as the start-up left them: a registry table that
// maps each of them to { copy of its fields, number of fields, metatable }.
int savedTables = LUA_NOREF;

// Records the table at the top of the stack, and those its keys, values and metatable reach, in
// the table below it.
void saveTable(lua_State* L)
{
    luaL_checkstack(L, 8, "saving the globals");
    const int table = lua_gettop(L);
    const int saved = table - 1;
    lua_pushvalue(L, table);
    lua_rawget(L, saved);
    const bool seen = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (seen)
        return;
    lua_createtable(L, 3, 0);
    const int entry = lua_gettop(L);
    lua_pushvalue(L, table);
    lua_pushvalue(L, entry);
    lua_rawset(L, saved);
    lua_newtable(L);
    const int copy = lua_gettop(L);
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, copy);
        ++count;
        for (const int at : { -2, -1 })
            if (lua_istable(L, at)) {
                lua_pushvalue(L, saved);
                lua_pushvalue(L, at - 1);
                saveTable(L);
                lua_pop(L, 2);
            }
        lua_pop(L, 1);
    }
    lua_rawseti(L, entry, 1);
    lua_pushinteger(L, count);
    lua_rawseti(L, entry, 2);
    if (lua_getmetatable(L, table) != 0) {
        lua_pushvalue(L, -1);
        lua_rawseti(L, entry, 3);
        lua_pushvalue(L, saved);
        lua_insert(L, -2);
        saveTable(L);
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
}

void saveGlobals(lua_State* L)
{
    lua_newtable(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    saveTable(L);
    lua_pop(L, 1);
    savedTables = luaL_ref(L, LUA_REGISTRYINDEX);
}

// Gives every saved table its saved fields and metatable back; sets only what differs.
void restoreGlobals(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, savedTables);
    const int saved = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, saved) != 0) {
        const int table = saved + 1;
        const int entry = saved + 2;
        lua_rawgeti(L, entry, 1);
        const int copy = saved + 3;
        lua_rawgeti(L, entry, 2);
        const lua_Integer count = lua_tointeger(L, -1);
        lua_pop(L, 1);
        // Fields added or replaced (a traversal may set existing fields).
        lua_Integer kept = 0;
        lua_pushnil(L);
        while (lua_next(L, table) != 0) {
            lua_pushvalue(L, -2);
            lua_rawget(L, copy);
            if (lua_isnil(L, -1) || !lua_rawequal(L, -1, -2)) {
                kept += lua_isnil(L, -1) ? 0 : 1;
                lua_pushvalue(L, -3);
                lua_insert(L, -2);
                lua_rawset(L, table);
            } else {
                ++kept;
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        // Fields removed.
        if (kept < count) {
            lua_pushnil(L);
            while (lua_next(L, copy) != 0) {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, table);
            }
        }
        lua_rawgeti(L, entry, 3);
        lua_setmetatable(L, table);
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the store holds, as the places file it writes.
std::string writtenPlaces(const std::string& path)
{
    // Written anew: a file replaced by a rename is written out to the disk on some file systems.
    std::remove(path.c_str());
    if (!solarSystemModel().places.writeScript(path))
        std::abort();
    return readAll(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The bodies and their targets, as the start-up makes them before it runs the places file.
    solarSystemModel().system.load(localizedFileName("./data/ssystem.dat"));
    solarSystemModel().system.loadSeriesEphemeris("./data/cf96.dat");
    installSolarSystemServices(solarSystemModel());
    static const std::unique_ptr<SolarSystemLinks> links = makeCoreSolarSystemLinks(solarSystemModel());
    setSolarSystemLinks(links.get());
    static SolarSystemDrawers drawers(solarSystemModel());
    installBodyLookups(solarSystemModel(), drawers);
    registerSolarSystemObjects(solarSystemModel());
    TargetRegistry::instance().build();
    Script* script = Script::instance();
    // A runaway input costs a fraction of a second, not the program's ten.
    script->setTimeLimit(Script::minTimeLimit);
    script->setMemoryLimit(64);
    registerScriptingToLua();
    saveGlobals(script->luaState());
    rereader = luaL_newstate();
    luaL_openlibs(rereader);
    tolua_open(rereader);
    tolua_Places_open(rereader);
    if (luaL_dostring(rereader, "Places = vln.Places:instance()") != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Script* script = Script::instance();
    PlaceList& places = solarSystemModel().places;
    script->evalFile(fuzz::inputFile(data, size, "places.dat"));
    script->abort(); // a wait the input left
    const std::string written = fuzz::folder() + "/written.dat";
    const std::string first = writtenPlaces(written);
    places.clear();
    if (loadSourceFile(rereader, written.c_str()) != 0 || lua_pcall(rereader, 0, 0, 0) != 0)
        std::abort(); // the file written does not run
    if (writtenPlaces(written) != first)
        std::abort();
    places.clear();
    restoreGlobals(script->luaState());
    lua_gc(script->luaState(), LUA_GCCOLLECT, 0);
    lua_gc(rereader, LUA_GCCOLLECT, 0);
    return 0;
}
