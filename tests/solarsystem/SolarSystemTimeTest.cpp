// The time update of the solar-system model: which source places the planets, the barycentre
// corrections, the skipping of small steps, and the planet scale that moves the scene again.
#include "SolarSystemTestSupport.h"

#include <solarsystem/LunarTheory.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SolarSystemServices.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>

using namespace sstest;

namespace {

// One second expressed in days, the unit of the Julian dates below.
constexpr double kSecond = 1.0 / 86400.0;

// The series' position of planet body i in the scene frame (equatorial AU to ecliptic parsecs).
Vector3d seriesScenePosition(int body, double jd)
{
    // Rotating about x by −23.4392911 degrees, the obliquity of the ecliptic at J2000, turns
    // equatorial into ecliptic. The scale then converts AU to parsecs.
    Matrix3d m = rotationMatrixX(-23.439291111111114);
    m.scale(double(AU_PC));
    return m.transform(solarSystemModel().system.series().position(body, jd));
}

// The default tolerance is in scene units, parsecs, where one AU is about 4.85e-6.
void expectSameVector(const Vector3d& a, const Vector3d& b, double tolerance = 1e-15)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(SolarSystemTest, SeriesPlacesThePlanetsInsideItsSpanAndTheElementsOutside)
{
    ASSERT_TRUE(loadCommittedData(true));
    const Planet& mars = planetNamed("Mars");
    struct Case {
        double jd;
        bool series;
    };
    // Both ends of the series span count as inside it; one second beyond either end falls back to
    // the elements.
    const Case cases[]
        = { { SolarSystem::kSeriesStart, true }, { SolarSystem::kSeriesStart - kSecond, false },
              { SolarSystem::kSeriesEnd, true }, { SolarSystem::kSeriesEnd + kSecond, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        solarSystemModel().system.updatePositions(c.jd, true);
        const Vector3d expected = c.series ? seriesScenePosition(3, c.jd) : mars.computePosition(c.jd);
        // The check uses exact equality, so the model must produce the very transform computed
        // here.
        EXPECT_EQ(mars.position(), expected);
        // With the two sources more than 0.05 degrees apart, the equality above cannot pass
        // through the wrong source.
        EXPECT_GT(angleDegrees(mars.computePosition(c.jd), seriesScenePosition(3, c.jd)), 0.05)
            << "the two sources differ enough to tell apart";
        // The Earth without its Moon correction, from the same source.
        EXPECT_EQ(solarSystemModel().system.computeEarthPosition(c.jd),
            c.series ? seriesScenePosition(2, c.jd) : planetNamed("Earth").computePosition(c.jd));
    }
}

TEST_F(SolarSystemTest, WithoutTheSeriesTheElementsServeEveryDate)
{
    kvtest::TemporaryWorkingDirectory folder;
    // loadCommittedData returns to this temporary folder afterwards, so the explicit load reads
    // the truncated file written here.
    writeFile("data/cf96.dat", "CF96 cut short");
    ASSERT_TRUE(loadCommittedData(false));
    EXPECT_FALSE(solarSystemModel().system.loadSeriesEphemeris("./data/cf96.dat"));
    const double jd = 2451545.0;
    solarSystemModel().system.updatePositions(jd, true);
    const Planet& mars = planetNamed("Mars");
    EXPECT_EQ(mars.position(), mars.computePosition(jd));
    // More than 1.3 AU from the Sun shows Mars really was placed by its elements.
    EXPECT_GT(mars.position().length(), 1.3 * double(AU_PC));
}

// The planet positions stand for barycentres: the planet and its satellite move apart by the
// satellite's mass share, keeping the vector between them; without both names nothing moves.
TEST_F(SolarSystemTest, BarycentresAreSplitOnlyForTheNamedPairs)
{
    kvtest::TemporaryWorkingDirectory folder;
    // Both Earth and Terra use a 1 AU orbit, and both Pluto and Mars use the same 39 AU orbit, so
    // only the names differ between the pairs.
    writeFile("data/orbits/p.dat", planetOrbit(1.0));
    writeFile("data/orbits/far.dat", planetOrbit(39.0, 0.0, 200.0));
    writeFile("data/orbits/moon.dat", "a: 384400\n");
    writeFile("data/orbits/s.dat", "Epoch: 2451545\na: 20000\nn: 56\n");
    writeFile("data/ssystem.dat",
        "Sun\n{\n"
        "Planet\n{\nName: Earth\nOrbit: data/orbits/p.dat\nSatellite\n{\nName: Moon\nOrbit: "
        "data/orbits/moon.dat\n}\n}\n"
        "Planet\n{\nName: Pluto\nOrbit: data/orbits/far.dat\nSatellite\n{\nName: Charon\nOrbit: "
        "data/orbits/s.dat\n}\n}\n"
        "Planet\n{\nName: Terra\nOrbit: data/orbits/p.dat\nSatellite\n{\nName: Moon\nOrbit: "
        "data/orbits/moon.dat\n}\n}\n"
        "Planet\n{\nName: Mars\nOrbit: data/orbits/far.dat\nSatellite\n{\nName: Phobos\nOrbit: "
        "data/orbits/s.dat\n}\n}\n"
        "}\n");
    ASSERT_TRUE(solarSystemModel().system.load("./data/ssystem.dat"));
    const double jd = 2455000.0;
    solarSystemModel().system.updatePositions(jd, true);

    struct Case {
        const char* planet;
        unsigned satellite; // index in the list
        double share; // 0: not split
    };
    // Only Earth–Moon and Pluto–Charon are split, by shares 0.01215 and 2/27 (about 0.074). Terra
    // and Mars have the same kind of satellites under other names, so their share is 0.
    const Case cases[] = { { "Earth", 0, 0.012150584133256915 }, { "Pluto", 1, 2.0 / 27.0 },
        { "Terra", 2, 0.0 }, { "Mars", 3, 0.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planet);
        const Planet& planet = planetNamed(c.planet);
        const Satellite& satellite = *solarSystemModel().satellites.satelliteAt(c.satellite);
        const Vector3d barycentre = planet.computePosition(jd);
        const Vector3d offset = satellite.position() - planet.position();
        // The orbit gives the barycentre. The planet is moved by −share × offset, so adding share
        // × offset back gives the barycentre again.
        expectSameVector(planet.position() + offset * c.share, barycentre);
        if (c.share == 0.0)
            EXPECT_EQ(planet.position(), barycentre);
    }
    // The Moon's vector from the Earth is the lunar series, whatever the split.
    const Vector3d moonOffset = satelliteNamed("Moon").position() - planetNamed("Earth").position();
    // 1e-20 parsecs is far below a kilometre (about 3.2e-14 pc).
    expectSameVector(moonOffset, lunarPosition(jd) * double(INV_PC_KM), 1e-20);
    // The second "Moon" (of Terra) is no Moon of the Earth-Moon pair but still follows the
    // lunar series, placed against the planet named Earth.
    const Satellite& second = *solarSystemModel().satellites.satelliteAt(2);
    // The second Moon is measured from Earth's barycentre, from computePosition rather than
    // Earth's moved position, and not from Terra.
    expectSameVector(second.position() - planetNamed("Earth").computePosition(jd),
        lunarPosition(jd) * double(INV_PC_KM), 1e-18);
}

// Updates closer than kMinimumStep to the last one keep the old state unless forced; the very
// first update always runs.
TEST_F(SolarSystemTest, SmallStepsAreSkippedUnlessForced)
{
    ASSERT_TRUE(loadCommittedData(false));
    const Planet& mercury = planetNamed("Mercury");
    // The first updates run at any time, even at the initial last time.
    solarSystemModel().system.updateOrientations(0.0);
    solarSystemModel().system.updatePositions(0.0, false);
    EXPECT_EQ(mercury.position(), mercury.computePosition(0.0));
    // Differing from the identity shows the orientation update at time 0 really ran.
    EXPECT_NE(mercury.orientation(), Matrix3d::identity());

    const double jd = 2451545.0;
    solarSystemModel().system.updateOrientations(jd);
    solarSystemModel().system.updatePositions(jd, false);
    const Vector3d position = mercury.position();
    const Matrix3d orientation = mercury.orientation();
    // 0.9 of the minimum step is under the threshold, so both unforced updates below leave
    // position and orientation as they were.
    const double small = 0.9 * SolarSystem::kMinimumStep;
    solarSystemModel().system.updateOrientations(jd + small);
    solarSystemModel().system.updatePositions(jd + small, false);
    EXPECT_EQ(mercury.position(), position);
    EXPECT_EQ(mercury.orientation(), orientation);
    // Forcing places the planet despite the small step.
    solarSystemModel().system.updatePositions(jd + small, true);
    EXPECT_EQ(mercury.position(), mercury.computePosition(jd + small));
    // The skipped update did not move the reference time: this is 1.1 steps from jd but only 0.2
    // from jd + small, and the orientation still changes.
    solarSystemModel().system.updateOrientations(jd + 1.1 * SolarSystem::kMinimumStep);
    EXPECT_NE(mercury.orientation(), orientation);
}

TEST_F(SolarSystemTest, PlanetScaleDerivesTheMoonDistanceAndSizesByCameraMode)
{
    struct Case {
        float planetSpace;
        double moonDistance;
    };
    // The expected Moon distance is 1 at planetSpace 1; for 2 and 500 the values fit planetSpace /
    // 20, giving 0.1 and 25.
    for (const Case c : { Case { 1.0f, 1.0 }, Case { 2.0f, double(0.1f) }, Case { 500.0f, 25.0 } }) {
        storePlanetScale(c.planetSpace, 3.0f, 4.0f, 5.0f);
        const PlanetScale s = planetScale();
        EXPECT_EQ(s.moonDistance, c.moonDistance) << c.planetSpace;
        EXPECT_EQ(s.sunSpace, 3.0);
    }

    ASSERT_TRUE(loadCommittedData(false));
    storePlanetScale(2.0f, 3.0f, 4.0f, 5.0f);
    // The camera mode is scene-wide, so it is saved here and restored at the end.
    const uint8_t mode = sceneState().cameraMode;
    const unsigned moon = unsigned(solarSystemModel().satellites.indexOf("Moon"));
    const unsigned io = unsigned(solarSystemModel().satellites.indexOf("Io"));
    // In Hipparcos mode planets and the Moon are scaled by planetSpace (2) and Io is not; the
    // Moon's orbit radius is scaled by moonDistance (0.1).
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    EXPECT_DOUBLE_EQ(solarSystemModel().planets.scaledRadiusAt(2), 6378.14f * 2.0);
    EXPECT_DOUBLE_EQ(solarSystemModel().satellites.scaledRadiusAt(moon), 1737.4f * 2.0);
    EXPECT_DOUBLE_EQ(solarSystemModel().satellites.scaledRadiusAt(io), 1821.6f);
    EXPECT_DOUBLE_EQ(
        solarSystemModel().satellites.orbitRadiusAt(moon), 383397.77673080005 * INV_PC_KM * double(0.1f));
    // In planetarium mode planets use the third value (4), and the Moon uses moonDistance × the
    // fourth (0.1 × 5). Orbit radii are unscaled, with Io at its a of 421800 km.
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    EXPECT_DOUBLE_EQ(solarSystemModel().planets.scaledRadiusAt(2), 6378.14f * 4.0);
    EXPECT_DOUBLE_EQ(solarSystemModel().satellites.scaledRadiusAt(moon), 1737.4f * double(0.1f) * 5.0);
    EXPECT_DOUBLE_EQ(solarSystemModel().satellites.orbitRadiusAt(moon), 383397.77673080005 * INV_PC_KM);
    EXPECT_DOUBLE_EQ(solarSystemModel().satellites.orbitRadiusAt(io), 421800.0 * INV_PC_KM);
    // Index 9 is past the nine planets and gives 0.
    EXPECT_EQ(solarSystemModel().planets.scaledRadiusAt(9), 0.0);
    sceneState().cameraMode = mode;
}

// The scale reaches the model through the scene state's mirrored setter and the installed
// services; the Moon moves at once although the time did not change.
TEST_F(SolarSystemTest, SettingThePlanetScaleMovesTheMoonAtAnUnchangedTime)
{
    ASSERT_TRUE(loadCommittedData(true));
    // Scene services are global, so the previous ones are kept and put back at the end.
    const SceneServices previous = sceneServices();
    SceneServices services = previous;
    SolarSystemServices bodies(solarSystemModel());
    services.bodies = &bodies;
    setSceneServices(services);
    const double jd = 2451545.0;
    // With the services installed, setting the time places the bodies; this is the distance before
    // any scaling.
    setSimulationTime(jd);
    auto moonDistance
        = [] { return (satelliteNamed("Moon").position() - planetNamed("Earth").position()).length(); };
    const double before = moonDistance();
    EXPECT_NEAR(before, lunarPosition(jd).length() * INV_PC_KM, 1e-12);

    setPlanetScale({ 2.0f, 1.0f, 1.0f, 1.0f });
    // At planetSpace 2 the Moon distance becomes 0.1 of before, although the time below has not
    // changed.
    EXPECT_NEAR(moonDistance(), before * double(0.1f), before * 1e-9);
    const std::array<float, 4> expected { 2.0f, 1.0f, 1.0f, 1.0f };
    EXPECT_EQ(sceneServices().bodies->planetScale(), expected);
    EXPECT_DOUBLE_EQ(simulationTime(), jd);

    // The scale is put back while these services are still installed, so the model receives it
    // too.
    setPlanetScale({ 1.0f, 1.0f, 1.0f, 1.0f });
    setSceneServices(previous);
}
