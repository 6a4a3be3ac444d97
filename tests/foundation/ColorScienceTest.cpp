// Colour science: sRGB encoding, the XYZ matrix, Planck's law and blackbody colours against
// reference values computed apart from this code.

#include <foundation/ColorScience.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

TEST(ColorScience, SrgbEncodingAtItsEdges)
{
    struct Case {
        float linear;
        float expected;
        float tol;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, 0.0f },
        { 1.0f, 1.0f, 1e-6f },
        { 0.5f, 0.7354f, 5e-4f }, // IEC 61966-2-1 curve at 0.5
        { 0.002f, 12.92f * 0.002f, 1e-6f }, // linear segment
        { -0.1f, 0.0f, 0.0f },
        { 2.0f, 1.0f, 1e-6f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f },
        { std::numeric_limits<float>::infinity(), 1.0f, 1e-6f },
        { 3e9f, 1.0f, 1e-6f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(srgbEncode(c.linear), c.expected, c.tol) << "linear " << c.linear;
    const float arr[3] = { 0.0f, 0.5f, 1.0f };
    const Vector3f a = linearToSrgbArray(arr), v = linearToSrgb({ 0.0f, 0.5f, 1.0f });
    EXPECT_EQ(a, v);
}

TEST(ColorScience, XyzOfD65WhiteIsSrgbWhite)
{
    // D65 white point XYZ (Y = 1): 0.95047, 1, 1.08883 (CIE 15).
    const Vector3f rgb = xyzToLinearSrgb({ 0.95047f, 1.0f, 1.08883f });
    EXPECT_NEAR(rgb.x, 1, 2e-3);
    EXPECT_NEAR(rgb.y, 1, 2e-3);
    EXPECT_NEAR(rgb.z, 1, 2e-3);
}

TEST(ColorScience, PlanckRadianceAtAKnownPoint)
{
    // B(500 nm, 5000 K) = 2hc^2 / lambda^5 / (exp(hc / (lambda k T)) - 1) with CODATA 2018
    // constants: 1.2107e13 W m^-2 sr^-1 m^-1 = 1.2107e14 in erg s^-1 cm^-2 sr^-1 cm^-1.
    EXPECT_NEAR(planckRadiance(500, 5000) / 1.2107e14, 1.0, 1e-3);
    // Wien's displacement law: the peak of a 5000 K spectrum lies at 2897.77 um K / T = 579.6 nm.
    float bestNm = 0, best = 0;
    for (int i = 0; i < kSpectrumSamples; ++i) {
        const float nm = 380.0f + 5.0f * i;
        if (planckRadiance(nm, 5000) > best) {
            best = planckRadiance(nm, 5000);
            bestNm = nm;
        }
    }
    EXPECT_EQ(bestNm, 580.0f);
}

TEST(ColorScience, ColourMatchingTableRows)
{
    EXPECT_EQ(colorMatchingAt(0), Vector3f(0.0014f, 0.0f, 0.0065f)); // 380 nm
    EXPECT_EQ(colorMatchingAt(36), Vector3f(0.5945f, 0.9950f, 0.0039f)); // 560 nm
    EXPECT_EQ(colorMatchingAt(80), Vector3f(0.0f, 0.0f, 0.0f)); // 780 nm
    // A flat spectrum gives the equal-energy point x = y = 1/3 within the rounding of the table
    // (the three columns add up to 21.371 each); one entry off by 0.01 moves it by 1e-4.
    const Vector3f e = spectrumToXyz([](float) { return 1.0f; });
    const float sum = e.x + e.y + e.z;
    EXPECT_NEAR(e.x / sum, 1.0 / 3, 5e-5);
    EXPECT_NEAR(e.y / sum, 1.0 / 3, 5e-5);
}

namespace {

struct BlackbodyCase {
    float kelvin;
    double x, y; // CIE 1931 chromaticity of the Planckian radiator
    double r, g, b; // sRGB times 255, brightest channel 255, not rounded
};

// Reference values computed apart from this code: the Planck spectrum integrated against the
// CIE 1931 2-degree observer tabulated every 1 nm from 360 to 830 nm, then the IEC 61966-2-1
// matrix and transfer curve with the brightest linear channel scaled to 1 and the others clamped
// at 0. The chromaticities agree with published Planckian-locus tables to 1e-4; 2856 K is CIE
// illuminant A (0.44757, 0.40745). 5800 K (the Sun) and 45000 K (the hottest star of the colour
// chart) the same way in double precision over the CIE 1931 table every 5 nm from 380 to 780 nm.
const BlackbodyCase kBlackbodies[] = {
    { 1500, 0.5857, 0.3931, 255, 102.1, 0 },
    { 2000, 0.5267, 0.4133, 255, 138.7, 22.3 },
    { 2856, 0.44757, 0.40745, 255, 178.5, 99.7 },
    { 3000, 0.4369, 0.4041, 255, 183.6, 109.3 },
    { 4000, 0.3804, 0.3767, 255, 211.3, 165.2 },
    { 5000, 0.3451, 0.3516, 255, 230.1, 207.6 },
    { 5800, 0.3260, 0.3354, 255, 241.0, 234.5 },
    { 6500, 0.3135, 0.3236, 255, 248.5, 254.1 },
    { 8000, 0.2952, 0.3048, 226.6, 231.3, 255 },
    { 10000, 0.2806, 0.2883, 204.8, 217.2, 255 },
    { 15000, 0.2637, 0.2673, 180.7, 200.7, 255 },
    { 45000, 0.2463, 0.2435, 156.9, 183.3, 255 },
};

} // namespace

TEST(ColorScience, BlackbodyColoursMatchReferenceValues)
{
    for (const BlackbodyCase& c : kBlackbodies) {
        const Vector3f xyz = blackbodyColor(c.kelvin);
        EXPECT_EQ(xyz.y, 1.0f);
        const double sum = xyz.x + xyz.y + xyz.z;
        // The 5 nm grid from 380 to 780 nm moves the chromaticity by less than 1e-4.
        EXPECT_NEAR(xyz.x / sum, c.x, 2e-4) << c.kelvin << " K";
        EXPECT_NEAR(xyz.y / sum, c.y, 2e-4) << c.kelvin << " K";

        // The colour stars and the colour chart are drawn in.
        const Vector3f s = linearToSrgb(blackbodyHue(c.kelvin));
        // Within one step of 8 bits (the encoding table rounds down by up to 0.7 of a step).
        EXPECT_NEAR(s.x * 255, c.r, 1.0) << c.kelvin << " K red";
        EXPECT_NEAR(s.y * 255, c.g, 1.0) << c.kelvin << " K green";
        EXPECT_NEAR(s.z * 255, c.b, 1.0) << c.kelvin << " K blue";
    }

    // 6500 K is nearly the sRGB white; low temperatures are red, high ones blue.
    const Vector3f w = xyzToLinearSrgb(blackbodyColor(6500));
    for (float c : { w.x, w.y, w.z })
        EXPECT_NEAR(c, 1.0f, 0.06f);
    const Vector3f red = blackbodyColor(2000), blue = blackbodyColor(20000);
    EXPECT_GT(red.x, 1.0f);
    EXPECT_LT(red.z, 0.3f);
    EXPECT_GT(blue.z, blue.x);
}

TEST(ColorScience, BlackbodyStaysFiniteForAnyTemperature)
{
    const float temps[] = { 0.0f, -3000.0f, 100.0f, 1e9f, std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), 7300.0f / (-0.73f + 0.73f) };
    for (float t : temps) {
        const Vector3f c = blackbodyColor(t);
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.z) && c.x > 0 && c.z >= 0) << t << " K";
    }
}

TEST(ColorScience, BlackbodyIsSafeOnWorkerThreads)
{
    // Each thread asks for its own temperature; no shared state may mix them up.
    const float temps[] = { 2500, 4000, 6000, 9000, 15000, 30000 };
    std::vector<Vector3f> expected, got(std::size(temps));
    for (float t : temps)
        expected.push_back(blackbodyColor(t));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(temps); ++i) {
        threads.emplace_back([&, i] {
            for (int k = 0; k < 200; ++k)
                got[i] = blackbodyColor(temps[i]);
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(got, expected);
}

TEST(ColorScience, ClampAndPercent)
{
    Vector3f c { -0.5f, 0.25f, 3.0f };
    clampColor(c);
    EXPECT_EQ(c, Vector3f(0.0f, 0.25f, 1.0f));
    struct Case {
        float v;
        int expected;
    };
    for (const Case& k : { Case { 0.999f, 99 }, Case { 1.5f, 100 }, Case { -1.0f, 0 }, Case { 0.5f, 50 },
             Case { 1.0f, 100 }, Case { std::numeric_limits<float>::quiet_NaN(), 0 } })
        EXPECT_EQ(toPercent(k.v), k.expected) << k.v;
}

TEST(ColorScience, NormalizeColorMaxScalesOnlyWhenAsked)
{
    struct Case {
        Vector3f in;
        bool force;
        Vector3f out;
    };
    const Case cases[] = {
        { { 2, 1, 0.5f }, false, { 1, 0.5f, 0.25f } }, // brighter than 1: scaled
        { { 0.5f, 0.25f, 0 }, false, { 0.5f, 0.25f, 0 } }, // within 1: kept
        { { 0.5f, 0.25f, 0 }, true, { 1, 0.5f, 0 } }, // forced
        { { 0, 0, 0 }, true, { 0, 0, 0 } }, // black stays black, never NaN
    };
    for (const Case& c : cases) {
        const Vector3f r = normalizeColorMax(c.in, c.force);
        EXPECT_FLOAT_EQ(r.x, c.out.x);
        EXPECT_FLOAT_EQ(r.y, c.out.y);
        EXPECT_FLOAT_EQ(r.z, c.out.z);
    }
}
