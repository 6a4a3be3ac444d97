// The catalogue as the core reaches it: the start-up load function on a data folder of fixtures, and
// the installed StarServices behind the scene state's setters and the core's queries.

#include <deepsky/DeepSkyModel.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarCatalogServices.h>
#include <deepsky/StarDrawer.h>

#include "StarFixtures.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/ProcessState.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/Settings.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace startest;

namespace {

class StarServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath("data");
        writeFile("data/hip.dat",
            hipFileBytes(
                { { .hip = 32349, .ra = 101.2872f, .dec = -16.7161f, .parallax = 379.21f, .v = -1.44f },
                    { .hip = 7 } }));
        writeFile("data/star_names.dat",
            nameLine(32349, ' ', "Sirius") + "\n" + nameLine(99, '*', "Absent") + "\n");
    }
    void TearDown() override { resetProcessState(); }

    kvtest::TemporaryWorkingDirectory folder;
};

// Without data/exoplanets_list.dat the load returns false, yet the stars and names are still read.
// Two records give count 2. Both name lines count, including 99 which has no star. The callback
// receives three messages.
TEST_F(StarServicesTest, LoadReportsAMissingFileAndLoadsTheRest)
{
    // The power index is taken from the settings when the catalogue loads, so it must be set
    // before the load. It is put back to 0.38 afterwards, the exponent the sprite sizes in the
    // frame tests follow.
    settings().star.imagePowIndex = 0.5f;
    StarCatalog catalog;
    std::vector<std::string> steps;
    EXPECT_FALSE(loadStarCatalog(catalog, [&](const char* m) { steps.push_back(m); }));
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(catalog.count(), 2);
    EXPECT_EQ(catalog.nameCount(), 2);
    EXPECT_EQ(catalog.exoplanetHostCount(), 0u);
    EXPECT_FLOAT_EQ(catalog.imagePowIndex(), 0.5f);
    settings().star.imagePowIndex = 0.38f;

    // Once the list exists the same load returns true. Star 7 from the fixture is then marked as a
    // host.
    writeFile("data/exoplanets_list.dat", "HD 1           7\n");
    StarCatalog complete;
    EXPECT_TRUE(loadStarCatalog(complete));
    EXPECT_TRUE(complete.isExoplanetHost(7));
}

TEST_F(StarServicesTest, InstalledServicesReachTheProgramsCatalogue)
{
    DeepSkyModel model;
    StarCatalog& catalog = model.stars;
    StarDrawer drawer(model.stars, model.glare);
    // After installation sceneServices().stars reaches model.stars, so each query below can be
    // checked against the catalogue directly.
    installStarServices(model, drawer);
    StarServices& stars = *sceneServices().stars;
    // An empty but present exoplanet list is enough for loadCatalog to succeed.
    writeFile("data/exoplanets_list.dat", "");
    EXPECT_TRUE(stars.loadCatalog({}));
    EXPECT_EQ(stars.count(), 2);
    EXPECT_TRUE(stars.contains(32349));
    // contains answers only for star records. Name 99 has no star, so it is absent, although
    // nameCount counts it.
    EXPECT_FALSE(stars.contains(99));
    EXPECT_EQ(stars.positionByHip(32349), catalog.positionByHip(32349));
    // positionOf takes a catalogue index (1 is the second record, HIP 7), while positionByHip
    // takes a HIP number. An unknown number gives the origin.
    EXPECT_EQ(stars.positionOf(1), catalog.positionOf(1));
    EXPECT_EQ(stars.positionByHip(99), Vector3d(0, 0, 0));
    EXPECT_EQ(stars.nameCount(), 2);
    std::string name;
    int hip = 0;
    // nameEntry indexes the name lines in file order, so entry 1 is the marked line for 99.
    EXPECT_TRUE(stars.nameEntry(1, name, hip));
    EXPECT_EQ(name, "Absent");
    EXPECT_EQ(hip, 99);
    EXPECT_EQ(stars.informationText(7), catalog.informationText(7));

    // The scene state's setters go to the catalogue: the label bits rebuild the labels, the
    // brightness is the catalogue's (a factor that is not positive is ignored).
    setStarFlags(STAR_VISIBLE | STAR_LABELS | STAR_HIP_LABELS);
    EXPECT_EQ(stars.nameLabelByHip(32349), "Sirius");
    EXPECT_EQ(stars.nameLabelByHip(99), "");
    // starLabelAt takes an index, obtained here through indexByHip.
    const StarLabelView view = stars.starLabelAt(catalog.indexByHip(32349));
    EXPECT_EQ(view.hip, 32349);
    EXPECT_STREQ(view.nameLabel, "Sirius");
    // The record keeps the HipLine defaults for Flamsteed, Bayer and constellation, so with the
    // HIP bit the designation label is the bare number.
    EXPECT_STREQ(view.designationLabel, "32349");
    EXPECT_EQ(view.position, catalog.positionByHip(32349));
    setStarBrightness(10.0f);
    EXPECT_EQ(catalog.brightness(), 10.0f);
    // Brightness 10 gives 1, its base-10 logarithm.
    EXPECT_FLOAT_EQ(stars.logBrightness(), 1.0f);
    scaleStarBrightness(0.0f);
    EXPECT_EQ(catalog.brightness(), 10.0f);
    setStarBrightness(1.0f);
}

} // namespace
