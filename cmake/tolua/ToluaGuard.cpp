#include "ToluaGuard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
}
#include <tolua++.h>

namespace toluaguard {

namespace {

// Registry keys of this layer (addresses, so that no script names them by accident).
char openedKey;
char flagsKey; // class metatable -> flags
char boxTablesKey; // set of the box caches (tolua_ubox tables) of the marked classes
char sealedKey; // set of the boxes' own metatables (sealClass)

std::vector<HeldQuery>& heldQueries()
{
    static std::vector<HeldQuery> queries;
    return queries;
}

int absoluteIndex(lua_State* L, int index)
{
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
}

// Pushes the registry table stored under `key`, creating it first when needed.
void pushRegistryTable(lua_State* L, void* key)
{
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// The class name of the object box at `index`: a full userdata of pointer size whose metatable is
// a class metatable of the run time (registry[mt] is its name). Null for any other value.
const char* boxType(lua_State* L, int index)
{
    index = absoluteIndex(L, index);
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(void*))
        return nullptr;
    if (!lua_getmetatable(L, index))
        return nullptr;
    lua_rawget(L, LUA_REGISTRYINDEX);
    // The registry keeps the name string alive as long as the class exists.
    const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    lua_pop(L, 1);
    return name;
}

void* boxPointer(lua_State* L, int index)
{
    return *static_cast<void**>(lua_touserdata(L, index));
}

// Whether the box at `index` is of `type` or of a class derived from it (tolua_super[mt][type]).
bool boxIsA(lua_State* L, int index, const char* type)
{
    index = absoluteIndex(L, index);
    const char* name = boxType(L, index);
    if (!name)
        return false;
    if (std::strcmp(name, type) == 0)
        return true;
    lua_pushstring(L, "tolua_super");
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool derived = false;
    if (lua_istable(L, -1)) {
        lua_getmetatable(L, index);
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_pushstring(L, type);
            lua_rawget(L, -2);
            derived = lua_toboolean(L, -1) != 0;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return derived;
}

// Pushes the object box that the value at `index` stands for: the value itself, or for a table
// the value it holds under ".c_instance" (read raw, so that no metamethod runs). Returns the
// stack index of the pushed value.
int pushBoxOf(lua_State* L, int index)
{
    index = absoluteIndex(L, index);
    if (lua_istable(L, index)) {
        lua_pushstring(L, ".c_instance");
        lua_rawget(L, index);
    } else {
        lua_pushvalue(L, index);
    }
    return lua_gettop(L);
}

int classFlags(lua_State* L, int boxIndex)
{
    boxIndex = absoluteIndex(L, boxIndex);
    pushRegistryTable(L, &flagsKey);
    int flags = 0;
    if (lua_getmetatable(L, boxIndex)) {
        lua_rawget(L, -2);
        flags = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return flags;
}

[[noreturn]] void argumentError(lua_State* L, int narg, const char* type, const char* message)
{
    const char* provided = tolua_typename(L, narg);
    luaL_error(L, "%s\n     argument #%d is '%s'; '%s' expected.\n", message, narg, provided, type);
    std::abort(); // luaL_error does not return
}

// --- The checked functions of the module tolua ---

// Calls the wrapped function (upvalue 1) with the one argument on the stack; returns its one
// result.
int callWrapped(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

int checkedType(lua_State* L)
{
    luaL_checkany(L, 1);
    lua_settop(L, 1);
    return callWrapped(L);
}

int checkedTakeOwnership(lua_State* L)
{
    lua_settop(L, 1);
    bool allowed = boxType(L, 1) && boxPointer(L, 1) && !(classFlags(L, 1) & SINGLETON);
    for (HeldQuery query : heldQueries()) {
        if (allowed && query(L, 1, boxPointer(L, 1)))
            allowed = false;
    }
    if (!allowed) {
        lua_pushboolean(L, 0);
        return 1;
    }
    return callWrapped(L);
}

int checkedReleaseOwnership(lua_State* L)
{
    lua_settop(L, 1);
    if (!boxType(L, 1) || !boxPointer(L, 1)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    return callWrapped(L);
}

// Whether `name` is a class the run time registered: registry[name] is a table whose registry
// entry is the name again.
bool isRegisteredType(lua_State* L, const char* name)
{
    lua_getfield(L, LUA_REGISTRYINDEX, name);
    bool registered = false;
    if (lua_istable(L, -1)) {
        lua_rawget(L, LUA_REGISTRYINDEX);
        registered = lua_type(L, -1) == LUA_TSTRING && std::strcmp(lua_tostring(L, -1), name) == 0;
    }
    lua_pop(L, 1);
    return registered;
}

// tolua.cast(object, type): the object seen as `type` when that is its own class or a base of it;
// nil for anything else (an unrelated class would read the object as what it is not). An unknown
// type name is an error.
int checkedCast(lua_State* L)
{
    lua_settop(L, 2);
    const char* type = lua_isstring(L, 2) ? lua_tostring(L, 2) : nullptr;
    if (type && !isRegisteredType(L, type))
        return luaL_error(L, "tolua.cast: unknown type '%s'", type);
    if (!type || lua_isnil(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    const int box = pushBoxOf(L, 1);
    void* object = boxType(L, box) ? boxPointer(L, box) : nullptr;
    if (object && boxIsA(L, box, type))
        tolua_pushusertype(L, object, type);
    else
        lua_pushnil(L);
    return 1;
}

// tolua.inherit(table, object): the table stands for the object (its ".c_instance").
int checkedInherit(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    if (!boxType(L, 2))
        luaL_argerror(L, 2, "object expected");
    lua_settop(L, 2);
    lua_pushstring(L, ".c_instance");
    lua_pushvalue(L, 2);
    lua_rawset(L, 1);
    return 0;
}

// tolua.setpeer(object, table or nil).
int checkedSetPeer(lua_State* L)
{
    if (!boxType(L, 1))
        luaL_argerror(L, 1, "object expected");
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TTABLE);
    lua_settop(L, 2);
    if (lua_isnil(L, 2)) {
        lua_pop(L, 1);
        lua_pushvalue(L, TOLUA_NOPEER);
    }
    lua_setfenv(L, 1);
    return 0;
}

// tolua.getpeer(object): its peer table, nil when it has none.
int checkedGetPeer(lua_State* L)
{
    if (!boxType(L, 1))
        luaL_argerror(L, 1, "object expected");
    lua_getfenv(L, 1);
    if (lua_rawequal(L, -1, TOLUA_NOPEER)) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    return 1;
}

// debug.setmetatable refuses userdata: the run time reads a box's pointer whenever its metatable
// is a class metatable, and finds its class through it.
int checkedSetMetatable(lua_State* L)
{
    const int type = lua_type(L, 1);
    if (type == LUA_TUSERDATA || type == LUA_TLIGHTUSERDATA)
        return luaL_error(L, "cannot change the metatable of a userdata");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// debug.getmetatable of a userdata answers as getmetatable does (a box's own metatable stays
// hidden behind its class table, see sealClass); other values as before.
int checkedGetMetatable(lua_State* L)
{
    luaL_checkany(L, 1);
    if (lua_type(L, 1) == LUA_TUSERDATA) {
        if (!lua_getmetatable(L, 1))
            return 0;
        lua_pushstring(L, "__metatable");
        lua_rawget(L, -2);
        if (lua_isnil(L, -1))
            lua_pop(L, 1);
        return 1;
    }
    lua_settop(L, 1);
    return callWrapped(L);
}

// debug.getupvalue and debug.setupvalue see the upvalues of Lua functions only: those of the run
// time's C functions are its own tables (the owned objects, the class hierarchy).
int checkedUpvalue(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    if (lua_iscfunction(L, 1))
        return 0;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// debug.getregistry: the registry holds the run time's tables, which a script must not change.
int refuseGetRegistry(lua_State* L)
{
    return luaL_error(L, "debug.getregistry is not available");
}

// Replaces table[name] (table at the top of the stack) with `checked`, which gets the previous
// function as its upvalue when `wrapsPrevious`.
void replaceFunction(lua_State* L, const char* name, lua_CFunction checked, bool wrapsPrevious)
{
    if (wrapsPrevious) {
        lua_getfield(L, -1, name);
        lua_pushcclosure(L, checked, 1);
    } else {
        lua_pushcfunction(L, checked);
    }
    lua_setfield(L, -2, name);
}

} // namespace

void open(lua_State* L)
{
    lua_pushlightuserdata(L, &openedKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool opened = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (opened)
        return;
    lua_pushlightuserdata(L, &openedKey);
    lua_pushboolean(L, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_getglobal(L, "tolua");
    if (lua_istable(L, -1)) {
        replaceFunction(L, "type", checkedType, true);
        replaceFunction(L, "takeownership", checkedTakeOwnership, true);
        replaceFunction(L, "releaseownership", checkedReleaseOwnership, true);
        replaceFunction(L, "cast", checkedCast, false);
        replaceFunction(L, "inherit", checkedInherit, false);
        replaceFunction(L, "setpeer", checkedSetPeer, false);
        replaceFunction(L, "getpeer", checkedGetPeer, false);
    }
    lua_pop(L, 1);

    lua_getglobal(L, "debug");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "setmetatable");
        const bool present = lua_isfunction(L, -1);
        lua_pop(L, 1);
        if (present) {
            replaceFunction(L, "setmetatable", checkedSetMetatable, true);
            replaceFunction(L, "getmetatable", checkedGetMetatable, true);
            replaceFunction(L, "getupvalue", checkedUpvalue, true);
            replaceFunction(L, "setupvalue", checkedUpvalue, true);
            replaceFunction(L, "getregistry", refuseGetRegistry, false);
        }
    }
    lua_pop(L, 1);

    // The run time's own box cache, used for types that have no class table of their own.
    pushRegistryTable(L, &boxTablesKey);
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
    } else {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

namespace {

bool isSealed(lua_State* L, int index)
{
    index = absoluteIndex(L, index);
    pushRegistryTable(L, &sealedKey);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const bool sealed = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return sealed;
}

// Copies t[key] (t at `from`) to the table at `to` when it is set.
void copyField(lua_State* L, int from, int to, const char* key)
{
    lua_pushstring(L, key);
    lua_pushvalue(L, -1);
    lua_rawget(L, from);
    if (lua_isnil(L, -1))
        lua_pop(L, 2);
    else
        lua_rawset(L, to);
}

// The boxes of class `name` get a metatable of their own, which scripts never see: the run time's
// class table (registry[name], also the module's field that scripts reach, and what getmetatable
// gives for a box) keeps the methods and properties and becomes the box metatable's metatable,
// where the run time's lookups continue. A Lua function stored as a class table's __gc or
// .collector would run when a box is collected, with hooks off and so beyond every limit of the
// script host; the boxes' own metatables keep the run time's C functions.
void sealClass(lua_State* L, const char* name)
{
    luaL_getmetatable(L, name);
    const int open = lua_gettop(L);
    if (!lua_istable(L, open) || isSealed(L, open)) {
        lua_pop(L, 1);
        return;
    }
    // A class derived from one sealed before inherits from that class's table (tolua_cclass set
    // the sealed metatable).
    if (lua_getmetatable(L, open)) {
        if (isSealed(L, -1)) {
            lua_pushstring(L, "__metatable");
            lua_rawget(L, -2);
            lua_setmetatable(L, open);
        }
        lua_pop(L, 1);
    }
    lua_newtable(L);
    const int own = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, open) != 0) {
        const bool event = lua_type(L, -2) == LUA_TSTRING && std::strncmp(lua_tostring(L, -2), "__", 2) == 0;
        if (event) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, own);
        } else {
            lua_pop(L, 1);
        }
    }
    copyField(L, open, own, ".collector");
    copyField(L, open, own, "tolua_ubox");
    lua_pushstring(L, "__metatable");
    lua_pushvalue(L, open);
    lua_rawset(L, own);
    lua_pushvalue(L, open);
    lua_setmetatable(L, own);

    // The run time finds a box's class, super classes and flags through its metatable.
    lua_pushvalue(L, own);
    lua_pushstring(L, name);
    lua_rawset(L, LUA_REGISTRYINDEX);
    pushRegistryTable(L, &flagsKey);
    lua_pushvalue(L, own);
    lua_pushvalue(L, open);
    lua_rawget(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    lua_pushstring(L, "tolua_super");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, own);
        lua_pushvalue(L, open);
        lua_rawget(L, -3);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    pushRegistryTable(L, &sealedKey);
    lua_pushvalue(L, own);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // New boxes take registry[name].
    lua_pushvalue(L, own);
    lua_setfield(L, LUA_REGISTRYINDEX, name);
    lua_pop(L, 2);
}

} // namespace

void markClass(lua_State* L, const char* type, int flags)
{
    const std::string constType = std::string("const ") + type;
    for (const char* name : { type, constType.c_str() }) {
        luaL_getmetatable(L, name);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        pushRegistryTable(L, &flagsKey);
        lua_pushvalue(L, -2);
        lua_pushinteger(L, flags);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            pushRegistryTable(L, &boxTablesKey);
            lua_pushvalue(L, -2);
            lua_pushboolean(L, 1);
            lua_rawset(L, -3);
            lua_pop(L, 1);
        }
        lua_pop(L, 2);
    }
    sealClass(L, type);
    sealClass(L, constType.c_str());
}

void* toSelf(lua_State* L, const char* type, const char* what)
{
    const int top = lua_gettop(L);
    const int box = pushBoxOf(L, 1);
    if (!boxIsA(L, box, type)) {
        lua_settop(L, top);
        luaL_error(L, "invalid 'self' in %s (call it with ':' on an object of class '%s')", what, type);
    }
    void* object = boxPointer(L, box);
    lua_settop(L, top);
    if (!object)
        luaL_error(L, "invalid 'self' in %s", what);
    return object;
}

void* toObject(lua_State* L, int narg, const char* type, bool required, const char* message)
{
    if (lua_isnoneornil(L, narg)) {
        if (required)
            argumentError(L, narg, type, message);
        return nullptr;
    }
    const int top = lua_gettop(L);
    const int box = pushBoxOf(L, narg);
    const bool valid = boxIsA(L, box, type);
    void* object = valid ? boxPointer(L, box) : nullptr;
    lua_settop(L, top);
    if (!valid || (required && !object))
        argumentError(L, narg, type, message);
    return object;
}

void* toCollected(lua_State* L, const char* type)
{
    return boxIsA(L, 1, type) ? boxPointer(L, 1) : nullptr;
}

int refuseDelete(lua_State* L, const char* type)
{
    return luaL_error(L, "an object of class '%s' is the program's one instance and cannot be deleted", type);
}

int noCollect(lua_State*)
{
    return 0;
}

void releaseOwnership(lua_State* L, void* object)
{
    if (!object)
        return;
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, object);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

void invalidate(lua_State* L, void* object)
{
    if (!object)
        return;
    pushRegistryTable(L, &boxTablesKey);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        lua_pop(L, 1); // the value; the key is a box cache
        lua_pushlightuserdata(L, object);
        lua_rawget(L, -2);
        if (lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(void*)
            && boxPointer(L, -1) == object) {
            *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
            lua_pushlightuserdata(L, object);
            lua_pushnil(L);
            lua_rawset(L, -4);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    releaseOwnership(L, object);
}

bool isObjectOf(lua_State* L, int index, const char* type)
{
    return boxIsA(L, index, type);
}

void addHeldQuery(HeldQuery query)
{
    std::vector<HeldQuery>& queries = heldQueries();
    if (std::find(queries.begin(), queries.end(), query) == queries.end())
        queries.push_back(query);
}

} // namespace toluaguard
