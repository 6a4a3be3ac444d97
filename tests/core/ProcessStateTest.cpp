// The one list of process-wide objects: one call puts every one of them back to its start.
#include "CatalogFakes.h"

#include <core/model/ColorSettings.h>
#include <core/model/DataFolders.h>
#include <core/render/RenderContext.h>
#include <foundation/Billboard.h>

namespace {

// Every process-wide value is moved off its start value, then a single resetProcessState must
// restore each one. The start values come from freshly built Settings, ViewParameters and
// SceneState rather than from literals.
TEST(ProcessState, OneCallResetsTheSceneModelTheHooksAndTheOtherValues)
{
    RecordingSender sender;
    CountingBodies bodies;
    settings().font.size = 3.0f;
    screenConfig().setScreenPose(Quaterniond(), Vector3d(1, 2, 3));
    viewParameters().setZoomDistance(5.0);
    viewpoint().setPosition(Vector3d(1, 1, 1));
    setPendingTime(2451000.0);
    setMovieFadingDuration(9.0f);
    setTrackballInput(1, 1, 1, 1);
    displayOptions().starFlags = 0;
    screenModes().screenMode = SCREEN_CHART;
    frameCountdown().remaining = 7;
    armZoomTriggers(true);
    setSceneServices({ nullptr, &bodies });
    setMirrorSender(&sender);
    setNetworkSlave(true);
    setDataFolder(DataFolder::Data, "elsewhere");
    drawnContext().jd = 1.0;
    setDisplayLanguage(DISPLAY_ENGLISH);

    resetProcessState();

    EXPECT_EQ(settings().font.size, Settings().font.size);
    EXPECT_EQ(screenConfig().screenPosition(), Vector3d());
    // The reset also republishes the screen's pose, so the published eye offset is zero again.
    EXPECT_EQ(screenPoseSetting().eyeOffsetNegated, Vector3d()) << "the screen publishes its pose again";
    EXPECT_EQ(viewParameters().zoom(), ViewParameters(screenConfig()).zoom());
    EXPECT_EQ(viewpoint().position(), Vector3d());
    EXPECT_FALSE(hasPendingTime());
    EXPECT_EQ(movieFadingDuration(), Settings().movie.fadingDuration);
    EXPECT_EQ(navigationInput().rotationX, 0.0f);
    EXPECT_TRUE(sceneState() == SceneState());
    EXPECT_EQ(frameCountdown().remaining, 0);
    EXPECT_FALSE(zoomTriggers()[0].armed);
    // The services no longer point at the local bodies object, which ends with the test.
    EXPECT_NE(sceneServices().bodies, &bodies);
    EXPECT_EQ(mirrorSender(), nullptr);
    EXPECT_FALSE(isNetworkSlave());
    EXPECT_EQ(dataFolder(DataFolder::Data).dir, "./data/");
    EXPECT_EQ(drawnContext().jd, 0.0);
    // English was set above, so Japanese here shows the language went back to its start value.
    EXPECT_EQ(displayLanguage(), DISPLAY_JAPANESE);
}

// The same single call empties the target, pick, scene-object, label and marker registries and
// uninstalls the planet lookup. It also returns the pick mode to MOUSEOVER and the camera target's
// duration to the value from vln_camera_target().
TEST(ProcessState, OneCallEmptiesTheRegistriesAndUninstallsTheCatalogueLookups)
{
    FakePlanets planets;
    installLookup(&planets);
    TargetRegistry::instance().add(TARGET_OTHER, "Far", 0, 1.0f, Vector3d(0, 0, -1));
    PickRegistry::instance().add(TARGET_OTHER, 0, 1, 1, 2, 2);
    PickRegistry::instance().setSelectMode(SELECT_NONE);
    registerSceneObject(ObjectRef(OBJECT_PLANET, 2));
    addNameLabel("Earth", ObjectRef(OBJECT_PLANET, 2), 0, 1.0f, 12.0f, 0.03f);
    addMarker(Vector3d(), 0);
    cameraTarget().duration = 9.0;

    resetProcessState();

    EXPECT_NE(&planetLookup(), &planets);
    EXPECT_EQ(TargetRegistry::instance().count(TARGET_OTHER), 0);
    EXPECT_EQ(PickRegistry::instance().entryCount(), 0);
    EXPECT_EQ(PickRegistry::instance().selectMode(), SELECT_MOUSEOVER);
    EXPECT_EQ(sceneObjectCount(), 0);
    EXPECT_EQ(nameLabelCount(), 0);
    EXPECT_EQ(markerCount(), 0);
    EXPECT_EQ(cameraTarget().duration, vln_camera_target().duration);
}

} // namespace
