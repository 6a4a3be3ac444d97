/*
 * Checks the text formatting helpers: formatString builds text of any length, sameFormatArguments
 * compares two format strings by the arguments they take, and floatText and doubleText write the
 * shortest text that reads back to the same value.
 */
#include <foundation/FormatString.h>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(FormatStringTest, AnyLengthAndEmpty)
{
    EXPECT_EQ(formatString("%d-%s-%.2f", 7, "ab", 1.5), "7-ab-1.50");
    // A 5000-character argument must come back whole, so the result is not held to a short fixed
    // length.
    const std::string long_(5000, 'q');
    EXPECT_EQ(formatString("<%s>", long_.c_str()), "<" + long_ + ">");
    EXPECT_EQ(formatString("%s", ""), "");
}

TEST(FormatStringTest, SameArgumentsComparesTheConversionsOnly)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Only the conversions count: "%d" and "%ld" differ because they take arguments of different
    // sizes, while "%%" takes none and matches however it is spaced.
    const Case cases[] = {
        { "%d deg", "%d Grad", true },
        { "%d deg", "%3i\xE5\xBA\xA6", true }, // flags, widths and text may differ
        { "%d deg", "%s deg", false },
        { "%d deg", "deg", false },
        { "%d deg", "%d %d deg", false },
        { "%d deg", "%ld deg", false },
        { "%d deg", "%f deg", false },
        { "%.2f AU", "%g AU", true },
        { "%.*f", "%.3f", false }, // '*' takes an int
        { "%.*f", "%*.*f", false },
        { "%d%%", "%d %%", true },
        { "%d", "%n", false },
        { "%d", "%1$d", false }, // positional arguments only when identical
        { "%1$d", "%1$d", true },
        { "%d", "%", false }, // a conversion that does not end
        { "100%", "100%", true },
        { "", "", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameFormatArguments(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(FormatStringTest, FloatTextIsShortAndReadsBackTheSameFloat)
{
    struct Case {
        float value;
        const char* text;
    };
    // 0.6666666667f comes out as "0.6666667": only as many digits as reading the float back needs,
    // not every digit of the literal.
    const Case cases[] = { { 0.03f, "0.03" }, { 1.0f, "1" }, { 139.54124f, "139.54124" }, { -0.1f, "-0.1" },
        { 0.6666666667f, "0.6666667" }, { 1e-7f, "1e-07" } };
    for (const Case& c : cases) {
        EXPECT_EQ(floatText(c.value), c.text);
        EXPECT_EQ(std::strtof(floatText(c.value).c_str(), nullptr), c.value);
    }
}

TEST(FormatStringTest, DoubleTextIsShortAndReadsBackTheSameDouble)
{
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is a different double from 0.3, so its shortest text that reads back exactly needs
    // 17 digits.
    const Case cases[]
        = { { 3.0, "3" }, { 0.1, "0.1" }, { 2451545.25, "2451545.25" }, { 1.0 / 3.0, "0.3333333333333333" },
              { 0.1 + 0.2, "0.30000000000000004" }, { -2.5e-300, "-2.5e-300" } };
    for (const Case& c : cases) {
        EXPECT_EQ(doubleText(c.value), c.text);
        EXPECT_EQ(std::strtod(doubleText(c.value).c_str(), nullptr), c.value);
    }
}
