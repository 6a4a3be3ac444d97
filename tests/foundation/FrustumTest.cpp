#include <foundation/Frustum.h>

#include <gtest/gtest.h>

namespace {

void expectFrustum(const Frustum& f, float left, float right, float bottom, float top, float near, float far)
{
    EXPECT_FLOAT_EQ(f.left, left);
    EXPECT_FLOAT_EQ(f.right, right);
    EXPECT_FLOAT_EQ(f.bottom, bottom);
    EXPECT_FLOAT_EQ(f.top, top);
    EXPECT_FLOAT_EQ(f.near, near);
    EXPECT_FLOAT_EQ(f.far, far);
}

TEST(Frustum, SetTakesGlFrustumArgumentOrder)
{
    Frustum f;
    f.set(-1, 2, -3, 4, 5, 6);
    expectFrustum(f, -1, 2, -3, 4, 5, 6);
    // Memory order is left, bottom, right, top, near, far.
    const float* raw = &f.left;
    EXPECT_EQ(raw[1], -3);
    EXPECT_EQ(raw[2], 2);
}

TEST(Frustum, FromScreen)
{
    // Hand-computed: the shorter viewport side spans the screen size, scaled to the near plane.
    const float r = 30.0f / 217.3f;
    struct Case {
        const char* name;
        int width, height;
        float eyeOffset;
        float left, right, bottom, top;
    } cases[] = {
        { "landscape", 800, 600, 0.0f, -120 * r, 120 * r, -90 * r, 90 * r },
        { "portrait", 600, 800, 0.0f, -90 * r, 90 * r, -120 * r, 120 * r },
        { "square", 500, 500, 0.0f, -90 * r, 90 * r, -90 * r, 90 * r },
        // A right eye 3.25 units off centre sees the screen shifted to its left.
        { "right eye", 800, 600, 3.25f, (-120 - 3.25f) * r, (120 - 3.25f) * r, -90 * r, 90 * r },
        { "left eye", 800, 600, -3.25f, (-120 + 3.25f) * r, (120 + 3.25f) * r, -90 * r, 90 * r },
        { "no area", 800, 0, 0.0f, -90 * r, 90 * r, -90 * r, 90 * r },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Frustum f;
        f.setFromScreen(k.width, k.height, 217.3f, 180.0f, 30.0f, 5000.0f, k.eyeOffset);
        expectFrustum(f, k.left, k.right, k.bottom, k.top, 30.0f, 5000.0f);
    }
}

TEST(Frustum, OutcodeNamesTheSidesAPointLiesBeyond)
{
    // Off-axis volume: x from -1 to 3, y from -2 to 2 at the near plane 10; far 100. At depth 20
    // the volume spans x -2..6 and y -4..4.
    Frustum f;
    f.set(-1, 3, -2, 2, 10, 100);
    struct Case {
        double x, y, depth;
        uint8_t code;
    } cases[] = {
        { 0, 0, 20, 0 },
        { -2, -4, 20, 0 }, // on the left and bottom planes: inside
        { 6, 4, 20, 0 },
        { -2.01, 0, 20, OUTCODE_LEFT },
        { 6.01, 0, 20, OUTCODE_RIGHT },
        { 0, -4.01, 20, OUTCODE_BELOW },
        { 0, 4.01, 20, OUTCODE_ABOVE },
        { 0, 0, 9.9, OUTCODE_NEAR },
        { 0, 0, 100.1, OUTCODE_FAR },
        { -30, 50, 200, OUTCODE_LEFT | OUTCODE_ABOVE | OUTCODE_FAR },
        // Behind the eye every side test flips: a point straight behind lies beyond all four.
        { 0, 0, -5, OUTCODE_SIDES | OUTCODE_NEAR },
    };
    for (const auto& c : cases)
        EXPECT_EQ(frustumOutcode(f, c.x, c.y, c.depth), c.code) << c.x << ", " << c.y << " at " << c.depth;
}

} // namespace
