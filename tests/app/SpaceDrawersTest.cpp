// The drawers of the space passes: which pass draws what, in which order, and the switches of the
// star labels and the cluster model.
#include <app/SpaceDrawers.h>
#include <core/frame/ProcessState.h>
#include <core/model/ScreenModes.h>
#include <deepsky/DeepSkyDrawers.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Lists the drawers of one pass by name in the order drawPasses() holds them, so each test
// compares a pass's whole order with one list.
Strings names(DrawPass pass)
{
    Strings out;
    for (const Drawer* d : drawPasses().drawers(pass))
        out.push_back(spaceDrawerName(d));
    return out;
}

} // namespace

TEST(SpaceDrawers, FarAndNearPassesInOrder)
{
    // Starts from a reset process state, so the lists below hold only what this registration adds;
    // the reset at the end leaves the same for later tests.
    resetProcessState();
    SolarSystemModel model;
    SolarSystemDrawers drawers(model);
    DeepSkyModel deepSky;
    DeepSkyDrawers deepSkyDrawers(deepSky);
    registerSpaceDrawers(model, drawers, deepSkyDrawers);
    // The lists are compared in full and in order: "orbit lines" comes before "scene objects" in
    // the far pass and after it in the near pass.
    EXPECT_EQ(names(DrawPass::SpaceFar),
        (Strings { "texture uploads", "milky way", "stars", "grids", "constellations", "trajectories",
            "quasars", "galaxies", "orbit lines", "scene objects" }));
    EXPECT_EQ(names(DrawPass::SpaceNear),
        (Strings { "quasars", "galaxies", "our galaxy label", "globular clusters", "cluster model", "stars",
            "constellations", "star labels", "small bodies", "trajectories", "spacecraft", "scene objects",
            "orbit lines", "ecliptic", "square scale" }));
    EXPECT_EQ(names(DrawPass::Planetarium), (Strings { "texture uploads", "planetarium" }));
    resetProcessState();
}

TEST(SpaceDrawers, StarLabelsAndClusterModelSwitches)
{
    // Runs over every mode from SCREEN_SCENE to SCREEN_CHART inclusive; labels are off in exactly
    // two modes, image and chart.
    for (int mode = SCREEN_SCENE; mode <= SCREEN_CHART; ++mode)
        EXPECT_EQ(starLabelsShown(mode), mode != SCREEN_IMAGE && mode != SCREEN_CHART) << mode;
    EXPECT_TRUE(isClusterModelTarget("Other.M13"));
    EXPECT_TRUE(isClusterModelTarget("GC.NGC 6205"));
    // A trailing space or an empty string fails, so the match is exact and not by prefix; "GC.NGC
    // 5139" is a cluster name that is not a target.
    for (const char* other : { "GC.NGC 5139", "Other.M13 ", "Planet.Earth", "" })
        EXPECT_FALSE(isClusterModelTarget(other)) << other;
}
