#pragma once
// Safety layer over the tolua++ run time. The build's post-processor (ToluaPostProcess.cpp)
// rewrites every generated binding to read its object arguments through toSelf and toObject,
// its integers through toInteger, its strict numbers after checkNumber, to mark its classes and
// to open this layer; the scripting code calls releaseOwnership and invalidate when C++ adopts or
// destroys an object that Lua may hold.
//
// What it guarantees, whatever a script does with the values it has:
// - a method's argument 1 is a box of its class (or a table holding one under ".c_instance")
//   that still points at an object, else a Lua error; other object arguments are nil or of their
//   parameter's class, else a Lua error;
// - a box is trusted only when the run time's box cache maps its object back to that very box: a
//   box whose cache entry is gone, or a box that another class's cache hands out for another
//   object, reads as a destroyed object;
// - the functions of the module tolua that scripts find (the script sandbox, core/host/LuaSandbox.h,
//   installs the checked ones below) check their arguments; tolua.cast only casts to the object's
//   own class or a base of it; tolua.takeownership refuses singletons and objects that C++ holds;
// - a singleton (a class with a static instance()) is freed by Lua only as ToluaObjects.h says of
//   containers: never its class's instance (delete raises an error), new_local gives an object that
//   Lua does not own, and its boxes have the containers' collector instead of the run time's;
// - a class bound without a destructor is never freed by Lua either;
// - the run time's own tables are out of every script's reach: boxes have metatables of their own
//   (getmetatable gives the class table), the class tables keep neither the box cache nor the
//   collector, looking a name up on a box never answers from the box's own metatable, and the
//   shared metatable of the class tables is protected (the sandbox protects the global table's).
//   So no script can reach the registry or a box cache, nor make a finalizer, which Lua would run
//   with hooks off;
// - collecting a box or deleting its object makes every other box of the object invalid.

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

extern "C" {
#include <lua.h>
}

namespace toluaguard {

// Class flags of markClass.
constexpr int SINGLETON = 1;

// Sets up this layer on a state whose run time tolua_open has just opened. Called by every
// generated open function right after tolua_open; only the first call on a state acts.
void open(lua_State* L);

// The checked functions of the module tolua, which the script sandbox installs in place of the run
// time's: each gets the run time's function of the same name as upvalue 1 (type, takeownership and
// releaseownership call it once their checks pass).
int moduleType(lua_State* L);
int moduleTakeOwnership(lua_State* L);
int moduleReleaseOwnership(lua_State* L);
int moduleCast(lua_State* L);
int moduleInherit(lua_State* L);
int moduleSetPeer(lua_State* L);
int moduleGetPeer(lua_State* L);

// Whether the value at `index` is one of the run time's class tables or class metatables. The run
// time walks their metatables in C without a bound, so the sandbox's setmetatable leaves them alone
// (a loop of class tables would hold the program).
bool isClassTable(lua_State* L, int index);

// Records the flags of a class just registered with tolua_cclass (and of its const twin), and
// the table of boxes of its hierarchy for invalidate; gives its boxes their own metatable, which
// keeps the collector and the box cache out of the class table.
void markClass(lua_State* L, const char* type, int flags);

// Argument 1 of a method or property of `type`; `what` is "function 'name'" or
// "accessing variable 'name'". Raises "invalid 'self' in <what>" unless it is an object of the
// class that still exists.
void* toSelf(lua_State* L, const char* type, const char* what);

// Object argument `narg`: nil (or absent) gives null unless `required`; otherwise it must be an
// object of `type` or of a class derived from it, or a table holding one under ".c_instance".
// Raises "<message>\n     argument #n is '...'; '<type>' expected.\n" otherwise.
void* toObject(lua_State* L, int narg, const char* type, bool required, const char* message);

// The object a collector is called for, or null when argument 1 is not an object of `type`. Every
// other box of the object becomes invalid: the collector destroys it.
void* toCollected(lua_State* L, const char* type);

// The delete method of a singleton's instance: raises an error.
int refuseDelete(lua_State* L, const char* type);

// The collector of singletons (whose boxes are collected by containerBoxCollected, ToluaObjects.h)
// and of classes bound without a destructor.
int noCollect(lua_State* L);

// Lua no longer owns `object`: its box stays valid, the collector leaves the object alone.
void releaseOwnership(lua_State* L, void* object);

// `object` is being destroyed by C++: every box of it now holds a null pointer (so that a later
// call raises an error), leaves the box cache and the table of owned objects.
void invalidate(lua_State* L, void* object);
// Whether a box cache holds a box of `object`: a box that a script may still reach (a box being
// collected has left its cache).
bool hasBox(lua_State* L, void* object);

// A number argument of a parameter the package declares StrictFloat (package_hooks.lua): a number,
// or a text that Lua reads as one, else (nil, a boolean, another text, a missing argument) it raises
// "<message>\n     argument #n is '...'; 'number' expected.\n", where a float parameter would
// have taken 0. The post-processor puts it in front of the function's arguments.
void checkNumber(lua_State* L, int narg, const char* message);

// Whether the value at `index` is a trusted object box of `type` or of a class derived from it.
bool isObjectOf(lua_State* L, int index, const char* type);

// A question tolua.takeownership asks before it gives Lua an object: whether C++ holds the
// object in the box at `index` (true refuses the ownership).
using HeldQuery = bool (*)(lua_State* L, int index, void* object);
// Adds a query (once; process-wide).
void addHeldQuery(HeldQuery query);

// A number argument converted to an integer type: truncated towards zero, saturated at the
// type's limits, 0 for NaN.
template <class T> T toInteger(double value)
{
    static_assert(std::is_integral_v<T>);
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

} // namespace toluaguard
