#include "ToluaGuard.h"

#include "ToluaObjects.h"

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
char cacheKey; // a box's own metatable -> the box cache of its class

// The run time's lookup of names on its class tables (tolua's class_index_event, read from the
// shared metatable of the class tables when the first state opens).
lua_CFunction toluaClassIndex = nullptr;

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

// Whether the run time's box cache maps `object` back to the box at `index` (a box of a registered
// class): a box whose cache entry is gone (its object may have been destroyed since) and a box
// that a cache holds under another object are not.
bool isCached(lua_State* L, int index, void* object)
{
    lua_getmetatable(L, index);
    lua_pushlightuserdata(L, &cacheKey);
    lua_rawget(L, -2);
    bool cached = false;
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, object);
        lua_rawget(L, -2);
        cached = lua_rawequal(L, -1, index) != 0;
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return cached;
}

enum class Box {
    None, // not a box of the class
    Gone, // a box of the class whose object is not there (deleted, or a box the cache disowns)
    Live,
};

// What the value at `index` is as a box of `type` (or of a class derived from it); `object` is the
// object of a live box.
Box checkBox(lua_State* L, int index, const char* type, void** object)
{
    index = absoluteIndex(L, index);
    if (!boxIsA(L, index, type))
        return Box::None;
    void* pointer = boxPointer(L, index);
    if (!pointer || !isCached(L, index, pointer))
        return Box::Gone;
    *object = pointer;
    return Box::Live;
}

// The object of the value at `index` when it is a live box of any class, else null.
void* liveObject(lua_State* L, int index)
{
    const char* type = boxType(L, index);
    void* object = nullptr;
    return type && checkBox(L, index, type, &object) == Box::Live ? object : nullptr;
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

// Calls the run time's function (upvalue 1) with the one argument on the stack; returns its one
// result.
int callWrapped(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 1, 1);
    return 1;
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

// Calls the accessor on the top of the stack with the box and the key (arguments 1 and 2); returns
// its one result.
int callAccessor(lua_State* L)
{
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// __index of the boxes' own metatables, of the class tables and of their shared metatable. On a
// box: its peer table, then its class table and those of its base classes, as the run time looks
// names up, but never the box's own metatable, which holds the box cache and the collector. On a
// class table: the run time's lookup (class properties, base classes).
int guardedIndex(lua_State* L)
{
    // The run time reads its arguments relative to the top of the stack.
    lua_settop(L, 2);
    const int type = lua_type(L, 1);
    if (type == LUA_TTABLE && toluaClassIndex)
        return toluaClassIndex(L);
    if (type != LUA_TUSERDATA || !boxType(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    lua_settop(L, 2);
    lua_getfenv(L, 1);
    if (lua_istable(L, 3) && !lua_rawequal(L, 3, TOLUA_NOPEER)) {
        lua_pushvalue(L, 2);
        lua_gettable(L, 3);
        if (!lua_isnil(L, -1))
            return 1;
    }
    lua_settop(L, 2);
    const bool numeric = lua_isnumber(L, 2) != 0;
    lua_getmetatable(L, 1);
    while (lua_getmetatable(L, -1)) {
        lua_remove(L, -2); // stack: box key class
        if (numeric) {
            lua_pushliteral(L, ".geti");
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1))
                return callAccessor(L);
            lua_pop(L, 1);
            continue;
        }
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 1);
        lua_pushliteral(L, ".get");
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_iscfunction(L, -1))
                return callAccessor(L);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    return 1;
}

// __newindex of the class tables: the run time's (upvalue 1), given a table or an object, the name
// and the value only, since it reads them relative to the top of the stack (and a table's fields
// where its first argument stands).
int guardedNewIndex(lua_State* L)
{
    lua_settop(L, 3);
    const int type = lua_type(L, 1);
    if (type != LUA_TTABLE && !(type == LUA_TUSERDATA && boxType(L, 1)))
        return luaL_error(L, "attempt to set a field of a %s through a class table", luaL_typename(L, 1));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 3, 0);
    return 0;
}

// The class table at `index` keeps of the run time's events only what class tables use (the
// lookup and assignment, guarded, and the call that makes an object): the others (collector,
// operators) serve the boxes, whose own metatables keep them, and a script calling them directly
// would hand them arguments they do not check.
void guardClassEvents(lua_State* L, int index)
{
    index = absoluteIndex(L, index);
    std::vector<std::string> events;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING && std::strncmp(lua_tostring(L, -1), "__", 2) == 0)
            events.emplace_back(lua_tostring(L, -1));
    }
    for (const std::string& event : events) {
        lua_pushstring(L, event.c_str());
        if (event == "__index") {
            lua_pushcfunction(L, guardedIndex);
        } else if (event == "__newindex") {
            lua_pushvalue(L, -1);
            lua_rawget(L, index);
            lua_pushcclosure(L, guardedNewIndex, 1);
        } else if (event == "__call") {
            lua_pop(L, 1);
            continue;
        } else {
            lua_pushnil(L);
        }
        lua_rawset(L, index);
    }
}

// Gives the table at `index` the guarded lookup as its __index when it has one.
void guardIndex(lua_State* L, int index)
{
    index = absoluteIndex(L, index);
    lua_pushliteral(L, "__index");
    lua_rawget(L, index);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!present)
        return;
    lua_pushliteral(L, "__index");
    lua_pushcfunction(L, guardedIndex);
    lua_rawset(L, index);
}

// Removes table[key] (table at `index`).
void removeField(lua_State* L, int index, const char* key)
{
    index = absoluteIndex(L, index);
    lua_pushstring(L, key);
    lua_pushnil(L);
    lua_rawset(L, index);
}

} // namespace

int moduleType(lua_State* L)
{
    luaL_checkany(L, 1);
    lua_settop(L, 1);
    return callWrapped(L);
}

int moduleTakeOwnership(lua_State* L)
{
    lua_settop(L, 1);
    void* object = liveObject(L, 1);
    bool allowed = object && !(classFlags(L, 1) & SINGLETON);
    for (HeldQuery query : heldQueries()) {
        if (allowed && query(L, 1, object))
            allowed = false;
    }
    if (!allowed) {
        lua_pushboolean(L, 0);
        return 1;
    }
    return callWrapped(L);
}

int moduleReleaseOwnership(lua_State* L)
{
    lua_settop(L, 1);
    if (!liveObject(L, 1)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    return callWrapped(L);
}

// tolua.cast(object, type): the object seen as `type` when that is its own class or a base of it;
// nil for anything else (an unrelated class would read the object as what it is not). An unknown
// type name is an error.
int moduleCast(lua_State* L)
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
    void* object = nullptr;
    if (checkBox(L, box, type, &object) == Box::Live)
        tolua_pushusertype(L, object, type);
    else
        lua_pushnil(L);
    return 1;
}

// tolua.inherit(table, object): the table stands for the object (its ".c_instance").
int moduleInherit(lua_State* L)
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

// tolua.setpeer(object, table or nil): the peer is the script's own table (what it stores in the
// object), so a box whose object is gone may still have one.
int moduleSetPeer(lua_State* L)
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

// tolua.getpeer(object): its peer table, nil when it has none (a box without a peer has the
// registry as its environment, which stays hidden).
int moduleGetPeer(lua_State* L)
{
    if (!boxType(L, 1))
        luaL_argerror(L, 1, "object expected");
    lua_getfenv(L, 1);
    if (lua_rawequal(L, -1, TOLUA_NOPEER) || !lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    return 1;
}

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

    // The shared metatable of the class tables that have no base class: its lookup becomes the
    // guarded one, it loses the collector (no box has it as metatable), and getmetatable and
    // setmetatable of a class table leave it alone.
    luaL_getmetatable(L, "tolua_commonclass");
    if (lua_istable(L, -1)) {
        lua_pushliteral(L, "__index");
        lua_rawget(L, -2);
        if (lua_iscfunction(L, -1) && !toluaClassIndex)
            toluaClassIndex = lua_tocfunction(L, -1);
        lua_pop(L, 1);
        guardIndex(L, -1);
        removeField(L, -1, "__gc");
        lua_pushliteral(L, "__metatable");
        lua_pushboolean(L, 0);
        lua_rawset(L, -3);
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

bool isClassTable(lua_State* L, int index)
{
    if (!lua_istable(L, index))
        return false;
    lua_pushvalue(L, index);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool named = lua_type(L, -1) == LUA_TSTRING;
    lua_pop(L, 1);
    return named;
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
// where the run time's lookups continue. The box's own metatable keeps the run time's collector
// and box cache, which leave the class table: a Lua function stored as a class table's __gc or
// .collector would run when a box is collected, with hooks off and so beyond every limit of the
// script host; the collector called by a script would destroy an object that C++ holds; the box
// cache changed by a script would hand out one object's box for another. Names looked up on a box
// never reach its own metatable (guardedIndex). The boxes of a singleton are collected by the
// containers' collector (containerBoxCollected) instead of the run time's.
void sealClass(lua_State* L, const char* name, int flags)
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
    guardIndex(L, own);
    if (flags & SINGLETON) {
        lua_pushliteral(L, "__gc");
        lua_pushcfunction(L, containerBoxCollected);
        lua_rawset(L, own);
    }
    // The cache trusted boxes are found in: the class's, or the run time's shared one.
    lua_pushlightuserdata(L, &cacheKey);
    lua_pushliteral(L, "tolua_ubox");
    lua_rawget(L, open);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushliteral(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
    lua_rawset(L, own);
    guardClassEvents(L, open);
    for (const char* key : { ".collector", "tolua_ubox" })
        removeField(L, open, key);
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
    sealClass(L, type, flags);
    sealClass(L, constType.c_str(), flags);
}

void* toSelf(lua_State* L, const char* type, const char* what)
{
    const int top = lua_gettop(L);
    const int box = pushBoxOf(L, 1);
    void* object = nullptr;
    const Box state = checkBox(L, box, type, &object);
    lua_settop(L, top);
    if (state == Box::None)
        luaL_error(L, "invalid 'self' in %s (call it with ':' on an object of class '%s')", what, type);
    if (state == Box::Gone)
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
    void* object = nullptr;
    const Box state = checkBox(L, box, type, &object);
    lua_settop(L, top);
    if (state == Box::None || (required && state == Box::Gone))
        argumentError(L, narg, type, message);
    return object;
}

void checkNumber(lua_State* L, int narg, const char* message)
{
    if (!lua_isnumber(L, narg))
        argumentError(L, narg, "number", message);
}

void* toCollected(lua_State* L, const char* type)
{
    // The box being collected has left the (weak) box cache already: its class alone is checked.
    void* object = boxIsA(L, 1, type) ? boxPointer(L, 1) : nullptr;
    invalidate(L, object);
    return object;
}

int refuseDelete(lua_State* L, const char* type)
{
    return luaL_error(L, "an object of class '%s' is its class's instance and cannot be deleted", type);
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

bool hasBox(lua_State* L, void* object)
{
    if (!object)
        return false;
    const int top = lua_gettop(L);
    pushRegistryTable(L, &boxTablesKey);
    lua_pushnil(L);
    bool found = false;
    while (!found && lua_next(L, top + 1) != 0) {
        lua_pop(L, 1); // the value; the key is a box cache
        lua_pushlightuserdata(L, object);
        lua_rawget(L, -2);
        found = lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(void*)
            && boxPointer(L, -1) == object;
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    return found;
}

bool isObjectOf(lua_State* L, int index, const char* type)
{
    void* object = nullptr;
    return checkBox(L, index, type, &object) == Box::Live;
}

void addHeldQuery(HeldQuery query)
{
    std::vector<HeldQuery>& queries = heldQueries();
    if (std::find(queries.begin(), queries.end(), query) == queries.end())
        queries.push_back(query);
}

} // namespace toluaguard
