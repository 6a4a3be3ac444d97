// The NGC/IC catalogue: the committed files, the name lines, and fixtures of both files with
// repeated numbers, IC names, blank names, CRLF and broken records.

#include <deepsky/NgcCatalog.h>

#include "DeepSkyTestSupport.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dstest;

namespace {

// One 21-byte record.
void ngcRecord(Bytes& b, int16_t number, bool ngc, float ra, float dec)
{
    b.u8(uint16_t(number) & 0xFF).u8(uint16_t(number) >> 8).u8(ngc ? 1 : 0).f32(ra).f32(dec);
    b.u8(7).f32(1.5f).f32(2.5f).u8(9);
}

// A names line: the name padded to column 36, the catalogue letter, the number text from 37.
std::string nameLine(const std::string& name, char catalogue, const std::string& number)
{
    std::string line = name;
    line.resize(36, ' ');
    return line + catalogue + number;
}

} // namespace

TEST(NgcCatalogData, CommittedFiles)
{
    NgcCatalog catalog;
    ASSERT_TRUE(catalog.load(runtimeData("ngc.dat")));
    ASSERT_TRUE(catalog.loadNames(runtimeData("names.dat")));
    EXPECT_EQ(catalog.ngc().size(), 7572u);
    EXPECT_EQ(catalog.ic().size(), 5000u);
    int namedNgc = 0, namedIc = 0;
    for (const auto& [n, e] : catalog.ngc())
        namedNgc += !e.name.empty();
    for (const auto& [n, e] : catalog.ic())
        namedIc += !e.name.empty();
    EXPECT_EQ(namedNgc, 192);
    EXPECT_EQ(namedIc, 17);
    // M19's number is " 6273": "%4hd" skips the blank.
    ASSERT_NE(catalog.findNgc(6273), nullptr);
    EXPECT_EQ(catalog.findNgc(6273)->name, "M19");
    const NgcEntry* m42 = catalog.findNgc(1976);
    ASSERT_NE(m42, nullptr);
    EXPECT_EQ(NgcCatalog::label(*m42), " NGC1976(M42 Great Orion Nebula)");
    EXPECT_NEAR(m42->ra, 83.82, 0.05);
    EXPECT_NEAR(m42->dec, -5.39, 0.05);
}

TEST(NgcCatalogFiles, NameLines)
{
    const struct {
        std::string line;
        bool read;
        bool ic;
        int16_t number;
        std::string name;
    } cases[] = {
        { nameLine("Orion Nebula", 'N', " 1976"), true, false, 1976, "Orion Nebula" },
        { nameLine("Some Cluster", 'I', "2391"), true, true, 2391, "Some Cluster" },
        { nameLine("", 'N', " 7000"), true, false, 7000, "" }, // blank name
        { nameLine(std::string(35, 'x') + "y", 'N', "12"), true, false, 12, std::string(35, 'x') },
        { nameLine("Wide", 'N', "123456"), true, false, 1234, "Wide" }, // at most 4 characters
        { nameLine("No number", 'N', "  "), false, false, 0, "" },
        { nameLine("Letters", 'N', "abc"), false, false, 0, "" },
        { "Short line", false, false, 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        bool ic = false;
        int16_t number = 0;
        std::string name;
        ASSERT_EQ(parseNgcNameLine(c.line, ic, number, name), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(ic, c.ic);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(name, c.name);
    }
}

TEST(NgcCatalogFiles, RecordsAndNames)
{
    kvtest::TemporaryWorkingDirectory folder;
    Bytes b;
    ngcRecord(b, 1976, true, 83.8f, -5.4f);
    ngcRecord(b, 1976, true, 10.0f, 10.0f); // a repeated number keeps the first record
    ngcRecord(b, 1976, false, 50.0f, 20.0f); // the IC object of the same number
    ngcRecord(b, 224, true, NAN, 41.0f); // skipped
    ngcRecord(b, 7000, true, 314.0f, 44.0f);
    ngcRecord(b, 6000, true, 1.0f, 2.0f);
    b.u8(1).u8(2).u8(3); // a short final record: dropped
    ASSERT_TRUE(b.write("ngc.dat"));
    ASSERT_TRUE(writeText("names.dat",
        nameLine("Orion Nebula", 'N', " 1976") + "\r\n" + nameLine("IC Name", 'I', " 1976") + "\r\n"
            + nameLine("Unknown", 'N', " 1234") + "\n" + nameLine("", 'N', " 7000") + "\n"
            + nameLine("Later", 'N', " 6000") + "\n" + nameLine("Latest", 'N', " 6000")));

    NgcCatalog catalog;
    ASSERT_TRUE(catalog.load("ngc.dat"));
    ASSERT_TRUE(catalog.loadNames("names.dat"));
    EXPECT_EQ(catalog.ngc().size(), 3u);
    EXPECT_EQ(catalog.ic().size(), 1u);
    const NgcEntry& m42 = *catalog.findNgc(1976);
    EXPECT_FLOAT_EQ(m42.ra, 83.8f);
    EXPECT_EQ(m42.catalogue, 1);
    EXPECT_EQ(m42.extra1, 7);
    EXPECT_FLOAT_EQ(m42.extra3, 2.5f);
    EXPECT_EQ(m42.extra4, 9);
    EXPECT_EQ(m42.name, "Orion Nebula"); // CR not part of it
    EXPECT_EQ(catalog.findIc(1976)->name, "IC Name");
    EXPECT_EQ(catalog.findNgc(224), nullptr);
    EXPECT_EQ(catalog.findNgc(7000)->name, "");
    EXPECT_EQ(catalog.findNgc(6000)->name, "Latest");
    EXPECT_EQ(NgcCatalog::label(m42), " NGC1976(Orion Nebula)");

    // A missing file leaves everything as it was.
    EXPECT_FALSE(catalog.load("missing.dat"));
    EXPECT_FALSE(catalog.loadNames("missing.dat"));
    EXPECT_EQ(catalog.ngc().size(), 3u);
}
