#pragma once
// What the flight-path recorder draws while the path mode option is on: the path in space (targets
// and cameras of every path frame, the keyframes marked) and a text overlay about the selected
// keyframe or the current view.

#include <core/render/DrawPasses.h>

#include <string>
#include <vector>

// The path in the space scene's near pass; at least two keyframes.
void drawPath(const RenderContext& ctx);
// The information overlay.
void drawPathInfo();
// The lines of the information overlay, top first (the first one's colour differs while the working
// slot is selected).
std::vector<std::string> pathInfoLines();

// Registers both drawers (the path last in the near pass, the overlay in the PathInfo pass).
void registerPathDrawers();
// Takes them out of the passes again.
void unregisterPathDrawers();
