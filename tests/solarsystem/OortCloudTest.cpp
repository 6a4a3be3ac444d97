#include "tests/solarsystem/RecordingLinks.h"

#include <foundation/Random.h>
#include <solarsystem/OortCloud.h>

#include <gtest/gtest.h>

TEST(OortCloud, SeedFiveGivesTheSameCloudWithinItsRadii)
{
    randomSeed(77); // whatever ran before
    randomUniform();
    OortCloud a;
    a.generate();
    OortCloud b;
    b.generate();
    ASSERT_EQ(a.points().size(), size_t(OORT_POINT_COUNT));
    EXPECT_EQ(a.points()[0], b.points()[0]);
    EXPECT_EQ(a.points().back(), b.points().back());

    int outer = 0;
    for (const Vector3f& p : a.points()) {
        const double r = Vector3d(p).length();
        ASSERT_GE(r, OORT_INNER_RADIUS * (1.0 - 1e-6));
        ASSERT_LE(r, OORT_OUTER_RADIUS * (1.0 + 1e-6));
        outer += r > OORT_MIDDLE_RADIUS ? 1 : 0;
    }
    // 1 / (3 (1 - 10) / (0.001 - 1) + 1) = 0.03568...
    EXPECT_NEAR(oortOuterShare(), 0.035676, 1e-5);
    EXPECT_NEAR(double(outer) / OORT_POINT_COUNT, oortOuterShare(), 0.003);
}

TEST(OortCloud, PointsKeepToTheScaleBandOfTheView)
{
    const float width = 2.0f;
    struct Case {
        float r; // distance / view width
        bool drawn;
        float alpha;
    };
    const Case cases[] = {
        { 0.009f, false, 0.0f },
        { 0.01f, true, 0.0f },
        { 0.025f, true, 0.2f },
        { 0.04f, true, 0.4f },
        { 1.0f, true, 0.4f },
        { 1.001f, false, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        OortPoints drawn;
        const std::vector<Vector3f> points { Vector3f(0.0f, 0.0f, c.r * width) };
        ASSERT_EQ(buildOortPoints(points, width, Vector3f(0.5f, 0.8f, 0.9f), drawn), c.drawn ? 1 : 0);
        if (!c.drawn)
            continue;
        EXPECT_NEAR(drawn.colors[3], c.alpha, 1e-5);
        EXPECT_FLOAT_EQ(drawn.colors[0], 0.5f);
        EXPECT_FLOAT_EQ(drawn.vertices[2], c.r * width);
    }

    // The points of a draw are built again only for another view width or colour.
    {
        std::vector<Vector3f> points { Vector3f(0.0f, 0.0f, 0.5f * width) };
        const Vector3f blue(0.5f, 0.8f, 0.9f);
        OortPoints drawn;
        EXPECT_EQ(updateOortPoints(points, width, blue, drawn), 1);
        points[0] = Vector3f(0.0f, 0.0f, 3.0f * width); // out of the band: seen only by a new build
        EXPECT_EQ(updateOortPoints(points, width, blue, drawn), 1) << "same inputs: kept";
        EXPECT_EQ(updateOortPoints(points, 2.0f * width, blue, drawn), 0) << "another width: built";
        EXPECT_EQ(updateOortPoints(points, 4.0f * width, blue, drawn), 1);
        EXPECT_FLOAT_EQ(drawn.colors[0], 0.5f);
        EXPECT_EQ(updateOortPoints(points, 4.0f * width, Vector3f(1.0f, 0.0f, 0.0f), drawn), 1);
        EXPECT_FLOAT_EQ(drawn.colors[0], 1.0f) << "another colour: built";
    }

    // A square of half-size k x the eye distance keeps its apparent size: 2 k (GL units per scene
    // unit) over the pixel's angle, at least one pixel.
    EXPECT_FLOAT_EQ(oortPointSize(0.001f, 1.0, 0.001f), 2.0f);
    EXPECT_FLOAT_EQ(oortPointSize(0.001f, 3.0, 0.002f), 3.0f);
    EXPECT_FLOAT_EQ(oortPointSize(1e-6f, 1.0, 0.001f), 1.0f);

    // The whole cloud shows only while 3 rOut is at least a hundredth of the view width.
    EXPECT_TRUE(OortCloud::isDrawnAt(300.0f * OORT_OUTER_RADIUS));
    EXPECT_FALSE(OortCloud::isDrawnAt(301.0f * OORT_OUTER_RADIUS));
}

TEST(OortCloud, RegistersItselfAndItsLabelInFrontOfEqualDepths)
{
    sstest::RecordingLinks links;
    OortCloud().registerObjects();
    ASSERT_EQ(links.sceneObjects.size(), 2u);
    EXPECT_EQ(links.sceneObjects[0], (LinkedObject { LinkObject::OortCloud, 0, -0.1f }));
    EXPECT_EQ(links.sceneObjects[1], (LinkedObject { LinkObject::NameLabel, 0, 0.0f }));
    ASSERT_EQ(links.labels.size(), 1u);
    EXPECT_EQ(links.labels[0].text, "Oort Cloud");
}
