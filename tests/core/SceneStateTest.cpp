// The mirrored setters of the scene state: what each applies, what each sends, what is refused,
// the derived values, the scene reset's message sequence and the apply side of a slave.
#include "SceneTestSupport.h"

#include <core/scene/SpaceScene.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Strings = std::vector<std::string>;

// One setter under test: its call, the exact messages it must send in order while mirroring, and a
// check that its value reached the state or service it changes.
struct SetterCase {
    const char* name;
    std::function<void()> call;
    Strings sent;
    std::function<bool()> applied;
};

class SceneStateTest : public SceneFixture { };

// `s` refers to the fixture's scene state, which the [&] checks read after each SetUp. The
// messages read "kind slot value", and some values are derived, such as -30° being sent as 330.
std::vector<SetterCase> setterCases()
{
    SceneState& s = sceneState();
    // Showing the pointer first sends its position at (0, 0, screenZ), so the expected message is
    // built from the geometry.
    const std::string screenZ = num(screenConfig().geometry().screenZ);
    return {
        { "stereo type", [] { setStereoType(2); }, { "byte 0 2" }, [&] { return s.stereoOutputType == 2; } },
        { "setup item", [] { setSetupItem(1); }, { "byte 1 1" }, [&] { return s.setupItem == 1; } },
        { "shadow flags", [] { setShadowFlags(3); }, { "byte 3 3" }, [&] { return s.shadowFlags == 3; } },
        { "star flags", [] { setStarFlags(13); }, { "byte 4 13" }, [&] { return s.starFlags == 13; } },
        { "constellation flags", [] { setConstellationFlags(6); }, { "byte 5 6" },
            [&] { return s.constellationFlags == 6; } },
        { "galaxy flags", [] { setGalaxyFlags(7); }, { "byte 6 7" }, [&] { return s.galaxyFlags == 7; } },
        { "star marking", [] { setStarMarkingType(2); }, { "byte 7 2" }, [&] { return s.starMarking == 2; } },
        { "atmosphere", [] { setAtmosphereMode(1); }, { "byte 8 1" }, [&] { return s.atmosphereMode == 1; } },
        { "terrain step", [] { setTopoAmplification(4); }, { "byte 9 4" },
            [&] { return s.topoAmplificationStep == 4; } },
        { "landing mode", [] { setLandingMode(1); }, { "byte 10 1" }, [&] { return s.landingMode == 1; } },
        { "Oort cloud", [] { setOortCloudVisible(false); }, { "byte 11 0" },
            [&] { return !s.oortCloudVisible; } },
        { "Virgo mark", [] { setVirgoClusterMark(true); }, { "byte 12 1" },
            [&] { return s.virgoClusterMark; } },
        { "Milky Way", [] { setMilkyWayType(3); }, { "byte 13 3" }, [&] { return s.milkyWayType == 3; } },
        { "equatorial grid", [] { setEquatorialGrid(true); }, { "byte 14 1" },
            [&] { return s.equatorialGrid; } },
        { "ecliptic grid", [] { setEclipticGrid(true); }, { "byte 15 1" }, [&] { return s.eclipticGrid; } },
        { "horizontal grid", [] { setHorizontalGrid(true); }, { "byte 16 1" },
            [&] { return s.horizontalGrid; } },
        { "galactic grid", [] { setGalacticGrid(true); }, { "byte 17 1" }, [&] { return s.galacticGrid; } },
        { "scale grids", [] { setScaleGrids(2); }, { "byte 18 2" }, [&] { return s.scaleGrids == 2; } },
        { "NGC", [] { setNgcVisible(true); }, { "byte 19 1" }, [&] { return s.ngcVisible; } },
        { "head light", [] { setHeadLight(true); }, { "byte 20 1" }, [&] { return s.headLight; } },
        { "place pointer", [] { setPlacePointer(false); }, { "byte 21 0" },
            [&] { return !s.placePointerVisible; } },
        { "language", [] { changeDisplayLanguage(2); }, { "byte 22 2" },
            [] { return displayLanguage() == DISPLAY_ENGLISH; } },
        { "date overlay", [] { setTimeInfoVisible(false); }, { "byte 23 0" },
            [] { return !timeStepState().infoVisible; } },
        { "time step", [] { setTimeStep(6); }, { "byte 24 6" },
            [] { return timeStepState().step == 6 && timeStepState().length == 31.0; } },
        { "real time", [] { setRealTimeMode(true); }, { "byte 25 1" }, [] { return realTimeFlag(); } },
        { "chart", [] { showChart(2); }, { "byte 27 2" },
            [&] { return s.screenMode == SCREEN_CHART && s.chartIndex == 2; } },
        { "pointer shown", [] { setPointerVisible(true); }, { "raw 0 0,0," + screenZ, "byte 28 1" },
            [&] {
                // Showing the pointer both switches the screen mode and places the pointer on the
                // screen plane.
                return s.screenMode == SCREEN_POINTER
                    && s.pointerPosition.z == screenConfig().geometry().screenZ;
            } },
        { "subtitles", [] { setSubtitlesVisible(true); }, { "byte 30 1" },
            [&] { return s.subtitlesVisible; } },
        { "application info", [] { setApplicationInfoVisible(true); }, { "byte 31 1" },
            [&] { return s.applicationInfoVisible; } },
        { "version info", [] { setVersionInfoVisible(true); }, { "byte 32 1" },
            [&] { return s.versionInfoVisible; } },
        { "debug info", [] { setDebugInfoVisible(true); }, { "byte 33 1" },
            [&] { return s.debugInfoVisible; } },
        { "view info", [] { setViewInfoVisible(true); }, { "byte 34 1" }, [&] { return s.viewInfoVisible; } },
        { "help info", [] { setHelpInfoVisible(true); }, { "byte 35 1" }, [&] { return s.helpInfoVisible; } },
        { "countdown", [] { setFrameCountdown(3, 120, 2); }, { "byte 39 3", "int 1 120" },
            [] { return frameCountdown().remaining == 120 && frameCountdown().framesPerStep == 2; } },
        { "titles", [] { setTitlesVisible(true); }, { "byte 40 1" },
            [&] { return s.screenMode == SCREEN_TITLE; } },
        { "title kind", [] { setTitleKind(2); }, { "byte 41 2" }, [&] { return s.titleKind == 2; } },
        { "display flag", [] { setDisplayFlag(2, DISPLAY_LABELS, false); }, { "flags 0 2 13" },
            [] { return !testDisplayFlag(2, DISPLAY_LABELS); } },
        { "display toggle", [] { toggleDisplayFlag(0, DISPLAY_AXES); }, { "flags 0 0 119" },
            [] { return testDisplayFlag(0, DISPLAY_AXES); } },
        { "subtitle index", [] { setSubtitleIndex(4); }, { "int 3 4" },
            [&] { return s.subtitleIndex == 4; } },
        { "star brightness", [] { setStarBrightness(2.0f); }, { "float 0 2" },
            [] { return sceneServices().stars->brightness() == 2.0f; } },
        { "field of view", [] { setFieldOfViewMirrored(30.0f); }, { "float 1 30" },
            [] { return viewParameters().fieldOfView() == 30.0f; } },
        { "menu angle", [] { setMenuAngle(-30.0f); }, { "float 2 330" },
            [&] { return s.menuAngle == 330.0f; } },
        { "menu fade", [] { setMenuFade(0.5f); }, { "float 3 0.5" }, [] { return menuFadeValue() == 0.5f; } },
        { "media fade", [] { setMediaFade(0.25f); }, { "float 4 0.25" },
            [] { return mediaFadeValue() == 0.25f; } },
        { "scene fade", [] { setSceneFade(0.75f); }, { "float 5 0.75" },
            [] { return sceneFadeValue() == 0.75f; } },
        { "font scale", [] { setFontScale(2.0f); }, { "float 6 2" },
            [&] { return s.screenFontScale == 2.0f; } },
        { "stereo separation", [] { setStereoSeparation(8.0f); }, { "float 7 8" },
            [] { return screenConfig().stereoSeparation() == 8.0f; } },
        { "zoom", [] { setZoom(1.5); }, { "double 0 1.5" }, [] { return viewParameters().zoom() == 1.5; } },
        { "zoom read back", [] { setZoom(1e20); }, { "double 0 " + num(MAX_ZOOM) },
            [] { return viewParameters().zoom() == MAX_ZOOM; } },
        { "JD", [] { setJD(2451545.25); }, { "double 1 2451545.25" },
            [] { return hasPendingTime() && pendingTime() == 2451545.25; } },
        { "step value", [] { setTimeStepValue(0.5); }, { "double 2 0.5" },
            [] { return timeStepState().step == STEP_VALUE && timeStepState().length == 0.5; } },
        { "camera target", [] { setCameraTarget("Planet.Mars"); }, { "text 0 Planet.Mars" },
            [] { return true; } },
        { "animated target", [] { setCameraTargetAnimated("Star.Vega", 8.0, 1); },
            { "double 3 8", "byte 43 1", "text 1 Star.Vega" },
            [] {
                // An animated target first sends the duration and zoom mode, then the name, and
                // the camera service must hold both values.
                return sceneServices().camera->duration() == 8.0 && sceneServices().camera->zoomMode() == 1;
            } },
        { "free target", [] { setFreeTargetPosition(1, 2, 3); }, { "vector 0 1,2,3" }, [] { return true; } },
        { "media frame", [] { setMediaFrame(1234); }, { "int64 0 1234" }, [] { return true; } },
        { "pointer position", [] { setPointerPosition(10, 20, 300); }, { "raw 0 10,20,300" },
            [&] { return s.pointerPosition == Vector3f(10, 20, 300); } },
        { "spacecraft", [] { setSpacecraftShown(3, true); }, { "raw 1 3,1" }, [] { return true; } },
        { "view rotation", [] { setViewRotation(Quaterniond(0, 1, 0, 0)); }, { "raw 2 0,1,0,0" },
            [] { return screenConfig().viewRotation() == Quaterniond(0, 1, 0, 0); } },
        { "planet scale",
            [] {
                setPlanetScale({ 500, 1, 20, 1 });
            },
            { "raw 3 500,1,20,1" }, [] { return sceneServices().bodies->planetScale()[0] == 500.0f; } },
        { "setup enter", [] { setupModeEnter(); }, { "cmd 5" },
            [&] { return s.screenMode == SCREEN_SETUP; } },
        { "setup leave", [] { setupModeLeave(); }, { "cmd 6" },
            [&] { return s.screenMode == SCREEN_SCENE; } },
        { "main menu", [] { openMainMenu(); }, { "cmd 7", "float 3 0" },
            [&] { return s.screenMode == SCREEN_MENU; } },
        { "close media", [] { closeMedia(); }, { "cmd 10", "float 5 0" },
            [] { return mediaFadeValue() == 1.0f && sceneFadeValue() == 0.0f; } },
        { "pause media", [] { pauseMedia(); }, { "int64 0 0" }, [] { return true; } },
        { "play media", [] { playMedia(); }, { "cmd 11" },
            [] { return sceneServices().media->isPlaying(); } },
        { "media to start", [] { mediaToStart(); }, { "cmd 12" }, [] { return true; } },
        { "media to stop", [] { mediaToStop(); }, { "cmd 13" }, [] { return true; } },
        // No menu level is open: back to the scene.
        { "close chart", [] { closeChart(); }, { "cmd 15" }, [&] { return s.screenMode == SCREEN_SCENE; } },
        { "view", [] { mirrorView(); }, { "camera" }, [] { return true; } },
        { "view angles", [] { mirrorViewAngles(); }, { "angles 180 22.5" }, [] { return true; } },
    };
}

// Each setter runs twice, once with the sender and once after it is removed. SetUp() is rerun
// before every case so each one starts from the fixture's defaults with an empty message list.
TEST_F(SceneStateTest, EverySetterAppliesAndSendsOneMessageOfItsKindWhileMirroring)
{
    for (const bool mirroring : { true, false }) {
        for (const SetterCase& c : setterCases()) {
            SetUp();
            // Clearing the sender after SetUp makes the setters act locally, so the state must
            // change while nothing is sent.
            if (!mirroring)
                setMirrorSender(nullptr);
            c.call();
            EXPECT_EQ(sender.messages, mirroring ? c.sent : Strings())
                << c.name << (mirroring ? "" : " (off)");
            EXPECT_TRUE(c.applied()) << c.name << (mirroring ? "" : " (off)");
        }
    }
}

// Each refused call returns false and leaves the scene, time step, zoom, field of view and
// language as they were, with no pending time, no messages and no star-label rebuild.
TEST_F(SceneStateTest, RefusedValuesChangeNothingAndSendNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // With the fake camera refusing, setCameraTarget fails before anything is sent.
    camera.acceptTarget = false;
    // The boundaries come from the accepted cases: time steps stop before 11, terrain steps run 0
    // to 4, classes 0 to 4 exist, and language 2 is taken while 3 is refused.
    const std::vector<std::pair<const char*, std::function<bool()>>> refused {
        { "time step -1", [] { return setTimeStep(-1); } },
        { "time step 11", [] { return setTimeStep(11); } },
        { "terrain step 5", [] { return setTopoAmplification(5); } },
        { "terrain step -1", [] { return setTopoAmplification(-1); } },
        { "display class 5", [] { return setDisplayFlag(5, DISPLAY_LABELS, true); } },
        { "display class -1", [] { return toggleDisplayFlag(-1, DISPLAY_LABELS); } },
        { "display byte class 7", [] { return setDisplayFlags(7, 0); } },
        { "language 3", [] { return changeDisplayLanguage(3); } },
        { "menu selection without a menu", [] { return setMenuSelection(0); } },
        { "JD NaN", [=] { return setJD(nan); } },
        { "JD infinite", [=] { return setJD(-inf); } },
        { "zoom NaN", [=] { return setZoom(nan); } },
        { "zoom infinite", [=] { return setZoom(inf); } },
        { "zoom 0", [] { return setZoom(0.0); } },
        { "step value NaN", [=] { return setTimeStepValue(nan); } },
        { "field of view NaN", [=] { return setFieldOfViewMirrored(float(nan)); } },
        { "target refused", [] { return setCameraTarget("Planet.Mars"); } },
    };
    for (const auto& [name, call] : refused) {
        // Snapshots are taken before each call, so a partial write by a refused setter would show
        // up in the comparisons.
        const SceneState before = sceneState();
        const TimeStepState time = timeStepState();
        const double zoom = viewParameters().zoom();
        const float fov = viewParameters().fieldOfView();
        const DisplayLanguage language = displayLanguage();
        EXPECT_FALSE(call()) << name;
        EXPECT_TRUE(sceneState() == before) << name;
        EXPECT_TRUE(timeStepState() == time) << name;
        EXPECT_EQ(viewParameters().zoom(), zoom) << name;
        EXPECT_EQ(viewParameters().fieldOfView(), fov) << name;
        EXPECT_EQ(displayLanguage(), language) << name;
        EXPECT_FALSE(hasPendingTime()) << name;
        EXPECT_TRUE(sender.messages.empty()) << name;
        EXPECT_EQ(stars.rebuilds, 0) << name;
    }
}

// What a slave refuses is not sent: a star brightness the stars do not take (like the catalogue,
// which keeps a finite positive one), a spacecraft index the message's byte cannot carry.
TEST_F(SceneStateTest, ValuesAReceiverRefusesAreNotSent)
{
    // This star service keeps only finite positive brightnesses. Whatever it ignores must not be
    // mirrored, so the setter has to send the value it reads back.
    struct CatalogueStars : StarServices {
        void setBrightness(float factor) override
        {
            if (std::isfinite(factor) && factor > 0.0f)
                StarServices::setBrightness(factor);
        }
    } catalogue;
    // Services are swapped through a copy, so only the stars change and the other fakes stay in
    // place.
    SceneServices services = sceneServices();
    services.stars = &catalogue;
    setSceneServices(services);
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::function<void()> call;
        Strings sent;
        float kept;
    } cases[] = {
        { "2", [] { setStarBrightness(2.0f); }, { "float 0 2" }, 2.0f },
        { "0", [] { setStarBrightness(0.0f); }, {}, 2.0f },
        { "-1", [] { setStarBrightness(-1.0f); }, {}, 2.0f },
        { "NaN", [] { setStarBrightness(std::numeric_limits<float>::quiet_NaN()); }, {}, 2.0f },
        { "infinite", [=] { setStarBrightness(inf); }, {}, 2.0f },
        { "scaled past the float range", [] { scaleStarBrightness(3e38f); }, {}, 2.0f },
        { "scaled", [] { scaleStarBrightness(0.5f); }, { "float 0 1" }, 1.0f },
    };
    for (const auto& c : cases) {
        sender.messages.clear();
        c.call();
        EXPECT_EQ(sender.messages, c.sent) << c.what;
        EXPECT_EQ(catalogue.brightness(), c.kept) << c.what;
    }

    const struct {
        int index;
        Strings sent;
    } spacecraft[]
        = { { 0, { "raw 1 0,1" } }, { 255, { "raw 1 255,1" } }, { 256, {} }, { 300, {} }, { -1, {} } };
    for (const auto& c : spacecraft) {
        sender.messages.clear();
        setSpacecraftShown(c.index, true);
        EXPECT_EQ(sender.messages, c.sent) << c.index;
    }
}

TEST_F(SceneStateTest, DerivedValuesAreSentAsApplied)
{
    // Angles below 0 get one turn added and angles above 360 get one turn removed, so -30 becomes
    // 330 and 400 becomes 40. Both 0 and 360 stay as given. The stored value is the one sent.
    const std::vector<std::pair<float, float>> angles { { -30, 330 }, { 400, 40 }, { 360, 360 }, { 0, 0 } };
    for (const auto& [given, stored] : angles) {
        sender.messages.clear();
        setMenuAngle(given);
        EXPECT_EQ(sceneState().menuAngle, stored) << given;
        EXPECT_EQ(sender.messages, Strings { "float 2 " + num(stored) }) << given;
    }
    // More than one turn out after the one turn added or taken away: refused.
    for (const float far : { 800.0f, -400.0f }) {
        sender.messages.clear();
        EXPECT_FALSE(setMenuAngle(far));
        EXPECT_EQ(sceneState().menuAngle, 0.0f) << far;
        EXPECT_TRUE(sender.messages.empty()) << far;
    }

    // Scaling multiplies the current brightness, here 2 × 1.5 = 3, and sends the product, not the
    // factor.
    setStarBrightness(2.0f);
    sender.messages.clear();
    scaleStarBrightness(1.5f);
    EXPECT_EQ(stars.brightness(), 3.0f);
    EXPECT_EQ(sender.messages, Strings { "float 0 3" });
}

TEST_F(SceneStateTest, TimeStepTableHasElevenUnits)
{
    // These are lengths in days: 10 seconds, 1 minute, 10 minutes, an hour, a day, a week, 31
    // days, and 1, 10 and 100 years of 365 days. The last entry is 0.
    const double days[11] = { 1.0 / 8640, 1.0 / 1440, 1.0 / 144, 1.0 / 24, 1, 7, 31, 365, 3650, 36500, 0 };
    for (int unit = 0; unit <= STEP_VALUE; ++unit) {
        setTimeStepValue(5.0);
        ASSERT_TRUE(setTimeStep(unit)) << unit;
        EXPECT_EQ(timeStepState().step, unit);
        EXPECT_DOUBLE_EQ(timeStepState().length, days[unit]) << unit;
    }
}

// A rebuild happens only when a label bit changes: star bit 8 (Bayer), constellation bit 8
// (boundaries) or the display language. The visible bit, constellation lines and an unchanged byte
// leave the labels alone.
TEST_F(SceneStateTest, StarLabelsAreRebuiltOnlyWhenALabelBitChanges)
{
    const struct {
        const char* name;
        std::function<void()> call;
        int rebuilds;
    } cases[] = {
        { "star Bayer bit", [] { setStarFlags(uint8_t(sceneState().starFlags ^ 8)); }, 1 },
        { "star visible bit", [] { setStarFlags(uint8_t(sceneState().starFlags ^ 1)); }, 0 },
        { "star flags unchanged", [] { setStarFlags(sceneState().starFlags); }, 0 },
        { "constellation boundaries", [] { setConstellationFlags(8); }, 1 },
        { "constellation lines", [] { setConstellationFlags(2); }, 0 },
        { "display language", [] { changeDisplayLanguage(DISPLAY_JAPANESE_RUBY); }, 1 },
    };
    for (const auto& c : cases) {
        // SetUp() resets the rebuild counter and the flags, so each case counts only its own
        // change.
        SetUp();
        c.call();
        EXPECT_EQ(stars.rebuilds, c.rebuilds) << c.name;
    }
}

TEST_F(SceneStateTest, StartupDisplayFlagsAddCityLightsToThePlanetsAndAreNotSent)
{
    // The start-up bytes are applied locally and never mirrored.
    initDisplayFlags();
    EXPECT_EQ(sceneState().displayFlags, (std::array<uint8_t, DISPLAY_CLASS_COUNT> { 103, 15, 15, 15, 15 }));
    EXPECT_TRUE(sender.messages.empty());
}

TEST_F(SceneStateTest, MilkyWayTypeOnlyChangesAndReloadsWhenDifferent)
{
    // Clearing the reload mark first means a mark seen later must come from setMilkyWayType.
    milkyWaySphere().chooseTexture(); // no context: nothing loads, the mark is cleared
    // Setting the type it already has does nothing: no message and no reload.
    setMilkyWayType(1);
    EXPECT_TRUE(sender.messages.empty());
    EXPECT_FALSE(milkyWaySphere().reloadPending());
    setMilkyWayType(2);
    EXPECT_EQ(sender.messages, Strings { "byte 13 2" });
    EXPECT_TRUE(milkyWaySphere().reloadPending());
}

TEST_F(SceneStateTest, CameraTargetsGoToTheCameraAndAreSentOnlyWhenTaken)
{
    // Even a refused target reaches the camera, which is why "target Planet.Mars" is logged twice
    // below. Only the accepted one is sent.
    camera.acceptTarget = false;
    EXPECT_FALSE(setCameraTarget("Planet.Mars"));
    EXPECT_TRUE(sender.messages.empty());
    camera.acceptTarget = true;
    EXPECT_TRUE(setCameraTarget("Planet.Mars"));
    // The fake logs a fly call with the name, -1, the duration and the zoom mode.
    setCameraTargetAnimated("Planet.Jupiter", 6.0, 0);
    EXPECT_EQ(camera.calls,
        (Strings { "target Planet.Mars", "target Planet.Mars", "fly Planet.Jupiter -1 with 6 0" }));
}

TEST_F(SceneStateTest, MenuCommandsFollowTheOpenLevels)
{
    // With no level open, closing and entering do nothing and send nothing.
    closeMenu();
    enterMenuItem();
    EXPECT_TRUE(sender.messages.empty()) << "no level open";

    openMainMenu();
    // The fake main menu has three children, so selections run 0 to 2. An accepted selection sends
    // "byte 42".
    EXPECT_TRUE(setMenuSelection(2));
    EXPECT_FALSE(setMenuSelection(3)) << "only three children";
    // Entering an item resets the menu fade and sends "cmd 9". The first close then leaves a level
    // open and stays in the menu, and the second returns to the scene.
    enterMenuItem();
    closeMenu();
    EXPECT_EQ(sceneState().screenMode, SCREEN_MENU);
    closeMenu();
    EXPECT_EQ(sceneState().screenMode, SCREEN_SCENE);
    EXPECT_EQ(menu.levels, 0);
    EXPECT_EQ(sender.messages,
        (Strings { "cmd 7", "float 3 0", "byte 42 2", "float 3 0", "cmd 9", "cmd 8", "cmd 8" }));
}

TEST_F(SceneStateTest, ImagesReturnToTheScreenModeTheyOpenedFrom)
{
    showChart(1);
    // An image index the media service lacks is refused and leaves the chart on screen.
    EXPECT_FALSE(showImageItem(5));
    EXPECT_EQ(sceneState().screenMode, SCREEN_CHART);
    // The first image remembers the chart as its return mode. A second image opened over it keeps
    // that mode instead of recording the image mode.
    EXPECT_TRUE(showImageItem(0));
    EXPECT_TRUE(showImageItem(1)) << "a second image keeps the first return mode";
    EXPECT_EQ(sceneState().screenMode, SCREEN_IMAGE);
    closeImage();
    EXPECT_EQ(sceneState().screenMode, SCREEN_CHART);
}

TEST_F(SceneStateTest, TimeToEveningIsTwentyHoursLocalTimeOfTheZonedDate)
{
    // With the zone at +9 hours, 20:00 local is 11:00 UT, and the local date decides which evening
    // is meant.
    settings().timeZone.hours = 9.0f;
    const struct {
        double now;
        double evening;
    } cases[] = {
        // 03:00 UT is 12:00 local on the 13th; 20:00 local is 11:00 UT.
        { julianDayFromDate(2026, 12, 13, 3, 0, 0), julianDayFromDate(2026, 12, 13, 11, 0, 0) },
        // 16:00 UT is already 01:00 of the 14th in the zone.
        { julianDayFromDate(2026, 12, 13, 16, 0, 0), julianDayFromDate(2026, 12, 14, 11, 0, 0) },
    };
    for (const auto& c : cases) {
        wallClock = c.now;
        EXPECT_NEAR(eveningJulianDay(), c.evening, 1e-8);
        // Each call sets the pending time and sends one message, so two cases send two.
        setTimeToEvening();
        EXPECT_NEAR(pendingTime(), c.evening, 1e-8);
    }
    EXPECT_EQ(sender.messages.size(), 2u);
}

TEST_F(SceneStateTest, CurrentTimeIsTheWallClockExceptOnASlave)
{
    // Only a master takes the wall clock. A slave leaves the time to its master, so nothing is
    // pending.
    setCurrentTime();
    EXPECT_EQ(pendingTime(), wallClock);
    EXPECT_EQ(sender.messages, Strings { "double 1 " + num(wallClock) });

    SetUp();
    setNetworkSlave(true);
    setCurrentTime();
    EXPECT_FALSE(hasPendingTime());
}

TEST_F(SceneStateTest, ResetViewSendsTheGoldenSequence)
{
    settings().timeZone.hours = 9.0f;
    wallClock = julianDayFromDate(2026, 12, 13, 3, 0, 0);
    const std::string evening = num(julianDayFromDate(2026, 12, 13, 11, 0, 0));
    // The messages every show mode sends in this order. Afterwards each mode appends its own tail:
    // planet scales, the Oort cloud, galaxy bytes, a time step or a language byte.
    const Strings common {
        "camera",
        "angles 0 22.5",
        "float 1 45",
        "float 0 1",
        "byte 23 0",
        "byte 15 0",
        "byte 14 0",
        "double 1 " + evening,
        "byte 24 2",
        "flags 0 0 37",
        "flags 0 1 15",
        "flags 0 2 15",
        "flags 0 3 15",
        "flags 0 4 15",
        "byte 8 2",
        "byte 4 5",
        "byte 5 0",
        "byte 6 31",
        "byte 7 0",
        "byte 12 0",
        "raw 3 1,1,1,1",
        "byte 11 1",
        "byte 18 1",
        "raw 1 0,0",
        "raw 1 1,0",
        "raw 1 2,0",
        "raw 1 3,0",
        "raw 1 4,0",
        "int 3 0",
        "byte 30 0",
    };
    const struct {
        int showMode;
        DisplayLanguage language;
        Strings tail;
        int pronunciation;
        bool armed;
    } cases[] = {
        { 0, DISPLAY_JAPANESE, { "raw 3 500,1,20,1" }, 0, false },
        { 0, DISPLAY_ENGLISH, { "raw 3 500,1,20,1" }, -1, false },
        { 1, DISPLAY_JAPANESE, { "raw 3 1000,25,100,5", "byte 11 0", "byte 6 23", "byte 6 7" }, 1, true },
        { 2, DISPLAY_ENGLISH, { "raw 3 500,1,20,1", "byte 11 0" }, -1, false },
        { 2, DISPLAY_JAPANESE_RUBY, { "byte 22 1", "raw 3 500,1,20,1", "byte 11 0" }, -1, false },
        { 3, DISPLAY_JAPANESE, {}, -1, false },
        { 4, DISPLAY_ENGLISH, { "raw 3 500,1,20,1", "byte 24 4" }, -1, false },
    };
    for (const auto& c : cases) {
        SetUp();
        settings().timeZone.hours = 9.0f;
        wallClock = julianDayFromDate(2026, 12, 13, 3, 0, 0);
        setDisplayLanguage(c.language);
        sceneState().showMode = uint8_t(c.showMode);
        // Setting the boundaries bit first means the reset's "byte 5 0" clears it, which forces
        // one rebuild.
        sceneState().constellationFlags = 8;
        resetView();
        Strings expected = common;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(sender.messages, expected) << "show mode " << c.showMode;
        // The reset sends the camera home and then jumps, in that order, and it redraws once.
        EXPECT_EQ(camera.calls, (Strings { "home", "jump" }));
        EXPECT_EQ(frame.pronunciationOn, c.pronunciation) << "show mode " << c.showMode;
        EXPECT_EQ(zoomTriggers()[0].armed, c.armed);
        EXPECT_EQ(zoomTriggers()[1].armed, c.armed);
        // The two base rebuilds come from the star byte and the boundaries bit. In show mode 2,
        // ruby is replaced by a language change, which adds a third.
        EXPECT_EQ(stars.rebuilds, c.language == DISPLAY_JAPANESE_RUBY && c.showMode == 2 ? 3 : 2)
            << "star labels: bits 2 and 8 of the stars, 8 of the constellations";
        EXPECT_EQ(redraws, 1);
    }
}

TEST_F(SceneStateTest, CountdownAndPathPlayback)
{
    // With no countdown running, progress is 0.
    EXPECT_EQ(countdownProgress(), 0.0f);
    path.frames = 4;
    path.segmentsLeft = 1;
    // With a total of 3 and 2 frames per step, the remaining count drops every second frame. When
    // it reaches 0 a new segment starts with frames - 1 = 3 left, and the last segment sets the
    // mode to 0.
    setFrameCountdown(6, 3, 2);
    sender.messages.clear();
    std::vector<int> remaining;
    for (int frame = 0; frame < 12; ++frame) {
        pathPlaybackStep();
        remaining.push_back(frameCountdown().remaining);
    }
    // Every second frame one path frame; at 0 the next segment starts with its frames - 1 left.
    EXPECT_EQ(remaining, (std::vector<int> { 3, 2, 2, 1, 1, 3, 3, 2, 2, 1, 1, 0 }));
    // Path frames are numbered 3 - remaining. Each one is mirrored as its remaining count and
    // causes one redraw, six in all.
    EXPECT_EQ(path.indices, (std::vector<int> { 1, 2, 3, 1, 2, 3 }));
    EXPECT_EQ(frameCountdown().mode, 0) << "no further segment ends playback";
    EXPECT_EQ(
        sender.messages, (Strings { "int 2 2", "int 2 1", "int 2 0", "int 2 2", "int 2 1", "int 2 0" }));
    EXPECT_EQ(redraws, 6);

    setFrameCountdown(3, 4, 1);
    frameCountdown().remaining = 1;
    // With 1 of 4 frames left, progress is (4 - 1) / 4 = 0.75.
    EXPECT_EQ(countdownProgress(), 0.75f);

    // A slave takes its path frames from the master, so stepping locally changes nothing.
    setNetworkSlave(true);
    pathPlaybackStep();
    EXPECT_EQ(frameCountdown().remaining, 1) << "a slave follows the master's path frames";
}

TEST_F(SceneStateTest, ZoomCrossingTriggersFireOnceInEitherDirection)
{
    const double au = double(AU_PC);
    // Trigger 0 sits between 5 and 20 AU of zoom, and trigger 1 between 2 and 5. Both fire on a
    // crossing in either direction, and a move that crosses neither gives -1.
    armZoomTriggers(true);
    const struct {
        double from, to;
        int trigger;
    } cases[] = {
        { 20 * au, 5 * au, 0 },
        { 5 * au, 20 * au, 0 },
        { 5.0, 2.0, 1 },
        { 2.0, 5.0, 1 },
        { 5 * au, 4 * au, -1 },
        { 10.0, 4.0, -1 },
    };
    for (const auto& c : cases) {
        setZoom(c.from);
        setZoom(c.to);
        EXPECT_EQ(zoomCrossingTrigger(), c.trigger) << c.from << " -> " << c.to;
    }
    setZoom(5.0);
    setZoom(2.0);
    // Firing trigger 1 opens image 1 and disarms the trigger, so crossing the same level again no
    // longer reports it.
    fireZoomTrigger(1);
    EXPECT_EQ(sceneState().screenMode, SCREEN_IMAGE);
    EXPECT_EQ(media.calls, Strings { "image 1" });
    EXPECT_FALSE(zoomTriggers()[1].armed);
    EXPECT_EQ(zoomCrossingTrigger(), -1) << "fired triggers are disarmed";
}

TEST_F(SceneStateTest, RotationIsDampedNearALargeTarget)
{
    // A camera fake whose target is a body of chosen apparent radius and never a sky region.
    class BodyTarget : public FakeCamera {
    public:
        double radius = 0.0;
        bool targetIsSkyRegion() const override { return false; }
        double targetApparentRadius() const override { return radius; }
    } body;
    setSceneServices({ &stars, &bodies, &body, &menu, &titles, &media, &path, &frame });
    setZoom(1.0);
    const double limit = screenConfig().geometry().objZ;
    const double perZoom = viewParameters().screenWidthPerZoom();
    // At 0.5 limit / perZoom the speed factor stays 1. At 3 limits it falls to 0.1.
    body.radius = 0.5 * limit / perZoom;
    EXPECT_EQ(rotationSpeedFactor(), 1.0f);
    body.radius = 3.0 * limit / perZoom;
    EXPECT_NEAR(rotationSpeedFactor(), 0.1f, 1e-6);
    setSceneServices({ &stars, &bodies, &camera, &menu, &titles, &media, &path, &frame });
    EXPECT_EQ(rotationSpeedFactor(), 1.0f) << "sky regions are never damped";
}

TEST_F(SceneStateTest, SlaveAppliesReceivedMessagesThroughTheSetters)
{
    // Messages received by a slave go through the setters, but some options apply only partly or
    // not at all, and a slave sends nothing.
    setMirrorSender(nullptr);
    setNetworkSlave(true);
    // Any nonzero byte turns the mark on.
    applyByteOption(SyncOption::VirgoClusterMark, 7);
    EXPECT_TRUE(sceneState().virgoClusterMark);
    applyByteOption(SyncOption::ViewInfo, 1);
    EXPECT_FALSE(sceneState().viewInfoVisible) << "the view panel shows on the master only";
    setFrameCountdown(3, 10, 2);
    // Only the mode is changed, so the remaining count set just before survives.
    applyByteOption(SyncOption::FrameCountdownMode, 5);
    EXPECT_EQ(frameCountdown().mode, 5);
    EXPECT_EQ(frameCountdown().remaining, 10) << "the mode only";
    applyByteOption(SyncOption::ZoomMode, 0);
    EXPECT_EQ(camera.zoomMode(), 0);
    applyByteOption(SyncOption::ShowMode, 1);
    EXPECT_EQ(sceneState().showMode, 1);
    EXPECT_TRUE(camera.calls.empty()) << "a slave does not run the scene reset";
    // An unknown option and a time step of 12, beyond the table, are both ignored, so the step
    // stays at 2.
    applyByteOption(44, 1);
    applyByteOption(SyncOption::TimeStep, 12);
    EXPECT_EQ(timeStepState().step, 2);

    // Only group 0 carries display bytes, and class 9 does not exist. Class 3 is written as given.
    applyFlagBits(1, 0, 0);
    EXPECT_EQ(sceneState().displayFlags[0], 103) << "groups other than 0 are ignored";
    applyFlagBits(0, 9, 0);
    applyFlagBits(0, 3, 1);
    EXPECT_EQ(sceneState().displayFlags[3], 1);

    applyIntOption(SyncOption::CountdownTotal, 30);
    EXPECT_EQ(frameCountdown().remaining, 30);
    // Negative frames, including the smallest int32, are refused before they reach the countdown
    // or the path.
    for (const int32_t frame : { -1, std::numeric_limits<int32_t>::min() })
        applyIntOption(SyncOption::PathFrame, frame);
    EXPECT_EQ(frameCountdown().remaining, 30) << "negative path frames are refused";
    EXPECT_TRUE(path.indices.empty());
    // An accepted frame both sets the remaining count and steps the path, which the fake logs as
    // index 5.
    applyIntOption(SyncOption::PathFrame, 4);
    EXPECT_EQ(frameCountdown().remaining, 4);
    EXPECT_EQ(path.indices, std::vector<int> { 5 });
    applyFloatOption(SyncOption::MenuAngle, -90.0f);
    EXPECT_EQ(sceneState().menuAngle, 270.0f);
    // A NaN font scale is ignored, keeping 1.4.
    applyFloatOption(SyncOption::FontScale, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(sceneState().screenFontScale, 1.4f);
    // The duration received first is used when the animated target arrives.
    applyDoubleOption(SyncOption::TargetDuration, 9.0);
    applyTextOption(SyncOption::CameraTargetAnimated, "Planet.Saturn");
    EXPECT_EQ(camera.calls.back(), "fly Planet.Saturn -1 with 9 0");

    const float pointer[3] = { 1, 2, 300 };
    // Eight bytes cannot hold three floats, so the message is ignored. Twelve bytes are applied.
    applyRawOption(SyncOption::PointerPosition, pointer, 8);
    EXPECT_EQ(sceneState().pointerPosition, Vector3f());
    applyRawOption(SyncOption::PointerPosition, pointer, sizeof pointer);
    EXPECT_EQ(sceneState().pointerPosition, Vector3f(1, 2, 300));
    const double rotation[4] = { 0, 0, 2, 0 };
    // The quaternion comes back scaled to unit length: (0,0,2,0) becomes (0,0,1,0).
    applyRawOption(SyncOption::ViewRotation, rotation, sizeof rotation);
    EXPECT_EQ(screenConfig().viewRotation(), Quaterniond(0, 0, 1, 0));

    applyCommand(SyncCommand::OpenMainMenu);
    EXPECT_EQ(sceneState().screenMode, SCREEN_MENU);
    applyCommand(SyncCommand::Land);
    EXPECT_EQ(camera.calls.back(), "land");
}

TEST_F(SceneStateTest, ShowModeOnAMasterRunsTheSceneReset)
{
    // On a master, a received show mode runs the whole scene reset: the camera goes home, jumps,
    // and mode 1 arms the triggers.
    applyByteOption(SyncOption::ShowMode, 1);
    EXPECT_EQ(sceneState().showMode, 1);
    EXPECT_EQ(camera.calls, (Strings { "home", "jump" }));
    EXPECT_TRUE(zoomTriggers()[0].armed);
}

} // namespace
