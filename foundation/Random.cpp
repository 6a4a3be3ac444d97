/*
 * Implements the deviates declared in Random.h on one static GeneratorState, reached through
 * state(), which holds both generators' values, the shuffle table and the spare Gaussian value.
 * randomUniform advances both generators by Schrage steps and mixes them through the table. Every
 * other deviate draws through randomUniform, so all of them advance the one sequence. The table
 * must be filled by randomSeed before any draw, which randomUniform ensures by seeding from the
 * clock on its first use.
 */
#include <foundation/Random.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

constexpr int kM1 = 2147483563; // first generator: modulus, multiplier, Schrage quotient, remainder
constexpr int kA1 = 40014;
constexpr int kQ1 = 53668;
constexpr int kR1 = 12211;
constexpr int kM2 = 2147483399; // second generator
constexpr int kA2 = 40692;
constexpr int kQ2 = 52774;
constexpr int kR2 = 3791;
constexpr int kTableSize = 32;
constexpr int kDivisor = 1 + (kM1 - 1) / kTableSize; // 67108862
constexpr double kScale = 4.656613057391769e-10; // 1 / kM1
constexpr double kLargest = 0.99999988;

// idum and idum2 are the two generators' current values, table holds 32 values of the first
// generator, and iy is the last output, which also picks the next table slot.
struct GeneratorState {
    int idum = 1;
    int idum2 = 1;
    int table[kTableSize] = {};
    int iy = 0;
    bool seeded = false;
    bool haveSpare = false;
    double spare = 0.0;
};

GeneratorState& state()
{
    static GeneratorState s;
    return s;
}

// value = a * value mod m by Schrage's method, without overflow.
inline int schrageStep(int value, int a, int q, int r, int m)
{
    const int k = value / q;
    // Since r < q, both terms stay below m, so the difference lies in (-m, m) and one addition of
    // m brings it into [0, m).
    int next = a * (value - k * q) - k * r;
    if (next < 0)
        next += m;
    return next;
}

} // namespace

void randomSeed(int seed)
{
    GeneratorState& s = state();
    // Widened so that negating INT_MIN cannot overflow: -2147483648 becomes 2147483648, then
    // 2147483648 % kM1 = 85.
    std::int64_t start = seed;
    if (start == 0)
        start = 1;
    else if (start < 0)
        start = -start;
    // Only INT_MIN has a magnitude beyond int; reduce it by the modulus (same sequence class).
    if (start > 2147483647)
        start %= kM1;
    s.idum = static_cast<int>(start);
    s.idum2 = s.idum;
    // j runs from 39 down to 0, which is 40 steps. The first 8 results are discarded as warm-up
    // and the last 32 fill table[31] down to table[0].
    for (int j = kTableSize + 7; j >= 0; --j) {
        s.idum = schrageStep(s.idum, kA1, kQ1, kR1, kM1);
        if (j < kTableSize)
            s.table[j] = s.idum;
    }
    s.iy = s.table[0];
    s.seeded = true;
    s.haveSpare = false;
}

void randomSeedFromTime()
{
    randomSeed(static_cast<int>(std::time(nullptr)));
}

double randomUniform()
{
    GeneratorState& s = state();
    if (!s.seeded)
        randomSeedFromTime();
    s.idum = schrageStep(s.idum, kA1, kQ1, kR1, kM1);
    s.idum2 = schrageStep(s.idum2, kA2, kQ2, kR2, kM2);
    // iy lies in [1, kM1 - 1], and 2147483562 / 67108862 is 31, so j is always a valid slot.
    const int j = s.iy / kDivisor;
    s.iy = s.table[j] - s.idum2;
    s.table[j] = s.idum;
    // Wraps the difference back into [1, kM1 - 1], so the output is never 0.
    if (s.iy < 1)
        s.iy += kM1 - 1;
    return std::min(s.iy * kScale, kLargest);
}

double randomRange(double a, double b)
{
    if (a == b)
        return a;
    const double u = randomUniform();
    // For example, randomRange(5, 2) with u = 0.5 gives 2 + 0.5 * 3 = 3.5.
    return a < b ? a + u * (b - a) : b + u * (a - b);
}

double randomGaussian()
{
    GeneratorState& s = state();
    if (s.haveSpare) {
        s.haveSpare = false;
        return s.spare;
    }
    double p1, p2, r;
    do {
        p1 = 2.0 * randomUniform() - 1.0;
        p2 = 2.0 * randomUniform() - 1.0;
        r = p1 * p1 + p2 * p2;
    } while (r >= 1.0 || r == 0.0);
    const double f = std::sqrt(-2.0 * std::log(r) / r);
    s.spare = p1 * f;
    s.haveSpare = true;
    return p2 * f;
}

double randomNormal(double mean, double sigma)
{
    return mean + sigma * randomGaussian();
}

namespace {
double nonZeroUniform()
{
    double u;
    do
        u = randomUniform();
    while (u == 0.0);
    return u;
}
} // namespace

double randomUnitExponential()
{
    return -std::log(nonZeroUniform());
}

double randomExponentialScaled(double mean)
{
    return -mean * std::log(nonZeroUniform());
}

double randomExponential(double scale, double limit)
{
    if (scale == 0.0 || limit == 0.0 || (scale < 0.0) != (limit < 0.0))
        return 0.0;
    const double u = randomUniform();
    // This is the inverse of the truncated distribution function: u = 0 gives 0 and u near 1 gives
    // nearly `limit`, since 1 - (1 - e^(-limit/scale)) = e^(-limit/scale).
    return -scale * std::log(1.0 - u * (1.0 - std::exp(-limit / scale)));
}

double randomGamma(int order)
{
    if (order <= 0)
        return 0.0;
    if (order <= 5) {
        double product = 1.0;
        // The sum of `order` unit exponentials is the log of a product of `order` uniforms, one
        // log instead of `order` logs.
        for (int i = 0; i < order; ++i)
            product *= randomUniform();
        return -std::log(product);
    }
    const double m = order - 1;
    const double s = std::sqrt(2.0 * m + 1.0);
    for (;;) {
        double p1, p2;
        do {
            const double w1 = randomUniform();
            const double w2 = randomUniform();
            p1 = 2.0 * w2 - 1.0;
            p2 = 2.0 * w1 - 1.0;
        } while (p1 * p1 + p2 * p2 > 1.0);
        // The ratio of a point's coordinates in the disk is the tangent of a uniform angle. The
        // candidate is accepted with the ratio of the gamma density to that tangent proposal.
        const double y = p1 / p2;
        const double x = s * y + m;
        if (!(x > 0.0))
            continue;
        if (randomUniform() <= (1.0 + y * y) * std::exp(m * std::log(x / m) - s * y))
            return x;
    }
}

double randomGammaReal(double order)
{
    if (!(order > 0.0))
        return 0.0;
    if (std::isinf(order))
        return order; // the rejection loop below would never accept
    const double a = order;
    if (a > 1.0) {
        const double d = std::sqrt(2.0 * a - 1.0);
        for (;;) {
            const double w1 = randomUniform();
            const double w2 = randomUniform();
            const double g = 2.0 * w2 - 1.0;
            const double h = 1.0 - w1;
            if (g * g + h * h > 1.0)
                continue;
            const double y = g / h;
            const double x = a - 1.0 + d * y;
            if (!(x > 0.0))
                continue;
            const double l = (a - 1.0) * std::log(x / (a - 1.0)) - d * y;
            // Here the acceptance chance would be below e^-50, so the candidate is treated as
            // rejected.
            if (l < -50.0)
                continue;
            if (randomUniform() <= (1.0 + y * y) * std::exp(l))
                return x;
        }
    }
    constexpr double e = 2.718281828459045;
    // For order 1 or less, with probability c the candidate is u^(1/a) on (0, 1) and is kept with
    // chance e^-x. Otherwise it is 1 - ln u on [1, infinity) and is kept with chance x^(a-1).
    const double c = e / (a + e);
    for (;;) {
        double x, f;
        if (randomUniform() < c) {
            x = std::pow(randomUniform(), 1.0 / a);
            f = std::exp(-x);
        } else {
            x = 1.0 - std::log(randomUniform());
            f = std::pow(x, a - 1.0);
        }
        if (randomUniform() < f)
            return x;
    }
}
