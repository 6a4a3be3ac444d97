#pragma once
// The juvInterp interpolators in Lua.

#include <string>

struct lua_State;

// Opens the 17 class packages of the module juvInterp on the state, base classes first, and
// returns the Lua chunk of the twelve shorthand functions Linear1 ... SmoothQuat, which the caller
// runs through the script host. From then on, until the host closes the state, an interpolator
// that the scheduler adopts is no longer owned by Lua (a Lua-owned one handed to a "To" method
// runs on after its box is collected), and the boxes of an interpolator that is destroyed hold
// null (calling it raises an error); tolua.takeownership refuses an interpolator the scheduler
// holds.
std::string registerInterpToLua(lua_State* L);
