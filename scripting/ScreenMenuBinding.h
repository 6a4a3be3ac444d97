#pragma once
// Included by the binding of the on-screen menu's classes only: Lua's delete and collector hand the
// tree's objects to vln::destroyFromLua, which detaches them from the tree and destroys them once
// no command or check expression of the tree is running.

#include <scripting/ScreenMenu.h>

#include <tolua++.h>

#undef Mtolua_delete
#define Mtolua_delete(EXP) vln::destroyFromLua(EXP)
