#pragma once
// The scripting interface's part of the start-up: the state manager, the juvInterp module with its
// shorthand functions, the state containers in their fixed order (which is also the order of
// their lines in every saved state), and vln.Ease, all on the script host's Lua state.

// Opens the state manager's block and runs "State = vln.StateManager:instance();".
void registerStateManagerToLua();

// The whole sequence; the core's start-up runs it once, as a step of its container stage
// (app/SceneAssembly.cpp). It also makes the core's frame set the renderer up before each paint
// (vln::Renderer::setup).
void registerScriptingToLua();

struct lua_State;
// The blocks of the widget side (scripting/widgets): the GUI container's and the script-built
// menus'. The program installs them before start-up; programs without widgets leave them out and
// both are skipped.
void setWidgetBindingBlocks(int (*openGui)(lua_State*), int (*openMenus)(lua_State*));
