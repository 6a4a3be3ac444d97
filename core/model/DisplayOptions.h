#pragma once
// What the scene shows: the display options of the stars, the deep sky, the bodies, the grids and
// the information overlays, and the display bytes of the body classes. Each setter applies the
// change (or hands it to the part that keeps it) and, while mirroring is on (SyncSender.h), sends
// the value it applied; its apply side is a row of core/sync/MirroredOptions.cpp. A value a setter
// refuses changes nothing and sends nothing. GUI thread only.

#include <core/model/Settings.h>

#include <array>
#include <cstdint>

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

struct DisplayOptions {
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
    // The information overlays.
    bool applicationInfoVisible = false;
    bool versionInfoVisible = false;
    bool debugInfoVisible = false;
    bool viewInfoVisible = false;
    bool helpInfoVisible = false;
    bool fpsInfoVisible = false; // the frame-rate overlay; written directly, never mirrored
    float screenFontScale = Settings::Font::defaultSize; // scale of on-screen text
    bool eyeRestriction = false; // byte option 36, read by the frame output
    bool largePointsOption = true; // always on; the NGC/IC pass reads it
    bool coarserTerrain = false; // the terrain relief one level coarser everywhere
    // Display bytes of the body classes (planets, satellites, asteroids, TNOs, comets), as
    // initDisplayFlags sets them.
    std::array<uint8_t, DISPLAY_CLASS_COUNT> displayFlags { 103, 15, 15, 15, 15 };

    bool operator==(const DisplayOptions&) const = default;
};

// The display options of the scene state (core/model/SceneModel.h).
DisplayOptions& displayOptions();
// What the settings give the display options: [Font] Size, through setFontScale.
void configureDisplayOptions(const Settings& settings);

// --- Byte options ---
void setStereoType(uint8_t type);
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
void setApplicationInfoVisible(bool on);
void setVersionInfoVisible(bool on);
void setDebugInfoVisible(bool on);
void setViewInfoVisible(bool on);
void setHelpInfoVisible(bool on);

// --- Display flags of the body classes (class 0..4; refused otherwise) ---
// The start-up values: planets visible with labels, orbits, clouds and city lights; the other
// classes visible with labels and orbits, selected members only. Not mirrored.
void initDisplayFlags();
bool setDisplayFlags(int displayClass, uint8_t flags);
bool setDisplayFlag(int displayClass, uint8_t bit, bool on);
bool toggleDisplayFlag(int displayClass, uint8_t bit);
bool testDisplayFlag(int displayClass, uint8_t bit);

// --- Float options (each inside its domain, core/model/ValueDomains.h; false when refused) ---
// The stars' brightness reference, 1e-6 .. 1e6 (a refused one is neither kept nor sent).
bool setStarBrightness(double factor);
// Multiplies the brightness and sends the product (refused when the product is).
bool scaleStarBrightness(double factor);
// The scale of on-screen text: 0.1 .. 3 (a smaller one is raised to 0.1, a larger one refused).
bool setFontScale(double scale);

// --- Raw options of the bodies ---
// Applied for every index; sent only for 0..255, the range of the message's index byte.
void setSpacecraftShown(int index, bool shown);
