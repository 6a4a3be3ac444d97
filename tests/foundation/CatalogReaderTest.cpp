/*
 * Checks the catalog reader against real temporary files. readCatalogLine skips lines that start
 * with '%' and returns data in fixed-size pieces padded with spaces and closed by a NUL.
 * extractColumn cuts a column range out of a line and trims it.
 */
#include <foundation/CatalogReader.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// A temporary file with the given bytes, open for reading.
struct TempFile {
    std::FILE* f;
    // Reads start at the first byte because the constructor rewinds after writing, and tmpfile
    // removes the file when the destructor closes it.
    explicit TempFile(const std::string& bytes)
        : f(std::tmpfile())
    {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
    }
    ~TempFile() { std::fclose(f); }
};

TEST(CatalogReader, ReadsPadsAndSplitsLines)
{
    TempFile file("% header\n12 ab\n%x\n123456789\r\nlast");
    char buffer[8];
    // The buffer is filled with 'z' so any padding or terminator seen afterwards must have been
    // written by the reader.
    std::memset(buffer, 'z', sizeof buffer);

    ASSERT_TRUE(readCatalogLine(file.f, buffer, 8));
    // The 6 characters of "12 ab\n" leave room in a buffer of 8 for one space of padding and the
    // closing NUL.
    EXPECT_EQ(std::string(buffer, 8), std::string("12 ab\n ") + '\0');
    ASSERT_TRUE(readCatalogLine(file.f, buffer, 8)); // long line split, comment line skipped before
    EXPECT_EQ(std::string(buffer), "1234567");
    ASSERT_TRUE(readCatalogLine(file.f, buffer, 8));
    EXPECT_EQ(std::string(buffer), "89\n    "); // CR dropped
    ASSERT_TRUE(readCatalogLine(file.f, buffer, 8));
    EXPECT_EQ(std::string(buffer), "last   ");
    EXPECT_FALSE(readCatalogLine(file.f, buffer, 8));
}

TEST(CatalogReader, OnlyCommentsYieldNothing)
{
    TempFile file("%a\n%" + std::string(500, 'b') + "\n%c");
    char buffer[16];
    EXPECT_FALSE(readCatalogLine(file.f, buffer, 16));
    TempFile empty("");
    EXPECT_FALSE(readCatalogLine(empty.f, buffer, 16));
    TempFile one("x\n");
    // A buffer of 1 has room only for the NUL, so no data can be returned even though a data line
    // exists.
    EXPECT_FALSE(readCatalogLine(one.f, buffer, 1));
}

TEST(CatalogReader, ExtractsColumns)
{
    const struct {
        const char* line;
        int start, end;
        bool ok;
        const char* out;
    } cases[] = {
        { "  42 ", 0, 4, true, "42" },
        { "  42 ", 0, 1, false, "" },
        { "abc", 2, 1, false, "" },
        { "ab cd", 1, 3, true, "b c" },
        { "ab", 0, 9, true, "ab" }, // past the end reads as blanks
        { "ab", 4, 9, false, "" },
        { "\t7\n", 0, 2, true, "7" },
        { "xy", -3, 0, true, "x" },
        { "  7 ", 0, INT_MAX, true, "7" },
        { "   ", 0, INT_MAX, false, "" },
        { "", 0, 5, false, "" },
    };
    for (const auto& c : cases) {
        // The output is preset so that the failing cases prove it gets cleared.
        std::string out = "garbage";
        EXPECT_EQ(extractColumn(c.line, c.start, c.end, out), c.ok)
            << c.line << ' ' << c.start << ' ' << c.end;
        EXPECT_EQ(out, c.out) << c.line << ' ' << c.start << ' ' << c.end;
    }
}

} // namespace
