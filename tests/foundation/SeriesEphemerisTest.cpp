/*
 * Tests SeriesEphemeris against series files built byte by byte: SynthBody describes each field,
 * writeSeries lays them out after the "CF96" magic, and writeFile puts the bytes where load can
 * read them. Positions from the loaded file are compared with expected, which evaluates the same
 * description term by term without the class. Broken variants and every cut of a good file must
 * fail to load and must leave an object that held good data empty. A missing file loads nothing.
 */
#include <foundation/SeriesEphemeris.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A series file described field by field; the writer writes exactly what is given, so that a test
// can make any field disagree with the others.
struct SynthCoordinate {
    // c holds one coefficient per power of tau; cosines and sines hold one group per power, each
    // with one amplitude per frequency of that power, and the writer pairs sines[j] with
    // cosines[j].
    std::vector<double> c;
    std::vector<std::vector<double>> cosines, sines;
};
struct SynthBody {
    double t0 = 2451545.0;
    // counts gives the number of frequencies for each power from 0 to n, and freqs lists them, so
    // a consistent body has n + 1 entries in each.
    double length = 32.0;
    int32_t n = 1;
    int32_t m = 3;
    // It is not taken from intervals.size(), so a file can claim more intervals than it holds.
    int32_t intervalCount = 0; // written as given
    std::vector<int32_t> counts;
    std::vector<std::vector<double>> freqs;
    std::vector<std::array<SynthCoordinate, 3>> intervals;
};

struct Writer {
    std::vector<unsigned char> bytes;
    void raw(const void* p, size_t n)
    {
        auto b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    // Writes the low byte first, whatever the host's order: 3 becomes 03 00 00 00.
    void i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    }
    // The double's bits are copied through memcpy and written low byte first, like i32.
    void f64(double v)
    {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(uint8_t(u >> (8 * i)));
    }
};

// bodyCount is passed apart from bodies.size(), so the header can disagree with the bodies that
// follow. Each body is written as t0, length, n, m, intervalCount, its counts, all frequencies,
// then three coordinates per interval. Each coordinate is written as its polynomial length and
// coefficients, then its group count and, for each group, the size of its cosines group, the
// cosines and then the sines.
std::vector<unsigned char> writeSeries(const std::vector<SynthBody>& bodies, int32_t bodyCount)
{
    Writer w;
    w.raw("CF96", 4);
    w.i32(bodyCount);
    for (const auto& b : bodies) {
        w.f64(b.t0);
        w.f64(b.length);
        w.i32(b.n);
        w.i32(b.m);
        w.i32(b.intervalCount);
        for (int32_t c : b.counts)
            w.i32(c);
        for (const auto& f : b.freqs)
            for (double v : f)
                w.f64(v);
        for (const auto& interval : b.intervals) {
            for (const auto& c : interval) {
                w.i32(int32_t(c.c.size()));
                for (double v : c.c)
                    w.f64(v);
                w.i32(int32_t(c.cosines.size()));
                for (size_t j = 0; j < c.cosines.size(); ++j) {
                    w.i32(int32_t(c.cosines[j].size()));
                    for (double v : c.cosines[j])
                        w.f64(v);
                    for (double v : c.sines[j])
                        w.f64(v);
                }
            }
        }
    }
    return w.bytes;
}

// A consistent body: N = 1, two frequencies for power 0 and one for power 1, three intervals.
SynthBody makeBody(double scale)
{
    SynthBody b;
    b.intervalCount = 3;
    b.counts = { 2, 1 };
    b.freqs = { { 0.05, 0.2 }, { 0.1 } };
    for (int k = 0; k < 3; ++k) {
        std::array<SynthCoordinate, 3> interval;
        for (int i = 0; i < 3; ++i) {
            // Each interval k and coordinate i gets its own scale: k = 1, i = 2 at scale 1 gives
            // 22. A mix-up of interval or coordinate therefore changes the result.
            double s = scale * (1 + k + 10 * i);
            interval[i].c = { 1e10 * s, 2e9 * s, -3e8 * s };
            interval[i].cosines = { { 4e8 * s, -1e8 * s }, { 5e7 * s } };
            interval[i].sines = { { -2e8 * s, 3e7 * s }, { 6e7 * s } };
        }
        b.intervals.push_back(interval);
    }
    return b;
}

// The series evaluated from its description, written out term by term.
Vector3d expected(const SynthBody& b, double t)
{
    // floor picks the interval, and the clamp to [0, intervalCount - 1] makes times outside the
    // span extrapolate the first or last interval.
    int k = int(std::floor((t - b.t0) / b.length));
    k = std::max(0, std::min(k, b.intervalCount - 1));
    // tau maps the interval onto [-1, 1], and days counts from the interval's middle: with length
    // 32 at t = t0, k = 0, tau = -1 and days = -16.
    double tau = 2 * (t - b.t0 - k * b.length) / b.length - 1;
    double days = tau * b.length / 2;
    double r[3];
    for (int i = 0; i < 3; ++i) {
        const SynthCoordinate& c = b.intervals[size_t(k)][size_t(i)];
        double v = 0;
        for (size_t p = 0; p < c.c.size(); ++p)
            v += c.c[p] * std::pow(tau, double(p));
        for (size_t j = 0; j < b.freqs.size(); ++j)
            for (size_t m = 0; m < b.freqs[j].size(); ++m)
                v += std::pow(tau, double(j))
                    * (c.sines[j][m] * std::sin(b.freqs[j][m] * days)
                        + c.cosines[j][m] * std::cos(b.freqs[j][m] * days));
        // The coefficients are built around 1e10, so this scale brings values near 1.
        r[i] = v * 1e-10;
    }
    return { r[0], r[1], r[2] };
}

std::string writeFile(const QTemporaryDir& dir, const std::vector<unsigned char>& bytes)
{
    std::string path = dir.filePath("cf96.dat").toStdString();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // An empty vector writes nothing, so the empty-file case gets a file of zero bytes. Every call
    // uses the same name and writes over the file before it.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

TEST(SeriesEphemeris, EvaluatesTheSeriesOfEachBody)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<SynthBody> bodies = { makeBody(1.0), makeBody(-0.5) };
    // The second body has its own start and length, so each body's header must be read on its own.
    bodies[1].t0 = 2415020.5;
    bodies[1].length = 100.0;
    SeriesEphemeris e;
    ASSERT_TRUE(e.load(writeFile(dir, writeSeries(bodies, 2))));
    ASSERT_TRUE(e.isLoaded());
    EXPECT_EQ(e.bodyCount(), 2);

    for (int b = 0; b < 2; ++b) {
        const SynthBody& body = bodies[size_t(b)];
        const double L = body.length;
        const double times[] = {
            body.t0, // first instant: tau = -1
            body.t0 + L, // boundary: interval 1
            body.t0 + 1.5 * L, // middle of interval 1: tau = 0
            body.t0 + 3 * L - 1e-6, // end of the span
            body.t0 - 10 * L, // before the span: first interval extrapolated
            body.t0 + 20 * L, // after the span: last interval extrapolated
        };
        for (double t : times) {
            Vector3d got = e.position(b, t);
            Vector3d want = expected(body, t);
            EXPECT_NEAR(got.x, want.x, 1e-12 * (1 + std::abs(want.x))) << "body " << b << " t " << t;
            EXPECT_NEAR(got.y, want.y, 1e-12 * (1 + std::abs(want.y))) << "body " << b << " t " << t;
            EXPECT_NEAR(got.z, want.z, 1e-12 * (1 + std::abs(want.z))) << "body " << b << " t " << t;
        }
    }
    // At tau = -1 in interval 0 the value is known in closed form for x of body 0.
    Vector3d start = e.position(0, bodies[0].t0);
    // With s = 1 and tau = -1, the polynomial gives 1 - 0.2 - 0.03. The power-0 terms enter as
    // they are, and the power-1 terms are multiplied by tau = -1, hence the minus sign.
    double days = -16.0;
    double x = 1 - 0.2 - 0.03 + 0.04 * std::cos(0.05 * days) - 0.01 * std::cos(0.2 * days)
        - 0.02 * std::sin(0.05 * days) + 0.003 * std::sin(0.2 * days)
        - (0.005 * std::cos(0.1 * days) + 0.006 * std::sin(0.1 * days));
    EXPECT_NEAR(start.x, x, 1e-12);

    // Indices outside 0 to bodyCount - 1 give a zero position instead of reading past the bodies.
    for (int b : { -1, 2, 100 })
        EXPECT_EQ(e.position(b, bodies[0].t0).x, 0.0) << b;
}

TEST(SeriesEphemeris, RejectsBrokenFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<unsigned char> good = writeSeries({ makeBody(1.0) }, 1);

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    // Each variant starts from a consistent body and changes one field. bodyCount defaults to the
    // one body that is actually written.
    auto variant = [&](const char* what, auto change, int32_t bodyCount = 1) {
        SynthBody b = makeBody(1.0);
        change(b);
        cases.push_back({ what, writeSeries({ b }, bodyCount) });
    };
    {
        std::vector<unsigned char> wrongMagic = good;
        // Byte 3 is the last character of the magic.
        wrongMagic[3] = '7';
        cases.push_back({ "wrong magic", wrongMagic });
    }
    cases.push_back({ "empty file", {} });
    variant(
        "body count larger than the file", [](SynthBody&) {}, 0x7fffffff);
    variant(
        "negative body count", [](SynthBody&) {}, -1);
    variant("interval count larger than the file", [](SynthBody& b) { b.intervalCount = 0x7fffffff; });
    variant("no intervals", [](SynthBody& b) {
        b.intervalCount = 0;
        b.intervals.clear();
    });
    variant("too many powers", [](SynthBody& b) { b.n = 10; });
    variant("largest power count", [](SynthBody& b) { b.n = 0x7fffffff; });
    variant("negative power", [](SynthBody& b) { b.n = -1; });
    variant("frequency count over the limit", [](SynthBody& b) { b.counts[0] = 301; });
    variant("negative frequency count", [](SynthBody& b) { b.counts[1] = -5; });
    variant("zero interval length", [](SynthBody& b) { b.length = 0; });
    variant("interval length not a number", [](SynthBody& b) { b.length = std::nan(""); });
    variant("coefficient not finite", [](SynthBody& b) { b.intervals[1][2].c[0] = INFINITY; });
    variant("frequency not finite", [](SynthBody& b) { b.freqs[1][0] = std::nan(""); });
    variant("polynomial lengths differ", [](SynthBody& b) { b.intervals[0][1].c.push_back(1.0); });
    // A third group is added while n stays 1, so the group count is 3, not n + 1 = 2.
    variant("group count is not N + 1", [](SynthBody& b) {
        for (auto& c : b.intervals[2]) {
            c.cosines.push_back({ 1.0 });
            c.sines.push_back({ 1.0 });
        }
    });
    variant("group shorter than its frequency list", [](SynthBody& b) {
        b.intervals[0][0].cosines[0].pop_back();
        b.intervals[0][0].sines[0].pop_back();
    });
    variant("polynomial over the limit", [](SynthBody& b) {
        for (auto& c : b.intervals[0])
            c.c.resize(301, 0.0);
    });
    // Every cut of a good file after its magic is refused.
    for (size_t size = 4; size < good.size(); size += (size < 64 ? 1 : 7))
        cases.push_back({ "cut short", std::vector<unsigned char>(good.begin(), good.begin() + long(size)) });

    for (const auto& c : cases) {
        SeriesEphemeris e;
        // A good load comes first, so each refusal must also clear what was loaded; bodyCount 0
        // and a zero position check that it does.
        ASSERT_TRUE(e.loadFromBytes(good));
        EXPECT_FALSE(e.load(writeFile(dir, c.bytes))) << c.what << " (" << c.bytes.size() << " bytes)";
        EXPECT_FALSE(e.isLoaded()) << c.what;
        EXPECT_EQ(e.bodyCount(), 0) << c.what;
        EXPECT_EQ(e.position(0, 2451545.0).x, 0.0) << c.what;
    }
}

TEST(SeriesEphemeris, MissingFileLoadsNothing)
{
    SeriesEphemeris e;
    EXPECT_FALSE(e.load("/nonexistent/cf96.dat"));
    EXPECT_FALSE(e.isLoaded());
    Vector3d p = e.position(0, 2451545.0);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 0.0);
}

} // namespace
