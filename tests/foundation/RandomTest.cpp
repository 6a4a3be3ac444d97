// Random deviates: reproducible seeded sequences and the moments of each distribution.

#include <foundation/Random.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

std::vector<double> uniformSequence(int seed, int count)
{
    randomSeed(seed);
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(randomUniform());
    return values;
}

} // namespace

TEST(Random, SeededSequencesRepeatAndEquivalentSeedsAgree)
{
    const std::vector<double> first = uniformSequence(1234, 50);
    EXPECT_EQ(first, uniformSequence(1234, 50));
    EXPECT_NE(first, uniformSequence(1235, 50));
    // The combined generator with its shuffle table, checked against a separate implementation:
    // clouds generated from a fixed seed must not change between builds.
    const std::vector<double> seedOne = uniformSequence(1, 4);
    const double expected[]
        = { 0.28538089909468611, 0.25335818926591708, 0.093468531009194042, 0.60849689073964752 };
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(seedOne[i], expected[i]) << "draw " << i;
    EXPECT_EQ(uniformSequence(0, 20), uniformSequence(1, 20)); // 0 is taken as 1
    EXPECT_EQ(uniformSequence(-5, 20), uniformSequence(5, 20)); // sign is dropped
    // The most negative int has no magnitude in int; it must still seed a working generator.
    const std::vector<double> extreme = uniformSequence(-2147483647 - 1, 20);
    for (double u : extreme)
        EXPECT_TRUE(u > 0.0 && u < 1.0) << u;
}

TEST(Random, UniformStaysStrictlyInsideTheUnitInterval)
{
    randomSeed(7);
    double lo = 1.0, hi = 0.0;
    for (int i = 0; i < 200000; ++i) {
        const double u = randomUniform();
        ASSERT_GT(u, 0.0);
        ASSERT_LE(u, 0.99999988);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 1e-4);
    EXPECT_GT(hi, 1 - 1e-4);
}

TEST(Random, RangeAcceptsEitherOrderAndEqualBoundsDrawNothing)
{
    randomSeed(99);
    const double next = uniformSequence(99, 1)[0];
    randomSeed(99);
    EXPECT_EQ(randomRange(3, 3), 3.0);
    EXPECT_EQ(randomUniform(), next) << "randomRange(3, 3) must not draw";
    randomSeed(99);
    const double r = randomRange(5, 2);
    EXPECT_DOUBLE_EQ(r, 2 + next * 3);
    for (int i = 0; i < 1000; ++i) {
        const double v = randomRange(5, 2);
        EXPECT_TRUE(v >= 2 && v <= 5) << v;
    }
}

TEST(Random, GaussianKeepsTheSpareAndSeedingForgetsIt)
{
    randomSeed(11);
    const double g1 = randomGaussian();
    const double g2 = randomGaussian(); // the spare: draws nothing
    const double after = randomUniform();
    EXPECT_NE(g1, g2);

    randomSeed(11);
    EXPECT_EQ(randomGaussian(), g1);
    EXPECT_EQ(randomUniform(), after) << "the second Gaussian must not draw";

    randomSeed(11);
    randomGaussian(); // leaves a spare
    randomSeed(11); // seeding forgets it: the sequence depends on the seed alone
    EXPECT_EQ(randomGaussian(), g1);
}

struct MomentCase {
    const char* name;
    std::function<double()> draw;
    double mean;
    double variance;
};

TEST(Random, SampleMomentsMatchEachDistribution)
{
    // Exponential truncated to [0, L] with scale s: mean s - L/(e^(L/s) - 1).
    const double truncMean = 2.0 - 3.0 / std::expm1(1.5);
    const MomentCase cases[] = {
        { "uniform", [] { return randomUniform(); }, 0.5, 1.0 / 12 },
        { "range(-2, 6)", [] { return randomRange(-2, 6); }, 2.0, 64.0 / 12 },
        { "gaussian", [] { return randomGaussian(); }, 0.0, 1.0 },
        { "normal(3, 2)", [] { return randomNormal(3, 2); }, 3.0, 4.0 },
        { "unit exponential", [] { return randomUnitExponential(); }, 1.0, 1.0 },
        { "exponential mean 2.5", [] { return randomExponentialScaled(2.5); }, 2.5, 6.25 },
        { "gamma order 3", [] { return randomGamma(3); }, 3.0, 3.0 },
        { "gamma order 9", [] { return randomGamma(9); }, 9.0, 9.0 },
        { "gamma real 0.5", [] { return randomGammaReal(0.5); }, 0.5, 0.5 },
        { "gamma real 4.5", [] { return randomGammaReal(4.5); }, 4.5, 4.5 },
        { "truncated exponential", [] { return randomExponential(2.0, 3.0); }, truncMean, -1 },
    };
    constexpr int kSamples = 200000;
    for (const MomentCase& c : cases) {
        randomSeed(2024);
        double sum = 0, sumSq = 0;
        for (int i = 0; i < kSamples; ++i) {
            const double v = c.draw();
            sum += v;
            sumSq += v * v;
        }
        const double mean = sum / kSamples;
        const double var = sumSq / kSamples - mean * mean;
        const double scale = c.variance > 0 ? std::sqrt(c.variance) : 1.0;
        // Six standard errors of the mean; a fixed seed makes the check deterministic.
        EXPECT_NEAR(mean, c.mean, 6 * scale / std::sqrt(double(kSamples))) << c.name;
        if (c.variance > 0) {
            EXPECT_NEAR(var, c.variance, 0.03 * c.variance) << c.name;
        }
    }
}

TEST(Random, DegenerateArguments)
{
    randomSeed(3);
    EXPECT_EQ(randomExponential(0, 5), 0.0);
    EXPECT_EQ(randomExponential(2, 0), 0.0);
    EXPECT_EQ(randomExponential(-2, 5), 0.0);
    EXPECT_EQ(randomGamma(0), 0.0);
    EXPECT_EQ(randomGamma(-3), 0.0);
    EXPECT_EQ(randomGammaReal(0), 0.0);
    EXPECT_EQ(randomGammaReal(-1.5), 0.0);
    EXPECT_EQ(randomGammaReal(std::nan("")), 0.0);
    EXPECT_EQ(randomGammaReal(INFINITY), INFINITY); // must return, not loop for ever
    for (int i = 0; i < 1000; ++i) {
        const double v = randomExponential(2, 3);
        EXPECT_TRUE(v >= 0 && v <= 3) << v;
        const double w = randomExponential(-2, -3);
        EXPECT_TRUE(w <= 0 && w >= -3) << w;
    }
}
