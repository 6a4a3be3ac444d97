/*
 * Checks spacecraft trajectories and the spacecraft list. A trajectory is a binary run of (time,
 * x, y, z) samples in AU that is read into scene units and interpolated between samples. Bad
 * trajectories must be refused. A folder of definition files fills a list whose spacecraft share
 * loaded 3DS models through one cache. Visibility can be set by index or by name, and the list
 * writes it out as a Lua script that can be replayed through bound show and hide calls.
 */
#include "tests/solarsystem/LuaRunner.h"
#include "tests/solarsystem/ModelFiles.h"
#include "tests/solarsystem/TestFiles.h"

#include <foundation/Units.h>
#include <solarsystem/SpacecraftList.h>
#include <solarsystem/SpacecraftModel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sstest;

namespace {

// Takes a point in AU and returns it in scene units, so expectations can be written in the file's
// own unit.
Vector3d au(double x, double y, double z)
{
    return Vector3d(x, y, z) * double(AU_PC);
}

// Compares by the length of the difference rather than per axis, and prints both vectors when the
// check fails.
void expectNear(const Vector3d& a, const Vector3d& b, double tolerance)
{
    EXPECT_LT((a - b).length(), tolerance)
        << a.x << " " << a.y << " " << a.z << " vs " << b.x << " " << b.y << " " << b.z;
}

} // namespace

TEST(Spacecraft, PositionInterpolatesTheSamplesAndRestsAtTheEnds)
{
    FixtureFolder files;
    Spacecraft craft;
    // Each record is time followed by x, y and z. The 20 zero bytes appended are fewer than one
    // record, so the reader stops there with four samples.
    ASSERT_TRUE(craft.readTrajectory(files.write("t.trj",
        trajectoryBytes({ { 100, 1, 0, 0 }, { 110, 1, 1, 0 }, { 120, 0, 2, 0 }, { 140, 0, 2, 4 } })
            + std::string(20, '\0')))); // a record cut short at the end is not read
    ASSERT_EQ(craft.samples.size(), 4u);
    EXPECT_NEAR(craft.samples[1].y, double(AU_PC), 1e-20) << "AU in the file, scene units in memory";

    struct Case {
        JD t;
        Vector3d expected; // AU
    };
    // The expected points lie on straight lines between neighbours. At 105, halfway from (1,0,0)
    // to (1,1,0), the point is (1,0.5,0). At 130, halfway from (0,2,0) at 120 to (0,2,4) at 140,
    // it is (0,2,2). Times outside 100..140 give the nearest end sample.
    const Case cases[] = {
        { 50, { 1, 0, 0 } }, // before the first sample
        { 100, { 1, 0, 0 } }, { 105, { 1, 0.5, 0 } }, { 110, { 1, 1, 0 } }, // a sample's own time
        { 115, { 0.5, 1.5, 0 } }, { 130, { 0, 2, 2 } }, { 140, { 0, 2, 4 } },
        { 900, { 0, 2, 4 } }, // after the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        expectNear(craft.positionAt(c.t), c.expected * double(AU_PC), 1e-12 * double(AU_PC));
    }
    // Continuous through every sample time: no jump between the sample's value and its neighbours.
    for (const TrajectorySample& s : craft.samples) {
        const Vector3d at(s.x, s.y, s.z);
        // A millionth of a day to either side of each sample must stay within a millionth of an AU
        // of the sample's own point.
        expectNear(craft.positionAt(s.jd - 1e-6), at, 1e-6 * double(AU_PC));
        expectNear(craft.positionAt(s.jd + 1e-6), at, 1e-6 * double(AU_PC));
    }

    // No samples: the origin.
    EXPECT_EQ(Spacecraft().positionAt(100), Vector3d());
}

TEST(Spacecraft, TrajectoriesMustBeFiniteAndAscending)
{
    FixtureFolder files;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<std::array<double, 4>> samples;
    };
    const Case refused[] = {
        { "descending", { { 100, 1, 0, 0 }, { 90, 1, 1, 0 } } },
        { "repeated time", { { 100, 1, 0, 0 }, { 100, 1, 1, 0 } } },
        { "not finite", { { 100, 1, 0, 0 }, { 110, nan, 1, 0 } } },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        Spacecraft craft;
        // The seeded sample shows that refused content clears what was there before, unlike an
        // unopenable file further down.
        craft.samples = { { 1, 0, 0, 0 } };
        EXPECT_FALSE(craft.readTrajectory(files.write("bad.trj", trajectoryBytes(c.samples))));
        EXPECT_TRUE(craft.samples.empty());
    }
    Spacecraft craft;
    craft.samples = { { 1, 0, 0, 0 } };
    EXPECT_FALSE(craft.readTrajectory(files.path("missing.trj")));
    EXPECT_EQ(craft.samples.size(), 1u) << "a file that does not open keeps the samples";
}

TEST(SpacecraftList, FolderOfDefinitionsSharesModelsAndAnswersNames)
{
    FixtureFolder files;
    Lib3dsFile* model = lib3ds_file_new();
    addCube(model, "body", 0, 0, 0, 1, "");
    ASSERT_TRUE(saveModel(model, files.path("craft/shared.3ds")));
    files.write("craft/a.trj", trajectoryBytes({ { 100, 1, 0, 0 }, { 200, 2, 0, 0 } }));
    // Alpha names the model under another folder, yet ends up with the same cache entry as Beta's
    // plain shared.3ds.
    files.write("craft/alpha.dat",
        "Name: Alpha One\nDisplayName: Alpha probe\nModel: elsewhere/shared.3ds\nOrbit: a.trj\nSize: 0.01\n");
    files.write("craft/beta.dat", "Name: Beta\nDisplayName: Beta probe\nModel: shared.3ds\n");
    // Gamma's model and orbit are both missing, but Gamma still counts among the three loaded
    // spacecraft.
    files.write("craft/gamma.dat", "Name: Gamma\nModel: missing.3ds\nOrbit: missing.trj\n");

    ModelCache models;
    SpacecraftList list;
    FolderPath folder;
    folder.set(files.folder() + "craft");
    ASSERT_EQ(list.loadFolder(folder, models), 3);
    ASSERT_EQ(list.count(), 3);
    const Spacecraft* alpha = list.spacecraftAt(0);
    EXPECT_EQ(alpha->index, 0);
    // Only the first word of a Name value is kept, so "Alpha One" becomes "Alpha".
    EXPECT_EQ(alpha->name, "Alpha") << "the value is one word";
    EXPECT_FLOAT_EQ(alpha->size, 0.01f);
    EXPECT_EQ(alpha->samples.size(), 2u);
    // One cache entry for both spacecraft naming shared.3ds; -1 for a model that does not load.
    EXPECT_EQ(alpha->modelIndex, 0);
    EXPECT_EQ(list.spacecraftAt(1)->modelIndex, 0);
    EXPECT_EQ(list.spacecraftAt(2)->modelIndex, -1);
    EXPECT_EQ(models.count(), 1);
    EXPECT_TRUE(list.spacecraftAt(2)->samples.empty());

    // nameAt gives the shown name, displayNameAt the target name; past the end "" and "none".
    EXPECT_EQ(list.nameAt(1), "Beta probe");
    EXPECT_EQ(list.displayNameAt(1), "Beta");
    EXPECT_EQ(list.nameAt(3), "");
    EXPECT_EQ(list.displayNameAt(3), "none");
    EXPECT_EQ(list.displayNameAt(-1), "none");

    // At time 150 Alpha is halfway between its samples at 100 (1 AU) and 200 (2 AU), so it sits at
    // 1.5 AU.
    list.updatePositions(150);
    Vector3d p(9, 9, 9);
    list.positionAt(0, p);
    expectNear(p, au(1.5, 0, 0), 1e-15);
    // Index 7 is past the end, and p still holds what the previous call wrote.
    list.positionAt(7, p);
    expectNear(p, au(1.5, 0, 0), 1e-15);
    models.clear();
}

TEST(SpacecraftList, VisibilityMarksByIndexNameAndScript)
{
    FixtureFolder files;
    for (const char* name : { "a", "b", "c" })
        files.write(std::string("craft/") + name + ".dat", std::string("Name: ") + name + "\n");
    SpacecraftList list;
    ModelCache models;
    FolderPath folder;
    folder.set(files.folder() + "craft");
    ASSERT_EQ(list.loadFolder(folder, models), 3);
    // Spacecraft loaded from a folder start hidden.
    EXPECT_FALSE(list.anyVisible());

    // Only an index inside the list is accepted; 3 and -1 return false and change nothing.
    EXPECT_TRUE(list.setVisibleAt(2, true));
    EXPECT_FALSE(list.setVisibleAt(3, true));
    EXPECT_FALSE(list.setVisibleAt(-1, true));
    EXPECT_TRUE(list.isVisibleByName("c"));
    EXPECT_FALSE(list.isVisibleByName("x"));
    // With one of three spacecraft shown, the script hides "All" and then shows "c".
    EXPECT_EQ(list.visibilityScript(), "Spacecrafts:hide(\"All\");\nSpacecrafts:show(\"c\");\n");
    const std::string minority = list.visibilityScript();

    // Once everything is shown the script is a single show line; hiding "b" adds one hide line
    // after it.
    list.show("All");
    EXPECT_EQ(list.visibilityScript(), "Spacecrafts:show(\"All\");\n");
    list.hide("b");
    EXPECT_EQ(list.visibilityScript(), "Spacecrafts:show(\"All\");\nSpacecrafts:hide(\"b\");\n");

    LuaRunner lua;
    // Lua's colon call passes the Spacecrafts table as argument 1, so the name sits at stack index
    // 2.
    lua.bind("Spacecrafts", "show", [&](lua_State* L) { list.show(luaString(L, 2)); });
    lua.bind("Spacecrafts", "hide", [&](lua_State* L) { list.hide(luaString(L, 2)); });
    // Replaying the script saved earlier turns the state of "all but b" back into "only c"; an
    // empty result is what the test requires of the run.
    ASSERT_EQ(lua.run(minority), "");
    EXPECT_FALSE(list.isVisibleByName("a"));
    EXPECT_FALSE(list.isVisibleByName("b"));
    EXPECT_TRUE(list.isVisibleByName("c"));
}
