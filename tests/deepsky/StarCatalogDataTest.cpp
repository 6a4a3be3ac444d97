// The committed star files through the start-up load function: counts, and four well-known stars
// placed by hand from their right ascension, declination and parallax.

#include <deepsky/StarCatalog.h>
#include <deepsky/StarCatalogServices.h>

#include "StarFixtures.h"

#include <core/model/DeepSkyFlags.h>
#include <core/model/SceneModel.h>
#include <foundation/DisplayLanguageSetting.h>

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The catalogue as start-up loads it from runtime/ (Japanese names: the default language).
const StarCatalog& committed()
{
    static StarCatalog* catalog = [] {
        auto* c = new StarCatalog;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(KIVORA_RUNTIME_DIR);
        std::vector<std::string> messages;
        EXPECT_TRUE(loadStarCatalog(*c, [&](const char* m) { messages.push_back(m); }));
        QDir::setCurrent(previous);
        EXPECT_EQ(messages,
            (std::vector<std::string> {
                "Loading star data...", "Loading star name data...", "Loading exoplanet data..." }));
        return c;
    }();
    return *catalog;
}

TEST(StarCatalogData, CommittedFilesGiveTheWholeCatalogue)
{
    const StarCatalog& c = committed();
    EXPECT_EQ(c.count(), 116006);
    EXPECT_EQ(c.nameCount(), 684);
    int selected = 0;
    for (int i = 0; i < c.nameCount(); ++i)
        selected += c.nameRecordAt(i).selected();
    EXPECT_EQ(selected, 44);
    EXPECT_EQ(c.exoplanetHostCount(), 671u);
    // Start-up builds the labels with the scene state's bits (7: names of selected stars).
    EXPECT_EQ(c.labelStarBits(), sceneState().starFlags);
    EXPECT_STREQ(c.labelsOf(c.indexByHip(32349)).designationLabel, "");
}

TEST(StarCatalogData, KnownStarsArePlacedLitAndColouredByHand)
{
    // RA and Dec (J2000, degrees), parallax (mas), V and B-V as in the star data check; the scene
    // frame is the equatorial frame turned about x by the obliquity 23.4392911 degrees.
    struct Known {
        int32_t hip;
        const char* name;
        double ra, dec, parallax, v, bv;
        const char* designation; // bits 8 | 16 | 32, CP932
    } known[] = {
        { 32349, "Sirius", 101.2872, -16.7161, 379.21, -1.44, 0.009,
            "9\x83\xbf"
            "CMa:32349" },
        { 91262, "Vega", 279.2347, 38.7837, 130.23, 0.03, -0.001,
            "3\x83\xbf"
            "Lyr:91262" },
        { 11767, "Polaris", 37.9546, 89.2641, 7.54, 1.97, 0.636,
            "1\x83\xbf"
            "UMi:11767" },
        { 27989, "Betelgeuse", 88.7929, 7.4071, 6.55, 0.45, 1.500,
            "58\x83\xbf"
            "Ori:27989" },
    };
    StarCatalog c;
    ASSERT_TRUE(c.load(startest::runtimeData("hip.dat")));
    ASSERT_TRUE(c.loadNames(startest::runtimeData("star_names.dat")));
    const double e = 23.4392911 * M_PI / 180.0;
    for (const auto& k : known) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(c.contains(k.hip));
        const StarRecord s = c.starByHip(k.hip);
        const double d = 1000.0 / k.parallax;
        const double a = k.ra * M_PI / 180.0, b = k.dec * M_PI / 180.0;
        const double x = d * std::cos(b) * std::cos(a), y = d * std::cos(b) * std::sin(a),
                     z = d * std::sin(b);
        const Vector3d expected(x, y * std::cos(e) + z * std::sin(e), -y * std::sin(e) + z * std::cos(e));
        EXPECT_LT((s.position - expected).length(), 0.013 * d);
        EXPECT_NEAR(s.position.length(), d, 0.012 * d);
        const double luminosity = std::pow(10.0, -0.4 * (k.v + 5.0 - 5.0 * std::log10(d)));
        EXPECT_NEAR(s.luminosity, luminosity, 0.05 * luminosity);
        EXPECT_NEAR(s.temperature, 7300.0 / (k.bv + 0.73), 0.02 * 7300.0 / (k.bv + 0.73));
        EXPECT_EQ(c.positionByHip(k.hip), s.position);

        c.updateLabels(STAR_LABELS | STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS | STAR_HIP_LABELS, 0);
        const StarLabelTexts labelled = c.labelsOf(c.indexByHip(k.hip));
        EXPECT_STREQ(labelled.nameLabel, k.name);
        EXPECT_STREQ(labelled.designationLabel, k.designation);
    }
    // Sirius: absolute magnitude 1.45, a quarter of the reference luminosity; B-V 0.009, 9880 K.
    EXPECT_NEAR(c.starByHip(32349).luminosity, 0.262f, 0.01f);
    EXPECT_NEAR(c.starByHip(32349).temperature, 9878.0f, 20.0f);
}

TEST(StarCatalogData, JapaneseNamesFillTheWholeNameLabel)
{
    // HIP 2247's Japanese display name is 35 bytes, the longest the name columns hold: the label
    // keeps it whole.
    const StarCatalog& c = committed();
    const int i = c.indexByHip(2247);
    ASSERT_GE(i, 0);
    const StarNameRecord* name = c.nameOf(c.starAt(i));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->displayName.size(), 35u);
    StarLabelBuffers s;
    c.starAt(i).buildLabels(STAR_LABELS, 0, name, s);
    EXPECT_EQ(std::string(s.nameLabel), name->displayName);
}

} // namespace
