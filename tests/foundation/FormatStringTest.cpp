#include <foundation/FormatString.h>

#include <gtest/gtest.h>

TEST(FormatStringTest, AnyLengthAndEmpty)
{
    EXPECT_EQ(formatString("%d-%s-%.2f", 7, "ab", 1.5), "7-ab-1.50");
    const std::string long_(5000, 'q');
    EXPECT_EQ(formatString("<%s>", long_.c_str()), "<" + long_ + ">");
    EXPECT_EQ(formatString("%s", ""), "");
}
