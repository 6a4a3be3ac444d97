/*
 * Changes how the screen is used and mirrors each change to the synchronised displays through the
 * mirror helpers. Each setter stores into screenModes() and sends the matching option or command,
 * and screen mode changes always go through setScreenMode. Where the order matters, data is sent
 * before the mode change that shows it: the chart index comes before SCREEN_CHART, and the pointer
 * position before SCREEN_POINTER.
 */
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
    // The chart index is mirrored before the mode changes, so a receiver already has it when the
    // chart is shown.
    mirrorByteOption(SyncOption::Chart, index);
    screenModes().chartIndex = index;
    setScreenMode(SCREEN_CHART);
}

void setPointerVisible(bool on)
{
    // Showing the pointer first places it on the screen plane at (0, 0, ScreenZ), which is itself
    // mirrored through setPointerPosition.
    if (on)
        setPointerPosition(0.0f, 0.0f, screenConfig().geometry().screenZ);
    mirrorByteOption(SyncOption::PointerVisible, on);
    setScreenMode(on ? SCREEN_POINTER : SCREEN_SCENE);
}

bool setPointerPosition(double yaw, double pitch, double distance)
{
    const ScreenGeometry& screen = screenConfig().geometry();
    // Built on each call because its upper bound is the current FarZ.
    const ValueDomain depth { "Pointer distance", "", 0.0, double(screen.farZ), OutOfRange::Clamp,
        OutOfRange::Clamp };
    const std::optional<float> y = checkedFloat(domains::pointerAngle, yaw);
    // Each check runs only if the one before it passed, so a single refused value leaves the
    // stored position untouched and sends nothing.
    const std::optional<float> p = y ? checkedFloat(domains::pointerAngle, pitch) : std::nullopt;
    const std::optional<float> d = p ? checkedFloat(depth, distance) : std::nullopt;
    if (!d)
        return false;
    screenModes().pointerPosition = Vector3f(*y, *p, *d);
    if (SyncSender* s = mirrorSender()) {
        // Sends the three floats as raw bytes (12 bytes), in the order yaw, pitch, distance.
        const float raw[3] = { *y, *p, *d };
        s->sendRawOption(SyncOption::PointerPosition, raw, sizeof raw);
    }
    return true;
}

bool setMenuSelection(int n)
{
    // The upper bound keeps n within a byte for the mirrored option. The menu refuses an item it
    // does not have.
    if (n < 0 || n > 255 || !sceneServices().menu->selectItem(n))
        return false;
    mirrorByteOption(SyncOption::MenuSelection, uint8_t(n));
    return true;
}

bool setMenuAngle(double degrees)
{
    // One turn added or taken away; what is still outside 0 .. 360 is refused.
    double angle = degrees;
    // Examples: -30 becomes 330 and 400 becomes 40, while -400 becomes -40 and 800 becomes 440,
    // and both of those are then refused.
    if (angle < 0.0)
        angle += 360.0;
    else if (angle > 360.0)
        angle -= 360.0;
    // The callback stores and mirrors only the value that passes the menu angle domain.
    return storeChecked<float>(domains::menuAngle, angle, [](float value) {
        screenModes().menuAngle = value;
        mirrorFloatOption(SyncOption::MenuAngle, value);
    });
}

// --- Commands ---

void setupModeEnter()
{
    mirrorCommand(SyncCommand::EnterSetup);
    // Entering and leaving setup both clear the setup item, so no adjustment is carried over.
    screenModes().setupItem = SETUP_NONE;
    setScreenMode(SCREEN_SETUP);
}

void setupModeLeave()
{
    mirrorCommand(SyncCommand::LeaveSetup);
    screenModes().setupItem = SETUP_NONE;
    setScreenMode(SCREEN_SCENE);
}

namespace {

// A level that opens fades in from 0.
void startMenuFade()
{
    // The fade restarts from 0 and rises at a rate that reaches 1 after menuFadingDuration().
    setMenuFade(0.0f);
    setMenuFadeRate(1.0f / menuFadingDuration());
}

} // namespace

void openMainMenu()
{
    mirrorCommand(SyncCommand::OpenMainMenu);
    setScreenMode(SCREEN_MENU);
    sceneServices().menu->openRoot();
    startMenuFade();
}

void closeMenu()
{
    ScreenMenuServices& menu = *sceneServices().menu;
    const int levels = menu.openLevels();
    // With no level open the function returns before anything is sent.
    if (levels <= 0)
        return;
    mirrorCommand(SyncCommand::CloseMenu);
    if (levels == 1) {
        menu.clearLevels();
        setScreenMode(SCREEN_SCENE);
    } else {
        menu.popLevel();
    }
}

void enterMenuItem()
{
    // The fade and the mirrored command happen only when the menu actually opened a level.
    if (sceneServices().menu->enterItem()) {
        startMenuFade();
        mirrorCommand(SyncCommand::EnterMenuItem);
    }
}

void closeChart()
{
    // Back to the menu the chart was chosen from; without an open level (a chart shown from a
    // script or a key) a menu mode would show nothing and take no menu input.
    mirrorCommand(SyncCommand::CloseChart);
    setScreenMode(sceneServices().menu->openLevels() > 0 ? SCREEN_MENU : SCREEN_SCENE);
}
