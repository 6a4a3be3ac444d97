/*
 * Lookup tables for constellation abbreviations and Greek letters, with index-to-text accessors
 * that return null out of range, case-insensitive reverse lookups that return the table size when
 * nothing matches, and two small parsers for Bayer letters and Flamsteed numbers. The parsers
 * share the blank, letter and digit tests, which accept ASCII characters only. Both parsers reject
 * any trailing text other than blanks.
 */
#include <foundation/StarDesignation.h>

#include <strings.h>

namespace {

// The position of an entry is its constellation number, so entries must not be sorted or
// reordered; constellationIndex returns the first case-insensitive match.
const char* const kConstellations[kConstellationCount] = {
    "And",
    "Mon",
    "Sgr",
    "Del",
    "Ind",
    "Psc",
    "Lep",
    "Boo",
    "Hya",
    "Eri",
    "Tau",
    "CMa",
    "Lup",
    "UMa",
    "Vir",
    "Ari",
    "Ori",
    "Pic",
    "Cas",
    "Dor",
    "Cnc",
    "Com",
    "Cha",
    "Crv",
    "CrB",
    "Tuc",
    "Aur",
    "Cam",
    "Pav",
    "Cet",
    "Cep",
    "Cen",
    "Mic",
    "CMi",
    "Equ",
    "Vul",
    "UMi",
    "LMi",
    "Crt",
    "Lyr",
    "Cir",
    "Ara",
    "Sco",
    "Tri",
    "Leo",
    "Nor",
    "Sct",
    "Cae",
    "Scl",
    "Gru",
    "Men",
    "Lib",
    "Lac",
    "Hor",
    "Vol",
    "Pup",
    "Mus",
    "Cyg",
    "Oct",
    "Col",
    "Aps",
    "Gem",
    "Peg",
    "Ser",
    "Oph",
    "Her",
    "Per",
    "Vel",
    "Tel",
    "Phe",
    "Ant",
    "Aqr",
    "Hyi",
    "Cru",
    "PsA",
    "CrA",
    "TrA",
    "Sge",
    "Cap",
    "Lyn",
    "Pyx",
    "Dra",
    "Car",
    "CVn",
    "Ret",
    "For",
    "Sex",
    "Aql",
};

// Mu, Nu, Xi and Pi have two letters, which is why parseBayerLetter accepts runs of two or three
// letters. No two entries are equal when case is ignored, so the linear search in greekLetterIndex
// finds exactly one index.
const char* const kGreekAbbrevs[kGreekLetterCount] = {
    "Alp",
    "Bet",
    "Gam",
    "Del",
    "Eps",
    "Zet",
    "Eta",
    "The",
    "Iot",
    "Kap",
    "Lam",
    "Mu",
    "Nu",
    "Xi",
    "Omi",
    "Pi",
    "Rho",
    "Sig",
    "Tau",
    "Ups",
    "Phi",
    "Chi",
    "Psi",
    "Ome",
};

// Alpha 0x83BF to omega 0x83D6 in code order; the code page has no final sigma, so the 24 letters
// are consecutive.
const char kGreekSjis[kGreekLetterCount][3] = {
    "\x83\xBF",
    "\x83\xC0",
    "\x83\xC1",
    "\x83\xC2",
    "\x83\xC3",
    "\x83\xC4",
    "\x83\xC5",
    "\x83\xC6",
    "\x83\xC7",
    "\x83\xC8",
    "\x83\xC9",
    "\x83\xCA",
    "\x83\xCB",
    "\x83\xCC",
    "\x83\xCD",
    "\x83\xCE",
    "\x83\xCF",
    "\x83\xD0",
    "\x83\xD1",
    "\x83\xD2",
    "\x83\xD3",
    "\x83\xD4",
    "\x83\xD5",
    "\x83\xD6",
};

// Lengths are compared first, so strncasecmp never reads past either string, and "Al" does not
// match "Alp". a is a view and need not be terminated.
bool equalsIgnoringCase(std::string_view a, const char* b)
{
    std::string_view bv(b);
    return a.size() == bv.size() && strncasecmp(a.data(), b, a.size()) == 0;
}

// Line ends count as blanks here. The inner skip in parseBayerLetter and the leading skip in
// parseFlamsteedNumber take only space and tab.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when nothing but blanks remains from i on; an i at or past the end gives true.
bool onlyBlanksFrom(std::string_view text, size_t i)
{
    for (; i < text.size(); ++i)
        if (!isBlank(text[i]))
            return false;
    return true;
}

} // namespace

const char* constellationAbbrev(int n)
{
    return n >= 0 && n < kConstellationCount ? kConstellations[n] : nullptr;
}

// An empty view matches nothing, since no entry is empty.
int constellationIndex(std::string_view abbrev)
{
    for (int i = 0; i < kConstellationCount; ++i)
        if (equalsIgnoringCase(abbrev, kConstellations[i]))
            return i;
    return kConstellationCount;
}

const char* greekLetterSjis(int n)
{
    return n >= 0 && n < kGreekLetterCount ? kGreekSjis[n] : nullptr;
}

const char* greekLetterAbbrev(int n)
{
    return n >= 0 && n < kGreekLetterCount ? kGreekAbbrevs[n] : nullptr;
}

int greekLetterIndex(std::string_view abbrev)
{
    for (int i = 0; i < kGreekLetterCount; ++i)
        if (equalsIgnoringCase(abbrev, kGreekAbbrevs[i]))
            return i;
    return kGreekLetterCount;
}

// Example: " Mu1" skips the blank, reads the two letters "Mu" (index 11), reads the digit 1 and
// finds nothing after it, so it returns 11 with superscript 1. "Alp12" fails because the 2 is not
// a blank.
uint8_t parseBayerLetter(std::string_view text, uint8_t& superscript)
{
    // Set first so that every failure path leaves superscript at kNoDesignation; it receives the
    // digit only on success.
    superscript = kNoDesignation;
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    size_t start = i;
    while (i < text.size() && isLetter(text[i]))
        ++i;
    size_t letters = i - start;
    // A run such as "Alpha" is rejected outright, even though its first three letters name a Greek
    // letter.
    if (letters < 2 || letters > 3)
        return kNoDesignation;
    int letter = greekLetterIndex(text.substr(start, letters));
    if (letter >= kGreekLetterCount)
        return kNoDesignation;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    uint8_t digit = kNoDesignation;
    // Only one digit is read; a second digit is left in the text and makes onlyBlanksFrom fail.
    if (i < text.size() && isDigit(text[i]))
        digit = uint8_t(text[i++] - '0');
    if (!onlyBlanksFrom(text, i))
        return kNoDesignation;
    superscript = digit;
    return uint8_t(letter);
}

// Example: " 42a " reads 42, skips the 'a' and sees only a blank, so it returns 42. "1234" fails
// at the fourth digit, and "12ab" fails because only one character is skipped.
int parseFlamsteedNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int value = 0;
    int digits = 0;
    // The cap of three keeps the value at 999 or below and leaves a fourth digit for the check
    // below.
    while (i < text.size() && isDigit(text[i]) && digits < 3) {
        value = value * 10 + (text[i] - '0');
        ++digits;
        ++i;
    }
    if (digits == 0)
        return -1;
    if (i < text.size()) {
        if (isDigit(text[i]))
            return -1; // a fourth digit
        // Any non-digit is skipped here, a letter or punctuation mark included.
        ++i; // one character after the number is skipped
    }
    return onlyBlanksFrom(text, i) ? value : -1;
}
