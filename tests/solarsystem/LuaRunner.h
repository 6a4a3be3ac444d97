// A bare Lua 5.1 state for the solar-system tests: scripts the catalogues write (visibility lists,
// the places file) are run back through the real interpreter against test-only tables whose
// methods call the catalogues.
#pragma once

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <functional>
#include <list>
#include <string>

namespace sstest {

class LuaRunner {
public:
    // A method receives the state with its arguments from index 2 (index 1 is the table itself).
    using Method = std::function<void(lua_State*)>;

    LuaRunner()
        : m_state(luaL_newstate())
    {
    }
    ~LuaRunner() { lua_close(m_state); }
    LuaRunner(const LuaRunner&) = delete;
    LuaRunner& operator=(const LuaRunner&) = delete;

    // Adds `name` to the global table `table` (created when missing), called as table:name(...).
    void bind(const char* table, const char* name, Method method)
    {
        m_methods.push_back(std::move(method));
        lua_getglobal(m_state, table);
        if (lua_isnil(m_state, -1)) {
            lua_pop(m_state, 1);
            lua_newtable(m_state);
            lua_pushvalue(m_state, -1);
            lua_setglobal(m_state, table);
        }
        lua_pushlightuserdata(m_state, &m_methods.back());
        lua_pushcclosure(m_state, &LuaRunner::call, 1);
        lua_setfield(m_state, -2, name);
        lua_pop(m_state, 1);
    }

    // Runs the chunk; returns the error text, empty on success.
    std::string run(const std::string& code)
    {
        if (luaL_loadbuffer(m_state, code.data(), code.size(), "test") != 0
            || lua_pcall(m_state, 0, 0, 0) != 0) {
            std::string error = lua_tostring(m_state, -1);
            lua_pop(m_state, 1);
            return error;
        }
        return {};
    }

    lua_State* state() const { return m_state; }

private:
    static int call(lua_State* L)
    {
        auto* method = static_cast<Method*>(lua_touserdata(L, lua_upvalueindex(1)));
        (*method)(L);
        return 0;
    }

    lua_State* m_state;
    std::list<Method> m_methods;
};

// The string argument at index i (bytes may include NULs).
inline std::string luaString(lua_State* L, int i)
{
    size_t length = 0;
    const char* s = luaL_checklstring(L, i, &length);
    return std::string(s, length);
}

} // namespace sstest
