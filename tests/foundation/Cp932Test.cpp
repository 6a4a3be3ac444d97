/*
 * Checks conversion between code page 932 bytes and UTF-8, both directly and through QString.
 * Known pairs must convert exactly both ways, and NUL bytes must pass through. Bad input is
 * replaced while conversion goes on, and long input must convert the same way as short input.
 */
#include <foundation/Cp932.h>

#include <QString>
#include <gtest/gtest.h>

namespace {

// A case that must convert exactly in both directions, with what labelling it in the failure
// trace.
struct RoundTrip {
    const char* what;
    std::string cp932;
    std::string utf8;
};

// Byte pairs from the code page 932 table.
const RoundTrip kRoundTrips[] = {
    { "ascii with backslash and tilde", "a\\b~c/d.txt", "a\\b~c/d.txt" },
    { "hiragana", "\x82\xA0\x82\xA2", "\xE3\x81\x82\xE3\x81\x84" }, // あい
    { "half-width katakana", "\xB1\xB2\xDF", "\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBE\x9F" }, // ｱｲﾟ
    { "trail byte 0x5C", "\x83\x5C\x95\x5C", "\xE3\x82\xBD\xE8\xA1\xA8" }, // ソ表
    { "trail byte 0x5C then backslash", "\x83\x5C\x5C", "\xE3\x82\xBD\\" },
    { "kanji in ascii", "M31 \x8B\xE2\x89\xCD", "M31 \xE9\x8A\x80\xE6\xB2\xB3" }, // 銀河
    { "windows extension: circled one", "\x87\x40", "\xE2\x91\xA0" }, // ①
    { "fullwidth tilde (wave dash row)", "\x81\x60", "\xEF\xBD\x9E" }, // ～
    { "empty", "", "" },
};

TEST(Cp932, ConvertsBothWaysAndRoundTrips)
{
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932);
        // The QString path must give the same text and lead back to the same bytes.
        QString q = cp932ToQString(c.cp932);
        EXPECT_EQ(q, QString::fromUtf8(c.utf8.data(), qsizetype(c.utf8.size())));
        EXPECT_EQ(qStringToCp932(q), c.cp932);
    }
}

TEST(Cp932, KeepsEmbeddedNulBytes)
{
    // The string is built with an explicit length of 3 because a literal alone would end at the
    // NUL.
    std::string withNul("a\0b", 3);
    EXPECT_EQ(cp932ToUtf8(withNul), withNul);
    EXPECT_EQ(utf8ToCp932(withNul), withNul);
}

TEST(Cp932, ReplacesInvalidInputAndGoesOn)
{
    // These are the UTF-8 bytes of U+FFFD, which decoding from code page 932 puts in place of each
    // bad byte or unassigned pair.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case fromCp932[] = {
        { "lead byte cut short at the end", "ab\x82", "ab" + fffd },
        { "lead byte before a space", "\x82 x", fffd + " x" },
        { "byte that is never a lead",
            "\xFD"
            "a",
            fffd + "a" },
        { "lone 0x80", "\x80", fffd },
        // Lead and trail bytes with no character assigned are one character: the trail byte 0x5C
        // must not come out as a backslash.
        { "unassigned pair with trail byte 0x5C",
            "\x85\x5C"
            "a",
            fffd + "a" },
        { "unassigned pair", "\x81\xAD\x82\xA0", fffd + "\xE3\x81\x82" },
    };
    for (const auto& c : fromCp932) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cp932ToUtf8(c.in), c.out);
    }
    // In the other direction, each unmappable character or broken UTF-8 sequence becomes a single
    // '?'.
    const Case fromUtf8[] = {
        { "character with no cp932 form",
            "a\xE2\x82\xAC"
            "b",
            "a?b" }, // €
        { "emoji",
            "\xF0\x9F\x98\x80"
            "z",
            "?z" },
        { "stray continuation byte",
            "\x80"
            "a",
            "?a" },
        { "sequence cut short in the middle",
            "\xE3\x81"
            "a",
            "?a" },
        { "sequence cut short at the end", "a\xE3\x81", "a?" },
    };
    for (const auto& c : fromUtf8) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8ToCp932(c.in), c.out);
    }
}

TEST(Cp932, ConvertsTextLongerThanOneBlock)
{
    std::string cp932;
    std::string utf8;
    // Each unit is a two-byte pair with trail byte 0x5C plus one ASCII byte, 15000 bytes in all.
    // Pairs recur every three bytes, so one of them straddles an offset such as 4096, since 4096
    // is 3 * 1365 + 1.
    for (int i = 0; i < 5000; ++i) {
        cp932 += "\x83\x5C"
                 "a";
        utf8 += "\xE3\x82\xBD"
                "a";
    }
    EXPECT_EQ(cp932ToUtf8(cp932), utf8);
    EXPECT_EQ(utf8ToCp932(utf8), cp932);
}

} // namespace
