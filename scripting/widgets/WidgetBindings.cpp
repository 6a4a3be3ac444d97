/*
 * Passes the open functions of the GUI container's and the script menus' bindings to the scripting
 * start-up.
 */
#include <scripting/widgets/WidgetBindings.h>

#include <scripting/ScriptingStartup.h>
#include <scripting/widgets/ScriptMenus.h>

int tolua_GUI_open(lua_State* L);

void installWidgetBindings()
{
    setWidgetBindingBlocks(tolua_GUI_open, vln::openScriptMenus);
}
