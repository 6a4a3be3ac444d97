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
