#pragma once
// Hooks of the sandbox tests into the binding run time, added to the `test` table on the top of
// the stack:
//   test.collectInternals() -> n: notes the run time's own tables and functions (below), by
//     address, and returns how many it noted;
//   test.forbidden(value) -> text or nil: what the value is when no script may reach it: the
//     registry, a light userdata, or one of the values noted: every table and function the
//     registry holds under a name or an address (the boxes' own metatables, tolua's tables and its
//     finalizer, the shared metatable of the class tables, the guard's tables), the box caches and
//     their metatables, the collectors, the tables of base classes, the global table's metatable;
//   test.upvalues(f) -> list, n: the upvalues of a Lua function (none for a C function);
//   test.uncache(object): removes the object's box from its class's box cache, as a script that
//     reached the cache could;
//   test.cacheAs(object, other): puts the box `object` into the box cache of `other`'s class under
//     `other`'s object, as a script that reached the cache could.
// The registry is reached here through the C API only: these hooks hand out no table of it.

#include <map>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace reachhooks {

inline std::map<const void*, std::string>& internals()
{
    static std::map<const void*, std::string> noted;
    return noted;
}

inline void note(lua_State* L, int index, const std::string& what)
{
    if (lua_istable(L, index) || lua_isfunction(L, index))
        internals().emplace(lua_topointer(L, index), what);
}

// Notes field `key` of the table at `index` (and, for a table, its metatable).
inline void noteField(lua_State* L, int index, const char* key, const std::string& what)
{
    lua_getfield(L, index, key);
    note(L, -1, what);
    if (lua_istable(L, -1) && lua_getmetatable(L, -1)) {
        note(L, -1, "the metatable of " + what);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

inline int collectInternals(lua_State* L)
{
    internals().clear();
    internals().emplace(lua_topointer(L, LUA_REGISTRYINDEX), "the registry");
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        // Tables as keys are the class tables and metatables, whose name the registry gives.
        const int key = lua_type(L, -2);
        const std::string name = key == LUA_TSTRING ? lua_tostring(L, -2) : luaL_typename(L, -2);
        if (key == LUA_TSTRING || key == LUA_TLIGHTUSERDATA) {
            const int value = lua_gettop(L);
            note(L, value, "registry[" + name + "]");
            if (lua_istable(L, value)) {
                // A box metatable (registry[class name]) keeps its class's box cache and collector.
                noteField(L, value, "tolua_ubox", "the box cache of " + name);
                noteField(L, value, ".collector", "the collector of " + name);
                noteField(L, value, "__gc", "the finalizer of " + name);
            }
            if (name == "tolua_super") {
                lua_pushnil(L);
                while (lua_next(L, value) != 0) {
                    note(L, -1, "a table of base classes");
                    lua_pop(L, 1);
                }
            }
        }
        lua_pop(L, 1);
    }
    if (lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        note(L, -1, "the global table's metatable");
        lua_pop(L, 1);
    }
    lua_pushinteger(L, static_cast<lua_Integer>(internals().size()));
    return 1;
}

inline int forbidden(lua_State* L)
{
    luaL_checkany(L, 1);
    if (lua_type(L, 1) == LUA_TLIGHTUSERDATA) {
        lua_pushliteral(L, "a light userdata");
        return 1;
    }
    const auto found = internals().find(lua_topointer(L, 1));
    if (found == internals().end() || !lua_topointer(L, 1))
        return 0;
    lua_pushstring(L, found->second.c_str());
    return 1;
}

inline int upvalues(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_newtable(L);
    int count = 0;
    if (!lua_iscfunction(L, 1)) {
        while (lua_getupvalue(L, 1, count + 1)) {
            ++count;
            lua_rawseti(L, -2, count);
        }
    }
    lua_pushinteger(L, count);
    return 2;
}

// Pushes the box cache of the class of the box at `index`.
inline void pushCacheOf(lua_State* L, int index)
{
    luaL_checktype(L, index, LUA_TUSERDATA);
    lua_getmetatable(L, index);
    lua_getfield(L, -1, "tolua_ubox");
    lua_remove(L, -2);
    luaL_checktype(L, -1, LUA_TTABLE);
}

inline int uncache(lua_State* L)
{
    pushCacheOf(L, 1);
    lua_pushlightuserdata(L, *static_cast<void**>(lua_touserdata(L, 1)));
    lua_pushnil(L);
    lua_rawset(L, -3);
    return 0;
}

inline int cacheAs(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TUSERDATA);
    pushCacheOf(L, 2);
    lua_pushlightuserdata(L, *static_cast<void**>(lua_touserdata(L, 2)));
    lua_pushvalue(L, 1);
    lua_rawset(L, -3);
    return 0;
}

inline void addRunTimeHooks(lua_State* L)
{
    const luaL_Reg functions[] = {
        { "collectInternals", collectInternals },
        { "forbidden", forbidden },
        { "upvalues", upvalues },
        { "uncache", uncache },
        { "cacheAs", cacheAs },
        { nullptr, nullptr },
    };
    luaL_register(L, nullptr, functions);
}

} // namespace reachhooks
