/*
 * Resets the scene to its start view and holds the planet-scale rows it uses. resetView goes home
 * and sets the default view angles, field of view, time and display options through their setters.
 * It then overrides some of them for the current show mode and arms the zoom triggers.
 */
#include <core/model/SceneReset.h>

#include <core/model/DisplayOptions.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneRedraw.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <foundation/DisplayLanguageSetting.h>

const std::array<std::array<float, 4>, 4>& planetScalePresets()
{
    // Row 0, all 1.0, leaves every body at its true size.
    static const std::array<std::array<float, 4>, 4> presets { {
        { 1.0f, 1.0f, 1.0f, 1.0f },
        { 500.0f, 1.0f, 20.0f, 1.0f },
        { 1000.0f, 25.0f, 100.0f, 5.0f },
        { 2000.0f, 50.0f, 200.0f, 10.0f },
    } };
    return presets;
}

void resetView()
{
    CameraServices& camera = *sceneServices().camera;
    // 1. Home, with the default view angles.
    camera.jumpToHome();
    viewParameters().setViewAzimuth(0.0);
    viewParameters().setViewAltitude(22.5);
    mirrorView();
    mirrorViewAngles();
    // 2. The target at once.
    camera.jumpToTarget();
    // 3. - 5.
    setFieldOfViewMirrored(45.0f);
    setStarBrightness(1.0f);
    setTimeInfoVisible(false);
    setEclipticGrid(false);
    setEquatorialGrid(false);
    setTimeToEvening();
    setTimeStep(2);
    // 6. Planets visible with orbits and clouds; the small bodies visible, labelled, with orbits,
    // selected ones only.
    setDisplayFlags(0, 37);
    for (int c = 1; c < DISPLAY_CLASS_COUNT; ++c)
        setDisplayFlags(c, 15);
    // 7.
    setAtmosphereMode(2);
    setStarFlags(5);
    setConstellationFlags(0);
    setGalaxyFlags(31);
    setStarMarkingType(0);
    setVirgoClusterMark(false);
    // 8.
    setPlanetScale(planetScalePresets()[PLANET_SCALE_TRUE]);
    setOortCloudVisible(true);
    setMilkyWayType(1);
    setScaleGrids(1);
    for (int i = 0; i < 5; ++i)
        setSpacecraftShown(i, false);
    setSubtitleIndex(0);
    setSubtitlesVisible(false);
    // 9. The presets of the show mode.
    const bool english = displayLanguage() == DISPLAY_ENGLISH;
    switch (screenModes().showMode) {
    case 0:
        if (!english)
            sceneServices().frame->setPronunciation(false);
        setPlanetScale(planetScalePresets()[PLANET_SCALE_ENLARGED]);
        break;
    case 1:
        if (!english)
            sceneServices().frame->setPronunciation(true);
        setPlanetScale(planetScalePresets()[PLANET_SCALE_SHOW]);
        setOortCloudVisible(false);
        // Two setter calls, each reading the flags back after the last, so bit 8 and then bit 16
        // end up cleared, each through the setter.
        setGalaxyFlags(displayOptions().galaxyFlags & ~8);
        setGalaxyFlags(displayOptions().galaxyFlags & ~16);
        break;
    case 2:
        if (!english)
            changeDisplayLanguage(DISPLAY_JAPANESE);
        setPlanetScale(planetScalePresets()[PLANET_SCALE_ENLARGED]);
        setOortCloudVisible(false);
        break;
    case 4:
        if (!english)
            changeDisplayLanguage(DISPLAY_JAPANESE);
        setPlanetScale(planetScalePresets()[PLANET_SCALE_ENLARGED]);
        // Overrides the time step 2 set above.
        setTimeStep(4);
        break;
    default:
        break;
    }
    // 10.
    armZoomTriggers(screenModes().showMode == 1);
    requestSceneRedraw();
}
