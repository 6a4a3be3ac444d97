#pragma once
// Bayer and Flamsteed designations of stars: constellation numbers 0..87 (the fixed numbering of the
// star catalogue, not alphabetical) and Greek letters 0..23 (alpha to omega).

#include <cstdint>
#include <string_view>

constexpr int kConstellationCount = 88;
constexpr int kGreekLetterCount = 24;
// The star catalogue's "no letter" / "no superscript" value.
constexpr uint8_t kNoDesignation = 255;

// The three-letter abbreviation of constellation n ("And" for 0), null outside 0..87.
const char* constellationAbbrev(int n);
// The index of an abbreviation compared without regard to case, 88 when unknown.
int constellationIndex(std::string_view abbrev);

// The CP932 lower-case Greek letter n (0 = alpha, 0x83 0xBF) as a terminated string; null for any
// index outside 0..23, among them the catalogue's "no letter" (255, or -1 when read as a signed byte).
const char* greekLetterSjis(int n);
// The abbreviation of Greek letter n ("Alp", "Bet", ..., "Mu", "Nu", "Xi", "Pi", ...), null outside 0..23.
const char* greekLetterAbbrev(int n);
// The index 0..23 of a Greek abbreviation compared without regard to case, 24 when unknown.
int greekLetterIndex(std::string_view abbrev);

// Reads a Bayer letter such as "Alp", "alp 2" or " Mu1": two or three letters naming a Greek letter,
// then, after blanks, an optional single digit (the superscript, kNoDesignation when absent), then
// only blanks. Returns the letter index, or kNoDesignation (superscript too) when the text is not
// such a designation.
uint8_t parseBayerLetter(std::string_view text, uint8_t& superscript);

// Reads a Flamsteed number: after leading blanks, one to three digits; one character after them is
// skipped, then only blanks may follow. -1 when there are no digits, more than three, or other text.
int parseFlamsteedNumber(std::string_view text);
