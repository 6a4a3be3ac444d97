// The arithmetic of the OpenGL helpers; drawing is checked in gl/.
#include <foundation/gl/GlHelpers.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GlHelpers, SphereStepFollowsTheAngularRadius)
{
    // m = trunc(pi/16 / angular radius) picks the step; each row takes an m inside its range.
    struct Case {
        double m;
        int step;
    } cases[] = {
        { 86.5, 60 },
        { 400, 60 },
        { 85.5, 45 },
        { 46.5, 45 },
        { 45.5, 30 },
        { 31.5, 30 },
        { 30.5, 20 },
        { 21.5, 20 },
        { 20.5, 15 },
        { 16.5, 15 },
        { 15.5, 10 },
        { 11.5, 10 },
        { 10.5, 5 },
        { 6.5, 5 },
        { 5.5, 4 },
        { 4.5, 3 },
        { 1.5, 3 },
    };
    for (const Case& k : cases) {
        const double a = M_PI / 16 / k.m;
        const double s = std::sin(a);
        EXPECT_EQ(sphereStepForApparentSize(1.0, s * s, false), k.step) << "m " << k.m;
        EXPECT_EQ(sphereStepForApparentSize(100.0, 100.0 * s * s, true), k.step) << "m " << k.m;
    }
    // Below about 0.13 degrees: the coarsest sphere; a point: the same.
    EXPECT_EQ(sphereStepForApparentSize(1.0, std::pow(std::sin(0.12 * M_PI / 180), 2), false), 60);
    EXPECT_EQ(sphereStepForApparentSize(1.0, 0.0, false), 60);
    // More than 90 degrees of the view: the finest.
    EXPECT_EQ(sphereStepForApparentSize(1.0, 0.6, false), 3);
    // Eye inside (or on) the sphere: nothing, unless it is seen from inside.
    EXPECT_EQ(sphereStepForApparentSize(1.0, 1.0, false), 0);
    EXPECT_EQ(sphereStepForApparentSize(0.5, 1.0, false), 0);
    EXPECT_EQ(sphereStepForApparentSize(0.5, 1.0, true), 3);
    EXPECT_EQ(sphereStepForApparentSize(0.0, 1.0, true), 3);
}

TEST(GlHelpers, ReducedTextureSize)
{
    EXPECT_EQ(reducedTextureSize(1000, 2), 504);
    EXPECT_EQ(reducedTextureSize(500, 2), 256);
    EXPECT_EQ(reducedTextureSize(4, 4), 8);
    EXPECT_EQ(reducedTextureSize(2048, 16), 132);
}

TEST(GlHelpers, PowersOfTwo)
{
    struct Case {
        int n, next;
        bool power;
    } cases[] = { { 0, 0, false }, { -8, 0, false }, { 1, 1, true }, { 3, 4, false }, { 1000, 1024, false },
        { 1024, 1024, true }, { 1025, 2048, false } };
    for (const Case& k : cases) {
        EXPECT_EQ(nextPowerOfTwo(k.n), k.next) << k.n;
        EXPECT_EQ(isPowerOfTwo(k.n), k.power) << k.n;
    }
}

TEST(GlHelpers, PixelFormatByChannels)
{
    EXPECT_EQ(glFormatForChannels(1), GLenum(GL_LUMINANCE));
    EXPECT_EQ(glFormatForChannels(2), GLenum(GL_LUMINANCE_ALPHA));
    EXPECT_EQ(glFormatForChannels(3), GLenum(GL_RGB));
    EXPECT_EQ(glFormatForChannels(4), GLenum(GL_RGBA));
    EXPECT_EQ(glFormatForChannels(0), GLenum(GL_RGB));
}

} // namespace
