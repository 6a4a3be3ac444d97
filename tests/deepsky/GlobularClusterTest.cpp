// Globular clusters and the star model of M13: the committed files, bad input, the model's
// stride, its colour bins, the clusters' window, fade and dust cut.

#include "DeepSkyTestSupport.h"

#include <deepsky/GlobularClusters.h>
#include <foundation/FalloffProfile.h>
#include <foundation/Random.h>

#include <tests/support/TemporaryWorkingDirectory.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace dstest;

namespace {

Bytes& clusterRecord(Bytes& b, const char* name, float distance, float size, float bv)
{
    return b.text(name, 12).f32(250.4f).f32(36.5f).f32(distance).f32(0).f32(size).f32(bv).f32(0);
}

// Writes one model star as five floats: x on the axis with y and z zero, then magnitude and B-V.
Bytes& modelStar(Bytes& b, float x, float magnitude, float bv)
{
    return b.f32(x).f32(0).f32(0).f32(magnitude).f32(bv);
}

} // namespace

TEST(GlobularClusters, CommittedCatalogueAndModel)
{
    Registries registries;
    GlobularClusterSet set;
    ASSERT_TRUE(set.loadFile(runtimeData("globular_cluster.dat")));
    EXPECT_EQ(set.count(), 157);
    const int m13 = set.m13Index();
    EXPECT_STREQ(set.nameAt(m13), "NGC 6205");
    EXPECT_EQ(set.clusterAt(m13)->special, 1);
    EXPECT_EQ(set.m13Position(), Vector3d(set.clusterAt(m13)->position));
    // A linear scan by name finds Omega Centauri's index; if a name appeared twice, the last match
    // would win.
    int omega = -1;
    for (int i = 0; i < set.count(); ++i)
        if (std::strcmp(set.nameAt(i), "NGC 5139") == 0)
            omega = i;
    ASSERT_GE(omega, 0);
    EXPECT_EQ(set.clusterAt(omega)->special, 2);
    EXPECT_EQ(set.omegaCentauriPosition(), Vector3d(set.clusterAt(omega)->position));
    const std::vector<RecordedTarget> others = registries.others();
    const std::vector<RecordedTarget> targets = registries.targets();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].name, "Other.M13");
    // There is one GC target per cluster, in catalogue order, so the target at M13's index is
    // M13's own.
    ASSERT_EQ(targets.size(), 157u);
    EXPECT_EQ(targets[size_t(m13)].name, "GC.NGC 6205");
    EXPECT_EQ(targets[size_t(m13)].kind, TARGET_GC);
    // The names the camera and the passes use resolve to M13.
    const TargetRef byName = TargetRegistry::instance().resolve("GC.NGC 6205");
    EXPECT_EQ(byName.kind(), TARGET_GC);
    EXPECT_EQ(byName.index(), m13);
    EXPECT_EQ(TargetRegistry::instance().resolve("Other.M13").fixedPosition(), set.m13Position());
    // The position's length equals the distance within 0.01, so a position is the sky direction
    // scaled by the distance.
    EXPECT_NEAR(set.clusterAt(m13)->position.length(), set.clusterAt(m13)->distance, 0.01f);
    // Lookups out of range.
    EXPECT_STREQ(set.nameAt(-1), "");
    EXPECT_EQ(set.sizeOf(157), 0.0f);
    // positionOf with an index past the end leaves its output argument as it was.
    Vector3d untouched(1, 2, 3);
    set.positionOf(untouched, 157);
    EXPECT_EQ(untouched, Vector3d(1, 2, 3));

    ClusterModel model;
    // The model is scaled by M13's size, so its scale must equal sizeOf(m13).
    ASSERT_TRUE(model.loadFile(runtimeData("GC_model.dat"), set.m13Size(), dstest::glare()));
    EXPECT_EQ(model.scale(), set.sizeOf(m13));
    EXPECT_EQ(model.starCount(), 60000);
    // Stars larger than size 3 go to the bright list; all others are sorted into the colour bins
    // by B-V.
    EXPECT_EQ(model.bright().size(), 494u);
    for (const ClusterStar& s : model.bright())
        EXPECT_GT(s.size, 3.0f);
    for (int n = 0; n < kClusterColourBins; ++n)
        for (const ClusterStar& s : model.bin(n))
            ASSERT_EQ(clusterColourBin(s.bv), n);
}

TEST(GlobularClusters, BadInputAndTheBrightLimit)
{
    kvtest::TemporaryWorkingDirectory dir;
    Bytes catalogue;
    // The lowercase name still marks M13 (special 1, index 0).
    clusterRecord(catalogue, "ngc 6205", 7100, 3.5f, 0.7f); // case does not matter
    clusterRecord(catalogue, "NGC 104", NAN, 4.0f, 0.9f); // skipped
    // The name field holds only 12 bytes, so "NGC 5139XXXX" is not taken for Omega Centauri and
    // stays special 0.
    clusterRecord(catalogue, "NGC 5139XXXXYY", 5200, 7.6f, 0.8f); // a 12-byte field: "NGC 5139XXXX"
    // A 10-byte tail is too short for a record and is dropped. Three records minus the NaN one
    // leave a count of 2.
    catalogue.text("short", 10);
    ASSERT_TRUE(catalogue.write("globular_cluster.dat"));
    GlobularClusterSet set;
    ASSERT_TRUE(set.loadFile("globular_cluster.dat"));
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.m13Index(), 0);
    EXPECT_EQ(set.clusterAt(0)->special, 1);
    EXPECT_STREQ(set.nameAt(1), "NGC 5139XXXX");
    EXPECT_EQ(set.clusterAt(1)->special, 0);
    EXPECT_FALSE(set.loadFile("missing.dat"));

    // Brightness exp(0.4 (19 - m)): size 3 stays in a colour bin, 3.01 goes to the bright list.
    const float m3 = float(19.0 - std::log(9.0) / 0.4) + 1e-5f;
    const float m301 = float(19.0 - std::log(3.01 * 3.01) / 0.4);
    Bytes stars;
    // The header claims 4 stars; the NaN one is dropped, leaving 3.
    stars.i32(4);
    modelStar(stars, 1.0f, m3, 0.2f);
    modelStar(stars, 2.0f, m301, 0.2f);
    modelStar(stars, NAN, 20.0f, 0.2f);
    modelStar(stars, 3.0f, 20.0f, -0.7f);
    ASSERT_TRUE(stars.write("GC_model.dat"));
    ClusterModel model;
    ASSERT_TRUE(model.loadFile("GC_model.dat", 2.0f, dstest::glare()));
    EXPECT_EQ(model.starCount(), 3);
    ASSERT_EQ(model.bright().size(), 1u);
    // x = 2 times the scale 2 gives 4.
    EXPECT_EQ(model.bright()[0].position, Vector3f(4.0f, 0, 0)); // times the scale
    // B-V 0.2 falls in bin 1 and -0.7 in bin 0, following the bin table tested below.
    EXPECT_EQ(model.bin(1).size(), 1u);
    EXPECT_EQ(model.bin(0).size(), 1u);

    // A count beyond the file leaves the model empty.
    Bytes tooMany;
    // The header claims 3 stars but only one follows, so the load fails and clears the earlier
    // model.
    tooMany.i32(3);
    modelStar(tooMany, 1.0f, 20.0f, 0.2f);
    ASSERT_TRUE(tooMany.write("GC_model.dat"));
    EXPECT_FALSE(model.loadFile("GC_model.dat", 2.0f, dstest::glare()));
    EXPECT_EQ(model.starCount(), 0);
}

TEST(GlobularClusters, ModelStrideAlphaAndBins)
{
    // The stride is the closed form of "alpha += a, k += 1 while alpha < 0.03".
    const auto loop = [](double V, float pixel) {
        double a = V > 15000 ? (30000 - V) * 0.00006666667 : 1.0;
        if (V / 100 > 1)
            a /= (V / 100) * (V / 100);
        const double p = 1.0 / (pixel * 1000.0);
        double alpha = p < 1 ? a * p : a;
        int k = 1;
        while (alpha < 0.03) {
            alpha += a;
            ++k;
        }
        return std::make_pair(k, alpha);
    };
    for (const float pixel : { 1.0f / 720.0f, 0.004f }) {
        for (const double V : { 4.0, 100.0, 1000.0, 15000.0 }) {
            const ClusterModelLook look = clusterModelLook(V, pixel);
            const auto [k, alpha] = loop(V, pixel);
            ASSERT_TRUE(look.draw);
            EXPECT_EQ(look.stride, k) << V;
            EXPECT_NEAR(look.alpha, alpha, 1e-6) << V;
        }
    }
    const float pixel = 1.0f / 720.0f;
    EXPECT_EQ(clusterModelLook(100.0, pixel).stride, 1);
    EXPECT_FLOAT_EQ(clusterModelLook(100.0, 0.0005f).pointSize, 2.0f);
    // Just below the top the step is tiny: the stride is huge, found without looping.
    const ClusterModelLook top = clusterModelLook(29999.9, pixel);
    ASSERT_TRUE(top.draw);
    EXPECT_GT(top.stride, 100000000);
    EXPECT_GE(top.alpha, 0.03f);
    // At V 30000 the base alpha is zero, and below V 4 nothing is drawn either.
    EXPECT_FALSE(clusterModelLook(30000.0, pixel).draw);
    EXPECT_FALSE(clusterModelLook(3.9, pixel).draw);
    // With a large pixel the alpha is scaled down and every second star is drawn brighter.
    const ClusterModelLook coarse = clusterModelLook(100.0, 0.05f);
    EXPECT_EQ(coarse.stride, 2);
    EXPECT_FLOAT_EQ(coarse.pointSize, 1.0f);

    struct {
        float bv;
        int bin;
    } const bins[] = { { -1.0f, 0 }, { -0.5f, 0 }, { -0.4f, 0 }, { 0.0f, 0 }, { 0.01f, 1 }, { 0.7f, 2 },
        { 1.2f, 3 }, { 3.0f, 4 } };
    for (const auto& c : bins)
        EXPECT_EQ(clusterColourBin(c.bv), c.bin) << c.bv;
    // The table is filled here, before its entries are read.
    buildGalaxyColorTable();
    EXPECT_GT(galaxyColorTable()[0].z, galaxyColorTable()[0].x); // B-V -0.5: blue
    EXPECT_GT(galaxyColorTable()[4].x, galaxyColorTable()[4].z); // B-V 1.5: red
}

TEST(GlobularClusters, WindowFadeDustAndBall)
{
    struct {
        float distance;
        double eye;
        bool drawn;
    } const window[]
        = { { 30, 10000, true }, { 29, 10000, false }, { 20000, 10000, true }, { 20001, 10000, false } };
    for (const auto& c : window)
        EXPECT_EQ(clusterInWindow(c.distance, c.eye), c.drawn) << c.distance;
    EXPECT_EQ(clusterEyeFade(3999), 0.0f);
    EXPECT_NEAR(clusterEyeFade(27000), 0.5f, 1e-6f);
    EXPECT_EQ(clusterEyeFade(60000), 1.0f);
    Vector3f c;
    // A value of 3.01 is rejected; at 1.0 red is close to exp(-1), with green and blue dimmed
    // further.
    EXPECT_FALSE(clusterDustColour(Vector3f(1, 1, 1), 3.01f, c));
    ASSERT_TRUE(clusterDustColour(Vector3f(1, 1, 1), 1.0f, c));
    EXPECT_NEAR(c.x, std::exp(-1.0), 2e-3);
    EXPECT_GT(c.x, c.y); // reddened
    EXPECT_GT(c.y, c.z);
    // Both helpers approximate exp(-x) within the tolerances given.
    EXPECT_NEAR(falloffProfile(2.0), std::exp(-2.0), 2e-3);
    EXPECT_NEAR(fastExp(0.5f), std::exp(-0.5f), 1e-3f);

    // The ball is the same after the same seed.
    GlobularClusterSet a, b;
    // Reseeding before each initPoints makes the 500-point ball repeat exactly.
    randomSeed(5);
    a.initPoints();
    randomSeed(5);
    b.initPoints();
    ASSERT_EQ(a.ball().size(), 500u);
    EXPECT_EQ(a.ball().front(), b.ball().front());
    EXPECT_EQ(a.ball().back(), b.ball().back());
}
