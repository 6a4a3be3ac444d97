#pragma once
// The settings file "kivora.ini" (or the per-computer "kivora_<name>.ini"), read once at start-up.
//
// Values go where they are used as they are read: the screen geometry and pose to screenConfig(),
// the sky radius and FadeAngleFactor to viewParameters(), the folders to the data folders, the
// scene colours to the colour table, the language to the display-language setting; everything
// else is kept in settings() for the parts that use it.
//
// Floats are read as text and scanned like the C format "%f" (leading blanks, then the longest
// number; what follows is ignored), always with a point as the decimal separator whatever the
// locale. A text that gives no finite number takes the key's parse fallback, which for several
// keys differs from the key's default text.

#include <foundation/GameController.h>
#include <foundation/Vector3.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

struct ServerAddress {
    std::string host; // name or dotted address, at most 259 characters
    int port = 0;
};

struct Settings {
    struct System {
        std::string language = "Default";
    } system;
    struct Network {
        int requestedMode = 0; // [Network] NetworkMode as read; it has no effect
        bool networkMode = false; // always off
        bool master = false; // network mode on and Controler 1: always off
        int controler = 0;
        int port = 50004;
        std::vector<ServerAddress> servers; // the slave list of a master
        // Where a slave listens (numeric IPv4; a text that is not one keeps the default) and the
        // masters it serves (names or addresses, separated by commas or blanks; empty: 127.0.0.1).
        std::string listenAddress = "0.0.0.0";
        std::string masterAddress;
    } network;
    struct Configuration {
        float titleWidthRatio = 1.0f;
    } configuration; // the screen values are in screenConfig()
    struct Window {
        int x = 0;
        int y = 0;
        int width = 768; // at least 1
        int height = 768; // at least 1
        int marginWidth = 0; // at least 0
        int marginHeight = 0; // at least 0
    } window;
    struct Mode {
        bool realTime = false;
    } mode;
    struct Movie {
        bool mode = false;
        float fadingDuration = 2.0f; // seconds
    } movie;
    struct Performance {
        float speed = 1.0f;
        int galaxyRayNum = 6000; // 500..100000
        float galaxyRayStepLength = 40.0f; // 1..1000
        int galaxyStarNum = 2000; // 0..100000
        int textureReduction = 1; // 1..16
        int distantGalaxyThinning = 0; // as read; the receiver keeps it within 0..10
    } performance;
    struct Date {
        float posY = 0.0f;
    } date;
    struct Mouse {
        bool zoomReverse = false;
    } mouse;
    struct Joystick {
        // Device axis of each axis slot (AXIS_X ..) and device button of each button slot
        // (BTN_TRI ..), foundation/GameController.h.
        std::array<int, ControllerAxisCount> axes = ControllerMapping().deviceAxes;
        std::array<int, ControllerButtonCount> buttons = ControllerMapping().deviceButtons;
        float powerIndex = ControllerMapping().powerIndex;
    } joystick;
    struct Inertia {
        float trackballMass = 2.0f;
        float trackballFriction = 1.5f;
        float plntTrackballMass = 2.0f;
        float plntTrackballFriction = 8.0f;
        float zoomLeverMass = 2.0f;
        float zoomLeverFriction = 10.0f;
    } inertia;
    struct Lighting {
        float ambient = 0.1f;
    } lighting;
    struct Earth {
        float specular = 6.0f;
        float shininess = 60.0f;
        float atmosphereIntensity = 6.0f;
        float atmosphereIntensityPlanetarium = 20.0f;
        int cityLightsKey = 0; // [Earth] CityLights as read; it has no effect
        bool cityLights = true; // the planets always start with city lights
    } earth;
    struct Sun {
        float glareSize = 5.0f;
        Vector3f glareColor; // the default is in the colour table of Settings.cpp
    } sun;
    struct Star {
        float imagePowIndex = 0.38f;
    } star;
    struct Landing {
        std::string nameJ = "\x83\x4c\x83\x94\x83\x48\x83\x89"; // CP932 "キヴォラ"
        std::string nameE = "Kivora";
        float longitude = 139.54124f; // degrees east: the home and the current landing longitude
        float latitude = 35.6725f; // degrees north
        bool surfaceView = false; // landing mode: surface view, else horizontal
    } landing;
    struct TimeZone {
        float hours = 9.0f; // east of UT
    } timeZone;
    struct Title {
        std::string imageJ;
        std::string imageE;
        float duration = 0.6f;
        float zPosIni = 0.1f;
    } title;
    struct CreditRoll {
        std::string scriptFileNameJ = "credit_roll_J.txt";
        std::string scriptFileNameE = "credit_roll_E.txt";
        float width = 217.3f; // defaults to ScreenW
        float dy = 0.0f;
        float duration = 10.0f; // seconds
        float angle = 0.0f;
    } creditRoll;
    struct Font {
        std::string faceNameSB = "Arial Black";
        std::string faceNameMB
            = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"; // CP932 "ＭＳ ゴシック"
        static constexpr float defaultSize = 1.4f;
        float size = defaultSize; // as read: the font scale's setter raises it to at least 0.1
    } font;
    struct Menu {
        bool visible = true;
        bool systemMenu = true; // no effect
        float posAngle = 0.0f;
        float rotateAngle = 0.0f;
        float textSize = 0.7f;
        // The colours' defaults are in the colour table of Settings.cpp.
        Vector3f textColor;
        Vector3f selectColor;
        Vector3f titleColor;
        float cornerR = 0.5f;
        Vector3f bgColor1;
        Vector3f bgColor2;
        float bgAlpha = 0.95f;
        Vector3f bdColor;
        float bdWidth = 1.0f;
        Vector3f hlColor1;
        Vector3f hlColor2;
        float behindAlpha = 0.4f;
        float fadingRate = 3.0f; // at least 0.1
        float triangleDy = 0.0f;
        float fadingDuration = 0.2f; // seconds, at least 0.0001
    } menu;
    struct LabelSizes {
        float objectName = 2.8f;
        float specialObjectName = 3.8f;
        float satelliteName = 2.5f;
        float dwarfPlanetName = 2.6f;
        float smallObjectName = 2.4f;
        float locationName = 3.2f;
        float constellationName = 2.6f;
        float scaleText = 2.6f;
        float scaleWidth = 1.1f;
        float orbitWidth = 1.2f;
        float dateAlpha = 0.5f;
        float dateSize = 0.9f;
    } color; // the [Color] sizes; the colours are in the colour table
    struct MakeMovie {
        bool enable = false; // no effect
        int type = 0; // 0 AVI, 1 TARGA, 2 PNG, 3 TARGA6, 4 PNG6, 5 CUBIC
        std::string fileName = "movie.avi";
        std::string baseFileName = "mv_C_"; // a plain name, never a format
    } makeMovie;
    struct ScriptLimits {
        // As read; the script host keeps them within its ranges (core/host/Script.h).
        float timeLimit = 10.0f; // seconds a chunk may run without returning or waiting
        int memoryLimit = 512; // megabytes the Lua state may hold while chunks run
    } script;

    // Every value its default; the colours from their default texts.
    Settings();
};

// The process-wide settings (GUI thread), a member of the scene model (ProcessState.h).
Settings& settings();

// The computer name: the host name up to its first '.'; empty when there is none.
std::string computerName();

// The settings file in `folder`: "kivora_<computerName>.ini" when a computer name is given and that
// file opens for reading, otherwise "kivora.ini" (whether or not it exists).
std::string settingsFilePath(const std::string& folder, const std::string& computerName);

// Applies every key of the settings text in file order (a missing key takes its default), then
// nothing else. `japaneseLocale` decides a [System] Language other than the three known names.
void applySettings(const IniFile& ini, bool japaneseLocale);

// The start-up read in `folder` (the working folder by default): the chosen settings file (a
// missing file gives every default), then "camera_<name>.cfg" or else "camera.cfg" when one opens,
// read with NearZ, MidZ and FarZ. Network mode stays off, so the slave list is never read.
// The language test uses the system locale. Returns the settings file path used.
std::string readSettings(const std::string& computerName, const std::string& folder = ".");

// The slave list: lines "host port"; reading stops at the first line without both (or with a host
// over 259 characters or a port outside 1..65535) and after 12 entries. False when the file does
// not open (the list is then left as it was).
bool readServerList(const std::string& path);

// [Performance] Speed x 0.7.
float navigationSpeed();
// [Menu] PosAngle and RotateAngle.
float menuPosAngle();
float menuRotateAngle();
// [Joystick] PowerIndex: false, nothing changed, unless the index is a positive finite number.
bool setJoystickPowerIndex(float index);

// "%f"-style scan of a settings text: leading blanks, an optional sign and the longest decimal
// number that follows (a point as separator, any locale); none when no finite float is found
// (infinities, NaN and numbers beyond the float range). A number too small for a float reads as 0.
std::optional<float> scanSettingsFloat(std::string_view text);
// A float as "%f" prints it (six decimals, a point as separator, any locale).
std::string printSettingsFloat(float value);
