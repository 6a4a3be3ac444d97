// The deep-sky model: one reset empties every member.
#include <deepsky/DeepSkyModel.h>

#include "DeepSkyTestSupport.h"

#include <foundation/FolderPath.h>

#include <gtest/gtest.h>

namespace {

TEST(DeepSkyModel, ResetEmptiesEveryCatalogue)
{
    // Clearing the target and pick registries before and after keeps whatever the loaders register
    // from reaching other tests.
    dstest::Registries registries;
    DeepSkyModel model;
    FolderPath data;
    data.set(std::string(KIVORA_RUNTIME_DIR) + "/data");
    ASSERT_TRUE(model.stars.load(dstest::runtimeData("hip.dat")));
    ASSERT_TRUE(model.ngc.load(dstest::runtimeData("ngc.dat")));
    ASSERT_TRUE(model.galaxies.loadNearbyFiles(
        dstest::runtimeData("NBG.dat"), dstest::runtimeData("nearby_galaxy_names.dat")));
    // Settings are moved away from their defaults here and at the label size, so the checks show
    // that reset restores thinning 0 and label size 2.6.
    model.galaxies.setDistantGalaxyThinning(3);
    ASSERT_TRUE(model.clusters.load(data));
    // The cluster model loads only after the clusters and takes both them and the glare table.
    ASSERT_TRUE(model.clusterModel.load(data, model.clusters, model.glare));
    ASSERT_TRUE(model.constellations.loadFile(dstest::runtimeData("constellation_HIP.dat")));
    model.constellations.setLabelSize(4.0f);
    ASSERT_TRUE(model.ourGalaxy.load(data));
    initHalos(model.halos);
    model.reset();
    EXPECT_EQ(model.stars.count(), 0);
    EXPECT_TRUE(model.ngc.ngc().empty());
    EXPECT_EQ(model.galaxies.count(), 0);
    EXPECT_EQ(model.galaxies.distantGalaxyThinning(), 0);
    EXPECT_EQ(model.clusters.count(), 0);
    EXPECT_EQ(model.clusterModel.starCount(), 0);
    EXPECT_EQ(model.constellations.count(), 0);
    EXPECT_FLOAT_EQ(model.constellations.labelSize(), 2.6f);
    EXPECT_TRUE(model.ourGalaxy.starList(0).empty());
    EXPECT_TRUE(model.halos.cloud1.empty());
    // Reset leaves the glare table alone: it still holds 16 classes.
    EXPECT_EQ(model.glare.classCount(), 16);
}

} // namespace
