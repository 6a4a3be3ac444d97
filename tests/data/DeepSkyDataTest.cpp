// Checks of the committed deep-sky files: NGC/IC objects and their names, nearby galaxies and
// their names and class pictures, globular clusters and the M13 star model.

#include "SkyDataFiles.h"

#include <foundation/Cp932.h>
#include <foundation/Image.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace skydata;

namespace {

// ---- ngc.dat: 21-byte records ----
struct NgcRecord {
    // The number is checked to lie in 1..7840 when catalogue is 1 and in 1..5386 when it is 0; the
    // trace labels 1 as NGC and 0 as IC.
    int16_t number;
    uint8_t catalogue;
    float ra, dec;
    uint8_t type;
    float magnitude, majorAxis;
    // Zero means the object has no Messier number; otherwise it is a Messier number no higher than
    // 110.
    uint8_t messier;
};

// The reads follow the field order of a record, so reordering them would misread every record
// after the first field.
std::vector<NgcRecord> readNgc()
{
    return readRecords(dataPath("ngc.dat"), 21, [](Cursor& c) {
        NgcRecord r;
        r.number = c.read<int16_t>();
        r.catalogue = c.read<uint8_t>();
        r.ra = c.readFinite();
        r.dec = c.readFinite();
        r.type = c.read<uint8_t>();
        r.magnitude = c.readFinite();
        r.majorAxis = c.readFinite();
        r.messier = c.read<uint8_t>();
        return r;
    });
}

// ---- NBG.dat: 27-byte records ----
struct GalaxyRecord {
    // letter and number together form the designation that the name files use, for example 'N'
    // with 224; type 7 marks the single Andromeda record, and group is 0 or 11, with 11 counted as
    // the Virgo group.
    float ra, dec, distance, diameter, extra;
    uint8_t type, group;
    char letter;
    int32_t number;
};

std::vector<GalaxyRecord> readNbg()
{
    return readRecords(dataPath("NBG.dat"), 27, [](Cursor& c) {
        GalaxyRecord g;
        g.ra = c.readFinite();
        g.dec = c.readFinite();
        g.distance = c.readFinite();
        g.diameter = c.readFinite();
        g.extra = c.readFinite();
        g.type = c.read<uint8_t>();
        g.group = c.read<uint8_t>();
        // The designation letter is stored as one raw byte and must be one of N, U, P, T or '*'.
        g.letter = static_cast<char>(c.read<uint8_t>());
        g.number = c.read<int32_t>();
        return g;
    });
}

// ---- globular_cluster.dat: 40-byte records ----
struct Cluster {
    // The name comes from a 12-byte field and keeps the bytes before the first NUL.
    std::string name;
    // The distance is compared with catalogue values in kiloparsecs times 1000, so M13's 7.1 kpc
    // is 7100 here.
    float ra, dec, distance, extra1, size, bv, extra2;
};

std::vector<Cluster> readClusters()
{
    return readRecords(dataPath("globular_cluster.dat"), 40, [](Cursor& c) {
        Cluster k;
        const std::string raw = c.readBytes(12);
        // If no NUL is found, find returns npos and substr keeps all 12 bytes. The size check
        // below then turns that into an error.
        k.name = raw.substr(0, raw.find('\0'));
        if (k.name.size() >= 12)
            throw std::runtime_error("cluster name without terminator");
        k.ra = c.readFinite();
        k.dec = c.readFinite();
        k.distance = c.readFinite();
        k.extra1 = c.readFinite();
        k.size = c.readFinite();
        k.bv = c.readFinite();
        k.extra2 = c.readFinite();
        return k;
    });
}

} // namespace

// Each (catalogue, number) pair may appear only once, and both catalogues must be well populated.
TEST(NgcData, RecordsAreUniqueAndInRange)
{
    const auto all = readNgc();
    std::set<std::pair<int, int>> keys;
    size_t ngc = 0, ic = 0;
    for (const auto& r : all) {
        // The trace labels every failure with the object's designation, for example "NGC 224".
        SCOPED_TRACE((r.catalogue ? "NGC " : "IC ") + std::to_string(r.number));
        EXPECT_TRUE(keys.insert({ r.catalogue, r.number }).second) << "duplicate number";
        EXPECT_LE(r.catalogue, 1);
        EXPECT_GE(r.number, 1);
        // The upper bound depends on the catalogue: 7840 for NGC and 5386 for IC.
        EXPECT_LE(r.number, r.catalogue ? 7840 : 5386);
        expectOnSky(r.ra, r.dec);
        EXPECT_LE(r.type, 19);
        EXPECT_GE(r.majorAxis, 0.0f);
        EXPECT_LE(r.messier, 110);
        (r.catalogue ? ngc : ic) += 1;
    }
    EXPECT_GT(ngc, 7000u);
    EXPECT_GT(ic, 4500u);
}

TEST(NgcData, MessierObjectsAndKnownPositions)
{
    std::map<int, NgcRecord> byMessier;
    std::map<int, NgcRecord> ngcByNumber;
    for (const auto& r : readNgc()) {
        if (r.messier) {
            // A Messier number carried by two records is reported; the later record then replaces
            // the earlier one in the map.
            EXPECT_FALSE(byMessier.count(r.messier)) << "M" << int(r.messier) << " twice";
            byMessier[r.messier] = r;
        }
        if (r.catalogue)
            ngcByNumber[r.number] = r;
    }
    // M40 (a double star) and M45 (the Pleiades) have no NGC or IC number; the source takes
    // M102 as a duplicate of M101. Every other Messier object is here.
    const std::set<int> notInCatalogue = { 40, 45, 102 };
    // Each of M1..M110 must appear exactly once, except the three listed numbers, which must
    // appear zero times.
    for (int m = 1; m <= 110; ++m)
        EXPECT_EQ(byMessier.count(m), notInCatalogue.count(m) ? 0u : 1u) << "M" << m;

    // J2000 positions from the NGC/IC (degrees).
    const struct {
        // Right ascension and declination are in degrees and compared with the file's positions.
        int messier, ngc;
        double ra, dec;
    } known[] = {
        { 31, 224, 10.6848, 41.2690 },
        { 42, 1976, 83.8221, -5.3911 },
        { 87, 4486, 187.7059, 12.3911 },
        { 13, 6205, 250.4235, 36.4599 },
        { 1, 1952, 83.6331, 22.0145 },
    };
    for (const auto& k : known) {
        SCOPED_TRACE("M" + std::to_string(k.messier));
        // The ASSERT stops before operator[], which would otherwise insert an empty record for a
        // missing Messier number.
        ASSERT_TRUE(byMessier.count(k.messier));
        const auto& r = byMessier[k.messier];
        EXPECT_EQ(r.catalogue, 1);
        EXPECT_EQ(r.number, k.ngc);
        // Allows 0.02 degrees, that is 72 arcseconds, between the stored and the known position.
        EXPECT_LT(separationDeg(r.ra, r.dec, k.ra, k.dec), 0.02);
    }
}

TEST(NgcData, NamesLinkToCatalogueObjects)
{
    // The key uses catalogue 0 or 1, which matches the values that names.dat lines are mapped to
    // below.
    std::map<std::pair<int, int>, NgcRecord> objects;
    for (const auto& r : readNgc())
        objects[{ r.catalogue ? 1 : 0, r.number }] = r;
    std::map<int, std::string> ngcNames;
    size_t lines = 0;
    // names.dat is fixed-column: the name in the first columns, a blank at index 35, the catalogue
    // letter at 36 and a number of at most four digits from 37.
    for (const auto& line : readLines(dataPath("names.dat"))) {
        SCOPED_TRACE(line);
        ASSERT_LE(line.size(), 70u);
        ASSERT_GT(line.size(), 37u);
        EXPECT_EQ(line[35], ' ');
        // The variable is a short because sscanf reads it with %4hd.
        short number = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + 37, "%4hd", &number), 1);
        // Any letter other than 'I' counts as NGC here. The next check reports letters that are
        // neither 'I' nor 'N'.
        const int catalogue = line[36] == 'I' ? 0 : 1;
        EXPECT_TRUE(line[36] == 'I' || line[36] == 'N');
        const std::string name = column(line, 0, 34);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(objects.count({ catalogue, number })) << "names an object the catalogue lacks";
        if (catalogue)
            ngcNames[number] = name;
        ++lines;
    }
    EXPECT_GT(lines, 150u);
    // Every Messier object with an NGC number is named, so the sky view shows it.
    for (const auto& [key, r] : objects) {
        // Only NGC objects with a Messier number must have a name. IC objects are not checked
        // here.
        if (r.messier && key.first == 1) {
            EXPECT_TRUE(ngcNames.count(key.second)) << "NGC " << key.second;
        }
    }
    // operator[] would insert an empty name for a missing key, so a missing name shows up as a
    // mismatch against "".
    EXPECT_EQ(ngcNames[1976], "M42 Great Orion Nebula");
    EXPECT_EQ(ngcNames[224], "M31 Andromeda Galaxy");
}

TEST(NearbyGalaxyData, RecordsInRangeWithAndromedaAndVirgo)
{
    const auto all = readNbg();
    // The record count is bounded on both sides so that a truncated or misread file fails early.
    ASSERT_GT(all.size(), 1000u);
    ASSERT_LT(all.size(), 10000u);
    // Designations are deduplicated per letter, so 'N' 224 and 'U' 224 do not clash.
    std::map<char, std::set<int32_t>> designations;
    size_t andromedaRecords = 0, virgoGroup = 0;
    for (const auto& g : all) {
        SCOPED_TRACE(std::string(1, g.letter) + std::to_string(g.number));
        EXPECT_NE(std::string("NUPT*").find(g.letter), std::string::npos);
        EXPECT_TRUE(designations[g.letter].insert(g.number).second) << "duplicate designation";
        expectOnSky(g.ra, g.dec);
        EXPECT_GT(g.distance, 1.0e4f);
        EXPECT_LE(g.distance, 4.0e7f);
        EXPECT_GT(g.diameter, 0.0f);
        EXPECT_LT(g.diameter, 1200.0f);
        EXPECT_LE(g.type, 7);
        EXPECT_TRUE(g.group == 0 || g.group == 11);
        // Each bool adds 0 or 1; exactly one record may have type 7.
        andromedaRecords += g.type == 7;
        virgoGroup += g.group == 11;
    }
    EXPECT_EQ(andromedaRecords, 1u);
    EXPECT_GT(virgoGroup, 50u);

    // Linear search returning a pointer into all; the pointer stays valid while all is alive.
    const auto find = [&](char letter, int32_t number) -> const GalaxyRecord* {
        for (const auto& g : all)
            if (g.letter == letter && g.number == number)
                return &g;
        return nullptr;
    };
    // The Andromeda Galaxy (NGC 224, about 780 kpc) and the central galaxy of the Virgo cluster
    // (NGC 4486 = M87, about 16.5 Mpc).
    const GalaxyRecord* m31 = find('N', 224);
    ASSERT_NE(m31, nullptr);
    EXPECT_EQ(m31->type, 7);
    // A distance of 7.8e5 plus or minus 0.8e5 matches the stated 780 kpc.
    EXPECT_NEAR(m31->distance, 7.8e5, 0.8e5);
    EXPECT_LT(separationDeg(m31->ra, m31->dec, 10.6848, 41.2690), 0.1);
    EXPECT_GT(m31->diameter, 100.0f); // over 1.5 degrees across
    const GalaxyRecord* m87 = find('N', 4486);
    ASSERT_NE(m87, nullptr);
    EXPECT_EQ(m87->type, 1);
    EXPECT_EQ(m87->group, 11);
    EXPECT_NEAR(m87->distance, 1.65e7, 0.2e7);
}

TEST(NearbyGalaxyData, NameFilesLinkToGalaxies)
{
    std::set<std::pair<char, long>> designations;
    // NBG numbers are int32 and are widened to long here to match what sscanf reads from the name
    // files.
    for (const auto& g : readNbg())
        designations.insert({ g.letter, g.number });
    // Skips empty lines and lines starting with '%'. It reads the number from columns 1..7, a
    // one-word target name from 10..29 and a display name from 30..90. The display name falls back
    // to the target name when blank. A repeated designation overwrites the earlier entry.
    const auto read = [&](const std::string& file) {
        std::map<std::pair<char, long>, std::pair<std::string, std::string>> out;
        for (const auto& line : readLines(dataPath(file))) {
            if (line.empty() || line[0] == '%')
                continue;
            SCOPED_TRACE(line);
            long number = 0;
            // This is EXPECT rather than ASSERT, so an unparsable number leaves 0 and the line is
            // still checked against the designations.
            EXPECT_EQ(std::sscanf(column(line, 1, 7).c_str(), "%ld", &number), 1);
            const std::string name = column(line, 10, 29);
            std::string display = column(line, 30, 90);
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(designations.count({ line[0], number })) << "names no galaxy";
            out[{ line[0], number }] = { name, display.empty() ? name : display };
        }
        return out;
    };
    const auto en = read("nearby_galaxy_names.dat");
    const auto jp = read("nearby_galaxy_names_jp.dat");
    EXPECT_GT(en.size(), 50u);
    std::set<std::string> targetNames; // "Galaxy." + name: one galaxy per name
    for (const auto& [key, names] : en)
        EXPECT_TRUE(targetNames.insert(names.first).second) << names.first << " used twice";
    // Both files must name the same galaxies: at() below throws for a key the English file lacks,
    // and that fails the test.
    ASSERT_EQ(en.size(), jp.size());
    for (const auto& [key, names] : jp) {
        EXPECT_EQ(names.first, en.at(key).first) << "target names agree";
        // Uses the same check as the credit-roll test, which looks for bytes that are not CP932.
        EXPECT_EQ(cp932ToUtf8(names.second).find("\xEF\xBF\xBD"), std::string::npos);
    }
    EXPECT_EQ(en.at({ 'N', 224 }).first, "M31");
    EXPECT_EQ(en.at({ 'N', 224 }).second, "Andromeda Galaxy (M31)");
    // The Japanese display name is stored in CP932 and compared after conversion to UTF-8.
    EXPECT_EQ(cp932ToUtf8(jp.at({ 'N', 224 }).second), "アンドロメダ銀河");
    EXPECT_EQ(en.at({ 'N', 4486 }).first, "M87");
}

TEST(NearbyGalaxyData, ClassPicturesAreEightSquares)
{
    Image strip;
    ASSERT_TRUE(strip.load(std::string(KIVORA_RUNTIME_DIR) + "/textures/galaxy_class.png"));
    // The strip holds eight square pictures side by side, so picture i covers columns i*h to
    // i*h+h-1.
    EXPECT_EQ(strip.width(), 8 * strip.height());
    // Each picture is bright in its middle and black at its corners (the pictures are drawn
    // with additive blending).
    const int h = strip.height();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        const int x0 = i * h;
        int corner = 0, middle = 0;
        for (int c = 0; c < strip.channels(); ++c) {
            // The test samples one pixel in from the top-left and bottom-right corners, plus the
            // centre, summed over all channels. With h = 64, picture 2 has x0 = 128, so it samples
            // (129,1), (190,62) and the centre (160,32).
            corner += strip.byteAt(x0 + 1, 1, c) + strip.byteAt(x0 + h - 2, h - 2, c);
            middle += strip.byteAt(x0 + h / 2, h / 2, c);
        }
        EXPECT_LT(corner, 12);
        EXPECT_GT(middle, 60);
    }
}

TEST(GlobularClusterData, CatalogueHoldsTheNamedClusters)
{
    const auto all = readClusters();
    EXPECT_EQ(all.size(), 157u); // the Harris catalogue, 2010 edition
    std::map<std::string, Cluster> byName;
    for (const auto& k : all) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(k.name.empty());
        // emplace leaves the first cluster in place for a repeated name and returns false.
        EXPECT_TRUE(byName.emplace(k.name, k).second) << "duplicate name";
        expectOnSky(k.ra, k.dec);
        EXPECT_GT(k.distance, 1500.0f);
        EXPECT_LT(k.distance, 150000.0f);
        EXPECT_GT(k.size, 0.1f);
        EXPECT_LT(k.size, 40.0f);
        EXPECT_GT(k.bv, 0.2f); // intrinsic colours of old clusters
        EXPECT_LT(k.bv, 1.6f);
    }
    // M13 and Omega Centauri (Harris 2010: R_sun 7.1 and 5.2 kpc, r_h 1.69' and 5.00').
    ASSERT_TRUE(byName.count("NGC 6205"));
    ASSERT_TRUE(byName.count("NGC 5139"));
    // operator[] is safe here because both names were asserted present.
    const auto& m13 = byName["NGC 6205"];
    EXPECT_LT(separationDeg(m13.ra, m13.dec, 250.4218, 36.4599), 0.01);
    // The stored distance must be 7100 within 1, matching 7.1 kpc.
    EXPECT_NEAR(m13.distance, 7100.0f, 1.0f);
    EXPECT_NEAR(m13.size, 3.49f, 0.02f);
    const auto& omega = byName["NGC 5139"];
    EXPECT_LT(separationDeg(omega.ra, omega.dec, 201.6968, -47.4796), 0.01);
    EXPECT_NEAR(omega.distance, 5200.0f, 1.0f);
    EXPECT_NEAR(omega.size, 7.56f, 0.02f);
}

TEST(GlobularClusterData, StarModelIsACompactCluster)
{
    // The file is an int32 star count followed by one record per star.
    const auto bytes = readBytes(dataPath("GC_model.dat"));
    Cursor c(bytes);
    const int32_t count = c.read<int32_t>();
    ASSERT_GT(count, 1000);
    // The remaining bytes must be exactly 20 per star, the room for the five values read per star.
    // This also keeps the loop within the data.
    ASSERT_EQ(c.remaining(), size_t(count) * 20);
    int inside = 0, bright = 0, giants = 0;
    for (int32_t i = 0; i < count; ++i) {
        const float x = c.readFinite(), y = c.readFinite(), z = c.readFinite();
        const float m = c.readFinite(), bv = c.readFinite();
        // The distance of the star from the model's centre.
        const float r = std::sqrt(x * x + y * y + z * z);
        ASSERT_LT(r, 20.0f);
        ASSERT_GT(m, 10.0f);
        ASSERT_LT(m, 25.0f);
        ASSERT_GT(bv, -0.5f);
        ASSERT_LT(bv, 2.5f);
        inside += r < 1.305f; // the half-mass radius of a Plummer sphere of scale 1
        // brightness exp(0.4 (19 - m)) above 9 puts a star in the model's bright list
        bright += std::exp(0.4 * (19.0 - m)) > 9.0;
        giants += bv > 1.0f && m < 15.0f;
    }
    // The share of stars inside the half-mass radius must be between 0.47 and 0.53.
    EXPECT_NEAR(double(inside) / count, 0.5, 0.03);
    // exp(0.4(19 - m)) > 9 means 19 - m > ln 9 / 0.4 ≈ 5.49, so bright stars are those with m
    // below about 13.51. There must be more than 20 of them and fewer than a tenth of the stars.
    EXPECT_GT(bright, 20);
    EXPECT_LT(bright, count / 10);
    EXPECT_GT(giants, 10);
}
