// Checks of the committed credit rolls title/credit_roll_E.txt and title/credit_roll_J.txt: layout
// markup that parses, the Japanese roll in CP932, and both up to date with runtime/CREDITS.md.

#include "SkyDataFiles.h"

#include <foundation/Cp932.h>
#include <foundation/Markup.h>

#include <gtest/gtest.h>

namespace {

const std::string kRuntime = KIVORA_RUNTIME_DIR;

std::string readText(const std::string& relative)
{
    const auto bytes = skydata::readBytes(kRuntime + "/" + relative);
    return std::string(bytes.begin(), bytes.end());
}

int lineBreaks(const MarkupText& m)
{
    int n = 0;
    for (const auto& t : m.tokens)
        n += t.kind == MarkupTokenKind::LineBreak;
    return n;
}

} // namespace

TEST(CreditRollData, BothRollsParseAsMarkupWithTheSameLines)
{
    MarkupText english, japanese;
    ASSERT_TRUE(parseMarkup(english, readText("title/credit_roll_E.txt")));
    ASSERT_TRUE(parseMarkup(japanese, readText("title/credit_roll_J.txt")));
    EXPECT_GT(lineBreaks(english), 100);
    EXPECT_EQ(lineBreaks(english), lineBreaks(japanese));
    EXPECT_EQ(english.depth, 0);
    // The rolls are centred and hold no groups (a stray brace would make ruby of a credit).
    ASSERT_FALSE(english.commands.empty());
    EXPECT_EQ(english.commands.front().type, MarkupTokenType::Center);
    for (const auto& t : english.tokens)
        EXPECT_NE(t.kind, MarkupTokenKind::GroupStart);
}

TEST(CreditRollData, JapaneseRollDecodesAsCp932AndEnglishIsAscii)
{
    const std::string jp = readText("title/credit_roll_J.txt");
    const std::string utf8 = cp932ToUtf8(jp);
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "a byte sequence that is not CP932";
    EXPECT_NE(utf8.find("\xE5\xA4\xAA\xE9\x99\xBD\xE7\xB3\xBB"), std::string::npos)
        << "the heading for the Solar System";
    for (unsigned char c : readText("title/credit_roll_E.txt"))
        ASSERT_LT(c, 0x80);
}

TEST(CreditRollData, EnglishRollNamesEverySectionOfTheCreditsFile)
{
    const std::string roll = readText("title/credit_roll_E.txt");
    int sections = 0;
    for (const auto& line : skydata::readLines(kRuntime + "/CREDITS.md"))
        if (line.rfind("## ", 0) == 0) {
            ++sections;
            EXPECT_NE(roll.find(line.substr(3)), std::string::npos)
                << line << " (regenerate the rolls after changing CREDITS.md)";
        }
    EXPECT_GE(sections, 3);
}
