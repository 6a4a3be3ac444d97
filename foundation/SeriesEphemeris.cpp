/*
 * Parses the series file into per-body records and evaluates them. load reads the file under a
 * size bound and passes the bytes to loadFromBytes, which checks the magic and the body count and
 * then calls readBody for each body; readBody calls readInterval for each interval. Every count is
 * checked against the bytes still unread before anything is sized by it. The parsed bodies replace
 * m_bodies, and m_loaded is set, only once all of them have been read, and position reads only
 * those loaded records.
 */
#include <foundation/SeriesEphemeris.h>

#include <foundation/LittleEndianReader.h>

#include <cmath>
#include <cstring>

namespace {

// Larger files are refused; the real file is a few megabytes. The records in memory take up to about
// ten times the bytes of the file they come from, so this also bounds what a hostile file can claim.
constexpr std::size_t kMaxFileSize = std::size_t(64) << 20;

// Checks count against the remaining bytes at 8 bytes a double before resizing, so a huge count
// fails before any allocation. On failure out may hold a partial list, and the caller then
// abandons the whole load.
bool readFiniteDoubles(LittleEndianReader& in, int32_t count, std::vector<double>& out)
{
    if (count < 0 || std::size_t(count) > in.remaining() / 8)
        return false;
    out.resize(std::size_t(count));
    for (double& v : out)
        if (!in.readDouble(v) || !std::isfinite(v))
            return false;
    return true;
}

// A count in 0..limit that the remaining bytes can hold at bytesEach bytes an item.
bool readCount(LittleEndianReader& in, int32_t limit, std::size_t bytesEach, int32_t& count)
{
    // Both bounds apply: with 80 bytes left and 8 bytes an item, a count of 11 fails even though
    // it is under the limit.
    return in.readInt32(count) && count >= 0 && count <= limit
        && std::size_t(count) <= in.remaining() / bytesEach;
}

} // namespace

bool SeriesEphemeris::load(const std::string& path)
{
    // Cleared before reading, so a failed read leaves nothing loaded rather than the series loaded
    // before.
    m_loaded = false;
    m_bodies.clear();
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes, kMaxFileSize))
        return false;
    return loadFromBytes(bytes);
}

bool SeriesEphemeris::loadFromBytes(const std::vector<unsigned char>& bytes)
{
    m_loaded = false;
    m_bodies.clear();
    LittleEndianReader in(bytes.data(), bytes.size());
    char magic[4];
    if (!in.readBytes(magic, 4) || std::memcmp(magic, "CF96", 4) != 0)
        return false;
    int32_t bodyCount;
    // A body block takes at least 28 bytes (t0, length, N, M, interval count, one count).
    if (!in.readInt32(bodyCount) || bodyCount < 0 || std::size_t(bodyCount) > in.remaining() / 28)
        return false;
    // Bodies are parsed into a local vector and moved in only on success, so a file that fails
    // partway leaves the object empty.
    std::vector<Body> bodies(static_cast<std::size_t>(bodyCount));
    for (Body& body : bodies)
        if (!readBody(in, body))
            return false;
    m_bodies = std::move(bodies);
    m_loaded = true;
    return true;
}

bool SeriesEphemeris::readBody(LittleEndianReader& in, Body& body)
{
    int32_t intervalCount;
    // intervalLength must be finite and positive because position divides by it. powers stays
    // below kMaxPowers, which bounds the counts vector below. At least one interval is required,
    // so position always has one to pick.
    if (!in.readDouble(body.t0) || !std::isfinite(body.t0) || !in.readDouble(body.intervalLength)
        || !std::isfinite(body.intervalLength) || !(body.intervalLength > 0) || !in.readInt32(body.powers)
        || body.powers < 0 || body.powers >= kMaxPowers || !in.readInt32(body.order)
        || !in.readInt32(intervalCount) || intervalCount < 1)
        return false;

    // There is one frequency list for each power 0..N: N = 2 gives three counts, each at most
    // kMaxTerms.
    std::vector<int32_t> counts(std::size_t(body.powers + 1));
    for (int32_t& count : counts)
        if (!readCount(in, kMaxTerms, 8, count))
            return false;
    body.frequencies.resize(counts.size());
    for (std::size_t j = 0; j < counts.size(); ++j)
        if (!readFiniteDoubles(in, counts[j], body.frequencies[j]))
            return false;

    // An interval takes at least 3 x (P + G) = 24 bytes.
    if (std::size_t(intervalCount) > in.remaining() / 24)
        return false;
    body.intervals.resize(std::size_t(intervalCount));
    for (Interval& interval : body.intervals)
        if (!readInterval(in, body, interval))
            return false;
    return true;
}

// Each coordinate holds P polynomial coefficients, then a group count that must equal N + 1, then
// for each group k cosine amplitudes followed by k sine amplitudes, where k must match that
// power's frequency list. position indexes the amplitudes by the frequency counts without
// checking, which is why both equalities are enforced here.
bool SeriesEphemeris::readInterval(LittleEndianReader& in, const Body& body, Interval& interval)
{
    const std::size_t groups = body.frequencies.size();
    for (int i = 0; i < 3; ++i) {
        Coordinate& c = interval.xyz[i];
        int32_t p, g;
        if (!readCount(in, kMaxTerms, 8, p) || !readFiniteDoubles(in, p, c.coefficients))
            return false;
        // y and z must have as many coefficients as x.
        if (i > 0 && c.coefficients.size() != interval.xyz[0].coefficients.size())
            return false;
        if (!in.readInt32(g) || g < 0 || std::size_t(g) != groups)
            return false;
        c.cosines.resize(groups);
        c.sines.resize(groups);
        for (std::size_t j = 0; j < groups; ++j) {
            int32_t k;
            if (!in.readInt32(k) || std::size_t(k) != body.frequencies[j].size()
                || !readFiniteDoubles(in, k, c.cosines[j]) || !readFiniteDoubles(in, k, c.sines[j]))
                return false;
        }
    }
    return true;
}

Vector3d SeriesEphemeris::position(int bodyIndex, double jd) const
{
    if (!m_loaded || bodyIndex < 0 || bodyIndex >= int(m_bodies.size()))
        return {};
    const Body& body = m_bodies[std::size_t(bodyIndex)];
    const double last = double(body.intervals.size() - 1);
    // k is the interval index. With the clamps below, a jd before t0 (or NaN) maps to the first
    // interval and one past the end maps to the last, which is then extrapolated. Example: t0 =
    // 2450000, length 32 and jd = 2450100 give 100 / 32 = 3.125, so k = 3.
    double k = std::trunc((jd - body.t0) / body.intervalLength);
    if (!(k >= 0))
        k = 0; // before the span, or not a number
    if (k > last)
        k = last;
    const Interval& interval = body.intervals[std::size_t(k)];
    // Continuing the example: u = (100 - 96) / 32 = 0.125, tau = -0.75 and tauDays = -12. tau runs
    // from -1 to 1 across the interval and drives the polynomial and the Poisson powers, while the
    // sines and cosines take days from the interval's middle.
    const double u = (jd - (k * body.intervalLength + body.t0)) / body.intervalLength;
    const double tau = 2 * u - 1;
    const double tauDays = tau * body.intervalLength / 2; // days from the middle of the interval

    double value[3];
    for (int i = 0; i < 3; ++i) {
        const Coordinate& c = interval.xyz[i];
        double sum = 0;
        double power = 1;
        for (double coefficient : c.coefficients) {
            sum += coefficient * power;
            power *= tau;
        }
        power = 1;
        // Group j is weighted by tau^j, so power 0 gives plain sines and cosines and later groups
        // grow with the distance from the middle.
        for (std::size_t j = 0; j < body.frequencies.size(); ++j) {
            const std::vector<double>& f = body.frequencies[j];
            double group = 0;
            for (std::size_t m = 0; m < f.size(); ++m)
                group
                    += c.sines[j][m] * std::sin(f[m] * tauDays) + c.cosines[j][m] * std::cos(f[m] * tauDays);
            sum += power * group;
            power *= tau;
        }
        // The coefficients are stored in units of 1e-10 AU.
        value[i] = sum * 1e-10;
    }
    return { value[0], value[1], value[2] };
}
