// The terrain relief drawn lit and as a wire grid: Mars with Olympus Mons on its limb rises when
// the relief is exaggerated, the plain sphere stands in while the body is small, nothing is drawn
// from inside, and the state is left as found.
#include "../TerrainFixture.h"

#include <solarsystem/TerrainRelief.h>
#include <solarsystem/TerrainReliefDrawer.h>

#include <foundation/gl/GlHelpers.h>

#include "tests/support/GlFixture.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <GL/gl.h>

#include <numbers>

namespace {

constexpr int kSize = 256;

// Columns of row y brighter than `level`: the rightmost one, -1 when none.
int rightmostLit(const QImage& image, int y, int level)
{
    for (int x = image.width() - 1; x >= 0; --x)
        if (QColor::fromRgba(image.pixel(x, y)).red() > level)
            return x;
    return -1;
}

int litPixels(const QImage& image, int level)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor::fromRgba(image.pixel(x, y)).red() > level
                || QColor::fromRgba(image.pixel(x, y)).green() > level;
    return n;
}

} // namespace

class TerrainReliefGl : public kvtest::GlFixture {
protected:
    static void SetUpTestSuite()
    {
        kvtest::GlFixture::SetUpTestSuite();
        s_mars = new TerrainRelief;
        ASSERT_TRUE(s_mars->load(std::string(KIVORA_RUNTIME_DIR) + "/data/mars_topo.dat"));
    }
    static void TearDownTestSuite()
    {
        delete s_mars;
        kvtest::GlFixture::TearDownTestSuite();
    }

    // Draws the relief `distance` radii away, seen along the body direction `towardsEye`, turned so
    // that body direction `right` points to the right of the view, lit from the eye, through a
    // 53-degree view; reads the state around the draw.
    QImage drawRelief(TerrainReliefDrawer& drawer, const Vector3d& towardsEye, const Vector3d& right,
        double distance, bool wireframe, const char* name)
    {
        const Vector3d z = towardsEye.normalized();
        const Vector3d x = (right - z * right.dot(z)).normalized();
        const Vector3d y = z.cross(x);
        Frustum volume;
        volume.set(-0.05f, 0.05f, -0.05f, 0.05f, 0.1f, 100.0f);
        const QImage image = render(kSize, kSize, [&] {
            kvtest::KeptGlState kept;
            applyFrustum(volume);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            const GLfloat light[4] = { 0, 0, 1, 0 };
            glLightfv(GL_LIGHT0, GL_POSITION, light);
            glEnable(GL_LIGHT0);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            glColor3f(0, 1, 0);
            const double m[16] = { x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, 0, 0, -distance, 1 };
            glLoadMatrixd(m);
            kvtest::expectStateKept(name, [&] { drawer.draw(volume, wireframe, false); });
        });
        savePng(image, name);
        return image;
    }

    static TerrainRelief* s_mars;
};

TerrainRelief* TerrainReliefGl::s_mars = nullptr;

TEST_F(TerrainReliefGl, OlympusMonsRisesOnTheLimbWhenExaggerated)
{
    // Olympus Mons 74 degrees from the direction of the eye, on the limb (75.5 degrees from 4 radii).
    const Vector3d olympus(terrainUnitVector(-133.8f, 18.65f));
    const double a = 74 * std::numbers::pi / 180;
    const Vector3d eye = olympus * std::cos(a) + perpendicularUnit(olympus) * std::sin(a);
    TerrainReliefDrawer drawer(*s_mars);
    s_mars->amplification = 1;
    const QImage plain = drawRelief(drawer, eye, olympus, 4.0, false, "terrain-mars-olympus-x1");
    s_mars->amplification = 20;
    const QImage raised = drawRelief(drawer, eye, olympus, 4.0, false, "terrain-mars-olympus-x20");
    s_mars->amplification = 1;
    // The globe's outline is about 66 pixels from the centre; 21 km twenty-fold is 0.12 Mars radii.
    const int edge = rightmostLit(plain, kSize / 2, 5);
    EXPECT_NEAR(edge, kSize / 2 + 66, 3);
    EXPECT_GT(rightmostLit(raised, kSize / 2, 5), edge + 5);
    // Away from Olympus (below it on the limb) the outline barely moves.
    EXPECT_NEAR(rightmostLit(raised, kSize / 2 + 40, 5), rightmostLit(plain, kSize / 2 + 40, 5), 3);
    // Lit towards the eye: bright in the middle.
    EXPECT_GT(pixel(plain, kSize / 2, kSize / 2).red(), 150);
}

TEST_F(TerrainReliefGl, WireGridSmallBodyAndInside)
{
    kvtest::TemporaryWorkingDirectory folder;
    sstest::terrainFixture().save("relief.dat");
    TerrainRelief relief;
    ASSERT_TRUE(relief.load("relief.dat"));
    TerrainReliefDrawer drawer(relief);
    const QImage wire = drawRelief(drawer, { 0, 0, 1 }, { 1, 0, 0 }, 3.0, true, "terrain-fixture-wire");
    const int lines = litPixels(wire, 100);
    EXPECT_GT(lines, 300);
    EXPECT_LT(lines, 3.14 * 80 * 80 / 2) << "lines, not a filled disc";
    // Seen from above the north pole: meridians every 22.5 degrees, the first circle of latitude
    // about 25 pixels out.
    EXPECT_EQ(pixel(wire, kSize / 2 + 12, kSize / 2 + 2).green(), 0) << "between the grid lines";

    // Smaller than 6 degrees: the plain sphere, a full disc of about 4.3 pixels radius.
    const QImage small = drawRelief(drawer, { 0, 0, 1 }, { 1, 0, 0 }, 60.0, false, "terrain-fixture-small");
    EXPECT_GT(pixel(small, kSize / 2, kSize / 2).red(), 100);
    EXPECT_NEAR(litPixels(small, 20), 3.14 * 4.3 * 4.3, 15);

    // From inside: nothing.
    const QImage inside = drawRelief(drawer, { 0, 0, 1 }, { 1, 0, 0 }, 0.5, false, "terrain-fixture-inside");
    EXPECT_EQ(litPixels(inside, 0), 0);
}

TEST_F(TerrainReliefGl, DrawsTheSameAfterItsMemoryWasReleased)
{
    kvtest::TemporaryWorkingDirectory folder;
    sstest::terrainFixture().save("relief.dat");
    TerrainRelief relief;
    ASSERT_TRUE(relief.load("relief.dat"));
    relief.amplification = 200;
    TerrainReliefDrawer drawer(relief);
    const Vector3d eye(0.4, 0.3, 1.0), right(1, 0, 0);
    const QImage drawn = drawRelief(drawer, eye, right, 3.0, false, "terrain-fixture-lit");
    EXPECT_GT(litPixels(drawn, 100), 3000);
    EXPECT_GT(relief.residentFileBytes(), 0u) << "the heights the meshes were built from";

    // Released once, after kIdleFrames frames without a draw.
    for (unsigned frame = 0; frame < TerrainReliefDrawer::kIdleFrames; ++frame)
        ASSERT_FALSE(drawer.releaseIfIdle()) << frame;
    EXPECT_TRUE(drawer.releaseIfIdle());
    EXPECT_EQ(relief.residentFileBytes(), 0u);
    EXPECT_FALSE(drawer.releaseIfIdle()) << "nothing more to release";

    const QImage again = drawRelief(drawer, eye, right, 3.0, false, "terrain-fixture-lit-after-release");
    EXPECT_EQ(again, drawn) << "meshes and heights back as they were";
    EXPECT_GT(relief.residentFileBytes(), 0u);
}

// The drawer keeps the meshes it built between frames: a relief read again from another file (the
// same tiles, other heights) is drawn from its new heights, as a drawer that never saw the old one
// draws it.
TEST_F(TerrainReliefGl, AReliefReadAgainIsDrawnFromItsNewHeights)
{
    kvtest::TemporaryWorkingDirectory folder;
    sstest::terrainFixture().save("low.dat");
    sstest::terrainFixture({ .offset = 30000.0 }).save("high.dat");
    TerrainRelief relief;
    ASSERT_TRUE(relief.load("low.dat"));
    relief.amplification = 20;
    TerrainReliefDrawer drawer(relief);
    const Vector3d eye(0.4, 0.3, 1.0), right(1, 0, 0);
    const QImage low = drawRelief(drawer, eye, right, 3.0, false, "terrain-fixture-low");

    ASSERT_TRUE(relief.load("high.dat"));
    const QImage high = drawRelief(drawer, eye, right, 3.0, false, "terrain-fixture-high");
    TerrainReliefDrawer fresh(relief);
    EXPECT_EQ(high, drawRelief(fresh, eye, right, 3.0, false, "terrain-fixture-high-fresh"));
    EXPECT_NE(high, low) << "the new heights raise the globe";
}
