#pragma once
// Lines of label text at the current point of the model-view matrix, for the overlays: one line
// aligned on the current point, then optionally one unit down for the next line; and the state and
// frame the overlay texts are drawn in.

#include <foundation/gl/GlScopes.h>

#include <string_view>

inline constexpr int TEXT_LINE_LEFT = 1;
inline constexpr int TEXT_LINE_CENTERED = 2;
inline constexpr int TEXT_LINE_RIGHT = 3;

// Draws the text with the label font in a pushed matrix: TEXT_LINE_CENTERED centres it on the
// current point, TEXT_LINE_RIGHT ends it there, any other style starts it there. After the matrix
// is popped, `advance` moves the current point one unit down.
void drawTextLine(std::string_view text, int style, bool advance);
// The same for a text drawn as it stands: no byte of it is markup (a "_" or "^" is drawn, not
// taken for a subscript or superscript). For texts that are not written in the markup.
void drawPlainTextLine(std::string_view text, int style, bool advance);

// Loads the identity, then the screen view matrix and the view rotation: the screen-fixed frame.
void loadOverlayFrame();
// The overlay frame moved ScreenZ away: one unit is one scene unit on the screen plane.
void overlayTransform();

// Text over the screen while the object lives: depth test, lighting and textures off, alpha
// blending on, the model-view matrix in the overlay frame (overlayTransform)
// and, with `screenUnits`, scaled so that the screen is 180 units wide. The enable, current,
// colour-buffer and depth-buffer state, the attributes of `moreState` and the matrix are restored
// afterwards.
class OverlayTextScope {
public:
    explicit OverlayTextScope(bool screenUnits = true, GLbitfield moreState = 0);

private:
    GlAttribScope m_attrib;
    GlMatrixScope m_matrix;
};
