// The core's process reset reaches the scene libraries' models through the reset app/ installs,
// and keeps reaching them after it has run.
#include <app/SceneAssembly.h>
#include <core/frame/ProcessState.h>
#include <deepsky/DeepSkyModel.h>
#include <solarsystem/SolarSystemModel.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SceneReset, ProcessResetEmptiesBothSceneModels)
{
    installSceneModelsReset();
    SolarSystemModel& solar = solarSystemModel();
    DeepSkyModel& sky = deepSkyModel();
    for (int round = 0; round < 2; ++round) {
        solar.planets.add(std::make_unique<Planet>(0));
        solar.places.addLabelGroup("Test", 0.1f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f);
        solar.places.setLabelsVisible(false);
        sky.galaxies.setDistantGalaxyThinning(3);
        sky.constellations.setLabelSize(4.0f);
        resetProcessState();
        EXPECT_EQ(solar.planets.count(), 0) << "round " << round;
        EXPECT_EQ(solar.places.labelGroupCount(), 0) << "round " << round;
        EXPECT_TRUE(solar.places.labelsVisible()) << "round " << round;
        EXPECT_EQ(sky.galaxies.distantGalaxyThinning(), 0) << "round " << round;
        EXPECT_FLOAT_EQ(sky.constellations.labelSize(), 2.6f) << "round " << round;
    }
    setSceneLibrariesReset({});
}

} // namespace
