#pragma once
// What the tests of the objects scripts make share: the list a loop keeps them in, the objects in
// it, and the container classes with their instances.

#include <ToluaObjects.h>

#include <cstddef>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

namespace kvtest {

// Lua that makes the list: `made`, with room for 2^18 objects made first (so that keeping one takes
// no memory), its first `n` used; and `s`, a text as long as a kept text may be.
inline const char* const madeList
    = "s = ('x'):rep(4096) made = {} for i = 1, 2^18 do made[i] = false end n = 0";

// The loop of the hostile one-liner, keeping what it makes in the list.
inline std::string loopOfNew(const std::string& maker)
{
    return "for i = n + 1, 1e9 do made[i] = " + maker + " n = i end";
}

// The objects of the list.
inline std::vector<void*> madeObjects(lua_State* L)
{
    std::vector<void*> objects;
    lua_getglobal(L, "n");
    const int n = int(lua_tointeger(L, -1));
    lua_getglobal(L, "made");
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        objects.push_back(*static_cast<void**>(lua_touserdata(L, -1)));
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return objects;
}

// What they are charged together.
inline std::size_t chargeOf(lua_State* L, const std::vector<void*>& objects)
{
    std::size_t bytes = 0;
    for (void* object : objects)
        bytes += toluaguard::chargeOf(L, object);
    return bytes;
}

// The container classes: those of vln with an instance and a new (the state manager's too).
inline std::vector<std::string> containerClasses(lua_State* L)
{
    std::vector<std::string> names;
    lua_getglobal(L, "vln");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return names;
    }
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
            lua_pushliteral(L, "new");
            lua_rawget(L, -2);
            lua_pushliteral(L, "instance");
            lua_rawget(L, -3);
            if (!lua_isnil(L, -1) && !lua_isnil(L, -2))
                names.push_back(lua_tostring(L, -4));
            lua_pop(L, 2);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return names;
}

// The program never destroys the instance of a container class, which outlives the Lua state that
// made it: a test that closes its state keeps the instances for the process, before the next
// state's start-up replaces them.
inline void keepContainerInstances(lua_State* L)
{
    static auto* kept = new std::vector<void*>;
    for (const std::string& name : containerClasses(L)) {
        lua_getglobal(L, "vln");
        lua_pushstring(L, name.c_str());
        lua_rawget(L, -2);
        lua_pushliteral(L, "instance");
        lua_rawget(L, -2);
        lua_insert(L, -2); // the class is argument 1
        if (lua_pcall(L, 1, 1, 0) == 0 && lua_type(L, -1) == LUA_TUSERDATA)
            kept->push_back(*static_cast<void**>(lua_touserdata(L, -1)));
        lua_pop(L, 2);
    }
}

} // namespace kvtest
