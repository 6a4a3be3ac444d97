/*
 * Sets the screen mode, the menu levels, the pointer and the setup item. Each function writes the
 * screen state, or asks the menu services, and then mirrors the value or command to the slaves;
 * openMainMenu instead sends its command before changing anything. Commands that find nothing to
 * do, closing with no open level or entering an item without a submenu, send nothing.
 */
#include <core/ScreenModes.h>

#include <core/Fades.h>
#include <core/SceneServices.h>
#include <core/ScreenConfig.h>
#include <core/SyncSender.h>

void setSetupItem(uint8_t item)
{
    storeAndMirrorByte(screenModes().setupItem, item, SyncOption::SetupItem);
}

void setLandingMode(uint8_t mode)
{
    storeAndMirrorByte(screenModes().landingMode, mode, SyncOption::LandingMode);
}

void showChart(uint8_t index)
{
    screenModes().screenMode = SCREEN_CHART;
    screenModes().chartIndex = index;
    mirrorByteOption(SyncOption::Chart, index);
}

void setPointerVisible(bool on)
{
    if (on) {
        screenModes().screenMode = SCREEN_POINTER;
        // This sends the pointer position before the PointerVisible byte below; a slave's own
        // setPointerVisible then sets it again from its own screen distance.
        setPointerPosition(0.0f, 0.0f, screenConfig().geometry().screenZ);
    } else {
        screenModes().screenMode = SCREEN_SCENE;
    }
    mirrorByteOption(SyncOption::PointerVisible, on);
}

void setPointerPosition(float yaw, float pitch, float distance)
{
    screenModes().pointerPosition = Vector3f(yaw, pitch, distance);
    if (SyncSender* s = mirrorSender()) {
        const float raw[3] = { yaw, pitch, distance };
        s->sendRawOption(SyncOption::PointerPosition, raw, sizeof raw);
    }
}

bool setMenuSelection(int n)
{
    // Indices outside one byte are refused before the menu is asked, since the index is sent as a
    // byte.
    if (n < 0 || n > 255 || !sceneServices().menu->selectItem(n))
        return false;
    mirrorByteOption(SyncOption::MenuSelection, uint8_t(n));
    return true;
}

void setMenuAngle(float degrees)
{
    float angle = degrees;
    // Wraps once: -30 becomes 330 and 400 becomes 40.
    if (angle < 0.0f)
        angle += 360.0f;
    else if (angle > 360.0f)
        angle -= 360.0f;
    screenModes().menuAngle = angle;
    mirrorFloatOption(SyncOption::MenuAngle, angle);
}

// --- Commands ---

void setupModeEnter()
{
    screenModes().screenMode = SCREEN_SETUP;
    screenModes().setupItem = SETUP_NONE;
    mirrorCommand(SyncCommand::EnterSetup);
}

void setupModeLeave()
{
    screenModes().screenMode = SCREEN_SCENE;
    screenModes().setupItem = SETUP_NONE;
    mirrorCommand(SyncCommand::LeaveSetup);
}

namespace {

// A level that opens fades in from 0.
void startMenuFade()
{
    // The opacity restarts at 0 and rises at the reciprocal of menuFadingDuration.
    setMenuFade(0.0f);
    setMenuFadeRate(1.0f / menuFadingDuration());
}

} // namespace

void openMainMenu()
{
    mirrorCommand(SyncCommand::OpenMainMenu);
    screenModes().screenMode = SCREEN_MENU;
    sceneServices().menu->openRoot();
    startMenuFade();
}

void closeMenu()
{
    ScreenMenuServices& menu = *sceneServices().menu;
    const int levels = menu.openLevels();
    if (levels <= 0)
        return;
    // Closing the last level leaves the menu mode for the scene; with deeper levels only the front
    // one is dropped.
    if (levels == 1) {
        screenModes().screenMode = SCREEN_SCENE;
        menu.clearLevels();
    } else {
        menu.popLevel();
    }
    mirrorCommand(SyncCommand::CloseMenu);
}

void enterMenuItem()
{
    if (sceneServices().menu->enterItem()) {
        startMenuFade();
        mirrorCommand(SyncCommand::EnterMenuItem);
    }
}

void closeChart()
{
    // Back to the menu the chart was chosen from; without an open level (a chart shown from a
    // script or a key) a menu mode would show nothing and take no menu input.
    screenModes().screenMode = sceneServices().menu->openLevels() > 0 ? SCREEN_MENU : SCREEN_SCENE;
    mirrorCommand(SyncCommand::CloseChart);
}
