/*
 * Tests of MinorBodyCatalog loading binary element files and text orbit files, placing bodies on
 * their orbits, marking them visible by number or name, writing visibility scripts and running
 * them back through Lua, reading a fixed-width name list, and composing information text.
 * elementBytes packs records into the byte layout of a binary file, FixtureFolder writes each
 * test's files, and RecordingLinks holds the labels, scene objects, targets and orbit lines the
 * tests then inspect. Each test starts from a fresh fixture, so record indices follow load order
 * within that test alone.
 */
#include "tests/solarsystem/LuaRunner.h"
#include "tests/solarsystem/RecordingLinks.h"
#include "tests/solarsystem/TestFiles.h"

#include <core/model/ColorSettings.h>
#include <foundation/Units.h>
#include <solarsystem/MinorBodyCatalog.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sstest;

namespace {

// One binary record, its fields in the order they are written: a 32-bit number, a double epoch,
// then six floats.
struct ElementRecord {
    int32_t number;
    double epoch;
    float M0, w, node, i, e, n;
};

// Concatenates the records field by field with no padding; written at their own sizes, the fields
// give 4 + 8 + 6 × 4 = 36 bytes a record, which the cut at the first test relies on.
std::string elementBytes(const std::vector<ElementRecord>& records)
{
    std::string out;
    for (const ElementRecord& r : records) {
        appendLittleEndian(out, r.number);
        appendLittleEndian(out, r.epoch);
        for (float f : { r.M0, r.w, r.node, r.i, r.e, r.n })
            appendLittleEndian(out, f);
    }
    return out;
}

// A text orbit file of "Key: value" lines; DwarfPlanet: 1 is what later yields the dwarf-planet
// label colour and the "Dwarf Planet" type in the information text.
const char* kCeresFile = "Name: Ceres\nDisplayName: Ceres (dwarf)\nNo: 1\nType: Asteroid\nDwarfPlanet: 1\n"
                         "Epoch: 2451545.0\nM0: 10\nw: 20\nnode: 30\ni: 10\ne: 0.08\nn: 0.214\n"
                         "Size: 482 480 446\nB_V: 0.72\n";

// Members are built in declaration order, so links and files exist before the catalog and outlive
// it.
class MinorBodyCatalogTest : public ::testing::Test {
protected:
    RecordingLinks links;
    FixtureFolder files;
    MinorBodyCatalog catalog;
};

} // namespace

// Of five records only 1 and 4 survive: 2 has zero motion, 3 a NaN, 5 is truncated; the kept ones
// take indices 0 and 1 in file order.
TEST_F(MinorBodyCatalogTest, BinaryFileKeepsWholeFiniteRecordsWithPositiveMotion)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::string bytes = elementBytes({
        { 1, 2451545.0, 10, 20, 30, 10, 0.08f, 0.214f },
        { 2, 2451545.0, 10, 20, 30, 10, 0.2f, 0.0f }, // no mean motion
        { 3, 2451545.0, nan, 20, 30, 10, 0.2f, 0.2f },
        { 4, 2451545.0, 10, 20, 30, 10, 0.1f, 0.25f },
    });
    // Twenty of the 36 bytes keep the number, the epoch and two floats, so this record must be
    // dropped rather than read short.
    bytes += elementBytes({ { 5, 2451545.0, 1, 2, 3, 4, 0.1f, 0.25f } }).substr(0, 20); // cut short

    ASSERT_TRUE(catalog.loadBinary(files.write("mp.dat", bytes), false));
    ASSERT_EQ(catalog.count(), 2);
    EXPECT_EQ(catalog.indexOfNumber(1), 0);
    EXPECT_EQ(catalog.indexOfNumber(4), 1);
    for (int number : { 2, 3, 5 })
        EXPECT_EQ(catalog.indexOfNumber(number), -1) << number;
    // a = (k / n)^(2/3) with k = 0.985607669 degrees per day.
    EXPECT_NEAR(catalog.bodyAt(0).semiMajorAxis, std::pow(0.985607669 / 0.214f, 2.0 / 3.0), 1e-9);
    EXPECT_FALSE(catalog.isTno(0));
    EXPECT_EQ(catalog.nameAt(0), "");
    EXPECT_TRUE(links.labels.empty()) << "binary records are not labelled";

    // A file that fails to open returns false and leaves the records already loaded in place.
    EXPECT_FALSE(catalog.loadBinary(files.path("missing.dat"), true));
    EXPECT_EQ(catalog.count(), 2);
}

TEST_F(MinorBodyCatalogTest, OrbitFileReplacesItsNumberInPlaceAndRegistersOnce)
{
    // The epoch 2451000 here differs from the file's 2451545, so the epoch check below proves the
    // record was overwritten.
    catalog.loadBinary(files.write("mp.dat",
                           elementBytes({ { 1, 2451000.0, 0, 0, 0, 0, 0.1f, 0.2f },
                               { 2, 2451000.0, 0, 0, 0, 0, 0.1f, 0.2f } })),
        false);
    const std::string ceres = files.write("orbits/1-ceres.dat", kCeresFile);

    // Loading the same file twice must neither append nor register again; each pass sees the same
    // counts.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(catalog.loadOrbitFile(ceres));
        ASSERT_EQ(catalog.count(), 2);
        EXPECT_EQ(catalog.indexOfNumber(1), 0);
        EXPECT_EQ(catalog.nameAt(0), "Ceres");
        EXPECT_EQ(catalog.displayNameAt(0), "Ceres (dwarf)");
        EXPECT_DOUBLE_EQ(catalog.bodyAt(0).epoch, 2451545.0);
        // Registered once: the label, its scene object, the dwarf planet's own scene object, the
        // target keyed by number and the orbit line in the dwarf-planet colour.
        ASSERT_EQ(links.labels.size(), 1u);
        EXPECT_EQ(links.labels[0].colorIndex, int(ColorIndex::NameDwarfPlanet));
        EXPECT_EQ(links.labels[0].object, (LinkedObject { LinkObject::MinorBody, 0, 0.0f }));
        ASSERT_EQ(links.sceneObjects.size(), 2u);
        EXPECT_EQ(links.sceneObjects[0], (LinkedObject { LinkObject::NameLabel, 0, 0.0f }));
        EXPECT_EQ(links.sceneObjects[1], (LinkedObject { LinkObject::MinorBody, 0, 0.0f }));
        ASSERT_EQ(links.targets.size(), 1u);
        EXPECT_EQ(links.targets[0].kind, LinkTarget::Asteroid);
        EXPECT_EQ(links.targets[0].name, "Ceres");
        EXPECT_EQ(links.targets[0].key, 1);
        ASSERT_EQ(links.orbitLines.size(), 1u);
    }

    // An unknown number is appended; a body without "No:" gets number -1, no map entry and no
    // target, but its label and orbit line.
    ASSERT_TRUE(
        catalog.loadOrbitFile(files.write("orbits/x.dat", "Name: Nameless\nType: TNO\na: 40\ne: 0.1\n")));
    ASSERT_EQ(catalog.count(), 3);
    EXPECT_EQ(catalog.bodyAt(2).number, -1);
    EXPECT_TRUE(catalog.isTno(2));
    EXPECT_EQ(catalog.indexOfNumber(-1), -1);
    EXPECT_EQ(links.targets.size(), 1u);
    EXPECT_EQ(links.labels.size(), 2u);
    EXPECT_EQ(links.orbitLines.size(), 2u);

    // Files that do not open or hold no orbit change nothing.
    EXPECT_FALSE(catalog.loadOrbitFile(files.path("orbits/missing.dat")));
    // Unlike x.dat this file carries e: without a: or n:, and it is refused without adding a
    // record.
    EXPECT_FALSE(catalog.loadOrbitFile(files.write("orbits/bad.dat", "Name: Bad\nNo: 9\ne: 0.1\n")));
    EXPECT_EQ(catalog.count(), 3);
}

TEST_F(MinorBodyCatalogTest, CircularOrbitRunsFromPerihelionDirectionAtMeanMotion)
{
    // e = 0, M0 = 90 degrees at the epoch, no rotation: the body stands at (0, a, 0); a quarter
    // period later at (-a, 0, 0). n follows from a.
    ASSERT_TRUE(catalog.loadOrbitFile(
        files.write("c.dat", "No: 7\nEpoch: 2451545\nM0: 90\ne: 0\na: 2\nw: 0\nnode: 0\ni: 0\n")));
    const MinorBody& b = catalog.bodyAt(0);
    // n = 0.985607669 / 2^1.5 ≈ 0.34847 degrees a day; the tolerance allows for storage in a
    // float.
    EXPECT_NEAR(b.meanMotion, 0.985607669 / std::pow(2.0, 1.5), 1e-7); // held as a float
    catalog.updatePositions(2451545.0);
    EXPECT_NEAR(b.position.x, 0.0, 1e-9);
    EXPECT_NEAR(b.position.y, 2.0, 1e-9);
    EXPECT_NEAR(b.position.z, 0.0, 1e-9);
    // 90 / n ≈ 258.3 days moves the mean anomaly from 90 to 180 degrees, so the body crosses to
    // (-a, 0, 0).
    catalog.updatePositions(2451545.0 + 90.0 / b.meanMotion);
    EXPECT_NEAR(b.position.x, -2.0, 1e-6);
    EXPECT_NEAR(b.position.y, 0.0, 1e-6);
    // positionOf returns the AU position scaled by AU_PC.
    EXPECT_NEAR((catalog.positionOf(0) - b.position * double(AU_PC)).length(), 0.0, 1e-20);

    // The orbit line: 200 points on the circle, the first at perihelion (+x).
    std::vector<Vector3d> points;
    // The first point must sit at +x, the perihelion direction with w, node and i all zero.
    catalog.sampleOrbit(0, points, 200);
    ASSERT_EQ(points.size(), 200u);
    EXPECT_NEAR(points[0].x / double(AU_PC), 2.0, 1e-6);
    for (const Vector3d& p : points)
        EXPECT_NEAR(p.length() / double(AU_PC), 2.0, 1e-6);
    // Index 5 does not exist; the call must clear the vector rather than leave the previous 200
    // points.
    catalog.sampleOrbit(5, points, 200);
    EXPECT_TRUE(points.empty());
}

TEST_F(MinorBodyCatalogTest, CeresAtItsEpochMatchesThePublishedElements)
{
    // Reference: the JPL Small-Body Database osculating elements of 1 Ceres at JD 2459800.5 (those
    // of the committed orbit file), turned into a heliocentric ecliptic J2000 position outside
    // the program through the true anomaly and the classical formulas of the argument of
    // latitude (x = r (cos O cos u - sin O sin u cos i), ...): (-1.403978, 2.132760, 0.326030) AU.
    ASSERT_TRUE(catalog.loadOrbitFile(KIVORA_RUNTIME_DIR "/data/orbits/asteroids/1-ceres.dat"));
    // The body stands at its own epoch, so the check covers the elements and the orbit geometry,
    // not propagation; 0.01 AU is the allowed distance.
    catalog.updatePositions(2459800.5);
    const Vector3d expected(-1.403978, 2.132760, 0.326030);
    EXPECT_LT((catalog.bodyAt(0).position - expected).length(), 0.01)
        << catalog.bodyAt(0).position.x << " " << catalog.bodyAt(0).position.y << " "
        << catalog.bodyAt(0).position.z;
}

TEST_F(MinorBodyCatalogTest, ShowAndHideTouchTheirClassByWholeNumberOrName)
{
    // Number 0 is loaded on purpose, to show that "0" in a list is parsed as a number and reaches
    // it.
    catalog.loadBinary(files.write("mp.dat",
                           elementBytes({ { 0, 2451545.0, 0, 0, 0, 0, 0.1f, 0.2f },
                               { 2, 2451545.0, 0, 0, 0, 0, 0.1f, 0.2f } })),
        false);
    catalog.loadBinary(
        files.write("tno.dat", elementBytes({ { 136199, 2451545.0, 0, 0, 0, 0, 0.4f, 0.002f } })), true);
    catalog.loadOrbitFile(files.write("ceres.dat", kCeresFile));
    // Records: 0 (number 0), 2, 136199 (TNO), 1 Ceres.

    struct Step {
        const char* action;
        const char* list;
        std::vector<int> visible; // the marks of the four records afterwards
    };
    const Step steps[] = {
        { "showAsteroids", "2 All", { 1, 1, 0, 1 } }, // "All" wins
        { "hideAsteroids", "Ceres", { 1, 1, 0, 0 } }, // a name is no number: record 0 stays
        { "hideAsteroids", "1abc 136199", { 1, 1, 0, 0 } }, // partly numeric, and another class
        { "showTnos", "  136199  ", { 1, 1, 1, 0 } },
        { "hideAsteroids", "0", { 0, 1, 1, 0 } },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.action) + " " + s.list);
        // The action string picks which catalog method takes the list; any value other than the
        // two asteroid actions goes to showTnos.
        const std::string action = s.action;
        if (action == "showAsteroids")
            catalog.showAsteroids(s.list);
        else if (action == "hideAsteroids")
            catalog.hideAsteroids(s.list);
        else
            catalog.showTnos(s.list);
        // Each step's marks are cumulative: they depend on every earlier step, not only on the
        // current list.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(catalog.isVisible(i), s.visible[size_t(i)] != 0) << i;
    }
    EXPECT_TRUE(catalog.isTnoNumberVisible(136199));
    // Number 136199 is loaded only as a TNO, so the asteroid query must not find it.
    EXPECT_FALSE(catalog.isAsteroidNumberVisible(136199)) << "a TNO number is no asteroid";
    EXPECT_FALSE(catalog.isAsteroidNumberVisible(99));
    EXPECT_TRUE(catalog.isAsteroidVisible("2"));
    EXPECT_FALSE(catalog.isAsteroidVisible("Ceres"));
    EXPECT_TRUE(catalog.isTnoVisible("136199"));
    EXPECT_FALSE(catalog.isTnoVisible("2"));
    EXPECT_TRUE(catalog.anyAsteroidVisible());
}

TEST_F(MinorBodyCatalogTest, VisibilityScriptsRestoreTheMarksThroughLua)
{
    std::vector<ElementRecord> records;
    // Six asteroids numbered 1 to 6 and one TNO numbered 7 give the scripts a mix to write.
    for (int n = 1; n <= 6; ++n)
        records.push_back({ n, 2451545.0, 0, 0, 0, 0, 0.1f, 0.2f });
    catalog.loadBinary(files.write("mp.dat", elementBytes(records)), false);
    catalog.loadBinary(
        files.write("tno.dat", elementBytes({ { 7, 2451545.0, 0, 0, 0, 0, 0.1f, 0.01f } })), true);

    LuaRunner lua;
    // The closures read argument 2 because argument 1 is the Asteroids table passed by the colon
    // call.
    lua.bind("Asteroids", "show", [&](lua_State* L) { catalog.showAsteroids(luaString(L, 2)); });
    lua.bind("Asteroids", "hide", [&](lua_State* L) { catalog.hideAsteroids(luaString(L, 2)); });

    struct Case {
        const char* name;
        std::vector<int> marks;
        const char* firstLine;
    };
    // The first line picks the base state: two of six shown starts from hide All, while three of
    // six, an exact tie, starts from show All.
    const Case cases[] = {
        { "none", { 0, 0, 0, 0, 0, 0 }, "Asteroids:hide(\"All\");\n" },
        { "all", { 1, 1, 1, 1, 1, 1 }, "Asteroids:show(\"All\");\n" },
        { "minority", { 0, 1, 0, 0, 1, 0 }, "Asteroids:hide(\"All\");\n" },
        { "equal", { 1, 0, 1, 0, 1, 0 }, "Asteroids:show(\"All\");\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from all hidden, so only its listed marks are shown.
        catalog.hideAsteroids("All");
        for (int i = 0; i < 6; ++i)
            if (c.marks[size_t(i)])
                catalog.showAsteroids(std::to_string(i + 1));
        const std::string script = catalog.asteroidVisibilityScript();
        EXPECT_EQ(script.substr(0, script.find('\n') + 1), c.firstLine);
        if (std::string(c.name) == "none") {
            EXPECT_EQ(script, c.firstLine);
        } else if (std::string(c.name) == "minority") {
            // With hide All as the base, only the exceptions follow, numbers 2 and 5 joined by a
            // space.
            EXPECT_EQ(script, "Asteroids:hide(\"All\");\nAsteroids:show(\"2 5\");\n");
        }

        // Scramble, then run the script back.
        catalog.showAsteroids("1 3");
        catalog.hideAsteroids("2 6");
        ASSERT_EQ(lua.run(script), "");
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(catalog.isVisible(i), c.marks[size_t(i)] != 0) << i;
    }
    // The TNO's script is the hide All line alone, with no exceptions after it.
    EXPECT_EQ(catalog.tnoVisibilityScript(), "TNObjects:hide(\"All\");\n");
}

TEST_F(MinorBodyCatalogTest, NameListMarksAndRegistersKnownNumbers)
{
    catalog.loadBinary(files.write("mp.dat",
                           elementBytes({ { 1, 2451545.0, 0, 0, 0, 0, 0.1f, 0.2f },
                               { 4, 2451545.0, 0, 0, 0, 0, 0.1f, 0.2f } })),
        false);
    // Builds one fixed-width line: number in 7 columns, a space, a dwarf flag, a visibility flag,
    // the name in 19 columns, a space, the display name in 21.
    auto row = [](const char* number, char dwarf, char visible, const char* name, const char* display) {
        char line[81];
        std::snprintf(line, sizeof line, "%-7s %c%c%-19s %-21s", number, dwarf, visible, name, display);
        return std::string(line) + "\n";
    };
    // Number 99 is absent from the catalog and the last row has no number, so only Ceres and Vesta
    // are marked and labelled.
    const std::string list = row("1", 'D', '*', "Ceres", "") + row("4", ' ', ' ', "Vesta", "Vesta the Bright")
        + row("99", ' ', ' ', "Unknown", "") + row("", ' ', ' ', "NoNumber", "");
    ASSERT_TRUE(catalog.readNameList(files.write("names.dat", list)));
    EXPECT_EQ(catalog.nameAt(0), "Ceres");
    // An empty display field falls back to the name.
    EXPECT_EQ(catalog.displayNameAt(0), "Ceres");
    EXPECT_TRUE(catalog.bodyAt(0).isDwarfPlanet);
    EXPECT_TRUE(catalog.isVisible(0));
    EXPECT_EQ(catalog.displayNameAt(1), "Vesta the Bright");
    EXPECT_FALSE(catalog.isVisible(1));
    EXPECT_EQ(links.labels.size(), 2u);
    // Reading a name list registers labels but draws no orbit lines.
    EXPECT_EQ(links.orbitLines.size(), 0u);
}

TEST_F(MinorBodyCatalogTest, InformationTextNamesTitleTypeAndNumber)
{
    catalog.loadBinary(
        files.write("tno.dat", elementBytes({ { 5, 2451545.0, 0, 0, 0, 0, 0.1f, 0.01f } })), true);
    catalog.loadOrbitFile(files.write("ceres.dat", kCeresFile));
    // The unnamed TNO takes its class title as the first line.
    EXPECT_EQ(catalog.informationText(0),
        "Trans-Neptunian Object\nType: Trans-Neptunian Object\nMinor Planet Number: 5");
    EXPECT_EQ(catalog.informationText(1), "Ceres (dwarf)\nType: Dwarf Planet\nMinor Planet Number: 1");
    EXPECT_EQ(catalog.asteroidCount(), 1);
    EXPECT_EQ(catalog.tnoCount(), 1);
}

TEST_F(MinorBodyCatalogTest, SceneTimeMovesTheBodiesUnlessTheStepIsBelowOneHundredthSecond)
{
    ASSERT_TRUE(catalog.loadOrbitFile(
        files.write("c.dat", "No: 7\nEpoch: 2451545\nM0: 90\ne: 0\na: 2\nw: 0\nnode: 0\ni: 0\n")));
    const MinorBody& b = catalog.bodyAt(0);
    // step is 0.01 s in days (1 / 86400 / 100), the smallest time change that moves the bodies.
    const double day = 1.0, step = 1.1574074074074074e-7;
    struct Step {
        double jd;
        bool force;
        double expected; // the time the body stands at afterwards
    };
    // Half a step is ignored unless forced; after the forced move, 1.6 steps is 1.1 steps away and
    // moves; the return to the epoch is a whole day.
    const Step steps[] = {
        { 2451545.0 + day, false, 2451545.0 + day }, // the first move always happens
        { 2451545.0 + day + 0.5 * step, false, 2451545.0 + day },
        { 2451545.0 + day + 0.5 * step, true, 2451545.0 + day + 0.5 * step },
        { 2451545.0 + day + 1.6 * step, false, 2451545.0 + day + 1.6 * step },
        { 2451545.0, false, 2451545.0 },
    };
    for (const Step& s : steps) {
        catalog.setSceneTime(s.jd, s.force);
        // The expected mean anomaly in radians: 90 degrees plus n times the days since the epoch,
        // times pi / 180.
        const double angle = (90.0 + (s.expected - 2451545.0) * b.meanMotion) * 0.017453292519943295;
        EXPECT_NEAR(b.position.x, 2.0 * std::cos(angle), 1e-12) << s.jd - 2451545.0;
    }
}
