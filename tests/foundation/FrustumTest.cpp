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

} // namespace
