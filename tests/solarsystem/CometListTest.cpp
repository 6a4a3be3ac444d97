/*
 * Tests the comet list, which loads comets from a fixed-column element table and from single orbit
 * files, works out their derived orbit values, and places them in time. RecordingLinks collects
 * the labels, targets, orbit lines and scene objects the list registers, so the tests can see that
 * table comets register nothing while orbit-file comets register once. Positions are checked
 * against the closed-form solution for a parabola, and sampled orbit lines are checked for finite
 * extent. Visibility is changed by name, turned into a script, and the script is then run back
 * through Lua to show that it restores the same state.
 */
#include "tests/solarsystem/LuaRunner.h"
#include "tests/solarsystem/RecordingLinks.h"
#include "tests/solarsystem/TestFiles.h"

#include <core/model/ColorSettings.h>
#include <foundation/DateTime.h>
#include <foundation/Units.h>
#include <solarsystem/CometList.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace sstest;

namespace {

// A line of the element list: text placed at the given columns, blanks between.
std::string tableLine(const std::string& name, const std::string& numbers, const std::string& date)
{
    // The name goes at column 0, the numbers start at column 48, and a date, when one is given, is
    // padded out to start at column 100. For example, "3D/Biela" fills columns 0 to 7 and is
    // followed by blanks up to column 47.
    std::string line(48, ' ');
    line.replace(0, name.size(), name);
    line += numbers;
    // Without a date the line ends right after the numbers. The loader must reject such a line, as
    // the P/NoDate row shows.
    if (!date.empty()) {
        line.resize(100, ' ');
        line += date;
    }
    return line + "\n";
}

// This row has e = 0.751299, below 1, so the comet is elliptic. The row below has e = 1 exactly
// and is parabolic.
const std::string kElliptic
    = tableLine("3D/Biela", " 0.879073 0.75129900  13.21640 221.65880 250.66900", "18321126.61520");
const std::string kParabolic
    = tableLine("C/1999 Z9 (Test)", " 0.500000 1.00000000  10.00000   0.00000   0.00000", "20000101.5");

class CometListTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so links and files exist before the comet list.
    RecordingLinks links;
    FixtureFolder files;
    CometList comets;
};

} // namespace

TEST_F(CometListTest, TableReadsItsColumnsAndSkipsIncompleteLines)
{
    // Of the six rows, only three are kept. The short row, the name with no slash, and the row
    // with no date are dropped. An integer date with no fraction is still accepted.
    const std::string table = kElliptic + kParabolic
        + tableLine("X/Short", " 1.0 0.5", "") // fewer than five numbers
        + tableLine("NoSlash", " 1.000000 0.50000000  10.00000  20.00000  30.00000", "20000101.5")
        + tableLine("P/NoDate", " 1.000000 0.50000000  10.00000  20.00000  30.00000", "")
        + tableLine("P/No Fraction", " 1.000000 0.50000000  10.00000  20.00000  30.00000", "20000101");
    ASSERT_TRUE(comets.loadTable(files.write("comets.dat", table)));
    ASSERT_EQ(comets.count(), 3);

    const Comet& biela = comets.cometAt(0);
    // The text up to and including the slash is dropped from the name. In "C/1999 Z9 (Test)" the
    // blanks are removed as well.
    EXPECT_EQ(biela.name, "Biela");
    EXPECT_NEAR(biela.perihelionTime, julianDayFromDate(1832, 11, 26, 0, 0, 0) + 0.6152, 1e-9);
    // For an elliptic orbit, a = q / (1 - e) = 0.879073 / 0.248701, which is about 3.535 AU.
    EXPECT_NEAR(biela.semiMajorAxis, 0.879073 / (1.0 - 0.751299), 1e-5);
    // The mean motion in degrees per day is 0.985607669 / a^1.5. The period below is a^1.5 times
    // 365.2568983 days; for a of about 3.535 that is roughly 6.645 × 365.26, or about 2427 days.
    EXPECT_NEAR(biela.meanMotion, 0.985607669 / std::pow(biela.semiMajorAxis, 1.5), 1e-9);
    EXPECT_NEAR(biela.period, std::pow(biela.semiMajorAxis, 1.5) * 365.2568983, 1e-6);
    EXPECT_EQ(biela.meanAnomaly, 0.0);

    const Comet& parabola = comets.cometAt(1);
    EXPECT_EQ(parabola.name, "1999Z9(Test)") << "blanks removed";
    // For e = 1, a is set to 1 and the period to 0. The mean motion is k / (√2 q^1.5), and with q
    // = 0.5 the divisor is √2 × 0.35355 = 0.5, giving n of about 1.9712 degrees per day.
    EXPECT_EQ(parabola.semiMajorAxis, 1.0);
    EXPECT_EQ(parabola.period, 0.0);
    EXPECT_NEAR(parabola.meanMotion, 0.985607669 / (std::sqrt(2.0) * std::pow(0.5, 1.5)), 1e-12);

    EXPECT_EQ(comets.cometAt(2).name, "NoFraction");
    // An integer date has a fraction of 0, so the time is the start of that day.
    EXPECT_NEAR(comets.cometAt(2).perihelionTime, julianDayFromDate(2000, 1, 1, 0, 0, 0), 1e-12);

    // Table comets are cloud points only: no label, target or orbit line.
    EXPECT_TRUE(links.labels.empty());
    EXPECT_TRUE(links.targets.empty());
    EXPECT_TRUE(links.orbitLines.empty());
    // Table comets carry no display name.
    EXPECT_EQ(comets.displayNameAt(0), "");
    EXPECT_FALSE(comets.loadTable(files.path("missing.dat")));
}

TEST_F(CometListTest, ParabolaFollowsBarkersEquation)
{
    ASSERT_TRUE(comets.loadTable(files.write("comets.dat", kParabolic)));
    const Comet& c = comets.cometAt(0);
    // 100 days after perihelion, M = 100 n (degrees) with n = k / (sqrt 2 q^1.5); Barker's
    // equation w + w^3 / 3 = M (radians), w = tan(nu / 2), solved by the cubic's closed form
    // w = 2 sinh(asinh(3M / 2) / 3); then r = q (1 + w^2), x = q (1 - w^2), y = 2 q w in the
    // orbit plane (no rotation: the angles are 0 but i = 10 degrees, so compare in the plane).
    const double q = 0.5;
    // M = 100 × 1.9712 = 197.12 degrees, about 3.4404 radians. Then asinh(5.1606) ≈ 2.3435, a
    // third of that is 0.7812, and w = 2 sinh(0.7812) ≈ 1.726. This gives x ≈ 0.5 × (1 - 2.979) ≈
    // -0.99 and y ≈ 1.726.
    const double M = 100.0 * 0.985607669 / (std::sqrt(2.0) * std::pow(q, 1.5)) * std::numbers::pi / 180.0;
    const double w = 2.0 * std::sinh(std::asinh(1.5 * M) / 3.0);
    comets.updatePositions(c.perihelionTime + 100.0);
    // The orbit matrix is a rotation, so its transpose brings the position back into the orbit
    // plane, where the in-plane formulas apply.
    const Vector3d plane = c.orbitMatrix.transposed() * c.position;
    EXPECT_NEAR(plane.x, q * (1.0 - w * w), 1e-9);
    EXPECT_NEAR(plane.y, 2.0 * q * w, 1e-9);
    EXPECT_NEAR(plane.z, 0.0, 1e-12);

    // An orbit file with e = 1 and no "a:" takes the same rule.
    const double n = c.meanMotion;
    ASSERT_TRUE(comets.loadOrbitFile(files.write("p.dat", "Name: Para\nTp: 20000101.5\nq: 0.5\ne: 1\n")));
    const Comet& p = comets.cometAt(1);
    EXPECT_EQ(p.semiMajorAxis, 1.0);
    EXPECT_EQ(p.period, 0.0);
    EXPECT_NEAR(p.meanMotion, n, 1e-12);
    // The date 20000101.5 means the start of that day plus 0.5 day.
    EXPECT_NEAR(p.perihelionTime, julianDayFromDate(2000, 1, 1, 0, 0, 0) + 0.5, 1e-12);
}

// The file's name matches table comet 0. Loading it replaces that comet's elements in place, so
// the count stays 2. A second load of the same file must not register its label, target or orbit
// line again.
TEST_F(CometListTest, OrbitFileReplacesAComparableNameInPlaceAndRegistersOnce)
{
    comets.loadTable(files.write("comets.dat", kElliptic + kParabolic));
    const std::string biela = files.write(
        "orbits/biela.dat", "Name: Biela\nDisplayName: 3D/Biela\nTp: 18321126\nq: 0.86\ne: 0.75\nSize: 2\n");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(comets.loadOrbitFile(biela));
        ASSERT_EQ(comets.count(), 2);
        EXPECT_EQ(comets.findByName("Biela"), 0);
        // The file's q of 0.86 replaces the table's 0.879073. Its integer Tp gives the start of
        // the day.
        EXPECT_NEAR(comets.cometAt(0).perihelionDistance, 0.86, 1e-12);
        EXPECT_NEAR(comets.cometAt(0).perihelionTime, julianDayFromDate(1832, 11, 26, 0, 0, 0), 1e-9);
        EXPECT_EQ(comets.displayNameAt(0), "3D/Biela");
        ASSERT_EQ(links.labels.size(), 1u);
        EXPECT_EQ(links.labels[0].colorIndex, int(ColorIndex::NameSmallObject));
        ASSERT_EQ(links.targets.size(), 1u);
        EXPECT_EQ(links.targets[0].kind, LinkTarget::Comet);
        EXPECT_EQ(links.targets[0].key, 0);
        ASSERT_EQ(links.orbitLines.size(), 1u);
        EXPECT_EQ(links.orbitLines[0], (LinkedObject { LinkObject::Comet, 0, 0.0f }));
        // Exactly two scene objects are recorded, the label and the comet. The table comet added
        // none.
        EXPECT_EQ(links.sceneObjects.size(), 2u); // the label and the comet
    }
    // The information text is the display name, a newline, then the type. Comet 1 has no display
    // name, so its text begins with the newline.
    EXPECT_EQ(comets.informationText(0), "3D/Biela\nType: Comet");
    EXPECT_EQ(comets.informationText(1), "\nType: Comet");
    // A file with a name but no orbit elements is rejected, and the list keeps its two comets.
    EXPECT_FALSE(comets.loadOrbitFile(files.write("orbits/none.dat", "Name: NoOrbit\n")));
    EXPECT_EQ(comets.count(), 2);
}

TEST_F(CometListTest, OpenOrbitsHaveFiniteLinesOutToOneHundredAu)
{
    // West and McNaught (C/2006 P1) are hyperbolic, Halley elliptic.
    for (const char* name : { "west", "mcnaught-2006p1", "halley" })
        ASSERT_TRUE(
            comets.loadOrbitFile(std::string(KIVORA_RUNTIME_DIR "/data/orbits/comets/") + name + ".dat"));
    // The parabola is added as well, so the e >= 1 branch below also covers e = 1.
    comets.loadOrbitFile(files.write("p.dat", "Name: Para\nTp: 20000101.5\nq: 0.5\ne: 1\n"));
    for (int i = 0; i < comets.count(); ++i) {
        const Comet& c = comets.cometAt(i);
        SCOPED_TRACE(c.name);
        std::vector<Vector3d> points;
        comets.sampleOrbit(i, points, 200);
        ASSERT_EQ(points.size(), 200u);
        // The search starts with an impossibly far nearest distance, which the first sample always
        // replaces.
        double nearest = 1e300, farthest = 0.0;
        for (const Vector3d& p : points) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            const double r = p.length() / double(AU_PC);
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
        // The tolerance is 1e-6 of q plus 1e-9, so the perihelion itself must be one of the 200
        // samples and not just lie between two of them.
        EXPECT_NEAR(nearest, c.perihelionDistance, 1e-6 * c.perihelionDistance + 1e-9)
            << "perihelion is a point";
        // Open orbits are cut at 100 AU. A farthest sample beyond 90 AU shows the sampling reaches
        // close to that cut without passing it.
        if (c.eccentricity >= 1.0) {
            EXPECT_LE(farthest, 100.0 + 1e-6);
            EXPECT_GT(farthest, 90.0);
        } else {
            EXPECT_GT(farthest, 30.0); // Halley's aphelion is 35 AU
        }
        // Ten years before perihelion, at perihelion, and ten years after, the position must be
        // finite and never closer to the Sun than q.
        for (const JD jd : { c.perihelionTime - 3650.0, c.perihelionTime, c.perihelionTime + 3650.0 }) {
            comets.updatePositions(jd);
            EXPECT_TRUE(
                std::isfinite(c.position.x) && std::isfinite(c.position.y) && std::isfinite(c.position.z));
            EXPECT_GE(c.position.length(), c.perihelionDistance * (1.0 - 1e-6));
        }
    }
}

TEST_F(CometListTest, VisibilityByNameAndScriptsRunBackThroughLua)
{
    // Two table comets share a name: show and hide change every match.
    comets.loadTable(files.write("comets.dat",
        kElliptic + kElliptic + kParabolic
            + tableLine("P/Encke", " 0.330000 0.85000000  11.00000 186.00000 334.00000", "20170310.0")));
    // The duplicated row gives two comets named Biela at 0 and 1, with the parabola at 2 and Encke
    // at 3.
    ASSERT_EQ(comets.count(), 4);
    comets.show("Biela");
    EXPECT_TRUE(comets.isVisible(0));
    EXPECT_TRUE(comets.isVisible(1));
    EXPECT_TRUE(comets.isVisibleByName("Biela"));
    EXPECT_FALSE(comets.isVisibleByName("Nobody"));
    comets.hide("All Biela");
    EXPECT_FALSE(comets.anyVisible());

    LuaRunner lua;
    // In a colon call the object itself is argument 1, so the name passed to show or hide is read
    // from stack index 2.
    lua.bind("Comets", "show", [&](lua_State* L) { comets.show(luaString(L, 2)); });
    lua.bind("Comets", "hide", [&](lua_State* L) { comets.hide(luaString(L, 2)); });
    struct Case {
        const char* name;
        std::vector<int> marks;
        std::string script;
    };
    // The expected script depends on how many comets are visible. None visible gives a single hide
    // All, all visible gives show All, and a minority visible gives hide All then show for each
    // visible name. Half or more visible, including a tie of 2 of 4, gives show All then hide for
    // the hidden names, separated by spaces.
    const Case cases[] = {
        { "none", { 0, 0, 0, 0 }, "Comets:hide(\"All\");\n" },
        { "all", { 1, 1, 1, 1 }, "Comets:show(\"All\");\n" },
        { "minority", { 0, 0, 0, 1 }, "Comets:hide(\"All\");\nComets:show(\"Encke\");\n" },
        { "equal", { 1, 1, 0, 0 }, "Comets:show(\"All\");\nComets:hide(\"1999Z9(Test) Encke\");\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from all hidden and then shows exactly the marked comets.
        comets.hide("All");
        for (int i = 0; i < 4; ++i)
            if (c.marks[size_t(i)])
                comets.show(comets.nameAt(i));
        EXPECT_EQ(comets.visibilityScript(), c.script);
        // Visibility is disturbed before the script runs, so the check afterwards shows that the
        // script alone restores every mark.
        comets.show("1999Z9(Test)");
        comets.hide("Biela");
        ASSERT_EQ(lua.run(c.script), "");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(comets.isVisible(i), c.marks[size_t(i)] != 0) << i;
    }
}
