// Checks of the committed Solar System definition: data/ssystem.dat (+ _jp) with its orbit files,
// the planet series data/cf96.dat, the body textures and their credits.

#include "SolarSystemFiles.h"

#include <foundation/Cp932.h>
#include <foundation/SeriesEphemeris.h>

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ssdata;

namespace {

// Parsed once and shared by every test; the pointers findBody returns refer into this static
// object.
const SolarSystemFile& solarSystem()
{
    static const SolarSystemFile f = readSolarSystem(skydata::dataPath("ssystem.dat"));
    return f;
}

// Searches each planet and then its satellites, returning the first block with the name or
// nullptr. The Sun block is not searched.
const BodyBlock* findBody(const SolarSystemFile& f, const std::string& name)
{
    for (const auto& p : f.planets) {
        if (p.name == name)
            return &p;
        for (const auto& s : p.satellites)
            if (s.name == name)
                return &s;
    }
    return nullptr;
}

// Each name's index is also its body index in the planet series and its row in the reference
// tables below, so all three must keep this order.
const char* const kPlanetOrder[]
    = { "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto" };

} // namespace

TEST(SolarSystemData, PlanetsComeInTheFixedOrderAndEveryBlockIsComplete)
{
    const auto& f = solarSystem();
    EXPECT_EQ(f.sun.name, "Sun");
    EXPECT_EQ(f.blankLinesInsideBlocks, 0)
        << "a blank line inside a block is read under the keyword before it";
    ASSERT_EQ(f.planets.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(f.planets[i].name, kPlanetOrder[i]) << "planet index " << i;

    std::set<std::string> names;
    // Checks one planet or satellite. names collects every name, so a duplicate anywhere, planet
    // or satellite, fails.
    auto checkBody = [&](const BodyBlock& b) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(names.insert(b.name).second) << "name given twice";
        EXPECT_EQ(b.name.find('.'), std::string::npos);
        EXPECT_EQ(b.displayName, b.name) << "the plain file shows the plain name";
        // Radius: holds the equatorial radius in km and the polar-to-equatorial ratio, as the
        // published cases below show. An oblate body has a ratio just under 1.
        const auto radius = b.nums("Radius:");
        ASSERT_EQ(radius.size(), 2u);
        EXPECT_GT(radius[0], 0);
        EXPECT_GT(radius[1], 0.5);
        EXPECT_LE(radius[1], 1.0);
        EXPECT_EQ(b.nums("Magnitude:").size(), 1u);
        const auto color = b.nums("Color:");
        ASSERT_EQ(color.size(), 3u);
        for (double c : color) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 1);
        }
        const std::string orbit = b.word("Orbit:");
        EXPECT_TRUE(fileExists(runtimePath(orbit))) << orbit;
        const std::string texture = b.word("Texture:");
        // An empty Texture: value is allowed and skips the file check; Orbit: always has to name
        // an existing file.
        if (!texture.empty()) {
            EXPECT_TRUE(fileExists(runtimePath("textures/" + texture))) << texture;
        }
    };
    for (const auto& p : f.planets) {
        checkBody(p);
        for (const auto& s : p.satellites)
            checkBody(s);
    }
}

TEST(SolarSystemData, KnownBodiesHaveTheirPublishedSizes)
{
    struct Case {
        const char* body;
        const char* parent; // empty for a planet
        double radiusKm;
        double polarRatio;
    };
    const Case cases[] = {
        { "Earth", "", 6378.14, 0.99665 },
        { "Jupiter", "", 71492, 0.93513 },
        { "Saturn", "", 60268, 0.90204 },
        { "Mars", "", 3396.19, 0.99411 },
        { "Pluto", "", 1188.3, 1.0 },
        { "Moon", "Earth", 1737.4, 1.0 },
        { "Phobos", "Mars", 11.08, 0.82 },
        { "Deimos", "Mars", 6.2, 0.84 },
        { "Io", "Jupiter", 1821.6, 1.0 },
        { "Europa", "Jupiter", 1560.8, 1.0 },
        { "Ganymede", "Jupiter", 2631.2, 1.0 },
        { "Callisto", "Jupiter", 2410.3, 1.0 },
        { "Titan", "Saturn", 2574.7, 1.0 },
        { "Triton", "Neptune", 1353.4, 1.0 },
        { "Charon", "Pluto", 606.0, 1.0 },
    };
    const auto& f = solarSystem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const BodyBlock* b = findBody(f, c.body);
        ASSERT_NE(b, nullptr);
        // A non-empty parent also requires the body to appear in that planet's satellite list, not
        // just somewhere in the file.
        if (*c.parent) {
            const BodyBlock* parent = findBody(f, c.parent);
            ASSERT_NE(parent, nullptr);
            bool inside = false;
            for (const auto& s : parent->satellites)
                inside = inside || s.name == c.body;
            EXPECT_TRUE(inside) << "not in the block of " << c.parent;
        }
        const auto r = b->nums("Radius:");
        // The radius must agree to a relative 1e-4, about 0.64 km for Earth; the ratio must agree
        // to 1e-4 absolute.
        EXPECT_NEAR(r[0], c.radiusKm, c.radiusKm * 1e-4);
        EXPECT_NEAR(r[1], c.polarRatio, 1e-4);
    }
    const BodyBlock* saturn = findBody(f, "Saturn");
    // The two values are ring edges in units of Saturn's equatorial radius, so 1.2388 times 60268
    // km gives about 74658 km.
    const auto ring = saturn->nums("Ring:");
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NEAR(ring[0] * 60268, 74658, 10); // inner edge of the C ring
    EXPECT_NEAR(ring[1] * 60268, 140220, 10); // F ring
    EXPECT_TRUE(fileExists(runtimePath("textures/" + saturn->word("RingTexture:"))));
}

TEST(SolarSystemData, JapaneseFileHasTheSameBodiesWithDecodableNames)
{
    // Read with the same reader as the plain file and compared with it block by block.
    const auto jp = readSolarSystem(skydata::dataPath("ssystem_jp.dat"));
    const auto& plain = solarSystem();
    ASSERT_EQ(jp.planets.size(), plain.planets.size());
    std::map<std::string, std::string> display;
    for (size_t i = 0; i < jp.planets.size(); ++i) {
        EXPECT_EQ(jp.planets[i].name, plain.planets[i].name);
        // Every keyword field must match exactly, so only the display names may differ between the
        // two files.
        EXPECT_EQ(jp.planets[i].fields, plain.planets[i].fields);
        ASSERT_EQ(jp.planets[i].satellites.size(), plain.planets[i].satellites.size());
        display[jp.planets[i].name] = jp.planets[i].displayName;
        for (size_t k = 0; k < jp.planets[i].satellites.size(); ++k) {
            const auto& s = jp.planets[i].satellites[k];
            EXPECT_EQ(s.name, plain.planets[i].satellites[k].name);
            EXPECT_EQ(s.fields, plain.planets[i].satellites[k].fields);
            display[s.name] = s.displayName;
        }
    }
    display["Sun"] = jp.sun.displayName;
    for (const auto& [name, text] : display) {
        SCOPED_TRACE(name);
        EXPECT_NE(text, name) << "no Japanese name";
        // The UTF-8 replacement character (U+FFFD) in the converted text is taken as a sign of
        // bytes that are not CP932.
        EXPECT_EQ(cp932ToUtf8(text).find("\xEF\xBF\xBD"), std::string::npos) << "not CP932";
    }
    EXPECT_EQ(cp932ToUtf8(display["Earth"]), "\xE5\x9C\xB0\xE7\x90\x83"); // 地球
    EXPECT_EQ(cp932ToUtf8(display["Moon"]), "\xE6\x9C\x88"); // 月
    EXPECT_EQ(cp932ToUtf8(display["Sun"]), "\xE5\xA4\xAA\xE9\x99\xBD"); // 太陽
}

// The planets' mean elements must agree with the series at J2000 (a mistyped element shows as
// a large difference in direction).
TEST(SolarSystemData, PlanetElementsAgreeWithTheSeriesAtJ2000)
{
    struct Ref {
        double x, y, z;
    };
    // heliocentric equatorial J2000 positions at JD 2451545.0, AU (the series' reference values)
    const Ref series[9] = {
        { -0.130093603893, -0.400593716865, -0.200489314760 },
        { -0.718302299235, -0.046274217816, 0.024640633005 },
        { -0.177158707212, 0.887406887487, 0.384736697288 },
        { 1.390715944759, 0.001401155405, -0.036960043455 },
        { 4.001175264300, 2.736580878598, 1.075515159235 },
        { 6.406409916309, 6.174657929023, 2.274770498698 },
        { 14.431886992910, -12.506269063659, -5.681686058033 },
        { 16.812100268974, -22.980017521837, -9.824387177932 },
        { -9.883030192253, -27.983552484781, -5.754950851920 },
    };
    const auto& f = solarSystem();
    constexpr double d2r = 0.017453292519943295;
    const double eps = 23.439291111111114 * d2r;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(kPlanetOrder[i]);
        // Each planet's element file is found through its Orbit: entry in ssystem.dat.
        const auto el = readKeywordFile(runtimePath(f.planets[i].word("Orbit:")));
        for (const char* key : { "Epoch:", "a:", "e:", "i:", "node:", "omg:", "L:" })
            ASSERT_TRUE(el.has(key)) << key;
        EXPECT_DOUBLE_EQ(el.num("Epoch:"), 2451545.0);
        const double a = el.num("a:"), e = el.num("e:"), inc = el.num("i:") * d2r;
        const double node = el.num("node:") * d2r, peri = el.num("omg:") * d2r;
        // The mean anomaly is the mean longitude L less the longitude of perihelion omg; E is the
        // eccentric anomaly for it.
        const double E = eccentricAnomaly(el.num("L:") * d2r - peri, e);
        // Position in the orbit plane, with x pointing towards perihelion.
        const double px = a * (std::cos(E) - e), py = a * std::sqrt(1 - e * e) * std::sin(E);
        // omg is a longitude of perihelion, so the argument of perihelion is omg less the node.
        const double w = peri - node;
        const double cn = std::cos(node), sn = std::sin(node), ci = std::cos(inc), si = std::sin(inc);
        const double cw = std::cos(w), sw = std::sin(w);
        // Rotates the orbit-plane vector by the argument of perihelion, the inclination and the
        // node into J2000 ecliptic coordinates.
        const double x = (cn * cw - sn * ci * sw) * px + (-cn * sw - sn * ci * cw) * py;
        const double y = (sn * cw + cn * ci * sw) * px + (cn * ci * cw - sn * sw) * py;
        const double z = si * sw * px + si * cw * py;
        // A rotation about x by the obliquity eps turns ecliptic coordinates into equatorial ones,
        // the frame of the reference positions.
        const double qx = x, qy = y * std::cos(eps) - z * std::sin(eps),
                     qz = y * std::sin(eps) + z * std::cos(eps);
        const Ref& s = series[i];
        const double dot = (qx * s.x + qy * s.y + qz * s.z)
            / std::sqrt((qx * qx + qy * qy + qz * qz) * (s.x * s.x + s.y * s.y + s.z * s.z));
        // fmin keeps acos defined when rounding pushes the cosine just above 1. The angle is then
        // converted to arcminutes.
        const double arcmin = std::acos(std::fmin(1.0, dot)) / d2r * 60;
        // Loose limits (15 arcminutes in direction, 1 percent of a in distance) that a mistyped
        // element still fails by far.
        EXPECT_LT(arcmin, 15.0);
        EXPECT_NEAR(
            std::sqrt(qx * qx + qy * qy + qz * qz), std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 0.01 * a);
    }
}

// Satellite elements: mean motion and semi-major axis must give the parent's published mass
// (Kepler's third law), and the reference planes must be ones the reader knows.
TEST(SolarSystemData, SatelliteOrbitsMatchTheirPlanetsMasses)
{
    const std::map<std::string, double> gm = { // km^3/s^2, with the satellite's own mass for the big pairs
        { "Earth", 398600.4 + 4902.8 }, { "Mars", 42828.4 }, { "Jupiter", 126686534.0 },
        { "Saturn", 37931187.0 }, { "Uranus", 5793939.0 }, { "Neptune", 6836529.0 },
        { "Pluto", 869.6 + 105.9 }
    };
    const auto& f = solarSystem();
    int count = 0;
    for (const auto& p : f.planets) {
        for (const auto& s : p.satellites) {
            SCOPED_TRACE(s.name);
            ++count;
            const auto el = readKeywordFile(runtimePath(s.word("Orbit:")));
            for (const char* key : { "Epoch:", "a:", "e:", "w:", "M0:", "i:", "node:", "n:", "P:", "Pw:",
                     "Pnode:", "RefPlane:" })
                ASSERT_TRUE(el.has(key)) << key;
            // Converts n from degrees per day to radians per second to match GM in km^3/s^2 and a
            // in km. With n = 13.176 and a = 384400, n^2 a^3 is about 402400, 0.997 of Earth's
            // entry.
            const double a = el.num("a:"), n = el.num("n:") * 0.017453292519943295 / 86400.0;
            // Kepler's third law, n^2 a^3 = GM, must hold to within 3 percent.
            EXPECT_NEAR(n * n * a * a * a / gm.at(p.name), 1.0, 0.03);
            // With n in degrees per day, P is the period in days, so n times P is one full turn of
            // 360 degrees.
            EXPECT_NEAR(el.num("n:") * el.num("P:") / 360.0, 1.0, 1e-3) << "mean motion and period disagree";
            EXPECT_GE(el.num("e:"), 0);
            EXPECT_LT(el.num("e:"), 1);
            const std::string plane = lineValue("RefPlane: " + el.text("RefPlane:"));
            ASSERT_FALSE(plane.empty());
            // Only planes starting with L or E are accepted, and an L plane also needs RA: and
            // Decl: entries.
            EXPECT_TRUE(plane[0] == 'L' || plane[0] == 'E') << plane;
            if (plane[0] == 'L') {
                EXPECT_TRUE(el.has("RA:"));
                EXPECT_TRUE(el.has("Decl:"));
            }
        }
    }
    EXPECT_GE(count, 10);
    for (const char* name :
        { "Moon", "Phobos", "Deimos", "Io", "Europa", "Ganymede", "Callisto", "Titan", "Triton", "Charon" })
        EXPECT_NE(findBody(f, name), nullptr) << name;
    // The reader adds 43 degrees to the node of a satellite of Mars: the file holds the published
    // Laplace-plane node less 43.
    const auto phobos = readKeywordFile(runtimePath(findBody(f, "Phobos")->word("Orbit:")));
    EXPECT_NEAR(phobos.num("node:") + 43, 207.784, 1e-6);
}

TEST(SolarSystemData, GalileanSatellitesKeepTheLaplaceResonance)
{
    // Io, Europa and Ganymede are locked so that lambda_I - 3 lambda_E + 2 lambda_G stays at 180
    // degrees and n_I - 3 n_E + 2 n_G = 0: an independent check of the entered angles and rates.
    // The mean longitude is node + w + M0 (all three lie in the same Laplace plane, inclinations
    // below half a degree). The angles describe one instant only when the three files give one
    // epoch; whether it is the right one shows in the satellites' facing their planet.
    const auto& f = solarSystem();
    double lambda[3], n[3], epoch[3];
    const char* names[3] = { "Io", "Europa", "Ganymede" };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        const auto* body = findBody(f, names[k]);
        ASSERT_NE(body, nullptr);
        const auto el = readKeywordFile(runtimePath(body->word("Orbit:")));
        epoch[k] = el.num("Epoch:");
        // Compared with Io's epoch, so an Europa or Ganymede epoch that differs fails here.
        EXPECT_EQ(epoch[k], epoch[0]) << "the three share one epoch";
        lambda[k] = el.num("node:") + el.num("w:") + el.num("M0:");
        n[k] = el.num("n:");
    }
    // remainder folds the value into [-180, 180]. A combination of 539.8 less 180 is 359.8, which
    // folds to -0.2 and passes.
    const double angle = std::remainder(lambda[0] - 3 * lambda[1] + 2 * lambda[2] - 180.0, 360.0);
    EXPECT_NEAR(angle, 0.0, 0.5);
    // The rates, in degrees per day, must cancel to within 1e-5.
    EXPECT_NEAR(n[0] - 3 * n[1] + 2 * n[2], 0.0, 1e-5);
}

// ---- the planet series ----

namespace {

// Coefficients of the x, y and z polynomials of one interval, lowest power first, as evaluate's
// Horner loop expects.
struct SeriesInterval {
    std::vector<double> c[3];
};
struct SeriesBody {
    // t0 is the start Julian day, length the days per interval, and N + 1 the number of Poisson
    // groups.
    double t0 = 0, length = 0;
    int32_t N = 0, M = 0;
    std::vector<SeriesInterval> intervals;
};

// Reads the series file strictly: the polynomial part only (every Poisson group must be empty,
// which is what this data set uses), all limits and consistency rules checked, nothing left over.
std::vector<SeriesBody> readSeries()
{
    const auto bytes = skydata::readBytes(skydata::dataPath("cf96.dat"));
    skydata::Cursor in(bytes);
    // The first four bytes must be the CF96 tag.
    if (in.readBytes(4) != "CF96")
        throw std::runtime_error("bad magic");
    const int32_t bodies = in.read<int32_t>();
    if (bodies < 1 || bodies > 20)
        throw std::runtime_error("body count");
    std::vector<SeriesBody> out(bodies);
    for (auto& b : out) {
        // Each body header is t0 and length as doubles, then N, M and the interval count as int32,
        // in that order.
        b.t0 = in.read<double>();
        b.length = in.read<double>();
        b.N = in.read<int32_t>();
        b.M = in.read<int32_t>();
        const int32_t count = in.read<int32_t>();
        // count is bounded by the bytes left before the vector is sized, so a corrupt count cannot
        // request a huge allocation.
        if (b.N < 0 || b.N + 1 > 10 || count < 1 || size_t(count) > in.remaining())
            throw std::runtime_error("body header");
        // One frequency count per group. The frequencies themselves are read and skipped.
        std::vector<int32_t> freqCount(b.N + 1);
        for (auto& k : freqCount) {
            k = in.read<int32_t>();
            if (k < 0 || k > 300)
                throw std::runtime_error("frequency count");
        }
        for (int32_t k : freqCount)
            for (int32_t m = 0; m < k; ++m)
                in.read<double>();
        b.intervals.resize(count);
        for (auto& iv : b.intervals) {
            for (int c = 0; c < 3; ++c) {
                // Each coordinate has its own polynomial of P coefficients, followed by N + 1 term
                // groups.
                const int32_t P = in.read<int32_t>();
                if (P < 1 || P > 300)
                    throw std::runtime_error("polynomial length");
                for (int32_t p = 0; p < P; ++p) {
                    const double v = in.read<double>();
                    if (!std::isfinite(v))
                        throw std::runtime_error("non-finite coefficient");
                    iv.c[c].push_back(v);
                }
                const int32_t G = in.read<int32_t>();
                if (G != b.N + 1)
                    throw std::runtime_error("group count differs from N + 1");
                for (int32_t g = 0; g < G; ++g) {
                    const int32_t K = in.read<int32_t>();
                    // A group must match the header's frequency count and also be empty, so any
                    // Poisson term makes this reader reject the file.
                    if (K != freqCount[g] || K != 0)
                        throw std::runtime_error("terms of a group");
                }
            }
            // The x, y and z polynomials of one interval must have the same length.
            if (iv.c[1].size() != iv.c[0].size() || iv.c[2].size() != iv.c[0].size())
                throw std::runtime_error("x, y and z differ in length");
        }
    }
    // Leftover bytes mean the layout was misread, so the read fails.
    if (!in.atEnd())
        throw std::runtime_error("bytes after the last body");
    return out;
}

const std::vector<SeriesBody>& series()
{
    // Read once and shared by every series test.
    static const std::vector<SeriesBody> s = readSeries();
    return s;
}

// The evaluation rule of the series: interval k = trunc((t - t0)/L) clamped, tau = 2u - 1.
void evaluate(const SeriesBody& b, double t, double out[3], int forceInterval = -1)
{
    // (t - t0) / L, truncated, picks the interval. The clamp puts t before t0 in the first
    // interval and t at or after the end in the last.
    int k = int((t - b.t0) / b.length);
    k = std::clamp(k, 0, int(b.intervals.size()) - 1);
    // forceInterval overrides the choice, so a joint can be evaluated from either side.
    if (forceInterval >= 0)
        k = forceInterval;
    // tau maps the interval onto [-1, 1]. t = t0 + 2.5 L gives k = 2 and tau = 0; t at the very
    // end gives the last k with tau = 1.
    const double tau = 2 * (t - (k * b.length + b.t0)) / b.length - 1;
    for (int c = 0; c < 3; ++c) {
        const auto& co = b.intervals[k].c[c];
        double v = 0;
        // Horner's rule from the highest coefficient down. The sum is scaled by 1e-10 into AU.
        for (size_t p = co.size(); p-- > 0;)
            v = v * tau + co[p];
        out[c] = v * 1e-10;
    }
}

} // namespace

TEST(SolarSystemData, SeriesFileCoversTheSpanForNineBodies)
{
    const auto& s = series();
    ASSERT_EQ(s.size(), 9u);
    for (const auto& b : s) {
        EXPECT_DOUBLE_EQ(b.t0, 2415020.5);
        // Every body starts at the same day, and its intervals together end 72960 days later, at
        // 2487980.5.
        EXPECT_NEAR(b.t0 + b.length * b.intervals.size(), 2487980.5, 1e-6);
    }
}

TEST(SolarSystemData, SeriesMatchesTheReferenceEphemeris)
{
    struct Ref {
        int body;
        double jd, x, y, z;
    };
    // heliocentric J2000 equatorial positions, AU: VSOP87 (Mercury..Neptune; body 2 the Earth-Moon
    // barycentre) and Pluto's mean elements with rates, as written by the converter
    const Ref refs[] = {
        { 0, 2415020.50, -0.387378610473, -0.158138978401, -0.044157750064 },
        { 0, 2433282.50, 0.320881521981, 0.099520876833, 0.019826686489 },
        { 0, 2451545.00, -0.130093603893, -0.400593716865, -0.200489314760 },
        { 0, 2460676.50, -0.387303014371, -0.157252552443, -0.043863293131 },
        { 0, 2472000.25, 0.030249405245, 0.271537154325, 0.141937012443 },
        { 0, 2487980.50, 0.219981500588, -0.322427824082, -0.195034714612 },
        { 1, 2415020.50, 0.699854245143, -0.160575225920, -0.116536545868 },
        { 1, 2433282.50, 0.094277923925, 0.653305925754, 0.287830335198 },
        { 1, 2451545.00, -0.718302299235, -0.046274217816, 0.024640633005 },
        { 1, 2460676.50, 0.453418801658, 0.523158689801, 0.206717074132 },
        { 1, 2472000.25, -0.696564523618, -0.182493988685, -0.038083335284 },
        { 1, 2487980.50, -0.392708357480, -0.564179288030, -0.229182879830 },
        { 2, 2415020.50, -0.196885631711, 0.883745786646, 0.383384463759 },
        { 2, 2433282.50, -0.182701987645, 0.886377670978, 0.384411801469 },
        { 2, 2451545.00, -0.177158707212, 0.887406887487, 0.384736697288 },
        { 2, 2460676.50, -0.178671019528, 0.887184715754, 0.384583214464 },
        { 2, 2472000.25, -0.192428964832, 0.884753256906, 0.383457352310 },
        { 2, 2487980.50, 0.986381775213, 0.154993759297, 0.067132118104 },
        { 3, 2415020.50, 0.435367221116, -1.225360205584, -0.573853137160 },
        { 3, 2433282.50, -1.395553813713, 0.808534685748, 0.408722089768 },
        { 3, 2451545.00, 1.390715944759, 0.001401155405, -0.036960043455 },
        { 3, 2460676.50, -0.521685658884, 1.381572710306, 0.647765891155 },
        { 3, 2472000.25, -0.134584646982, -1.329156728413, -0.606048797746 },
        { 3, 2487980.50, 1.357979319196, 0.348482464132, 0.123464183474 },
        { 4, 2415020.50, -3.016040903427, -4.126278275820, -1.695440295237 },
        { 4, 2433282.50, 3.406608025248, -3.425997917546, -1.551718817044 },
        { 4, 2451545.00, 4.001175264300, 2.736580878598, 1.075515159235 },
        { 4, 2460676.50, 1.056030446492, 4.578830839144, 1.936906730377 },
        { 4, 2472000.25, 1.634111051236, -4.502408727907, -1.969458218016 },
        { 4, 2487980.50, -5.438490618716, -0.298026932730, 0.004473343229 },
        { 5, 2415020.50, -0.366964656072, -9.304567273859, -3.825207827961 },
        { 5, 2433282.50, -9.007364665053, 2.169197873450, 1.282691542628 },
        { 5, 2451545.00, 6.406409916309, 6.174657929023, 2.274770498698 },
        { 5, 2460676.50, 9.461072068304, -1.481414669821, -1.019257273874 },
        { 5, 2472000.25, 9.335705880889, 1.465302529454, 0.202975508815 },
        { 5, 2487980.50, -9.272393489323, -2.553117999471, -0.654817816557 },
        { 6, 2415020.50, -6.479254065534, -16.387288899019, -7.085392222370 },
        { 6, 2433282.50, -1.241419577960, 17.310171143899, 7.599128999919 },
        { 6, 2451545.00, 14.431886992910, -12.506269063659, -5.681686058033 },
        { 6, 2460676.50, 11.103741740250, 14.799863070350, 6.324749998044 },
        { 6, 2472000.25, -17.690887587363, -4.556689110209, -1.745719205794 },
        { 6, 2487980.50, 18.979626812736, 5.808284003704, 2.275893670084 },
        { 7, 2415020.50, 1.514896177171, 27.622600183562, 11.268371251589 },
        { 7, 2433282.50, -29.092610704365, -8.050605686727, -2.571149014140 },
        { 7, 2451545.00, 16.812100268974, -22.980017521837, -9.824387177932 },
        { 7, 2460676.50, 29.879871485208, -0.312982301238, -0.871935242043 },
        { 7, 2472000.25, 11.358660651313, 25.625471705952, 10.205709577062 },
        { 7, 2487980.50, -28.980426064817, 7.604591880004, 3.834197206516 },
        { 8, 2415020.50, 10.299776212868, 44.532621211688, 10.791114435441 },
        { 8, 2433282.50, -26.533298276773, 20.264891947080, 14.316647025230 },
        { 8, 2451545.00, -9.883030192253, -27.983552484781, -5.754950851920 },
        { 8, 2460676.50, 18.223215858051, -26.717709502480, -13.828298364793 },
        { 8, 2472000.25, 40.153146473610, -5.348147877560, -13.767084856021 },
        { 8, 2487980.50, 39.757380079609, 28.322952966085, -3.139038610757 },
    };
    for (const auto& r : refs) {
        SCOPED_TRACE("body " + std::to_string(r.body) + " JD " + std::to_string(r.jd));
        double p[3];
        // The reference days include both ends of the span, so the clamped first and last
        // intervals are exercised.
        evaluate(series()[r.body], r.jd, p);
        const double d = std::sqrt(
            (p[0] - r.x) * (p[0] - r.x) + (p[1] - r.y) * (p[1] - r.y) + (p[2] - r.z) * (p[2] - r.z));
        const double dist = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        // Using 206264.8 arcseconds per radian, the error seen from the Sun must stay below 0.05
        // arcsecond, and below 1500 km at 149597870.7 km per AU.
        EXPECT_LT(d / dist * 206264.8, 0.05) << "arcseconds";
        EXPECT_LT(d * 149597870.7, 1500.0) << "km";
    }
}

// The program's own series reader accepts the file and evaluates it as this test's reader does.
TEST(SolarSystemData, ProgramSeriesReaderAgreesWithTheFile)
{
    SeriesEphemeris program;
    // The program's own loader reads the same file, and agreement to about 1e-12 shows that both
    // decode the same coefficients.
    ASSERT_TRUE(program.load(skydata::dataPath("cf96.dat")));
    ASSERT_EQ(program.bodyCount(), 9);
    for (int body = 0; body < 9; ++body) {
        for (double jd : { 2415020.5, 2440000.25, 2451545.0, 2470000.75, 2487980.5 }) {
            double p[3];
            evaluate(series()[body], jd, p);
            const Vector3d q = program.position(body, jd);
            // A relative 1e-12 plus an absolute 1e-14 AU lets components near zero compare.
            EXPECT_NEAR(q.x, p[0], 1e-12 * std::fabs(p[0]) + 1e-14) << body << " " << jd;
            EXPECT_NEAR(q.y, p[1], 1e-12 * std::fabs(p[1]) + 1e-14) << body << " " << jd;
            EXPECT_NEAR(q.z, p[2], 1e-12 * std::fabs(p[2]) + 1e-14) << body << " " << jd;
        }
    }
}

// An independent published value: Pluto on 1992 October 13.0 TD (JD 2448908.5), heliocentric,
// ecliptic and equinox of J2000: l = 232.74071, b = 14.58782 degrees, r = 29.711 AU (the worked
// example of Meeus, Astronomical Algorithms, chapter 37).
TEST(SolarSystemData, SeriesPutsPlutoWhereThePublishedExampleHasIt)
{
    double p[3];
    evaluate(series()[8], 2448908.5, p);
    constexpr double d2r = 0.017453292519943295;
    const double c = std::cos(23.4392911 * d2r), s = std::sin(23.4392911 * d2r);
    // Rotates equatorial into ecliptic coordinates about x by the obliquity, the inverse of the
    // rotation in the J2000 test.
    const double x = p[0], y = c * p[1] + s * p[2], z = -s * p[1] + c * p[2];
    const double r = std::sqrt(x * x + y * y + z * z);
    // atan2 gives an angle in (-180, 180]; adding 360 to a negative one puts l in [0, 360) like
    // the published value.
    double l = std::atan2(y, x) / d2r;
    if (l < 0)
        l += 360;
    // The limits are 30 arcseconds in longitude and latitude and 0.005 AU in distance.
    EXPECT_NEAR(l, 232.74071, 30.0 / 3600);
    EXPECT_NEAR(std::asin(z / r) / d2r, 14.58782, 30.0 / 3600);
    EXPECT_NEAR(r, 29.711, 0.005);
}

// Neighbouring intervals must meet: the end of one interval (tau = 1) and the start of the next
// (tau = -1) give the same position to well within the fit's error.
TEST(SolarSystemData, SeriesIntervalsJoinWithoutSteps)
{
    for (size_t body = 0; body < series().size(); ++body) {
        const auto& b = series()[body];
        double worst = 0;
        // The step keeps about 200 joints per body: 1000 intervals give a step of 5, and fewer
        // than 400 give 1, so every joint is checked.
        for (size_t k = 1; k < b.intervals.size(); k += std::max<size_t>(1, b.intervals.size() / 200)) {
            const double t = b.t0 + k * b.length;
            double end[3], start[3];
            // Both sides are evaluated at the same t with the interval forced: k - 1 at its tau =
            // 1 and k at tau = -1.
            evaluate(b, t, end, int(k) - 1);
            evaluate(b, t, start, int(k));
            const double r = std::sqrt(start[0] * start[0] + start[1] * start[1] + start[2] * start[2]);
            const double d = std::sqrt((end[0] - start[0]) * (end[0] - start[0])
                + (end[1] - start[1]) * (end[1] - start[1]) + (end[2] - start[2]) * (end[2] - start[2]));
            // The step is expressed as an angle seen from the Sun, in arcseconds.
            worst = std::max(worst, d / r * 206264.8);
        }
        EXPECT_LT(worst, 0.05) << "body " << body << ", arcseconds";
    }
}

// ---- textures and credits ----

TEST(SolarSystemData, FixedTexturesExistWithTheSizesTheRendererAssumes)
{
    struct Case {
        const char* file;
        int width, height; // 0: any power-of-two-friendly size
    };
    const Case cases[] = {
        { "sun.jpg", 0, 0 },
        { "earth_cloud.jpg", 0, 0 },
        { "earth_lights.jpg", 0, 0 },
        { "earth_specular.jpg", 0, 0 },
        { "earth_japan.png", 1024, 1024 },
        { "earth_hawaii.png", 256, 128 },
        { "earth_chile.png", 256, 512 },
        { "saturn_ring.png", 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // QImageReader::size reads only the header, so sizes are checked without decoding the
        // pictures.
        QImageReader reader(QString::fromStdString(runtimePath(std::string("textures/") + c.file)));
        const QSize size = reader.size();
        ASSERT_TRUE(size.isValid()) << reader.errorString().toStdString();
        if (c.width) {
            EXPECT_EQ(size.width(), c.width);
            EXPECT_EQ(size.height(), c.height);
        }
        EXPECT_LE(size.width(), 2048);
    }
}

TEST(SolarSystemData, AddedLayersAreBlackWhereTheyAddNothing)
{
    // The cloud and city-light layers are blended additively over the lit globe: clear sky and
    // unlit ground must be black, or the whole globe is washed out by a grey veil.
    struct Case {
        const char* file;
        double minDarkShare; // share of pixels darker than 8/255 at least
    };
    const Case cases[] = { { "earth_cloud.jpg", 0.15 }, { "earth_lights.jpg", 0.4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QImage image(QString::fromStdString(runtimePath(std::string("textures/") + c.file)));
        ASSERT_FALSE(image.isNull());
        // Grayscale8 gives one byte per pixel, so dark pixels can be counted straight from the
        // scan lines.
        image = image.convertToFormat(QImage::Format_Grayscale8);
        size_t dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                dark += row[x] < 8;
        }
        // The share is over all pixels, so 0.4 of a 2048 x 1024 picture is about 838861 dark
        // pixels.
        EXPECT_GE(double(dark) / (double(image.width()) * image.height()), c.minDarkShare);
    }
}

TEST(SolarSystemData, EveryBodyTextureIsAtMost2048WideAndCredited)
{
    std::string credits;
    for (const auto& line : skydata::readLines(runtimePath("CREDITS.md")))
        credits += line + "\n";
    // The fixed textures are listed by hand, and the rest come from each block's Texture: and
    // RingTexture: entries. The set drops repeats.
    std::set<std::string> textures = { "sun.jpg", "earth_cloud.jpg", "earth_lights.jpg", "earth_specular.jpg",
        "earth_japan.png", "earth_hawaii.png", "earth_chile.png" };
    for (const auto& p : solarSystem().planets) {
        textures.insert(p.word("Texture:"));
        if (!p.word("RingTexture:").empty())
            textures.insert(p.word("RingTexture:"));
        for (const auto& s : p.satellites)
            if (!s.word("Texture:").empty())
                textures.insert(s.word("Texture:"));
    }
    for (const auto& t : textures) {
        SCOPED_TRACE(t);
        QImageReader reader(QString::fromStdString(runtimePath("textures/" + t)));
        ASSERT_TRUE(reader.size().isValid());
        EXPECT_LE(reader.size().width(), 2048);
        // A plain substring search, so the name anywhere in CREDITS.md counts.
        EXPECT_NE(credits.find(t), std::string::npos) << "not named in CREDITS.md";
    }
}

// ---- the atmosphere table ----

TEST(SolarSystemData, AtmosphereTableDescribesRayleighSkylight)
{
    // The header is two int32 grid sizes and five doubles, then n x m cells of three floats (12
    // bytes each), read in that order.
    const auto bytes = skydata::readBytes(skydata::dataPath("emmap.dat"));
    skydata::Cursor in(bytes);
    const int32_t n = in.read<int32_t>(), m = in.read<int32_t>();
    const double rMin = in.read<double>(), rMax = in.read<double>(), H = in.read<double>();
    const double N0 = in.read<double>(), thetaMax = in.read<double>();
    ASSERT_GE(n, 2);
    ASSERT_GE(m, 2);
    ASSERT_EQ(in.remaining(), size_t(n) * m * 12) << "n x m RGB float triples";
    EXPECT_NEAR(rMin, 6378140.0, 1.0);
    // The top of the table must lie more than five scale heights above the ground.
    EXPECT_GT(rMax, rMin + 5 * H);
    EXPECT_DOUBLE_EQ(H, 8000.0);
    EXPECT_DOUBLE_EQ(N0, 2.69e25);
    EXPECT_GT(thetaMax, 1.5708) << "the table reaches past sunset";
    EXPECT_LE(thetaMax, 3.1416);
    std::vector<float> J(size_t(n) * m * 3);
    for (auto& v : J) {
        v = in.readFinite();
        ASSERT_GE(v, 0.0f);
    }
    // Cell (i, j) is row i of m columns, with channel 0 red and 2 blue. The checks below read i as
    // height and j as the sun angle.
    auto at = [&](int i, int j, int c) { return J[(size_t(i) * m + j) * 3 + c]; };
    // blue light is scattered more than red; the source fades with height and after sunset
    EXPECT_GT(at(0, 0, 2), 5 * at(0, 0, 0));
    EXPECT_GT(at(0, 0, 2), 100 * at(n - 1, 0, 2));
    EXPECT_GT(at(0, 0, 2), 1000 * at(0, m - 1, 2));
    // the same order as single scattering near the ground (emission per metre for unit sunlight
    // is about 2e-6 in blue), a fraction of it
    EXPECT_GT(at(0, 0, 2), 1e-7);
    EXPECT_LT(at(0, 0, 2), 2e-6);
}
