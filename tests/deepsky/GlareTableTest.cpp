// The glare table: colour classes, brightness steps, the cluster stars' appearance and the strip of
// the star texture.

#include <deepsky/GlareTable.h>

#include "DeepSkyTestSupport.h"

#include <foundation/ColorScience.h>
#include <foundation/Image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GlareTable, ClassesSpanTwoToFortyThousandKelvinInLogSteps)
{
    const GlareTable& t = dstest::glare();
    ASSERT_EQ(t.classCount(), 16);
    EXPECT_EQ(t.steps(), 255);
    EXPECT_NEAR(t.classTemperature(0), 2000.0f, 0.01f);
    EXPECT_NEAR(t.classTemperature(15), 40000.0f, 0.5f);
    // Ratio 20^(1/15) between classes; bounds at the geometric midpoints.
    const float ratio = std::pow(20.0f, 1.0f / 15.0f);
    EXPECT_NEAR(t.classTemperature(5) / t.classTemperature(4), ratio, 1e-5f);
    EXPECT_NEAR(t.classBound(4), std::sqrt(t.classTemperature(4) * t.classTemperature(5)), 0.05f);

    struct Case {
        float kelvin;
        int cls;
    } cases[] = {
        { 1000.0f, 0 },
        { 5000.0f, 5 },
        { 100000.0f, 15 },
        { -5000.0f, 0 }, // B-V below -0.73
        { std::numeric_limits<float>::infinity(), 15 }, // B-V of exactly -0.73
        { std::numeric_limits<float>::quiet_NaN(), 15 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.classOf(c.kelvin), c.cls) << c.kelvin;
    // A temperature on a bound belongs to the class above it.
    EXPECT_EQ(t.classOf(t.classBound(7)), 8);
    EXPECT_EQ(t.classOf(std::nextafter(t.classBound(7), 0.0f)), 7);
}

TEST(GlareTable, RecordsRunFromBlackThroughTheHueToWhite)
{
    const GlareTable& t = dstest::glare();
    for (int i = 0; i < t.classCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.recordAt(i, 0.0f), Vector3f(0, 0, 0));
        EXPECT_EQ(t.recordAt(i, -3.0f), Vector3f(0, 0, 0));
        // Brightness above 1 counts as 1 (step 255).
        EXPECT_EQ(t.recordAt(i, 1.0f), t.recordAt(i, 7.0f));
        // The weakest channel reaches 1 only at full brightness: the table saturates to white.
        EXPECT_EQ(t.record(i, 1.0f).linear, Vector3f(1, 1, 1));
        EXPECT_EQ(t.recordAt(i, 1.0f), linearToSrgb(Vector3f(1, 1, 1)));
        const GlareRecord& dim = t.record(i, 10.0f / 255.0f);
        EXPECT_EQ(dim.encoded, linearToSrgb(dim.linear));
    }
    // At a low step a cool class is red, a hot one blue.
    const Vector3f cool = t.record(0, 0.05f).linear;
    const Vector3f hot = t.record(15, 0.05f).linear;
    EXPECT_GT(cool.x, cool.z);
    EXPECT_GT(hot.z, hot.x);
    // Record trunc(255 b).
    EXPECT_EQ(&t.record(3, 0.5f), &t.record(3, 127.9f / 255.0f));
    EXPECT_NE(&t.record(3, 0.5f), &t.record(3, 128.0f / 255.0f));
}

TEST(GlareTable, AppearanceSizesClusterStars)
{
    const GlareTable& t = dstest::glare();
    StarColor sun;
    sun.fromTemperature(5800.0f);
    EXPECT_EQ(sun.temperature, 5800.0f);
    EXPECT_GT(sun.maxChannel, sun.minChannel);
    EXPECT_GT(sun.minChannel, 0.0f);

    struct Case {
        float maxChannel, brightness;
        float size;
        bool pointOnly;
        int percent;
    } cases[] = {
        { 4.0f, 1.0f, 2.0f, false, 100 }, { 10000.0f, 1.0f, 50.0f, false, 100 },
        { 0.5f, 1.0f, 1.0f, true, 100 }, { 8.0f, 0.5f, 2.0f, false, 50 },
        { 2.0f, 0.5f, 1.0f, true, 50 }, // b x maxChannel exactly 1
        { 400.0f, 1.5f, std::sqrt(600.0f), false, 100 }, // the size takes the brightness as given
    };
    for (const auto& c : cases) {
        StarColor s = sun;
        s.maxChannel = c.maxChannel;
        EXPECT_EQ(t.appearance(s, c.brightness), c.pointOnly) << c.maxChannel << " " << c.brightness;
        EXPECT_FLOAT_EQ(s.size, c.size);
        EXPECT_EQ(s.percent, c.percent);
        EXPECT_EQ(s.colourClass, t.classOf(5800.0f));
        EXPECT_EQ(s.colour, t.recordAt(s.colourClass, c.brightness));
    }
}

TEST(GlareTable, StripHasOneOpaqueDiscPerClass)
{
    Image strip;
    dstest::glare().renderStrip(strip, 128, 0.35f, 4.0f);
    ASSERT_EQ(strip.width(), 2048);
    ASSERT_EQ(strip.height(), 128);
    ASSERT_EQ(strip.channels(), 4);
    const GlareTable& table = dstest::glare();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const int cx = i * 128 + 64;
        // The core is the colour of the class's temperature at full light, not white; opaque.
        const Vector3f hue = linearToSrgb(blackbodyHue(table.classTemperature(i)));
        EXPECT_NEAR(strip.byteAt(cx, 64, 0), 255.0f * hue.x, 1.0f);
        EXPECT_NEAR(strip.byteAt(cx, 64, 1), 255.0f * hue.y, 1.0f);
        EXPECT_NEAR(strip.byteAt(cx, 64, 2), 255.0f * hue.z, 1.0f);
        EXPECT_EQ(strip.byteAt(cx, 64, 3), 255);
        // Corners are clear; a cell's edge midpoints are clear too (the outer radius is at most 64).
        EXPECT_EQ(strip.byteAt(i * 128, 0, 3), 0);
        EXPECT_EQ(strip.byteAt(i * 128 + 1, 64, 3), 0);
    }
    // The hottest core blue-white, the coolest orange-red.
    EXPECT_GT(strip.byteAt(15 * 128 + 64, 64, 2) - strip.byteAt(15 * 128 + 64, 64, 0), 80);
    EXPECT_GT(strip.byteAt(64, 64, 0) - strip.byteAt(64, 64, 2), 200);
    // The rim takes the colour of the class: red reaches farther out than blue in the coolest cell,
    // blue farther in the hottest.
    const int r = 44;
    EXPECT_GT(strip.byteAt(64 + r, 64, 0), strip.byteAt(64 + r, 64, 2));
    EXPECT_GT(strip.byteAt(15 * 128 + 64 + r, 64, 2), strip.byteAt(15 * 128 + 64 + r, 64, 0));
    // Alpha is the sum of the channels, at most 255.
    const int x = 15 * 128 + 64 + r;
    const int sum = strip.byteAt(x, 64, 0) + strip.byteAt(x, 64, 1) + strip.byteAt(x, 64, 2);
    EXPECT_NEAR(strip.byteAt(x, 64, 3), std::min(255, sum), 3);
}

} // namespace
