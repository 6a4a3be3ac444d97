/*
 * Checks the star-name helpers: the constellation abbreviation table and its reverse lookup, the
 * Greek letter table in its two-byte and abbreviated forms, and the parsers that turn Bayer
 * letters and Flamsteed numbers into indices. Lookups ignore case, and each failed lookup or parse
 * returns a sentinel value instead of a valid index.
 */
#include <foundation/StarDesignation.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(StarDesignation, ConstellationTable)
{
    EXPECT_STREQ(constellationAbbrev(0), "And");
    EXPECT_STREQ(constellationAbbrev(16), "Ori");
    EXPECT_STREQ(constellationAbbrev(87), "Aql");
    // Index 87 is the last valid one; 88, negatives and larger values all give nullptr.
    EXPECT_EQ(constellationAbbrev(88), nullptr);
    EXPECT_EQ(constellationAbbrev(-1), nullptr);
    EXPECT_EQ(constellationAbbrev(255), nullptr);
    EXPECT_EQ(constellationIndex("ori"), 16);
    EXPECT_EQ(constellationIndex("CVN"), 83);
    // An unknown or empty name gives 88, the first index that constellationAbbrev rejects, so one
    // bound checks both directions.
    EXPECT_EQ(constellationIndex("Xyz"), 88);
    EXPECT_EQ(constellationIndex(""), 88);
    for (int i = 0; i < kConstellationCount; ++i)
        EXPECT_EQ(constellationIndex(constellationAbbrev(i)), i) << i;
}

TEST(StarDesignation, GreekLetters)
{
    EXPECT_STREQ(greekLetterSjis(0), "\x83\xBF"); // alpha
    EXPECT_STREQ(greekLetterSjis(17), "\x83\xD0"); // sigma
    EXPECT_STREQ(greekLetterSjis(23), "\x83\xD6"); // omega
    for (int n : { 24, 255, -1, -128, 1000 })
        EXPECT_EQ(greekLetterSjis(n), nullptr) << n;
    for (int i = 0; i < kGreekLetterCount; ++i) {
        ASSERT_EQ(std::strlen(greekLetterSjis(i)), 2u);
        // The second bytes rise from 0xBF by one per index, so the letters sit contiguously and in
        // order.
        EXPECT_EQ(static_cast<unsigned char>(greekLetterSjis(i)[1]), 0xBF + i);
        EXPECT_EQ(greekLetterIndex(greekLetterAbbrev(i)), i);
    }
    EXPECT_EQ(greekLetterIndex("Mu"), 11);
    EXPECT_EQ(greekLetterIndex("PI"), 15);
    // Full names are not matched: Omega gives 24, the not-found value just past the last letter.
    EXPECT_EQ(greekLetterIndex("Omega"), 24);
    EXPECT_EQ(greekLetterAbbrev(24), nullptr);
}

TEST(StarDesignation, ParsesBayerLetters)
{
    const struct {
        const char* text;
        int letter;
        int superscript;
    } cases[] = {
        { "Alp", 0, 255 },
        { "  \tbet 2", 1, 2 },
        { "Mu1", 11, 1 },
        { "Ome  ", 23, 255 },
        { "Alpha", 255, 255 },
        { "A", 255, 255 },
        { "Xyz", 255, 255 },
        { "Alp 12", 255, 255 },
        { "Alp x", 255, 255 },
        { "", 255, 255 },
    };
    // A letter is an abbreviation after optional blanks, optionally followed by a single digit
    // superscript; 'Alp 12' and 'Alp x' fail, and 255 marks a missing letter or superscript.
    for (const auto& c : cases) {
        // Starting at 0 makes the expected 255 in failing cases show that the parser writes it
        // even when it rejects the text.
        uint8_t superscript = 0;
        EXPECT_EQ(parseBayerLetter(c.text, superscript), c.letter) << c.text;
        EXPECT_EQ(superscript, c.superscript) << c.text;
    }
}

TEST(StarDesignation, ParsesFlamsteedNumbers)
{
    const struct {
        const char* text;
        int number;
    } cases[] = {
        { "61", 61 },
        { "  7", 7 },
        { "140 ", 140 },
        { "12a", 12 },
        { "12a  ", 12 },
        { "12ab", -1 },
        { "1234", -1 },
        { "", -1 },
        { "x1", -1 },
    };
    // Up to three digits with one optional letter suffix and surrounding blanks are accepted;
    // '12ab', '1234', empty text and text starting with a letter give -1.
    for (const auto& c : cases)
        EXPECT_EQ(parseFlamsteedNumber(c.text), c.number) << c.text;
}

} // namespace
