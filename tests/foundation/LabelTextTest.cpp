// One-line labels with ruby, superscripts, subscripts and escapes, checked with the fixed-width
// fake font (every glyph advances 1 unit and is 1 unit high; single-byte ink box 0.8 x 0.7).
#include "tests/foundation/FakeTextCanvas.h"

#include <foundation/LabelText.h>

#include <gtest/gtest.h>

using kvtest::describe;
using kvtest::FakeTextCanvas;

namespace {

// Japanese literals: \x93\xfa\x96\x7b is "日本" (Japan; the trail byte of the second character is
// an opening brace), \x82\xc9\x82\xd9\x82\xf1 "にほん" (its reading), \x83\x5c "ソ" (trail byte
// backslash), \x81\x9b the white circle of the copyright sign.
struct LabelCase {
    const char* name;
    const char* text;
    bool ruby;
    float rubyScale;
    float spacing;
    const char* expected;
};

const LabelCase kCases[] = {
    { "Empty", "", true, 0.5f, 0.0f, "" },
    { "Spacing", "AB", true, 0.5f, 0.5f, "A(0,0) B(1.5,0)" },
    { "RubyAboveBase", "{\x93\xfa\x96\x7b|\x82\xc9\x82\xd9\x82\xf1}A", true, 0.5f, 0.0f,
        "<93fa>(0,0) <967b>(1,0) <82c9>(0,1)x0.5 <82d9>(0.75,1)x0.5 <82f1>(1.5,1)x0.5 A(2,0)" },
    { "RubyAtDefaultScale", "{\x93\xfa\x96\x7b|\x82\xc9\x82\xd9\x82\xf1}", true, 0.3f, 0.0f,
        "<93fa>(0,0) <967b>(1,0) <82c9>(0,1)x0.3 <82d9>(0.85,1)x0.3 <82f1>(1.7,1)x0.3" },
    { "RubyOff", "{\x93\xfa\x96\x7b|\x82\xc9\x82\xd9\x82\xf1}A", false, 0.5f, 0.0f,
        "<93fa>(0,0) <967b>(1,0) A(2,0)" },
    { "UnclosedReadingEndsLabel",
        "A{\x93\xfa|\x82\xc9"
        "B",
        true, 0.5f, 0.0f, "A(0,0) <93fa>(1,0) <82c9>(1,1)x0.5 B(1.5,1)x0.5" },
    { "Subscript", "H_2O", true, 0.5f, 0.0f, "H(0,0) 2(1,0)x0.6 O(1.48,0)" },
    { "Superscript", "x^2", true, 0.5f, 0.0f, "x(0,0) 2(1,0.28)x0.6" },
    { "TrailByteBackslash",
        "\x83\x5c"
        "A",
        true, 0.5f, 0.0f, "<835c>(0,0) A(1,0)" },
    { "CopyrightSign", "\\cA", true, 0.5f, 0.0f, "<819b>(0,0) c(0.28,0.15) A(1.28,0)" },
    { "Umlaut", "\\\"a", true, 0.5f, 0.0f, ".(0,0.8) .(-0.2,0.8) a(0,0)" },
};

class LabelTextCases : public ::testing::TestWithParam<LabelCase> { };

} // namespace

TEST_P(LabelTextCases, PlacesGlyphs)
{
    const LabelCase& c = GetParam();
    LabelStyle style;
    style.ruby = c.ruby;
    style.rubyScale = c.rubyScale;
    FakeTextCanvas canvas;
    drawLabel(canvas, style, c.text, c.spacing);
    EXPECT_EQ(describe(canvas), c.expected) << c.text;
    EXPECT_TRUE(canvas.frames.empty());
    EXPECT_EQ(canvas.frameUnderflows, 0);
}

INSTANTIATE_TEST_SUITE_P(Label, LabelTextCases, ::testing::ValuesIn(kCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelText, MeasuresBaseTextOnly)
{
    struct Case {
        const char* text;
        int glyphs;
        float width;
    } cases[] = {
        { "", 0, 0 },
        { "H_2O", 4, 4 }, // markup bytes count as glyphs
        { "{\x93\xfa\x96\x7b|\x82\xc9\x82\xd9\x82\xf1}A", 3, 3 },
        { "A{\x93\xfa|\x82\xc9", 2, 2 },
        { "\x83\x5c"
          "A",
            2, 2 },
    };
    for (const auto& c : cases) {
        FakeTextCanvas canvas;
        float w = -1.0f;
        float h = -1.0f;
        EXPECT_EQ(measureLabel(canvas, c.text, w, h), c.glyphs) << c.text;
        EXPECT_FLOAT_EQ(w, c.width) << c.text;
        EXPECT_FLOAT_EQ(h, c.glyphs ? 1.0f : 0.0f) << c.text;
    }
}

TEST(LabelText, SpreadCentresOneGlyphAndSpacesMore)
{
    LabelStyle style;
    FakeTextCanvas one;
    drawLabelSpread(one, style, 5.0f, "A");
    EXPECT_EQ(describe(one), "A(2,0)");
    FakeTextCanvas three;
    drawLabelSpread(three, style, 5.0f, "ABC");
    EXPECT_EQ(describe(three), "A(0,0) B(2,0) C(4,0)");
    FakeTextCanvas none;
    drawLabelSpread(none, style, 5.0f, "");
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_EQ(none.frame.x, 0.0f);
}

// A plain label draws every byte as it stands, double-byte characters whole: an underscore, a
// caret, a backslash and braces are glyphs of full size, not markup; the measure counts them all.
TEST(LabelText, PlainLabelTakesNothingForMarkup)
{
    FakeTextCanvas canvas;
    drawPlainLabel(canvas, "L_ref^{\\\x83\x5c");
    EXPECT_EQ(describe(canvas), "L(0,0) _(1,0) r(2,0) e(3,0) f(4,0) ^(5,0) {(6,0) \\(7,0) <835c>(8,0)");
    float w = 0.0f;
    float h = 0.0f;
    EXPECT_EQ(measurePlainLabel(canvas, "L_ref{a|b}", w, h), 10);
    EXPECT_FLOAT_EQ(w, 10.0f);
    EXPECT_FLOAT_EQ(h, 1.0f);
}
