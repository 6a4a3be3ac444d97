#include "ToluaTexts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
}

namespace toluaguard {

void refuseText(lua_State* L, int narg, std::size_t bound, const char* noun, const char* what)
{
    // A plain buffer: luaL_error does not return, so no destructor would run.
    char message[256];
    std::snprintf(message, sizeof message,
        "%s: argument #%d is a text of %zu bytes, longer than the %zu a %s may have", what, narg,
        lua_objlen(L, narg), bound, noun);
    luaL_error(L, "%s", message);
    std::abort(); // luaL_error does not return
}

std::string_view toTextView(lua_State* L, int narg, const char* fallback)
{
    if (lua_gettop(L) < narg)
        return fallback ? fallback : "";
    std::size_t length = 0;
    const char* text = lua_tolstring(L, narg, &length);
    if (!text)
        return "";
    // tolua++ reads a text as a C string: it ends at the first zero byte.
    if (const void* zero = std::memchr(text, 0, length))
        length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
    return { text, length };
}

void pushTextView(lua_State* L, int narg, std::string_view text)
{
    std::size_t length = 0;
    const char* argument = lua_type(L, narg) == LUA_TSTRING ? lua_tolstring(L, narg, &length) : nullptr;
    if (argument == text.data() && length == text.size())
        lua_pushvalue(L, narg);
    else
        lua_pushlstring(L, text.data(), text.size());
}

} // namespace toluaguard
