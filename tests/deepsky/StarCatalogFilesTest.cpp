// Reading the star files from small fixtures: the binary catalogue (filter, placement, cut and
// non-finite records, duplicates), the names and the exoplanet hosts, and the lookups of numbers
// the catalogue does not hold.

#include <deepsky/StarCatalog.h>

#include "StarFixtures.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <foundation/Units.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace startest;

namespace {

class StarFiles : public ::testing::Test {
protected:
    kvtest::TemporaryWorkingDirectory folder;
};

TEST_F(StarFiles, ParallaxFilterKeepsStarsAtAboutTwiceTheirError)
{
    // 0.575 x parallax < |error| drops a star, compared in single precision: HIP 46552's stored
    // values (1.6, 0.92) give 0.92000002 on both sides and keep it (double arithmetic would drop it).
    struct Case {
        int32_t hip;
        float parallax, error;
        bool kept;
    } cases[] = {
        { 1, 10.0f, 5.75f, true }, { 2, 10.0f, 5.76f, false },
        { 3, 10.0f, -5.76f, false }, // the error counts by its size
        { 46552, 1.6f, 0.92f, true },
        { 5, -3.0f, 0.0f, false }, // a parallax that is not positive never passes
        { 6, 0.0f, 0.0f, false }, { 107259, 0.55f, 10.0f, true }, // kept whatever its error
        { 107259, -0.55f, 0.1f, false }, // but not without a positive parallax
    };
    for (const auto& c : cases) {
        HipLine l;
        l.hip = c.hip;
        l.parallax = c.parallax;
        l.parallaxError = c.error;
        writeFile("hip.dat", hipRecordBytes(l));
        StarCatalog catalog;
        ASSERT_TRUE(catalog.load("hip.dat"));
        EXPECT_EQ(catalog.count(), c.kept ? 1 : 0) << c.hip << " " << c.parallax << " " << c.error;
        EXPECT_EQ(catalog.contains(c.hip), c.kept) << c.hip;
    }
}

TEST_F(StarFiles, StarsArePlacedWithTheirLuminosityAndTemperature)
{
    // 10 mas is 100 pc; V 5 at 100 pc is absolute magnitude 0, luminosity 1. RA 90, Dec 0 is the
    // equatorial y axis, which the obliquity turns towards -z of the ecliptic scene frame.
    HipLine a { .hip = 10, .ra = 90.0f, .dec = 0.0f, .parallax = 10.0f, .v = 5.0f, .bv = 0.0f };
    HipLine b { .hip = 11, .ra = 0.0f, .dec = 90.0f, .parallax = 100.0f, .v = 0.0f, .bv = 0.65f };
    HipLine c {
        .hip = 12, .ra = 0.0f, .dec = 0.0f, .parallax = 1.0f, .parallaxError = 0.1f, .v = 10.0f, .bv = 1.5f
    };
    c.binary = 1;
    c.flamsteed = 61;
    c.bayer = 3;
    c.superscript = 2;
    c.constellation = 57;
    c.component = 'B';
    writeFile("hip.dat", hipFileBytes({ a, b, c }));
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    ASSERT_EQ(catalog.count(), 3);

    const StarRecord& s = catalog.starAt(0);
    EXPECT_NEAR(s.position.x, 0.0, 1e-9);
    EXPECT_NEAR(s.position.y, 100.0 * kCosObliquity, 1e-9);
    EXPECT_NEAR(s.position.z, 100.0 * kSinObliquity, 1e-9);
    EXPECT_NEAR(s.luminosity, 1.0f, 1e-6f);
    EXPECT_NEAR(s.luminosityRoot, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s.temperature, 10000.0f);
    EXPECT_EQ(s.nameIndex, -1);
    EXPECT_TRUE(catalog.labelsOf(0).empty());

    // The celestial pole at 10 pc: luminosity 10^(-0.4 (0 + 5 - 5)) = 1; B-V 0.65 about 5290 K.
    const StarRecord& p = catalog.starAt(1);
    EXPECT_NEAR(p.position.y, -10.0 * kSinObliquity, 1e-9);
    EXPECT_NEAR(p.position.z, 10.0 * kCosObliquity, 1e-9);
    EXPECT_NEAR(p.luminosity, 1.0f, 1e-6f);
    EXPECT_NEAR(p.temperature, 5289.855f, 0.01f);

    const StarRecord& d = catalog.starAt(2);
    EXPECT_NEAR(d.position.x, 1000.0, 1e-9);
    EXPECT_NEAR(d.luminosity, 1.0f, 1e-6f); // V 10 at 1000 pc
    EXPECT_EQ(d.binaryMark(), 1);
    EXPECT_EQ(d.flamsteed, 61);
    EXPECT_EQ(d.bayerLetter, 3);
    EXPECT_EQ(d.bayerSuperscript, 2);
    EXPECT_EQ(d.constellation, 57);
    EXPECT_EQ(d.component, 'B');
}

TEST_F(StarFiles, CutAndNonFiniteRecordsDropOnlyThemselves)
{
    HipLine good { .hip = 1 };
    HipLine nan { .hip = 2 };
    nan.v = std::numeric_limits<float>::quiet_NaN();
    HipLine inf { .hip = 3 };
    inf.ra = std::numeric_limits<float>::infinity();
    HipLine last { .hip = 4 };
    const std::string bytes
        = hipFileBytes({ good, nan, inf, last }) + hipRecordBytes({ .hip = 5 }).substr(0, 44);
    writeFile("hip.dat", bytes);
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    ASSERT_EQ(catalog.count(), 2);
    EXPECT_EQ(catalog.starAt(0).hip, 1);
    EXPECT_EQ(catalog.starAt(1).hip, 4);
    EXPECT_FALSE(catalog.contains(2));
    EXPECT_FALSE(catalog.contains(5));

    // A file shorter than one record holds no star; an empty file too.
    writeFile("short.dat", bytes.substr(0, 20));
    ASSERT_TRUE(catalog.load("short.dat"));
    EXPECT_EQ(catalog.count(), 0);
}

TEST_F(StarFiles, MissingFilesLeaveEverythingAsItWas)
{
    writeFile("hip.dat", hipFileBytes({ { .hip = 1 }, { .hip = 2 } }));
    writeFile("names.dat", nameLine(1, '*', "One") + "\n");
    writeFile("hosts.dat", "HIP 1          1\n");
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    ASSERT_TRUE(catalog.loadNames("names.dat"));
    ASSERT_TRUE(catalog.loadExoplanetHosts("hosts.dat"));
    EXPECT_FALSE(catalog.load("missing.dat"));
    EXPECT_FALSE(catalog.loadNames("missing.dat"));
    EXPECT_FALSE(catalog.loadExoplanetHosts("missing.dat"));
    EXPECT_EQ(catalog.count(), 2);
    EXPECT_EQ(catalog.nameCount(), 1);
    EXPECT_TRUE(catalog.isExoplanetHost(1));
    EXPECT_EQ(catalog.starAt(0).nameIndex, 0);
}

// The start-up reads the star file on a worker thread; the load takes that read only for the
// same file, and only once.
TEST_F(StarFiles, APrefetchedReadIsTakenByTheLoadOfTheSameFileOnly)
{
    writeFile("hip.dat", hipFileBytes({ { .hip = 1 }, { .hip = 2 } }));
    writeFile("other.dat", hipFileBytes({ { .hip = 3 } }));
    struct Case {
        const char* prefetched;
        const char* loaded;
        bool ok;
        std::vector<int32_t> hips;
    } cases[] = {
        { "hip.dat", "hip.dat", true, { 1, 2 } },
        { "hip.dat", "other.dat", true, { 3 } },
        { "missing.dat", "missing.dat", false, {} },
        { "missing.dat", "hip.dat", true, { 1, 2 } },
    };
    for (const Case& c : cases) {
        StarCatalog catalog;
        catalog.prefetch(c.prefetched);
        EXPECT_EQ(catalog.load(c.loaded), c.ok) << c.prefetched << " then " << c.loaded;
        ASSERT_EQ(catalog.count(), int(c.hips.size())) << c.prefetched << " then " << c.loaded;
        for (int32_t hip : c.hips)
            EXPECT_TRUE(catalog.contains(hip)) << hip;
    }

    StarCatalog catalog;
    catalog.prefetch("hip.dat");
    ASSERT_TRUE(catalog.load("hip.dat"));
    writeFile("hip.dat", hipFileBytes({ { .hip = 5 } }));
    ASSERT_TRUE(catalog.load("hip.dat"));
    EXPECT_EQ(catalog.count(), 1) << "a second load reads the file again";
    EXPECT_TRUE(catalog.contains(5));
}

TEST_F(StarFiles, NamesLinkToTheirStarsAndKeepTheRest)
{
    // Star 20 is in the file twice (the first record keeps the index); star 30 is named twice (the
    // later name wins); star 99 is not in the catalogue but its name stays a name record.
    writeFile("hip.dat", hipFileBytes({ { .hip = 20, .v = 1.0f }, { .hip = 30 }, { .hip = 20, .v = 9.0f } }));
    const std::string names = "% comment line\r\n" + nameLine(20, '*', "Twenty", "Display Twenty") + "\r\n"
        + nameLine(30, ' ', "Thirty") + "\n" + nameLine(30, ' ', "Thirty B") + "\n"
        + nameLine(99, '*', "Absent") + "\n" + "      *Blank number\n" + nameLine(40, ' ', "") + "\n"
        + "  abc Letters\n" + nameLine(50, '*', "Last, no line end");
    writeFile("names.dat", names);
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    ASSERT_TRUE(catalog.loadNames("names.dat"));

    ASSERT_EQ(catalog.nameCount(), 5);
    const StarNameRecord& twenty = catalog.nameRecordAt(0);
    EXPECT_EQ(twenty.hip, 20);
    EXPECT_EQ(twenty.mark, '*');
    EXPECT_EQ(twenty.name, "Twenty");
    EXPECT_EQ(twenty.displayName, "Display Twenty");
    EXPECT_EQ(catalog.nameRecordAt(1).displayName, "Thirty"); // blank display columns: the name
    EXPECT_EQ(catalog.nameRecordAt(4).name, "Last, no line end");

    EXPECT_EQ(catalog.starAt(0).nameIndex, 0);
    EXPECT_EQ(catalog.starAt(2).nameIndex, -1); // the duplicate is not reached by number
    EXPECT_EQ(catalog.indexByHip(20), 0);
    EXPECT_FLOAT_EQ(catalog.starByHip(20).luminosity, catalog.starAt(0).luminosity);
    EXPECT_EQ(catalog.starAt(1).nameIndex, 2);

    std::string name;
    int32_t hip = 0;
    ASSERT_TRUE(catalog.nameEntry(3, name, hip));
    EXPECT_EQ(name, "Absent");
    EXPECT_EQ(hip, 99);
    name = "untouched";
    EXPECT_FALSE(catalog.nameEntry(5, name, hip));
    EXPECT_FALSE(catalog.nameEntry(-1, name, hip));
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(hip, 99);
}

TEST_F(StarFiles, ExoplanetHostsAreReadAtColumnFifteen)
{
    writeFile("hip.dat", hipFileBytes({ { .hip = 65 }, { .hip = 7 } }));
    writeFile("hosts.dat",
        "HIP 65 A       65\r\n"
        "short line\n"
        "fifteen chars..\n" // 15 characters: no column 15
        "HD 1461        7\n"
        "HD 1           not a number\n"
        "HD 2           "
            + std::string(120, '9')
            + "\n" // out of range: no host
              "HD 3           123456");
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    ASSERT_TRUE(catalog.loadExoplanetHosts("hosts.dat"));
    EXPECT_EQ(catalog.exoplanetHostCount(), 3u);
    EXPECT_TRUE(catalog.isExoplanetHost(65));
    EXPECT_TRUE(catalog.isExoplanetHost(7));
    EXPECT_TRUE(catalog.isExoplanetHost(123456));
}

TEST_F(StarFiles, LookupsOutsideTheCatalogueChangeNothing)
{
    writeFile("hip.dat", hipFileBytes({ { .hip = 1 } }));
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    EXPECT_FALSE(catalog.contains(2));
    EXPECT_EQ(catalog.indexByHip(2), -1);
    EXPECT_EQ(catalog.positionByHip(2), Vector3d(0, 0, 0));
    EXPECT_EQ(catalog.spriteSizeByHip(2), 0.0f);
    const StarRecord none = catalog.starByHip(2);
    EXPECT_EQ(none.hip, 2);
    EXPECT_TRUE(catalog.labelsOf(catalog.indexByHip(2)).empty());
    EXPECT_EQ(catalog.positionOf(5), Vector3d(0, 0, 0));
    EXPECT_EQ(catalog.positionOf(-1), Vector3d(0, 0, 0));
    EXPECT_EQ(catalog.starAt(7).hip, 0);
    EXPECT_EQ(catalog.nameRecordAt(0).hip, 0);
    EXPECT_FALSE(catalog.contains(2));
    EXPECT_EQ(catalog.count(), 1);
    EXPECT_TRUE(catalog.contains(1));
}

TEST(StarSettings, BrightnessTakesOnlyFinitePositiveFactors)
{
    StarCatalog catalog;
    EXPECT_EQ(catalog.brightness(), 1.0f);
    EXPECT_EQ(catalog.logBrightness(), 0.0f);
    catalog.setBrightness(100.0f);
    EXPECT_EQ(catalog.brightness(), 100.0f);
    EXPECT_FLOAT_EQ(catalog.logBrightness(), 2.0f);
    for (float bad :
        { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() }) {
        catalog.setBrightness(bad);
        EXPECT_EQ(catalog.brightness(), 100.0f) << bad;
    }
    EXPECT_FLOAT_EQ(catalog.imagePowIndex(), 0.38f);
}

} // namespace
