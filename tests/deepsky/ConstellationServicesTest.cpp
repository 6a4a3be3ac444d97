// The constellations and the NGC/IC catalogue as the core reaches them: the start-up load functions
// on a copy of the committed files, in the loader's order with its splash messages, and the
// installed services.

#include <deepsky/ConstellationDrawer.h>
#include <deepsky/ConstellationServices.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/NgcCatalog.h>
#include <deepsky/NgcDrawer.h>
#include <deepsky/StarCatalog.h>

#include "DeepSkyTestSupport.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/ProcessState.h>
#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <foundation/DisplayLanguageSetting.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace dstest;

namespace {

// SetUp runs after the members are built, so the copied files land wherever `folder` leaves the
// working directory, under the relative "data" folder the load functions read.
class ConstellationServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directory("data");
        for (const char* file :
            { "constellation_HIP.dat", "constellation_names.dat", "ngc.dat", "names.dat" })
            fs::copy_file(runtimeData(file), std::string("data/") + file);
        fs::copy(runtimeData("constellations"), "data/constellations");
        // English so the expected display names below are the English ones.
        setDisplayLanguage(DISPLAY_ENGLISH);
    }
    // The tests change process-wide settings and scene services, which the next test must not see.
    void TearDown() override { resetProcessState(); }

    kvtest::TemporaryWorkingDirectory folder;
    Registries registries;
};

} // namespace

TEST_F(ConstellationServicesTest, LoadFunctionsFollowTheStartUpOrder)
{
    settings().color.constellationName = 3.5f;
    std::vector<std::string> steps;
    // Collects the splash messages in the order they arrive; constellation loading gives two, data
    // then illustration.
    const auto show = [&](const char* m) { steps.push_back(m); };
    StarCatalog stars;
    NgcCatalog catalog;
    ConstellationSet set(stars);
    EXPECT_TRUE(loadNgcCatalog(catalog, show));
    EXPECT_TRUE(loadConstellationSet(set, show));
    EXPECT_EQ(steps,
        (std::vector<std::string> { "Loading NGC data...", "Loading constellation data...",
            "Loading constellation illustration..." }));
    EXPECT_EQ(catalog.ngc().size(), 7572u);
    EXPECT_EQ(catalog.findNgc(1976)->name, "M42 Great Orion Nebula");
    EXPECT_EQ(set.count(), 88);
    EXPECT_EQ(set.displayNameAt(set.findAbbreviation("UMa")), "Ursa Major");
    EXPECT_EQ(set.illustrationCount(), 89);
    EXPECT_FLOAT_EQ(set.labelSize(), 3.5f);

    // Missing files are reported.
    std::filesystem::remove("data/names.dat");
    std::filesystem::remove_all("data/constellations");
    EXPECT_FALSE(loadNgcCatalog(catalog));
    EXPECT_FALSE(loadConstellationSet(set));
    // Without the constellation file, a fresh set stays at 88 fewer: empty.
    std::filesystem::remove("data/constellation_HIP.dat");
    ConstellationSet empty(stars);
    EXPECT_FALSE(loadConstellationSet(empty));
    EXPECT_EQ(empty.count(), 0);
}

TEST_F(ConstellationServicesTest, InstalledServicesReachTheProgramsSets)
{
    // Before installation the service answers an empty name.
    EXPECT_EQ(sceneServices().constellations->displayNameAt(0), "");
    DeepSkyModel model;
    ConstellationDrawer drawer(model.constellations);
    NgcDrawer ngcDrawer(model.ngc);
    installConstellationServices(model, drawer, ngcDrawer);
    // An empty argument loads from the working folder into the model's own catalogue and set.
    EXPECT_TRUE(sceneServices().ngc->loadCatalog({}));
    EXPECT_TRUE(sceneServices().constellations->loadCatalog({}));
    const ConstellationSet& set = model.constellations;
    EXPECT_EQ(set.count(), 88);
    EXPECT_EQ(sceneServices().constellations->displayNameAt(set.findAbbreviation("Ori")), "Orion");
    // Index 88 is one past the last constellation (0 to 87), so the name is empty.
    EXPECT_EQ(sceneServices().constellations->displayNameAt(88), "");
    EXPECT_EQ(model.ngc.ic().size(), 5000u);
    // Installing another group keeps these.
    StarServices stars;
    // Copying the current services and replacing only `stars` leaves the constellation pointer as
    // installed.
    SceneServices s = sceneServices();
    s.stars = &stars;
    setSceneServices(s);
    EXPECT_EQ(sceneServices().constellations->displayNameAt(set.findAbbreviation("Ori")), "Orion");
}
