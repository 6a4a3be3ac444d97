#pragma once
// A block of text in the layout markup (credit rolls, title captions, the information overlay,
// place markers), measured and drawn line by line with alignment, text scale, colour, table
// columns, horizontal and vertical moves, two drawn symbols (centred dot, copyright sign) and ruby
// groups whose reading stands on a line above the base.
//
// parseMarkup(layout, text) fills the token lists (Markup.h). Units are em of the font at text
// scale 1. The block is drawn with its lowest line's base line at the current origin and grows
// upward; lines after a line break go below. Drawing moves the frame (the origin ends where the
// last token left it); the caller saves the frame around a draw when it needs it back. The colour
// saves made by Color commands are always undone by the end of a draw.

#include <foundation/Markup.h>
#include <foundation/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class TextCanvas;

// Layout state, saved whole at every group start and restored at its end. Extents are
// (width, height above the first base line, depth below it: 0 or negative).
struct LayoutState {
    float lineStart = 0.0f; // x at which the current line (or group) begins
    float rightEdge = 0.0f; // largest x reached in the current block or group
    Vector3f blockExtent; // of the current block or group
    Vector3f lineExtent; // of the current line
    float textScale = 1.0f;
    float spacing = 0.0f; // extra space between glyphs on a justified line
    uint8_t alignment = 0; // 0 left, 1 centre, 2 right, 3 justified (Kintou)
    std::vector<float> tableColumns; // right edges of the table columns, from the line start
    int column = 0;
    bool colorPushed = false; // a Color command saved the current colour in this group
};

class TextLayout : public MarkupText {
public:
    // Draws the block left-aligned in the width of its widest line.
    void draw(TextCanvas& font);
    // Draws the block in a box of the given width, centred, right-aligned or justified.
    void drawBoxCentered(float width, TextCanvas& font);
    void drawBoxRight(float width, TextCanvas& font);
    void drawBoxJustified(float width, TextCanvas& font);

    // Extent of the lines from tokens[tokenIndex] to the end or to a group end (not consumed), at
    // text scale 1 as a draw starts; tokenIndex is advanced. Returns the number of lines.
    int measure(std::size_t& tokenIndex, TextCanvas& font, Vector3f& extent);

private:
    // measure() at the current measure scale (also used for nested groups).
    int measureBlock(std::size_t& tokenIndex, TextCanvas& font, Vector3f& extent);
    int measureLine(std::size_t& tokenIndex, TextCanvas& font, Vector3f& extent);
    int measureText(const std::string& run, TextCanvas& font, Vector3f& extent);
    int commandExtent(const MarkupCommand& command, Vector3f& extent);
    void beginLine(std::size_t tokenIndex, TextCanvas& font);
    void drawText(const std::string& run, TextCanvas& font);
    void drawSymbol(MarkupTokenType type, TextCanvas& font);
    void applyCommand(const MarkupCommand& command, TextCanvas& font);
    void drawWithStart(float width, bool boxWidth, uint8_t alignment, TextCanvas& font);
    void render(const LayoutState& start, TextCanvas& font);
    void movePen(float dx, TextCanvas& font);

    std::vector<LayoutState> savedStates_;
    LayoutState state_;
    float penX_ = 0.0f;
    float groupStep_ = 0.0f; // vertical move that takes a group end back to the base line
    float measureScale_ = 1.0f; // text scale while a line is measured
};
