// Satellites: orbits about their planets in their reference planes, the Moon's special cases,
// rotation, and the visibility flags with the Lua text that restores them.
#include "SolarSystemTestSupport.h"

#include <foundation/Matrix.h>

#include <lauxlib.h>
#include <lua.h>

#include <solarsystem/SolarSystemModel.h>
#include <vector>

using namespace sstest;

namespace {

constexpr double kJ2000 = 2451545.0;

struct SatelliteFixture {
    std::string name;
    std::string orbit; // orbit file text
};

// Loads a planet "Host" (index 0) with these satellites from files written into the working
// folder.
void loadHost(const std::vector<SatelliteFixture>& satellites)
{
    writeFile("data/orbits/host.dat", planetOrbit(1.0));
    std::string text = "Sun\n{\nPlanet\n{\nName: Host\nOrbit: data/orbits/host.dat\n";
    for (size_t k = 0; k < satellites.size(); ++k) {
        const std::string file = "data/orbits/s" + std::to_string(k) + ".dat";
        writeFile(file, satellites[k].orbit);
        text += "Satellite\n{\nName: " + satellites[k].name + "\nOrbit: " + file + "\n}\n";
    }
    writeFile("data/ssystem.dat", text + "}\n}\n");
    ASSERT_TRUE(solarSystemModel().system.load("./data/ssystem.dat"));
}

// The normal of a satellite's orbit plane in the scene frame.
Vector3d orbitNormal(const std::string& name)
{
    return satelliteNamed(name).orbitMatrix().column(2);
}

Vector3d unitVector(double ra, double dec)
{
    constexpr double r = 0.017453292519943295;
    return { std::cos(dec * r) * std::cos(ra * r), std::cos(dec * r) * std::sin(ra * r), std::sin(dec * r) };
}

void expectNearVector(const Vector3d& a, const Vector3d& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(SolarSystemTest, IoKeepsItsDistanceFromJupiter)
{
    ASSERT_TRUE(loadCommittedData(true));
    const unsigned io = unsigned(solarSystemModel().satellites.indexOf("Io"));
    for (const double jd : { 2415020.5, kJ2000, 2470000.25 }) {
        solarSystemModel().system.updatePositions(jd, true);
        Vector3d offset;
        ASSERT_TRUE(solarSystemModel().satellites.planetocentricPositionAt(io, offset));
        EXPECT_NEAR(offset.length() / INV_PC_KM, 421800.0, 421800.0 * 0.0041 + 1.0) << jd;
    }
}

// The satellites with rotation models turn one face to their planets: the sub-planet point stays
// near longitude and latitude 0, within the librations (and, for Phobos, the drift of its secular
// acceleration, which its mean elements leave out). The mean elements hold at their own epochs,
// 1950 for Mars's satellites and 1997 for Jupiter's: taken at J2000 they turn Io and Callisto a
// quarter turn away from Jupiter.
TEST_F(SolarSystemTest, SynchronousSatellitesFaceTheirPlanets)
{
    ASSERT_TRUE(loadCommittedData(true));
    const struct {
        const char* name;
        double lon;
    } cases[] = { { "Moon", 8.0 }, { "Charon", 8.0 }, { "Phobos", 12.0 }, { "Deimos", 3.0 }, { "Io", 3.0 },
        { "Europa", 4.0 }, { "Ganymede", 4.0 }, { "Callisto", 4.0 } };
    for (const auto& c : cases) {
        const Satellite& s = satelliteNamed(c.name);
        const Planet& planet = *solarSystemModel().planets.planetAt(unsigned(s.parent()));
        for (const double jd : { 2420000.5, kJ2000, 2470000.5 }) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(jd));
            solarSystemModel().system.updateOrientations(jd);
            solarSystemModel().system.updatePositions(jd, true);
            const LonLat point = s.lonLatOf(planet.position() - s.position());
            EXPECT_LT(std::abs(point.longitude), c.lon);
            EXPECT_LT(std::abs(point.latitude), 7.0);
        }
    }
    EXPECT_EQ(satelliteNamed("Moon").orbitMatrix(), Matrix3d::identity());
}

namespace {

// Angle of the satellite's planetocentric position about `pole`, counter-clockwise from `x` (both
// unit vectors of the equator of J2000, x at right angles to the pole), degrees in [-180, 180).
double angleAboutPole(const std::string& name, const Vector3d& pole, const Vector3d& x)
{
    Vector3d v;
    EXPECT_TRUE(solarSystemModel().satellites.planetocentricPositionAt(
        unsigned(solarSystemModel().satellites.indexOf(name)), v));
    const Vector3d p = EQ_TO_ECL.transform(pole), u = EQ_TO_ECL.transform(x);
    return std::atan2(v.dot(p.cross(u)), v.dot(u)) * 57.29577951308232;
}

double wrapDegrees(double a)
{
    return std::remainder(a, 360.0);
}

} // namespace

// Uranus's satellites go round in the sense Uranus turns, clockwise about its IAU north pole, and
// keep the mean longitudes of the GUST86 theory (Laskar & Jacobson 1987: radians at 1980 Jan 1.0
// and radians per day, counted from the ascending node of Uranus's equator on the Earth's equator
// in the satellites' direction of motion). A wrong epoch offsets each satellite by another angle;
// a wrong sense of motion makes the offsets drift.
TEST_F(SolarSystemTest, UranusSatellitesKeepTheirGust86MeanLongitudes)
{
    ASSERT_TRUE(loadCommittedData(true));
    const struct {
        const char* name;
        double lambda0, n;
    } cases[] = { { "Miranda", -0.23805158, 4.44519055 }, { "Ariel", 3.09804641, 2.49295252 },
        { "Umbriel", 2.28540169, 1.51614811 }, { "Titania", 0.85635879, 0.72171851 },
        { "Oberon", -0.91559180, 0.46669212 } };
    const Vector3d pole = -unitVector(257.311, -15.175), node = unitVector(257.311 + 90.0, 0.0);
    for (const double jd : { 2415020.5, 2444239.5, 2470000.5 }) {
        solarSystemModel().system.updatePositions(jd, true);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(jd));
            const double lambda = (c.lambda0 + c.n * (jd - 2444239.5)) * 57.29577951308232;
            EXPECT_NEAR(wrapDegrees(angleAboutPole(c.name, pole, node) - lambda), 0.0, 1.5);
        }
    }
}

// Triton goes round retrograde at its published sidereal mean motion, 61.2572637 degrees a day,
// while its orbit plane turns about the Laplace pole once in 688 years (the angle about the pole
// of the plane, inclined 23 degrees, strays a few degrees from the angle in the orbit).
TEST_F(SolarSystemTest, TritonKeepsItsSiderealMeanMotion)
{
    ASSERT_TRUE(loadCommittedData(true));
    const Vector3d pole = unitVector(299.36, 43.46), node = unitVector(299.36 + 90.0, 0.0);
    solarSystemModel().system.updatePositions(kJ2000, true);
    const double start = angleAboutPole("Triton", pole, node);
    for (const double days : { -36525.0, 54787.5 }) {
        SCOPED_TRACE(days);
        solarSystemModel().system.updatePositions(kJ2000 + days, true);
        const double turned = angleAboutPole("Triton", pole, node) - start;
        EXPECT_NEAR(wrapDegrees(turned + 61.2572637 * days), 0.0, 8.0);
    }
}

// With i = 0 the orbit's normal is the pole of its reference plane.
TEST_F(SolarSystemTest, ReferencePlanesGiveTheOrbitNormal)
{
    kvtest::TemporaryWorkingDirectory folder;
    const std::string flat = "Epoch: 2451545\na: 100000\ni: 0\nnode: 30\nw: 20\nn: 10\n";
    loadHost({ { "Laplace", flat + "RefPlane: L\nRA: 40\nDecl: 80\n" }, { "Equator", flat + "RefPlane: I\n" },
        { "ParentEquator", flat + "RefPlane: Q\n" }, { "Ecliptic", flat },
        { "Charon", flat + "RefPlane: L\nRA: 0\nDecl: 0\n" }, { "OfCharon", flat + "RefPlane: C\n" },
        { "Moon", "a: 384400\ni: 5\nnode: 125\nw: 318\nRefPlane: I\n" } });
    const double jd = 2460000.5;
    solarSystemModel().system.updateOrientations(jd);
    solarSystemModel().system.updatePositions(jd, true);
    const Vector3d charonNormal = EQ_TO_ECL.transform({ 1, 0, 0 });
    struct Case {
        const char* name;
        Vector3d normal;
    };
    const Case cases[] = { { "Laplace", EQ_TO_ECL.transform(unitVector(40, 80)) },
        { "Equator", EQ_TO_ECL.transform({ 0, 0, 1 }) },
        { "ParentEquator", planetNamed("Host").poleFrame().row(2) }, { "Ecliptic", { 0, 0, 1 } },
        { "Charon", charonNormal }, { "OfCharon", charonNormal } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNearVector(orbitNormal(c.name), c.normal, 1e-12);
    }
    EXPECT_EQ(satelliteNamed("Moon").orbitMatrix(), Matrix3d::identity());

    // Without a Charon, or on Charon itself, "C" is the ecliptic.
    resetModel();
    loadHost({ { "OfCharon", flat + "RefPlane: C\n" }, { "Charon", flat + "RefPlane: C\n" } });
    solarSystemModel().system.updatePositions(jd, true);
    expectNearVector(orbitNormal("OfCharon"), { 0, 0, 1 }, 1e-15);
    expectNearVector(orbitNormal("Charon"), { 0, 0, 1 }, 1e-15);
}

// The pericentre and the node precess with their periods while the mean longitude keeps the
// mean motion n; without periods the orbit plane stays put.
TEST_F(SolarSystemTest, PrecessionMovesTheOrbitButKeepsTheMeanMotionInLongitude)
{
    kvtest::TemporaryWorkingDirectory folder;
    const std::string circle = "Epoch: 2451545\na: 100000\ne: 0\ni: 0\nM0: 10\nw: 20\nnode: 30\nn: 100\n";
    loadHost({ { "Precessing", circle + "Pw: 1\nPnode: -2\n" }, { "Fixed", circle + "Pw: 0\nPnode: 0\n" } });
    const double days = 100.0;
    solarSystemModel().system.updatePositions(kJ2000 + days, true);
    for (const char* name : { "Precessing", "Fixed" }) {
        SCOPED_TRACE(name);
        Vector3d offset;
        ASSERT_TRUE(solarSystemModel().satellites.planetocentricPositionAt(
            unsigned(solarSystemModel().satellites.indexOf(name)), offset));
        const double longitude = std::atan2(offset.y, offset.x) * 57.29577951308232;
        EXPECT_NEAR(std::remainder(longitude - (60.0 + 100.0 * days), 360.0), 0.0, 1e-6);
        EXPECT_NEAR(offset.length() / INV_PC_KM, 100000.0, 0.1);
    }
    const double yearFraction = days / 365.25;
    const Matrix3d expected
        = orbitRotationDegrees(30.0 - 180.0 * yearFraction, 0.0, 20.0 + 360.0 * yearFraction);
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(satelliteNamed("Precessing").orbitMatrix().m[k], expected.m[k], 1e-12);
    EXPECT_EQ(satelliteNamed("Fixed").orbitMatrix(), orbitRotationDegrees(30.0, 0.0, 20.0));
}

// The Moon's orbit line follows the lunar series around the time asked: its middle point
// (E = pi) is the Moon itself.
TEST_F(SolarSystemTest, MoonOrbitLineIsCentredOnTheMoon)
{
    ASSERT_TRUE(loadCommittedData(true));
    solarSystemModel().system.updatePositions(kJ2000, true);
    const unsigned moon = unsigned(solarSystemModel().satellites.indexOf("Moon"));
    Vector3d middle, start, end;
    ASSERT_TRUE(solarSystemModel().satellites.orbitPointAt(moon, kJ2000, 3.14159265f, middle));
    solarSystemModel().satellites.orbitPointAt(moon, kJ2000, 0.0f, start);
    solarSystemModel().satellites.orbitPointAt(moon, kJ2000, 6.2831853f, end);
    EXPECT_LT((middle - satelliteNamed("Moon").position()).length() / INV_PC_KM, 1.0);
    // Half a sidereal month on either side: the ends nearly meet, opposite the middle.
    const Vector3d earth = planetNamed("Earth").position();
    EXPECT_LT(angleDegrees(start - earth, end - earth), 2.0);
    EXPECT_GT(angleDegrees(start - earth, middle - earth), 160.0);
    Vector3d untouched { 1, 2, 3 };
    EXPECT_FALSE(solarSystemModel().satellites.orbitPointAt(99, kJ2000, 0.0f, untouched));
    EXPECT_EQ(untouched, Vector3d(1, 2, 3));
}

namespace {

int luaSetVisible(lua_State* L, bool visible)
{
    const char* text = luaL_checkstring(L, 2);
    visible ? solarSystemModel().satellites.show(text) : solarSystemModel().satellites.hide(text);
    return 0;
}

// Runs a state script with a Satellites table whose show and hide reach the satellite list.
bool runThroughLua(const std::string& script)
{
    lua_State* L = luaL_newstate();
    lua_newtable(L);
    lua_pushcfunction(L, [](lua_State* s) { return luaSetVisible(s, true); });
    lua_setfield(L, -2, "show");
    lua_pushcfunction(L, [](lua_State* s) { return luaSetVisible(s, false); });
    lua_setfield(L, -2, "hide");
    lua_setglobal(L, "Satellites");
    const bool ok = luaL_loadstring(L, script.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
    lua_close(L);
    return ok;
}

std::string flags()
{
    std::string out;
    for (int i = 0; i < solarSystemModel().satellites.count(); ++i)
        out += solarSystemModel().satellites.isVisible(unsigned(i)) ? '1' : '0';
    return out;
}

} // namespace

TEST_F(SolarSystemTest, VisibilityScriptRestoresTheFlagsThroughLua)
{
    kvtest::TemporaryWorkingDirectory folder;
    const std::string orbit = "a: 1000\n";
    loadHost({ { "A", orbit }, { "B", orbit }, { "Q\"t\\", orbit }, { "D", orbit } });
    struct Case {
        const char* show; // shown after hiding all
        const char* flags;
        const char* script;
    };
    const Case cases[] = {
        { "All", "1111", "Satellites:show(\"All\");\n" },
        { "", "0000", "Satellites:hide(\"All\");\n" },
        { "B", "0100", "Satellites:hide(\"All\");\nSatellites:show(\"B\");\n" },
        { "A Q\"t\\", "1010", "Satellites:show(\"All\");\nSatellites:hide(\"B D\");\n" },
        { " A  B D ", "1101", "Satellites:show(\"All\");\nSatellites:hide(\"Q\\\"t\\\\\");\n" },
        { "B Unknown B", "0100", "Satellites:hide(\"All\");\nSatellites:show(\"B\");\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        solarSystemModel().satellites.hide("All");
        solarSystemModel().satellites.show(c.show);
        ASSERT_EQ(flags(), c.flags);
        const std::string script = solarSystemModel().satellites.visibilityScript();
        EXPECT_EQ(script, c.script);
        EXPECT_EQ(solarSystemModel().satellites.anyVisible(), std::string(c.flags) != "0000");
        // Scramble, then restore.
        solarSystemModel().satellites.show("All");
        solarSystemModel().satellites.hide("A D");
        ASSERT_TRUE(runThroughLua(script));
        EXPECT_EQ(flags(), c.flags);
    }
    EXPECT_FALSE(solarSystemModel().satellites.isVisible(4));
}

TEST_F(SolarSystemTest, ShowAndHideByNameChangeEverySatelliteOfThatName)
{
    kvtest::TemporaryWorkingDirectory folder;
    const std::string orbit = "a: 1000\n";
    loadHost({ { "Twin", orbit }, { "Other", orbit }, { "Twin", orbit } });
    solarSystemModel().satellites.hide("All");
    solarSystemModel().satellites.show("Twin");
    EXPECT_EQ(flags(), "101");
    solarSystemModel().satellites.hide("Twin Other");
    EXPECT_EQ(flags(), "000");
    solarSystemModel().satellites.satelliteAt(2)->setVisible(true);
    EXPECT_FALSE(solarSystemModel().satellites.isVisibleByName("Twin")) << "the first of the name answers";
    EXPECT_EQ(solarSystemModel().satellites.indexOf("Twin"), 0);
    EXPECT_FALSE(solarSystemModel().satellites.isVisibleByName("Nobody"));
}
