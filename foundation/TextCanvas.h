#pragma once
// What the text drawers measure and draw with: glyph metrics of the label fonts, glyph drawing and
// the moves of the drawing frame. The text renderer implements it with OpenGL (the frame is the
// modelview matrix); tests implement it with a fixed-width font that records where each glyph lands.
//
// Units are em of the font: one em at scale 1 is one unit. A glyph code is a byte (< 0x100) of a
// single-byte character or lead * 256 + trail of a CP932 double-byte character.

#include <foundation/ShiftJis.h>

#include <cstddef>
#include <string_view>
#include <vector>

struct CanvasPoint {
    float x;
    float y;
};

class TextCanvas {
public:
    virtual ~TextCanvas() = default;

    // Advance and height of a glyph, used for layout.
    virtual void measureGlyph(unsigned code, float& width, float& height) = 0;
    // Ink box (width and height of the drawn shape) of a single-byte glyph.
    virtual void glyphInkBox(unsigned char code, float& width, float& height) = 0;
    // Draws the glyph at the origin; the origin then moves right by the glyph's advance.
    virtual void drawGlyph(unsigned code) = 0;

    virtual void translate(float x, float y) = 0;
    virtual void scale(float sx, float sy, float sz) = 0;
    // Saves and restores the frame (origin and scale).
    virtual void pushFrame() = 0;
    virtual void popFrame() = 0;

    // Saves and restores the current colour; setColor changes it.
    virtual void pushColor() = 0;
    virtual void popColor() = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;

    // Filled shapes in frame units.
    virtual void fillTriangleFan(const std::vector<CanvasPoint>& points) = 0;
    virtual void fillTriangleStrip(const std::vector<CanvasPoint>& points) = 0;

    // Texts drawn between the two may be put out together at endTextBatch, under the state current
    // then (the text renderer's label batch); a canvas without batches draws them at once.
    virtual void beginTextBatch() { }
    virtual void endTextBatch() { }
};

// Glyph code of the character that starts at text[pos] (pos inside text); length receives its
// length in bytes (1 or 2, see ShiftJis.h).
inline unsigned glyphCodeAt(std::string_view text, std::size_t pos, std::size_t& length)
{
    length = sjisCharLength(text, pos);
    unsigned lead = static_cast<unsigned char>(text[pos]);
    return length == 2 ? lead * 256 + static_cast<unsigned char>(text[pos + 1]) : lead;
}
