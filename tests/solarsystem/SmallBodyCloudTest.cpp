#include <foundation/Units.h>
#include <solarsystem/SmallBodyCloud.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The view width at which one AU spans the fraction v of it.
float widthFor(float v)
{
    return AU_PC / v;
}

// A frame whose model-view only moves the eye to the origin (no rotation, no scale).
CloudFrame frameAt(const Vector3d& eye, float viewWidth)
{
    CloudFrame f;
    for (int k = 0; k < 16; ++k)
        f.modelview[k] = (k % 5 == 0) ? 1.0 : 0.0;
    f.modelview[12] = -eye.x;
    f.modelview[13] = -eye.y;
    f.modelview[14] = -eye.z;
    f.eye = eye;
    f.viewWidth = viewWidth;
    f.baseAlpha = 1.0f;
    f.quadFactor = 0.01f;
    f.right = { 1, 0, 0 };
    f.up = { 0, 1, 0 };
    return f;
}

} // namespace

TEST(SmallBodyCloud, CloudFadesWithTheViewWidth)
{
    struct Case {
        float v; // AU / view width
        float fade; // -1: not drawn
    };
    const Case cases[] = {
        { 0.00001f, -1.0f }, // 100 v < 0.002
        { 0.00003f, 1.0f },
        { 0.05f, 1.0f }, // 4v = 0.2
        { 0.15f, 0.5f }, // 4v = 0.6
        { 0.25f, -1.0f }, // 4v = 1
        { 0.3f, -1.0f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pointCloudFade(widthFor(c.v)), c.fade, 1e-5) << c.v;
}

TEST(SmallBodyCloud, BodyAlphaRisesNearTheSunAndFallsOutside)
{
    struct Case {
        float r; // distance from the Sun / view width
        float alpha;
    };
    const Case cases[] = {
        { 0.009f, 0.0f },
        { 0.01f, 0.0f },
        { 0.025f, 0.4f },
        { 0.04f, 0.8f },
        { 1.0f, 0.8f },
        { 2.5f, 0.4f },
        { 4.0f, 0.0f },
        { 4.01f, 0.0f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(cloudBodyAlpha(c.r, 0.8f), c.alpha, 1e-5) << c.r;
}

TEST(SmallBodyCloud, QuadsFaceTheEyeSizedByDistanceAndLitByPhase)
{
    const float width = 2.0f * AU_PC;
    const Vector3d body(AU_PC, 0.0, 0.0);
    struct Case {
        Vector3d eye;
        float phase; // (1 + (1 - angle / pi)) / 2 of the Sun-body-eye angle
    };
    const Case cases[] = {
        { Vector3d(0.0, 0.0, 0.0), 1.0f }, // seen from the Sun: full
        { Vector3d(AU_PC, AU_PC, 0.0), 0.75f }, // quarter
        { Vector3d(3.0 * AU_PC, 0.0, 0.0), 0.5f }, // from behind
    };
    for (const Case& c : cases) {
        PointCloudArrays arrays;
        arrays.begin(1);
        const CloudFrame frame = frameAt(c.eye, width);
        ASSERT_TRUE(arrays.append(frame, body));
        ASSERT_EQ(arrays.quadCount(), 1);
        const float* col = arrays.colors();
        EXPECT_NEAR(col[0], c.phase, 1e-5);
        EXPECT_NEAR(col[1], 0.95f * c.phase, 1e-5);
        EXPECT_FLOAT_EQ(col[3], 1.0f);
        // Half-size = k x eye distance; the corners turn about the body with the eye's axes.
        const float h = 0.01f * float((body - c.eye).length());
        const float* v = arrays.vertices();
        EXPECT_NEAR(v[0], AU_PC - h, 1e-12);
        EXPECT_NEAR(v[1], -h, 1e-12);
        EXPECT_NEAR(v[6], AU_PC + h, 1e-12);
        EXPECT_NEAR(v[7], h, 1e-12);
    }

    // Bodies out of the band are not appended.
    PointCloudArrays arrays;
    arrays.begin(2);
    EXPECT_FALSE(arrays.append(frameAt({}, width), Vector3d(0.001 * AU_PC, 0.0, 0.0)));
    EXPECT_FALSE(arrays.append(frameAt({}, width), Vector3d(8.0 * AU_PC, 0.0, 0.0)));
    EXPECT_EQ(arrays.quadCount(), 0);
}
