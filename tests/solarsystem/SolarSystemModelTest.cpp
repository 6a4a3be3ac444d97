// The solar-system model's one reset: every member back to its start, and the bodies' next time
// update unconditional again.
#include "tests/solarsystem/TerrainFixture.h"
#include "tests/solarsystem/TestFiles.h"

#include <foundation/FolderPath.h>
#include <solarsystem/PlanetScale.h>
#include <solarsystem/SolarSystemModel.h>

#include <gtest/gtest.h>

using namespace sstest;

// Every member is first given something that reset must undo; one reset call is then checked
// against all of them.
TEST(SolarSystemModel, ResetEmptiesEveryMemberAndRearmsTheTimeUpdate)
{
    FixtureFolder files;
    // The same comet file is loaded again after the reset, so its path is kept.
    const std::string comet = files.write("p.dat", "Name: Para\nTp: 20000101.5\nq: 0.5\ne: 1\n");
    files.write("craft/a.dat", "Name: A\n");
    FolderPath craft;
    craft.set(files.folder() + "craft");

    SolarSystemModel model;
    ASSERT_TRUE(model.comets.loadOrbitFile(comet));
    ASSERT_TRUE(model.minorBodies.loadOrbitFile(files.write("b.dat", "Name: B\nNo: 7\na: 2.5\ne: 0.1\n")));
    ASSERT_EQ(model.spacecraft.loadFolder(craft, model.models), 1);
    model.spacecraft.setVisible(false);
    model.places.addLabelGroup("Big", 0.1f, 2.0f, 1, 1, 1, 1);
    model.places.setLabelSize(10.0f);
    model.oortCloud.generate();
    model.orbitLines.add({});
    // This sets a last update time at 2451545.0. The final check passes that same time again and
    // still expects the comet to move.
    model.comets.setSceneTime(2451545.0, false);
    sstest::terrainFixture().save(files.folder() + "relief.dat");
    ASSERT_TRUE(model.earthRelief.load(files.folder() + "relief.dat"));
    ASSERT_TRUE(model.marsRelief.load(files.folder() + "relief.dat"));
    model.earthRelief.amplification = 5;
    model.marsRelief.shiftLongitude(180.0f);
    // The planet scale is global rather than part of the model, yet the reset must bring it back
    // to 1 as checked below.
    storePlanetScale(10.0f, 2.0f, 3.0f, 4.0f);

    model.reset();
    EXPECT_EQ(model.comets.count(), 0);
    EXPECT_EQ(model.minorBodies.count(), 0);
    EXPECT_EQ(model.spacecraft.count(), 0);
    EXPECT_TRUE(model.spacecraft.visible());
    EXPECT_EQ(model.models.count(), 0);
    EXPECT_EQ(model.places.labelGroupCount(), 0);
    // After the reset the label size is 3.2, not the 10 set above.
    EXPECT_FLOAT_EQ(model.places.labelSize(), 3.2f);
    EXPECT_TRUE(model.oortCloud.points().empty());
    EXPECT_EQ(model.orbitLines.count(), 0);
    EXPECT_FALSE(model.earthRelief.isLoaded());
    EXPECT_EQ(model.earthRelief.amplification, 1.0f);
    EXPECT_FALSE(model.marsRelief.isLoaded());
    EXPECT_EQ(model.marsRelief.longitudeOffset, 0.0f);
    EXPECT_EQ(planetScale().planetSpace, 1.0);
    EXPECT_EQ(planetScale().sunMoonPlanetarium, 1.0);

    // The same time again moves the comet loaded after the reset: nothing of the old update is kept.
    ASSERT_TRUE(model.comets.loadOrbitFile(comet));
    model.comets.setSceneTime(2451545.0, false);
    // A nonzero distance shows that the repeated time placed the new comet instead of being
    // skipped as no step.
    EXPECT_GT(model.comets.positionOf(0).length(), 0.0);
}
