// The size, fade and brightness rules of the body drawers, as tables.
#include <solarsystem/BodyFormulas.h>
#include <solarsystem/OrbitLines.h>

#include <core/render/SkyLight.h>
#include <foundation/Units.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(BodyFormulas, SunFadesFrom30000AndIsGoneAt500000)
{
    struct Case {
        float w, fade;
    } cases[] = { { 0.0f, 1.0f }, { 29999.0f, 1.0f }, { 30000.0f, 0.94f }, { 250000.0f, 0.5f },
        { 499999.0f, 0.000002f }, { 500000.0f, 0.0f }, { 1e9f, 0.0f } };
    for (const Case& c : cases)
        EXPECT_NEAR(sunFadeForWidth(c.w), c.fade, 1e-5f) << c.w;
}

TEST(BodyFormulas, SunPointBelowTwoThousandthsAndGlareFloor)
{
    EXPECT_TRUE(sunIsPoint(0.0019, 1.0));
    EXPECT_FALSE(sunIsPoint(0.002, 1.0));
    // The glare is at least a hundredth of the distance.
    EXPECT_DOUBLE_EQ(sunGlareSize(5.0, 1.0, 100.0), 5.0);
    EXPECT_DOUBLE_EQ(sunGlareSize(5.0, 0.1, 100.0), 1.0);
}

TEST(BodyFormulas, PlanetSkippedBelowAFiveHundredthOfTheView)
{
    const float w = float(1.0 * AU_PC * 500.0);
    EXPECT_FALSE(planetOrbitTooSmall(1.0, w * 0.999f));
    EXPECT_TRUE(planetOrbitTooSmall(1.0, w * 1.001f));
}

TEST(BodyFormulas, SatellitePointOrSphere)
{
    const float p = 0.001f;
    struct Case {
        float s;
        bool point;
        float k;
    } cases[] = {
        { p, false, 1.0f }, // one pixel: a sphere at full brightness
        { 0.5f * p, true, 1.0f }, // 500 / 4 clamped
        { 0.04f * p, true, 0.8f }, { 0.004f * p, true, 0.0f }, // 0.008: below 1 %, not drawn
    };
    for (const Case& c : cases) {
        EXPECT_EQ(satelliteIsPoint(c.s, p), c.point) << c.s;
        EXPECT_NEAR(satelliteBrightness(c.s, p), c.k, 1e-4f) << c.s;
    }
}

TEST(BodyFormulas, CityLightsWithTheFlagFollowTheNightSideWithoutItAFaintGlowNearTheGround)
{
    const Vector3d v(1.0, 0.0, 0.0); // from the Sun to the Earth
    EXPECT_FLOAT_EQ(cityLightsBrightness(true, Vector3d(1.0, 0.0, 0.0), v, 1e9, 6378.0), 1.0f);
    EXPECT_FLOAT_EQ(cityLightsBrightness(true, Vector3d(-1.0, 0.0, 0.0), v, 1e9, 6378.0), -1.0f);
    const double R = 6378.0;
    EXPECT_NEAR(cityLightsBrightness(false, {}, v, 1000.0 * R, R), 0.3f, 1e-6f);
    EXPECT_NEAR(cityLightsBrightness(false, {}, v, 2.7 * 1000.0 * R, R), 0.0f, 1e-6f);
    EXPECT_GT(cityLightsBrightness(false, {}, v, 2.0 * 1000.0 * R, R), 0.0f);
    EXPECT_LT(cityLightsBrightness(false, {}, v, 3.0 * 1000.0 * R, R), 0.0f);
}

TEST(BodyFormulas, CloudLayerAtTheAmplificationSteps)
{
    EXPECT_FLOAT_EQ(cloudLayerScale(0), 1.0f + 0.0015678650381775136f);
    // Step 4 (factor 20): 200 km over the 6378.14 km globe.
    EXPECT_NEAR((cloudLayerScale(4) - 1.0f) * 6378.14f, 200.0f, 0.01f);
    EXPECT_FLOAT_EQ(cloudLayerScale(9), cloudLayerScale(4));
    EXPECT_NEAR(chartCloudScale(4, 6378.14), 1.0f + 160.0f / 6378.14f, 1e-6f);
}

TEST(BodyFormulas, SkyDomeNotDrawnWithTheSunBelowTwiceTheHorizonDip)
{
    const float R = 6378140.0f, top = R + 20.0f * 8000.0f;
    const float dip = std::acos(R / top);
    EXPECT_FALSE(skyDomeAtNight(std::sin(0.5f), R, top)); // noon
    EXPECT_FALSE(skyDomeAtNight(-std::sin(1.9f * dip), R, top)); // twilight
    EXPECT_TRUE(skyDomeAtNight(-std::sin(2.1f * dip), R, top));
    EXPECT_TRUE(skyDomeAtNight(-1.0f, R, top)); // midnight
}

TEST(BodyFormulas, PlanetariumMoonNothingPointOrGlobe)
{
    EXPECT_EQ(planetariumMoonMode(0.19f, 1.0f), 0);
    EXPECT_EQ(planetariumMoonMode(0.2f, 1.0f), 1);
    EXPECT_EQ(planetariumMoonMode(0.99f, 1.0f), 1);
    EXPECT_EQ(planetariumMoonMode(1.0f, 1.0f), 2);
}

TEST(BodyFormulas, OrbitLineFadeThresholdAndWidth)
{
    EXPECT_TRUE(orbitLineDrawn(0.05f));
    EXPECT_FALSE(orbitLineDrawn(0.0499f));
    EXPECT_FLOAT_EQ(orbitLineWidth(1.2f, 0.001f), 1.2f);
    EXPECT_FLOAT_EQ(orbitLineWidth(1.2f, 0.002f), 0.6f);
    EXPECT_FLOAT_EQ(skyDomeAlpha(0.01f), 0.14f);
    EXPECT_FLOAT_EQ(skyDomeAlpha(0.5f), 1.0f);
}

TEST(BodyFormulas, TheDomeIsDrawnAsTheEyeSeesADarkeningSky)
{
    // The day sky as it is computed; a darker one brighter in proportion to the square root of its
    // light (continuous at the day's luminance), at most a thousand times.
    const float exposures[][2]
        = { { 1.0f, 1.0f }, { kDaySkyLuminance, 1.0f }, { 0.1f, 2.0f }, { 0.004f, 10.0f },
              { 1e-12f, kMostSkyExposure }, { 0.0f, kMostSkyExposure }, { -1.0f, kMostSkyExposure } };
    for (const auto& e : exposures)
        EXPECT_NEAR(skyDomeExposure(e[0]), e[1], 1e-4f * e[1]) << e[0];
    // Day vision from 5 cd/m^2 up, night vision from 0.005 down, the logarithm's share between.
    const float shares[][2] = { { 1000.0f, 0.0f }, { 5.0f, 0.0f }, { 0.5f, 1.0f / 3.0f },
        { 0.05f, 2.0f / 3.0f }, { 0.005f, 1.0f }, { 0.0f, 1.0f } };
    for (const auto& s : shares)
        EXPECT_NEAR(scotopicShare(s[0]), s[1], 1e-5f) << s[0];
    // The blue of night vision keeps the luminance of what it stands for.
    EXPECT_NEAR(
        0.2126f * kScotopicTint.x + 0.7152f * kScotopicTint.y + 0.0722f * kScotopicTint.z, 1.0f, 0.01f);
}

TEST(BodyFormulas, ADimDomeGivesTheNightSkyBackInItsOwnHue)
{
    // A dome's light growing by 10 % a step from far below the sRGB table's first step to where it
    // outshines the night sky's light it gives back, in night vision's blue and in a grey blue: the
    // light added never falls, never below that night sky's light, and keeps its hue (each channel
    // over the brightest) from step to step. A black dome adds the blue a dimming one tends to.
    const float loss = 3.0f;
    const float taken = kNightSkyLight * (1.0f - dimmedByLoss(1.0f, loss));
    const auto most = [](const Vector3f& c) { return std::max({ c.x, c.y, c.z }); };
    const auto hueGap = [&](const Vector3f& a, const Vector3f& b) {
        const Vector3f d = a * (1.0f / most(a)) - b * (1.0f / most(b));
        return std::max({ std::abs(d.x), std::abs(d.y), std::abs(d.z) });
    };
    EXPECT_LT(hueGap(skyDomeAddedLight({}, loss), skyDomeAddedLight(kScotopicTint * 1e-8f, loss)), 1e-3f);
    for (const Vector3f& hue : { kScotopicTint, Vector3f { 0.6f, 0.8f, 1.0f } }) {
        Vector3f last = skyDomeAddedLight(hue * 1e-8f, loss);
        for (float level = 1.1e-8f; level < 0.05f; level *= 1.1f) {
            const Vector3f added = skyDomeAddedLight(hue * level, loss);
            EXPECT_GE(most(added), taken * 0.9999f) << level;
            EXPECT_GE(most(added), most(last) * 0.9999f) << level;
            EXPECT_LT(hueGap(added, last), 0.05f) << level;
            last = added;
        }
        EXPECT_GT(most(last), 2.0f * taken) << "the dome's own light outshines what it gives back";
    }
}
