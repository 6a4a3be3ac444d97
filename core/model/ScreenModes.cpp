#include <core/model/ScreenModes.h>

#include <core/model/Fades.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>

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
        setPointerPosition(0.0f, 0.0f, screenConfig().geometry().screenZ);
    } else {
        screenModes().screenMode = SCREEN_SCENE;
    }
    mirrorByteOption(SyncOption::PointerVisible, on);
}

bool setPointerPosition(double yaw, double pitch, double distance)
{
    const ScreenGeometry& screen = screenConfig().geometry();
    const ValueDomain depth { "Pointer distance", "", 0.0, double(screen.farZ), OutOfRange::Clamp,
        OutOfRange::Clamp };
    const std::optional<float> y = checkedFloat(domains::pointerAngle, yaw);
    const std::optional<float> p = y ? checkedFloat(domains::pointerAngle, pitch) : std::nullopt;
    const std::optional<float> d = p ? checkedFloat(depth, distance) : std::nullopt;
    if (!d)
        return false;
    screenModes().pointerPosition = Vector3f(*y, *p, *d);
    if (SyncSender* s = mirrorSender()) {
        const float raw[3] = { *y, *p, *d };
        s->sendRawOption(SyncOption::PointerPosition, raw, sizeof raw);
    }
    return true;
}

bool setMenuSelection(int n)
{
    if (n < 0 || n > 255 || !sceneServices().menu->selectItem(n))
        return false;
    mirrorByteOption(SyncOption::MenuSelection, uint8_t(n));
    return true;
}

bool setMenuAngle(double degrees)
{
    // One turn added or taken away; what is still outside 0 .. 360 is refused.
    double angle = degrees;
    if (angle < 0.0)
        angle += 360.0;
    else if (angle > 360.0)
        angle -= 360.0;
    return storeChecked<float>(domains::menuAngle, angle, [](float value) {
        screenModes().menuAngle = value;
        mirrorFloatOption(SyncOption::MenuAngle, value);
    });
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
