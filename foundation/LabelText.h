#pragma once
// One-line labels with inline markup, drawn and measured on a text canvas: CP932 text where
// "{base|reading}" puts a ruby reading above its base, "^x" and "_x" draw x as a superscript or
// subscript, and "\"x", "\'x" and "\c" draw an umlaut or acute accent over x and a copyright sign.
// The text renderer draws every label through these functions; the text ends at a NUL byte.

#include <string_view>

class TextCanvas;

struct LabelStyle {
    bool ruby = true; // draw ruby readings
    float rubyScale = 0.3f; // size of a reading relative to its base
    float superscriptScale = 0.6f;
    float subscriptScale = 0.6f;
};

// Draws the label at the origin, adding `spacing` after every glyph; the origin ends after the
// last glyph. A ruby reading is spread over the width of its base, raised by the tallest glyph
// drawn so far. A reading without its closing brace (or longer than 510 bytes) is drawn as far as
// it goes and ends the label.
void drawLabel(TextCanvas& canvas, const LabelStyle& style, std::string_view text, float spacing);

// Width (sum of the advances) and height (tallest glyph) of the label's base text, readings
// skipped; every other byte, markup included, counts as a glyph. Returns the number of glyphs.
int measureLabel(TextCanvas& canvas, std::string_view text, float& width, float& height);

// Draws the label spread over `width`: one glyph is centred in it (the origin moves to it first);
// more get equal spacing so that the last ends at the width. Nothing for an empty label.
void drawLabelSpread(TextCanvas& canvas, const LabelStyle& style, float width, std::string_view text);

// The label as it stands, no byte of it taken for markup: every character (a double-byte character
// whole) is one glyph, so "L_ref" shows its underscore. Drawn at the origin, which ends after the
// last glyph; measured as the sum of the advances and the tallest glyph (returns the glyph count).
void drawPlainLabel(TextCanvas& canvas, std::string_view text);
int measurePlainLabel(TextCanvas& canvas, std::string_view text, float& width, float& height);
