// The fixed controller layout by screen mode. Scenes are normally driven through the input
// bindings of the scripting layer; this dispatch serves a frame loop that wants the fixed layout.
#include <core/input/ControllerDispatch.h>

#include <core/model/DisplayOptions.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneReset.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>

#include <core/model/InertialNavigation.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/model/SyncSender.h>
#include <core/overlays/ScreenButtons.h>
#include <foundation/KeyStateTable.h>

#include <algorithm>

namespace {

// Degrees a full axis turns the pointer or the menu per frame; distance units it moves the pointer.
constexpr float kTurnPerFrame = 0.7f;
constexpr float kDepthPerFrame = 10.0f;
// Change of the stereo separation for each L2 or R2 press in the setup mode.
constexpr float kStereoStep = 0.1f;

// -1..1 of an axis slot.
float unit(const JoystickAxis& axis)
{
    // Divides by 1000, so a slot value of 500 reads as half the axis.
    return float(axis.value) / 1000.0f;
}

// Pressed in this update. A device button also has an edge when it is let go; that is no press.
bool pressed(const ControllerButtons& b, int i)
{
    return b[i].edge != 0 && b[i].pressed != 0;
}

bool held(const ControllerButtons& b, int i)
{
    // True on every update while the button stays down, with or without an edge.
    return b[i].pressed != 0;
}

// Index into planetScalePresets that the setup mode's horizontal axis steps through; it is kept
// across calls and starts at the first preset.
int planetScalePreset = 0;

// Switches every label on unless all the labels the current mode shows are on already, and then
// switches them all off. The set is star flag 2, the time info and each display class's label
// flag. Planetarium mode adds constellation bits 1 and 2 and the ecliptic grid; other modes add
// scale-grid bit 1.
void toggleAllLabels()
{
    SceneState& s = sceneState();
    const bool ground = s.cameraMode == CAMERA_PLANETARIUM;
    bool allOn = (s.starFlags & 2) && timeStepState().infoVisible;
    for (int c = 0; c < DISPLAY_CLASS_COUNT; ++c)
        allOn = allOn && testDisplayFlag(c, DISPLAY_LABELS);
    if (ground)
        allOn = allOn && (s.constellationFlags & 3) == 3 && s.eclipticGrid;
    else
        allOn = allOn && (s.scaleGrids & 1);
    const bool on = !allOn;
    for (int c = 0; c < DISPLAY_CLASS_COUNT; ++c)
        setDisplayFlag(c, DISPLAY_LABELS, on);
    setStarFlags(on ? uint8_t(s.starFlags | 2) : uint8_t(s.starFlags & ~2));
    setTimeInfoVisible(on);
    if (ground) {
        setConstellationFlags(on ? uint8_t(s.constellationFlags | 3) : uint8_t(s.constellationFlags & ~3));
        setEclipticGrid(on);
    } else {
        setScaleGrids(on ? uint8_t(s.scaleGrids | 1) : uint8_t(s.scaleGrids & ~1));
    }
}

// Start, select and circle presses, and a held cross, each switch to another screen and end the
// update. Triangle and square act and then fall through, so the axes still steer in the same
// update.
void sceneInput(const ControllerAxes& axes, const ControllerButtons& b)
{
    SceneState& s = sceneState();
    CameraServices& camera = *sceneServices().camera;
    FrameServices& frame = *sceneServices().frame;
    if (pressed(b, BTN_START)) {
        sceneServices().titles->openTitles();
        return;
    }
    if (pressed(b, BTN_SELECT)) {
        setPointerVisible(true);
        return;
    }
    if (pressed(b, BTN_CIR)) {
        openMainMenu();
        return;
    }
    // Held rather than pressed: the setup mode lasts only while cross stays down, and setupInput
    // leaves it on release.
    if (held(b, BTN_CRS)) {
        setupModeEnter();
        return;
    }
    if (pressed(b, BTN_TRI)) {
        if (s.cameraMode == CAMERA_PLANETARIUM)
            camera.takeOff(false, -1.0);
        else
            camera.landOnBody(false, -1.0);
    }
    if (pressed(b, BTN_SQR))
        toggleAllLabels();
    // Orientation scales with the rotation and navigation speeds, zoom with the navigation speed
    // alone. In space axis 3 rolls and axis 2 zooms inverted; elsewhere axis 1 is inverted and
    // axis 2 zooms.
    const float speed = rotationSpeedFactor() * navigationSpeed();
    const float orient = speed * frame.orientSpeed();
    const float zoom = navigationSpeed() * frame.zoomSpeed();
    if (s.cameraMode == CAMERA_HIPPARCOS)
        setTrackballInput(unit(axes[0]) * orient, unit(axes[1]) * orient,
            unit(axes[3]) * speed * frame.rollSpeed(), -unit(axes[2]) * zoom);
    else
        setZoomLeverInput(unit(axes[0]) * orient, -unit(axes[1]) * orient, unit(axes[2]) * zoom);
    if (pressed(b, BTN_L1))
        stepTimeByUnit(-1);
    if (pressed(b, BTN_R1))
        stepTimeByUnit(1);
    // The on-screen time buttons step the date while they are held.
    stepTimeByScreenButtons();
}

void setupInput(const ControllerAxes& axes, const ControllerButtons& b)
{
    if (!held(b, BTN_CRS)) {
        setupModeLeave();
        return;
    }
    const int step = timeStepState().step;
    // The time step stays in 0..9, and both tests use the step read before. With step 5 and both
    // shoulders pressed, it goes to 4 and then ends at 6.
    if (pressed(b, BTN_L1) && step > 0 && step <= 9) {
        setTimeStep(step - 1);
        setSetupItem(SETUP_TIME_STEP);
    }
    if (pressed(b, BTN_R1) && step < 9) {
        setTimeStep(step + 1);
        setSetupItem(SETUP_TIME_STEP);
    }
    const float separation = screenConfig().stereoSeparation();
    // Pressing either trigger while both are down resets the separation to the default. Otherwise
    // each trigger press moves it by kStereoStep from the value read before.
    if (held(b, BTN_L2) && held(b, BTN_R2) && (pressed(b, BTN_L2) || pressed(b, BTN_R2))) {
        setStereoSeparation(ScreenConfig::defaultStereoSeparation);
        setSetupItem(SETUP_STEREO_SEPARATION);
    } else if (pressed(b, BTN_L2)) {
        setStereoSeparation(separation - kStereoStep);
        setSetupItem(SETUP_STEREO_SEPARATION);
    } else if (pressed(b, BTN_R2)) {
        setStereoSeparation(separation + kStereoStep);
        setSetupItem(SETUP_STEREO_SEPARATION);
    }
    if (pressed(b, BTN_SQR))
        sceneServices().bodies->toggleCityLights();
    // Only an edge of axis 0 steps the preset, and it wraps both ways: with four presets, index 0
    // and a negative axis give (0 + 3) % 4 = 3.
    if (axes[0].edge) {
        const int count = int(planetScalePresets().size());
        planetScalePreset = (planetScalePreset + (axes[0].value > 0 ? 1 : count - 1)) % count;
        setPlanetScale(planetScalePresets()[planetScalePreset]);
    }
}

// Circle enters the selected item and cross closes the menu, and each ends the update. Up and down
// move the selection with wrap-around; axis 3 turns the menu.
void menuInput(const ControllerAxes& axes, const ControllerButtons& b)
{
    ScreenMenuServices& menu = *sceneServices().menu;
    if (pressed(b, BTN_CIR)) {
        enterMenuItem();
        return;
    }
    if (pressed(b, BTN_CRS)) {
        closeMenu();
        return;
    }
    // With no children the selection stays. With 5 children, up at index 0 selects (0 + 4) % 5 =
    // 4.
    const int count = menu.childCount();
    if (count > 0) {
        if (pressed(b, BTN_UP))
            setMenuSelection((menu.currentIndex() + count - 1) % count);
        if (pressed(b, BTN_DOWN))
            setMenuSelection((menu.currentIndex() + 1) % count);
    }
    // Any non-zero axis 3 turns the menu in proportion to the axis, at most kTurnPerFrame degrees
    // per update.
    if (axes[3].value != 0)
        setMenuAngle(sceneState().menuAngle + unit(axes[3]) * kTurnPerFrame);
}

void pointerInput(const ControllerAxes& axes, const ControllerButtons& b)
{
    if (pressed(b, BTN_SELECT) || pressed(b, BTN_CRS)) {
        setPointerVisible(false);
        return;
    }
    // An idle stick leaves the pointer untouched, so the distance clamp below is not applied
    // either.
    if (axes[0].value == 0 && axes[1].value == 0 && axes[2].value == 0)
        return;
    const Vector3f p = sceneState().pointerPosition;
    // The pointer's distance never drops below 1.5 times the near plane: with nearZ 0.1 it stays
    // at 0.15 or more.
    const float nearest = 1.5f * screenConfig().geometry().nearZ;
    const float distance = std::max(p.z + unit(axes[2]) * kDepthPerFrame, nearest);
    setPointerPosition(p.x + unit(axes[0]) * kTurnPerFrame, p.y + unit(axes[1]) * kTurnPerFrame, distance);
}

// Serves both the image and the chart screens, which differ only in what circle or cross closes.
void imageInput(const ControllerAxes& axes, const ControllerButtons& b, bool chart)
{
    if (pressed(b, BTN_CIR) || pressed(b, BTN_CRS)) {
        if (chart)
            closeChart();
        else
            closeImage();
        return;
    }
    // The menu still turns under an image screen, but not while a picture is shown.
    if (axes[3].value != 0 && !sceneServices().media->isPictureShown())
        setMenuAngle(sceneState().menuAngle + unit(axes[3]) * kTurnPerFrame);
}

void titleInput(const ControllerButtons& b)
{
    if (pressed(b, BTN_CIR))
        sceneServices().titles->nextTitleStep();
    else if (pressed(b, BTN_CRS))
        setTitlesVisible(false);
}

// Runs in place of every screen mode while media is open. Cross closes the media and ends the
// update; circle toggles play and pause. The triggers jump to start and stop, the shoulders seek
// by 0.1, and axis 3 seeks by 0.02 per update in its direction.
void mediaInput(const ControllerAxes& axes, const ControllerButtons& b)
{
    MediaServices& media = *sceneServices().media;
    if (pressed(b, BTN_CRS)) {
        closeMedia();
        return;
    }
    if (pressed(b, BTN_CIR)) {
        if (media.isPlaying())
            pauseMedia();
        else
            playMedia();
    }
    if (pressed(b, BTN_L2))
        mediaToStart();
    if (pressed(b, BTN_R2))
        mediaToStop();
    if (pressed(b, BTN_L1))
        media.seekBy(-0.1);
    if (pressed(b, BTN_R1))
        media.seekBy(0.1);
    if (axes[3].value != 0)
        media.seekBy(axes[3].value > 0 ? 0.02 : -0.02);
}

} // namespace

// A slave takes no controller input, and its controller slots are not even updated.
bool dispatchInput()
{
    if (isNetworkSlave())
        return false;
    updateController();
    return dispatchControllerInput(controllerAxes(), controllerButtons());
}

bool dispatchControllerInput(const ControllerAxes& axes, const ControllerButtons& buttons)
{
    if (isNetworkSlave())
        return false;
    // Open media takes the input before the screen mode is looked at.
    if (sceneServices().media->isMediaOpen()) {
        mediaInput(axes, buttons);
        return true;
    }
    // Modes without a case take no input, but the call still answers true.
    switch (sceneState().screenMode) {
    case SCREEN_SCENE:
        sceneInput(axes, buttons);
        break;
    case SCREEN_SETUP:
        setupInput(axes, buttons);
        break;
    case SCREEN_MENU:
        menuInput(axes, buttons);
        break;
    case SCREEN_POINTER:
        pointerInput(axes, buttons);
        break;
    case SCREEN_TITLE:
        titleInput(buttons);
        break;
    case SCREEN_IMAGE:
        imageInput(axes, buttons, false);
        break;
    case SCREEN_CHART:
        imageInput(axes, buttons, true);
        break;
    default:
        break;
    }
    return true;
}
