// The Galaxy model: reading the model file, the maps, the tables, detail levels and fades, the
// dust between two points, and the ray march (missed rays, identical results in any number of
// slices).

#include "DeepSkyTestSupport.h"

#include <deepsky/OurGalaxyModel.h>
#include <foundation/Random.h>
#include <foundation/Units.h>

#include <tests/support/TemporaryWorkingDirectory.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace dstest;

namespace {

// A view from the scene point `eye` toward `target`: column-major model-view scaled by `scale`,
// eye at the origin of eye space.
void lookAt(const Vector3d& eye, const Vector3d& target, double scale, double m[16])
{
    const Vector3d f = (target - eye).normalized();
    const Vector3d helper = std::fabs(f.z) < 0.9 ? Vector3d(0, 0, 1) : Vector3d(1, 0, 0);
    const Vector3d x = f.cross(helper).normalized(), y = x.cross(f);
    const double r[16] = { x.x, y.x, -f.x, 0, x.y, y.y, -f.y, 0, x.z, y.z, -f.z, 0, 0, 0, 0, 1 };
    for (int k = 0; k < 16; ++k)
        m[k] = (k < 12) ? r[k] * scale : r[k];
}

Frustum nearVolume()
{
    Frustum f;
    f.setFromScreen(1280, 720, 217.3f, 217.3f, 30.0f, 25000.0f, 0.0f);
    return f;
}

} // namespace

TEST(GalaxyModel, CommittedFileMapsAndMissingFile)
{
    OurGalaxyModel model;
    ASSERT_TRUE(model.loadFile(runtimeData("ourgalaxy_model.dat")));
    size_t stars = 0;
    for (int k = 0; k < kGalaxyStarLists; ++k)
        stars += model.starList(k).size();
    EXPECT_GT(model.starList(0).size(), 100u);
    EXPECT_GT(stars, 1000u);
    // The Sun's pixel (118, 227.5) and the map centre (256.5, 295.5).
    const GalaxyMapSample sun = model.sampleMaps(-8000.0f, 0.0f);
    EXPECT_EQ(sun.brightness, model.brightnessAt(227, 118) / 255.0f);
    EXPECT_FLOAT_EQ(sun.dust, 0.004f + 0.0024f * model.dustAt(227, 118) / 255.0f);
    EXPECT_EQ(model.sampleMaps(0.0f, 0.0f).brightness, model.brightnessAt(295, 256) / 255.0f);
    const GalaxyMapSample outside = model.sampleMaps(40000.0f, 0.0f);
    EXPECT_EQ(outside.brightness, 0.3f);
    EXPECT_EQ(outside.dust, 0.004f);
    int brightest = 0;
    for (int r = 0; r < kGalaxyMapSize; ++r)
        for (int c = 0; c < kGalaxyMapSize; ++c)
            brightest = std::max<int>(brightest, model.brightnessAt(r, c));
    EXPECT_GT(brightest, 200);

    EXPECT_FALSE(model.loadFile("/nonexistent/ourgalaxy_model.dat"));
    EXPECT_EQ(model.sampleMaps(0.0f, 0.0f).brightness, 0.0f);
    EXPECT_TRUE(model.starList(0).empty());
}

TEST(GalaxyModel, MalformedFileIsMissingAndNegativeValuesAreZero)
{
    kvtest::TemporaryWorkingDirectory dir;
    Bytes b;
    b.i32(512).i32(512);
    for (int i = 0; i < kGalaxyMapSize * kGalaxyMapSize; ++i)
        b.f32(i == 0 ? -5.0f : 1.0f);
    b.i32(512).i32(512);
    for (int i = 0; i < kGalaxyMapSize * kGalaxyMapSize; ++i)
        b.f32(i == 1 ? -1.0f : 0.5f);
    b.i32(2).f32(1).f32(2).f32(3).f32(NAN).f32(0).f32(0);
    b.i32(0).i32(0).i32(0);
    ASSERT_TRUE(b.write("model.dat"));
    OurGalaxyModel model;
    ASSERT_TRUE(model.loadFile("model.dat"));
    EXPECT_EQ(model.brightnessAt(0, 0), 0); // 0.7 x -5 + 0.3 below 0
    EXPECT_EQ(model.brightnessAt(0, 1), 255);
    EXPECT_EQ(model.dustAt(0, 1), 0);
    EXPECT_EQ(model.dustAt(0, 2), 127);
    EXPECT_EQ(model.starList(0).size(), 1u); // the NaN star is skipped

    Bytes cut = b;
    cut.data.resize(cut.data.size() - 12);
    cut.data.resize(cut.data.size() - 20); // the count 2 of list 0 now goes beyond the file
    ASSERT_TRUE(cut.write("model.dat"));
    EXPECT_FALSE(model.loadFile("model.dat"));
    EXPECT_EQ(model.brightnessAt(0, 1), 0);
    EXPECT_TRUE(model.starList(0).empty());
}

TEST(GalaxyModel, TablesDetailAndFades)
{
    const OurGalaxyModel model;
    GalaxyRays rays;
    randomSeed(1234);
    rays.build(100, 40.0f, 2000);
    EXPECT_EQ(rays.rayNum(), 500); // clamped
    EXPECT_EQ(rays.samplePoints().size(), 500u);
    EXPECT_FALSE(rays.needsBuild());
    EXPECT_EQ(model.bulgeTable()[0], model.bulgeTable()[1]);
    EXPECT_TRUE(std::isfinite(model.bulgeTable()[0]));
    EXPECT_NEAR(model.bulgeTable()[2999],
        3.1392 * std::exp(-7.669 * std::pow(5.0, 0.25)) * std::pow(13500.0 / 8000.0, -0.875), 1e-6);
    EXPECT_FLOAT_EQ(model.attenuationTable()[3 * 100], std::exp(-1.0f));
    EXPECT_FLOAT_EQ(model.attenuationTable()[3 * 500 + 2], std::exp(-1.78f * 5.0f));
    // Sample points: every one inside the model volume, most in the disc.
    int disc = 0;
    for (const Vector3f& p : rays.samplePoints()) {
        const Vector3d m = sceneToModel(Vector3d(p));
        ASSERT_LT(m.x * m.x + m.y * m.y, 20001.0 * 20001.0);
        disc += std::fabs(m.z) < 3000.0 && m.x * m.x + m.y * m.y > 2800.0 * 2800.0;
    }
    EXPECT_GT(disc, 350);
    // Seeded twice, the samples are the same.
    GalaxyRays again;
    randomSeed(1234);
    again.build(500, 40.0f, 2000);
    EXPECT_EQ(again.samplePoints()[499], rays.samplePoints()[499]);
    rays.freeBuffers();
    EXPECT_TRUE(rays.needsBuild());
    EXPECT_TRUE(rays.samplePoints().empty());

    struct {
        double dc;
        bool point, reduced;
        int rays;
    } const levels[] = { { 20000, false, false, 6000 }, { 40000, false, false, 6000 },
        { 500000, false, true, 1000 }, { 2.4e6, true, false, 0 } };
    for (const auto& c : levels) {
        const GalaxyDetail d = galaxyDetail(c.dc, 6000);
        EXPECT_EQ(d.point, c.point) << c.dc;
        EXPECT_EQ(d.reduced, c.reduced) << c.dc;
        EXPECT_EQ(d.rays, c.rays) << c.dc;
    }
    const GalaxyDetail mid = galaxyDetail(150000.0, 6000);
    EXPECT_TRUE(mid.reduced);
    EXPECT_EQ(mid.rays, int(6000 * std::pow(std::asin(20000.0 / 150000.0) / 0.17453292, 2)));
    for (const double dc : { 30000.0, 100000.0, 1e6 })
        EXPECT_LE(galaxyDetail(dc, 500).rays, 500);
    EXPECT_EQ(galaxyEyeFade(999.0), 0.0f);
    EXPECT_NEAR(galaxyEyeFade(1850.0), 0.5f, 1e-6f);
    EXPECT_EQ(galaxyEyeFade(2700.0), 1.0f);

    const GalaxyStarDensity near = galaxyStarDensity(8000.0, 1.0f / 720.0f, 2000);
    EXPECT_EQ(near.count, 2000);
    EXPECT_GT(near.size, 1.0f);
    const GalaxyStarDensity far = galaxyStarDensity(2e6, 1.0f / 720.0f, 2000);
    EXPECT_LT(far.count, 2000);
    EXPECT_GE(far.alpha, 0.02f);
    EXPECT_EQ(galaxyStarDensity(1e9, 1.0f / 720.0f, 2000).count, 0);
}

TEST(GalaxyModel, DustBetweenTwoPoints)
{
    // Through the disc near the Sun there is dust; high above the plane, or beside the model, none.
    const float inPlane = dustOpticalDepth(Vector3f(-9000, 0, 0), Vector3f(-7000, 0, 0), 100.0f, 40.0f);
    EXPECT_NEAR(inPlane, 2000 * 0.004 * std::exp(-8000.0 / 3800.0), 0.15 * inPlane);
    EXPECT_LT(
        dustOpticalDepth(Vector3f(-9000, 0, 3000), Vector3f(-7000, 0, 3000), 100.0f, 40.0f), 1e-3f * inPlane);
    EXPECT_EQ(dustOpticalDepth(Vector3f(30000, 0, 0), Vector3f(30000, 5000, 0), 100.0f, 40.0f), 0.0f);
    EXPECT_EQ(dustOpticalDepth(Vector3f(1, 2, 3), Vector3f(1, 2, 3), 100.0f, 40.0f), 0.0f);
    // Through the centre: the march stops once past the limit.
    const float stopped = dustOpticalDepth(Vector3f(-19000, 0, 0), Vector3f(19000, 0, 0), 0.5f, 40.0f);
    EXPECT_GT(stopped, 0.5f);
    EXPECT_LT(stopped, 0.65f);
    // The scene-frame form turns both points into the model frame.
    const Vector3d a = galacticToSceneMatrix * Vector3d(-1000, 0, 0),
                   b = galacticToSceneMatrix * Vector3d(1000, 0, 0);
    EXPECT_NEAR(dustOpticalDepthBetween(a, b, 100.0f), inPlane, 0.1f * inPlane);
}

TEST(GalaxyModel, RayMarchSlicesAndMissedRays)
{
    OurGalaxyModel model;
    ASSERT_TRUE(model.loadFile(runtimeData("ourgalaxy_model.dat")));
    GalaxyRays rays;
    randomSeed(1234);
    rays.build(6000, 40.0f, 2000);
    // From 60 kpc above the plane, looking at the centre.
    const Vector3d centre = galacticToSceneMatrix * Vector3d(8000, 0, 0);
    const Vector3d eye = galacticToSceneMatrix * Vector3d(8000, 0, 60000);
    double M[16];
    lookAt(eye, centre, 0.01, M);
    const Frustum volume = nearVolume();
    const int n = rays.makeRayPoints(eye, M, volume, 217.3f, 3000, true);
    ASSERT_GT(n, 3000); // the samples and the grid
    EXPECT_GT(rays.triangles().size(), size_t(n)); // about 2 per point
    for (size_t i = 1; i < size_t(n); ++i)
        ASSERT_LE(rays.rayPoints()[i - 1].x, rays.rayPoints()[i].x);

    GalaxyMarchArgs args;
    args.eye = Vector3f(sceneToModel(eye));
    for (int k = 0; k < 16; ++k)
        args.modelview[k] = float(M[k]);
    args.fade = 0.8f;
    rays.marchRaysParallel(model, n, args, 1);
    const std::vector<float> colours = rays.rayColours();
    const std::vector<float> trans = rays.rayTransmittances();
    for (const int slices : { 2, 10, 40 }) {
        rays.marchRaysParallel(model, n, args, slices);
        EXPECT_EQ(rays.rayColours(), colours) << slices;
        EXPECT_EQ(rays.rayTransmittances(), trans) << slices;
    }
    // Rays that miss the model volume leave the scene unchanged; the ray through the centre glows
    // and is dimmed by dust.
    int missed = 0;
    float brightest = 0;
    for (int i = 0; i < n; ++i) {
        const DelaunayPoint p = rays.rayPoints()[size_t(i)];
        const double r = std::hypot(p.x, p.y) / 217.3 * 60000.0; // distance from the axis at the plane
        if (r > 21000.0) {
            ++missed;
            EXPECT_EQ(colours[size_t(4 * i)], 0.0f);
            EXPECT_EQ(colours[size_t(4 * i + 3)], 0.8f);
            EXPECT_EQ(trans[size_t(3 * i)], 1.0f);
        }
        brightest = std::max(brightest, colours[size_t(4 * i)]);
        ASSERT_GE(trans[size_t(3 * i + 2)], 0.2f); // 1 - F at most dimmed
    }
    EXPECT_GT(missed, 100); // grid rays in the corners
    EXPECT_GT(brightest, 0.3f);
}

// The blend passes draw only triangles with a corner that dims or glows by half a colour level or
// more; triangles whose corners all leave the picture as it is are left out of that pass.
TEST(GalaxyModel, TrianglesThatChangeNoPixelAreLeftOut)
{
    const float half = 0.5f / 255.0f;
    // Rays: 0 missed (no dust, no glow), 1 dimmed in blue only, 2 glowing in green, 3 glowing
    // below half a level, 4 dimmed below half a level, 5 glowing but with alpha 0.
    const std::vector<float> trans
        = { 1, 1, 1, 1, 1, 1 - 2 * half, 1, 1, 1, 1, 1, 1, 1 - half * 0.5f, 1, 1, 1, 1, 1 };
    const std::vector<float> colours = { 0, 0, 0, 0.8f, 0, 0, 0, 0.8f, 0, 4 * half, 0, 0.5f, half, half,
        0.9f * half, 0.9f, 0, 0, 0, 0.8f, 1, 1, 1, 0 };
    const std::vector<Triangle> all
        = { { 0, 3, 4 }, { 0, 1, 3 }, { 3, 2, 0 }, { 4, 5, 0 }, { 1, 2, 5 }, { 5, 4, 3 } };
    std::vector<Triangle> dust, glow;
    selectShowingTriangles(all, trans, colours, dust, glow);
    const auto corners = [](const std::vector<Triangle>& t) {
        std::vector<int> first;
        for (const Triangle& k : t)
            first.push_back(k.a * 100 + k.b * 10 + k.c);
        return first;
    };
    EXPECT_EQ(corners(dust), (std::vector<int> { 13, 125 }));
    EXPECT_EQ(corners(glow), (std::vector<int> { 320, 125 }));
    // Called again, the lists are refilled, not appended to.
    selectShowingTriangles(all, trans, colours, dust, glow);
    EXPECT_EQ(dust.size(), 2u);
}
