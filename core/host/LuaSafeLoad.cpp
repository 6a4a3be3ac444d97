#include <core/host/LuaSafeLoad.h>

#include <foundation/RegularFile.h>

#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

constexpr char bytecodeMark = '\033';
constexpr const char* refusedMessage = "attempt to load a precompiled chunk (refused)";

// Pushes nil and the message below it as the two results of a failed load.
int failedLoad(lua_State* L)
{
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

struct ReaderState {
    bool first = true;
};

// Reader of load(): calls the function at index 1, keeps the piece at index 3. Errors raised here
// are caught by lua_load's protected parser. No C++ object lives in this frame.
const char* functionReader(lua_State* L, void* data, size_t* size)
{
    auto* state = static_cast<ReaderState*>(data);
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    const char* piece = lua_tolstring(L, 3, size);
    if (state->first && *size > 0) {
        state->first = false;
        if (piece[0] == bytecodeMark)
            luaL_error(L, "%s", refusedMessage);
    }
    return piece;
}

int luaLoad(lua_State* L)
{
    const char* name = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);
    ReaderState state;
    if (lua_load(L, functionReader, &state, name) == 0)
        return 1;
    return failedLoad(L);
}

int luaLoadString(lua_State* L)
{
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* name = luaL_optstring(L, 2, text);
    if (loadSourceChunk(L, text, size, name) == 0)
        return 1;
    return failedLoad(L);
}

int luaLoadFile(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    if (loadSourceFile(L, path) == 0)
        return 1;
    return failedLoad(L);
}

int luaDoFile(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    int base = lua_gettop(L);
    if (loadSourceFile(L, path) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

} // namespace

int loadSourceChunk(lua_State* L, const char* data, std::size_t size, const char* chunkName)
{
    if (size > 0 && data[0] == bytecodeMark) {
        lua_pushfstring(L, "%s: %s", chunkName, refusedMessage);
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, data, size, chunkName);
}

int loadSourceFile(lua_State* L, const char* path, std::size_t maxBytes)
{
    std::string contents;
    std::string error;
    if (!readRegularFile(path, maxBytes, contents, &error)) {
        lua_pushstring(L, error.c_str());
        return LUA_ERRFILE;
    }
    size_t start = 0;
    if (!contents.empty() && contents[0] == '#') {
        // Skip the first line but keep its line break, so line numbers stay right.
        start = contents.find('\n');
        if (start == std::string::npos)
            start = contents.size();
    }
    std::string name = std::string("@") + path;
    // The text after a skipped first line is checked too (luaL_loadfile would undump it).
    if (start > 0 && start + 1 < contents.size() && contents[start + 1] == bytecodeMark) {
        lua_pushfstring(L, "%s: %s", name.c_str(), refusedMessage);
        return LUA_ERRSYNTAX;
    }
    return loadSourceChunk(L, contents.data() + start, contents.size() - start, name.c_str());
}

void installSafeLoaders(lua_State* L)
{
    lua_register(L, "load", luaLoad);
    lua_register(L, "loadstring", luaLoadString);
    lua_register(L, "loadfile", luaLoadFile);
    lua_register(L, "dofile", luaDoFile);
}
