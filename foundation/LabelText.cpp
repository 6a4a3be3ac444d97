/*
 * Draws and measures labels on a TextCanvas glyph by glyph, reading each two-byte Shift JIS
 * character or single byte as one glyph code up to the first NUL. drawLabel also reads markup: ^x
 * and _x draw a small raised or lowered glyph, a backslash escape draws an accent over the next
 * character or a circled c, and {base|reading} draws the reading small above the base.
 * measureLabel sizes and counts what a label shows, skipping braces and readings, but it measures
 * ^, _ and backslash as ordinary glyphs. drawLabelSpread uses that count to fit text across a
 * width, which is how accents and readings are placed. The plain variants draw or measure every
 * character with no markup.
 */
#include <foundation/LabelText.h>

#include <foundation/ShiftJis.h>
#include <foundation/TextCanvas.h>

#include <algorithm>
#include <string>

namespace {

// Byte cap on a ruby reading; when the next character would pass it, collection stops before the
// closing brace and drawLabel returns after drawing what it has.
constexpr std::size_t kMaxReading = 510;

// The label up to its NUL byte, if any.
std::string_view untilNul(std::string_view text)
{
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

unsigned char byteAt(std::string_view text, std::size_t pos)
{
    // Lookahead past the end (pos + 1, pos + 2 at the last byte) reads as 0 instead of outside the
    // view.
    return pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0;
}

// "^x" and "_x": the glyph at reduced size, raised for a superscript; the pen moves by its
// reduced ink width.
void drawScript(TextCanvas& canvas, unsigned char code, float scale, bool raise)
{
    float w = 0.0f;
    float h = 0.0f;
    canvas.glyphInkBox(code, w, h);
    canvas.pushFrame();
    if (raise)
        canvas.translate(0.0f, (1.0f - scale) * h);
    canvas.scale(scale, scale, scale);
    canvas.drawGlyph(code);
    canvas.popFrame();
    // Applied after popFrame, so only the reduced width advances the pen, e.g. width 0.8 at scale
    // 0.5 gives 0.4.
    canvas.translate(w * scale, 0.0f);
}

// "\\" followed by code: an accent over the character that follows (drawn next by the caller),
// or the copyright sign.
void drawEscape(TextCanvas& canvas, const LabelStyle& style, unsigned char code, unsigned char accented)
{
    float w = 0.0f;
    float h = 0.0f;
    switch (code) {
    case '"':
        // The accent marks are spread across the ink width of the following character inside a
        // pushed frame, so the pen does not move and the caller draws that character beneath them.
        canvas.glyphInkBox(accented, w, h);
        canvas.pushFrame();
        canvas.translate(0.0f, h + 0.1f);
        drawLabelSpread(canvas, style, w, "..");
        canvas.popFrame();
        break;
    case '\'':
        canvas.glyphInkBox(accented, w, h);
        canvas.pushFrame();
        canvas.translate(0.0f, h - 0.3f);
        drawLabelSpread(canvas, style, w, "'");
        canvas.popFrame();
        break;
    case 'C':
    case 'c':
        // A letter c inside a large circle (CP932 0x81 0x9B is the white circle).
        drawLabel(canvas, style, "\x81\x9b", 0.0f);
        canvas.translate(-0.72f, 0.15f);
        canvas.drawGlyph('c');
        canvas.translate(0.0f, -0.15f);
        break;
    default:
        break;
    }
}

} // namespace

void drawLabel(TextCanvas& canvas, const LabelStyle& style, std::string_view label, float spacing)
{
    const std::string_view text = untilNul(label);
    // Sums glyph widths plus spacing since the last '{'; the ruby reading is placed back by this
    // amount.
    float baseWidth = 0.0f; // width of the current ruby base
    float maxHeight = 0.0f;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = byteAt(text, pos);
        float w = 0.0f;
        float h = 0.0f;
        bool measured = false;
        if (sjisCharLength(text, pos) == 2) {
            const unsigned code = c * 256u + byteAt(text, pos + 1);
            canvas.drawGlyph(code);
            canvas.measureGlyph(code, w, h);
            measured = true;
            pos += 2;
        } else if (c == '\\') {
            drawEscape(canvas, style, byteAt(text, pos + 1), byteAt(text, pos + 2));
            // Only the backslash and its code byte are consumed; the accented character stays for
            // the next iteration.
            pos = std::min(pos + 2, text.size());
        } else if (c == '^' || c == '_') {
            // A trailing ^ or _ with nothing after it draws nothing.
            if (pos + 1 < text.size()) {
                const bool super = c == '^';
                drawScript(canvas, byteAt(text, pos + 1),
                    super ? style.superscriptScale : style.subscriptScale, super);
            }
            pos = std::min(pos + 2, text.size());
        } else if (c == '{') {
            // Starts a new ruby base; braces draw nothing and add no spacing.
            baseWidth = 0.0f;
            ++pos;
            continue;
        } else if (c == '|') {
            std::string reading;
            ++pos;
            while (pos < text.size() && text[pos] != '}') {
                const std::size_t n = sjisCharLength(text, pos);
                if (reading.size() + n > kMaxReading)
                    break;
                reading.append(text.substr(pos, n));
                pos += n;
            }
            const bool closed = pos < text.size() && text[pos] == '}';
            if (style.ruby && style.rubyScale > 0.0f) {
                canvas.pushFrame();
                // Moves back to the start of the base and up by the tallest glyph so far. Dividing
                // by rubyScale spans the base after scaling: a base 2.0 wide at scale 0.5 spreads
                // the reading over 4.0 scaled units.
                canvas.translate(-baseWidth, maxHeight);
                canvas.scale(style.rubyScale, style.rubyScale, 1.0f);
                drawLabelSpread(canvas, style, baseWidth / style.rubyScale, reading);
                canvas.popFrame();
            }
            // An unclosed reading ends the label.
            if (!closed)
                return;
            ++pos;
            continue;
        } else {
            canvas.drawGlyph(c);
            canvas.measureGlyph(c, w, h);
            measured = true;
            ++pos;
        }
        // Escapes and scripts leave w at 0, so baseWidth gains only the spacing for them, and they
        // do not raise maxHeight.
        canvas.translate(spacing, 0.0f);
        baseWidth += w + spacing;
        if (measured)
            maxHeight = std::max(maxHeight, h);
    }
}

int measureLabel(TextCanvas& canvas, std::string_view label, float& width, float& height)
{
    const std::string_view text = untilNul(label);
    width = 0.0f;
    height = 0.0f;
    int count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = byteAt(text, pos);
        unsigned code = c;
        std::size_t n = sjisCharLength(text, pos);
        if (n == 2) {
            code = c * 256u + byteAt(text, pos + 1);
        } else if (c == '{') {
            ++pos;
            continue;
        } else if (c == '|') {
            // The reading does not count; skip through its closing brace.
            while (pos < text.size() && text[pos] != '}')
                pos += sjisCharLength(text, pos);
            pos = std::min(pos + 1, text.size());
            continue;
        }
        float w = 0.0f;
        float h = 0.0f;
        canvas.measureGlyph(code, w, h);
        width += w;
        height = std::max(height, h);
        ++count;
        pos += n;
    }
    return count;
}

void drawLabelSpread(TextCanvas& canvas, const LabelStyle& style, float width, std::string_view text)
{
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    const int n = measureLabel(canvas, text, textWidth, textHeight);
    // Empty text, or text with only braces and readings, draws nothing.
    if (n < 1)
        return;
    if (n == 1) {
        // A single character is centred, e.g. width 3 and glyph width 1 shift it by 1.
        canvas.translate((width - textWidth) / 2.0f, 0.0f);
        drawLabel(canvas, style, text, 0.0f);
    } else {
        // The spare width goes into the n - 1 gaps, e.g. width 10, text width 4 and 3 characters
        // give a spacing of 3.
        drawLabel(canvas, style, text, (width - textWidth) / float(n - 1));
    }
}

namespace {

// Calls glyph(code) for every character of the text up to its NUL byte.
template <typename Glyph> int forEachCharacter(std::string_view label, Glyph glyph)
{
    const std::string_view text = untilNul(label);
    int count = 0;
    // count is the number of characters visited, each one passed to glyph as a one- or two-byte
    // code.
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        const std::size_t n = sjisCharLength(text, pos);
        const unsigned char c = byteAt(text, pos);
        glyph(n == 2 ? c * 256u + byteAt(text, pos + 1) : unsigned(c));
        pos += n;
    }
    return count;
}

} // namespace

void drawPlainLabel(TextCanvas& canvas, std::string_view text)
{
    forEachCharacter(text, [&](unsigned code) { canvas.drawGlyph(code); });
}

int measurePlainLabel(TextCanvas& canvas, std::string_view text, float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    // Returns the character count; width sums the glyph widths and height keeps the tallest.
    return forEachCharacter(text, [&](unsigned code) {
        float w = 0.0f;
        float h = 0.0f;
        canvas.measureGlyph(code, w, h);
        width += w;
        height = std::max(height, h);
    });
}
