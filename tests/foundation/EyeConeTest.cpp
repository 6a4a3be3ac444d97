// The cone of directions a sphere takes up seen from the eye, and the pixels its image covers row
// band by row band: always inside the true image, nearly all of it, none for a cone that reaches
// the eye plane.
#include <foundation/EyeCone.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// glFrustum(-w, w, -h, h, n, f) as a column-major matrix.
void frustumMatrix(double w, double h, double n, double f, double m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0;
    m[0] = n / w;
    m[5] = n / h;
    m[10] = -(f + n) / (f - n);
    m[11] = -1.0;
    m[14] = -2.0 * f * n / (f - n);
}

TEST(EyeCone, OfASphereSeenFromOutside)
{
    const EyeCone cone = EyeCone::ofSphere(Vector3d(0.0, 0.0, -2.0), 1.0); // 30 degrees
    ASSERT_FALSE(cone.empty());
    EXPECT_NEAR(cone.cosHalfAngle, std::cos(M_PI / 6.0), 1e-12);
    EXPECT_TRUE(cone.contains(Vector3d(0.0, 0.0, -5.0)));
    EXPECT_TRUE(cone.contains(Vector3d(std::sin(0.5), 0.0, -std::cos(0.5)) * 3.0)); // 28.6 degrees
    EXPECT_FALSE(cone.contains(Vector3d(std::sin(0.53), 0.0, -std::cos(0.53)))); // 30.4 degrees
    EXPECT_FALSE(cone.contains(Vector3d(0.0, 0.0, 1.0)));

    EXPECT_TRUE(EyeCone::ofSphere(Vector3d(0.0, 0.0, -0.5), 1.0).empty()) << "the eye inside";
    EXPECT_TRUE(EyeCone::ofSphere(Vector3d(0.0, 0.0, -2.0), 0.0).empty());
    EXPECT_TRUE(EyeCone().empty());
    EXPECT_FALSE(EyeCone().contains(Vector3d(0.0, 0.0, -1.0)));
}

TEST(EyeCone, SpansLieInsideTheImageAndFillMostOfIt)
{
    // A 90-degree view of 400 x 300 pixels (a viewport away from the origin), cones of several sizes
    // and places; their images are ellipses or circles.
    constexpr int kW = 400, kH = 300;
    const int viewport[4] = { 10, 20, kW, kH };
    double projection[16];
    frustumMatrix(1.0, 0.75, 1.0, 100.0, projection);
    struct Case {
        Vector3d axis;
        double degrees;
        int bandRows;
    };
    const Case cases[] = {
        { { 0.0, 0.0, -1.0 }, 20.0, 16 }, { { 0.3, -0.2, -1.0 }, 30.0, 16 },
        { { 0.0, 0.0, -1.0 }, 50.0, 8 }, // wider than the view
        { { 0.9, 0.0, -1.0 }, 15.0, 5 }, // partly off the view's side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const EyeCone cone = EyeCone::around(c.axis, c.degrees * M_PI / 180.0);
        const std::vector<CoveredSpan> spans = coveredSpans(cone, projection, viewport, c.bandRows);
        ASSERT_EQ(int(spans.size()), (kH + c.bandRows - 1) / c.bandRows);
        int covered = 0, inside = 0, outside = 0;
        std::vector<int> row(kH, 0);
        for (const CoveredSpan& s : spans) {
            EXPECT_LE(s.x0, s.x1);
            for (int y = s.y0; y < s.y1; ++y)
                for (int x = s.x0; x < s.x1; ++x) {
                    ++covered;
                    // The pixel centre's direction.
                    const Vector3d d((x + 0.5 - 10 - kW / 2.0) / (kW / 2.0),
                        (y + 0.5 - 20 - kH / 2.0) / (kH / 2.0) * 0.75, -1.0);
                    outside += !cone.contains(d);
                }
        }
        for (int y = 20; y < 20 + kH; ++y)
            for (int x = 10; x < 10 + kW; ++x) {
                const Vector3d d((x + 0.5 - 10 - kW / 2.0) / (kW / 2.0),
                    (y + 0.5 - 20 - kH / 2.0) / (kH / 2.0) * 0.75, -1.0);
                inside += cone.contains(d);
            }
        EXPECT_EQ(outside, 0) << "no pixel of a span outside the cone";
        EXPECT_GT(covered, inside * 8 / 10) << covered << " of " << inside;
    }
}

TEST(EyeCone, NoSpansForAConeReachingTheEyePlane)
{
    const int viewport[4] = { 0, 0, 100, 100 };
    double projection[16];
    frustumMatrix(1.0, 1.0, 1.0, 100.0, projection);
    EXPECT_TRUE(coveredSpans(EyeCone::around({ 0.0, 0.0, -1.0 }, 1.6), projection, viewport, 16).empty());
    EXPECT_TRUE(coveredSpans(EyeCone::around({ 1.0, 0.0, -0.2 }, 0.5), projection, viewport, 16).empty());
    EXPECT_TRUE(coveredSpans(EyeCone(), projection, viewport, 16).empty());
    // Behind the eye, however narrow.
    EXPECT_TRUE(coveredSpans(EyeCone::around({ 0.0, 0.0, 1.0 }, 0.1), projection, viewport, 16).empty());
    // A cone off the view: bands without spans.
    const std::vector<CoveredSpan> aside
        = coveredSpans(EyeCone::around({ 3.0, 0.0, -1.0 }, 0.1), projection, viewport, 16);
    ASSERT_FALSE(aside.empty());
    for (const CoveredSpan& s : aside)
        EXPECT_EQ(s.x0, s.x1);
}

} // namespace
