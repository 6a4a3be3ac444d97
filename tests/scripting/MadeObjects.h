#pragma once
// What the tests of the objects scripts make share: the list a loop keeps them in, and the objects
// in it.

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

} // namespace kvtest
