#pragma once
// The fixed controller layout by screen mode. Scenes are normally driven through the input
// bindings of the scripting layer; this dispatch serves a frame loop that wants the fixed layout
// (the frame loop of the program does not call it).

#include <foundation/GameController.h>

// Updates the process-wide controller slots and dispatches them. False at once on a slave; true
// otherwise.
bool dispatchInput();
// The dispatch of given slots; false on a slave.
bool dispatchControllerInput(const ControllerAxes& axes, const ControllerButtons& buttons);
