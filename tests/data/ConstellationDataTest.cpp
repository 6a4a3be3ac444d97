// Checks of the committed constellation files: data/constellation_HIP.dat and
// data/constellation_names.dat (+ _jp).

#include "SkyDataFiles.h"

#include <foundation/Cp932.h>
#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
#include <foundation/StarDesignation.h>
#include <foundation/Vector3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>

using namespace skydata;

namespace {

// Constellation numbering of the star catalogue (index 0 first).
const char* const kConstellations[88] = { "And", "Mon", "Sgr", "Del", "Ind", "Psc", "Lep", "Boo", "Hya",
    "Eri", "Tau", "CMa", "Lup", "UMa", "Vir", "Ari", "Ori", "Pic", "Cas", "Dor", "Cnc", "Com", "Cha", "Crv",
    "CrB", "Tuc", "Aur", "Cam", "Pav", "Cet", "Cep", "Cen", "Mic", "CMi", "Equ", "Vul", "UMi", "LMi", "Crt",
    "Lyr", "Cir", "Ara", "Sco", "Tri", "Leo", "Nor", "Sct", "Cae", "Scl", "Gru", "Men", "Lib", "Lac", "Hor",
    "Vol", "Pup", "Mus", "Cyg", "Oct", "Col", "Aps", "Gem", "Peg", "Ser", "Oph", "Her", "Per", "Vel", "Tel",
    "Phe", "Ant", "Aqr", "Hyi", "Cru", "PsA", "CrA", "TrA", "Sge", "Cap", "Lyn", "Pyx", "Dra", "Car", "CVn",
    "Ret", "For", "Sex", "Aql" };

struct Constellation {
    std::string abbreviation, shortName, name;
    float labelRa = 0, labelDec = 0;
    std::vector<std::vector<int32_t>> figure;
    std::vector<std::pair<float, float>> boundary; // right ascension hours, declination degrees
};

std::string readString(Cursor& c)
{
    return c.readBytes(c.read<uint8_t>());
}

std::vector<Constellation> readConstellationFile()
{
    const auto bytes = readBytes(dataPath("constellation_HIP.dat"));
    Cursor c(bytes);
    std::vector<Constellation> out;
    while (!c.atEnd()) {
        Constellation k;
        k.abbreviation = readString(c);
        k.shortName = readString(c);
        readString(c);
        k.name = readString(c);
        readString(c);
        readString(c);
        k.labelRa = c.readFinite();
        k.labelDec = c.readFinite();
        const int lines = c.read<uint8_t>();
        for (int i = 0; i < lines; ++i) {
            std::vector<int32_t> line(c.read<uint8_t>());
            for (auto& hip : line)
                hip = c.read<int32_t>();
            k.figure.push_back(line);
        }
        const int points = c.read<int16_t>();
        if (points < 0)
            throw std::runtime_error("negative boundary count");
        for (int i = 0; i < points; ++i) {
            const float ra = c.readFinite();
            k.boundary.emplace_back(ra, c.readFinite());
        }
        out.push_back(k);
    }
    return out;
}

std::map<std::string, std::string> readNameFile(const std::string& file)
{
    std::map<std::string, std::string> names;
    for (const auto& line : readLines(dataPath(file)))
        if (line.size() > 4)
            names[line.substr(0, 3)] = line.substr(4);
    return names;
}

} // namespace

TEST(ConstellationData, EightyEightRecordsInRange)
{
    const auto all = readConstellationFile();
    ASSERT_EQ(all.size(), 88u);
    std::set<std::string> abbreviations;
    for (const auto& k : all) {
        SCOPED_TRACE(k.abbreviation);
        abbreviations.insert(k.abbreviation);
        EXPECT_LE(k.abbreviation.size(), 4u);
        EXPECT_LE(k.shortName.size(), 4u);
        EXPECT_FALSE(k.name.empty());
        EXPECT_LE(k.name.size(), 29u);
        EXPECT_GE(k.labelRa, 0.0f);
        EXPECT_LT(k.labelRa, 360.0f);
        EXPECT_GE(k.labelDec, -90.0f);
        EXPECT_LE(k.labelDec, 90.0f);
        EXPECT_FALSE(k.figure.empty());
        for (const auto& line : k.figure)
            EXPECT_GE(line.size(), 2u);
        EXPECT_GE(k.boundary.size(), 4u);
        for (const auto& [ra, dec] : k.boundary) {
            EXPECT_GE(ra, 0.0f);
            EXPECT_LE(ra, 24.0f);
            EXPECT_GE(dec, -90.0f);
            EXPECT_LE(dec, 90.0f);
        }
    }
    EXPECT_EQ(abbreviations, std::set<std::string>(std::begin(kConstellations), std::end(kConstellations)));
}

TEST(ConstellationData, FigureStarsAreInTheStarCatalogue)
{
    std::map<int32_t, HipRecord> stars;
    for (const auto& s : readHipFile())
        stars[s.hip] = s;
    // Two figure stars have Hipparcos parallaxes below the catalogue's filter (beta Phe and
    // mu Sgr); the figure lines join their neighbours across them.
    const std::set<int32_t> filtered = { 5165, 89341 };
    for (const auto& k : readConstellationFile()) {
        for (const auto& line : k.figure)
            for (int32_t hip : line) {
                if (filtered.count(hip))
                    continue;
                EXPECT_TRUE(stars.count(hip)) << k.abbreviation << " figure star HIP " << hip;
            }
    }
    for (int32_t hip : filtered)
        EXPECT_FALSE(stars.count(hip)) << "HIP " << hip << " is listed as filtered but present";
}

TEST(ConstellationData, KnownFiguresLabelsAndBoundaries)
{
    std::map<std::string, Constellation> byAbbrev;
    for (const auto& k : readConstellationFile())
        byAbbrev[k.abbreviation] = k;
    const auto contains = [](const Constellation& k, int32_t hip) {
        for (const auto& line : k.figure)
            for (int32_t h : line)
                if (h == hip)
                    return true;
        return false;
    };
    // Betelgeuse and Rigel in Orion, Polaris in the Little Bear, Vega in Lyra.
    EXPECT_TRUE(contains(byAbbrev["Ori"], 27989));
    EXPECT_TRUE(contains(byAbbrev["Ori"], 24436));
    EXPECT_TRUE(contains(byAbbrev["UMi"], 11767));
    EXPECT_TRUE(contains(byAbbrev["Lyr"], 91262));
    EXPECT_EQ(byAbbrev["Ori"].name, "Orion");
    EXPECT_EQ(byAbbrev["CVn"].name, "Canes Venatici");

    // Orion's label and boundary lie around 5.6 h, +5 degrees (J2000).
    const auto& ori = byAbbrev["Ori"];
    EXPECT_LT(separationDeg(ori.labelRa, ori.labelDec, 84.0, 5.0), 15.0);
    for (const auto& [ra, dec] : ori.boundary) {
        EXPECT_GT(ra, 4.5f);
        EXPECT_LT(ra, 6.5f);
        EXPECT_GT(dec, -11.5f);
        EXPECT_LT(dec, 23.5f);
    }
    // The boundaries of the two polar constellations wind once round their pole; every other
    // boundary does not (the sum of the right ascension steps around the loop).
    for (const auto& [abbr, k] : byAbbrev) {
        double winding = 0;
        for (size_t i = 0; i < k.boundary.size(); ++i) {
            double step = k.boundary[(i + 1) % k.boundary.size()].first - k.boundary[i].first;
            step -= 24.0 * std::round(step / 24.0);
            winding += step;
        }
        const bool polar = abbr == "UMi" || abbr == "Oct";
        EXPECT_NEAR(std::fabs(winding), polar ? 24.0 : 0.0, 1e-3) << abbr;
    }
}

namespace {

Vector3d unitVector(double raDeg, double decDeg)
{
    const double a = raDeg * 0.017453292519943295, d = decDeg * 0.017453292519943295;
    return { std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d) };
}

// Whether the boundary loop (right ascension hours, declination degrees) winds round the
// direction p: the bearings of the loop's points as seen from p turn once round. A loop that winds
// round the point opposite p would too, so the loop must also lie on p's side of the sky.
bool boundaryEncloses(const std::vector<std::pair<float, float>>& boundary, const Vector3d& p)
{
    const Vector3d east = Vector3d { 0, 0, 1 }.cross(p).normalized();
    const Vector3d north = p.cross(east);
    double turn = 0, previous = 0, nearest = -1;
    for (size_t i = 0; i <= boundary.size(); ++i) {
        const auto& [hours, dec] = boundary[i % boundary.size()];
        const Vector3d q = unitVector(hours * 15.0, dec);
        nearest = std::max(nearest, q.dot(p));
        const double bearing = std::atan2(q.dot(east), q.dot(north));
        if (i > 0)
            turn += std::remainder(bearing - previous, 2 * M_PI);
        previous = bearing;
    }
    return std::fabs(turn) > M_PI && nearest > 0;
}

} // namespace

TEST(ConstellationData, DesignatedStarsLieInTheConstellationTheirNumberNames)
{
    // The constellation number of a star record names a constellation through the program's
    // abbreviation table; the stars with a Bayer letter of each constellation must lie inside
    // that constellation's boundary. A number taken from another table order puts them in the
    // wrong place. (A few stars lie just across a boundary: most, not all, must be inside.)
    std::map<std::string, Constellation> byAbbrev;
    for (const auto& k : readConstellationFile())
        byAbbrev[k.abbreviation] = k;
    std::map<int, std::pair<int, int>> insideAndTotal;
    for (const auto& s : readHipFile()) {
        if (s.bayer == 255 || s.constellation == 255)
            continue;
        const char* abbrev = constellationAbbrev(s.constellation);
        ASSERT_NE(abbrev, nullptr) << "HIP " << s.hip;
        ASSERT_TRUE(byAbbrev.count(abbrev)) << abbrev;
        auto& [inside, total] = insideAndTotal[s.constellation];
        inside += boundaryEncloses(byAbbrev[abbrev].boundary, unitVector(s.ra, s.dec));
        ++total;
    }
    EXPECT_EQ(insideAndTotal.size(), 88u) << "every constellation has stars with a Bayer letter";
    for (const auto& [number, counts] : insideAndTotal)
        EXPECT_GT(2 * counts.first, counts.second)
            << constellationAbbrev(number) << ": " << counts.first << " of " << counts.second << " inside";
    // Two stars checked one by one: Betelgeuse (Ori) and the pole star (UMi, inside a loop round
    // the pole).
    const Vector3d betelgeuse = unitVector(88.7929, 7.4071), polaris = unitVector(37.9546, 89.2641);
    EXPECT_TRUE(boundaryEncloses(byAbbrev["Ori"].boundary, betelgeuse));
    EXPECT_FALSE(boundaryEncloses(byAbbrev["Tau"].boundary, betelgeuse));
    EXPECT_TRUE(boundaryEncloses(byAbbrev["UMi"].boundary, polaris));
    EXPECT_FALSE(boundaryEncloses(byAbbrev["Cep"].boundary, polaris));
}

TEST(ConstellationData, BoundaryLinesKeepToTheParallelsOfB1875)
{
    // The boundaries run along parallels and hour circles of the equator of B1875. The drawing
    // joins consecutive points with straight lines (great circles), so a parallel edge must come in
    // short steps: the middle of every step stays on the parallel of its ends.
    // The B1875 pole in J2000 (IAU 1976 precession angles zeta and theta for B1875.0):
    const double t = (2405889.258550475 - 2451545.0) / 36525.0, arcsec = M_PI / (180.0 * 3600.0);
    const double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) * arcsec;
    const double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) * arcsec;
    const Vector3d pole { std::sin(theta) * std::cos(zeta), -std::sin(theta) * std::sin(zeta),
        std::cos(theta) };
    const auto declination1875
        = [&](const Vector3d& v) { return std::asin(v.dot(pole) / v.length()) * 180 / M_PI; };

    size_t parallelSteps = 0, steps = 0;
    for (const auto& k : readConstellationFile()) {
        double worst = 0;
        for (size_t i = 0; i < k.boundary.size(); ++i) {
            const auto& [ha, da] = k.boundary[i];
            const auto& [hb, db] = k.boundary[(i + 1) % k.boundary.size()];
            const Vector3d a = unitVector(ha * 15.0, da), b = unitVector(hb * 15.0, db);
            ++steps;
            if (std::fabs(declination1875(a) - declination1875(b)) > 2e-3)
                continue; // along an hour circle (a great circle) or across to Serpens' other part
            ++parallelSteps;
            worst = std::max(worst, std::fabs(declination1875(a + b) - declination1875(a)));
        }
        EXPECT_LT(worst, 0.05) << k.abbreviation << ": a line leaves its parallel by " << worst << " degrees";
    }
    EXPECT_GT(parallelSteps, steps / 3);
}

TEST(ConstellationData, NameFilesCoverEveryConstellation)
{
    const auto en = readNameFile("constellation_names.dat");
    const auto jp = readNameFile("constellation_names_jp.dat");
    ASSERT_EQ(en.size(), 88u);
    ASSERT_EQ(jp.size(), 88u);
    for (const char* abbr : kConstellations) {
        SCOPED_TRACE(abbr);
        ASSERT_TRUE(en.count(abbr));
        ASSERT_TRUE(jp.count(abbr));
        EXPECT_FALSE(en.at(abbr).empty());
        const std::string utf8 = cp932ToUtf8(jp.at(abbr));
        EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "not CP932";
        EXPECT_NE(utf8.find("座"), std::string::npos) << utf8;
    }
    EXPECT_EQ(en.at("UMa"), "Ursa Major");
    EXPECT_EQ(cp932ToUtf8(jp.at("Ori")), "オリオン座");
}

namespace {

struct Illustration {
    std::string stem;
    double centre[3];
    float scale, angle;
    std::vector<std::pair<float, float>> points;
    std::vector<int32_t> indices;
};

Illustration readIllustration(const std::filesystem::path& path)
{
    const auto bytes = readBytes(path.string());
    Cursor c(bytes);
    Illustration k;
    k.stem = path.stem().string();
    for (double& v : k.centre)
        v = c.readFinite();
    k.scale = c.readFinite();
    k.angle = c.readFinite();
    const int32_t nVert = c.read<int32_t>();
    if (nVert < 0 || size_t(nVert) > c.remaining() / 8)
        throw std::runtime_error("point count beyond the file");
    for (int32_t i = 0; i < nVert; ++i) {
        const float x = c.readFinite();
        k.points.emplace_back(x, c.readFinite());
    }
    const int32_t nIdx = c.read<int32_t>();
    if (nIdx < 0 || size_t(nIdx) * 4 != c.remaining())
        throw std::runtime_error("index count does not fill the file");
    for (int32_t i = 0; i < nIdx; ++i)
        k.indices.push_back(c.read<int32_t>());
    return k;
}

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The picture's point (x, y) as a direction on the sky (equatorial), placed as the drawing places
// it, with the program's quaternion helpers: the plane is turned by the matrix that toMatrix4 makes
// of the inverse of rotationBetween(+z, centre) (read by OpenGL column-major), the point is
// mirrored in x, rotated by the angle and scaled by twice the scale, at unit distance along the
// centre.
Vec skyDirection(const Illustration& k, float x, float y)
{
    const double n
        = std::sqrt(k.centre[0] * k.centre[0] + k.centre[1] * k.centre[1] + k.centre[2] * k.centre[2]);
    const Vec c { k.centre[0] / n, k.centre[1] / n, k.centre[2] / n };
    const Quaternionf rotation
        = Quaternionf::rotationBetween(Vector3f(0, 0, 1), Vector3f(float(c[0]), float(c[1]), float(c[2])))
              .inverse();
    const Matrix4f gl = rotation.toMatrix4();
    const double a = k.angle * 0.017453292519943295;
    const double px = -x, py = y;
    const Vec local { std::cos(a) * px - std::sin(a) * py, std::sin(a) * px + std::cos(a) * py, 0 };
    Vec d;
    for (int i = 0; i < 3; ++i) {
        double turned = 0;
        for (int j = 0; j < 3; ++j)
            turned += gl.m[j * 4 + i] * local[j]; // column-major: element (i, j) at j * 4 + i
        d[i] = c[i] + 2 * k.scale * turned;
    }
    const double len = std::sqrt(dot(d, d));
    for (double& v : d)
        v /= len;
    return d;
}

// The constellation a picture's file stem names: its abbreviation in lower case, or "serh" and
// "sert" for the two halves of Serpens.
std::string constellationOfStem(const std::string& stem)
{
    return stem == "serh" || stem == "sert" ? "ser" : stem;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return text;
}

// The picture files by the constellation they belong to (lower-case abbreviation).
std::map<std::string, std::vector<Illustration>> illustrationsByConstellation()
{
    std::map<std::string, std::vector<Illustration>> out;
    for (const auto& entry :
        std::filesystem::directory_iterator(std::string(KIVORA_RUNTIME_DIR) + "/data/constellations")) {
        if (entry.path().extension() != ".cab")
            continue;
        Illustration k = readIllustration(entry.path());
        out[constellationOfStem(k.stem)].push_back(std::move(k));
    }
    return out;
}

// How many of the figure stars of a constellation lie on the drawn pictures: within 5 % of the
// largest picture's size from one of their points.
struct Coverage {
    size_t near = 0, total = 0;
};
Coverage figureStarsOn(const Constellation& k, const std::vector<const Illustration*>& pictures,
    const std::map<int32_t, Vec>& stars)
{
    std::vector<Vec> ink;
    float scale = 0.0f;
    for (const Illustration* pic : pictures) {
        for (const auto& [x, y] : pic->points)
            ink.push_back(skyDirection(*pic, x, y));
        scale = std::max(scale, pic->scale);
    }
    std::set<int32_t> figureStars;
    for (const auto& line : k.figure)
        for (int32_t hip : line)
            if (stars.count(hip))
                figureStars.insert(hip);
    Coverage c;
    for (int32_t hip : figureStars) {
        double best = 1e9;
        for (const auto& p : ink)
            best = std::min(best, std::acos(std::clamp(dot(p, stars.at(hip)), -1.0, 1.0)));
        c.near += best < 0.05 * 2 * scale;
        ++c.total;
    }
    return c;
}

std::map<int32_t, Vec> starDirections()
{
    std::map<int32_t, Vec> stars;
    for (const auto& s : readHipFile()) {
        const double a = s.ra * 0.017453292519943295, d = s.dec * 0.017453292519943295;
        stars[s.hip] = { std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d) };
    }
    return stars;
}

} // namespace

// Every one of the 88 constellations has a picture (Serpens two, one per half), and every file is
// well formed and named after a constellation.
TEST(ConstellationData, EveryConstellationHasAWellFormedIllustration)
{
    std::set<std::string> all;
    for (const char* a : kConstellations)
        all.insert(lowerCase(a));
    std::set<std::string> pictured;
    std::set<std::string> serpensHalves;
    for (const auto& [constellation, pictures] : illustrationsByConstellation()) {
        for (const Illustration& k : pictures) {
            SCOPED_TRACE(k.stem);
            EXPECT_TRUE(all.count(constellation)) << "stem names no constellation";
            EXPECT_NE(k.stem, "ser") << "Serpens' halves are serh and sert";
            EXPECT_GT(k.scale, 0.0f);
            EXPECT_GE(k.points.size(), 3u);
            ASSERT_FALSE(k.indices.empty());
            EXPECT_EQ(k.indices.back(), -1);
            for (int32_t i : k.indices)
                EXPECT_LT(i, int32_t(k.points.size()));
            if (constellation == "ser")
                serpensHalves.insert(k.stem);
        }
        pictured.insert(constellation);
    }
    EXPECT_EQ(pictured, all);
    EXPECT_EQ(serpensHalves, (std::set<std::string> { "serh", "sert" }));
}

TEST(ConstellationData, IllustrationsCoverTheirFigureStars)
{
    const std::map<int32_t, Vec> stars = starDirections();
    const auto pictures = illustrationsByConstellation();
    // Most figure stars lie on the drawn figure. (A picture placed mirrored or turned leaves far
    // more stars away from it.)
    Coverage all;
    for (const auto& k : readConstellationFile()) {
        const auto found = pictures.find(lowerCase(k.abbreviation));
        if (found == pictures.end())
            continue;
        std::vector<const Illustration*> own;
        for (const Illustration& pic : found->second)
            own.push_back(&pic);
        const Coverage c = figureStarsOn(k, own, stars);
        all.near += c.near;
        all.total += c.total;
    }
    ASSERT_GT(all.total, 500u);
    EXPECT_GT(double(all.near) / all.total, 0.85) << all.near << " of " << all.total;
}

// One artwork serves Carina, Puppis and Vela (the ship Argo), another Ophiuchus and Serpens (the
// serpent he holds); each constellation has its own part of it: the part lies on most of its own
// figure stars and on few of the others' (a part given to the wrong constellation, or the whole
// artwork given to each, does not).
TEST(ConstellationData, SharedArtworksArePartedAmongTheirConstellations)
{
    const std::map<int32_t, Vec> stars = starDirections();
    const auto pictures = illustrationsByConstellation();
    std::map<std::string, Constellation> byAbbrev;
    for (const auto& k : readConstellationFile())
        byAbbrev[k.abbreviation] = k;
    const std::vector<std::vector<std::string>> groups = { { "Car", "Pup", "Vel" }, { "Oph", "Ser" } };
    for (const auto& group : groups) {
        for (const std::string& owner : group) {
            ASSERT_TRUE(pictures.count(lowerCase(owner))) << owner;
            std::vector<const Illustration*> part;
            for (const Illustration& pic : pictures.at(lowerCase(owner)))
                part.push_back(&pic);
            for (const std::string& other : group) {
                const Coverage c = figureStarsOn(byAbbrev.at(other), part, stars);
                ASSERT_GT(c.total, 0u) << other;
                const double share = double(c.near) / double(c.total);
                if (other == owner)
                    EXPECT_GE(share, 0.6) << "the part of " << owner << " on its own figure stars";
                else
                    EXPECT_LE(share, 0.4) << "the part of " << owner << " on the figure stars of " << other;
            }
        }
    }
}
