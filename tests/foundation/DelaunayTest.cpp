// Delaunay triangulation: empty circumcircles, hull coverage and degenerate inputs.

#include <foundation/Delaunay.h>
#include <foundation/Random.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<DelaunayPoint> sortedByX(std::vector<DelaunayPoint> p)
{
    std::stable_sort(
        p.begin(), p.end(), [](const DelaunayPoint& a, const DelaunayPoint& b) { return a.x < b.x; });
    return p;
}

double signedArea(const DelaunayPoint& a, const DelaunayPoint& b, const DelaunayPoint& c)
{
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

// Area of the convex hull (monotone chain, in double).
double hullArea(std::vector<DelaunayPoint> p)
{
    std::sort(p.begin(), p.end(), [](const DelaunayPoint& a, const DelaunayPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<DelaunayPoint> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && signedArea(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && signedArea(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    double area = 0;
    for (std::size_t i = 1; i + 1 < k - 1 + 1 && i + 1 < k; ++i)
        area += signedArea(h[0], h[i], h[i + 1]);
    return area;
}

// Checks the Delaunay properties of a triangulation of p: every triangle counter-clockwise and
// non-degenerate, no input point strictly inside any circumcircle, and the triangles tiling the
// convex hull (their areas add up to the hull's, which with consistent orientation also rules
// out overlaps covering a gap).
void expectDelaunay(
    const std::vector<DelaunayPoint>& p, const std::vector<Triangle>& tris, const std::string& what)
{
    ASSERT_FALSE(tris.empty()) << what;
    double total = 0;
    const double hull = hullArea(p);
    for (const Triangle& t : tris) {
        const DelaunayPoint &a = p[t.a], &b = p[t.b], &c = p[t.c];
        const double area = signedArea(a, b, c);
        EXPECT_GT(area, 0) << what << ": triangle " << t.a << " " << t.b << " " << t.c;
        total += area;
        // Circumcircle in double.
        const double bx = double(b.x) - a.x, by = double(b.y) - a.y;
        const double cx = double(c.x) - a.x, cy = double(c.y) - a.y;
        const double d = 2 * (bx * cy - by * cx);
        const double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
        const double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
        const double r2 = ux * ux + uy * uy;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double dx = double(p[i].x) - a.x - ux, dy = double(p[i].y) - a.y - uy;
            EXPECT_GE(dx * dx + dy * dy, r2 * (1 - 1e-4))
                << what << ": point " << i << " inside circumcircle of " << t.a << " " << t.b << " " << t.c;
        }
    }
    EXPECT_NEAR(total, hull, 1e-4 * hull) << what << ": triangles do not tile the hull";
}

} // namespace

TEST(Delaunay, SmallConfigurations)
{
    std::vector<Triangle> out;
    EXPECT_EQ(triangulate(sortedByX({ { 0, 0 }, { 1, 0 }, { 0, 1 } }), out), 1);
    EXPECT_EQ(triangulate(sortedByX({ { 0, 0 }, { 2, 0.2f }, { 2.2f, 2 }, { 0.1f, 1.8f } }), out), 2);
    EXPECT_EQ(triangulate({}, out), 0);
    EXPECT_EQ(triangulate(sortedByX({ { 0, 0 }, { 1, 1 } }), out), 0);
    EXPECT_TRUE(out.empty());
}

TEST(Delaunay, RandomAndGridSetsAreDelaunayAndCoverTheHull)
{
    randomSeed(42);
    for (int trial = 0; trial < 4; ++trial) {
        std::vector<DelaunayPoint> p;
        for (int i = 0; i < 300; ++i)
            p.push_back({ float(randomRange(-50, 50)), float(randomRange(10, 30)) });
        p = sortedByX(p);
        std::vector<Triangle> out;
        triangulate(p, out);
        expectDelaunay(p, out, "random set " + std::to_string(trial));
    }

    // Grids: many cocircular quadruples and long collinear hull sides (a narrow grid inserts a
    // whole column of collinear points first); every cell is split in two.
    const int sizes[][2] = { { 12, 9 }, { 2, 60 }, { 60, 2 }, { 5, 40 } };
    for (const auto& size : sizes) {
        std::vector<DelaunayPoint> grid;
        for (int i = 0; i < size[0]; ++i)
            for (int j = 0; j < size[1]; ++j)
                grid.push_back({ float(i), float(j) });
        grid = sortedByX(grid);
        std::vector<Triangle> out;
        const std::string what = "grid " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
        EXPECT_EQ(triangulate(grid, out), 2 * (size[0] - 1) * (size[1] - 1)) << what;
        expectDelaunay(grid, out, what);
    }
}

TEST(Delaunay, PointOnTheBoundingBoxCornerIsTriangulated)
{
    // The top-right corner point makes the hull triangles at that corner; a super triangle that
    // passes through the corner would lose them.
    const std::vector<DelaunayPoint> p = sortedByX({ { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 }, { 4, 6 } });
    std::vector<Triangle> out;
    EXPECT_EQ(triangulate(p, out), 4);
    expectDelaunay(p, out, "box with corner points");
}

TEST(Delaunay, DegenerateSetsTerminateWithoutTriangles)
{
    const std::vector<std::vector<DelaunayPoint>> sets = {
        { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } }, // diagonal line
        { { 0, 0 }, { 0, 3 }, { 0, 1 }, { 0, 2 } }, // vertical line, unsorted in y
        { { 1, 2 }, { 1, 2 }, { 1, 2 } }, // one point three times
    };
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::vector<Triangle> out;
        EXPECT_EQ(triangulate(sortedByX(sets[s]), out), 0) << "set " << s;
    }
    // A line plus one point off it: the fan from that point.
    const std::vector<DelaunayPoint> fan = sortedByX({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 1.5f, 2 } });
    std::vector<Triangle> out;
    EXPECT_EQ(triangulate(fan, out), 3);
    expectDelaunay(fan, out, "line and apex");
}

TEST(Delaunay, NonFinitePointsAreLeftOutAndIndicesKept)
{
    const float nan = std::nanf(""), inf = INFINITY;
    const std::vector<DelaunayPoint> p
        = { { -inf, 0 }, { 0, 0 }, { 1, nan }, { 2, 0 }, { 2, 2 }, { inf, 1 } };
    std::vector<Triangle> out;
    ASSERT_EQ(triangulate(p, out), 1);
    std::vector<int> ids { out[0].a, out[0].b, out[0].c };
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int> { 1, 3, 4 }));
}

TEST(Delaunay, TriangulatorReturnsIdsInInsertionOrder)
{
    Triangulator triangulator;
    // Added in descending x, so the sort reverses them.
    triangulator.add(3, 0);
    triangulator.add(2, 2);
    triangulator.add(0, 0);
    ASSERT_EQ(triangulator.triangulate(), 1);
    const Triangle t = triangulator.triangles()[0];
    std::vector<int> ids { t.a, t.b, t.c };
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int> { 0, 1, 2 }));
    const auto pts = triangulator.points();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0].x, 3);
    // Orientation is kept through the id mapping.
    const DelaunayPoint a { pts[t.a].x, pts[t.a].y }, b { pts[t.b].x, pts[t.b].y },
        c { pts[t.c].x, pts[t.c].y };
    EXPECT_GT(signedArea(a, b, c), 0);

    triangulator.clear();
    EXPECT_EQ(triangulator.triangulate(), 0);
    EXPECT_TRUE(triangulator.triangles().empty());
}

TEST(Delaunay, TriangulatorLeavesOutNaNPointsWithoutLosingTriangles)
{
    // NaN x among the collected points must not spoil the x order of the others.
    randomSeed(5);
    std::vector<DelaunayPoint> p;
    for (int i = 0; i < 60; ++i)
        p.push_back({ float(randomUniform()), float(randomUniform()) });
    Triangulator triangulator;
    std::vector<int> indexOfId; // position in p of each triangulator id; -1 for the NaN points
    for (std::size_t i = 0; i < p.size(); ++i) {
        indexOfId.push_back(int(i));
        triangulator.add(p[i].x, p[i].y);
        if (i % 7 == 3) {
            indexOfId.push_back(-1);
            triangulator.add(std::nanf(""), 0.5f);
        }
    }
    triangulator.triangulate();
    std::vector<Triangle> inP;
    for (const Triangle& t : triangulator.triangles()) {
        const Triangle m { indexOfId[t.a], indexOfId[t.b], indexOfId[t.c] };
        ASSERT_TRUE(m.a >= 0 && m.b >= 0 && m.c >= 0) << "a NaN point was triangulated";
        inP.push_back(m);
    }
    expectDelaunay(p, inP, "random set with NaN points");
}

TEST(Delaunay, TriangulatorIgnoresPointsBeyondItsCapacity)
{
    Triangulator triangulator;
    for (int i = 0; i < kMaxTrianglePoints + 1; ++i)
        triangulator.add(float(i % 100), float(i / 100));
    const auto pts = triangulator.points();
    ASSERT_EQ(int(pts.size()), kMaxTrianglePoints);
    EXPECT_EQ(pts.back().id, kMaxTrianglePoints - 1);
    EXPECT_EQ(triangulator.triangulate(), 2 * 99 * 99); // the 100 x 100 grid
}
