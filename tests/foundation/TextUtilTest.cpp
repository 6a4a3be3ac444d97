/*
 * Checks the text helpers: ruby removal, replacement, blank trimming and removal, line key/value
 * readers and splitting. Several cases use a double-byte character whose second byte equals a
 * markup or delimiter byte, checking that only whole characters are matched. The last test ties
 * ListPieces to splitString, so the two must keep giving the same pieces.
 */
#include <foundation/TextUtil.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(TextUtil, StripRuby)
{
    const struct {
        std::string in, out;
    } cases[] = {
        { "{\x8B\xE2\x89\xCD|\x82\xAB\x82\xF1}\x82\xCC\x93\xEA", "\x8B\xE2\x89\xCD\x82\xCC\x93\xEA" },
        { "plain text", "plain text" }, { "{a|}b", "ab" }, { "{a|reading without close", "a" },
        { "x{a|b}y{c|d}z", "xaycz" },
        { "\x83\x7B\x83\x7C\x83\x7D", "\x83\x7B\x83\x7C\x83\x7D" }, // trail bytes { | } kept
        { "{a|\x83\x7D}b", "ab" }, // trail byte '}' inside the reading does not close it
    };
    // A braced group {base|reading} keeps only its base; an unclosed reading drops everything
    // after the bar, so '{a|reading without close' gives 'a'.
    for (const auto& c : cases)
        EXPECT_EQ(stripRuby(c.in), c.out) << c.in;
}

TEST(TextUtil, ReplaceAllAndRemoveBlanks)
{
    std::string s = "aXbXc";
    // Inserted text is not rescanned, so turning X into XX ends after one pass; an empty pattern
    // leaves the string unchanged.
    EXPECT_EQ(replaceAll(s, "X", "XX"), "aXXbXXc");
    std::string t = "abc";
    EXPECT_EQ(replaceAll(t, "", "z"), "abc");
    EXPECT_EQ(removeBlanks(" a\tb\nc d "), "abcd");
}

TEST(TextUtil, TrimBlanks)
{
    const struct {
        std::string in, out;
    } cases[] = {
        { "  a b\\ ", "a b\\ " },
        { " \t a b \t ", "a b" },
        { "a\\\\ ", "a\\\\" }, // even count: the blank is not escaped
        { "\x83\x5C ", "\x83\x5C" }, // trail byte 0x5C does not escape
        { "   ", "" },
        { "", "" },
    };
    // A trailing blank after one backslash is escaped and stays; after two backslashes it is
    // removed.
    for (auto c : cases) {
        std::string s = c.in;
        trimBlanks(s);
        EXPECT_EQ(s, c.out) << '"' << c.in << '"';
    }
}

TEST(TextUtil, LineReaders)
{
    const struct {
        std::string line, value, rest;
    } cases[] = {
        { "Key  one two", "one", "one two" },
        { "Key\tone\ttwo\r\n", "one", "one\ttwo" },
        { " value first", "value", "value first" },
        { "KeyOnly", "", "" },
        { "Key   \r\n", "", "" },
        { "", "", "" },
    };
    // lineValue skips the first word and returns the next; lineRest returns everything from that
    // word on, without trailing blanks or CR LF. A leading blank means an empty key, so the first
    // word becomes the value.
    for (const auto& c : cases) {
        EXPECT_EQ(lineValue(c.line), c.value) << c.line;
        EXPECT_EQ(lineRest(c.line), c.rest) << c.line;
    }
    EXPECT_EQ(lineValueInt("N 42"), 42);
    EXPECT_EQ(lineValueInt("N x"), 0);
    // A value beyond int range clamps to INT_MAX, while text that is not a number gives 0.
    EXPECT_EQ(lineValueInt("N 99999999999"), INT_MAX);
    EXPECT_TRUE(lineValueBool("Flag 1"));
    EXPECT_FALSE(lineValueBool("Flag 0"));
    EXPECT_DOUBLE_EQ(lineValueDouble("R 6378.137"), 6378.137);
    EXPECT_EQ(intToString(-12), "-12");
}

TEST(TextUtil, SplitString)
{
    using V = std::vector<std::string>;
    // Pieces are trimmed and empty ones dropped; with an empty delimiter the whole trimmed text is
    // one piece.
    EXPECT_EQ(splitString("a, b,,c ,", ","), (V { "a", "b", "c" }));
    EXPECT_EQ(splitString("", ","), V {});
    EXPECT_EQ(splitString("Io Europa  Ganymede", " "), (V { "Io", "Europa", "Ganymede" }));
    EXPECT_EQ(splitString(" one ", ""), (V { "one" }));
    // A delimiter equal to a trail byte splits only at real characters.
    EXPECT_EQ(splitString("\x83\x5C"
                          "a\\b",
                  "\\"),
        (V { "\x83\x5C"
             "a",
            "b" }));
}

TEST(TextUtil, ListPiecesAreThePiecesOfSplitStringInPlace)
{
    for (const std::string text : { "", "   ", "All", "Io Europa  Ganymede", " \tIo\t  Europa\\\t ",
             "a\\\\\t b", "\x83\x5C\t\x83\x40 x", "\x83\x5C\t x", "\t\t", "one two three " }) {
        std::vector<std::string> pieces;
        // Each piece must point inside text, so ListPieces yields views without copying and text
        // has to outlive them.
        for (const std::string_view piece : ListPieces(text)) {
            EXPECT_TRUE(
                piece.data() >= text.data() && piece.data() + piece.size() <= text.data() + text.size())
                << "a view into the text";
            pieces.emplace_back(piece);
        }
        EXPECT_EQ(pieces, splitString(text, " ")) << '"' << text << '"';
    }
}

} // namespace
