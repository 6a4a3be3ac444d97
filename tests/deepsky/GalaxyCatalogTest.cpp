// Nearby galaxies and survey points: the committed catalogue, bad input, lookups, information
// texts, fades, bins and the draw order.

#include "DeepSkyTestSupport.h"

#include <deepsky/GalaxyCatalog.h>
#include <foundation/FolderPath.h>
#include <foundation/Units.h>

#include <tests/support/TemporaryWorkingDirectory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

using namespace dstest;

namespace {

Bytes& nbgRecord(Bytes& b, float ra, float dec, float distance, float diameter, unsigned type, unsigned group,
    char letter, int32_t number)
{
    return b.f32(ra).f32(dec).f32(distance).f32(diameter).f32(0.5f).u8(type).u8(group).u8(letter).i32(number);
}

} // namespace

TEST(NearbyGalaxies, CommittedCatalogueTargetsAndLookups)
{
    Registries registries;
    GalaxyCatalog catalog;
    ASSERT_TRUE(catalog.loadNearbyFiles(runtimeData("NBG.dat"), runtimeData("nearby_galaxy_names.dat")));
    EXPECT_EQ(catalog.count(), 2815);
    const std::vector<RecordedTarget> others = registries.others();
    const std::vector<RecordedTarget> targets = registries.targets();
    // Other targets keep a thirtieth of the size given.
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0].name, "Other.M31");
    EXPECT_FLOAT_EQ(others[0].size, 981020.5f / 30.0f);
    EXPECT_EQ(others[1].name, "Other.M87");
    EXPECT_FLOAT_EQ(others[1].size, 458727.375f / 30.0f);
    EXPECT_EQ(TargetRegistry::instance().otherText(1), "Virgo Cluster");
    EXPECT_EQ(catalog.virgoClusterIndex(), 1497);
    EXPECT_EQ(catalog.findDesignation("N4486"), 1497);
    EXPECT_EQ(catalog.designationAt(1497), "N4486");
    EXPECT_EQ(others[1].position, catalog.positionOf(1497));

    // One "Galaxy." target per name line that found its galaxy, with the galaxy's radius.
    EXPECT_EQ(targets.size(), 164u);
    std::set<std::string> names;
    for (const RecordedTarget& t : targets) {
        EXPECT_EQ(t.kind, TARGET_GALAXY);
        EXPECT_EQ(t.name.rfind("Galaxy.", 0), 0u) << t.name;
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        EXPECT_EQ(t.size, catalog.galaxyAt(t.index)->radius);
    }
    const int m31 = catalog.findDesignation("N224");
    ASSERT_GE(m31, 0);
    const GalaxyRecord& g = *catalog.galaxyAt(m31);
    EXPECT_EQ(catalog.nameAt(g.nameIndex).name, "M31");
    // Its name target and its designation resolve to it through the program's registry.
    const TargetRef byName = TargetRegistry::instance().resolve("Galaxy.M31");
    EXPECT_EQ(byName.kind(), TARGET_GALAXY);
    EXPECT_EQ(byName.index(), m31);
    EXPECT_EQ(byName.fixedPosition(), Vector3d(g.position));
    // The radius is half the diameter in radians times the distance; the position lies at the
    // distance in the direction of RA/Dec turned into the ecliptic frame.
    EXPECT_NEAR(g.radius, g.diameter / 2.0 / 60.0 * kDegreesToRadians * g.distance, 1e-3 * g.radius);
    const double a = g.ra * kDegreesToRadians, d = g.dec * kDegreesToRadians;
    const Vector3d expected = EQ_TO_ECL
        * Vector3d(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)) * double(g.distance);
    EXPECT_LT((catalog.positionOf(m31) - expected).length(), 1e-5 * g.distance);

    // Lookups out of range.
    EXPECT_EQ(catalog.galaxyAt(-1), nullptr);
    EXPECT_EQ(catalog.galaxyAt(catalog.count()), nullptr);
    EXPECT_EQ(catalog.designationAt(-1), "");
    EXPECT_EQ(catalog.findDesignation("N"), -1);
    EXPECT_EQ(catalog.findDesignation(nullptr), -1);
    EXPECT_EQ(catalog.nameAt(-1).name, "");
    EXPECT_EQ(catalog.informationText(catalog.count()), "");

    // Information texts: named and unnamed galaxies.
    EXPECT_EQ(catalog.informationText(1497),
        catalog.nameAt(catalog.galaxyAt(1497)->nameIndex).displayName + "\nNGC4486\nType: Elliptical Galaxy");
    EXPECT_EQ(catalog.informationText(m31), "Andromeda Galaxy (M31)\nNGC224\nType: Spiral Galaxy");
}

TEST(NearbyGalaxies, BadRecordsAndNameLines)
{
    kvtest::TemporaryWorkingDirectory dir;
    Bytes nbg;
    nbgRecord(nbg, 10, 20, 1e6f, 10, 7, 0, 'N', 224); // Andromeda
    nbgRecord(nbg, 11, 21, 1e6f, 10, 7, 0, 'N', 225); // a second class-7 record
    nbgRecord(nbg, 12, 22, NAN, 10, 3, 0, 'U', 5); // skipped
    nbgRecord(nbg, 13, 23, 2e6f, 10, 9, 11, 'P', 77); // class 9: kept
    nbgRecord(nbg, 187.7f, 12.4f, 1.6e7f, 7, 1, 11, 'N', 4486);
    nbgRecord(nbg, 14, 24, 3e6f, 10, 2, 0, 'T', 8);
    nbg.f32(1).f32(2); // short final record
    ASSERT_TRUE(nbg.write("NBG.dat"));
    // CRLF lines; a blank display name takes the name; unknown letters and numbers, blank names
    // and a blank number field are skipped; a line longer than any record stays one line.
    const auto line
        = [](std::string designation, char mark, const std::string& name, const std::string& display) {
              designation.resize(9, ' ');
              std::string s = designation + mark + name;
              if (!display.empty()) {
                  s.resize(30, ' ');
                  s += display;
              }
              return s + "\r\n";
          };
    ASSERT_TRUE(writeText("names.dat",
        "% comment\r\n" + line("N224", '*', "Andromeda", "Andromeda Galaxy")
            + line("P77", ' ', "Seventy-seven", "") + line("U5", ' ', "Skipped NaN", "")
            + line("N999", ' ', "Not in file", "") + line("X8", ' ', "Bad letter", "")
            + line("T8", ' ', "", "Blank name") + line("N", ' ', "No number", "")
            + line("T8", '*', "Long one", "Long " + std::string(200, 'x'))));
    Registries registries;
    GalaxyCatalog catalog;
    ASSERT_TRUE(catalog.loadNearbyFiles("NBG.dat", "names.dat"));
    EXPECT_EQ(catalog.count(), 5);
    ASSERT_EQ(registries.others().size(), 2u); // M31 once, M87 once
    EXPECT_EQ(registries.others()[0].position, catalog.positionOf(0));
    EXPECT_EQ(catalog.virgoClusterIndex(), 3);
    ASSERT_EQ(catalog.nameCount(), 3);
    EXPECT_EQ(catalog.nameAt(0).displayName, "Andromeda Galaxy");
    EXPECT_EQ(catalog.galaxyAt(0)->marked, 1);
    EXPECT_EQ(catalog.nameAt(1).displayName, "Seventy-seven");
    EXPECT_EQ(catalog.galaxyAt(2)->marked, 0);
    EXPECT_EQ(catalog.nameAt(2).name, "Long one");
    EXPECT_EQ(catalog.nameAt(2).displayName.size(), 61u); // columns 30-90
    EXPECT_EQ(catalog.galaxyAt(2)->type, 9);
    EXPECT_EQ(catalog.informationText(2), "Seventy-seven\nPGC77");
    EXPECT_EQ(catalog.informationText(4), catalog.nameAt(2).displayName + "\nTully8\nType: S0 Galaxy");
    ASSERT_EQ(registries.targets().size(), 3u);

    // Without the galaxy file nothing is loaded and the load fails, names or not.
    GalaxyCatalog empty;
    EXPECT_FALSE(empty.loadNearbyFiles("missing.dat", "names.dat"));
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.informationText(0), "");
}

TEST(NearbyGalaxies, FadesAndDrawOrder)
{
    struct {
        double eye;
        float fade;
    } const fades[] = { { 20000, 0.5f }, { 10000, 0.0f }, { 5000, -0.25f }, { 30000, 1.0f }, { 1e8, 1.0f },
        { 2e9, 0.5f } };
    for (const auto& c : fades)
        EXPECT_NEAR(nearbyGlobalFade(c.eye), c.fade, 1e-6) << c.eye;
    EXPECT_FLOAT_EQ(nearbyDistanceFade(0.7f, 40.0f, 100.0f), 0.7f); // inside R/2: the global fade
    EXPECT_FLOAT_EQ(nearbyDistanceFade(0.7f, 75.0f, 100.0f), 0.5f); // replaced by the distance fade
    EXPECT_FLOAT_EQ(nearbyDistanceFade(0.7f, 100.0f, 100.0f), 0.0f);

    // Only galaxies within the range enter the order, with their distance in front of the eye.
    std::vector<GalaxyRecord> galaxies(3);
    galaxies[0].position = Vector3f(0, 0, -50);
    galaxies[1].position = Vector3f(0, 0, -150);
    galaxies[2].position = Vector3f(30, 0, 0);
    const double M[16] = { 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1 }; // scale 2, looking along -z
    std::vector<std::pair<int32_t, float>> order;
    collectNearbyGalaxies(galaxies, Vector3d(0, 0, 0), M, 100.0f, order);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], std::make_pair(int32_t(0), 100.0f));
    EXPECT_EQ(order[1], std::make_pair(int32_t(2), 0.0f));
    // The galactic centre, 8000 pc from the Sun, lies between a near and a far galaxy seen from
    // the Sun along its direction.
    const Vector3d c = galacticToSceneMatrix * Vector3d(1, 0, 0);
    const Vector3d ahead = c * 100.0 - Vector3d(0, 0, 1);
    const Vector3d x = c.cross(ahead).normalized(), y = x.cross(c);
    const double V[16] = { x.x, y.x, -c.x, 0, x.y, y.y, -c.y, 0, x.z, y.z, -c.z, 0, 0, 0, 0, 1 };
    EXPECT_NEAR(galacticCentreDepth(Vector3d(), V), 8000.0f, 0.01f);
    EXPECT_LT(eyeDepth(V, Vector3f(c * 7000.0)), galacticCentreDepth(Vector3d(), V));
    EXPECT_GT(eyeDepth(V, Vector3f(c * 9000.0)), galacticCentreDepth(Vector3d(), V));
}

TEST(SurveyGalaxies, CommittedFilesFillTheBins)
{
    FolderPath folder;
    folder.set(std::string(KIVORA_RUNTIME_DIR) + "/data");
    GalaxyCatalog catalog;
    ASSERT_TRUE(catalog.loadSdssGalaxies(folder));
    ASSERT_TRUE(catalog.loadSdssQuasars(folder));
    EXPECT_EQ(catalog.sdssCount(), 300000);
    EXPECT_EQ(catalog.quasarCount(), 80000);
    const SurveyData galaxies = readSurveyFile(folder.makePath("SDSS_GAL.dat"), kGalaxyBinCount, false);
    for (int j = 0; j < kGalaxyBinCount; ++j) {
        for (const SurveyRecord& r : galaxies.bins[size_t(j)])
            ASSERT_EQ(surveyGalaxyBin(r.colour), j);
        EXPECT_EQ(catalog.galaxyPoints().binCounts[size_t(j)], galaxies.bins[size_t(j)].size());
    }
    const SurveyData quasars = readSurveyFile(folder.makePath("SDSS_QSO.dat"), kQuasarBinCount, true);
    const SurveyRecord& r = quasars.bins[5].front();
    EXPECT_NEAR(Vector3d(r.x, r.y, r.z).length(), r.distance, 1e-5 * r.distance);

    GalaxyCatalog missing;
    FolderPath nowhere;
    nowhere.set("/nonexistent-folder");
    EXPECT_FALSE(missing.loadSdssGalaxies(nowhere));
    EXPECT_EQ(missing.sdssCount(), 0);
}

TEST(SurveyGalaxies, BadRecordsAreLeftOut)
{
    kvtest::TemporaryWorkingDirectory dir;
    Bytes b;
    b.f32(10).f32(10).f32(1e8f).f32(0.5f);
    b.f32(10).f32(10).f32(INFINITY).f32(0.5f);
    b.f32(20).f32(-10).f32(2e8f).f32(-1.0f);
    b.f32(30).f32(5); // short final record
    ASSERT_TRUE(b.write("SDSS_GAL.dat"));
    FolderPath here;
    here.set(".");
    GalaxyCatalog catalog;
    ASSERT_TRUE(catalog.loadSdssGalaxies(here));
    EXPECT_EQ(catalog.sdssCount(), 2);
    EXPECT_EQ(catalog.galaxyPoints().binCounts[0], 1u);
}

// Colours and distances at the ends of the float range: the colours take the end bins and the
// points cells of the grid, each float clamped before it becomes an integer (a plain conversion of
// such a float is undefined, and on x86 gives the most negative int: the bottom bin).
TEST(SurveyGalaxies, HugeColoursAndDistancesTakeTheEndBinsAndCells)
{
    kvtest::TemporaryWorkingDirectory dir;
    Bytes b;
    b.f32(0).f32(0).f32(3e38f).f32(3e37f); // colour x 11.8 above the int range
    b.f32(0).f32(0).f32(-3e38f).f32(-3.4e38f); // the extent of x overflows the float range
    b.f32(10).f32(20).f32(1e8f).f32(3.4e38f); // the bin position itself overflows
    b.f32(200).f32(-60).f32(1e30f).f32(0.05f);
    ASSERT_TRUE(b.write("SDSS_GAL.dat"));
    const SurveyData data = readSurveyFile("SDSS_GAL.dat", kGalaxyBinCount, false);
    const SurveyPoints& points = data.points;
    ASSERT_EQ(points.count, 4u);
    EXPECT_EQ(points.binCounts.front(), 1u) << "the most negative colour";
    EXPECT_EQ(points.binCounts.back(), 2u) << "the two largest colours";
    EXPECT_EQ(data.bins[4].size(), 1u);
    EXPECT_TRUE(std::isfinite(points.cellSize));
    const uint32_t cells = uint32_t(points.grid) * uint32_t(points.grid) * uint32_t(points.grid);
    uint32_t listed = 0;
    for (const SurveyCellRange& range : points.ranges) {
        EXPECT_LT(range.cell, cells);
        listed += range.count;
    }
    EXPECT_EQ(listed, 4u);
    for (const float q : { 3e37f, -3.4e38f, 3.4e38f, std::numeric_limits<float>::quiet_NaN() }) {
        EXPECT_GE(surveyQuasarBin(q), 0);
        EXPECT_LT(surveyQuasarBin(q), kQuasarBinCount);
    }
}

// The start-up reads both survey files on worker threads; each load takes its read when it loads
// from the folder that was read, and reads itself otherwise.
TEST(SurveyGalaxies, PrefetchedReadsAreTakenByTheLoadsOfTheSameFolder)
{
    kvtest::TemporaryWorkingDirectory dir;
    Bytes galaxies;
    galaxies.f32(10).f32(10).f32(1e8f).f32(0.5f).f32(20).f32(-10).f32(2e8f).f32(-1.0f);
    ASSERT_TRUE(galaxies.write("SDSS_GAL.dat"));
    Bytes quasars;
    quasars.f32(30).f32(5).f32(3e9f).f32(0.1f);
    ASSERT_TRUE(quasars.write("SDSS_QSO.dat"));
    FolderPath here;
    here.set(".");
    FolderPath nowhere;
    nowhere.set("/nonexistent-folder");

    GalaxyCatalog catalog;
    catalog.prefetchSurveys(here);
    ASSERT_TRUE(catalog.loadSdssGalaxies(here));
    ASSERT_TRUE(catalog.loadSdssQuasars(here));
    EXPECT_EQ(catalog.sdssCount(), 2);
    EXPECT_EQ(catalog.quasarCount(), 1);

    GalaxyCatalog elsewhere;
    elsewhere.prefetchSurveys(here);
    EXPECT_FALSE(elsewhere.loadSdssGalaxies(nowhere)) << "the read of another folder is dropped";
    EXPECT_EQ(elsewhere.sdssCount(), 0);
    ASSERT_TRUE(elsewhere.loadSdssQuasars(here));
    EXPECT_EQ(elsewhere.quasarCount(), 1);

    GalaxyCatalog missing;
    missing.prefetchSurveys(nowhere);
    EXPECT_FALSE(missing.loadSdssGalaxies(nowhere));
    EXPECT_FALSE(missing.loadSdssQuasars(nowhere));
    EXPECT_EQ(missing.sdssCount() + missing.quasarCount(), 0);
    EXPECT_TRUE(missing.loadSdssGalaxies(here)) << "a later load reads the file itself";
    EXPECT_EQ(missing.sdssCount(), 2);
}

// The survey positions are grouped bin by bin and cell by cell for culling: every point once, in
// its bin's share, inside the sphere of the cell its range names, the bounds' corners included.
TEST(SurveyGalaxies, PointsAreGroupedByBinAndCell)
{
    const auto record = [](float x, float y, float z) {
        SurveyRecord r;
        r.x = x;
        r.y = y;
        r.z = z;
        return r;
    };
    std::vector<std::vector<SurveyRecord>> bins(3);
    bins[0] = { record(-100, -100, -100), record(100, 100, 100), record(0, 0, 0), record(100, -100, 0) };
    bins[2] = { record(99.99f, 0, -100), record(-100, -100, -100) };
    for (int n = 0; n < 50; ++n)
        bins[2].push_back(record(float(n * 4 - 100), float(n * 3 % 200 - 100), float(n * 7 % 200 - 100)));
    for (const int grid : { 1, 4, 16 }) {
        const SurveyPoints points = groupSurveyPoints(bins, grid);
        ASSERT_EQ(points.count, 56u);
        ASSERT_EQ(points.xyz.size(), 56u * 3);
        EXPECT_EQ(points.binCounts, (std::vector<uint32_t> { 4, 0, 52 }));
        EXPECT_EQ(points.binRanges[1], points.binRanges[2]) << "an empty bin has no range";
        uint32_t next = 0;
        for (size_t j = 0; j < bins.size(); ++j) {
            std::multiset<std::tuple<float, float, float>> expected, found;
            for (const SurveyRecord& r : bins[j])
                expected.insert({ r.x, r.y, r.z });
            for (uint32_t k = points.binRanges[j]; k < points.binRanges[j + 1]; ++k) {
                const SurveyCellRange& range = points.ranges[k];
                ASSERT_EQ(range.first, next) << "ranges follow one another";
                next += range.count;
                ASSERT_TRUE(std::binary_search(points.cells.begin(), points.cells.end(), range.cell));
                const Vector3f centre = points.cellCentre(range.cell);
                for (uint32_t i = range.first; i < range.first + range.count; ++i) {
                    const Vector3f p(points.xyz[i * 3], points.xyz[i * 3 + 1], points.xyz[i * 3 + 2]);
                    EXPECT_LE((p - centre).length(), points.cellRadius()) << grid << " point " << i;
                    found.insert({ p.x, p.y, p.z });
                }
            }
            EXPECT_EQ(found, expected) << "bin " << j << " at grid " << grid;
        }
        EXPECT_EQ(next, 56u);
    }
    EXPECT_EQ(groupSurveyPoints(std::vector<std::vector<SurveyRecord>>(2), 16).count, 0u);
}

TEST(SurveyGalaxies, BinsAlphaAndThinning)
{
    struct {
        float colour;
        int galaxy, quasar;
    } const bins[] = { { -1.0f, 0, 0 }, { 5.0f, 9, 19 }, { 0.05f, 4, 0 }, { 0.1f, 5, 0 }, { 0.2f, 6, 1 } };
    for (const auto& c : bins) {
        EXPECT_EQ(surveyGalaxyBin(c.colour), c.galaxy) << c.colour;
        EXPECT_EQ(surveyQuasarBin(c.colour), c.quasar) << c.colour;
    }
    const float pixel = 1.0f / 720.0f;
    // Below the start nothing; at the start the floor 0.02 x 2^n.
    EXPECT_LT(surveyAlpha(4.9e7, pixel, 1.7f, 0, false), 0.0f);
    for (int n = 0; n <= 5; ++n)
        EXPECT_FLOAT_EQ(surveyAlpha(5e7, pixel, 1.7f, n, false), 0.02f * float(1 << n)) << n;
    EXPECT_FLOAT_EQ(surveyAlpha(5e7, pixel, 1.7f, 10, false), 1.0f);
    EXPECT_FLOAT_EQ(surveyAlpha(1e9, pixel, 1.7f, 0, false), 0.7f);
    EXPECT_NEAR(surveyAlpha(6e9, pixel, 1.7f, 0, false), 0.7f / 4.0f, 1e-6f);
    EXPECT_LT(surveyAlpha(2.9e8, pixel, 1.7f, 0, true), 0.0f);
    EXPECT_FLOAT_EQ(surveyAlpha(3e8, pixel, 1.7f, 0, true), 0.02f);
    EXPECT_NEAR(surveyAlpha(3.8e10, pixel, 1.7f, 0, true), 0.7f / 4.0f, 1e-6f);
    GalaxyCatalog catalog;
    EXPECT_EQ(catalog.setDistantGalaxyThinning(11), 10);
    EXPECT_EQ(catalog.setDistantGalaxyThinning(-3), 0);
    EXPECT_EQ(catalog.setDistantGalaxyThinning(4), 4);
    EXPECT_EQ(catalog.distantGalaxyThinning(), 4);
    // Red bins first: bin 0 is the reddest, bin 9 the bluest.
    EXPECT_GT(surveyGalaxyBinColour(0).x, surveyGalaxyBinColour(0).z);
    EXPECT_LT(surveyGalaxyBinColour(9).x, surveyGalaxyBinColour(9).z);
}
