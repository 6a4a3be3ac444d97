// Layout rules of marked-up text blocks, checked with a fixed-width fake font (every glyph 1 unit
// wide and high), so that each expected position can be worked out by hand.
#include "tests/foundation/FakeTextCanvas.h"

#include <foundation/TextLayout.h>

#include <gtest/gtest.h>

#include <string>

using kvtest::describe;
using kvtest::FakeTextCanvas;

namespace {

enum class Box { None, Centered, Right, Justified };

struct LayoutCase {
    const char* name;
    const char* markup;
    Box box;
    float boxWidth;
    const char* expected;
};

// Japanese literals: \x93\xfa\x96\x7b is "日本" (Japan), \x82\xc9\x82\xd9\x82\xf1 "にほん" (its
// reading), \x83\x5c "ソ", whose trail byte is a backslash.
const LayoutCase kCases[] = {
    { "TwoLinesLastOnOrigin", "AB\\\\CDE", Box::None, 0, "A(0,1) B(1,1) C(0,0) D(1,0) E(2,0)" },
    { "BlankLineBreaks", "AB\n\nC", Box::None, 0, "A(0,1) B(1,1) C(0,0)" },
    { "CenterFirstTokenOnly", "\\Center ABCD\\\\ABCDEFGHIJ\\\\AB", Box::None, 0,
        "A(3,2) B(4,2) C(5,2) D(6,2) A(0,1) B(1,1) C(2,1) D(3,1) E(4,1) F(5,1) G(6,1) H(7,1) I(8,1) J(9,1) "
        "A(0,0) B(1,0)" },
    { "RightAligned", "\\Right AB\\\\ABCD", Box::None, 0, "A(2,1) B(3,1) A(0,0) B(1,0) C(2,0) D(3,0)" },
    // The centre offset multiplies the scaled difference by the text scale again: (6 - 2) * 2 / 2.
    { "CenterOffsetScaledTwice", "\\Size[2]AAA\\\\\\Center A", Box::None, 0,
        "A(0,2)x2 A(2,2)x2 A(4,2)x2 A(4,0)x2" },
    { "KintouSpreadsFiveGlyphs", "\\Kintou ABCDE\\\\ABCDEFG", Box::None, 0,
        "A(0,1) B(1.5,1) C(3,1) D(4.5,1) E(6,1) A(0,0) B(1,0) C(2,0) D(3,0) E(4,0) F(5,0) G(6,0)" },
    { "KintouSingleGlyphMovesRight", "\\Kintou A\\\\ABCDE", Box::None, 0,
        "A(4,1) A(0,0) B(1,0) C(2,0) D(3,0) E(4,0)" },
    { "SizeAndRsize", "\\Size[2]A\\Rsize[0.5]BC", Box::None, 0, "A(0,0)x2 B(2,0) C(3,0)" },
    { "TableColumns", "\\Table[5,3]AB&C&D", Box::None, 0, "A(0,0) B(1,0) C(5,0) D(6,0)" },
    { "TableColumnsScaled", "\\Size[2]\\Table[5,3]A&B", Box::None, 0, "A(0,0)x2 B(10,0)x2" },
    { "Hspace", "A\\Hspace[2]B", Box::None, 0, "A(0,0) B(3,0)" },
    { "NegativeHspaceMovesLineStart", "\\Hspace[-1]A\\\\B", Box::None, 0, "A(-1,1) B(-1,0)" },
    { "VspaceMovesDown", "A\\Vspace[1]B", Box::None, 0, "A(0,0) B(1,-1)" },
    { "VspaceScaled", "\\Size[2]A\\Vspace[1]B", Box::None, 0, "A(0,0)x2 B(2,-2)x2" },
    { "SuperAndSubscriptDoNothing", "A^B_C", Box::None, 0, "A(0,0) B(1,0) C(2,0)" },
    { "RubyOverDoubleByteWord", "{\x93\xfa\x96\x7b|\x82\xc9\x82\xd9\x82\xf1}A", Box::None, 0,
        "<93fa>(0,0) <967b>(1,0) <82c9>(0,1)x0.5 <82d9>(0.75,1)x0.5 <82f1>(1.5,1)x0.5 A(2,0)" },
    { "RubySingleGlyphCentred", "{\x93\xfa\x96\x7b|\x82\xc9}", Box::None, 0,
        "<93fa>(0,0) <967b>(1,0) <82c9>(0.75,1)x0.5" },
    { "RubyRaisesLineAboveNextLine", "{\x93\xfa|\x82\xc9}\\\\B", Box::None, 0,
        "<93fa>(0,1) <82c9>(0.25,2)x0.5 B(0,0)" },
    { "TrailByteBackslashInWord",
        "\x83\x5c"
        "A\\\\B",
        Box::None, 0, "<835c>(0,1) A(1,1) B(0,0)" },
    { "CenteredBox", "AB", Box::Centered, 6, "A(2,0) B(3,0)" },
    { "RightBox", "AB", Box::Right, 6, "A(4,0) B(5,0)" },
    { "JustifiedBox", "ABC", Box::Justified, 7, "A(0,0) B(3,0) C(6,0)" },
};

class TextLayoutCases : public ::testing::TestWithParam<LayoutCase> { };

} // namespace

TEST_P(TextLayoutCases, PlacesGlyphs)
{
    const LayoutCase& c = GetParam();
    TextLayout layout;
    ASSERT_TRUE(parseMarkup(layout, c.markup)) << c.markup;
    FakeTextCanvas canvas;
    switch (c.box) {
    case Box::None:
        layout.draw(canvas);
        break;
    case Box::Centered:
        layout.drawBoxCentered(c.boxWidth, canvas);
        break;
    case Box::Right:
        layout.drawBoxRight(c.boxWidth, canvas);
        break;
    case Box::Justified:
        layout.drawBoxJustified(c.boxWidth, canvas);
        break;
    }
    EXPECT_EQ(describe(canvas), c.expected) << "markup: " << c.markup;
    EXPECT_EQ(canvas.colors.size(), 0u);
    EXPECT_EQ(canvas.colorUnderflows, 0);
    EXPECT_EQ(canvas.frames.size(), 0u);
    EXPECT_EQ(canvas.frameUnderflows, 0);
}

INSTANTIATE_TEST_SUITE_P(Layout, TextLayoutCases, ::testing::ValuesIn(kCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, MeasuresBlocksAndGroups)
{
    struct Case {
        const char* markup;
        int lines;
        Vector3f extent;
    } cases[] = {
        { "", 1, { 0, 0, 0 } },
        { "AB\\\\CDE", 2, { 3, 1, -1 } },
        { "A\\\\B\\\\C", 3, { 1, 1, -2 } },
        // The ruby reading (half size) stacks on the base: height 1 + 0.5.
        { "{\x93\xfa\x96\x7b|\x82\xc9\x82\xd9\x82\xf1}", 1, { 2, 1.5f, 0 } },
        { "A\\Vspace[1]B", 1, { 2, 2, 0 } },
        { "\\Table[5,3]ABCDEFGHIJ", 1, { 8, 1, 0 } },
        { "A\\Cdot B\\c", 1, { 4, 1, 0 } },
        { "\\Size[2]AB\\\\C", 2, { 4, 2, -2 } },
        { "A\\Size[2]B\\\\C", 2, { 3, 2, -2 } },
    };
    for (const auto& c : cases) {
        TextLayout layout;
        ASSERT_TRUE(parseMarkup(layout, c.markup)) << c.markup;
        FakeTextCanvas canvas;
        std::size_t index = 0;
        Vector3f extent;
        EXPECT_EQ(layout.measure(index, canvas, extent), c.lines) << c.markup;
        EXPECT_EQ(index, layout.tokens.size()) << c.markup;
        EXPECT_FLOAT_EQ(extent.x, c.extent.x) << c.markup;
        EXPECT_FLOAT_EQ(extent.y, c.extent.y) << c.markup;
        EXPECT_FLOAT_EQ(extent.z, c.extent.z) << c.markup;
        EXPECT_TRUE(canvas.glyphs.empty()) << "measuring draws nothing: " << c.markup;
        // A draw that ends at another text scale does not change the next measure.
        layout.draw(canvas);
        index = 0;
        Vector3f again;
        layout.measure(index, canvas, again);
        EXPECT_EQ(again, extent) << c.markup;
    }
}

TEST(TextLayout, SymbolsAreDrawnAndAdvance)
{
    TextLayout layout;
    ASSERT_TRUE(parseMarkup(layout, "A\\Cdot B\\c"));
    FakeTextCanvas canvas;
    layout.draw(canvas);
    EXPECT_EQ(describe(canvas), "A(0,0) B(2,0) c(3,0.1)");
    ASSERT_EQ(canvas.shapes.size(), 2u);
    // The dot: a fan about (0.5, 0.3) of its one-unit cell, radius 0.1.
    const auto& dot = canvas.shapes[0];
    EXPECT_TRUE(dot.fan);
    ASSERT_EQ(dot.points.size(), 14u);
    EXPECT_FLOAT_EQ(dot.points[0].x, 1.5f);
    EXPECT_FLOAT_EQ(dot.points[0].y, 0.3f);
    EXPECT_FLOAT_EQ(dot.points[1].x, 1.6f);
    // The copyright ring: a strip between radii 0.35 and 0.45 about (3.5, 0.3).
    const auto& ring = canvas.shapes[1];
    EXPECT_FALSE(ring.fan);
    ASSERT_EQ(ring.points.size(), 26u);
    EXPECT_FLOAT_EQ(ring.points[0].x, 3.85f);
    EXPECT_FLOAT_EQ(ring.points[1].x, 3.95f);
}

TEST(TextLayout, ColorsAreRestoredAndNeverUnderflow)
{
    struct Case {
        const char* markup;
        bool parses;
        const char* reds; // red component of each drawn glyph, one digit each
    } cases[] = {
        { "\\Color[1,0,0]A", true, "1" },
        { "{\\Color[0,0,0]A\\Color[0.5]B}C", true, "001" },
        { "\\Color[0]A{\\Color[1]B}C", true, "010" },
        // Unclosed group: the parse fails, the tokens read so far still draw, and every colour
        // save is undone.
        { "\\Color[0]A{B\\Color[1,0,0]C", false, "001" },
        { "{{\\Color[0]A", false, "0" },
    };
    for (const auto& c : cases) {
        TextLayout layout;
        EXPECT_EQ(parseMarkup(layout, c.markup), c.parses) << c.markup;
        FakeTextCanvas canvas;
        for (int i = 0; i < 3; ++i) {
            canvas.glyphs.clear();
            layout.draw(canvas);
            EXPECT_EQ(canvas.colors.size(), 0u) << c.markup;
            EXPECT_EQ(canvas.colorUnderflows, 0) << c.markup;
        }
        std::string reds;
        for (const auto& g : canvas.glyphs)
            reds += g.red == 1.0f ? '1' : '0';
        EXPECT_EQ(reds, c.reds) << c.markup;
        EXPECT_EQ(canvas.color[0], 1.0f) << "colour after the draw: " << c.markup;
    }
}

TEST(TextLayout, UnclosedGroupDrawsWhatWasRead)
{
    TextLayout layout;
    EXPECT_FALSE(parseMarkup(layout, "A{B\\\\C"));
    FakeTextCanvas canvas;
    layout.draw(canvas);
    // The group holds two lines, so the first line of the block is two units high.
    EXPECT_EQ(describe(canvas), "A(0,0) B(1,0) C(1,-1)");
    EXPECT_EQ(canvas.frameUnderflows, 0);
}
