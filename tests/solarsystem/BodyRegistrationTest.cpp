// The Sun, planets and satellites in the scene-object and name-label registries, their orbit
// lines, and the Sun's place in the horizon frame of a landing point.
#include "SolarSystemTestSupport.h"

#include <solarsystem/BodyDrawing.h>
#include <solarsystem/OrbitLines.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TurningBodies.h>

#include <core/model/CatalogLookups.h>
#include <core/model/ColorSettings.h>
#include <core/registries/NameLabels.h>
#include <core/registries/SceneObjects.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace sstest;

namespace {

// Each test starts and ends with the shared model and the scene-object and name-label registries
// emptied, so counts and indices here never include entries left by another test.
class BodyRegistration : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The model is reset first, then both registries are cleared. Last, the orbit lines are
    // cleared, since they are built over the model's planet and satellite lists and would
    // otherwise keep the last test's lines.
    void reset()
    {
        resetModel();
        clearSceneObjects();
        clearNameLabels();
        lines.clear();
    }
    // Scans every registered scene object and adds one for each of the given type; the comparison
    // yields 0 or 1. With the Sun, nine planets and N satellites registered, count(OBJECT_PLANET)
    // is 9 whatever N is.
    static int count(int type)
    {
        int n = 0;
        for (int i = 0; i < sceneObjectCount(); ++i)
            n += sceneObjectAt(i).type == type;
        return n;
    }

    // Built when the fixture is constructed, which happens before SetUp runs, from the model's
    // planet and satellite lists.
    OrbitLineList lines { solarSystemModel().planets, solarSystemModel().satellites };
    // Default-constructed and never loaded in this file. recompute takes them together with the
    // comets below.
    MinorBodyCatalog minorBodies;
    CometList comets;
};

} // namespace

TEST_F(BodyRegistration, CommittedDataRegistersSunNinePlanetsAndEverySatelliteWithLabels)
{
    // Every count and index that follows depends on the loaded data, so the test stops here if
    // loading fails.
    ASSERT_TRUE(loadCommittedData(false));
    registerSolarSystemObjects(solarSystemModel());
    EXPECT_EQ(count(OBJECT_SUN), 1);
    EXPECT_EQ(count(OBJECT_PLANET), 9);
    EXPECT_EQ(count(OBJECT_SATELLITE), solarSystemModel().satellites.count());
    // One label per body plus the asteroid belt's.
    const int bodies = 1 + 9 + solarSystemModel().satellites.count();
    // With 20 satellites, for example, there are 1 + 9 + 20 = 30 bodies and 31 labels.
    EXPECT_EQ(count(OBJECT_NAME_LABEL), bodies + 1);
    // The Sun's label sorts 0.1 farther; the ninth planet's label is a dwarf planet's.
    const NameLabel* sun = nameLabelAt(0);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->colour, int(ColorIndex::NameSpecialObject));
    EXPECT_FLOAT_EQ(sceneObjectAt(1).value, 0.1f);
    // Label 9 is that of planet index 8, the ninth slot, which takes the dwarf-planet colour.
    // Label 1, the first planet's, takes the ordinary colour.
    EXPECT_EQ(nameLabelAt(9)->colour, int(ColorIndex::NameDwarfPlanet));
    EXPECT_EQ(nameLabelAt(1)->colour, int(ColorIndex::NameObject));
    // Label 3 belongs to planet index 2. Its offset is that planet's scaled radius, converted with
    // INV_PC_KM and multiplied by 1.4, so the label sits 1.4 radii from the centre.
    EXPECT_NEAR(
        nameLabelAt(3)->offset, solarSystemModel().planets.scaledRadiusAt(2) * INV_PC_KM * 1.4, 1e-12);
}

// Only five planets are defined, yet registration still fills nine planet slots. Slots 5 to 8 have
// no planet, so their labels are blank and their orbit lines stay empty.
TEST_F(BodyRegistration, FivePlanetsStillGiveNineObjectsTheRestLookUpNothing)
{
    kvtest::TemporaryWorkingDirectory folder;
    writeFile("data/orbits/o.dat", planetOrbit(1.0));
    // A Sun block holding five Planet blocks named P0 to P4, all of which share the one orbit file
    // written above.
    std::string text = "Sun\n{\n";
    for (int i = 0; i < 5; ++i)
        text += "Planet\n{\nName: P" + std::to_string(i) + "\nOrbit: data/orbits/o.dat\n}\n";
    writeFile("data/ssystem.dat", text + "}\n");
    ASSERT_TRUE(solarSystemModel().system.load("./data/ssystem.dat"));
    ASSERT_EQ(solarSystemModel().planets.count(), 5);
    registerSolarSystemObjects(solarSystemModel());
    EXPECT_EQ(count(OBJECT_PLANET), 9);
    // Label 8 belongs to planet slot 7, which the file leaves empty. Its text is therefore empty
    // and its offset zero.
    EXPECT_EQ(nameLabelAt(8)->text, "") << "slot 7: no planet";
    EXPECT_EQ(nameLabelAt(8)->offset, 0.0f);

    // The file defines no satellites, so the nine lines are exactly the nine planet slots.
    lines.registerPlanetOrbits();
    lines.registerSatelliteOrbits();
    ASSERT_EQ(lines.count(), 9);
    lines.recompute(2451545.0, minorBodies, comets);
    EXPECT_EQ(lines.at(0)->points.size(), std::size_t(kOrbitLinePoints));
    EXPECT_TRUE(lines.at(8)->points.empty()) << "no ninth planet: no points";
}

TEST_F(BodyRegistration, OrbitLinesColoursIndicesAndSatellitesEmptyUntilTheFirstRecompute)
{
    ASSERT_TRUE(loadCommittedData(false));
    // Adding to an empty list returns index 0. The list is then cleared so that the registrations
    // below start again from index 0.
    EXPECT_EQ(lines.add({}), 0);
    lines.clear();
    lines.registerPlanetOrbits();
    lines.registerSatelliteOrbits();
    lines.registerScaleOrbits();
    const int satellites = solarSystemModel().satellites.count();
    ASSERT_EQ(lines.count(), 9 + satellites + 21);
    EXPECT_EQ(lines.at(0)->colour, int(ColorIndex::OrbitPlanet));
    EXPECT_EQ(lines.at(8)->colour, int(ColorIndex::OrbitDwarfPlanet));
    EXPECT_EQ(lines.at(9)->colour, int(ColorIndex::OrbitSatellite));
    EXPECT_EQ(lines.at(9 + satellites)->colour, int(ColorIndex::Scale));

    // Updating satellite lines before any recompute leaves them without points. Only recompute
    // fills them the first time.
    lines.updateSatelliteLines(2451545.0);
    EXPECT_TRUE(lines.at(9)->points.empty());
    lines.recompute(2451545.0, minorBodies, comets);
    // A planet's list index serves directly as its line index, because the planet lines occupy 0
    // to 8 in planet order.
    const OrbitLine* earth = lines.at(solarSystemModel().planets.indexOf("Earth"));
    ASSERT_EQ(earth->points.size(), std::size_t(kOrbitLinePoints));
    // The Earth's orbit: about 1 AU from the Sun all round.
    for (const Vector3d& p : earth->points)
        EXPECT_NEAR(p.length() / AU_PC, 1.0, 0.02);
    EXPECT_EQ(lines.at(9)->points.size(), std::size_t(kOrbitLinePoints));
    EXPECT_EQ(lines.at(9 + satellites)->points.size(), std::size_t(kOrbitLinePoints));
    // The Moon's line moves with the time.
    const int moon = solarSystemModel().satellites.indexOf("Moon");
    const Vector3d before = lines.at(9 + moon)->points[0];
    // Moving the time 180 days past the recompute must move the first point of the Moon's line.
    lines.updateSatelliteLines(2451545.0 + 180.0);
    EXPECT_GT((lines.at(9 + moon)->points[0] - before).length(), 0.0);
}

// The planet and satellite look-ups, and the body a target kind and index name, answer from that
// body's own orientation, and nothing past the end of its list or for another kind.
TEST_F(BodyRegistration, LookupsAnswerTheSurfaceOfTheirOwnBody)
{
    ASSERT_TRUE(loadCommittedData(false));
    const double jd = 2460000.3;
    solarSystemModel().planets.updateOrientations(jd);
    solarSystemModel().satellites.updateOrientations(jd);
    // Static, so these drawers outlive the test body. The lookups installed over them are removed
    // again at the end of the test.
    static SolarSystemDrawers drawers(solarSystemModel());
    installBodyLookups(solarSystemModel(), drawers);
    struct Case {
        const BodyLookup* lookup;
        int kind; // LinkTarget::Planet or Satellite
        int index;
        int count;
    };
    // Each case pairs a lookup with the kind number that turningBodyOf takes for the same list,
    // plus one body's index and the list's length.
    const Case cases[] = {
        { &planetLookup(), 2, solarSystemModel().planets.indexOf("Mars"),
            solarSystemModel().planets.count() },
        { &satelliteLookup(), 3, solarSystemModel().satellites.indexOf("Moon"),
            solarSystemModel().satellites.count() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TurningBody* body = turningBodyOf(solarSystemModel(), c.kind, c.index);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->name(), c.lookup->name(c.index));
        // The surface direction at longitude 30 and latitude 20, taken straight from the body's
        // own orientation, serves as the reference for every lookup answer below.
        const Vector3d up = surfaceVector(body->orientation(), 30.0, 20.0);
        EXPECT_LT((c.lookup->surfaceVector(c.index, 30.0, 20.0) - up).length(), 1e-15);
        // The vector is scaled by 3 to show that lonLatOf ignores its length and still gives
        // longitude 30.
        EXPECT_NEAR(c.lookup->lonLatOf(c.index, up * 3.0).longitude, 30.0, 1e-9);
        double azimuth = 0.0, altitude = 0.0;
        // A direction straight up from the point itself must have altitude 90.
        EXPECT_TRUE(c.lookup->horizontalAngles(c.index, 30.0, 20.0, up, azimuth, altitude));
        EXPECT_NEAR(altitude, 90.0, 1e-6);
        const Quaterniond q = c.lookup->horizonOrientation(c.index, 30.0, 20.0, 45.0);
        EXPECT_NEAR(q.x, horizonOrientation(body->orientation(), 30.0, 20.0, 45.0).x, 1e-15);
        // Landing continues the space view: the view's azimuth over this body's surface.
        EXPECT_NEAR(c.lookup->azimuthOf(c.index, q), 45.0, 1e-9);

        // An index equal to the count is one past the end. It gives a null body, a zero vector,
        // false and an azimuth of 0.
        EXPECT_EQ(turningBodyOf(solarSystemModel(), c.kind, c.count), nullptr);
        EXPECT_EQ(c.lookup->surfaceVector(c.count, 30.0, 20.0).length(), 0.0);
        EXPECT_FALSE(c.lookup->horizontalAngles(c.count, 30.0, 20.0, up, azimuth, altitude));
        EXPECT_EQ(c.lookup->azimuthOf(c.count, q), 0.0);
    }
    EXPECT_NE(planetLookup().surfaceVector(cases[0].index, 30.0, 20.0).x,
        satelliteLookup().surfaceVector(cases[1].index, 30.0, 20.0).x)
        << "two bodies, two orientations";
    // Kind 1 gives no turning body, so the Sun is not answered through these lookups.
    EXPECT_EQ(turningBodyOf(solarSystemModel(), 1, 0), nullptr) << "the Sun";
    // The lookups are removed so that no later test reaches the drawers or the model state of this
    // one.
    installLookup(static_cast<PlanetLookup*>(nullptr));
    installLookup(static_cast<SatelliteLookup*>(nullptr));
}

TEST_F(BodyRegistration, SunAtLocalNoonOfTheJuneSolsticeAt35Point67North)
{
    ASSERT_TRUE(loadCommittedData(false));
    const Planet& earth = planetNamed("Earth");
    // 2024-06-21, Tokyo (139.54 E): the highest Sun of the day, minute by minute around noon.
    double highest = -90.0;
    // The solar altitude is taken each minute and the largest value is kept. At solstice noon it
    // should be 90 - 35.67 + 23.44 (the obliquity), which is about 77.8 degrees.
    for (int minute = 0; minute < 240; ++minute) {
        // Each step adds one sixtieth of an hour to a start one hour into the day. Minute 60, for
        // example, adds 2/24, or about 0.0833 day.
        const double jd = 2460482.5 + (1.0 + minute / 60.0) / 24.0; // 01:00 .. 05:00 UT
        // Orientations and positions are both updated at each step, before the Earth's axes and
        // place are read.
        solarSystemModel().system.updateOrientations(jd);
        solarSystemModel().system.updatePositions(jd, true);
        // The Sun's direction in the landing point's horizon frame has z pointing up, so asin(z),
        // converted to degrees, is the altitude.
        const Vector3f sun = sunInHorizonFrame(earth.orientation(), earth.position(), 139.54124, 35.67);
        highest = std::max(highest, std::asin(double(sun.z)) * 180.0 / std::numbers::pi);
    }
    EXPECT_NEAR(highest, 77.8, 0.5);
}
