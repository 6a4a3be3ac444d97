// Rayleigh scattering: cross-sections, the polynomial exponential, single scattering along rays
// that miss, end on the ground or cross the planet's shadow, the sky's colours, multiple
// scattering from the atmosphere table, transmittance, and the atmosphere shell's parameters and
// grids.
#include "BinaryFixture.h"

#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/AtmosphereShell.h>

#include <foundation/FalloffProfile.h>

#include "../support/TemporaryWorkingDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

using sstest::ByteWriter;

namespace {

// The Earth as the Earth layers use it at planet scale 1.
constexpr double kR = 6378140.0;
constexpr double kH = 8000.0;
constexpr double kN0 = 2.69e25;
constexpr double kTop = kR + 20 * kH;

std::string committedTable()
{
    return std::string(KIVORA_RUNTIME_DIR) + "/data/emmap.dat";
}

// Unloads the table after each test.
class Atmosphere : public ::testing::Test {
protected:
    void TearDown() override { releaseAtmosphereTable(); }
};

std::array<double, 3> earthBeta()
{
    std::array<double, 3> beta = rayleighCrossSections();
    for (double& b : beta)
        b *= kN0;
    return beta;
}

// The single-scattering result of one segment [t0, t1] with the phase applied.
Rgb segmentRadiance(double Rtop, const Vector3d& p, const Vector3d& v, const Vector3d& s, double t0,
    double t1, double intensity, int samples)
{
    Rgb sum { 0, 0, 0 };
    integrateInScattering(sum, p, v, s, t0, t1, samples, kH, 0.9999 * kR, Rtop, earthBeta());
    const double phase = (1.0 + v.dot(s) * v.dot(s)) * 3.0 / (16.0 * std::numbers::pi) * intensity;
    for (double& c : sum)
        c *= phase;
    return sum;
}

void expectRgbNear(const Rgb& actual, const Rgb& expected, double relative, const char* what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], relative * std::fabs(expected[c])) << what << ", channel " << c;
}

} // namespace

TEST_F(Atmosphere, CrossSectionsAndFastExp)
{
    const auto& sigma = rayleighCrossSections();
    EXPECT_NEAR(sigma[0], 1.947e-31, 0.001e-31);
    EXPECT_NEAR(sigma[1], 5.256e-31, 0.001e-31);
    EXPECT_NEAR(sigma[2], 1.296e-30, 0.001e-30);

    for (double x = 0.0; x <= 12.0; x += 0.25) {
        EXPECT_NEAR(fastExp(x), std::exp(-x), 2e-3) << x;
        EXPECT_EQ(fastExp(x), falloffProfile(x));
        EXPECT_NEAR(fastExp(float(x)), fastExp(x), 1e-6 * fastExp(x) + 1e-9) << x;
    }
#ifdef __SSE2__
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, fastExp4(_mm_set_ps(9.0f, 3.5f, 0.25f, 0.0f)));
    const float xs[4] = { 0.0f, 0.25f, 3.5f, 9.0f };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(lanes[i], fastExp(xs[i]), 1e-6f * fastExp(xs[i])) << xs[i];
#endif
}

TEST_F(Atmosphere, SingleScatteringRays)
{
    const double top = kR + 60 * kH;
    const Vector3d sunX(1, 0, 0), sunZ(0, 0, 1);
    // Misses the atmosphere.
    EXPECT_EQ(singleScatteredRadiance(kR, top, kN0, kH, 1, { 0, 0, 3 * kR }, { 1, 0, 0 }, sunZ, 14),
        Rgb({ 0, 0, 0 }));
    // Starts in the shadow cylinder on the night side and stays in it up to the top: black.
    const Vector3d night(-0.3 * kR, 0, 0.96 * kR);
    EXPECT_EQ(
        singleScatteredRadiance(kR, top, kN0, kH, 1, night, Vector3d(-1, 0, 0.001).normalized(), sunX, 14),
        Rgb({ 0, 0, 0 }));
    // Leaves the cylinder (z = 0.9999 R) on the way up: integrated from there to the top.
    const Vector3d up(0, 0, 1);
    const double exit = 0.9999 * kR - night.z;
    const double far = std::sqrt(top * top - night.x * night.x) - night.z;
    const Rgb leaving = singleScatteredRadiance(kR, top, kN0, kH, 1, night, up, sunX, 14);
    EXPECT_GT(leaving[2], 0.0);
    expectRgbNear(
        leaving, segmentRadiance(top, night, up, sunX, exit, far, 1, 14), 1e-9, "leaving the shadow");
    // Looking down from 10 km: the ray ends on the ground sphere of 0.9999 R.
    const Vector3d high(0, 0, kR + 10000);
    const Vector3d down(0, 0, -1);
    expectRgbNear(singleScatteredRadiance(kR, top, kN0, kH, 1, high, down, sunZ, 14),
        segmentRadiance(top, high, down, sunZ, 0, high.z - 0.9999 * kR, 1, 14), 1e-9, "towards the ground");
    // The float form widens its arguments.
    const float e[3] = { 0, 0, float(kR) }, d[3] = { 0, 0.6f, 0.8f }, s[3] = { 0, 0, 1 };
    expectRgbNear(singleScatteredRadianceF(float(kR), float(top), float(kN0), float(kH), 1, e, d, s, 22),
        singleScatteredRadiance(float(kR), float(top), float(kN0), float(kH), 1, { 0, 0, float(kR) },
            { 0, 0.6f, 0.8f }, sunZ, 22),
        0, "float form");
}

TEST_F(Atmosphere, SkyIsBlueAtNoonAndRedderAtSunset)
{
    const Vector3d ground(0, 0, kR);
    const Rgb noon = singleScatteredRadiance(kR, kTop, kN0, kH, 20, ground, { 0, 0, 1 }, { 0, 0, 1 }, 22);
    EXPECT_GT(noon[2], noon[1]);
    EXPECT_GT(noon[1], noon[0]);
    EXPECT_GT(noon[0], 0.0);
    // The Sun on the horizon, looking towards it just above the horizon.
    const Rgb sunset = singleScatteredRadiance(
        kR, kTop, kN0, kH, 20, ground, Vector3d(1, 0, 0.05).normalized(), { 1, 0, 0 }, 22);
    EXPECT_GT(sunset[0] / sunset[2], 2.0 * noon[0] / noon[2]);
}

TEST_F(Atmosphere, MultipleScatteringFromTheTable)
{
    const Vector3d ground(0, 0, kR);
    EXPECT_EQ(multipleScatteredRadiance(ground, { 0, 0, 1 }, { 0, 0, 1 }), Rgb({ 0, 0, 0 })) << "unloaded";

    // A two-radius table (1000 m and 2000 m) with a density too thin to attenuate: each crossing
    // adds J interpolated at the Sun's zenith angle times the distance since the last crossing.
    kvtest::TemporaryWorkingDirectory folder;
    ByteWriter w;
    w.i32(2).i32(3).f64(1000).f64(2000).f64(1e30).f64(1).f64(std::numbers::pi / 2);
    const float J[2][3][3]
        = { { { 1, 2, 3 }, { 5, 6, 7 }, { 0, 0, 0 } }, { { 10, 20, 30 }, { 50, 60, 70 }, { 0, 0, 0 } } };
    for (const auto& row : J)
        for (const auto& rgb : row)
            w.f32(rgb[0]).f32(rgb[1]).f32(rgb[2]);
    w.save("table.dat");
    ASSERT_TRUE(readAtmosphereTable("table.dat"));
    EXPECT_EQ(atmosphereSourceAt(1, 1), Rgb({ 50, 60, 70 }));

    const Vector3d sun = Vector3d(std::sin(std::numbers::pi / 8), 0, std::cos(std::numbers::pi / 8));
    const double f = tableAcos(sun.z) / (std::numbers::pi / 4); // about 0.5 of the first bin
    auto expected = [&](int radius, double length) {
        Rgb e;
        for (int c = 0; c < 3; ++c)
            e[c] = ((1 - f) * J[radius][0][c] + f * J[radius][1][c]) * length;
        return e;
    };
    struct Ray {
        const char* what;
        Vector3d eye, dir;
        Rgb radiance;
    };
    const Ray rays[] = {
        { "up from between the radii: out through 2000 m", { 0, 0, 1500 }, { 0, 0, 1 }, expected(1, 500) },
        { "down from between them: ends on the ground", { 0, 0, 1500 }, { 0, 0, -1 }, expected(0, 500) },
        { "down from above the top: enters at 2000 m", { 0, 0, 3000 }, { 0, 0, -1 }, expected(0, 1000) },
        { "away from above the top", { 0, 0, 3000 }, { 0, 0, 1 }, { 0, 0, 0 } },
        { "past the table beside it", { 5000, 0, 0 }, { 0, 0, 1 }, { 0, 0, 0 } },
    };
    for (const Ray& r : rays)
        expectRgbNear(multipleScatteredRadiance(r.eye, r.dir, sun), r.radiance, 1e-12, r.what);

    // The committed table adds light at noon.
    ASSERT_TRUE(readAtmosphereTable(committedTable()));
    const Rgb noon = multipleScatteredRadiance(ground, { 0, 0, 1 }, { 0, 0, 1 });
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(noon[c], 0.0) << c;
    EXPECT_GT(noon[2], noon[0]);
    releaseAtmosphereTable();
    EXPECT_FALSE(atmosphereTable().loaded);
    EXPECT_EQ(multipleScatteredRadiance(ground, { 0, 0, 1 }, { 0, 0, 1 }), Rgb({ 0, 0, 0 }));
}

TEST_F(Atmosphere, DamagedTablesStayUnloaded)
{
    kvtest::TemporaryWorkingDirectory folder;
    EXPECT_FALSE(readAtmosphereTable("missing.dat"));
    auto table = [](int n, int m, double rMin, double rMax, double H, double N0, double theta, float value) {
        ByteWriter w;
        w.i32(n).i32(m).f64(rMin).f64(rMax).f64(H).f64(N0).f64(theta);
        for (int i = 0; i < 3 * 2 * 2; ++i)
            w.f32(i == 5 ? value : 1.0f);
        return w;
    };
    ASSERT_TRUE((table(2, 2, 1, 2, 1, 1, 1, 1).save("good.dat"), readAtmosphereTable("good.dat")));
    struct Case {
        const char* what;
        ByteWriter file;
    };
    std::vector<Case> cases = {
        { "one radius", table(1, 4, 1, 2, 1, 1, 1, 1) },
        { "counts beyond the bytes", table(2, 3, 1, 2, 1, 1, 1, 1) },
        { "huge counts", table(70000, 70000, 1, 2, 1, 1, 1, 1) },
        { "rMin above rMax", table(2, 2, 3, 2, 1, 1, 1, 1) },
        { "zero ground radius", table(2, 2, 0, 2, 1, 1, 1, 1) },
        { "no scale height", table(2, 2, 1, 2, 0, 1, 1, 1) },
        { "negative density", table(2, 2, 1, 2, 1, -1, 1, 1) },
        { "NaN angle range", table(2, 2, 1, 2, 1, 1, std::nan(""), 1) },
        { "infinite source value", table(2, 2, 1, 2, 1, 1, 1, INFINITY) },
        { "one byte more", table(2, 2, 1, 2, 1, 1, 1, 1) },
        { "cut short", table(2, 2, 1, 2, 1, 1, 1, 1) },
        { "header only", ByteWriter().i32(2).i32(2).f64(1) },
    };
    cases[9].file.bytes().push_back(0);
    cases[10].file.bytes().resize(cases[10].file.bytes().size() - 3);
    for (const Case& c : cases) {
        c.file.save("bad.dat");
        EXPECT_FALSE(readAtmosphereTable("bad.dat")) << c.what;
        EXPECT_FALSE(atmosphereTable().loaded) << c.what;
        EXPECT_TRUE(atmosphereTable().J.empty()) << c.what;
    }
}

TEST_F(Atmosphere, Transmittance)
{
    const auto& sigma = rayleighCrossSections();
    auto through = [&](const Vector3d& a, const Vector3d& b, int samples = 30) {
        return transmittanceBetween(
            kR, kR + 10 * kH, kH, a, b, sigma[0] * kN0, sigma[1] * kN0, sigma[2] * kN0, samples);
    };
    const Rgb one { 1, 1, 1 };
    EXPECT_EQ(through({ 0, 0, 2 * kR }, { 0, 0, 3 * kR }), one) << "wholly above the atmosphere";
    EXPECT_EQ(through({ 0, 0, 2 * kR }, { kR, 0, 2 * kR }), one) << "beside it";
    EXPECT_EQ(through({ 0, 0, 2 * kR }, { 0, 0, 2 * kR }), one) << "no length";
    // From space down to the ground, steeper and then slanting: less light the longer the path.
    const Vector3d eye(0, 0, 3 * kR);
    const Rgb vertical = through(eye, { 0, 0, kR });
    const Vector3d slantPoint = Vector3d(0.8, 0, 0.6) * kR;
    const Rgb slant = through(eye, slantPoint);
    for (int c = 0; c < 3; ++c) {
        EXPECT_LT(vertical[c], 1.0);
        EXPECT_LT(slant[c], vertical[c]);
    }
    EXPECT_LT(vertical[2], vertical[0]) << "blue is scattered out more";
    // Vertical optical depth of an exponential atmosphere: beta H (the point sum converges to it).
    const double depth = -std::log(through(eye, Vector3d(0, 0, kR), 400)[2]);
    EXPECT_NEAR(depth, sigma[2] * kN0 * kH, 0.03 * sigma[2] * kN0 * kH);
    // Up from the ground to the top, times an intensity.
    const Rgb up = surfaceTransmittance(kR, kR + 10 * kH, kN0, kH, 2.0, { 0, 0, kR }, { 0, 0, 1 }, 30);
    EXPECT_NEAR(up[2], 2.0 * vertical[2], 0.02 * vertical[2]);
}

TEST_F(Atmosphere, SimdAndDoubleDensitySumsAgree)
{
    const double g = 0.9999 * kR / kH;
    const Vector3d sunDirs[]
        = { Vector3d(0, 0, 1), Vector3d(1, 0, 0), Vector3d(0.3, -0.5, 0.81).normalized() };
    int compared = 0;
    for (const Vector3d& s : sunDirs)
        for (double altitude : { 0.0, 1000.0, 20000.0, 120000.0 })
            for (double lat = -1.2; lat <= 1.2; lat += 0.6) {
                const Vector3d q = Vector3d(std::cos(lat), 0, std::sin(lat)) * ((kR + altitude) / kH);
                const double e = q.dot(s);
                if (e < 0 && q.lengthSquared() - e * e < g * g)
                    continue; // in the planet's shadow: the integrator never sums this ray
                const double disc = (kTop / kH) * (kTop / kH) + e * e - q.lengthSquared();
                const double K = disc > 0 ? std::sqrt(disc) - e : -e;
                for (int count : { 2, 4, 7, 15, 23 }) {
                    const double simd = densitySum(q, s, K / (count - 1), count, g, true);
                    const double plain = densitySum(q, s, K / (count - 1), count, g, false);
                    EXPECT_NEAR(simd, plain, 1e-6 * plain) << "altitude " << altitude << ", count " << count;
                    ++compared;
                }
            }
    EXPECT_GT(compared, 100);
}

TEST_F(Atmosphere, ShellRowStepsAndInsideFlag)
{
    // R = 32, H = 1, c = 8: the outer radius is 1.25 planet radii (model units with Dm = 1).
    auto params = [](double C) {
        const double mv[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -C, 1 };
        ShellFrame frame;
        return shellParameters(mv, 32, 1, 8, 1, 1, false, { 0, 0, 1 }, frame);
    };
    struct Case {
        double C;
        int step; // 0: nothing drawn
    };
    for (const Case& c : { Case { 0.99, 0 }, Case { 10, 1 }, Case { 10.01, 2 }, Case { 50, 2 },
             Case { 50.01, 4 }, Case { 250, 4 }, Case { 250.01, 0 } }) {
        const auto p = params(c.C);
        EXPECT_EQ(p ? p->rowStep : 0, c.step) << "eye distance " << c.C;
    }
    const double boundary = 1.001 * ((1.0 + 8.0 * 1.0 / 32.0) * 1.0);
    EXPECT_TRUE(params(boundary)->inside);
    EXPECT_FLOAT_EQ(params(boundary)->outer, float(40 * 1.001));
    EXPECT_FALSE(params(boundary * 1.0000001)->inside);

    // The Sun direction is taken into the shell frame, whose z points at the eye.
    const double mv[16] = { 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, -20, 1 };
    ShellFrame frame;
    const auto p = shellParameters(mv, kR, kH, 6, kN0, 1, false, { 0, 0, 5 }, frame);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->sun[2], 1.0f, 1e-6f);
    EXPECT_NEAR(p->eyeDistance, kR * 10, 1.0);
    EXPECT_NEAR(frame.z.z, 1.0, 1e-12);
    EXPECT_NEAR(frame.x.cross(frame.y).dot(frame.z), 1.0, 1e-12);
}

TEST_F(Atmosphere, ShellGridsDoNotDependOnTheSlices)
{
    ASSERT_TRUE(readAtmosphereTable(committedTable()));
    const double mv[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -3, 1 };
    ShellFrame frame;
    const auto p = shellParameters(mv, kR, kH, 6, kN0, 6, true, Vector3d(0.6, 0.2, 0.5), frame);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->rowStep, 1);
    auto reference = std::make_unique<ShellGrids>();
    std::memset(reference.get(), 0, sizeof(ShellGrids));
    buildShellTables(*p, 1, *reference);
    for (int slices : { 2, 7, 20 }) {
        auto grids = std::make_unique<ShellGrids>();
        std::memset(grids.get(), 0, sizeof(ShellGrids));
        buildShellTables(*p, slices, *grids);
        EXPECT_EQ(std::memcmp(grids.get(), reference.get(), sizeof(ShellGrids)), 0) << slices << " slices";
    }
    // Lit limb nodes glow, every value is finite, alpha follows the brightest channel.
    int lit = 0;
    for (const ShellGrid* g : { &reference->limb, &reference->disc })
        for (int k = 0; k < ShellGrid::kRows; ++k)
            for (int j = 0; j < ShellGrid::kColumns; ++j) {
                const float* c = g->colour[k][j];
                for (int i = 0; i < 3; ++i) {
                    ASSERT_TRUE(std::isfinite(c[i]) && std::isfinite(g->vertex[k][j][i]));
                    ASSERT_GE(c[i], 0.0f);
                }
                EXPECT_FLOAT_EQ(c[3], std::min(1.0f, 4.0f * std::max({ c[0], c[1], c[2] })));
                lit += c[2] > 0.01f;
            }
    EXPECT_GT(lit, 400);
    // The limb ring ends on the outer limb: its last row lies on the outer sphere at acos(Ro / d).
    const float* v = reference->limb.vertex[16][0];
    EXPECT_NEAR(std::hypot(v[0], v[1], v[2]), (kR + 6 * kH) / kR, 1e-5);
    EXPECT_NEAR(std::acos(v[2] / std::hypot(v[0], v[1], v[2])), std::acos((kR + 6 * kH) / (3 * kR)), 1e-5);
}
