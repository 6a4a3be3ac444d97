// The small bodies wired to the core as the program wires them: the core links register their
// labels, scene objects and targets in the core's registries, the core reaches them back through
// their look-ups, and the bodies' services move them and show spacecraft.

#include "tests/solarsystem/TestFiles.h"

#include <core/frame/ProcessState.h>
#include <core/model/CatalogLookups.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/NameLabels.h>
#include <core/registries/NavigationCommands.h>
#include <core/registries/SceneObjects.h>
#include <core/registries/TargetRegistry.h>
#include <foundation/Units.h>
#include <solarsystem/CometList.h>
#include <solarsystem/CoreSolarSystemLinks.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlaceLookups.h>
#include <solarsystem/SmallBodyLookups.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SolarSystemServices.h>
#include <solarsystem/SpacecraftList.h>

#include <gtest/gtest.h>

using namespace sstest;

namespace {

class CoreLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProcessState();
        setSolarSystemLinks(links.get());
        installSmallBodyLookups(model, drawers);
        SceneServices services = sceneServices();
        services.bodies = &bodyServices;
        setSceneServices(services);
    }
    void TearDown() override
    {
        setSolarSystemLinks(nullptr);
        resetProcessState();
    }

    SolarSystemModel model;
    SolarSystemDrawers drawers { model };
    std::unique_ptr<SolarSystemLinks> links = makeCoreSolarSystemLinks(model);
    SolarSystemServices bodyServices { model };
    FixtureFolder files;
};

} // namespace

TEST_F(CoreLinks, CometRegistersInTheCoreAndAnswersThroughItsLookup)
{
    CometList& comets = model.comets;
    ASSERT_TRUE(comets.loadOrbitFile(files.write("p.dat", "Name: Para\nTp: 20000101.5\nq: 0.5\ne: 1\n")));
    ASSERT_EQ(comets.count(), 1);

    // The label and the comet are scene objects; the label belongs to the comet.
    ASSERT_EQ(sceneObjectCount(), 2);
    EXPECT_EQ(sceneObjectAt(0).type, OBJECT_NAME_LABEL);
    EXPECT_EQ(sceneObjectAt(1).type, OBJECT_COMET);
    const int label = comets.cometAt(0).labelIndex;
    ASSERT_EQ(nameLabelCount(), 1);
    EXPECT_EQ(label, 0);
    EXPECT_EQ(nameLabelAt(label)->ref.type, OBJECT_COMET);
    EXPECT_EQ(nameLabelText(label), "Para");

    // The target resolves, and its position and information come from the list.
    bodyServices.setSceneTime(2451545.0, true);
    const TargetRef target = TargetRegistry::instance().resolve("Comet.Para");
    ASSERT_EQ(target.kind(), TARGET_COMET);
    EXPECT_EQ(target.index(), 0);
    const Vector3d p = comets.positionOf(0);
    EXPECT_GT(p.length(), 0.0);
    EXPECT_EQ(target.position(), p);
    EXPECT_EQ(sceneObjectAt(1).position(), p);
    EXPECT_EQ(nameLabelPosition(label), p);
    EXPECT_EQ(target.information(), comets.informationText(0));
    EXPECT_FALSE(target.information().empty());

    // The core links resolve targets back for the places store and the camera.
    const LinkedTarget linked = solarSystemLinks().resolveTarget("Comet.Para");
    EXPECT_EQ(linked.kind, LinkTarget::Comet);
    EXPECT_EQ(linked.index, 0);
    EXPECT_EQ(linked.name, "Comet.Para");
    EXPECT_EQ(solarSystemLinks().resolveTarget("Comet.Nothing").kind, LinkTarget::None);
}

TEST_F(CoreLinks, BodiesMoveWithTheSceneTimeAndSkipTinySteps)
{
    CometList& comets = model.comets;
    ASSERT_TRUE(comets.loadOrbitFile(files.write("p.dat", "Name: Para\nTp: 20000101.5\nq: 0.5\ne: 1\n")));
    SpacecraftList& craft = model.spacecraft;
    files.write("craft/a.trj", trajectoryBytes({ { 2451545.0, 1, 0, 0 }, { 2451565.0, 2, 0, 0 } }));
    files.write("craft/alpha.dat", "Name: Alpha\nDisplayName: Alpha probe\nOrbit: a.trj\n");
    FolderPath folder;
    folder.set(files.folder() + "craft");
    ASSERT_EQ(craft.loadFolder(folder, model.models), 1);

    const struct {
        double jd;
        bool force;
        bool moves;
    } steps[] = {
        { 2451545.0, false, true }, // the first update
        { 2451550.0, false, true }, { 2451550.0 + 1e-8, false, false }, // below 0.01 s
        { 2451550.0 + 1e-8, true, true }, // forced
    };
    Vector3d before = comets.positionOf(0);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.jd);
        bodyServices.setSceneTime(s.jd, s.force);
        EXPECT_EQ(comets.positionOf(0) != before, s.moves);
        before = comets.positionOf(0);
    }
    // The spacecraft moved with them (a quarter of its way from 1 to 2 AU).
    Vector3d at;
    craft.positionAt(0, at);
    EXPECT_NEAR(at.x / double(AU_PC), 1.25, 1e-9);

    // The target registry names the spacecraft by its target name and shows its shown name;
    // its position is the list's.
    TargetRegistry::instance().build();
    const TargetRef alpha = TargetRegistry::instance().resolve("Spacecraft.Alpha");
    ASSERT_EQ(alpha.kind(), TARGET_SPACECRAFT);
    EXPECT_EQ(alpha.position(), at);
    EXPECT_EQ(ObjectRef(OBJECT_SPACECRAFT, 0).position(), at);

    // The core's setter shows it through the bodies' services; an index past the end changes nothing.
    setSpacecraftShown(0, true);
    EXPECT_TRUE(craft.anyVisible());
    setSpacecraftShown(5, false);
    EXPECT_TRUE(craft.anyVisible());
    setSpacecraftShown(0, false);
    EXPECT_FALSE(craft.anyVisible());
}

TEST_F(CoreLinks, PlacesReachTheCoreByTheirTargetNames)
{
    TargetRegistry& targets = TargetRegistry::instance();
    targets.add(TARGET_PLANET, "Mars", 3, 1.0f, {});
    targets.add(TARGET_PLANET, "Earth", 2, 1.0f, {});
    PlaceList& store = model.places;
    store.addPlace("Planet.Earth.Kyoto", "Kyoto", 135.77f, 35.01f, "", "");
    store.addPlace("Planet.Mars.Kyoto", "Mars Kyoto", 10.0f, 20.0f, "", "");
    ASSERT_EQ(store.placeCount(), 2);
    installPlaceLookup(model.places);

    // The camera target's place: its longitude and latitude on its own body.
    const TargetRef kyoto = targets.resolve("Planet.Earth.Kyoto");
    ASSERT_EQ(kyoto.kind(), TARGET_PLANET);
    EXPECT_EQ(kyoto.subName(), "Kyoto");
    LonLat where;
    ASSERT_TRUE(placeLookup().findPlace(kyoto.name(), where));
    EXPECT_EQ(where.longitude, double(135.77f));
    EXPECT_EQ(where.latitude, double(35.01f));
    ASSERT_TRUE(placeLookup().findPlace("Planet.Mars.Kyoto", where));
    EXPECT_EQ(where.longitude, 10.0);
    EXPECT_FALSE(placeLookup().findPlace("Planet.Earth.Nowhere", where));

    // The place at a landing point, within 0.01 degree, on the camera target's body only.
    cameraTarget().target = targets.resolve("Planet.Earth");
    const struct {
        double longitude, latitude;
        const char* name;
    } points[] = {
        { 135.77, 35.01, "Kyoto" }, { 135.775, 35.005, "Kyoto" }, { 135.79, 35.01, "" },
        { 135.77, 34.99, "" }, { 10.0, 20.0, "" }, // Mars's place
    };
    for (const auto& p : points)
        EXPECT_EQ(placeLookup().placeNameAt(p.longitude, p.latitude), p.name)
            << p.longitude << " " << p.latitude;

    // On the ground the place moves the standing point; landing at it names the place.
    screenModes().cameraMode = CAMERA_PLANETARIUM;
    placeLookup().moveToPlace("Planet.Earth.Kyoto", 0.0);
    EXPECT_EQ(screenModes().landingLongitude, 135.77f);
    EXPECT_EQ(screenModes().landingLatitude, 35.01f);
    placeLookup().moveToPlace("Planet.Earth.Nowhere", 0.0);
    EXPECT_EQ(screenModes().landingLongitude, 135.77f);
    cameraTarget().target = targets.resolve("Planet.Earth");
    ASSERT_TRUE(setLandingPosition(135.77, 35.01));
    EXPECT_EQ(cameraTarget().target.name(), "Planet.Earth.Kyoto");
}
