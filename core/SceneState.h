#pragma once
// The display options and modes of the scene, kept process-wide and changed only through the free
// setters below. Each setter applies the change (or hands it to the part that keeps it) and then,
// while mirroring is on (SyncSender.h), sends the value it applied to the slaves as one message
// of a fixed kind and id. A value a setter refuses changes nothing and sends nothing. Setters do
// not request a redraw unless their comment says so; their callers in the scripting containers do.
//
// The apply side of received messages (applyByteOption and the others at the end) runs the same
// setters with mirroring off. GUI thread only.

#include <core/Settings.h>
#include <foundation/GameController.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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

// Display classes of the bodies and their bits.
inline constexpr int DISPLAY_CLASS_COUNT = 5; // planets, satellites, asteroids, TNOs, comets
inline constexpr int DISPLAY_CLASS_PLANETS = 0;
inline constexpr int DISPLAY_CLASS_SATELLITES = 1;
inline constexpr int DISPLAY_CLASS_ASTEROIDS = 2;
inline constexpr int DISPLAY_CLASS_TNOS = 3; // also the planet with index 8
inline constexpr int DISPLAY_CLASS_COMETS = 4;
inline constexpr uint8_t DISPLAY_VISIBLE = 1;
inline constexpr uint8_t DISPLAY_LABELS = 2;
inline constexpr uint8_t DISPLAY_ORBITS = 4;
inline constexpr uint8_t DISPLAY_SELECTED_ONLY = 8;
inline constexpr uint8_t DISPLAY_AXES = 16;
inline constexpr uint8_t DISPLAY_CLOUDS = 32;
inline constexpr uint8_t DISPLAY_CITY_LIGHTS = 64;

// Time step units (vln.STEP_10SEC .. vln.STEP_100YEAR, and STEP_VALUE for a free length).
inline constexpr int STEP_VALUE = 10;
// Step length in days of unit 0..10 (unit 10 stands for a step of length 0 until a value is set).
double timeStepLength(int unit);

// Option ids of the byte, int, float, double, text and raw options.
namespace SyncOption {
// byte options
inline constexpr uint8_t StereoType
    = 0,
    SetupItem = 1, ShowMode = 2, ShadowFlags = 3, StarFlags = 4, ConstellationFlags = 5, GalaxyFlags = 6,
    StarMarking = 7, AtmosphereMode = 8, TopoAmplification = 9, LandingMode = 10, OortCloud = 11,
    VirgoClusterMark = 12, MilkyWayType = 13, EquatorialGrid = 14, EclipticGrid = 15, HorizontalGrid = 16,
    GalacticGrid = 17, ScaleGrids = 18, NgcVisible = 19, HeadLight = 20, PlacePointer = 21,
    DisplayLanguage = 22, TimeInfo = 23, TimeStep = 24, RealTimeMode = 25, CountdownStart = 26, Chart = 27,
    PointerVisible = 28, Subtitles = 30, ApplicationInfo = 31, VersionInfo = 32, DebugInfo = 33,
    ViewInfo = 34, HelpInfo = 35, EyeRestriction = 36, PathMode = 38, FrameCountdownMode = 39,
    TitlesVisible = 40, TitleKind = 41, MenuSelection = 42, ZoomMode = 43;
// int options
inline constexpr uint8_t CountdownTotal = 1, PathFrame = 2, SubtitleIndex = 3;
// float options
inline constexpr uint8_t StarBrightness = 0, FieldOfView = 1, MenuAngle = 2, MenuFade = 3, MediaFade = 4,
                         SceneFade = 5, FontScale = 6, StereoSeparation = 7;
// double options
inline constexpr uint8_t Zoom = 0, JulianDay = 1, TimeStepValue = 2, TargetDuration = 3;
// text options
inline constexpr uint8_t CameraTarget = 0, CameraTargetAnimated = 1;
// vector, 64-bit and raw options
inline constexpr uint8_t FreeTargetPosition = 0, MediaFrame = 0;
inline constexpr uint8_t PointerPosition = 0, SpacecraftShown = 1, ViewRotation = 2, PlanetScale = 3;
} // namespace SyncOption

struct SceneState {
    uint8_t screenMode = SCREEN_SCENE;
    uint8_t imageReturnMode = SCREEN_SCENE; // the mode to go back to when the image closes
    uint8_t cameraMode = CAMERA_PLANETARIUM;
    uint8_t landingMode = LANDING_HORIZONTAL;
    // Where the observer stands on the camera target's body, degrees ([Landing] Lon and Lat at
    // start-up).
    float landingLongitude = Settings::Landing {}.longitude;
    float landingLatitude = Settings::Landing {}.latitude;
    uint8_t setupItem = SETUP_NONE;

    uint8_t stereoOutputType = 0; // StereoType
    uint8_t shadowFlags = 1; // 1 planet shadows, 2 shadow borders
    uint8_t starFlags = 7; // StarFlags
    uint8_t constellationFlags = 0; // ConstellationFlags
    uint8_t galaxyFlags = 31; // GalaxyFlags
    uint8_t starMarking = 0; // StarMarking
    uint8_t atmosphereMode = 2; // AtmosphereMode
    uint8_t topoAmplificationStep = 0; // 0..4
    bool oortCloudVisible = true;
    bool virgoClusterMark = false;
    uint8_t milkyWayType = 1; // MilkyWayType
    bool equatorialGrid = false;
    bool eclipticGrid = false;
    bool horizontalGrid = false;
    bool galacticGrid = false;
    uint8_t scaleGrids = 1; // 1 distance circles, 2 distance squares
    bool ngcVisible = false;
    bool headLight = false;
    bool placePointerVisible = true;
    uint8_t chartIndex = 0;
    Vector3f pointerPosition; // yaw, pitch (degrees) and distance of the 3-D pointer
    bool subtitlesVisible = false;
    int32_t subtitleIndex = 0;
    bool applicationInfoVisible = false;
    bool versionInfoVisible = false;
    bool debugInfoVisible = false;
    bool viewInfoVisible = false;
    bool helpInfoVisible = false;
    float menuAngle = 0.0f; // degrees
    float screenFontScale = 1.4f;
    uint8_t titleKind = 0;
    uint8_t showMode = 0; // built-in menu and preset set; changed only by a received message
    uint8_t countdownStartByte = 0; // stored by byte option 26, read by nothing
    bool eyeRestriction = false; // byte option 36, read by the frame output
    uint8_t pathMode = 0; // byte option 38, read by the path recorder
    bool fpsInfoVisible = false; // the frame-rate overlay; written directly, never mirrored
    bool largePointsOption = true; // always on; the NGC/IC pass reads it
    // Display bytes of the body classes (planets, satellites, asteroids, TNOs, comets), as
    // initDisplayFlags sets them.
    std::array<uint8_t, DISPLAY_CLASS_COUNT> displayFlags { 103, 15, 15, 15, 15 };

    bool operator==(const SceneState&) const = default;
};

// The time values the Time container reads directly.
struct TimeStepState {
    uint8_t step = 2; // unit 0..10
    double length = 1.0 / 144.0; // days of simulated time per second at speed 1
    int32_t speed = 0; // 0 stopped, negative runs backwards
    bool infoVisible = true; // the date/time overlay

    bool operator==(const TimeStepState&) const = default;
};

// The frame countdown shared by the titles and path playback. Modes: 0 idle, 1 and 2 from byte
// option 26, 3 credit roll, 4 title picture, 5 show name, 6 path playback.
struct FrameCountdown {
    int32_t mode = 0;
    int32_t total = 0;
    int32_t remaining = 0;
    int32_t framesPerStep = 1;
    int32_t frameCounter = 0;
};

// An image shown when the zoom crosses a threshold (parsecs).
struct ZoomTrigger {
    bool armed = false;
    double threshold = 0.0;
    uint8_t action = 1; // 1: show an image item
    uint8_t imageIndex = 0;
};

SceneState& sceneState();
TimeStepState& timeStepState();
FrameCountdown& frameCountdown();
std::array<ZoomTrigger, 2>& zoomTriggers();
// Everything above back to its start-up value (and the triggers disarmed).
void resetSceneState();

// --- Byte options ---
void setStereoType(uint8_t type);
void setSetupItem(uint8_t item);
void setShadowFlags(uint8_t flags);
// Rebuilds the star label texts when a label bit (2, 4, 8, 16, 32) changed.
void setStarFlags(uint8_t flags);
// Rebuilds the star label texts when the boundaries bit (8) changed.
void setConstellationFlags(uint8_t flags);
void setGalaxyFlags(uint8_t flags);
void setStarMarkingType(uint8_t marking);
void setAtmosphereMode(uint8_t mode);
// Step 0..4; refused otherwise.
bool setTopoAmplification(int step);
void setLandingMode(uint8_t mode);
void setOortCloudVisible(bool on);
void setVirgoClusterMark(bool on);
// The same under the name the scripting layer uses; any non-zero byte is 1.
inline void setVirgoGroupHighlight(uint8_t value)
{
    setVirgoClusterMark(value != 0);
}
// Only a different type is stored (and the picture marked for reloading) and sent.
void setMilkyWayType(uint8_t type);
void setEquatorialGrid(bool on);
void setEclipticGrid(bool on);
void setHorizontalGrid(bool on);
void setGalacticGrid(bool on);
void setScaleGrids(uint8_t bits);
void setNgcVisible(bool on);
void setHeadLight(bool on);
void setPlacePointer(bool on);
// DisplayLanguage 0..2 (refused otherwise); rebuilds the star label texts.
bool changeDisplayLanguage(int language);
void setTimeInfoVisible(bool on);
// Unit 0..10 (refused otherwise); the step length follows the unit.
bool setTimeStep(int unit);
void setRealTimeMode(bool on);
// SCREEN_CHART with that chart.
void showChart(uint8_t index);
// Shown: SCREEN_POINTER with the pointer at (0, 0, ScreenZ), sent as the pointer position first;
// hidden: SCREEN_SCENE.
void setPointerVisible(bool on);
void setSubtitlesVisible(bool on);
void setApplicationInfoVisible(bool on);
void setVersionInfoVisible(bool on);
void setDebugInfoVisible(bool on);
void setViewInfoVisible(bool on);
void setHelpInfoVisible(bool on);
// Sent as the mode and the total.
void setFrameCountdown(int mode, int total, int framesPerStep);
// SCREEN_TITLE or SCREEN_SCENE.
void setTitlesVisible(bool on);
void setTitleKind(uint8_t kind);
// Highlights item n of the front on-screen menu level; refused without a level or such an item.
bool setMenuSelection(int n);

// --- Display flags of the body classes (class 0..4; refused otherwise) ---
// The start-up values: planets visible with labels, orbits, clouds and city lights; the other
// classes visible with labels and orbits, selected members only. Not mirrored.
void initDisplayFlags();
bool setDisplayFlags(int displayClass, uint8_t flags);
bool setDisplayFlag(int displayClass, uint8_t bit, bool on);
bool toggleDisplayFlag(int displayClass, uint8_t bit);
bool testDisplayFlag(int displayClass, uint8_t bit);

// --- Int options ---
void setSubtitleIndex(int index);

// --- Float options ---
void setStarBrightness(float factor);
// Multiplies the brightness and sends the product.
void scaleStarBrightness(float factor);
// Degrees; refused when the view parameters refuse it.
bool setFieldOfViewMirrored(float degrees);
// Degrees; below 0 gets 360 added, above 360 gets 360 subtracted, once.
void setMenuAngle(float degrees);
void setMenuFade(float value);
void setMediaFade(float value);
void setSceneFade(float value);
void setFontScale(float scale);
// The stereo eye of the current channel with this separation.
void setStereoSeparation(float separation);

// --- Double options ---
// Keeps the zoom before the change for the zoom triggers, sets the zoom (parsecs), re-aims the
// camera target and sends the zoom read back. Refused when the view parameters refuse it.
bool setZoom(double zoom);
// The one time setter: the time (JD) becomes the pending time. Refused when not finite.
bool setJD(double jd);
// Step length in days (unit STEP_VALUE). Refused when not finite.
bool setTimeStepValue(double days);

// --- Text options ---
// Sent only when the camera target took the name.
bool setCameraTarget(const std::string& name);
// Sends the duration, the zoom mode and the name, stores duration and zoom mode in the camera
// target and starts a flight with them.
void setCameraTargetAnimated(const std::string& name, double duration, int zoomMode);

// --- Vector, 64-bit and raw options ---
void setFreeTargetPosition(float x, float y, float z);
void setMediaFrame(int64_t position);
void setPointerPosition(float yaw, float pitch, float distance);
void setSpacecraftShown(int index, bool shown);
void setViewRotation(const Quaterniond& rotation);
// Stores the size factors, sends them, then pulls the zoom out to the camera target's apparent
// radius x target scale when it is nearer (through setZoom).
void setPlanetScale(const std::array<float, 4>& scale);

// --- Commands ---
void setupModeEnter();
void setupModeLeave();
void openMainMenu();
// One level open: back to the scene; more: the front level closes; none: nothing (nothing sent).
void closeMenu();
// Sent only when a submenu level was entered.
void enterMenuItem();
void closeMedia();
void playMedia();
void mediaToStart();
void mediaToStop();
// Shows image item n and remembers the screen mode to return to; false when the item is not shown.
bool showImageItem(int index);
void closeImage();
void closeChart();
// Sends the capture command, then writes the view's last frame as "capture.png" in the working
// folder. False when there is no view or the file is not written.
bool captureFrameCommand();

// --- Further operations ---
// Recomputes the camera target and viewpoint and sends the camera record.
void mirrorView();
// Sends the view azimuth and altitude.
void mirrorViewAngles();
// The present moment as the simulation time (not on a slave).
void setCurrentTime();
// Today in the time zone [TimeZone] DT at 20:00 local time, as a JD (UT).
double eveningJulianDay();
// The same as the simulation time.
void setTimeToEvening();
// 1 - remaining / total; 0 when total is 0.
float countdownProgress();
// Once a frame (not on a slave): counts frames while path playback has frames left.
void pathPlaybackStep();
// Remaining path frames = n; advances the recorder; requests a redraw.
void setPathFrame(int n);
// The first armed trigger whose threshold the zoom crossed at the last setZoom, or -1.
int zoomCrossingTrigger();
void fireZoomTrigger(int index);
// Arms both triggers (thresholds 10 AU and 3 parsecs) or disarms them.
void armZoomTriggers(bool armed);
// Damping of rotation input near a large camera target, 0..1.
float rotationSpeedFactor();
// The scene reset: home, default view, time, display flags and options, then the show mode's
// presets; every change through its setter. Requests a redraw.
void resetView();
// The controller and keyboard letters by screen mode (the frame loop does not call it): updates
// the process-wide controller slots and dispatches them. False at once on a slave; true otherwise.
bool dispatchInput();
// Controller button slots and axes (ControllerButtons order: triangle, circle, cross, square, L2, R2,
// L1, R1, start, select, L3, R3, up, right, down, left; axes X, Y, rotation Z, Z).
enum ControllerButton : int {
    BTN_TRI = 0,
    BTN_CIR,
    BTN_CRS,
    BTN_SQR,
    BTN_L2,
    BTN_R2,
    BTN_L1,
    BTN_R1,
    BTN_START,
    BTN_SELECT,
    BTN_L3,
    BTN_R3,
    BTN_UP,
    BTN_RIGHT,
    BTN_DOWN,
    BTN_LEFT,
};
// The dispatch of given slots; false on a slave.
bool dispatchControllerInput(const ControllerAxes& axes, const ControllerButtons& buttons);
// The planet-scale presets the setup screen steps through.
const std::array<std::array<float, 4>, 4>& planetScalePresets();

// --- Apply side of received messages (mirroring is off on a slave) ---
void applyCommand(uint8_t code);
void applyByteOption(uint8_t id, uint8_t value);
void applyFlagBits(uint8_t group, uint8_t displayClass, uint8_t flags);
void applyIntOption(uint8_t id, int32_t value);
void applyFloatOption(uint8_t id, float value);
void applyDoubleOption(uint8_t id, double value);
void applyTextOption(uint8_t id, const std::string& text);
void applyVectorOption(uint8_t id, float x, float y, float z);
void applyInt64Option(uint8_t id, int64_t value);
// Payloads of the wrong size are ignored.
void applyRawOption(uint8_t id, const void* bytes, std::size_t size);
