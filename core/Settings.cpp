/*
 * Loads the program's settings from an INI file into one shared Settings object and passes some of
 * them on to the screen configuration, view parameters, data folders, colour settings and display
 * language. readSettings picks the file (the per-computer one when it opens, else the common one)
 * and has applySettings read every key through SettingsReader, which gives each key a default text
 * and a fallback. It then reads a camera file with the same per-computer-first choice, handing it
 * the near, mid and far distances applySettings has just stored, so that order is needed. Floats
 * go through scanSettingsFloat and printSettingsFloat, so default texts and parsing agree.
 */
#include <core/Settings.h>

#include <core/ColorSettings.h>
#include <core/DataFolders.h>
#include <core/IniFile.h>
#include <core/ScreenConfig.h>
#include <core/ViewParameters.h>
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/ShiftJis.h>

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// A host longer than this many bytes ends the server list.
constexpr size_t kMaxHostLength = 259;
// At most this many servers are read from the list.
constexpr size_t kMaxServers = 12;

char asciiLower(char c)
{
    // Only A to Z change; every other byte is returned as it is.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalsAsciiNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return asciiLower(x) == asciiLower(y);
    });
}

// The text cut to at most maxBytes bytes, never inside a double-byte character.
std::string cutText(std::string text, size_t maxBytes)
{
    // Text that already fits is returned whole.
    if (text.size() <= maxBytes)
        return text;
    size_t end = 0;
    // Walks whole characters with sjisCharLength and stops before one that would cross the limit:
    // for "ab" followed by two double-byte characters and maxBytes 5, end goes 1, 2, 4, the next
    // would be 6, so 4 bytes are kept.
    while (end < maxBytes) {
        const size_t next = end + sjisCharLength(text, end);
        if (next > maxBytes)
            break;
        end = next;
    }
    text.resize(end);
    return text;
}

// True when the file can be opened for reading; used to choose the per-computer settings file.
bool fileOpens(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return bool(file);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    // A slash is added only when missing: "data" or "data/" with "x" both give "data/x", and an
    // empty folder gives the name alone.
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The value kinds of the settings file.
class SettingsReader {
public:
    // Only a reference is kept, so the IniFile must outlive the reader.
    explicit SettingsReader(const IniFile& ini)
        : m_ini(ini)
    {
    }

    // A float read as text (defaultText when absent), or the fallback when it gives no number.
    float real(
        std::string_view section, std::string_view key, std::string_view defaultText, float fallback) const
    {
        // A missing key parses defaultText; a key whose text is not a number gives fallback
        // instead.
        return scanSettingsFloat(m_ini.readString(section, key, defaultText)).value_or(fallback);
    }
    // A float whose default text is printed from a value.
    float realPrinted(std::string_view section, std::string_view key, float printedFrom, float fallback) const
    {
        // The default text has six decimals, so 0.1f gives "0.100000".
        return real(section, key, printSettingsFloat(printedFrom), fallback);
    }
    // The same, with the value itself as the fallback.
    float realPrinted(std::string_view section, std::string_view key, float value) const
    {
        return realPrinted(section, key, value, value);
    }
    std::optional<float> parsedReal(
        std::string_view section, std::string_view key, std::string_view defaultText) const
    {
        // No number gives nullopt, so the caller can choose its own fallback.
        return scanSettingsFloat(m_ini.readString(section, key, defaultText));
    }
    int integer(std::string_view section, std::string_view key, int fallback) const
    {
        return m_ini.readInt(section, key, fallback);
    }
    int integer(std::string_view section, std::string_view key, int fallback, int low, int high) const
    {
        // The clamp comes after reading, so a value outside the range is pinned to it:
        // GalaxyRayNum 50 becomes 500.
        return std::clamp(integer(section, key, fallback), low, high);
    }
    bool flag(std::string_view section, std::string_view key, int fallback) const
    {
        // Any nonzero integer reads as true.
        return integer(section, key, fallback) != 0;
    }
    // Text of a buffer of bufferSize bytes: at most bufferSize - 1 bytes are kept.
    std::string text(std::string_view section, std::string_view key, std::string_view fallback,
        size_t bufferSize = 256) const
    {
        // With the usual 256, at most 255 bytes are kept, cut on a character boundary.
        return cutText(m_ini.readString(section, key, fallback), bufferSize - 1);
    }
    // Text of any length.
    std::string wholeText(std::string_view section, std::string_view key) const
    {
        return m_ini.readString(section, key, "");
    }
    Vector3f color(std::string_view section, std::string_view key, std::string_view defaultText) const
    {
        // The colour text is parsed by readHexColor, with defaultText used when the key is absent.
        return readHexColor(m_ini, section, key, defaultText);
    }

private:
    const IniFile& m_ini;
};

// The names are matched ignoring ASCII case; any other text, "Default" included, follows the
// system locale.
DisplayLanguage languageFromSetting(std::string_view text, bool japaneseLocale)
{
    if (equalsAsciiNoCase(text, "Japanese"))
        return DISPLAY_JAPANESE;
    if (equalsAsciiNoCase(text, "Japanese_Ruby"))
        return DISPLAY_JAPANESE_RUBY;
    if (equalsAsciiNoCase(text, "English"))
        return DISPLAY_ENGLISH;
    return japaneseLocale ? DISPLAY_JAPANESE : DISPLAY_ENGLISH;
}

int movieTypeFromSetting(std::string_view text)
{
    // Index 0 is also the answer for any unmatched text, so the search starts at 1: "png6" gives
    // 4.
    static constexpr std::string_view kTypes[] = { "AVI", "TARGA", "PNG", "TARGA6", "PNG6", "CUBIC" };
    for (int i = 1; i < 6; ++i)
        if (equalsAsciiNoCase(text, kTypes[i]))
            return i;
    return 0;
}

} // namespace

// The colours start at the same texts applySettings uses as defaults, so they hold before any file
// is read.
Settings::Settings()
{
    sun.glareColor = parseHexColor("#FFF2EE");
    menu.textColor = parseHexColor("#A59FA5");
    menu.selectColor = parseHexColor("#DEDED3");
    menu.titleColor = parseHexColor("#EBBE47");
    menu.bgColor1 = parseHexColor("#464E64");
    menu.bgColor2 = parseHexColor("#000000");
    menu.bdColor = parseHexColor("#3E4557");
    menu.hlColor1 = parseHexColor("#599AE5");
    menu.hlColor2 = parseHexColor("#2764D2");
}

Settings& settings()
{
    // A function-local static: made on first use, one for the whole program.
    static Settings values;
    return values;
}

std::optional<float> scanSettingsFloat(std::string_view text)
{
    // Skips the same whitespace characters that isspace accepts in the C locale.
    size_t i = 0;
    while (i < text.size()
        && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' || text[i] == '\f'
            || text[i] == '\v'))
        ++i;
    // The sign is taken here because from_chars does not accept '+'; the value is negated at the
    // end.
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only a digit or a point may start the number (from_chars would also take "inf" and "nan").
    if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        return std::nullopt;
    // from_chars stops at the first character that is not part of the number, so "1.5cm" reads as
    // 1.5.
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    float value = 0.0f;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the float range: too large gives no number; too small reads as zero, as "%f"
        // reads it.
        double wide = 0.0;
        // Retried as a double: "1e-50" fits a double and narrows to 0, while "1e39" narrows to
        // infinity and is rejected below.
        const auto again = std::from_chars(first, last, wide, std::chars_format::general);
        if (again.ec == std::errc())
            value = float(wide);
        else {
            // The part from_chars took; only a negative exponent such as "1e-400" reads as zero,
            // while "1e400" gives no number.
            const std::string_view number(first, size_t(result.ptr - first));
            const size_t e = number.find_first_of("eE");
            if (e == std::string_view::npos || e + 1 >= number.size() || number[e + 1] != '-')
                return std::nullopt;
            value = 0.0f;
        }
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    // Rejects the infinity a large double gives when narrowed to float.
    if (!std::isfinite(value))
        return std::nullopt;
    // "  -2.5x" gives -2.5.
    return negative ? -value : value;
}

std::string printSettingsFloat(float value)
{
    char buffer[64];
    // Fixed notation with six decimals: 40.0f gives "40.000000". The largest float needs 47
    // characters this way, so 64 is enough.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string computerName()
{
    // One byte less than the buffer is passed, so the zeroed last byte always ends the string.
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    std::string name(buffer);
    // Only the part before the first dot is kept: "pc1.local" gives "pc1".
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string settingsFilePath(const std::string& folder, const std::string& computerName)
{
    if (!computerName.empty()) {
        // For "pc1" this is "kivora_pc1.ini" in the folder; it is used only if it opens.
        const std::string own = joinPath(folder, "kivora_" + computerName + ".ini");
        if (fileOpens(own))
            return own;
    }
    return joinPath(folder, "kivora.ini");
}

void applySettings(const IniFile& ini, bool japaneseLocale)
{
    const SettingsReader r(ini);
    Settings& s = settings();

    // The raw text is kept; the display language is set from it at once.
    s.system.language = r.text("System", "Language", "Default");
    setDisplayLanguage(languageFromSetting(s.system.language, japaneseLocale));

    // Network mode is never switched on by the settings; so neither is the master role.
    s.network.requestedMode = r.integer("Network", "NetworkMode", 0);
    s.network.networkMode = false;
    // The controller role is still read and stored.
    s.network.controler = r.integer("Network", "Controler", 0);
    s.network.master = s.network.networkMode && s.network.controler == 1;
    s.network.port = r.integer("Network", "Port", 50004);

    ScreenConfig& screen = screenConfig();
    ScreenGeometry g;
    // The default text and the fallback can differ, as for ScreenW; the fallback applies only when
    // the key's text is not a number.
    g.screenZ = r.realPrinted("Configuration", "ScreenZ", 217.3f);
    g.screenW = r.realPrinted("Configuration", "ScreenW", 217.3f, 180.0f);
    g.nearZ = r.realPrinted("Configuration", "NearZ", 30.0f);
    g.midZ = r.realPrinted("Configuration", "MidZ", 25000.0f);
    g.farZ = r.realPrinted("Configuration", "FarZ", 2e8f);
    // ObjZ is stored as an offset from the screen: the defaults give 400 + 217.3 = 617.3.
    g.objZ = r.realPrinted("Configuration", "ObjZ", 400.0f) + g.screenZ;
    // The geometry is set before the angle and offsets below.
    screen.setGeometry(g);
    const float angle = r.real("Configuration", "Angle", "0.0", 0.0f);
    const float eyeOffset = r.real("Configuration", "EyeOffset", "0.0", 0.0f);
    // The same eye offset goes to both the screen angle and the X offset.
    screen.setScreenAngle(angle, eyeOffset);
    screen.setEyeOffsetX(eyeOffset);
    // Only the first character is used; an empty text falls back to 'C'.
    const std::string eye = r.text("Configuration", "EyeCLR", "C", 255);
    screen.setEyeChannel(eye.empty() ? 'C' : eye[0]);
    screen.setScreenOffsetX(r.real("Configuration", "ScreenOffsetX", "0.0", 0.0f));
    s.configuration.titleWidthRatio = r.real("Configuration", "TitleWidthRatio", "1.0", 1.0f);
    viewParameters().setFadeAngleFactor(r.real("Configuration", "FadeAngleFactor", "1.0", 1.0f));
    // The sky radius is half the far distance: 2e8 gives 1e8.
    viewParameters().setSkyRadius(g.farZ * 0.5f);

    s.window.x = r.integer("Window", "WinX", 0);
    s.window.y = r.integer("Window", "WinY", 0);
    // The width and height are at least 1; the margins are never negative.
    s.window.width = std::max(1, r.integer("Window", "WinW", 768));
    s.window.height = std::max(1, r.integer("Window", "WinH", 768));
    s.window.marginWidth = std::max(0, r.integer("Window", "MgnW", 0));
    s.window.marginHeight = std::max(0, r.integer("Window", "MgnH", 0));

    // The keys are listed in slot order; an absent or empty key leaves that folder as it was.
    static constexpr std::string_view kFolderKeys[DATA_FOLDER_COUNT]
        = { "Data", "Textures", "Media", "Spacecraft", "Title" };
    for (int slot = 0; slot < DATA_FOLDER_COUNT; ++slot) {
        const std::string folder = r.wholeText("Directory", kFolderKeys[slot]);
        if (!folder.empty())
            setDataFolder(slot, folder);
    }

    s.mode.realTime = r.flag("Mode", "RealTimeMode", 0);

    s.movie.mode = r.flag("Movie", "Mode", 0);
    s.movie.fadingDuration = r.real("Movie", "FadingDuration", "2.0", 2.0f);

    s.performance.speed = r.real("Performance", "Speed", "1.0", 1.0f);
    s.performance.galaxyRayNum = r.integer("Performance", "GalaxyRayNum", 6000, 500, 100000);
    const std::optional<float> step
        = r.parsedReal("Performance", "GalaxyRayStepLength", printSettingsFloat(40.0f));
    // A step below 1 is raised to 1 (0.5 gives 1.0); text that is not a number gives 40.
    s.performance.galaxyRayStepLength = step ? std::clamp(*step, 1.0f, 1000.0f) : 40.0f;
    s.performance.galaxyStarNum = r.integer("Performance", "GalaxyStarNum", 2000, 0, 100000);
    s.performance.textureReduction = r.integer("Performance", "TextureReduction", 1, 1, 16);
    s.performance.distantGalaxyThinning = r.integer("Performance", "DistantGalaxyThinning", 0);

    s.date.posY = r.real("Date", "PosY", "0.0", 0.0f);

    s.mouse.zoomReverse = r.flag("Mouse", "ZoomReverse", 0);

    static constexpr std::string_view kAxisKeys[4] = { "AXIS_X", "AXIS_Y", "AXIS_RZ", "AXIS_Z" };
    // Axis i and button i default to the index i itself.
    for (int i = 0; i < 4; ++i)
        s.joystick.axes[i] = r.integer("Joystick", kAxisKeys[i], i);
    static constexpr std::string_view kButtonKeys[16]
        = { "BTN_TRI", "BTN_CIR", "BTN_CRS", "BTN_SQR", "BTN_L2", "BTN_R2", "BTN_L1", "BTN_R1", "BTN_START",
              "BTN_SELECT", "BTN_L3", "BTN_R3", "BTN_UP", "BTN_RIGHT", "BTN_DOWN", "BTN_LEFT" };
    for (int i = 0; i < 16; ++i)
        s.joystick.buttons[i] = r.integer("Joystick", kButtonKeys[i], i);
    s.joystick.powerIndex = r.real("Joystick", "PowerIndex", "1.0", 1.0f);

    // An absent key takes the default text; the second value applies only to text that is not a
    // number.
    s.inertia.trackballMass = r.real("Inertia", "TrackballMass", "2.0", 1.0f);
    s.inertia.trackballFriction = r.real("Inertia", "TrackballFriction", "1.5", 1.0f);
    s.inertia.plntTrackballMass = r.real("Inertia", "PlntTrackballMass", "2.0", 1.0f);
    s.inertia.plntTrackballFriction = r.real("Inertia", "PlntTrackballFriction", "8.0", 8.0f);
    s.inertia.zoomLeverMass = r.real("Inertia", "ZoomLeverMass", "2.0", 1.0f);
    s.inertia.zoomLeverFriction = r.real("Inertia", "ZoomLeverFriction", "10.0", 8.0f);

    s.lighting.ambient = r.realPrinted("Lighting", "Ambient", 0.1f);

    s.earth.specular = r.realPrinted("Earth", "Specular", 6.0f);
    s.earth.shininess = r.realPrinted("Earth", "Shininess", 60.0f);
    s.earth.atmosphereIntensity = r.realPrinted("Earth", "AtmosphereIntensity", 6.0f);
    s.earth.atmosphereIntensityPlanetarium = r.realPrinted("Earth", "AtmosphereIntensityPlanetarium", 20.0f);
    s.earth.cityLightsKey = r.integer("Earth", "CityLights", 0);
    // City lights are always switched on; the key's value is kept separately in cityLightsKey.
    s.earth.cityLights = true;

    // The default is the value already held, so an absent key leaves the glare size unchanged.
    s.sun.glareSize = r.realPrinted("Sun", "GlareSize", s.sun.glareSize);
    s.sun.glareColor = r.color("Sun", "GlareColor", "#FFF2EE");

    s.star.imagePowIndex = r.realPrinted("Star", "ImagePowIndex", 0.38f);

    s.landing.nameJ = r.text("Landing", "NameJ", "\x83\x4c\x83\x94\x83\x48\x83\x89");
    s.landing.nameE = r.text("Landing", "NameE", "Kivora");
    s.landing.longitude = r.realPrinted("Landing", "Lon", 139.54124f);
    s.landing.latitude = r.realPrinted("Landing", "Lat", 35.6725f);
    // Only "SurfaceView", in any case, turns the surface view on.
    s.landing.surfaceView = equalsAsciiNoCase(r.text("Landing", "Mode", "Horizontal"), "SurfaceView");

    s.timeZone.hours = r.realPrinted("TimeZone", "DT", 9.0f);

    s.title.imageJ = r.text("Title", "TitleImageJ", "");
    s.title.imageE = r.text("Title", "TitleImageE", "");
    s.title.duration = r.realPrinted("Title", "TitleDuration", 0.6f);
    s.title.zPosIni = r.realPrinted("Title", "TitleZPosIni", 0.1f);

    s.creditRoll.scriptFileNameJ = r.text("CreditRoll", "ScriptFileNameJ", "credit_roll_J.txt");
    s.creditRoll.scriptFileNameE = r.text("CreditRoll", "ScriptFileNameE", "credit_roll_E.txt");
    // The credit roll width defaults to the screen width just read.
    s.creditRoll.width = r.realPrinted("CreditRoll", "Width", g.screenW);
    s.creditRoll.dy = r.realPrinted("CreditRoll", "DY", 0.0f);
    s.creditRoll.duration = r.realPrinted("CreditRoll", "Duration", 10.0f);
    s.creditRoll.angle = r.realPrinted("CreditRoll", "Angle", 0.0f);

    s.font.faceNameSB = r.text("Font", "FaceNameSB", "Arial Black");
    s.font.faceNameMB = r.text("Font", "FaceNameMB", "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");
    s.font.size = r.real("Font", "Size", "1.4", 1.4f);
    // The font size is kept at no less than 0.1.
    if (s.font.size <= 0.1f)
        s.font.size = 0.1f;

    s.menu.visible = r.flag("Menu", "Visible", 1);
    s.menu.systemMenu = r.flag("Menu", "SystemMenu", 1);
    s.menu.posAngle = r.real("Menu", "PosAngle", "0.0", 0.0f);
    s.menu.rotateAngle = r.real("Menu", "RotateAngle", "0.0", 0.0f);
    s.menu.textSize = r.real("Menu", "TextSize", "0.7", 0.0f);
    s.menu.textColor = r.color("Menu", "TextColor", "#A59FA5");
    s.menu.selectColor = r.color("Menu", "SelectColor", "#DEDED3");
    s.menu.titleColor = r.color("Menu", "TitleColor", "#EBBE47");
    s.menu.cornerR = r.real("Menu", "CornerR", "0.5", 0.0f);
    s.menu.bgColor1 = r.color("Menu", "BgColor1", "#464E64");
    s.menu.bgColor2 = r.color("Menu", "BgColor2", "#000000");
    s.menu.bgAlpha = r.real("Menu", "BgAlpha", "0.95", 0.0f);
    s.menu.bdColor = r.color("Menu", "BdColor", "#3E4557");
    s.menu.bdWidth = r.real("Menu", "BdWidth", "1.0", 0.0f);
    s.menu.hlColor1 = r.color("Menu", "HlColor1", "#599AE5");
    s.menu.hlColor2 = r.color("Menu", "HlColor2", "#2764D2");
    s.menu.behindAlpha = r.real("Menu", "BehindAlpha", "0.4", 0.0f);
    // The fading rate is at least 0.1 and the fading duration at least 0.0001, so neither is zero
    // or negative.
    s.menu.fadingRate = std::max(0.1f, r.real("Menu", "FadingRate", "3.0", 0.0f));
    s.menu.triangleDy = r.real("Menu", "TriangleDy", "0.0", 0.0f);
    s.menu.fadingDuration = std::max(0.0001f, r.real("Menu", "FadingDuration", "0.2", 0.2f));

    // readColorSettings reads its own keys from the same file before the name sizes below.
    readColorSettings(ini);
    s.color.objectName = r.real("Color", "ObjectNameSize", "2.8", 0.0f);
    s.color.specialObjectName = r.real("Color", "SpecialObjectNameSize", "3.8", 0.0f);
    s.color.satelliteName = r.real("Color", "SatelliteNameSize", "2.5", 0.0f);
    s.color.dwarfPlanetName = r.real("Color", "DwarfPlanetNameSize", "2.6", 0.0f);
    s.color.smallObjectName = r.real("Color", "SmallObjectNameSize", "2.4", 0.0f);
    s.color.locationName = r.real("Color", "LocationNameSize", "3.2", 3.2f);
    s.color.constellationName = r.real("Color", "ConstellationNameSize", "2.6", 0.0f);
    s.color.scaleText = r.real("Color", "ScaleTextSize", "2.6", 0.0f);
    s.color.scaleWidth = r.real("Color", "ScaleWidth", "1.1", 0.0f);
    s.color.orbitWidth = r.real("Color", "OrbitWidth", "1.2", 0.0f);
    s.color.dateAlpha = r.real("Color", "DateAlpha", "0.5", 0.0f);
    s.color.dateSize = r.real("Color", "DateSize", "0.9", 0.0f);

    s.makeMovie.enable = r.flag("MakeMovie", "Enable", 0);
    // Stored as the index movieTypeFromSetting gives, 0 for unknown text.
    s.makeMovie.type = movieTypeFromSetting(r.text("MakeMovie", "Type", "AVI"));
    s.makeMovie.fileName = r.text("MakeMovie", "FileName", "movie.avi");
    s.makeMovie.baseFileName
        = r.text("MakeMovie", "BaseFileName", std::string("mv_") + screen.eyeChannel() + "_");
}

// Returns the chosen path even when that file did not open.
std::string readSettings(const std::string& computerName, const std::string& folder)
{
    const std::string path = settingsFilePath(folder, computerName);
    IniFile ini;
    ini.load(path); // a missing file leaves the reader empty: every key takes its default
    // The Japanese system locale matters only when Language names no known language.
    applySettings(ini, QLocale::system().language() == QLocale::Japanese);

    const ScreenGeometry& g = screenConfig().geometry();
    bool cameraRead = false;
    // The per-computer camera file is tried first; the common one is read when there is no name or
    // that file was not read.
    if (!computerName.empty())
        cameraRead = screenConfig().readCameraConfigFile(
            joinPath(folder, "camera_" + computerName + ".cfg"), g.nearZ, g.midZ, g.farZ);
    if (!cameraRead)
        screenConfig().readCameraConfigFile(joinPath(folder, "camera.cfg"), g.nearZ, g.midZ, g.farZ);

    // The master role needs network mode, which the settings never switch on: no slave list here.
    if (settings().network.master && !readServerList(joinPath(folder, "servers.dat")))
        settings().network.master = false;
    return path;
}

bool readServerList(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::vector<ServerAddress>& servers = settings().network.servers;
    // The list is cleared only after the file opens; a missing file keeps the old list and returns
    // false.
    servers.clear();
    std::string line;
    // Reading ends at the first line without two fields, with a host that is too long or with a
    // bad port, or after 12 entries. Earlier entries stay, and the result is still true.
    while (servers.size() < kMaxServers && std::getline(file, line)) {
        std::istringstream fields(line);
        ServerAddress server;
        std::string port;
        if (!(fields >> server.host >> port) || server.host.size() > kMaxHostLength)
            break;
        int value = 0;
        // Only the leading digits are read, and the port must be between 1 and 65535.
        const auto result = std::from_chars(port.data(), port.data() + port.size(), value);
        if (result.ec != std::errc() || value < 1 || value > 65535)
            break;
        server.port = value;
        servers.push_back(std::move(server));
    }
    return true;
}

float navigationSpeed()
{
    // The navigation speed is the configured speed times 0.7: 1.0 gives 0.7.
    return settings().performance.speed * 0.7f;
}

float menuPosAngle()
{
    return settings().menu.posAngle;
}

float menuRotateAngle()
{
    return settings().menu.rotateAngle;
}

void setJoystickPowerIndex(float index)
{
    settings().joystick.powerIndex = index;
}
