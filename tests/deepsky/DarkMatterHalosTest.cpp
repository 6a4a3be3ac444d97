// The dark-matter halos: the root finder, the NFW clouds (radii, inner share, the same clouds after
// the same seed), the column density and the shell mesh.

#include <deepsky/DarkMatterHalos.h>
#include <foundation/Random.h>

#include <gtest/gtest.h>

#include <cmath>

TEST(Halos, BisectRoot)
{
    // No change of sign between the bounds gives 0.
    EXPECT_EQ(bisectRoot([](double x) { return x + 1.0; }, 0.0, 1.0, 1e-8), 0.0);
    EXPECT_EQ(bisectRoot([](double x) { return x - 2.0; }, 0.0, 1.0, 1e-8), 0.0);
    EXPECT_EQ(bisectRoot([](double x) { return x; }, 0.0, 1.0, 1e-8), 0.0); // F(a) x F(b) = 0
    // Rising and falling functions; the result lies on the side where F <= 0.
    const double up = bisectRoot([](double x) { return x - 0.3; }, 0.0, 1.0, 1e-8);
    EXPECT_NEAR(up, 0.3, 1e-7);
    EXPECT_LE(up - 0.3, 0.0);
    const double down = bisectRoot([](double x) { return 0.7 - x * x; }, 0.0, 2.0, 1e-8);
    EXPECT_NEAR(down, std::sqrt(0.7), 1e-7);
    EXPECT_GE(down, std::sqrt(0.7));
}

TEST(Halos, CloudsRadiiShareAndSeed)
{
    HaloModel model;
    initHalos(model);
    const HaloModel first = model;
    ASSERT_EQ(first.cloud1.size(), 500u);
    ASSERT_EQ(first.cloud2.size(), 500u);
    struct Cloud {
        const std::vector<Vector3d>& points;
        double p, q, r, s;
    } const clouds[] = { { first.cloud1, 20.5, 560, 95, 130 }, { first.cloud2, 3.3, 560, 125, 130 } };
    for (const Cloud& c : clouds) {
        const double w = haloInnerShare(c.p, c.q, c.r, c.s);
        EXPECT_GT(w, 0.0);
        EXPECT_LT(w, 1.0);
        int inner = 0;
        for (const Vector3d& v : c.points) {
            const double radius = v.length();
            ASSERT_LE(radius, c.s * 1000.0 * (1 + 1e-6));
            inner += radius <= c.r * 1000.0;
        }
        // Binomial count of the inner part: within four standard deviations.
        EXPECT_NEAR(inner, 500.0 * w, 4.0 * std::sqrt(500.0 * w * (1 - w)) + 1) << c.p;
    }
    // The same clouds at every start; the generator goes on from the seed.
    const double next = randomUniform();
    initHalos(model);
    EXPECT_EQ(model.cloud1, first.cloud1);
    EXPECT_EQ(model.cloud2, first.cloud2);
    EXPECT_EQ(randomUniform(), next);
    EXPECT_GT(first.colour1.x, first.colour1.z); // 4771 K: yellowish
    EXPECT_FLOAT_EQ(std::max({ first.colour2.x, first.colour2.y, first.colour2.z }), 1.0f);
}

TEST(Halos, ColumnDensityAndShell)
{
    // Through the centre the density saturates; a line that misses the sphere gives 0, and so does
    // a start on the sphere looking out.
    EXPECT_EQ(haloColumnDensity(Vector3d(0, 0, -1), Vector3d(0, 0, 1)), 100.0f);
    EXPECT_EQ(haloColumnDensity(Vector3d(2, 0, 0), Vector3d(0, 0, 1)), 0.0f);
    EXPECT_EQ(haloColumnDensity(Vector3d(0, 0, 1), Vector3d(0, 0, 1)), 0.0f);
    const float limb = haloColumnDensity(Vector3d(0.9, 0, -0.43), Vector3d(0, 0, 1));
    EXPECT_GT(limb, 0.0f);
    EXPECT_LT(limb, 1.0f);

    EXPECT_EQ(haloRowStep(1.0), 1);
    EXPECT_EQ(haloRowStep(0.05), 5);
    EXPECT_EQ(haloRowStep(0.011), 10);
    EXPECT_EQ(haloColumnStep(0.05), 3);

    HaloShell shell;
    const Vector3f colour(1, 0.8f, 0.6f);
    buildHaloShell(1.05, 2.0, 1, 1, colour, shell);
    EXPECT_TRUE(shell.inner); // exactly 1.05 radii: seen from inside
    buildHaloShell(1.0500001, 2.0, 1, 1, colour, shell);
    EXPECT_FALSE(shell.inner);
    // Seen from outside: row 0 is the far pole, the last row the limb; vertices lie on the sphere.
    buildHaloShell(10.0, 2.0, 5, 2, colour, shell);
    EXPECT_EQ(shell.vertices[0], Vector3f(0, 0, -2));
    const Vector3f limb150 = shell.vertices[150 * kHaloColumns];
    EXPECT_NEAR(limb150.length(), 2.0f, 1e-5f);
    EXPECT_NEAR(limb150.z, 2.0f * 0.1f, 1e-4f); // the tangent point seen from 10 radii
    EXPECT_GT(shell.colours[75 * kHaloColumns].x, 0.0f);
    // The eye at the centre: the whole sphere seen from inside, every direction alike.
    buildHaloShell(0.0, 1.0, 10, 3, colour, shell);
    EXPECT_TRUE(shell.inner);
    EXPECT_EQ(shell.colours[0], shell.colours[50 * kHaloColumns + 3]);
}
