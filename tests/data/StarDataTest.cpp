// Checks of the committed star files: data/hip.dat, data/star_names.dat (+ _jp) and
// data/exoplanets_list.dat.

#include "SkyDataFiles.h"

#include <foundation/Cp932.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace skydata;

namespace {

const std::vector<HipRecord>& stars()
{
    static const std::vector<HipRecord> all = readHipFile();
    return all;
}

const HipRecord* findStar(int32_t hip)
{
    for (const auto& s : stars())
        if (s.hip == hip)
            return &s;
    return nullptr;
}

} // namespace

TEST(StarData, EveryRecordIsInRangeAndPassesTheParallaxFilter)
{
    ASSERT_GT(stars().size(), 110000u);
    std::set<int32_t> seen;
    for (const auto& s : stars()) {
        SCOPED_TRACE("HIP " + std::to_string(s.hip));
        ASSERT_TRUE(seen.insert(s.hip).second) << "duplicate HIP number";
        ASSERT_GT(s.hip, 0);
        ASSERT_LT(s.hip, 120500);
        expectOnSky(s.ra, s.dec);
        ASSERT_TRUE(passesParallaxFilter(s));
        ASSERT_TRUE(s.parallax > 0.0f || s.hip == 107259);
        ASSERT_GE(s.v, -1.5f);
        ASSERT_LE(s.v, 14.5f);
        ASSERT_GE(s.bv, -0.5f);
        ASSERT_LE(s.bv, 6.0f); // carbon stars reach about 5.5
        ASSERT_LE(s.binary, 1);
        ASSERT_TRUE(s.flamsteed == -1 || (s.flamsteed >= 1 && s.flamsteed <= 140));
        ASSERT_TRUE(s.bayer == 255 || s.bayer < 24);
        ASSERT_TRUE(s.superscript == -1 || (s.superscript >= 1 && s.superscript <= 9));
        ASSERT_TRUE(s.superscript == -1 || s.bayer != 255) << "superscript without letter";
        ASSERT_TRUE(s.constellation == 255 || s.constellation < 88);
        ASSERT_TRUE((s.bayer == 255 && s.flamsteed == -1) || s.constellation != 255)
            << "designation without constellation";
        ASSERT_TRUE(s.component == ' ' || (s.component >= 'A' && s.component <= 'Z'));
    }
}

TEST(StarData, KnownStarsReadBack)
{
    // Reference values: Hipparcos (2007 reduction) parallaxes; J2000 positions, V and B-V from
    // the Hipparcos main catalogue. Constellation numbers are those of the star catalogue's
    // constellation table (CMa 11, Ori 16, Cep 30, Cen 31, UMi 36, Lyr 39).
    struct Known {
        int32_t hip;
        const char* name;
        double ra, dec, parallax, v, bv;
        int constellation, bayer, superscript, flamsteed;
    };
    const Known known[] = {
        { 32349, "Sirius", 101.2872, -16.7161, 379.21, -1.44, 0.009, 11, 0, -1, 9 },
        { 91262, "Vega", 279.2347, 38.7837, 130.23, 0.03, -0.001, 39, 0, -1, 3 },
        { 11767, "Polaris", 37.9546, 89.2641, 7.54, 1.97, 0.636, 36, 0, -1, 1 },
        { 27989, "Betelgeuse", 88.7929, 7.4071, 6.55, 0.45, 1.500, 16, 0, -1, 58 },
        { 71683, "Rigil Kentaurus", 219.9021, -60.8340, 742.12, -0.01, 0.710, 31, 0, 1, -1 },
        { 107259, "Garnet Star", 325.8769, 58.7800, 0.55, 4.23, 2.242, 30, 11, -1, -1 },
    };
    for (const auto& k : known) {
        SCOPED_TRACE(k.name);
        const HipRecord* s = findStar(k.hip);
        ASSERT_NE(s, nullptr);
        EXPECT_LT(separationDeg(s->ra, s->dec, k.ra, k.dec), 0.001);
        EXPECT_NEAR(s->parallax, k.parallax, 0.01 * k.parallax + 0.05);
        EXPECT_NEAR(s->v, k.v, 0.03);
        EXPECT_NEAR(s->bv, k.bv, 0.02);
        EXPECT_EQ(s->constellation, k.constellation);
        EXPECT_EQ(s->bayer, k.bayer);
        EXPECT_EQ(s->superscript, k.superscript);
        EXPECT_EQ(s->flamsteed, k.flamsteed);
    }
    // Rigil Kentaurus is component A of a multiple star.
    EXPECT_EQ(findStar(71683)->component, 'A');
    EXPECT_EQ(findStar(71683)->binary, 1);
}

TEST(StarData, BrightStarsAreComplete)
{
    // Every star of the sky to V 3 has a usable parallax; count them as a coarse completeness
    // check (about 170 stars reach V 3).
    size_t bright = 0, toEight = 0;
    for (const auto& s : stars()) {
        bright += s.v <= 3.0f;
        toEight += s.v <= 8.0f;
    }
    EXPECT_GT(bright, 150u);
    EXPECT_GT(toEight, 38000u);
}

namespace {

struct NameLine {
    int32_t hip;
    char mark;
    std::string name, displayName;
};

// Reads a star name file column by column: HIP 0-5 ("%ld"), mark 6, name 7-26, display 28-62.
std::vector<NameLine> readNames(const std::string& file)
{
    std::vector<NameLine> out;
    for (const auto& line : readLines(dataPath(file))) {
        if (line.empty() || line[0] == '%')
            continue;
        const std::string hipText = column(line, 0, 5);
        long hip = 0;
        if (hipText.empty() || std::sscanf(hipText.c_str(), "%ld", &hip) != 1)
            continue;
        NameLine n { static_cast<int32_t>(hip), line.size() > 6 ? line[6] : ' ', column(line, 7, 26),
            column(line, 28, 62) };
        if (n.name.empty())
            continue;
        if (n.displayName.empty())
            n.displayName = n.name;
        out.push_back(n);
    }
    return out;
}

} // namespace

TEST(StarData, NameFilesAgreeAndNameKnownStars)
{
    const auto en = readNames("star_names.dat");
    const auto jp = readNames("star_names_jp.dat");
    ASSERT_GT(en.size(), 400u);
    ASSERT_EQ(en.size(), jp.size());

    std::map<int32_t, const NameLine*> enByHip, jpByHip;
    std::set<std::string> targetNames;
    size_t marked = 0;
    for (size_t i = 0; i < en.size(); ++i) {
        SCOPED_TRACE(en[i].name);
        // each name becomes the target "Star." + name: one star per name
        EXPECT_TRUE(targetNames.insert(en[i].name).second) << "name used twice";
        // The Japanese file keeps the English target names and marks; only the shown text differs.
        EXPECT_EQ(en[i].hip, jp[i].hip);
        EXPECT_EQ(en[i].name, jp[i].name);
        EXPECT_EQ(en[i].mark, jp[i].mark);
        EXPECT_TRUE(en[i].mark == '*' || en[i].mark == ' ');
        for (unsigned char ch : en[i].name + en[i].displayName)
            EXPECT_LT(ch, 0x80) << "English names are ASCII";
        // A target name that differs from the shown one is the star's HIP number or the shown
        // name cut after a whole word (never a cut word that reads as another name).
        if (en[i].name != en[i].displayName) {
            const std::string& shown = en[i].displayName;
            EXPECT_TRUE(en[i].name == "HIP " + std::to_string(en[i].hip)
                || (shown.compare(0, en[i].name.size(), en[i].name) == 0 && shown[en[i].name.size()] == ' '))
                << shown;
        }
        // Decoding must not meet an invalid CP932 byte.
        EXPECT_EQ(cp932ToUtf8(jp[i].displayName).find("\xEF\xBF\xBD"), std::string::npos);
        enByHip[en[i].hip] = &en[i];
        jpByHip[jp[i].hip] = &jp[i];
        marked += en[i].mark == '*';
    }
    EXPECT_GT(marked, 20u);
    EXPECT_LT(marked, 80u);

    const struct {
        int32_t hip;
        const char* name;
        const char* japanese; // UTF-8
    } named[] = {
        { 32349, "Sirius", "シリウス" },
        { 91262, "Vega", "ベガ" },
        { 11767, "Polaris", "北極星" },
        { 27989, "Betelgeuse", "ベテルギウス" },
    };
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        ASSERT_TRUE(enByHip.count(n.hip));
        EXPECT_EQ(enByHip[n.hip]->name, n.name);
        EXPECT_EQ(enByHip[n.hip]->displayName, n.name);
        EXPECT_EQ(enByHip[n.hip]->mark, '*');
        EXPECT_EQ(cp932ToUtf8(jpByHip[n.hip]->displayName), n.japanese);
        EXPECT_NE(findStar(n.hip), nullptr);
    }
}

TEST(StarData, ExoplanetHostListReadsFromColumn15)
{
    size_t hosts = 0;
    for (const auto& line : readLines(dataPath("exoplanets_list.dat"))) {
        SCOPED_TRACE(line);
        ASSERT_GE(line.size(), 16u);
        int hip = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + 15, "%d", &hip), 1);
        EXPECT_GT(hip, 0);
        EXPECT_LT(hip, 120500);
        ++hosts;
    }
    EXPECT_GT(hosts, 500u);
}
