/*
 * Tests the conversion of byte strings into Lua string literals, in double-quoted and
 * single-quoted forms. The expected outputs show escapes for backslash, both quotes, CR, LF and
 * NUL. Other bytes, including Shift_JIS lead bytes, pass through unchanged, and a 0x5C trail byte
 * is escaped like a backslash. The last test puts every literal into a script for a Lua 5.1
 * interpreter and compares the bytes the interpreter writes back.
 */
#include "tests/support/WaitUntil.h"

#include <foundation/LuaQuote.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LuaQuote, LeavesOrdinaryNamesUnchanged)
{
    EXPECT_EQ(luaQuote("Earth"), "\"Earth\"");
    EXPECT_EQ(luaQuote(""), "\"\"");
    EXPECT_EQ(luaQuote("Planet.Earth 3 (a/b)"), "\"Planet.Earth 3 (a/b)\"");
    EXPECT_EQ(luaQuote("\x92\x6E\x8B\x85"), "\"\x92\x6E\x8B\x85\""); // 地球
}

TEST(LuaQuote, EscapesSpecialBytes)
{
    EXPECT_EQ(luaQuote("a\\b"), "\"a\\\\b\"");
    EXPECT_EQ(luaQuote("\"'"), "\"\\\"\\'\"");
    EXPECT_EQ(luaQuote("a\r\nb"), "\"a\\r\\nb\"");
    // NUL becomes a three-digit decimal escape, so the digit '1' that follows cannot become part
    // of it: the result is \000 followed by 1.
    EXPECT_EQ(luaQuote(std::string("a\0"
                                   "1",
                  3)),
        "\"a\\0001\"");
    // Lua reads bytes, not characters, so it would take the 0x5C trail byte as the start of an
    // escape unless that byte is doubled.
    EXPECT_EQ(luaQuote("\x83\x5C"), "\"\x83\\\\\""); // ソ: trail byte doubled
    EXPECT_EQ(luaSingleQuote("Moon"), "'Moon'");
    EXPECT_EQ(luaSingleQuote("a'b\"c\x83\x5C"), "'a\\'b\\\"c\x83\\\\'");
}

TEST(LuaQuote, SingleQuotedFormEscapesTheSameBytes)
{
    EXPECT_EQ(luaSingleQuote("Spacecraft.Voyager 1"), "'Spacecraft.Voyager 1'");
    // The escaped apostrophe keeps the text inside the literal, so it cannot close the string
    // early and let the rest run as code.
    EXPECT_EQ(luaSingleQuote("a'); os.exit() --"), "'a\\'); os.exit() --'");
    EXPECT_EQ(luaSingleQuote("\x83\x5C\"\n"), "'\x83\\\\\\\"\\n'");
}

// Every literal is read back by a real Lua 5.1 interpreter, which writes the bytes it got.
TEST(LuaQuote, RealLuaReadsBackTheSameBytes)
{
    // The test is skipped, not failed, when no interpreter is installed.
    QString lua = QStandardPaths::findExecutable("lua5.1");
    if (lua.isEmpty())
        GTEST_SKIP() << "lua5.1 interpreter not installed";

    std::vector<std::string> samples = {
        "Earth",
        "\x83\x5C\x95\x5C\x83\x5C", // ソ表ソ: trail bytes 0x5C
        "\x83\x5C\"", // trail byte 0x5C then a quote: must not escape the quote
        "\x83\x5C\n", // trail byte 0x5C then a newline
        "ends with backslash\\",
        std::string("nul\0"
                    "12 inside",
            12),
        "quote \" apostrophe ' cr \r lf \n tab \t",
        "]] [[ -- comment? ]==]",
    };
    std::string all;
    // A sample holding all 256 byte values exercises every escape rule at once.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    samples.push_back(all);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each sample appears in both forms, and the script writes the length, a colon and then the
    // bytes, so a NUL that is lost or added changes the output.
    std::string script = "local out = assert(io.open(arg[1], 'wb'))\nlocal t = {\n";
    for (const auto& s : samples)
        script += "  " + luaQuote(s) + ", " + luaSingleQuote(s) + ",\n";
    script += "}\nfor i = 1, #t do out:write(#t[i], ':', t[i]) end\nout:close()\n";

    QString scriptPath = dir.filePath("quote.lua");
    QString outPath = dir.filePath("out.bin");
    QFile f(scriptPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.data(), qint64(script.size()));
    f.close();

    QProcess p;
    p.start(lua, { scriptPath, outPath });
    // The wait is bounded, so a hung interpreter fails the test instead of blocking it.
    ASSERT_TRUE(p.waitForFinished(kvtest::kHangGuardMs)) << "the end of the Lua interpreter";
    // On a nonzero exit the message shows the interpreter's error text, such as a syntax error
    // caused by a malformed literal.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QFile o(outPath);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    QByteArray got = o.readAll();
    std::string expected;
    for (const auto& s : samples)
        expected += (std::to_string(s.size()) + ":" + s) + (std::to_string(s.size()) + ":" + s);
    EXPECT_EQ(std::string(got.constData(), size_t(got.size())), expected);
}

} // namespace
