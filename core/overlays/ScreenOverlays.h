#pragma once
// The elements of the frame composition drawn over or instead of the scene: the 3-D pointer, the
// chart screen, the selected object's information panel and the fade quad, with their drawers for
// the composition passes (core/render/DrawPasses.h). The image screen and the video are the media
// player's (core/media/MediaPlayer.h). GUI thread with the view's context current.

#include <core/render/RenderContext.h>

#include <functional>
#include <string>
#include <vector>

class MediaPlayer;

// The pointer of SCREEN_POINTER: a white square of 10 scene units at the pointer position (yaw and
// pitch in degrees, distance along the turned view axis), in the screen frame of the current eye.
void drawPointer();

// The chart of SCREEN_CHART on the menu surface. The chart drawers themselves (0 planets, 1
// dwarf planets and trans-Neptunian objects, 2 colours and temperatures of stars) are installed by
// the part that draws them; an index without a drawer draws nothing.
void setChartDrawer(int index, std::function<void()> draw);
void drawChartScreen();

// Black over the whole view with alpha 1 - fade, just beyond the near plane of the context.
void drawFadeQuad(const RenderContext& ctx, float fade);

// The lines of the information panel: the text split at line breaks, blank lines dropped.
std::vector<std::string> panelLines(const std::string& information);
// A rounded panel sized to the lines with the lines on it; lines after the first at 0.8 size.
void drawTextPanel(
    const std::vector<std::string>& lines, float x, float y, float z, float textAlpha, float panelAlpha);
// The selected object's information panel on the menu surface (nothing without a selection).
void drawSelectionPanel(float x, float y, float z);

// Registers the pointer, image screen and chart screen (screen-mode pass), the selection panel
// and the fade drawers. The player outlives the registration.
void registerScreenOverlays(MediaPlayer& player);
