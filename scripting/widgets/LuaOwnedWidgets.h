#pragma once
// Included by the bindings of the widget classes only: Lua's collector hands a Lua-owned widget
// or action to the event loop for deletion instead of deleting it at once, so that an object
// collected while one of its own signals is being delivered (a command of the action itself) is
// destroyed after that signal returns. Qt deletes it on the next pass of the event loop, or when
// the program sends the posted deletions at exit. The memory a script's object was charged goes
// back then, from its destructor (ScriptMenus.cpp), not when Lua asks: a loop that makes and drops
// objects faster than the event loop deletes them still meets the memory limit.

#include <QObject>

#include <tolua++.h>

namespace vln {

inline void deleteFromLua(QObject* object)
{
    if (object)
        object->deleteLater();
}

} // namespace vln

#undef Mtolua_delete
#define Mtolua_delete(EXP) vln::deleteFromLua(EXP)
#undef TOLUAGUARD_GIVE_BACK
#define TOLUAGUARD_GIVE_BACK(L, object) ((void)0)
