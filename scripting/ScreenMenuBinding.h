#pragma once
// Included by the binding of the on-screen menu's classes only: Lua's delete and collector hand the
// tree's objects to vln::destroyFromLua, which detaches them from the tree and destroys them once
// the program no longer holds the tree (ScreenMenuHold). The memory a script's object was charged
// goes back when it is destroyed (its destructor), so that what waits to go still counts.

#include <scripting/ScreenMenu.h>

#include <tolua++.h>

#undef Mtolua_delete
#define Mtolua_delete(EXP) vln::destroyFromLua(EXP)
#undef TOLUAGUARD_GIVE_BACK
#define TOLUAGUARD_GIVE_BACK(L, object) ((void)0)
