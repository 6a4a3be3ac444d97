// What the planetarium ground hides: every "hidden" answer checked by tracing lines of sight to
// points of the ball through the ground's faces, for eyes at the centre and off it.

#include <core/render/GroundHorizon.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Where the line of sight from `eye` through `x` leaves the ground sphere (the eye inside it).
Vector3d groundExit(const Vector3d& eye, const Vector3d& x, double radius)
{
    const Vector3d d = (x - eye).normalized();
    const double b = eye.dot(d);
    const double t = -b + std::sqrt(b * b - (eye.lengthSquared() - radius * radius));
    return eye + d * t;
}

Vector3d direction(double altitudeDeg, double azimuthDeg)
{
    const double h = altitudeDeg * M_PI / 180.0, a = azimuthDeg * M_PI / 180.0;
    return { std::cos(h) * std::cos(a), std::cos(h) * std::sin(a), std::sin(h) };
}

TEST(GroundHorizon, FromTheCentreWhatLiesWellBelowTheHorizonIsHidden)
{
    const GroundHorizon g = GroundHorizon::at(Vector3d(0, 0, 2), Vector3d());
    ASSERT_TRUE(g.active);
    struct Case {
        double altitude;
        double reach;
        bool hidden;
    };
    const Case cases[] = {
        { -30.0, 0.0, true }, { -5.0, 0.01, true },
        { -0.5, 0.0, false }, // within the margin of the panorama's edge
        { 10.0, 0.0, false }, { -5.0, 0.2, false }, // the ball reaches above the horizon
        { -60.0, 0.5, false }, // the ball reaches into the ground sphere
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.hides(direction(c.altitude, 40.0), c.reach), c.hidden) << c.altitude << " " << c.reach;
    EXPECT_FALSE(GroundHorizon().hides(direction(-60.0, 0.0), 0.0));
}

TEST(GroundHorizon, TheEyeFoundFromTheSkyModelview)
{
    // A turn of 90 degrees about z, scale 3 and a shift: the eye is the sky point that the
    // model-view takes to the origin.
    const double m[16] = { 0, 3, 0, 0, -3, 0, 0, 0, 0, 0, 3, 0, 0.6, 0.3, -1.2, 1 };
    const GroundHorizon g = GroundHorizon::fromModelview(Vector3d(0, 0, 1), m);
    ASSERT_TRUE(g.active);
    const Vector3d e = g.eye;
    EXPECT_NEAR(3 * -e.y + 0.6, 0.0, 1e-12);
    EXPECT_NEAR(3 * e.x + 0.3, 0.0, 1e-12);
    EXPECT_NEAR(3 * e.z - 1.2, 0.0, 1e-12);
    // The same sky squeezed across the view (eye-space x and y by a half, a wide field): the same
    // eye.
    const double squeezed[16] = { 0, 1.5, 0, 0, -1.5, 0, 0, 0, 0, 0, 3, 0, 0.3, 0.15, -1.2, 1 };
    const GroundHorizon s = GroundHorizon::fromModelview(Vector3d(0, 0, 1), squeezed);
    EXPECT_NEAR((s.eye - e).length(), 0.0, 1e-12);
    // An eye outside the ground hides nothing.
    const double far[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -0.95, 1 };
    EXPECT_FALSE(GroundHorizon::fromModelview(Vector3d(0, 0, 1), far).active);
}

TEST(GroundHorizon, EveryHiddenBallIsCoveredAlongEveryLineOfSight)
{
    // Eyes off the centre as wide fields of view put them; balls and cones of every size around
    // the horizon. A hidden one must have every sampled line of sight leave the ground (its faces
    // lie inside the sphere by up to its inner radius) below the horizon.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const Vector3d eyes[] = { Vector3d(), Vector3d(0, 0, 0.3), Vector3d(0.5, 0, 0.2), Vector3d(0, -0.4, -0.3),
        Vector3d(0.1, 0.2, 0.6) };
    int hidden = 0;
    for (const Vector3d& eye : eyes) {
        const GroundHorizon g = GroundHorizon::at(Vector3d(0, 0, 1), eye);
        for (int n = 0; n < 400; ++n) {
            const Vector3d p = direction(-40.0 + 45.0 * (unit(random) + 1.0) / 2.0, 180.0 * unit(random))
                * (0.995 + 0.01 * unit(random));
            const double reach = 0.04 * (unit(random) + 1.0);
            if (!g.hides(p, reach))
                continue;
            ++hidden;
            for (int k = 0; k < 50; ++k) {
                Vector3d o(unit(random), unit(random), unit(random));
                if (o.length() > 1.0)
                    o = o.normalized();
                const Vector3d x = p + o * reach;
                for (double radius : { GroundHorizon::kGroundRadius, GroundHorizon::kInnerGroundRadius }) {
                    const Vector3d q = groundExit(eye, x, radius);
                    ASSERT_LT(q.z, 0.0) << "eye " << eye.x << " " << eye.y << " " << eye.z << " point " << x.x
                                        << " " << x.y << " " << x.z;
                }
            }
        }
    }
    // The test means something: many balls were hidden.
    EXPECT_GT(hidden, 300);
}

} // namespace
