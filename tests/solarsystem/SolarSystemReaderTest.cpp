// Reading the solar-system definition file and the orbit files: the committed data set, and small
// definition files that hold the cases the readers must survive.
#include "SolarSystemTestSupport.h"
#include <solarsystem/SolarSystemModel.h>

using namespace sstest;

// Loads the committed data with the series. All nine planets must come in file order with matching
// indices, and satellites must be linked to their parents.
TEST_F(SolarSystemTest, CommittedDataLoadsEveryBodyInOrder)
{
    ASSERT_TRUE(loadCommittedData(true));
    const SolarSystem& model = solarSystemModel().system;
    EXPECT_EQ(model.sunName(), "Sun");
    EXPECT_FLOAT_EQ(model.sunRadius(), 695700.0f);

    const char* const order[]
        = { "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto" };
    const PlanetList& planets = solarSystemModel().planets;
    ASSERT_EQ(planets.count(), 9);
    for (unsigned i = 0; i < 9; ++i) {
        EXPECT_EQ(planets.nameAt(i), order[i]);
        EXPECT_EQ(planets.planetAt(i)->index(), int(i));
        // In the committed data only planets 5 and 6 (Saturn and Uranus) carry a ring.
        EXPECT_EQ(planets.planetAt(i)->hasRing(), i == 5 || i == 6) << order[i];
    }
    const RingMesh* ring = planets.planetAt(5)->ringMesh();
    ASSERT_NE(ring, nullptr);
    // The mesh has 30 circles of 181 points and three floats per point: 30 × 181 × 3 = 16290. That
    // is 2 degrees per point from 0 to 360 inclusive.
    EXPECT_EQ(ring->vertices.size(), size_t(30 * 181 * 3));
    EXPECT_FLOAT_EQ(ring->vertices[0], 1.238767f); // inner circle, angle 0
    // Circle 29 is the last, or outer, one. Point 90 at 2 degrees per point lies at 180 degrees,
    // so its x is negative.
    EXPECT_NEAR(ring->vertices[(29 * 181 + 90) * 3], -2.326608f, 1e-6); // outer circle, 180 degrees
    // 0.03448276 is 1/29, so the texture coordinate of entry 29 reaches 1.
    EXPECT_FLOAT_EQ(ring->texCoords[29], 29 * 0.03448276f);

    const SatelliteList& satellites = solarSystemModel().satellites;
    ASSERT_EQ(satellites.count(), 22);
    int listed = 0;
    for (unsigned p = 0; p < 9; ++p) {
        const Planet* planet = planets.planetAt(p);
        for (int k = 0; k < planet->satelliteCount(); ++k) {
            const int s = planet->satelliteIndexAt(k);
            // Satellite indices run on from one planet to the next, so the counter listed must
            // match each index without a gap.
            EXPECT_EQ(s, listed++) << "satellites are listed in file order";
            EXPECT_EQ(satellites.parentAt(unsigned(s)), int(p));
            EXPECT_EQ(satellites.satelliteAt(unsigned(s))->index(), s);
        }
        // An index past either end of a planet's satellites gives -1.
        EXPECT_EQ(planet->satelliteIndexAt(planet->satelliteCount()), -1);
        EXPECT_EQ(planet->satelliteIndexAt(-1), -1);
    }
    EXPECT_EQ(satellites.nameAt(0), "Moon");
    // With 22 satellites, index 99 is past the end, and parentAt answers 0 rather than failing.
    EXPECT_EQ(satellites.parentAt(99), 0);
    // The Mars satellites' files hold the node minus 43 degrees.
    EXPECT_FLOAT_EQ(float(satelliteNamed("Phobos").elements().node), 164.784f + 43.0f);
    EXPECT_FLOAT_EQ(float(satelliteNamed("Io").elements().node), 43.977f);
    EXPECT_EQ(satelliteNamed("Io").elements().refPlane, 'L');
}

// Without the definition file the load fails. The default Sun radius of 695000 stays, and the
// updates run on empty lists with the Earth left at the origin.
TEST_F(SolarSystemTest, MissingDefinitionFileLeavesTheSunAndNoBodies)
{
    // The temporary working folder has no data folder, so the relative path cannot open.
    kvtest::TemporaryWorkingDirectory folder;
    EXPECT_FALSE(solarSystemModel().system.load("./data/ssystem.dat"));
    EXPECT_FLOAT_EQ(solarSystemModel().system.sunRadius(), 695000.0f);
    EXPECT_EQ(solarSystemModel().planets.count(), 0);
    EXPECT_EQ(solarSystemModel().satellites.count(), 0);
    solarSystemModel().system.updateOrientations(2451545.0);
    solarSystemModel().system.updatePositions(2451545.0, true);
    EXPECT_DOUBLE_EQ(solarSystemModel().system.computeEarthPosition(2451545.0).length(), 0.0);
}

// One file with the cases the readers must survive: CRLF line ends, blank lines after block
// ends (read as they stand they would open further blocks), values that do not scan, a missing
// or unusable orbit, a display name after two blanks and two "Ring:" lines.
TEST_F(SolarSystemTest, DefinitionFileSurvivesBadLinesAndDropsBodiesWithoutOrbits)
{
    kvtest::TemporaryWorkingDirectory folder;
    writeFile("data/orbits/first.dat", planetOrbit(0.4));
    writeFile(
        "data/orbits/earth.dat", "Epoch: 2451545\r\na: 1\r\n\r\ne: abc\r\nomg: 10\r\nw: 20\r\nL: 100\r\n");
    writeFile("data/orbits/no_a.dat", "Epoch: 2451545\ne: 0.1\n");
    writeFile("data/orbits/moon.dat", "a: 384400\ne: 0.05\n");
    writeFile("data/orbits/sat.dat", "a: 1000\n");
    // The Sun's name holds two blanks, so "Sol" becomes the name and the rest "The  Sun" the
    // display name. Of "Radius: 2440 abc" only the first value scans.
    writeFile("data/ssystem.dat",
        "Sun\r\n{\r\nName: Sol  The  Sun\r\nRadius: 700000 0.9\r\n\r\n"
        "Planet\r\n{\r\nName: First\r\nRadius: 2440 abc\r\nMagnitude: 1.5\r\nOrbit: data/orbits/first.dat\r\n"
        "Ring: 1 2\r\nRing: 3 4\r\nRing: 5 x\r\n}\r\n\r\n   \r\n"
        "Planet {\nName: Gone\nOrbit: data/orbits/missing.dat\nSatellite\n{\nName: Lost\n"
        "Orbit: data/orbits/sat.dat\n}\n}\n"
        "Planet\n{\nName: NoAxis\nOrbit: data/orbits/no_a.dat\nSatellite\n{\nName: AlsoLost\n"
        "Orbit: data/orbits/sat.dat\n}\n}\n"
        "Planet\n{\nName: Earth  Terra\nColor: 0.1 0.2\nOrbit: data/orbits/earth.dat\n"
        "Satellite\n{\nName: Moon\nVisible: yes\nOrbit: data/orbits/moon.dat\n}\n\n"
        "Satellite\n{\nName: Ghost\nOrbit: data/orbits/none.dat\n}\n}\n}\n");
    // The load still succeeds although two planets and three satellites are dropped.
    ASSERT_TRUE(solarSystemModel().system.load("./data/ssystem.dat"));

    EXPECT_EQ(solarSystemModel().system.sunName(), "Sol");
    EXPECT_EQ(solarSystemModel().system.sunDisplayName(), "The  Sun");
    EXPECT_FLOAT_EQ(solarSystemModel().system.sunRadius(), 700000.0f);

    // Gone's orbit file is missing and NoAxis's orbit has no "a:", so only First and Earth remain.
    ASSERT_EQ(solarSystemModel().planets.count(), 2);
    const Planet& first = planetNamed("First");
    EXPECT_EQ(first.displayName(), "First");
    EXPECT_FLOAT_EQ(first.radius(), 2440.0f);
    EXPECT_FLOAT_EQ(first.polarRatio(), 0.0f) << "a value that does not scan keeps its field";
    EXPECT_FLOAT_EQ(first.magnitude(), 1.5f);
    ASSERT_TRUE(first.hasRing());
    // The second "Ring:" line replaces the first; the third, whose second value does not scan,
    // leaves 3 and 4 in place.
    EXPECT_DOUBLE_EQ(first.ringRadii().first, 3.0);
    // The mesh is built from the kept inner radius, so its first vertex's x is 3.
    EXPECT_FLOAT_EQ(first.ringMesh()->vertices[0], 3.0f);

    const Planet& earth = planetNamed("Earth");
    EXPECT_EQ(earth.index(), 1) << "dropped planets give their index to the next one";
    EXPECT_EQ(earth.displayName(), "Terra");
    // "Color: 0.1 0.2" supplies only two components, and z keeps 0.
    EXPECT_FLOAT_EQ(earth.color().y, 0.2f);
    EXPECT_FLOAT_EQ(earth.color().z, 0.0f);
    EXPECT_DOUBLE_EQ(earth.elements().e, 0.0) << "an element that does not scan keeps its value";
    EXPECT_DOUBLE_EQ(earth.elements().omg, 20.0) << "\"w:\" after \"omg:\" wins";
    // M0 = L − omg = 100 − 20 = 80, using the omg that "w:" set.
    EXPECT_DOUBLE_EQ(earth.elements().M0, 80.0);
    // The file gives no n, so the mean motion is derived from a = 1 and comes to about 0.9856
    // degrees a day.
    EXPECT_NEAR(earth.elements().n, 0.985607669, 1e-12);

    ASSERT_EQ(solarSystemModel().satellites.count(), 1)
        << "satellites go with a dropped planet or a missing orbit";
    const Satellite& moon = satelliteNamed("Moon");
    // Parent 1 is Earth's index after Gone and NoAxis were dropped.
    EXPECT_EQ(moon.parent(), 1);
    // "Visible: yes" does not make the Moon visible.
    EXPECT_FALSE(moon.isVisible());
    ASSERT_EQ(earth.satelliteCount(), 1);
    EXPECT_EQ(earth.satelliteIndexAt(0), 0);
}
