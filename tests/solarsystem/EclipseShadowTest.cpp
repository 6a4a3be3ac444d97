// Eclipse shadow geometry: the covered fraction of the Sun, the shadow cones, the spheroid, the
// sampled region of the total solar eclipse of 2024 April 8 from the model, and the outlines.
#include "SolarSystemTestSupport.h"

#include <solarsystem/EclipseShadow.h>
#include <solarsystem/SolarSystemModel.h>

#include <foundation/Delaunay.h>

#include <algorithm>
#include <numbers>

using namespace sstest;

// Here a is the occulter's apparent radius in Sun radii and b is the distance between the disc
// centres in Sun radii. For two equal discs through each other's centres, the lens area is 2π/3 -
// √3/2, about 1.2284, and divided by π that gives 0.3910.
TEST(EclipseShadow, SunCoverage)
{
    struct Case {
        double a, b, expected;
    };
    const Case cases[] = {
        { 2.0, 0.5, 1.0 }, // the Sun inside a larger occulter
        { 1.0, 0.0, 1.0 }, // equal discs, centred
        { 0.5, 0.2, 0.25 }, // a smaller occulter inside the Sun: a^2
        { 0.5, 1.6, 0.0 }, // apart
        { 3.0, 4.5, 0.0 },
        { 1.0, 1.0, 0.3910 }, // equal discs through each other's centres
        { 0.0, 0.5, 0.0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sunCoverage(c.a, c.b), c.expected, 1e-4) << "a " << c.a << ", b " << c.b;
    // Continuous at the edges of the branches, falling as the discs part.
    for (double a : { 0.2, 0.7, 0.999, 1.0, 1.001, 1.6, 4.0 }) {
        for (double edge : { std::fabs(1.0 - a), a + 1.0 })
            EXPECT_NEAR(sunCoverage(a, edge + 1e-9), sunCoverage(a, std::max(0.0, edge - 1e-9)), 1e-4)
                << "a " << a << " at b " << edge;
        double last = 2.0;
        for (double b = 0.0; b <= a + 1.2; b += 0.01) {
            const double c = sunCoverage(a, b);
            ASSERT_TRUE(c >= 0.0 && c <= 1.0 && c <= last + 1e-12) << "a " << a << ", b " << b;
            last = c;
        }
    }
    // Seen from a point, a number even where a direction is undefined.
    EXPECT_NEAR(sunCoverageAt({ 100, 0, 0 }, { 50, 0, 0 }, 0.5, { 0, 0, 0 }, 2), 0.25, 1e-4);
    // At either centre the direction to that body is undefined, and the function gives 0 instead
    // of NaN.
    EXPECT_EQ(sunCoverageAt({ 0, 0, 0 }, { 50, 0, 0 }, 1, { 0, 0, 0 }, 1.5), 0.0) << "at the Sun's centre";
    EXPECT_EQ(sunCoverageAt({ 50, 0, 0 }, { 50, 0, 0 }, 1, { 0, 0, 0 }, 1.5), 0.0) << "at the occulter's";
}

TEST(EclipseShadow, ConesAndTheirApexes)
{
    const Vector3d sun(0, 0, 0);
    // Sun radius 10, occulter of radius 1 at 100, receiver of radius 2 at 200.
    const ShadowCone cone = shadowCone({ 200, 0, 0 }, 2, { 100, 0, 0 }, 1, sun, 10);
    ASSERT_TRUE(cone.valid);
    ASSERT_TRUE(cone.umbra);
    // The umbra apex lies beyond the occulter by 100 × 1 / (10 - 1), at 111.11. The penumbra apex
    // lies between the Sun and the occulter at 100 × 10 / 11, at 90.91. So sinUmbra = 10 / 111.11
    // = 0.09.
    EXPECT_NEAR((cone.umbraApex - Vector3d(100 + 100.0 / 9, 0, 0)).length(), 0, 1e-9);
    EXPECT_NEAR((cone.penumbraApex - Vector3d(100 / 1.1, 0, 0)).length(), 0, 1e-9);
    // The cones touch both spheres.
    EXPECT_NEAR(cone.umbraApex.length() * cone.sinUmbra, 10, 1e-9);
    EXPECT_NEAR((cone.umbraApex - Vector3d(100, 0, 0)).length() * cone.sinUmbra, 1, 1e-9);
    EXPECT_NEAR(cone.penumbraApex.length() * cone.sinPenumbra, 10, 1e-9);
    EXPECT_NEAR(cone.sinPenumbra * cone.sinPenumbra + cone.cosPenumbra * cone.cosPenumbra, 1, 1e-12);
    // The axis, e1 and e2 form a right-handed orthonormal frame.
    EXPECT_NEAR(cone.e1.dot(cone.axis), 0, 1e-12);
    EXPECT_NEAR(cone.axis.cross(cone.e1).dot(cone.e2), 1, 1e-12);

    struct Invalid {
        const char* what;
        Vector3d receiver;
        double occulterRadius;
    };
    // In the last case the occulter's near edge, at 100 - 90 = 10, touches the Sun of radius 10.
    for (const Invalid& c : { Invalid { "as far from the Sun as the occulter", { 0, 100, 0 }, 1 },
             Invalid { "nearer to the Sun", { 50, 0, 0 }, 1 },
             Invalid { "outside the penumbra", { 200, 20, 0 }, 1 },
             Invalid { "the occulter touches the Sun", { 200, 0, 0 }, 90 } })
        EXPECT_FALSE(shadowCone(c.receiver, 2, { 100, 0, 0 }, c.occulterRadius, sun, 10).valid) << c.what;

    // An occulter at least as large as the Sun (enlarged planets): a penumbra, no umbra, no NaN.
    for (double q : { 10.0, 30.0 }) {
        const ShadowCone big = shadowCone({ 200, 0, 0 }, 2, { 100, 0, 0 }, q, sun, 9.5);
        ASSERT_TRUE(big.valid) << q;
        EXPECT_FALSE(big.umbra);
        for (double v : { big.sinUmbra, big.cosUmbra, big.sinPenumbra, big.cosPenumbra, big.umbraApex.x,
                 big.penumbraApex.x })
            EXPECT_TRUE(std::isfinite(v)) << q;
        std::vector<ShadowSample> samples;
        Triangulator triangulator;
        EXPECT_GT(shadowRegion({ { 200, 0, 0 }, 2, { 0, 0, 1 }, 0.0 }, { 100, 0, 0 }, q, sun, 9.5, 30, 30,
                      samples, triangulator),
            0);
        for (const ShadowSample& s : samples)
            ASSERT_TRUE(std::isfinite(s.position.x) && s.coverage > 0 && s.coverage <= 1);
        ShadowOutlines outlines;
        shadowOutlines(big, { { 200, 0, 0 }, 2, { 0, 0, 1 }, 0.0 }, q, outlines);
        EXPECT_TRUE(outlines.umbra.empty());
    }
}

TEST(EclipseShadow, SpheroidHitsAndAxisHit)
{
    // The equatorial radius is 2 and the flattening 0.5, so the polar radius is 2 × (1 - 0.5) = 1.
    // Coming down from z = 13, the ray meets the top at z = 4 after 9, and the far surface at z =
    // 2 after 11.
    const Spheroid oblate { { 1, 2, 3 }, 2.0, { 0, 0, 1 }, 0.5 };
    EXPECT_NEAR(*spheroidHit(oblate, { 1, 2, 13 }, { 0, 0, -1 }, false), 9.0, 1e-12) << "polar radius 1";
    EXPECT_NEAR(*spheroidHit(oblate, { 1, 2, 13 }, { 0, 0, -1 }, true), 11.0, 1e-12);
    EXPECT_NEAR(*spheroidHit(oblate, { 11, 2, 3 }, { -1, 0, 0 }, false), 8.0, 1e-12) << "equatorial radius 2";
    EXPECT_FALSE(spheroidHit(oblate, { 1, 2, 13 }, { 1, 0, 0 }, false));

    // The axis runs from the fourth point through the third. Going from z = 9 towards z = 5, it
    // meets the unit sphere at z = 1. A miss is returned as the zero vector.
    EXPECT_NEAR(
        (shadowAxisHit({ 0, 0, 0 }, 1, { 0, 0, 5 }, { 0, 0, 9 }) - Vector3d(0, 0, 1)).length(), 0, 1e-12);
    EXPECT_EQ(shadowAxisHit({ 0, 0, 0 }, 1, { 0, 0, 5 }, { 0, 0, 1 }), Vector3d()) << "pointing away";
    EXPECT_EQ(shadowAxisHit({ 0, 0, 0 }, 1, { 3, 0, 5 }, { 3, 0, 9 }), Vector3d()) << "beside it";
}

class EclipseOfApril2024 : public SolarSystemTest { };

TEST_F(EclipseOfApril2024, TheMoonsShadowFallsOnMexico)
{
    ASSERT_TRUE(loadCommittedData(true));
    // The day starts at 2460408.5, and 18 h 17 min is 18.2833 / 24, or about 0.76181 day.
    const double jd = 2460408.5 + (18 + 17.0 / 60) / 24; // 2024-04-08 18:17 UT
    solarSystemModel().system.updateOrientations(jd);
    solarSystemModel().system.updatePositions(jd, true);
    const int earthIndex = solarSystemModel().planets.indexOf("Earth");
    const int moonIndex = solarSystemModel().satellites.indexOf("Moon");
    ASSERT_GE(earthIndex, 0);
    ASSERT_GE(moonIndex, 0);
    const Planet& earth = *solarSystemModel().planets.planetAt(unsigned(earthIndex));
    Vector3d moon;
    ASSERT_TRUE(solarSystemModel().satellites.positionAt(unsigned(moonIndex), moon));
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(earthIndex)) * double(INV_PC_KM);
    const double q = solarSystemModel().satellites.scaledRadiusAt(unsigned(moonIndex)) * double(INV_PC_KM);
    const double r = solarSystemModel().system.sunRadius() * double(INV_PC_KM);
    // The receiver is a spheroid with the Earth's polar axis and flattening, not a sphere of
    // radius R.
    const Spheroid receiver { earth.position(), R, earth.axes().z, earth.flattening() };

    std::vector<ShadowSample> samples;
    Triangulator triangulator;
    // The returned count is the number of triangles the triangulator holds, as checked below.
    const int triangles = shadowRegion(receiver, moon, q, { 0, 0, 0 }, r, 30, 30, samples, triangulator);
    ASSERT_GT(triangles, 100);
    EXPECT_EQ(std::size_t(triangles), triangulator.triangles().size());
    ShadowOutlines outlines;
    const ShadowCone cone = shadowCone(receiver.centre, R, moon, q, { 0, 0, 0 }, r);
    shadowOutlines(cone, receiver, q, outlines);
    ASSERT_TRUE(outlines.centre);
    const Vector3d axisPoint = *outlines.centre;

    // Every sample lies on the spheroid and is partly in shadow; the darkest lie near the axis.
    const Matrix3d& toBody = earth.orientation();
    const double polar = R * (1.0 - earth.flattening());
    const ShadowSample* darkest = &samples[0];
    for (const ShadowSample& s : samples) {
        const Vector3d b = toBody * (s.position - receiver.centre);
        ASSERT_NEAR((b.x * b.x + b.y * b.y) / (R * R) + b.z * b.z / (polar * polar), 1.0, 1e-9);
        ASSERT_GT(s.coverage, 0.0f);
        ASSERT_LE(s.coverage, 1.0f);
        if (s.coverage > darkest->coverage)
            darkest = &s;
    }
    EXPECT_FLOAT_EQ(darkest->coverage, 1.0f) << "total: the Moon covers the whole Sun";
    // The totally covered sample must lie within 2% of the Earth's radius from where the shadow
    // axis meets the ground.
    EXPECT_LT((darkest->position - axisPoint).length(), 0.02 * R);
    for (const Triangle& t : triangulator.triangles())
        for (int i : { t.a, t.b, t.c })
            ASSERT_LT(std::size_t(i), samples.size());

    // Greatest eclipse: 25.3 N, 104.1 W.
    const LonLat where = earth.lonLatOf(axisPoint - receiver.centre);
    EXPECT_NEAR(where.latitude, 25.3, 1.5);
    EXPECT_NEAR(where.longitude, -104.1, 1.5);
    EXPECT_TRUE(outlines.umbraConnected) << "a total eclipse: the umbra reaches the ground";
    EXPECT_GT(outlines.umbra.size(), 40u);
    EXPECT_GT(outlines.penumbra.size(), 10u);
}

TEST(EclipseShadow, AnnularUmbraOutlineIsDashed)
{
    // A small occulter whose umbra ends 2 radii before the receiver's centre.
    const Vector3d sun(0, 0, 0);
    // The Sun has radius 5 at the origin and the receiver has radius 1 at 1000, so its near
    // surface is at x = 999, past the umbra apex.
    const Spheroid receiver { { 1000, 0, 0 }, 1, { 0, 0, 1 }, 0 };
    const double q = 0.04; // umbra apex at 990 + 990 q / (5 - q) = 997.98
    const ShadowCone cone = shadowCone(receiver.centre, 1, { 990, 0, 0 }, q, sun, 5);
    ASSERT_TRUE(cone.valid);
    ShadowOutlines outlines;
    shadowOutlines(cone, receiver, q, outlines);
    EXPECT_FALSE(outlines.umbraConnected);
    // Not joined to the ground itself, the umbra outline has 51 points against the penumbra's 101.
    EXPECT_EQ(outlines.umbra.size(), 51u) << "its continuation cone reaches the ground";
    EXPECT_EQ(outlines.penumbra.size(), 101u);
    // The axis meets the receiver at its near surface, 1000 - 1 = 999.
    EXPECT_NEAR(outlines.centre->x, 999, 1e-9);
}
