#pragma once
// How the screen is used: the screen mode (the scene, or an element drawn over or instead of it),
// the camera and landing modes, the setup screen, the on-screen menu, the 3-D pointer and the
// charts. The setters mirror as the display options do (core/model/DisplayOptions.h). GUI thread only.

#include <core/model/Settings.h>
#include <foundation/Vector3.h>

#include <cstdint>

// What the main screen shows.
enum ScreenMode : uint8_t {
    SCREEN_SCENE = 0,
    SCREEN_SETUP = 1,
    SCREEN_MENU = 2,
    SCREEN_POINTER = 3,
    SCREEN_TITLE = 4,
    SCREEN_IMAGE = 5,
    SCREEN_CHART = 6,
};

// Camera modes: standing on a body (Lua vln.PLANETARIUM) or free flight (vln.HIPPARCOS).
inline constexpr uint8_t CAMERA_PLANETARIUM = 0;
inline constexpr uint8_t CAMERA_HIPPARCOS = 1;
// Landing view modes (vln.HORIZONTAL, vln.SURFACEVIEW).
inline constexpr uint8_t LANDING_HORIZONTAL = 0;
inline constexpr uint8_t LANDING_SURFACEVIEW = 1;
// What the setup screen last adjusted.
inline constexpr uint8_t SETUP_NONE = 0;
inline constexpr uint8_t SETUP_TIME_STEP = 1;
inline constexpr uint8_t SETUP_STEREO_SEPARATION = 2;

struct ScreenModes {
    uint8_t screenMode = SCREEN_SCENE; // changed only through setScreenMode
    uint8_t imageReturnMode = SCREEN_SCENE; // the mode to go back to when the image closes
    uint8_t cameraMode = CAMERA_PLANETARIUM; // changed only by the landing and take-off commands
    uint8_t landingMode = LANDING_HORIZONTAL;
    // Where the observer stands on the camera target's body, degrees ([Landing] Lon and Lat at
    // start-up).
    float landingLongitude = Settings::Landing {}.longitude;
    float landingLatitude = Settings::Landing {}.latitude;
    uint8_t setupItem = SETUP_NONE;
    uint8_t chartIndex = 0; // the chart of SCREEN_CHART
    Vector3f pointerPosition; // yaw, pitch (degrees) and distance of the 3-D pointer
    float menuAngle = 0.0f; // turn of the on-screen menu, degrees
    uint8_t showMode = 0; // built-in menu and preset set; changed only by a received message

    bool operator==(const ScreenModes&) const = default;
};

// The screen modes of the scene state (core/model/SceneModel.h).
ScreenModes& screenModes();

// The one way the screen mode changes: every setter and command here and in MediaTitles.h, and the
// on-screen menu when its last level goes, set it through this. The titles hold the display
// settings they borrow (core/model/MediaTitles.h) exactly while the mode is SCREEN_TITLE: entering
// it lends them (not on a network slave, and never over settings already held); any other mode (a
// chart, the on-screen menu, the pointer, an image, the setup screen, the scene, from a script, a key
// or the wire) ends the titles and gives them back through their setters, mirrored. Sends nothing
// itself. Defined beside the titles' setters (core/model/MediaTitles.cpp).
void setScreenMode(uint8_t mode);

void setSetupItem(uint8_t item);
void setLandingMode(uint8_t mode);
// SCREEN_CHART with that chart.
void showChart(uint8_t index);
// Shown: SCREEN_POINTER with the pointer at (0, 0, ScreenZ), sent as the pointer position first;
// hidden: SCREEN_SCENE.
void setPointerVisible(bool on);
// Yaw and pitch in degrees, within a hundred turns; the distance (GL units) clamped to 0 .. FarZ.
// Refused (false) when an angle lies beyond its domain or a value is no finite float.
bool setPointerPosition(double yaw, double pitch, double distance);
// Highlights item n of the front on-screen menu level; refused without a level or such an item.
bool setMenuSelection(int n);
// Degrees; below 0 gets 360 added, above 360 gets 360 subtracted, once; a value still outside
// 0 .. 360 is refused (false).
bool setMenuAngle(double degrees);

// --- Commands ---
void setupModeEnter();
void setupModeLeave();
void openMainMenu();
// One level open: back to the scene; more: the front level closes; none: nothing (nothing sent).
void closeMenu();
// Sent only when a submenu level was entered.
void enterMenuItem();
// Back to SCREEN_MENU, or SCREEN_SCENE when no menu level is open.
void closeChart();
