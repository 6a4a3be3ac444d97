/*
 * Checks the INI reader and writer against small texts and files. parsed feeds text straight to
 * parse, so the lookup and typed-read tests pin how sections, keys and values are matched,
 * trimmed, unquoted and converted. load is tried first on a missing file and then on one just
 * written, with the same object. The writer tests compare every byte of the rewritten text and
 * then read the value back with the reader, so both halves must agree on the format.
 */
#include <core/model/IniFile.h>

#include "tests/support/TemporaryWorkingDirectory.h"

#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Builds a reader from text alone, with no file involved.
IniFile parsed(std::string_view text)
{
    IniFile ini;
    ini.parse(text);
    return ini;
}

TEST(IniFile, LookupRules)
{
    // The input mixes CRLF and LF lines. "[ system ]" matches System once trimmed and compared
    // without case, yet its Other key is never found because lookup stops in the first [System].
    const IniFile ini = parsed("; comment\r\n"
                               "[System]\r\n"
                               "  Language =  Japanese_Ruby  \r\n"
                               "language=English\r\n"
                               "Quoted=\"  a b  \"\r\n"
                               "Single='x'\r\n"
                               "Half=\"x\r\n"
                               "Empty=\r\n"
                               "Path=data\\\\stars\r\n"
                               "Eq=a=b\r\n"
                               "noequals\r\n"
                               "[ system ]\r\n"
                               "Other=1\r\n"
                               "[Window]\n"
                               "Width=800\n");
    // Half keeps its lone quote because quotes are stripped only in matching pairs. Path keeps
    // both backslashes because no escapes are read. Eq splits at the first '='. A line without '='
    // defines no key.
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        { "System", "Language", "Japanese_Ruby" }, // trimmed; first of two keys differing in case
        { "SYSTEM", "LANGUAGE", "Japanese_Ruby" },
        { "System", "Quoted", "  a b  " },
        { "System", "Single", "x" },
        { "System", "Half", "\"x" },
        { "System", "Empty", "" },
        { "System", "Path", "data\\\\stars" },
        { "System", "Eq", "a=b" },
        { "System", "noequals", std::nullopt },
        { "System", "Other", std::nullopt }, // only the first matching section is searched
        { "window", "width", "800" },
        { "Missing", "Width", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_TRUE(ini.hasSection("WINDOW"));
    EXPECT_FALSE(ini.hasSection("Network"));
}

TEST(IniFile, KeysBeforeAnySectionAreIgnored)
{
    const IniFile ini = parsed("Language=English\n[System]\n");
    // A key above every section belongs to none, not even to the empty section name.
    EXPECT_FALSE(ini.value("System", "Language"));
    EXPECT_FALSE(ini.value("", "Language"));
}

TEST(IniFile, TypedReads)
{
    const IniFile ini
        = parsed("[N]\n"
                 "int=42\nneg=-7\nplus=+3\ntrail=12px\nword=abc\nhuge=99999999999\nnhuge=-99999999999\n"
                 "dbl=2.5\nexp=1e-3\ncomma=2,5\ndtrail=2.5x\nnan=nan\ninf=inf\nblank=\n");
    // readInt takes a leading number and ignores a tail such as "px". A value with no digits falls
    // back to the default, and values beyond int range clamp to INT_MAX or INT_MIN.
    struct IntCase {
        const char* key;
        int expected;
    } ints[] = { { "int", 42 }, { "neg", -7 }, { "plus", 3 }, { "trail", 12 }, { "word", -1 },
        { "huge", INT_MAX }, { "nhuge", INT_MIN }, { "blank", -1 }, { "absent", -1 } };
    for (const IntCase& c : ints)
        EXPECT_EQ(ini.readInt("N", c.key, -1), c.expected) << c.key;

    // readDouble is stricter: the whole value must be a finite number. "2,5", "2.5x", nan, inf and
    // blank all give the default.
    struct DoubleCase {
        const char* key;
        double expected;
    } doubles[] = { { "dbl", 2.5 }, { "exp", 1e-3 }, { "int", 42.0 }, { "comma", -9.0 }, { "dtrail", -9.0 },
        { "nan", -9.0 }, { "inf", -9.0 }, { "blank", -9.0 }, { "absent", -9.0 } };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(ini.readDouble("N", c.key, -9.0), c.expected) << c.key;

    EXPECT_EQ(ini.readString("N", "word", "x"), "abc");
    EXPECT_EQ(ini.readString("N", "absent", "fallback"), "fallback");
}

TEST(IniFile, LoadFromFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("kivora.ini").toStdString();

    IniFile ini;
    // A failed load leaves the object empty, so reads fall back to their defaults.
    EXPECT_FALSE(ini.load(path));
    EXPECT_TRUE(ini.isEmpty());
    EXPECT_EQ(ini.readString("System", "Language", "Default"), "Default");

    std::ofstream(path, std::ios::binary) << "[System]\r\nLanguage=English\r\n";
    EXPECT_TRUE(ini.load(path));
    EXPECT_EQ(ini.readString("system", "language", "Default"), "English");
}

} // namespace

// The writer changes only the value the reader reads and keeps every other byte.
TEST(IniFileWriter, ReplacesOnlyTheValueTheReaderReads)
{
    kvtest::TemporaryWorkingDirectory folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        std::string before;
        std::string after; // after setting [System] Language to "English"
    };
    // A value is replaced in place, with the spacing around '=' kept and any trailing "; note"
    // dropped. A missing key goes after the first section's last key, before the blank line. A
    // missing section is appended using the file's own line break, after ending the unterminated
    // "B=2".
    const Case cases[] = {
        { "key in another case", "[SYSTEM]\nlanguage = Japanese ; note\nX=1\n",
            "[SYSTEM]\nlanguage = English\nX=1\n" },
        { "CRLF and CP932 values kept",
            "; c\r\n[System]\r\nName=\x95\x5C\r\nLanguage=\"jp\"\r\nZ=\x83\x5C\r\n",
            "; c\r\n[System]\r\nName=\x95\x5C\r\nLanguage=English\r\nZ=\x83\x5C\r\n" },
        { "missing key", "[System]\nA=1\n\n[Other]\nLanguage=x\n",
            "[System]\nA=1\nLanguage=English\n\n[Other]\nLanguage=x\n" },
        { "missing section", "[Other]\r\nB=2", "[Other]\r\nB=2\r\n[System]\r\nLanguage=English\r\n" },
        { "two sections: the first", "[System]\nA=1\n[System]\nLanguage=x\n",
            "[System]\nA=1\nLanguage=English\n[System]\nLanguage=x\n" },
        { "first of two keys", "[System]\nLanguage=a\nLanguage=b\n",
            "[System]\nLanguage=English\nLanguage=b\n" },
        { "no file", "", "[System]\nLanguage=English\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file lets the "no file" case start with none; every other case writes its
        // own text.
        std::remove("test.ini");
        if (!c.before.empty())
            std::ofstream("test.ini", std::ios::binary) << c.before;
        ASSERT_TRUE(IniFile::writeValue("test.ini", "System", "Language", "English"));
        std::ifstream in("test.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), c.after);
        IniFile read;
        read.load("test.ini");
        EXPECT_EQ(read.readString("System", "Language", ""), "English");
    }

    // Line breaks and NUL would split the line: refused, the file unchanged.
    std::ofstream("test.ini", std::ios::binary) << "[System]\nLanguage=a\n";
    // The NUL case needs the length-3 constructor, because a char pointer would end the string at
    // the NUL.
    for (std::string bad : { std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3) })
        EXPECT_FALSE(IniFile::writeValue("test.ini", "System", "Language", bad));
    std::ifstream in("test.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[System]\nLanguage=a\n");
}

// Whatever the writer is given (but a line break or NUL), the reader reads back as it was given, in
// a file of another section and in one that already holds the key.
TEST(IniFileWriter, TheReaderReadsBackEveryValueAsWritten)
{
    // Each of these would be trimmed, unquoted or cut at '=' or ';' if written bare. setValue must
    // write them so that the reader gives them back unchanged.
    const char* values[] = { "ui/index.html", "@Point(16 16)", " leading blank", "trailing tab\t",
        "\"quoted\"", "'single'", "\"", "\"open only", "a = b ; c", "", "\x95\x5C" };
    // before[1] tells the two texts apart: in the [Other] text its v=1 must survive, and the
    // [Window] text has no Other section.
    for (const std::string before : { "[Other]\nv=1\n", "[Window]\nv= old \n" }) {
        for (const std::string value : values) {
            SCOPED_TRACE("[" + value + "] over " + before);
            std::string text = before;
            ASSERT_TRUE(IniFile::setValue(text, "Window", "v", value));
            IniFile read;
            read.parse(text);
            EXPECT_EQ(read.readString("Window", "v", "absent"), value);
            EXPECT_EQ(read.readString("Other", "v", "absent"), before[1] == 'O' ? "1" : "absent");
        }
    }
}
