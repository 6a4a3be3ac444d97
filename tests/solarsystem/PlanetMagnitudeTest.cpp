// The planets' apparent magnitudes: the published magnitudes of dates whose distances and phase
// angles ERFA gives, and the sightings the model's positions and poles give on the nights the ground
// view's drawing test shows.
#include "SolarSystemTestSupport.h"

#include <solarsystem/PlanetMagnitude.h>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace sstest;

namespace {

// Sun and observer distances (AU), phase angle, latitudes below the observer and below the Sun
// (degrees): tools/reference/make_planet_reference.py (ERFA eraPlan94 and eraEpv00, light time
// iterated; the IAU 2015 poles), at 12:00 UTC of the date.
struct Published {
    const char* planet;
    const char* when;
    PlanetSighting sighting;
    double magnitude;
};

// The magnitudes published (to a tenth) for these events in the Almanac's and the observing
// magazines' tables of the year.
const Published kPublished[] = {
    { "Venus", "greatest brilliancy 2022-02-09", { 0.71901, 0.39015, 122.834, 0.0, 0.0 }, -4.9 },
    { "Mars", "opposition 2018-07-27", { 1.39968, 0.38597, 4.704, 0.0, 0.0 }, -2.8 },
    { "Jupiter", "opposition 2022-09-26", { 4.95463, 3.95229, 0.335, 0.0, 0.0 }, -2.9 },
    { "Saturn", "opposition 2025-09-21, rings nearly edge-on", { 9.54976, 8.54666, 0.266, -1.807, -2.055 },
        0.6 },
    { "Uranus", "opposition 2025-11-21", { 19.49644, 18.50854, 0.010, 70.022, 70.018 }, 5.6 },
    { "Neptune", "opposition 2025-09-23", { 29.88799, 28.88485, 0.046, 0.0, 0.0 }, 7.7 },
};

} // namespace

TEST(PlanetMagnitude, PublishedMagnitudesFromDistancesAndPhase)
{
    for (const Published& p : kPublished) {
        SCOPED_TRACE(std::string(p.planet) + " at " + p.when);
        const std::optional<double> m = planetMagnitude(p.planet, p.sighting);
        ASSERT_TRUE(m.has_value());
        // A published tenth stands for a half-tenth either way.
        EXPECT_NEAR(*m, p.magnitude, 0.06);
    }
    // Saturn's rings opened to 25 degrees add most of a magnitude to its light.
    PlanetSighting open = kPublished[3].sighting;
    open.observerLatitude = 25.0;
    EXPECT_LT(*planetMagnitude("Saturn", open), *planetMagnitude("Saturn", kPublished[3].sighting) - 0.6);
}

TEST(PlanetMagnitude, NoMagnitudeForAnotherBodyOrNoDistance)
{
    const PlanetSighting seen { 1.0, 1.0, 0.0, 0.0, 0.0 };
    EXPECT_FALSE(planetMagnitude("Vulcan", seen).has_value());
    EXPECT_FALSE(planetMagnitude("", seen).has_value());
    EXPECT_NEAR(*planetMagnitude("Pluto", seen), -1.0, 1e-12);
    for (const double d : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() }) {
        EXPECT_FALSE(planetMagnitude("Jupiter", { d, 1.0, 0.0, 0.0, 0.0 }).has_value()) << d;
        EXPECT_FALSE(planetMagnitude("Jupiter", { 1.0, d, 0.0, 0.0, 0.0 }).has_value()) << d;
    }
    // Seen from behind, Jupiter's large-angle curve stays finite.
    EXPECT_TRUE(std::isfinite(*planetMagnitude("Jupiter", { 1.0, 1.0, 170.0, 0.0, 0.0 })));
}

TEST(PlanetMagnitude, TheMoonFromFullToCrescent)
{
    // The full Moon's -12.7 and the quarter's -10.1 (the lunar phase curve of Allen's Astrophysical
    // Quantities); the waxing and waning sides alike.
    EXPECT_NEAR(moonMagnitude(0.0), -12.73, 1e-9);
    EXPECT_NEAR(moonMagnitude(90.0), -10.1, 0.05);
    EXPECT_DOUBLE_EQ(moonMagnitude(-90.0), moonMagnitude(90.0));
    // Past the curve's 150 degrees a thinner crescent has less light, down to none for a new Moon
    // (the curve itself gives -3.9 at 180 degrees: an eclipsing Moon shone as Venus does).
    EXPECT_NEAR(moonMagnitude(150.0), -6.81, 0.01);
    EXPECT_GT(moonMagnitude(170.0), moonMagnitude(160.0));
    EXPECT_GT(moonMagnitude(179.5), 0.0);
    EXPECT_DOUBLE_EQ(moonMagnitude(180.0), kMoonUnseenMagnitude);
}

// The sightings the ground view takes from the model (positions, Saturn's pole) at the home place
// on 2026-12-16 20:00 and 12-17 04:00 local time (11:00 and 19:00 UTC): ERFA's, within what light
// time (not drawn) and the series' accuracy move them, and so are the magnitudes; Venus and Jupiter
// then outshine Sirius (-1.46), the brightest star.
TEST_F(SolarSystemTest, TheModelsSightingsOfTheNightsOfTheGroundViewTest)
{
    ASSERT_TRUE(loadCommittedData(true));
    struct Case {
        double jd;
        const char* planet;
        PlanetSighting erfa;
    };
    // The reference gives the latitudes of Saturn only (Venus's and Jupiter's do not count).
    const Case cases[] = {
        { 2461391.2916666665, "Venus", { 0.71861, 0.53891, 102.054, 0.0, 0.0 } },
        { 2461391.2916666665, "Jupiter", { 5.33108, 4.79991, 9.395, 0.0, 0.0 } },
        { 2461390.9583333335, "Saturn", { 9.41124, 9.13354, 5.838, -6.129, -8.779 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planet);
        solarSystemModel().system.updateOrientations(c.jd);
        solarSystemModel().system.updatePositions(c.jd, true);
        const Planet& planet = planetNamed(c.planet);
        const PlanetSighting s
            = planetSighting(planet.position(), planetNamed("Earth").position(), planet.orientation().row(2));
        const bool saturn = std::string(c.planet) == "Saturn";
        const double magnitude = *planetMagnitude(c.planet, s);
        std::printf("%-8s r %.5f delta %.5f alpha %.3f latitudes %.3f %.3f: magnitude %.2f\n", c.planet,
            s.sunDistance, s.observerDistance, s.phaseAngle, s.observerLatitude, s.sunLatitude, magnitude);
        EXPECT_NEAR(s.sunDistance, c.erfa.sunDistance, 2e-4 * c.erfa.sunDistance);
        EXPECT_NEAR(s.observerDistance, c.erfa.observerDistance, 2e-4 * c.erfa.observerDistance);
        EXPECT_NEAR(s.phaseAngle, c.erfa.phaseAngle, 0.02);
        if (saturn) { // the latitudes of its ring plane
            EXPECT_NEAR(s.observerLatitude, c.erfa.observerLatitude, 0.1);
            EXPECT_NEAR(s.sunLatitude, c.erfa.sunLatitude, 0.1);
        }
        EXPECT_NEAR(magnitude, *planetMagnitude(c.planet, c.erfa), 0.01);
        if (!saturn)
            EXPECT_LT(magnitude, -1.46);
    }
}
