#include <foundation/FormatString.h>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(FormatStringTest, AnyLengthAndEmpty)
{
    EXPECT_EQ(formatString("%d-%s-%.2f", 7, "ab", 1.5), "7-ab-1.50");
    const std::string long_(5000, 'q');
    EXPECT_EQ(formatString("<%s>", long_.c_str()), "<" + long_ + ">");
    EXPECT_EQ(formatString("%s", ""), "");
}

TEST(FormatStringTest, FloatTextIsShortAndReadsBackTheSameFloat)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = { { 0.03f, "0.03" }, { 1.0f, "1" }, { 139.54124f, "139.54124" }, { -0.1f, "-0.1" },
        { 0.6666666667f, "0.6666667" }, { 1e-7f, "1e-07" } };
    for (const Case& c : cases) {
        EXPECT_EQ(floatText(c.value), c.text);
        EXPECT_EQ(std::strtof(floatText(c.value).c_str(), nullptr), c.value);
    }
}
