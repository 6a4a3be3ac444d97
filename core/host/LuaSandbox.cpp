#include <core/host/LuaSandbox.h>

#include <core/host/LuaSafeLoad.h>

#include <ToluaGuard.h>

#include <cstdio>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

namespace {

// Pushes the function that argument 1 names, a function or a stack level (1, the caller, when
// absent), and raises an error unless it is a script's own (Lua) function: a C function's
// environment is the run time's, and level 0 would be the running thread's.
void pushScriptFunction(lua_State* L, const char* name)
{
    if (lua_isfunction(L, 1)) {
        lua_pushvalue(L, 1);
    } else {
        const int level = luaL_optint(L, 1, 1);
        luaL_argcheck(L, level > 0, 1, "level must be positive");
        lua_Debug ar;
        if (lua_getstack(L, level, &ar) == 0)
            luaL_argerror(L, 1, "invalid level");
        lua_getinfo(L, "f", &ar);
        if (lua_isnil(L, -1))
            luaL_error(L, "no function environment for tail call at level %d", level);
    }
    if (lua_iscfunction(L, -1))
        luaL_error(L, "'%s' reaches the environment of Lua functions only", name);
}

// getfenv([f]).
int sandboxGetFenv(lua_State* L)
{
    pushScriptFunction(L, "getfenv");
    lua_getfenv(L, -1);
    return 1;
}

// setfenv(f, table): returns the function.
int sandboxSetFenv(lua_State* L)
{
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_settop(L, 2);
    pushScriptFunction(L, "setfenv");
    lua_pushvalue(L, 2);
    lua_setfenv(L, -2);
    return 1;
}

// setmetatable(table, metatable): the library's (upvalue 1), but not on the run time's class tables.
int sandboxSetMetatable(lua_State* L)
{
    if (toluaguard::isClassTable(L, 1))
        return luaL_error(L, "cannot change the metatable of a class table");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// debug.getinfo([thread,] f or level [, what]): the library's (upvalue 1), called one level below
// the script, without the field func unless it is a Lua function (a C function on the stack may
// be the run time's own, such as its collector).
int sandboxGetInfo(lua_State* L)
{
    const bool threadGiven = lua_type(L, 1) == LUA_TTHREAD;
    const int levelArgument = threadGiven ? 2 : 1;
    if (lua_isnumber(L, levelArgument) && (!threadGiven || lua_tothread(L, 1) == L)) {
        lua_pushinteger(L, lua_tointeger(L, levelArgument) + 1);
        lua_replace(L, levelArgument);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    if (lua_istable(L, -1)) {
        lua_pushliteral(L, "func");
        lua_rawget(L, -2);
        const bool cFunction = lua_iscfunction(L, -1);
        lua_pop(L, 1);
        if (cFunction) {
            lua_pushliteral(L, "func");
            lua_pushnil(L);
            lua_rawset(L, -3);
        }
    }
    return 1;
}

void openLibrary(lua_State* L, lua_CFunction open, const char* name)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// Pushes the global table (empty `table`) or the library table of that name.
void pushTable(lua_State* L, std::string_view table)
{
    if (table.empty()) {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        return;
    }
    lua_pushlstring(L, table.data(), table.size());
    lua_rawget(L, LUA_GLOBALSINDEX);
}

enum class Upvalue {
    None,
    Previous, // the function it replaces
    Host,
};

struct Replacement {
    std::string_view table;
    std::string_view name;
    lua_CFunction function;
    Upvalue upvalue;
};

void install(lua_State* L, const Replacement& r, void* host)
{
    pushTable(L, r.table);
    lua_pushlstring(L, r.name.data(), r.name.size());
    if (r.upvalue == Upvalue::Previous) {
        lua_pushvalue(L, -1);
        lua_rawget(L, -3);
    } else if (r.upvalue == Upvalue::Host) {
        lua_pushlightuserdata(L, host);
    }
    lua_pushcclosure(L, r.function, r.upvalue == Upvalue::None ? 0 : 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void runStatement(lua_State* L, const char* statement)
{
    if (luaL_loadstring(L, statement) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        std::fprintf(stderr, "The script host's statement %s failed: %s\n", statement, lua_tostring(L, -1));
        lua_pop(L, 1);
    }
}

// Removes every field of the table at the top of the stack that is not listed for `table`.
void removeUnlisted(lua_State* L, std::string_view table)
{
    const int index = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        lua_pop(L, 1);
        std::size_t length = 0;
        const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : nullptr;
        if (!name || !sandboxAllows(table, std::string_view(name, length))) {
            // Clearing a field during the traversal is allowed.
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, index);
        }
    }
}

} // namespace

bool sandboxAllows(std::string_view table, std::string_view name)
{
    for (const SandboxName& entry : sandboxNames) {
        if (entry.table == table && entry.name == name)
            return true;
    }
    return false;
}

void openLuaSandbox(lua_State* L, const SandboxHost& host)
{
    openLibrary(L, luaopen_base, "");
    openLibrary(L, luaopen_table, LUA_TABLIBNAME);
    openLibrary(L, luaopen_string, LUA_STRLIBNAME);
    openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(L, luaopen_debug, LUA_DBLIBNAME);
    tolua_open(L);
    toluaguard::open(L);
    host.openBinding(L);
    // The global table's metatable holds the run time's lookup of __g_bResult, whose functions read
    // their first argument as a table.
    if (lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_pushliteral(L, "__metatable");
        lua_pushboolean(L, 0);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }

    installSafeLoaders(L);
    const Replacement replacements[] = {
        { "", "getfenv", sandboxGetFenv, Upvalue::None },
        { "", "setfenv", sandboxSetFenv, Upvalue::None },
        { "", "setmetatable", sandboxSetMetatable, Upvalue::Previous },
        { "debug", "getinfo", sandboxGetInfo, Upvalue::Previous },
        { "", "xpcall", host.xpcall, Upvalue::Host },
        { "string", "rep", host.stringRep, Upvalue::Host },
        { "table", "sort", host.tableSort, Upvalue::Host },
        { "", "waitTime", host.waitTime, Upvalue::Host },
        { "", "waitFrame", host.waitFrame, Upvalue::Host },
        { "", "waitCommand", host.waitCommand, Upvalue::Host },
        { "", "waitNext", host.waitNext, Upvalue::Host },
        { "tolua", "type", toluaguard::moduleType, Upvalue::Previous },
        { "tolua", "takeownership", toluaguard::moduleTakeOwnership, Upvalue::Previous },
        { "tolua", "releaseownership", toluaguard::moduleReleaseOwnership, Upvalue::Previous },
        { "tolua", "cast", toluaguard::moduleCast, Upvalue::None },
        { "tolua", "inherit", toluaguard::moduleInherit, Upvalue::None },
        { "tolua", "setpeer", toluaguard::moduleSetPeer, Upvalue::None },
        { "tolua", "getpeer", toluaguard::moduleGetPeer, Upvalue::None },
    };
    for (const Replacement& r : replacements)
        install(L, r, host.host);
    pushTable(L, LUA_COLIBNAME);
    lua_pushliteral(L, "coco");
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    runStatement(L, "vln = {};");
    runStatement(L, "print = function(str) Script:instance():output(tostring(str)); end;");

    // Everything not listed goes: first from the library tables (each one's names are listed
    // together), then from the global table.
    std::string_view pruned;
    for (const SandboxName& entry : sandboxNames) {
        if (entry.table.empty() || entry.table == pruned)
            continue;
        pruned = entry.table;
        pushTable(L, entry.table);
        if (lua_istable(L, -1))
            removeUnlisted(L, entry.table);
        lua_pop(L, 1);
    }
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    removeUnlisted(L, "");
    lua_pop(L, 1);
}
