#pragma once
// The rounded panel under the text of the on-screen menu and the information panel: a rectangle
// with rounded corners, a vertical colour gradient, an optional highlighted row and a border, in
// the [Menu] colours of the settings.

#include <foundation/Vector3.h>

#include <vector>

// One horizontal quad of the panel, y from top down to bottom (both <= 0), from x0 to x1.
struct PanelBand {
    float x0, x1;
    float top, bottom;
    bool highlight; // drawn in the highlight colours
};

// The quads of a panel `width` x `height` with corner `radius`: the strip between the top corners,
// the full-width band down to the top of the highlighted row t = firstRowTop - highlightedRow, the
// row itself (t to t - 1), the full-width band down to the bottom corners, and the strip between
// them. Bands of no height are left out.
std::vector<PanelBand> panelBands(
    float width, float height, float radius, int highlightedRow, float firstRowTop);

// Fill colour of the panel at height y (0 at the top, -height at the bottom): BgColor1 to
// BgColor2, linearly.
Vector3f panelFillColor(float y, float height);

// Draws the panel in the current x-y plane, top-left corner at the origin (x 0..width, y 0 down to
// -height), every colour with `alpha` (not premultiplied); the border is BdWidth wide in BdColor.
void drawRoundedPanel(
    float width, float height, float radius, float alpha, int highlightedRow, float firstRowTop);
