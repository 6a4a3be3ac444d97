/*
 * Tests the places store by round trips through real Lua: bindPlaces gives a script a Places table
 * whose colon calls forward to a PlaceList, runPlaces executes a script into a store, writeScript
 * saves a store as such a script, and expectSameStore compares two stores field by field. The
 * fixture's RecordingLinks resolves body keys, holds the current target and records landings and
 * orientations, and the tests that depend on a target set links.target before calling
 * placeAtPosition, chooseLandscape or moveToPlace. FixtureFolder supplies the paths that files are
 * written to and read from.
 */
#include "tests/solarsystem/LuaRunner.h"
#include "tests/solarsystem/RecordingLinks.h"
#include "tests/solarsystem/TestFiles.h"

#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <foundation/InterpManager.h>
#include <solarsystem/PlaceList.h>

#include <gtest/gtest.h>

#include <QDir>

#include <limits>

using namespace sstest;

namespace {

// A test-only Places table whose methods add to the store, as the Lua container will.
void bindPlaces(LuaRunner& lua, PlaceList& store)
{
    // luaL_checknumber raises a Lua error for a non-number argument, which ends the script there;
    // the value is narrowed to float, the type the store keeps.
    auto number = [](lua_State* L, int i) { return float(luaL_checknumber(L, i)); };
    // Arguments start at index 2 because a colon call such as Places:addLabelGroup(...) passes the
    // table itself as argument 1.
    lua.bind("Places", "addLabelGroup", [&store, number](lua_State* L) {
        store.addLabelGroup(luaString(L, 2), number(L, 3), number(L, 4), number(L, 5), number(L, 6),
            number(L, 7), number(L, 8));
    });
    // Kind, landscape name, file, then the vertical scale, vertical offset and rotation, in the
    // order addLandscape takes them.
    lua.bind("Places", "addLandscape", [&store, number](lua_State* L) {
        store.addLandscape(
            luaString(L, 2), luaString(L, 3), luaString(L, 4), number(L, 5), number(L, 6), number(L, 7));
    });
    // Key, text, longitude, latitude, label group, landscape: strings and numbers alternate as in
    // addPlace.
    lua.bind("Places", "addPlace", [&store, number](lua_State* L) {
        store.addPlace(
            luaString(L, 2), luaString(L, 3), number(L, 4), number(L, 5), luaString(L, 6), luaString(L, 7));
    });
}

// Runs a places script into the store through real Lua; the error text, empty on success.
std::string runPlaces(const std::string& script, PlaceList& store)
{
    // Each call builds a fresh LuaRunner, so no globals carry over between scripts; the bound
    // lambdas hold the store by reference and are used only while run executes.
    LuaRunner lua;
    bindPlaces(lua, store);
    return lua.run(script);
}

// Compares with exact equality, so a write and read must reproduce every float bit for bit; an
// ASSERT on a count returns from this helper only, before it indexes past the shorter list.
void expectSameStore(PlaceList& a, PlaceList& b)
{
    ASSERT_EQ(a.labelGroupCount(), b.labelGroupCount());
    for (int i = 0; i < a.labelGroupCount(); ++i) {
        const LabelGroup &x = *a.labelGroupAt(i), &y = *b.labelGroupAt(i);
        EXPECT_EQ(x.name, y.name) << i;
        EXPECT_EQ(x.markerSize, y.markerSize) << x.name;
        EXPECT_EQ(x.textSize, y.textSize) << x.name;
        EXPECT_EQ(x.red, y.red) << x.name;
        EXPECT_EQ(x.green, y.green) << x.name;
        EXPECT_EQ(x.blue, y.blue) << x.name;
        EXPECT_EQ(x.alpha, y.alpha) << x.name;
    }
    ASSERT_EQ(a.landscapeCount(), b.landscapeCount());
    for (int i = 0; i < a.landscapeCount(); ++i) {
        const Landscape &x = *a.landscapeAt(i), &y = *b.landscapeAt(i);
        EXPECT_EQ(x.key, y.key) << i;
        EXPECT_EQ(x.bodyKind, y.bodyKind) << x.key;
        EXPECT_EQ(x.bodyIndex, y.bodyIndex) << x.key;
        EXPECT_EQ(x.name, y.name) << x.key;
        EXPECT_EQ(x.file, y.file) << x.key;
        EXPECT_EQ(x.verticalScale, y.verticalScale) << x.key;
        EXPECT_EQ(x.verticalOffset, y.verticalOffset) << x.key;
        EXPECT_EQ(x.rotation, y.rotation) << x.key;
    }
    ASSERT_EQ(a.placeCount(), b.placeCount());
    for (int i = 0; i < a.placeCount(); ++i) {
        const Place &x = *a.placeAt(i), &y = *b.placeAt(i);
        EXPECT_EQ(x.key, y.key) << i;
        EXPECT_EQ(x.bodyKind, y.bodyKind) << x.key;
        EXPECT_EQ(x.bodyIndex, y.bodyIndex) << x.key;
        EXPECT_EQ(x.name, y.name) << x.key;
        EXPECT_EQ(x.text, y.text) << x.key;
        EXPECT_EQ(x.longitude, y.longitude) << x.key;
        EXPECT_EQ(x.latitude, y.latitude) << x.key;
        EXPECT_EQ(x.labelGroup, y.labelGroup) << x.key;
        EXPECT_EQ(x.landscape, y.landscape) << x.key;
    }
}

// CP932 literals: \x95\x5C "表" (its trail byte is a backslash), \x83\x5C "ソ".
const std::string kTable = "\x95\x5C";

// Members are built in declaration order, so links exists before store and outlives it.
class PlaceListTest : public ::testing::Test {
protected:
    RecordingLinks links;
    FixtureFolder files;
    PlaceList store;
};

} // namespace

TEST_F(PlaceListTest, FileWrittenAndRunBackGivesTheSameStore)
{
    store.addLabelGroup("Default", 0.03f, 0.8f, 0.6666667f, 0.6666667f, 0.6666667f, 1.0f);
    // A name mixing the CP932 lead byte with a quote and a backslash, so the writer must escape
    // all three kinds of byte.
    store.addLabelGroup(kTable + "\"quoted\\", 0.05f, 1.25f, 1.0f, 0.1f, 0.2f, 0.9f);
    store.addLandscape("Planet", "Default", "rock.png", 1.0f, 0.0f, 0.0f);
    store.addLandscape("Satellite", "Default", "moon_rock.png", 1.5f, -0.1f, 30.0f);
    store.addLandscape("Planet.Earth", "Home", kTable + ".png", 0.9f, 0.05f, 12.5f);
    // Four landscapes are added, but this one is skipped on write, which is why it is removed from
    // the store before the comparison.
    store.addLandscape("Planet.Mars", "Empty", "", 1.0f, 0.0f, 0.0f); // no file: not written
    store.addPlace("Planet.Earth.Here", "\\Center " + kTable + " \"Here\"\\\\second line", 139.54124f,
        35.6725f, kTable + "\"quoted\\", "Home");
    store.addPlace("Planet.Earth.There", "There", -0.1234567f, -89.999f, "Default", "");
    // Refers to a label group that was never added; the name must still round-trip unchanged.
    store.addPlace("Satellite.Moon.Base", "\x83\x5C", 23.4f, 0.67f, "Missing", "Default");
    store.addPlace("Planet.Mars.Gale", "Gale", 137.4f, -4.6f, "Default", "");
    store.addPlace("Satellite.Phobos.Stickney", "Stickney", 50.0f, 1.0f, "Default", "");
    store.addPlace("Satellite.Stray.Camp", "Camp", 1.0f, 2.0f, "Default", ""); // a satellite of no planet
    // All six places are accepted, including the satellite with no planet.
    ASSERT_EQ(store.placeCount(), 6);

    const std::string path = files.path("data/places.dat");
    ASSERT_TRUE(store.writeScript(path));
    const std::string text = readFile(path);
    // 0.03 must come out in short decimal form, not as the float's long expansion.
    EXPECT_NE(text.find("Places:addLabelGroup(\"Default\", 0.03, 0.8, "), std::string::npos) << text;
    EXPECT_NE(text.find("Places:addLandscape(\"Planet\", \"Default\", \"rock.png\", 1, 0, 0);\n"),
        std::string::npos);
    EXPECT_NE(text.find("Places:addLandscape(\"Satellite\", \"Default\""), std::string::npos);
    EXPECT_EQ(text.find("Empty"), std::string::npos);
    // In the file this reads "\x95\\\"quoted\\": the 0x5C trail byte is written as an escaped
    // backslash, so Lua reads the same byte back.
    EXPECT_NE(text.find("\"\x95\\\\\\\"quoted\\\\\""), std::string::npos) << "trail byte and quote escaped";

    PlaceList read;
    ASSERT_EQ(runPlaces(text, read), "");
    // Planet, Satellite and Planet.Earth; the file-less Mars landscape is absent.
    EXPECT_EQ(read.landscapeCount(), 3);
    store.removeLandscape("Planet.Mars.Empty"); // the one landscape without a file
    expectSameStore(store, read);
    // Places are written grouped by body, so Earth's two places come first and the Moon's is
    // third.
    EXPECT_EQ(read.placeAt(2)->key, "Satellite.Moon.Base") << "Earth, its Moon, then Mars";
}

TEST_F(PlaceListTest, CommittedPlacesFilesSurviveASave)
{
    for (const char* name : { "defaultplaces.dat", "defaultplaces_jp.dat" }) {
        SCOPED_TRACE(name);
        PlaceList first;
        // KIVORA_RUNTIME_DIR is pasted in front of the data folder as a string literal.
        ASSERT_EQ(runPlaces(readFile(std::string(KIVORA_RUNTIME_DIR "/data/") + name), first), "");
        EXPECT_EQ(first.placeCount(), 102);
        EXPECT_EQ(first.labelGroupCount(), 5);
        EXPECT_EQ(first.landscapeCount(), 7);
        const std::string path = files.path(name);
        ASSERT_TRUE(first.writeScript(path));
        PlaceList second;
        ASSERT_EQ(runPlaces(readFile(path), second), "");
        // The stores are compared rather than the texts, so the committed files may differ in
        // formatting from what writeScript produces.
        expectSameStore(first, second);
    }
}

TEST_F(PlaceListTest, LuaErrorInThePlacesFileKeepsWhatRan)
{
    const std::string script = "Places:addPlace(\"Planet.Earth.A\", \"A\", 1, 2, \"Default\", \"\");\n"
                               "Places:addPlace(\"Planet.Earth.B\", \"B\", 1, 2, \"Default\", \"\");\n"
                               "brokenLine();\n"
                               "Places:addPlace(\"Planet.Earth.C\", \"C\", 1, 2, \"Default\", \"\");\n";
    // The error text names the failing call; the two adds before it stay, and the add after it
    // never runs.
    EXPECT_NE(runPlaces(script, store).find("brokenLine"), std::string::npos);
    ASSERT_EQ(store.placeCount(), 2);
    EXPECT_EQ(store.placeAt(1)->key, "Planet.Earth.B");
}

TEST_F(PlaceListTest, FailedWriteKeepsWhatWasThere)
{
    store.addPlace("Planet.Earth.Here", "Here", 1.0f, 2.0f, "Default", "");
    // A target whose parent folder does not exist fails to write.
    EXPECT_FALSE(store.writeScript(files.path("missing-folder") + "/places.dat"));
    // The target is a folder: nothing is written over it, and no temporary file stays behind.
    const std::string folder = files.path("data/places.dat");
    // Writing a file inside it turns data/places.dat into a folder.
    files.write("data/places.dat/keep", "old");
    EXPECT_FALSE(store.writeScript(folder));
    EXPECT_EQ(readFile(folder + "/keep"), "old");
    // Counts only plain files in data, so a temporary file left next to the target would show up
    // here.
    EXPECT_EQ(QDir(QString::fromStdString(files.folder() + "data")).entryList(QDir::Files).size(), 0);
}

TEST_F(PlaceListTest, AddRules)
{
    // The first add creates the Default group; a place needs a resolvable key with a place part.
    store.addPlace("Planet.Earth", "No place part", 0.0f, 0.0f, "Default", "");
    // Both keys are rejected, yet the first add still created the Default group, as the next
    // checks show.
    store.addPlace("Planet.Pluto.X", "Unknown body", 0.0f, 0.0f, "Default", "");
    EXPECT_EQ(store.placeCount(), 0);
    ASSERT_EQ(store.labelGroupCount(), 1);
    EXPECT_EQ(store.labelGroupAt(0)->name, "Default");
    EXPECT_FLOAT_EQ(store.labelGroupAt(0)->markerSize, 0.03f);

    store.addPlace("Planet.Earth.A", "A", 1.0f, 2.0f, "Default", "");
    store.addPlace("Satellite.Moon.B", "B", 3.0f, 4.0f, "Default", "");
    // A repeated key replaces the text in place at index 0, while the name, taken from the key's
    // last part, stays "A".
    store.addPlace("Planet.Earth.A", "A again", 5.0f, 6.0f, "Default", "");
    ASSERT_EQ(store.placeCount(), 2);
    EXPECT_EQ(store.placeAt(0)->text, "A again");
    EXPECT_EQ(store.placeAt(0)->name, "A");
    EXPECT_EQ(store.placeAt(0)->bodyIndex, 2);
    EXPECT_EQ(store.placeAt(1)->bodyKind, LinkTarget::Satellite);
    // The second argument is the place to ignore, so a place's own key counts as free for it.
    EXPECT_FALSE(store.isPlaceNameFree("Planet.Earth.A", nullptr));
    EXPECT_TRUE(store.isPlaceNameFree("Planet.Earth.A", store.placeAt(0)));

    store.addLabelGroup("City", 0.1f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    // A repeated group name replaces the group's values without adding a second entry.
    store.addLabelGroup("City", 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(store.labelGroupCount(), 2);
    EXPECT_FLOAT_EQ(store.findLabelGroup("City")->markerSize, 0.2f);

    // An unresolvable kind is rejected; a kind-wide landscape gets bodyIndex -1, and the second
    // Satellite.Default add replaces the file.
    store.addLandscape("Nowhere", "X", "x.png", 1, 0, 0);
    store.addLandscape("Satellite", "Default", "a.png", 1, 0, 0);
    store.addLandscape("Satellite", "Default", "b.png", 1, 0, 0);
    ASSERT_EQ(store.landscapeCount(), 1);
    EXPECT_EQ(store.landscapeAt(0)->key, "Satellite.Default");
    EXPECT_EQ(store.landscapeAt(0)->bodyIndex, -1);
    EXPECT_EQ(store.landscapeAt(0)->file, "b.png");

    Place copy = *store.placeAt(1);
    copy.text = "replaced";
    // An out-of-range index and a null place change nothing; only the call at index 1 replaces.
    store.replacePlace(5, &copy);
    store.replacePlace(0, nullptr);
    store.replacePlace(1, &copy);
    EXPECT_EQ(store.placeAt(1)->text, "replaced");
    // Removing twice is harmless, and placeAt past the end returns nullptr.
    store.removePlace("Planet.Earth.A");
    store.removePlace("Planet.Earth.A");
    EXPECT_EQ(store.placeCount(), 1);
    EXPECT_EQ(store.placeAt(1), nullptr);
}

TEST_F(PlaceListTest, NumbersTheFileCannotHoldAddNothing)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each non-finite value is tried in each numeric position in turn.
    for (const float bad : { inf, -inf, nan }) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "label group number " << i << " = " << bad);
            float n[6] = { 0.03f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f };
            n[i] = bad;
            EXPECT_EQ(
                store.addLabelGroup("Bad", n[0], n[1], n[2], n[3], n[4], n[5]), PlaceAddResult::NotFinite);
            // The rejection happens before the Default group would be created.
            EXPECT_EQ(store.labelGroupCount(), 0) << "not even the Default group";
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "landscape number " << i << " = " << bad);
            float n[3] = { 1.0f, 0.0f, 0.0f };
            n[i] = bad;
            EXPECT_EQ(store.addLandscape("Planet.Earth", "Bad", "bad.png", n[0], n[1], n[2]),
                PlaceAddResult::NotFinite);
            EXPECT_EQ(store.landscapeCount(), 0);
        }
    }
    // A number beyond the float range in the file (found by fuzzing): it would have been written
    // as "inf", which Lua reads as an unset variable, so the saved file did not read back the same.
    ASSERT_EQ(
        runPlaces("Places:addLabelGroup(\"Default\", 0.03, 0.8, 1, 1, 1, 1);\n"
                  "Places:addLabelGroup(\"t\", 3333333333333333333333333333333333333318, 0, 0, 0, 0, 0);\n",
            store),
        "");
    // The oversized literal becomes infinity as a float and is rejected as NotFinite, leaving only
    // Default.
    EXPECT_EQ(store.labelGroupCount(), 1);
    const std::string path = files.path("data/places.dat");
    ASSERT_TRUE(store.writeScript(path));
    PlaceList read;
    ASSERT_EQ(runPlaces(readFile(path), read), "");
    // The write must not emit a bare "inf", which Lua would read as an unset variable.
    expectSameStore(store, read);
}

TEST_F(PlaceListTest, NegativeZeroIsWrittenAsZero)
{
    // Found by fuzzing: -0 beside 0 (a line's -0 and an argument it leaves out) was written as
    // "-0", and Lua 5.1 keeps one constant for 0 and -0 in a chunk, so the file read back with
    // every zero as -0 and was written differently the second time.
    store.addPlace("Planet.Earth.Zero", "Zero", -0.0f, 0.0f, "Default", "");
    // A -0 vertical scale beside zero arguments reproduces the case described above.
    store.addLandscape("Planet", "Zero", "z.png", -0.0f, 0.0f, 0.0f);
    const std::string path = files.path("data/places.dat");
    ASSERT_TRUE(store.writeScript(path));
    const std::string first = readFile(path);
    // No "-0" may appear anywhere, and the second write must be byte-identical to the first.
    EXPECT_EQ(first.find("-0"), std::string::npos) << first;
    PlaceList read;
    ASSERT_EQ(runPlaces(first, read), "");
    ASSERT_TRUE(read.writeScript(path));
    EXPECT_EQ(readFile(path), first);
}

TEST_F(PlaceListTest, PlaceAtPositionTakesTheTargetBodyWithinOneHundredthDegree)
{
    store.addPlace("Planet.Earth.A", "A", 139.5f, 35.6f, "Default", "");
    store.addPlace("Planet.Mars.B", "B", 10.0f, 10.0f, "Default", "");
    // placeAtPosition searches only the places on the target body, so Mars's B is never found from
    // here.
    links.target = links.resolveTarget("Planet.Earth");
    struct Case {
        float longitude, latitude;
        const char* found;
    };
    // Offsets of 0.0099 degrees stay within the hundredth-degree window; offsets of 0.011 fall
    // outside it, in longitude either way and in latitude.
    const Case cases[] = {
        { 139.5f, 35.6f, "Planet.Earth.A" }, { 139.5099f, 35.5901f, "Planet.Earth.A" },
        { 139.511f, 35.6f, nullptr }, { 139.489f, 35.6f, nullptr }, { 139.5f, 35.611f, nullptr },
        { 10.0f, 10.0f, nullptr }, // on another body
    };
    for (const Case& c : cases) {
        const Place* p = store.placeAtPosition(c.longitude, c.latitude);
        if (c.found) {
            ASSERT_NE(p, nullptr) << c.longitude << " " << c.latitude;
            EXPECT_EQ(p->key, c.found);
        } else {
            EXPECT_EQ(p, nullptr) << c.longitude << " " << c.latitude;
        }
    }
}

TEST_F(PlaceListTest, LandscapeChoiceGoesPlaceBodyDefaultThenKindDefault)
{
    store.addPlace("Planet.Earth.Tokyo", "Tokyo", 139.7f, 35.7f, "Default", "City");
    store.addPlace("Planet.Earth.Nowhere", "Nowhere", 0.0f, 0.0f, "Default", "Lost");
    links.target = links.resolveTarget("Planet.Earth.Tokyo");
    // With no landscapes stored there is nothing to choose.
    EXPECT_EQ(store.chooseLandscape(), nullptr);

    store.addLandscape("Planet", "Default", "planet.png", 1, 0, 0);
    store.addLandscape("Satellite", "Default", "satellite.png", 1, 0, 0);
    store.addLandscape("Planet.Earth", "Default", "earth.png", 1, 0, 0);
    store.addLandscape("Planet.Earth", "City", "city.png", 1, 0, 0);
    store.addLandscape("Planet.Mars", "City", "mars-city.png", 1, 0, 0);
    struct Case {
        const char* target;
        const char* file;
    };
    const Case cases[] = {
        { "Planet.Earth.Tokyo", "city.png" }, // the place's landscape on its body
        { "Planet.Earth.Nowhere", "earth.png" }, // its landscape is missing: the body's Default
        { "Planet.Earth", "earth.png" },
        { "Planet.Mars", "planet.png" }, // no Default on Mars: every planet's
        { "Satellite.Moon", "satellite.png" },
    };
    // The target is resolved again for each case, so chooseLandscape sees only that case's body
    // and place.
    for (const Case& c : cases) {
        links.target = links.resolveTarget(c.target);
        const Landscape* l = store.chooseLandscape();
        ASSERT_NE(l, nullptr) << c.target;
        EXPECT_EQ(l->file, c.file) << c.target;
    }
}

TEST_F(PlaceListTest, MoveToPlaceLandsOnTheGroundAndTurnsInSpace)
{
    store.addPlace("Planet.Earth.A", "A", 139.5f, 35.6f, "Default", "");
    links.target = links.resolveTarget("Planet.Earth");
    // An unknown key returns false and leaves the recorded landings and orientations empty.
    EXPECT_FALSE(store.moveToPlace("Planet.Earth.B", 3.0));

    // In planetarium mode the move lands on the ground, recorded with the place's longitude first.
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    EXPECT_TRUE(store.moveToPlace("Planet.Earth.A", 3.0));
    ASSERT_EQ(links.landings.size(), 1u);
    EXPECT_FLOAT_EQ(float(links.landings[0].first), 139.5f);

    // In space: at once without a duration, else a smooth turn handed to the scheduler.
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    // A zero duration sets the orientation at once to the horizon orientation for the place's
    // coordinates.
    EXPECT_TRUE(store.moveToPlace("Planet.Earth.A", 0.0));
    ASSERT_EQ(links.orientations.size(), 1u);
    EXPECT_TRUE(links.orientations[0].equals(links.horizonOrientation(2, 2, 139.5f, 35.6f, 180.0)));
    const std::size_t running = juvInterp::InterpManager::instance().runningCount();
    // With a duration, the turn is started as an interpolation in the scheduler and no orientation
    // is recorded directly.
    EXPECT_TRUE(store.moveToPlace("Planet.Earth.A", 3.0));
    EXPECT_EQ(juvInterp::InterpManager::instance().runningCount(), running + 1);
    EXPECT_EQ(links.orientations.size(), 1u);
    // The scheduler and the scene state are shared globals, so both are reset for the tests that
    // follow.
    juvInterp::InterpManager::instance().clear();
    resetSceneState();
}
