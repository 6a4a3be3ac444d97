// Positions on conic orbits.

#include <foundation/Kepler.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

bool isFinite(const Vector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void expectNear(const Vector3d& actual, const Vector3d& expected, double tol, const std::string& what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

} // namespace

TEST(Kepler, PlainCases)
{
    // Circle a quarter turn after perihelion.
    expectNear(keplerPosition(1, 0, 90, 0, 2451545, 2451545), { 0, 1, 0 }, 1e-8);
    // Ellipse at perihelion and aphelion.
    for (double e : { 0.0, 0.3, 0.9, 0.999 }) {
        expectNear(keplerElliptic(2.5, e, 0), { 2.5 * (1 - e), 0, 0 }, 1e-12, "e " + std::to_string(e));
        expectNear(
            keplerPosition(2.5, e, 180, 0, 0, 0), { -2.5 * (1 + e), 0, 0 }, 1e-8, "e " + std::to_string(e));
    }
    // Hyperbola at perihelion: H = 0, (a (e - 1), 0, 0) = (q, 0, 0).
    expectNear(keplerHyperbolic(2.0, 1.5, 0), { 1.0, 0, 0 }, 1e-15);
    // Parabola at perihelion, and mirror images before and after it.
    expectNear(keplerPosition(0.7, 1.0, 0, 0.5, 2450000, 2450000), { 0.7, 0, 0 }, 1e-15);
    expectNear(keplerParabolic(0.7, -0.0), { 0.7, 0, 0 }, 1e-15);
    const Vector3d after = keplerPosition(0.7, 1.0, 0, 0.5, 2450000, 2450000 + 40);
    const Vector3d before = keplerPosition(0.7, 1.0, 0, 0.5, 2450000, 2450000 - 40);
    EXPECT_NEAR(after.x, before.x, 1e-12);
    EXPECT_NEAR(after.y, -before.y, 1e-12);
    EXPECT_GT(after.y, 0);
    // Motion towards +y after perihelion on every kind of orbit.
    EXPECT_GT(keplerElliptic(1, 0.5, 0.1).y, 0);
    EXPECT_GT(keplerHyperbolic(1, 1.5, 0.1).y, 0);
}

// Published solutions of Kepler's equation and of Barker's equation.
TEST(Kepler, PublishedSolutions)
{
    // Meeus, Astronomical Algorithms, 2nd ed., ex. 30.a: e = 0.1, M = 5 deg gives E = 5.554589 deg.
    {
        const Vector3d p = keplerElliptic(1, 0.1, 5 * kDeg);
        const double E = std::atan2(p.y / std::sqrt(1 - 0.01), p.x + 0.1);
        EXPECT_NEAR(E / kDeg, 5.554589, 1e-6);
    }
    // Meeus ch. 30: e = 0.99, M = 2 deg gives E = 32.361007 deg.
    {
        const double e = 0.99;
        const Vector3d p = keplerElliptic(1, e, 2 * kDeg);
        const double E = std::atan2(p.y / std::sqrt(1 - e * e), p.x + e);
        EXPECT_NEAR(E / kDeg, 32.361007, 1e-5);
    }
    // Parabola with q = 1 and M = 0.1216 rad (W = 3M = 0.3649): true anomaly about 13.8 deg.
    {
        const Vector3d p = keplerParabolic(1, 0.1216);
        EXPECT_NEAR(std::atan2(p.y, p.x) / kDeg, 13.8, 0.05);
    }
    // Meeus ex. 34.a: q = 0.921326 AU, 138.4783 days after perihelion: v = 102.74426 deg,
    // r = 2.364192 AU. Mean motion in the form the comet reader builds it.
    {
        const double q = 0.921326;
        const double n = 0.985607669 / (std::sqrt(2.0) * std::pow(q, 1.5));
        const Vector3d p = keplerPosition(q, 1.0, 0, n, 2450000, 2450000 + 138.4783);
        EXPECT_NEAR(std::atan2(p.y, p.x) / kDeg, 102.74426, 2e-4);
        EXPECT_NEAR(p.length(), 2.364192, 2e-5);
    }
}

// Solutions checked by the residual of Kepler's equation recovered from the position.
TEST(Kepler, EllipticResiduals)
{
    // A negative e (a broken element list) still solves the same equation.
    for (double e : { -0.9, -0.3, 0.0, 0.1, 0.5, 0.9, 0.99, 0.999, 0.999999 })
        for (double M :
            { -1e6, -1000.0, -3.0, -0.5, 0.0, 1e-9, 1e-3, 0.5, 3.14159, kPi, 3.2, 6.0, 100.0, 1e6 }) {
            const std::string what = "e " + std::to_string(e) + " M " + std::to_string(M);
            const double a = 3.0;
            const Vector3d p = keplerElliptic(a, e, M);
            ASSERT_TRUE(isFinite(p)) << what;
            // cos E and sin E back from the position; |(cos E, sin E)| must be 1.
            const double cosE = p.x / a + e;
            const double r = a * (1 - e * cosE);
            EXPECT_NEAR(p.length(), r, 1e-9 * a) << what;
            if (e < 0.999) {
                const double sinE = p.y / (a * std::sqrt(1 - e * e));
                EXPECT_NEAR(cosE * cosE + sinE * sinE, 1.0, 1e-9) << what;
                // The residual over the slope of Kepler's equation is the error in E, which the
                // solver's stopping rule keeps below 1e-8.
                const double E = std::atan2(sinE, cosE);
                const double residual = std::remainder(E - e * std::sin(E) - M, 2 * kPi);
                EXPECT_LT(std::abs(residual) / (1 - e * std::cos(E)), 1e-8) << what;
            }
            EXPECT_EQ(p.z, 0.0);
        }
}

TEST(Kepler, HyperbolicResiduals)
{
    for (double e : { 1.0000001, 1.0001, 1.2, 2.0, 10.0, 1000.0 })
        for (double M : { -1e6, -50.0, -1e-3, 0.0, 1e-9, 1e-3, 0.5, 3.0, 50.0, 1e3, 1e6, 1e9 }) {
            const std::string what = "e " + std::to_string(e) + " M " + std::to_string(M);
            const double a = 1.5;
            const Vector3d p = keplerHyperbolic(a, e, M);
            ASSERT_TRUE(isFinite(p)) << what;
            const double coshH = e - p.x / a;
            const double sinhH = p.y / (a * std::sqrt(e * e - 1));
            const double H = std::asinh(sinhH);
            EXPECT_NEAR(coshH, std::cosh(H), 1e-9 * coshH) << what;
            // Error in H (residual over slope) below the stopping rule's 1e-8.
            const double residual = e * sinhH - H - M;
            EXPECT_LT(std::abs(residual) / (e * coshH - 1), 1e-8 * std::max(1.0, std::abs(H))) << what;
            if (M != 0) {
                EXPECT_NE(p.length(), 0.0) << what;
            }
        }
}

// A hyperbolic body decades to millennia from perihelion stays on its orbit and keeps receding; a solver
// started at H = pi runs out of iterations or overflows from about a thousand years on here and
// puts the body at the Sun.
TEST(Kepler, HyperbolicBodyFarFromPerihelion)
{
    const double q = 0.2559, e = 1.2011; // an interstellar visitor's elements, AU
    const double a = q / (e - 1);
    const double n = 0.985607669 / std::pow(a, 1.5);
    const double tp = 2458006.0;
    double previous = 0;
    for (double years : { 1.0, 10.0, 30.0, 100.0, 1000.0, 1e5 }) {
        const Vector3d p = keplerPosition(a, e, 0, n, tp, tp + years * 365.25);
        ASSERT_TRUE(isFinite(p)) << years;
        const double r = p.length();
        EXPECT_GT(r, previous) << years;
        previous = r;
        // Far out the body moves at the asymptotic speed sqrt(GM / a).
        if (years >= 100) {
            const double vInf = 0.01720209895 / std::sqrt(a); // AU per day
            EXPECT_NEAR(r / (years * 365.25 * vInf), 1.0, 0.05) << years;
        }
    }
    // Before perihelion it comes in along the other branch.
    const Vector3d in = keplerPosition(a, e, 0, n, tp, tp - 30 * 365.25);
    EXPECT_LT(in.y, 0);
}

TEST(Kepler, ParabolicResiduals)
{
    for (double M : { -1e9, -1e3, -1.0, -1e-6, 0.0, 1e-9, 0.1216, 1.0, 10.0, 1e3, 1e6, 1e9 }) {
        const std::string what = "M " + std::to_string(M);
        const double q = 0.5;
        const Vector3d p = keplerParabolic(q, M);
        ASSERT_TRUE(isFinite(p)) << what;
        // On the parabola y^2 = 4 q (q - x), and w = tan(nu / 2) solves w + w^3 / 3 = M.
        EXPECT_NEAR(p.y * p.y, 4 * q * (q - p.x), 1e-9 * std::max(1.0, p.y * p.y)) << what;
        const double w = p.y / (2 * q);
        EXPECT_NEAR(w + w * w * w / 3, M, 1e-9 * std::max(1.0, std::abs(M))) << what;
    }
}

TEST(Kepler, NonFiniteInputGivesZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(keplerElliptic(1, 0.5, nan), Vector3d());
    EXPECT_EQ(keplerHyperbolic(1, 1.5, inf), Vector3d());
    EXPECT_EQ(keplerParabolic(1, nan), Vector3d());
    EXPECT_EQ(keplerPosition(1, nan, 0, 1, 0, 10), Vector3d());
}

TEST(Kepler, PlanePosition)
{
    expectNear(keplerPlanePosition(2, 0.6, 0), { 0.8, 0, 0 }, 1e-15);
    expectNear(keplerPlanePosition(2, 0.6, kPi / 2), { -1.2, 1.6, 0 }, 1e-15);
    // The solver's result is the plane point of the eccentric anomaly it found.
    const Vector3d p = keplerElliptic(2, 0.6, 1.0);
    const double E = std::atan2(p.y / 1.6, p.x / 2 + 0.6);
    expectNear(keplerPlanePosition(2, 0.6, E), p, 1e-12);
}
