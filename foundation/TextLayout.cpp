/*
 * Measures and draws a parsed markup block in two passes over the same token list. The measuring
 * pass walks lines and nested groups at its own scale, measureScale_. The drawing pass, render,
 * walks the tokens once, calls beginLine at the start of each line to measure that line ahead and
 * align it, and moves the canvas frame as it draws. penX_ tracks the frame's horizontal offset
 * from where the draw started, so line breaks, table columns and group ends can translate back to
 * exact positions. A group start pushes the whole LayoutState and a group end pops it; the draw
 * entry points measure the block first and then render.
 */
#include <foundation/TextLayout.h>

#include <foundation/TextCanvas.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Missing trailing arguments take the fallback, so a Color command with three values draws opaque.
float argumentOr(const MarkupCommand& command, std::size_t i, float fallback)
{
    return i < command.floatArguments.size() ? command.floatArguments[i] : fallback;
}

// These tokens end a line in measureLine, which leaves index on them. measureBlock passes line
// breaks and separators but stops on a group end without consuming it.
bool isTerminator(MarkupTokenKind kind)
{
    return kind == MarkupTokenKind::GroupEnd || kind == MarkupTokenKind::LineBreak
        || kind == MarkupTokenKind::RubySeparator;
}

// Points of a circle of the given radius about (0.5, 0.3), every 30 degrees from 0 to 360.
CanvasPoint symbolPoint(float radius, int step)
{
    // Callers pass steps 0 to 12, so the first and last points coincide and the fan or strip
    // closes.
    const double a = step * 30.0 * std::numbers::pi / 180.0;
    return { float(0.5 + radius * std::cos(a)), float(0.3 + radius * std::sin(a)) };
}

} // namespace

// Each width and height is multiplied by measureScale_ as it stands when the run is reached, so a
// Size command earlier on the line applies. The count is in characters, and a double-byte
// character counts once; it sets the justified spacing. Example: advances 0.5 and 0.6 at scale 2
// give a width of 2.2 and a count of 2.
int TextLayout::measureText(const std::string& run, TextCanvas& font, Vector3f& extent)
{
    float width = 0.0f;
    float height = 0.0f;
    int count = 0;
    for (std::size_t pos = 0, n = 0; pos < run.size(); pos += n) {
        float w = 0.0f;
        float h = 0.0f;
        font.measureGlyph(glyphCodeAt(run, pos, n), w, h);
        width += w;
        height = std::max(height, h);
        ++count;
    }
    extent.set(width * measureScale_, height * measureScale_, 0.0f);
    return count;
}

// Size and Rsize change measureScale_ for the rest of the measurement but take no room. Hspace
// gives a width, and Vspace gives a depth (negative z for a positive argument). The two symbols
// take a one-em square at the current scale and count as one character.
int TextLayout::commandExtent(const MarkupCommand& command, Vector3f& extent)
{
    extent.set(0.0f, 0.0f, 0.0f);
    const bool hasArgument = !command.floatArguments.empty();
    switch (command.type) {
    case MarkupTokenType::Size:
        if (hasArgument)
            measureScale_ = command.floatArguments[0];
        return 0;
    case MarkupTokenType::Rsize:
        if (hasArgument)
            measureScale_ *= command.floatArguments[0];
        return 0;
    case MarkupTokenType::Hspace:
        if (hasArgument)
            extent.x = command.floatArguments[0] * measureScale_;
        return 0;
    case MarkupTokenType::Vspace:
        if (hasArgument)
            extent.z = -command.floatArguments[0];
        return 0;
    case MarkupTokenType::Cdot:
    case MarkupTokenType::Copyright:
        extent.x = measureScale_;
        extent.y = measureScale_;
        return 1;
    default:
        return 0;
    }
}

int TextLayout::measureLine(std::size_t& index, TextCanvas& font, Vector3f& extent)
{
    extent.set(0.0f, 0.0f, 0.0f);
    bool table = false;
    int count = 0;
    while (index < tokens.size() && !isTerminator(tokens[index].kind)) {
        const MarkupToken& token = tokens[index];
        Vector3f e;
        switch (token.kind) {
        case MarkupTokenKind::Command: {
            const MarkupCommand& command = commands[token.index];
            // The line is at least as wide as the sum of the column widths at the current scale,
            // and the widths of later tokens on the line are no longer added.
            if (command.type == MarkupTokenType::Table) {
                float sum = 0.0f;
                for (float w : command.floatArguments)
                    sum += w;
                extent.x = std::max(extent.x, sum * measureScale_);
                table = true; // the columns fix the width of the rest of the line
            } else {
                count += commandExtent(command, e);
            }
            break;
        }
        case MarkupTokenKind::TextRun:
            count += measureText(runs[token.index], font, e);
            break;
        // A group is measured as a nested block starting at the token after its start. Restoring
        // measureScale_ keeps the group's size changes inside it, and the whole group counts as
        // one character for justification.
        case MarkupTokenKind::GroupStart: {
            ++index;
            const float saved = measureScale_;
            measureBlock(index, font, e);
            measureScale_ = saved;
            ++count;
            break; // index is at the group's end, which the step below passes
        }
        default:
            break;
        }
        if (!table)
            extent.x += e.x;
        extent.y = std::max(extent.y, e.y);
        extent.z = std::min(extent.z, e.z);
        // When an unclosed group ran out of tokens, this check keeps index at the end instead of
        // moving it past.
        if (index < tokens.size())
            ++index;
    }
    return count;
}

// The scale is reset to 1 so that a measurement never inherits the scale left by an earlier draw.
int TextLayout::measure(std::size_t& index, TextCanvas& font, Vector3f& extent)
{
    measureScale_ = 1.0f;
    return measureBlock(index, font, extent);
}

// The first line and the lines after a ruby separator stack upward, adding height plus depth to
// the block's height; lines after a line break go downward and add to its depth. Example: a base
// line of height 1 followed by a separator and a reading of height 0.5 gives height 1.5. With a
// line break in place of the separator, the result is height 1 and depth -0.5.
int TextLayout::measureBlock(std::size_t& index, TextCanvas& font, Vector3f& extent)
{
    extent.set(0.0f, 0.0f, 0.0f);
    bool up = true;
    int lines = 0;
    while (true) {
        Vector3f line;
        measureLine(index, font, line);
        ++lines;
        extent.x = std::max(extent.x, line.x);
        if (up)
            extent.y += line.y - line.z;
        else
            extent.z -= line.y - line.z;
        // The group end is left for the caller, which uses it to find where the group stops.
        if (index >= tokens.size() || tokens[index].kind == MarkupTokenKind::GroupEnd)
            break;
        up = tokens[index].kind == MarkupTokenKind::RubySeparator;
        ++index;
    }
    return lines;
}

// Pen moves that take room go through here, so rightEdge keeps the furthest pen position; a group
// end jumps to that position.
void TextLayout::movePen(float dx, TextCanvas& font)
{
    font.translate(dx, 0.0f);
    penX_ += dx;
    state_.rightEdge = std::max(state_.rightEdge, penX_);
}

// Takes the index of a line's first token. A leading Left, Center, Right or Kintou command
// overrides the state's alignment for this line only. The line is measured ahead with a copy of
// the index, and the pen moves by the gap between the block width and the line width. Example:
// with a block width of 10 and a line width of 6, centring at scale 1 moves the pen 2. Justifying
// a line of 5 characters instead sets a spacing of 4 / 4 = 1.
void TextLayout::beginLine(std::size_t index, TextCanvas& font)
{
    uint8_t alignment = state_.alignment;
    if (index < tokens.size() && tokens[index].kind == MarkupTokenKind::Command) {
        switch (commands[tokens[index].index].type) {
        case MarkupTokenType::Left:
            alignment = 0;
            break;
        case MarkupTokenType::Center:
            alignment = 1;
            break;
        case MarkupTokenType::Right:
            alignment = 2;
            break;
        case MarkupTokenType::Kintou:
            alignment = 3;
            break;
        default:
            break;
        }
    }
    // Measuring starts from the scale in effect, because Size commands persist from line to line
    // within a group.
    measureScale_ = state_.textScale;
    std::size_t i = index;
    const int count = measureLine(i, font, state_.lineExtent);
    const float d = state_.blockExtent.x - state_.lineExtent.x;
    // The centre and right offsets scale the difference, already in scaled units, by the text
    // scale once more; stored texts are laid out with these offsets.
    float move = 0.0f;
    bool moves = false;
    switch (alignment) {
    case 1:
        move = d * state_.textScale * 0.5f;
        moves = true;
        break;
    case 2:
        move = d * state_.textScale;
        moves = true;
        break;
    case 3:
        // A justified line of one character or none cannot be spread, so it is moved by the whole
        // gap times measureScale_, which Size commands on the measured line may have changed.
        if (count > 1) {
            state_.spacing = d / float(count - 1);
        } else {
            move = d * measureScale_;
            moves = true;
        }
        break;
    default:
        // Clears any spacing left over from an earlier justified line.
        state_.spacing = 0.0f;
        break;
    }
    if (moves) {
        state_.spacing = 0.0f;
        movePen(move, font);
    }
    // Restored because measuring the line may have changed it through Size commands.
    measureScale_ = state_.textScale;
}

// Glyphs are drawn in a frame scaled by the text scale, with the spacing added after each glyph.
// Afterwards the pen moves by the total advance plus the spacing between glyphs. Example: 3 glyphs
// of advance 0.5 at scale 2 with spacing 1 give a frame spacing of 0.5 and an advance of 1.5 + 2 *
// 0.5 = 2.5, so the pen moves 5.
void TextLayout::drawText(const std::string& run, TextCanvas& font)
{
    const float s = state_.textScale;
    // Spacing is in block units; inside the scaled frame it is spacing / s.
    const float frameSpacing = s != 0.0f ? state_.spacing / s : 0.0f;
    font.pushFrame();
    font.scale(s, s, s);
    float advance = 0.0f;
    int count = 0;
    for (std::size_t pos = 0, n = 0; pos < run.size(); pos += n) {
        const unsigned code = glyphCodeAt(run, pos, n);
        font.drawGlyph(code);
        font.translate(frameSpacing, 0.0f);
        float w = 0.0f;
        float h = 0.0f;
        font.measureGlyph(code, w, h);
        advance += w;
        ++count;
    }
    // Popping the frame undoes the glyph moves made inside it, so the pen is moved once below, in
    // block units.
    font.popFrame();
    if (count > 1)
        advance += float(count - 1) * frameSpacing;
    movePen(advance * s, font);
}

void TextLayout::drawSymbol(MarkupTokenType type, TextCanvas& font)
{
    const float s = state_.textScale;
    font.pushFrame();
    font.scale(s, s, s);
    std::vector<CanvasPoint> points;
    if (type == MarkupTokenType::Cdot) {
        points.push_back({ 0.5f, 0.3f });
        for (int step = 0; step <= 12; ++step)
            points.push_back(symbolPoint(0.1f, step));
        font.fillTriangleFan(points);
    } else {
        for (int step = 0; step <= 12; ++step) {
            points.push_back(symbolPoint(0.35f, step));
            points.push_back(symbolPoint(0.45f, step));
        }
        font.fillTriangleStrip(points);
        float w = 0.0f;
        float h = 0.0f;
        font.measureGlyph('c', w, h);
        // Centres the glyph's advance in the one-em cell and lifts it by 0.1 em.
        font.translate((1.0f - w) / 2.0f, 0.1f);
        font.drawGlyph('c');
    }
    font.popFrame();
    movePen((state_.spacing + 1.0f) * s, font);
}

void TextLayout::applyCommand(const MarkupCommand& command, TextCanvas& font)
{
    const bool hasArgument = !command.floatArguments.empty();
    switch (command.type) {
    case MarkupTokenType::Left:
        state_.alignment = 0;
        break;
    case MarkupTokenType::Kintou:
        state_.alignment = 3;
        break;
    case MarkupTokenType::Color:
        // Only the first Color command in a group saves the colour, so the single popColor at the
        // group end restores the colour from before the group, however many Color commands it
        // held.
        if (!state_.colorPushed) {
            font.pushColor();
            state_.colorPushed = true;
        }
        font.setColor(argumentOr(command, 0, 0.0f), argumentOr(command, 1, 0.0f),
            argumentOr(command, 2, 0.0f), argumentOr(command, 3, 1.0f));
        break;
    case MarkupTokenType::Size:
        if (hasArgument)
            state_.textScale = command.floatArguments[0];
        break;
    case MarkupTokenType::Rsize:
        if (hasArgument)
            state_.textScale *= command.floatArguments[0];
        break;
    // Column edges are cumulative and use the scale in effect when the table starts. Example:
    // widths 3 and 2 at scale 2 give edges 6 and 10.
    case MarkupTokenType::Table: {
        state_.column = 0;
        state_.tableColumns.clear();
        float edge = 0.0f;
        for (float w : command.floatArguments) {
            edge += w * state_.textScale;
            state_.tableColumns.push_back(edge);
        }
        break;
    }
    case MarkupTokenType::Delimiter:
        // Each Delimiter jumps to the right edge of the current column, counted from the line
        // start, so with n columns only n - 1 delimiters move the pen. The jump does not go
        // through movePen and so does not widen rightEdge.
        if (std::size_t(state_.column) + 1 < state_.tableColumns.size()) {
            const float target = state_.lineStart + state_.tableColumns[state_.column];
            ++state_.column;
            font.translate(target - penX_, 0.0f);
            penX_ = target;
        }
        break;
    case MarkupTokenType::Hspace:
        if (hasArgument) {
            movePen(command.floatArguments[0] * state_.textScale, font);
            // A move to the left of the line start extends the line, so later line breaks return
            // to the new leftmost x.
            state_.lineStart = std::min(state_.lineStart, penX_);
        }
        break;
    case MarkupTokenType::Vspace:
        if (hasArgument)
            font.translate(0.0f, -command.floatArguments[0] * state_.textScale);
        break;
    case MarkupTokenType::Cdot:
    case MarkupTokenType::Copyright:
        drawSymbol(command.type, font);
        break;
    default: // Center and Right act only as the first token of a line; _ and ^ do nothing here
        break;
    }
}

void TextLayout::render(const LayoutState& start, TextCanvas& font)
{
    savedStates_.clear();
    state_ = start;
    state_.colorPushed = false;
    // blockExtent.z is 0 or negative, so this raises the frame by the block's depth; the lines
    // below the first then end with the lowest base line on the origin.
    font.translate(0.0f, -state_.blockExtent.z);
    beginLine(0, font);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const MarkupToken& token = tokens[i];
        const bool more = i + 1 < tokens.size();
        switch (token.kind) {
        case MarkupTokenKind::Command:
            applyCommand(commands[token.index], font);
            break;
        case MarkupTokenKind::TextRun:
            drawText(runs[token.index], font);
            break;
        case MarkupTokenKind::GroupStart: {
            // After saving the state, the group is measured at the current scale from the next
            // token to get its own block extent. Its left edge is set at the pen and its right
            // edge at the pen plus its width; outer tables do not carry into the group, and
            // colorPushed is cleared so that a Color command inside saves afresh.
            savedStates_.push_back(state_);
            measureScale_ = state_.textScale;
            std::size_t j = i + 1;
            measureBlock(j, font, state_.blockExtent);
            state_.lineStart = penX_;
            state_.rightEdge = penX_ + state_.blockExtent.x;
            state_.tableColumns.clear();
            if (more)
                beginLine(i + 1, font);
            state_.colorPushed = false;
            break;
        }
        case MarkupTokenKind::GroupEnd:
            if (savedStates_.empty())
                break; // not produced by the parser; nothing to return to
            // Moves to the group's right edge and down by groupStep_, which is the scale set by
            // the last line break or separator before this point (0 after a group end). The outer
            // state is then restored, and rightEdge keeps how far the pen reached.
            font.translate(state_.rightEdge - penX_, -groupStep_);
            penX_ = state_.rightEdge;
            if (state_.colorPushed)
                font.popColor();
            state_ = std::move(savedStates_.back());
            savedStates_.pop_back();
            state_.rightEdge = std::max(state_.rightEdge, penX_);
            measureScale_ = state_.textScale;
            groupStep_ = 0.0f;
            break;
        case MarkupTokenKind::LineBreak:
            // Returns to the line start and aligns the next line, then lowers the frame by that
            // line's height so that its base line sits below.
            font.translate(state_.lineStart - penX_, 0.0f);
            penX_ = state_.lineStart;
            groupStep_ = state_.textScale;
            state_.column = 0;
            if (more) {
                beginLine(i + 1, font);
                font.translate(0.0f, -state_.lineExtent.y);
            }
            break;
        case MarkupTokenKind::RubySeparator:
            // Moves up by the finished line's height before beginLine measures the next line, so a
            // ruby reading stands on top of its base.
            font.translate(state_.lineStart - penX_, state_.lineExtent.y);
            penX_ = state_.lineStart;
            groupStep_ = state_.textScale;
            state_.column = 0;
            if (more)
                beginLine(i + 1, font);
            break;
        }
    }
    // Undo every colour save still open: one made outside any group, and those of groups that a
    // failed parse left unclosed.
    while (true) {
        if (state_.colorPushed)
            font.popColor();
        if (savedStates_.empty())
            break;
        state_ = std::move(savedStates_.back());
        savedStates_.pop_back();
    }
}

// The whole block is measured at scale 1 to get the width that lines are aligned against. A box
// width replaces only that width; the measured height and depth are kept. The pen and group step
// are reset so that positions count from the draw's origin.
void TextLayout::drawWithStart(float width, bool boxWidth, uint8_t alignment, TextCanvas& font)
{
    LayoutState start;
    std::size_t index = 0;
    measure(index, font, start.blockExtent);
    if (boxWidth)
        start.blockExtent.x = width;
    start.alignment = alignment;
    start.textScale = 1.0f;
    penX_ = 0.0f;
    groupStep_ = 0.0f;
    render(start, font);
}

// Alignment 0 against the measured width: only a line whose first token is Center, Right or Kintou
// is moved.
void TextLayout::draw(TextCanvas& font)
{
    drawWithStart(0.0f, false, 0, font);
}

void TextLayout::drawBoxCentered(float width, TextCanvas& font)
{
    drawWithStart(width, true, 1, font);
}

void TextLayout::drawBoxRight(float width, TextCanvas& font)
{
    drawWithStart(width, true, 2, font);
}

void TextLayout::drawBoxJustified(float width, TextCanvas& font)
{
    drawWithStart(width, true, 3, font);
}
