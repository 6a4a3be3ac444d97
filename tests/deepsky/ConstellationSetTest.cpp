// The constellations: the committed files as the program reads them, fixtures of the binary
// constellation file, the name file and the picture files (well-formed and broken), the
// visibility texts and the figure geometry as seen from an eye.

#include <deepsky/ConstellationSet.h>
#include <deepsky/StarCatalog.h>

#include "DeepSkyTestSupport.h"
#include "StarFixtures.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <foundation/Cp932.h>
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/Units.h>

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

using namespace dstest;

namespace {

// The committed star catalogue, loaded once.
const StarCatalog& committedStars()
{
    static const StarCatalog* catalog = [] {
        auto* c = new StarCatalog;
        EXPECT_TRUE(c->load(runtimeData("hip.dat")));
        return c;
    }();
    return *catalog;
}

FolderPath runtimeFolder()
{
    FolderPath f;
    f.set(std::string(KIVORA_RUNTIME_DIR) + "/data/");
    return f;
}

// One record of the constellation file as a fixture gives it.
struct ConstellationLine {
    std::string abbreviation;
    std::string shortName = "XX";
    std::string name = "Name";
    float labelRa = 0.0f; // degrees
    float labelDec = 0.0f;
    std::vector<std::vector<int32_t>> figure {};
    std::vector<std::pair<float, float>> boundary {}; // hours, degrees
    std::optional<int16_t> boundaryCount {}; // written in place of the boundary's size
};

std::string constellationBytes(const std::vector<ConstellationLine>& lines)
{
    Bytes b;
    for (const ConstellationLine& k : lines) {
        for (const std::string& s :
            { k.abbreviation, k.shortName, std::string("unused"), k.name, std::string(), std::string("x") }) {
            b.u8(unsigned(s.size()));
            b.data.insert(b.data.end(), s.begin(), s.end());
        }
        b.f32(k.labelRa).f32(k.labelDec).u8(unsigned(k.figure.size()));
        for (const auto& line : k.figure) {
            b.u8(unsigned(line.size()));
            for (int32_t hip : line)
                b.i32(hip);
        }
        const int16_t n = k.boundaryCount.value_or(int16_t(k.boundary.size()));
        b.u8(uint8_t(n & 0xFF)).u8(uint8_t((uint16_t(n) >> 8) & 0xFF));
        for (const auto& [ra, dec] : k.boundary)
            b.f32(ra).f32(dec);
    }
    return std::string(b.data.begin(), b.data.end());
}

// Three stars of a small catalogue: 10 pc, 20 pc and 100 pc from the Sun.
StarCatalog& fixtureStars()
{
    static StarCatalog* catalog = [] {
        kvtest::TemporaryWorkingDirectory folder;
        startest::writeFile("hip.dat",
            startest::hipFileBytes({ { .hip = 1, .ra = 80.0f, .dec = 10.0f, .parallax = 100.0f },
                { .hip = 2, .ra = 85.0f, .dec = 0.0f, .parallax = 50.0f },
                { .hip = 3, .ra = 90.0f, .dec = -10.0f, .parallax = 10.0f } }));
        auto* c = new StarCatalog;
        EXPECT_TRUE(c->load("hip.dat"));
        return c;
    }();
    return *catalog;
}

class ConstellationFiles : public ::testing::Test {
protected:
    // Loads the records into a fresh set (the recorder sees its targets).
    ConstellationSet& loaded(const std::vector<ConstellationLine>& lines, ClusterPositionQuery cluster = {})
    {
        startest::writeFile("constellation_HIP.dat", constellationBytes(lines));
        set.emplace(fixtureStars(), std::move(cluster));
        EXPECT_TRUE(set->loadFile("constellation_HIP.dat"));
        return *set;
    }

    kvtest::TemporaryWorkingDirectory folder;
    Registries registries;
    std::optional<ConstellationSet> set;
};

} // namespace

TEST(ConstellationSetData, CommittedFilesAsTheProgramReadsThem)
{
    kvtest::TemporaryWorkingDirectory folder; // no name file here: the names are read below
    Registries registries;
    ConstellationSet set(committedStars());
    ASSERT_TRUE(set.load(runtimeFolder()));
    ASSERT_EQ(set.count(), 88);
    const std::vector<RecordedTarget> targets = registries.targets();
    ASSERT_EQ(targets.size(), 88u);

    // Orion, placed by hand from its figure stars as the catalogue has them.
    const int ori = set.findAbbreviation("Ori");
    const ConstellationRecord& k = *set.constellationAt(ori);
    EXPECT_STREQ(k.abbreviation, "Ori");
    EXPECT_STREQ(k.shortName, "ORI");
    EXPECT_STREQ(k.name, "Orion");
    double nearest = 1e300, farthest = 0;
    for (int32_t hip : { 26727, 26311, 25930, 28691, 29426, 29038, 27913, 28614, 27989, 27366, 24436, 25336,
             26207, 22449, 22549, 22730, 23123, 22509, 22845 }) {
        ASSERT_TRUE(committedStars().contains(hip)) << hip;
        const double d = committedStars().positionByHip(hip).length();
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    EXPECT_DOUBLE_EQ(k.nearestStar, nearest);
    EXPECT_DOUBLE_EQ(k.farthestStar, farthest);
    const Vector3d mean = equatorialToEclipticMatrix * SkyDirection { 84.0f, 13.0f }.unitVector()
        * ((nearest + farthest) / 2);
    EXPECT_LT((Vector3d(k.meanPosition) - mean).length(), 1e-4 * mean.length());
    const RecordedTarget& target = targets[std::size_t(ori)];
    EXPECT_EQ(target.kind, 9);
    EXPECT_EQ(target.name, "Constel.Ori");
    EXPECT_EQ(target.index, ori);
    EXPECT_FLOAT_EQ(target.size, float(farthest - nearest));
    EXPECT_EQ(target.position, Vector3d(k.meanPosition));

    // Names: English with inner blanks kept, Japanese in CP932.
    ASSERT_TRUE(set.loadNames(runtimeData("constellation_names.dat")));
    EXPECT_EQ(set.displayNameAt(set.findAbbreviation("UMa")), "Ursa Major");
    EXPECT_EQ(set.displayNameAt(set.findAbbreviation("CVn")), "Canes Venatici");
    ASSERT_TRUE(set.loadNames(runtimeData("constellation_names_jp.dat")));
    EXPECT_EQ(cp932ToUtf8(set.displayNameAt(ori)), "オリオン座");
    for (int i = 0; i < set.count(); ++i)
        EXPECT_FALSE(set.displayNameAt(i).empty()) << set.abbrevAt(i);
    EXPECT_EQ(set.displayNameAt(88), "");
    EXPECT_EQ(set.abbrevAt(-1), "");

    // Pictures: one for every constellation, two for Serpens (its halves, serh and sert).
    ASSERT_TRUE(set.loadIllusts(runtimeFolder()));
    ASSERT_EQ(set.illustrationCount(), 89);
    std::map<std::string, int> pictured;
    std::size_t points = 0;
    for (int i = 0; i < set.illustrationCount(); ++i) {
        const ConstellationIllustration& pic = *set.illustrationAt(i);
        ASSERT_GE(pic.constellation, 0);
        ++pictured[set.abbrevAt(pic.constellation)];
        EXPECT_NEAR(pic.centre.length(), 1.0f, 1e-6f);
        for (const auto& line : pic.polylines)
            points += line.size();
    }
    EXPECT_EQ(pictured.size(), 88u);
    for (const auto& [abbreviation, count] : pictured)
        EXPECT_EQ(count, abbreviation == "Ser" ? 2 : 1) << abbreviation;
    EXPECT_GT(points, 30000u);
}

TEST(ConstellationSetData, StartUpReadsTheLocalisedNames)
{
    // From the program's working folder: the Japanese names unless the language is English.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(KIVORA_RUNTIME_DIR);
    ConstellationSet set(committedStars());
    ASSERT_TRUE(set.loadFile(runtimeData("constellation_HIP.dat")));
    setDisplayLanguage(DISPLAY_JAPANESE);
    EXPECT_TRUE(set.loadNames());
    EXPECT_EQ(cp932ToUtf8(set.displayNameAt(set.findAbbreviation("UMa"))), "おおぐま座");
    setDisplayLanguage(DISPLAY_ENGLISH);
    EXPECT_TRUE(set.loadNames());
    EXPECT_EQ(set.displayNameAt(set.findAbbreviation("UMa")), "Ursa Major");
    setDisplayLanguage(DISPLAY_JAPANESE);
    QDir::setCurrent(previous);
}

TEST_F(ConstellationFiles, RecordFieldsTargetsAndPlacement)
{
    ConstellationSet& s = loaded({
        { .abbreviation = "Abc",
            .shortName = "ABCDEF",
            .name = std::string(40, 'n'),
            .labelRa = 85.0f,
            .labelDec = 0.0f,
            .figure = { { 1, 2, 999 }, { 3, kFigureClusterEntry } },
            .boundary = { { 5.5f, 1.0f }, { 6.0f, -2.0f } } },
        { .abbreviation = "Dd", .labelRa = 180.0f, .labelDec = 45.0f, .figure = { { 998, 997 } } },
    });
    ASSERT_EQ(s.count(), 2);
    const ConstellationRecord& a = *s.constellationAt(0);
    // Over-long strings keep their first 4 and 29 bytes.
    EXPECT_STREQ(a.shortName, "ABCD");
    EXPECT_EQ(std::string(a.name), std::string(29, 'n'));
    // The boundary is read in hours and kept in degrees.
    ASSERT_EQ(a.boundary.size(), 2u);
    EXPECT_FLOAT_EQ(a.boundary[0].ra, 82.5f);
    EXPECT_FLOAT_EQ(a.boundary[1].dec, -2.0f);
    // Distances over the catalogued figure stars only (999 and the cluster entry are not stars).
    EXPECT_NEAR(a.nearestStar, 10.0, 1e-4);
    EXPECT_NEAR(a.farthestStar, 100.0, 1e-3);
    EXPECT_EQ(a.figure[0], (std::vector<int32_t> { 1, 2, 999 }));
    const Vector3d direction = equatorialToEclipticMatrix * SkyDirection { 85.0f, 0.0f }.unitVector();
    EXPECT_LT((Vector3d(a.meanPosition) - direction * 55.0).length(), 1e-3);
    // A constellation without a catalogued figure star lies among the stars, not at 1.7e38 pc.
    const ConstellationRecord& d = *s.constellationAt(1);
    EXPECT_EQ(d.nearestStar, 10.0);
    EXPECT_EQ(d.farthestStar, 1000.0);
    const std::vector<RecordedTarget> targets = registries.targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_FLOAT_EQ(targets[1].size, 990.0f);
    const Vector3d dMean = equatorialToEclipticMatrix * SkyDirection { 180.0f, 45.0f }.unitVector() * 505.0;
    EXPECT_LT((targets[1].position - dMean).length(), 1e-3);
    EXPECT_EQ(targets[1].name, "Constel.Dd");
    EXPECT_EQ(targets[1].index, 1);
    // The registry resolves the name back to the constellation at its place.
    const TargetRef dd = TargetRegistry::instance().resolve("Constel.Dd");
    EXPECT_EQ(dd.kind(), TARGET_CONSTEL);
    EXPECT_EQ(dd.index(), 1);
    EXPECT_EQ(dd.position(), targets[1].position);
}

TEST_F(ConstellationFiles, MalformedFilesAreTreatedAsMissing)
{
    ConstellationSet& s = loaded({ { .abbreviation = "Ori", .figure = { { 1, 2 } } } });
    const std::size_t targets = registries.targets().size();
    const std::string good = constellationBytes({ { .abbreviation = "Ori", .figure = { { 1, 2 } } } });
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "five letters", constellationBytes({ { .abbreviation = "Abcde" } }) },
        { "empty abbreviation", constellationBytes({ { .abbreviation = "" } }) },
        { "a digit", constellationBytes({ { .abbreviation = "Or1" } }) },
        { "negative boundary count",
            constellationBytes({ { .abbreviation = "Ori", .boundaryCount = int16_t(-1) } }) },
        { "boundary beyond the end",
            constellationBytes({ { .abbreviation = "Ori", .boundaryCount = int16_t(3) } }) },
        { "figure beyond the end", good.substr(0, good.size() - 8) },
        { "a good record and a cut one", good + good.substr(0, 5) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startest::writeFile("bad.dat", c.bytes);
        EXPECT_FALSE(s.loadFile("bad.dat"));
        EXPECT_EQ(s.count(), 1); // the set as it was
        EXPECT_STREQ(s.constellationAt(0)->abbreviation, "Ori");
        EXPECT_EQ(registries.targets().size(), targets);
    }
    EXPECT_FALSE(s.loadFile("missing.dat"));
    FolderPath nowhere;
    nowhere.set("nowhere");
    EXPECT_FALSE(s.load(nowhere));
    EXPECT_EQ(s.count(), 1);
    startest::writeFile("empty.dat", "");
    EXPECT_TRUE(s.loadFile("empty.dat"));
    EXPECT_EQ(s.count(), 0);
}

TEST_F(ConstellationFiles, NameFileLines)
{
    ConstellationSet& s = loaded({ { .abbreviation = "UMa" }, { .abbreviation = "Ori" },
        { .abbreviation = "CMa" }, { .abbreviation = "Lyr" }, { .abbreviation = "Orio" } });
    startest::writeFile("first.txt", "Lyr Lyra\n"); // Lyr keeps this name: its later line is empty
    ASSERT_TRUE(s.loadNames("first.txt"));
    startest::writeFile("names.txt",
        "UMa Ursa Major\r\n"
        "Ori \t Orion \t\r\n"
        "CMa    \r\n" // only blanks: skipped
        "uma lower case\n"
        "Or\n"
        "Lyr\n"
        "CMa Canis Major");
    ASSERT_TRUE(s.loadNames("names.txt"));
    EXPECT_EQ(s.displayNameAt(0), "Ursa Major");
    EXPECT_EQ(s.displayNameAt(1), "Orion");
    EXPECT_EQ(s.displayNameAt(2), "Canis Major");
    EXPECT_EQ(s.displayNameAt(3), "Lyra");
    EXPECT_EQ(s.displayNameAt(4), ""); // a four-letter abbreviation never matches three columns
    EXPECT_FALSE(s.loadNames("missing.txt"));
    EXPECT_TRUE(s.loadNames()); // the program's file is missing here: nothing changes
    EXPECT_EQ(s.displayNameAt(0), "Ursa Major");
}

TEST_F(ConstellationFiles, VisibilityAndItsScript)
{
    std::vector<ConstellationLine> lines;
    for (const char* a : { "And", "Ori", "UMa", "Cyg", "Lyr" })
        lines.push_back({ .abbreviation = a });
    ConstellationSet& s = loaded(lines);
    EXPECT_EQ(s.visibilityScript(), "Constels:show(\"All\");\n");
    EXPECT_TRUE(s.anyVisible());

    const struct {
        std::vector<std::pair<bool, const char*>> steps; // show (true) or hide, list text
        const char* visible; // flags of And Ori UMa Cyg Lyr
        const char* script;
    } cases[] = {
        { { { false, "All" }, { true, "UMa Ori" } }, "01100",
            "Constels:hide(\"All\");\nConstels:show(\"Ori UMa\");\n" },
        { { { false, "All" } }, "00000", "Constels:hide(\"All\");\n" },
        { { { false, "All" }, { true, "ori" } }, "00000", "Constels:hide(\"All\");\n" },
        { { { true, "All" }, { false, " Lyr  Xyz " } }, "11110",
            "Constels:show(\"All\");\nConstels:hide(\"Lyr\");\n" },
        { { { false, "All" }, { true, "And Ori UMa" } }, "11100",
            "Constels:show(\"All\");\nConstels:hide(\"Cyg Lyr\");\n" },
        { { { true, "All" } }, "11111", "Constels:show(\"All\");\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        for (const auto& [show, text] : c.steps)
            show ? s.showList(text) : s.hideList(text);
        std::string flags;
        for (int i = 0; i < s.count(); ++i)
            flags += char('0' + s.isVisible(s.abbrevAt(i)));
        EXPECT_EQ(flags, c.visible);
        EXPECT_EQ(s.anyVisible(), std::string(c.visible) != "00000");
        EXPECT_EQ(s.visibilityScript(), c.script);
    }
    EXPECT_EQ(s.isVisible("ori"), 0);
    EXPECT_EQ(s.isVisible("Xyz"), 0);
}

TEST_F(ConstellationFiles, FigureLinesAsSeenFromTheEye)
{
    const Vector3d clusterAt(0, 0, 50);
    bool clusterKnown = false;
    ConstellationSet& s = loaded(
        { { .abbreviation = "Abc", .figure = { { 1, 999, 2, kFigureClusterEntry, 3 } } } }, [&](Vector3d& p) {
            p = clusterAt;
            return clusterKnown;
        });
    const ConstellationRecord& k = *s.constellationAt(0);
    const Vector3d eye(1, 2, 3);
    const StarCatalog& stars = fixtureStars();
    const auto vertex = [](const std::vector<float>& v, int i) {
        return Vector3d(v[std::size_t(i) * 3], v[std::size_t(i) * 3 + 1], v[std::size_t(i) * 3 + 2]);
    };

    // Space: the missing star 999 is left out (the strip joins 1 and 2), the cluster too while
    // its place is unknown; every vertex on the sphere of the radius around the eye.
    std::vector<float> v;
    std::vector<FigureStrip> strips;
    s.figureVertices(k, eye, 7.0, false, v, strips);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].first, 0);
    ASSERT_EQ(strips[0].count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(vertex(v, i).length(), 7.0, 1e-5);
    const Vector3d toStar2 = (stars.positionByHip(2) - eye).normalized();
    EXPECT_LT((vertex(v, 1).normalized() - toStar2).length(), 1e-6);

    clusterKnown = true;
    v.clear();
    strips.clear();
    s.figureVertices(k, eye, 7.0, false, v, strips);
    ASSERT_EQ(strips[0].count, 4);
    EXPECT_LT((vertex(v, 2) - (clusterAt - eye).normalized() * 7.0).length(), 1e-5);

    // Planetarium: a star drawn this frame gives its unit direction; others their offset from the
    // eye, pulled in only when longer than the radius. (The frame values of star 1 are set by hand;
    // the catalogue object itself is not const.)
    StarRecord& first = const_cast<StarRecord&>(fixtureStars().starAt(0));
    first.drawState = STAR_FAR;
    first.eyeOffset = Vector3d(0, 0.6, 0.8);
    v.clear();
    strips.clear();
    s.figureVertices(k, eye, 50.0, true, v, strips);
    first.drawState = STAR_HIDDEN;
    ASSERT_EQ(strips[0].count, 4);
    EXPECT_LT((vertex(v, 0) - Vector3d(0, 0.6, 0.8)).length(), 1e-6);
    EXPECT_LT((vertex(v, 1) - (stars.positionByHip(2) - eye)).length(), 1e-4); // about 20 pc away
    EXPECT_LT((vertex(v, 2) - (clusterAt - eye)).length(), 1e-4); // about 47 pc away
    EXPECT_NEAR(vertex(v, 3).length(), 50.0, 1e-4); // about 100 pc away: pulled in
}

namespace {

// A picture file: centre, scale, angle, points and indices.
std::string pictureBytes(Vector3f centre, const std::vector<std::pair<float, float>>& points,
    const std::vector<int32_t>& indices, std::optional<int32_t> pointCount = {},
    std::optional<int32_t> indexCount = {})
{
    Bytes b;
    b.f32(centre.x).f32(centre.y).f32(centre.z).f32(0.1f).f32(30.0f);
    b.i32(pointCount.value_or(int32_t(points.size())));
    for (const auto& [x, y] : points)
        b.f32(x).f32(y);
    b.i32(indexCount.value_or(int32_t(indices.size())));
    for (int32_t i : indices)
        b.i32(i);
    return std::string(b.data.begin(), b.data.end());
}

} // namespace

TEST_F(ConstellationFiles, PictureFilesAndTheirPolylines)
{
    ConstellationSet& s = loaded({ { .abbreviation = "Ori" }, { .abbreviation = "Ser" } });
    QDir().mkpath("data/constellations/sub.cab");
    const std::vector<std::pair<float, float>> five = { { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 }, { 9, 10 } };
    const Vector3f z(0, 0, 2);
    startest::writeFile("data/constellations/serh.cab", pictureBytes(z, five, { 0, 1, 2, -1, 3, 4 }));
    startest::writeFile("data/constellations/SERT.cab", pictureBytes(z, five, { 0, -1, -1, 1, -1 }));
    startest::writeFile("data/constellations/ori.CAB", pictureBytes(Vector3f(3, 4, 0), five, { 4, 0 }));
    startest::writeFile("data/constellations/xyz.cab", pictureBytes(z, five, { 0, 1 }));
    startest::writeFile("data/constellations/notes.txt", "not a picture");
    // Broken files are skipped.
    startest::writeFile("data/constellations/bad1.cab", pictureBytes(z, five, { 0, 5 }));
    startest::writeFile("data/constellations/bad2.cab", pictureBytes(Vector3f(0, 0, 0), five, { 0, 1 }));
    startest::writeFile("data/constellations/bad3.cab", pictureBytes(z, five, { 0, 1 }, 1000));
    startest::writeFile("data/constellations/bad4.cab", pictureBytes(z, five, { 0, 1 }, {}, 3));
    startest::writeFile("data/constellations/bad5.cab", pictureBytes(z, five, { 0, 1 }, -1));
    startest::writeFile("data/constellations/bad6.cab", pictureBytes(Vector3f(NAN, 0, 1), five, { 0, 1 }));
    FolderPath data;
    data.set("data");
    ASSERT_TRUE(s.loadIllusts(data));

    // Sorted by name: ori.CAB, serh.cab, SERT.cab sorts before them (upper case first), xyz.cab.
    ASSERT_EQ(s.illustrationCount(), 4);
    const ConstellationIllustration& sert = *s.illustrationAt(0);
    const ConstellationIllustration& ori = *s.illustrationAt(1);
    const ConstellationIllustration& serh = *s.illustrationAt(2);
    const ConstellationIllustration& xyz = *s.illustrationAt(3);
    EXPECT_EQ(sert.constellation, 1);
    EXPECT_EQ(serh.constellation, 1);
    EXPECT_EQ(ori.constellation, 0);
    EXPECT_EQ(xyz.constellation, -1);

    // 0 1 2 -1 3 4: two polylines, x mirrored.
    ASSERT_EQ(serh.polylines.size(), 2u);
    EXPECT_EQ(serh.polylines[0].size(), 3u);
    EXPECT_EQ(serh.polylines[1].size(), 2u);
    EXPECT_EQ(serh.polylines[0][1], Vector3f(-3, 4, 0));
    // 0 -1 -1 1 -1: an empty polyline between, none after the final -1.
    ASSERT_EQ(sert.polylines.size(), 3u);
    EXPECT_EQ(sert.polylines[1].size(), 0u);
    EXPECT_EQ(sert.polylines[2][0], Vector3f(-3, 4, 0));
    // No final -1: the last polyline is kept.
    ASSERT_EQ(ori.polylines.size(), 1u);
    EXPECT_EQ(ori.polylines[0][0], Vector3f(-9, 10, 0));

    // The centre normalised; the rotation turns +z onto it when read as OpenGL reads its matrix.
    EXPECT_EQ(ori.centre, Vector3f(0.6f, 0.8f, 0.0f));
    EXPECT_FLOAT_EQ(ori.scale, 0.1f);
    EXPECT_FLOAT_EQ(ori.angle, 30.0f);
    const Matrix4f m = ori.rotation.toMatrix4();
    EXPECT_NEAR(m.m[8], 0.6f, 1e-6f); // third column (the image of +z) in column-major order
    EXPECT_NEAR(m.m[9], 0.8f, 1e-6f);
    EXPECT_NEAR(m.m[10], 0.0f, 1e-6f);

    // Hiding Serpens leaves Orion's picture.
    s.hideList("Ser");
    EXPECT_EQ(s.isVisible("Ori"), 1);

    EXPECT_FALSE(s.loadIllust("data/constellations/missing.cab"));
    EXPECT_EQ(s.illustrationCount(), 4);
    FolderPath empty;
    empty.set("nothing-here");
    EXPECT_FALSE(s.loadIllusts(empty));
    EXPECT_EQ(s.illustrationCount(), 0);
}

TEST(ConstellationGeometry, StemsAndPlanetariumAlpha)
{
    EXPECT_EQ(illustrationStem("data/constellations/ori.cab"), "ori");
    EXPECT_EQ(illustrationStem("c:\\data\\SerH.CAB"), "ser");
    EXPECT_EQ(illustrationStem("sert"), "ser");
    EXPECT_EQ(illustrationStem("a.b.cab"), "a.b");
    const double au = double(AU_PC);
    EXPECT_EQ(planetariumFigureAlpha(1e-9, au), 1.0f);
    EXPECT_EQ(planetariumFigureAlpha(400 * au, au), 1.0f);
    EXPECT_NEAR(planetariumFigureAlpha(700 * au, au), 0.5f, 1e-4f);
    EXPECT_LE(planetariumFigureAlpha(1000 * au, au), 1e-4f);
    EXPECT_EQ(planetariumFigureAlpha(1e-9, 1001 * au), 0.0f);
}
