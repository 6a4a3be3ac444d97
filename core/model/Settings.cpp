/*
 * Finds the settings file for this computer, reads every key into settings() and the screen
 * configuration, and then reads the camera file and, for a master, the server list. SettingsReader
 * wraps the IniFile so that each kind of value gets its fallback, clamp or cut. Defaults come from
 * a freshly built Settings and ScreenGeometry, so each key's default is the initialiser of its
 * field. readSettings must run applySettings first, because the camera file is read with the
 * NearZ, MidZ and FarZ just applied. Floats are parsed by scanSettingsFloat, which refuses inf,
 * nan and values too large for a float.
 */
#include <core/model/Settings.h>

#include <core/host/ConsoleLine.h>
#include <core/model/ColorSettings.h>
#include <core/model/DataFolders.h>
#include <core/model/IniFile.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/RegularFile.h>
#include <foundation/ShiftJis.h>

#include <QLocale>
#include <QtGlobal>

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace {

// A host name longer than this ends the server list at that line.
constexpr size_t kMaxHostLength = 259;
// At most this many lines of the server list are read.
constexpr size_t kMaxServers = 12;

// Only A to Z are changed and the locale is not used, so the bytes of Shift JIS text are compared
// unchanged.
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalsAsciiNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return asciiLower(x) == asciiLower(y);
    });
}

// The text cut to at most maxBytes bytes, never inside a double-byte character.
std::string cutText(std::string text, size_t maxBytes)
{
    text.resize(sjisPrefixLength(text, maxBytes));
    return text;
}

// Only probes whether the file can be opened; the descriptor is closed straight away.
bool fileOpens(const std::string& path)
{
    const int fd = openRegularFile(path, maxTextFileBytes);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Examples: ("cfg", "a.ini") and ("cfg/", "a.ini") both give "cfg/a.ini", and an empty folder
// gives "a.ini".
std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The value kinds of the settings file.
class SettingsReader {
public:
    // Holds a reference, so the IniFile must outlive the reader.
    explicit SettingsReader(const IniFile& ini)
        : m_ini(ini)
    {
    }

    // A float read as text (defaultText when absent), or the fallback when it gives no number.
    float real(
        std::string_view section, std::string_view key, std::string_view defaultText, float fallback) const
    {
        // The default text goes through the same parse, so both an absent key and an unreadable
        // value end in a number or the fallback.
        return scanSettingsFloat(m_ini.readString(section, key, defaultText)).value_or(fallback);
    }
    // A float whose default text is printed from a value.
    float realPrinted(std::string_view section, std::string_view key, float printedFrom, float fallback) const
    {
        // The default value is printed with six decimals, for example 30 as "30.000000", and read
        // back like any written value.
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
        return scanSettingsFloat(m_ini.readString(section, key, defaultText));
    }
    int integer(std::string_view section, std::string_view key, int fallback) const
    {
        return m_ini.readInt(section, key, fallback);
    }
    int integer(std::string_view section, std::string_view key, int fallback, int low, int high) const
    {
        // Example: GalaxyRayNum 50 read with the range 500 to 100000 becomes 500.
        return std::clamp(integer(section, key, fallback), low, high);
    }
    bool flag(std::string_view section, std::string_view key, int fallback) const
    {
        return integer(section, key, fallback) != 0;
    }
    // Text of a buffer of bufferSize bytes: at most bufferSize - 1 bytes are kept.
    std::string text(std::string_view section, std::string_view key, std::string_view fallback,
        size_t bufferSize = 256) const
    {
        // With the default size 256, at most 255 bytes are kept.
        return cutText(m_ini.readString(section, key, fallback), bufferSize - 1);
    }
    // Text of any length.
    std::string wholeText(std::string_view section, std::string_view key) const
    {
        return m_ini.readString(section, key, "");
    }
    Vector3f color(std::string_view section, std::string_view key, std::string_view defaultText) const
    {
        return readHexColor(m_ini, section, key, defaultText);
    }
    // A [Joystick] device index of 0..count - 1 (`what`: "axis" or "button"). Absent: the fallback;
    // a value that is no number, or an index outside the range, keeps the fallback with a message.
    int deviceIndex(std::string_view key, int fallback, int count, const char* what) const
    {
        // Uses value() rather than readString, so that an absent key can be told apart from one
        // that is present but wrong.
        const std::optional<std::string> text = m_ini.value("Joystick", key);
        if (!text)
            return fallback;
        const std::optional<int> index = IniFile::parseInt(*text);
        if (!index)
            qWarning("[Joystick] %.*s \"%s\" is not a number; %d is kept", int(key.size()), key.data(),
                text->c_str(), fallback);
        else if (*index < 0 || *index >= count)
            qWarning("[Joystick] %.*s %d names no device %s (0..%d); %d is kept", int(key.size()), key.data(),
                *index, what, count - 1, fallback);
        else
            return *index;
        return fallback;
    }

private:
    const IniFile& m_ini;
};

// Matching ignores case. Empty or unknown text falls back to the locale: Japanese for a Japanese
// locale, otherwise English.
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
    static constexpr std::string_view kTypes[] = { "AVI", "TARGA", "PNG", "TARGA6", "PNG6", "CUBIC" };
    // The search starts at 1, so "AVI" and any unknown text both give 0. Example: "png" gives 2.
    for (int i = 1; i < 6; ++i)
        if (equalsAsciiNoCase(text, kTypes[i]))
            return i;
    return 0;
}

// The colours of the settings structure with their keys and default texts.
struct ColorSetting {
    std::string_view section;
    std::string_view key;
    std::string_view defaultText;
    // The accessor lets one table provide both the constructor's defaults and the fields that
    // applySettings reads into.
    Vector3f& (*field)(Settings&);
};
constexpr ColorSetting kColorSettings[] = {
    { "Sun", "GlareColor", "#FFF2EE", [](Settings& s) -> Vector3f& { return s.sun.glareColor; } },
    { "Menu", "TextColor", "#A59FA5", [](Settings& s) -> Vector3f& { return s.menu.textColor; } },
    { "Menu", "SelectColor", "#DEDED3", [](Settings& s) -> Vector3f& { return s.menu.selectColor; } },
    { "Menu", "TitleColor", "#EBBE47", [](Settings& s) -> Vector3f& { return s.menu.titleColor; } },
    { "Menu", "BgColor1", "#464E64", [](Settings& s) -> Vector3f& { return s.menu.bgColor1; } },
    { "Menu", "BgColor2", "#000000", [](Settings& s) -> Vector3f& { return s.menu.bgColor2; } },
    { "Menu", "BdColor", "#3E4557", [](Settings& s) -> Vector3f& { return s.menu.bdColor; } },
    { "Menu", "HlColor1", "#599AE5", [](Settings& s) -> Vector3f& { return s.menu.hlColor1; } },
    { "Menu", "HlColor2", "#2764D2", [](Settings& s) -> Vector3f& { return s.menu.hlColor2; } },
};

} // namespace

// The colours are the only defaults not taken from member initialisers; they are parsed from the
// same texts that applySettings uses.
Settings::Settings()
{
    for (const ColorSetting& c : kColorSettings)
        c.field(*this) = parseHexColor(c.defaultText);
}

// The sign is handled here, which also covers '+'. Text after the number is ignored, so "12abc"
// gives 12 and "-.5" gives -0.5.
std::optional<float> scanSettingsFloat(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()
        && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' || text[i] == '\f'
            || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only a digit or a point may start the number (from_chars would also take "inf" and "nan").
    if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        return std::nullopt;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    float value = 0.0f;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Example: "1e39" fits a double but becomes infinite as a float and is refused below. "1e400"
    // fails again and has a positive exponent, so it gives no number, while "1e-400" reads as 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the float range: too large gives no number; too small reads as zero, as "%f"
        // reads it.
        double wide = 0.0;
        const auto again = std::from_chars(first, last, wide, std::chars_format::general);
        if (again.ec == std::errc())
            value = float(wide);
        else {
            // The pointer from the first parse marks the end of the number text, so only that span
            // is searched for the exponent.
            const std::string_view number(first, size_t(result.ptr - first));
            const size_t e = number.find_first_of("eE");
            if (e == std::string_view::npos || e + 1 >= number.size() || number[e + 1] != '-')
                return std::nullopt;
            value = 0.0f;
        }
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    // The sign taken off earlier is put back only now, after the finite check.
    return negative ? -value : value;
}

std::string printSettingsFloat(float value)
{
    char buffer[64];
    // Fixed notation with six decimals; the largest finite float needs 39 integer digits, so 64
    // bytes hold any finite value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string computerName()
{
    char buffer[256] = {};
    // One byte is kept back so the zero-filled buffer stays terminated even if a long name is cut.
    // A failure gives an empty name.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    std::string name(buffer);
    const size_t dot = name.find('.');
    // Only the part before the first dot is kept, so "pc1.lab" gives "pc1".
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string settingsFilePath(const std::string& folder, const std::string& computerName)
{
    // Example: computer "pc1" uses "kivora_pc1.ini" if it opens, and otherwise "kivora.ini", which
    // need not exist.
    if (!computerName.empty()) {
        const std::string own = joinPath(folder, "kivora_" + computerName + ".ini");
        if (fileOpens(own))
            return own;
    }
    return joinPath(folder, "kivora.ini");
}

// The order matters: the geometry is set before CreditRoll Width takes ScreenW as its default, and
// the eye channel is set before the movie base name uses it.
void applySettings(const IniFile& ini, bool japaneseLocale)
{
    const SettingsReader r(ini);
    // The defaults of every key are the initialisers of the structures; a fallback that differs
    // from the default is written where it is used.
    const Settings d;
    const ScreenGeometry dg;
    Settings& s = settings();

    s.system.language = r.text("System", "Language", d.system.language);
    setDisplayLanguage(languageFromSetting(s.system.language, japaneseLocale));

    // Network mode is never switched on by the settings; so neither is the master role.
    s.network.requestedMode = r.integer("Network", "NetworkMode", d.network.requestedMode);
    s.network.networkMode = false;
    s.network.controler = r.integer("Network", "Controler", d.network.controler);
    s.network.master = s.network.networkMode && s.network.controler == 1;
    s.network.port = r.integer("Network", "Port", d.network.port);
    s.network.listenAddress = r.text("Network", "ListenAddress", d.network.listenAddress);
    // Only a numeric IPv4 address is accepted; a host name or an IPv6 address falls back to the
    // default.
    if (in_addr a {}; inet_pton(AF_INET, s.network.listenAddress.c_str(), &a) != 1) {
        qWarning("[Network] ListenAddress \"%s\" is not a numeric IPv4 address; %s is used",
            s.network.listenAddress.c_str(), d.network.listenAddress.c_str());
        s.network.listenAddress = d.network.listenAddress;
    }
    s.network.masterAddress = r.text("Network", "MasterAddress", d.network.masterAddress);

    ScreenConfig& screen = screenConfig();
    ScreenGeometry g;
    g.screenZ = r.realPrinted("Configuration", "ScreenZ", dg.screenZ);
    // An absent key gives the default, while text that holds no number gives 180.
    g.screenW = r.realPrinted("Configuration", "ScreenW", dg.screenW, 180.0f);
    g.nearZ = r.realPrinted("Configuration", "NearZ", dg.nearZ);
    g.midZ = r.realPrinted("Configuration", "MidZ", dg.midZ);
    g.farZ = r.realPrinted("Configuration", "FarZ", dg.farZ);
    // ObjZ is stored added to ScreenZ; for example 400 plus 217.3 gives 617.3.
    g.objZ = r.realPrinted("Configuration", "ObjZ", ScreenGeometry::defaultObjZ) + g.screenZ;
    screen.setGeometry(g);
    const float angle = r.real("Configuration", "Angle", "0.0", 0.0f);
    const float eyeOffset = r.real("Configuration", "EyeOffset", "0.0", 0.0f);
    screen.setScreenAngle(angle, eyeOffset);
    // The same EyeOffset sets both the pose translation along the eye axis and the x offset used
    // for the view volume.
    screen.setEyeOffsetX(eyeOffset);
    // Only the first byte counts; an empty value gives 'C', and setEyeChannel turns any other
    // letter into 'C'.
    const std::string eye = r.text("Configuration", "EyeCLR", "C", 255);
    screen.setEyeChannel(eye.empty() ? 'C' : eye[0]);
    screen.setScreenOffsetX(r.real("Configuration", "ScreenOffsetX", "0.0", 0.0f));
    s.configuration.titleWidthRatio
        = r.realPrinted("Configuration", "TitleWidthRatio", d.configuration.titleWidthRatio);
    viewParameters().setFadeAngleFactor(r.real("Configuration", "FadeAngleFactor", "1.0", 1.0f));
    // With the default FarZ of 2e8 the sky radius is 1e8.
    viewParameters().setSkyRadius(g.farZ * 0.5f);

    s.window.x = r.integer("Window", "WinX", d.window.x);
    s.window.y = r.integer("Window", "WinY", d.window.y);
    // The window keeps a size of at least one pixel, and the margins are never negative.
    s.window.width = std::max(1, r.integer("Window", "WinW", d.window.width));
    s.window.height = std::max(1, r.integer("Window", "WinH", d.window.height));
    s.window.marginWidth = std::max(0, r.integer("Window", "MgnW", d.window.marginWidth));
    s.window.marginHeight = std::max(0, r.integer("Window", "MgnH", d.window.marginHeight));

    static constexpr std::string_view kFolderKeys[DATA_FOLDER_COUNT]
        = { "Data", "Textures", "Media", "Spacecraft", "Title" };
    for (int slot = 0; slot < DATA_FOLDER_COUNT; ++slot) {
        const std::string folder = r.wholeText("Directory", kFolderKeys[slot]);
        // An empty or absent key leaves that data folder as it was.
        if (!folder.empty())
            setDataFolder(slot, folder);
    }

    s.mode.realTime = r.flag("Mode", "RealTimeMode", d.mode.realTime);

    s.movie.mode = r.flag("Movie", "Mode", d.movie.mode);
    s.movie.fadingDuration = r.realPrinted("Movie", "FadingDuration", d.movie.fadingDuration);

    const Settings::Performance& dp = d.performance;
    s.performance.speed = r.realPrinted("Performance", "Speed", dp.speed);
    s.performance.galaxyRayNum = r.integer("Performance", "GalaxyRayNum", dp.galaxyRayNum, 500, 100000);
    // Text that holds no number takes the default, and a number is clamped to 1 to 1000.
    const std::optional<float> step
        = r.parsedReal("Performance", "GalaxyRayStepLength", printSettingsFloat(dp.galaxyRayStepLength));
    s.performance.galaxyRayStepLength = step ? std::clamp(*step, 1.0f, 1000.0f) : dp.galaxyRayStepLength;
    s.performance.galaxyStarNum = r.integer("Performance", "GalaxyStarNum", dp.galaxyStarNum, 0, 100000);
    s.performance.textureReduction = r.integer("Performance", "TextureReduction", dp.textureReduction, 1, 16);
    s.performance.distantGalaxyThinning
        = r.integer("Performance", "DistantGalaxyThinning", dp.distantGalaxyThinning);

    s.date.posY = r.realPrinted("Date", "PosY", d.date.posY);

    s.mouse.zoomReverse = r.flag("Mouse", "ZoomReverse", d.mouse.zoomReverse);

    for (int i = 0; i < ControllerAxisCount; ++i)
        s.joystick.axes[i]
            = r.deviceIndex(controllerAxisKeys[i], d.joystick.axes[i], ControllerDeviceAxisCount, "axis");
    for (int i = 0; i < ControllerButtonCount; ++i)
        s.joystick.buttons[i] = r.deviceIndex(
            controllerButtonKeys[i], d.joystick.buttons[i], ControllerDeviceButtonCount, "button");
    // The default is restored first, so a refused PowerIndex never keeps a value from an earlier
    // load.
    s.joystick.powerIndex = d.joystick.powerIndex;
    if (const std::optional<std::string> power = ini.value("Joystick", "PowerIndex")) {
        const std::optional<float> value = scanSettingsFloat(*power);
        if (!value || !setJoystickPowerIndex(*value))
            qWarning("[Joystick] PowerIndex \"%s\" is not a positive number; %g is kept", power->c_str(),
                double(d.joystick.powerIndex));
    }

    const Settings::Inertia& di = d.inertia;
    s.inertia.trackballMass = r.realPrinted("Inertia", "TrackballMass", di.trackballMass, 1.0f);
    s.inertia.trackballFriction = r.realPrinted("Inertia", "TrackballFriction", di.trackballFriction, 1.0f);
    s.inertia.plntTrackballMass = r.realPrinted("Inertia", "PlntTrackballMass", di.plntTrackballMass, 1.0f);
    s.inertia.plntTrackballFriction
        = r.realPrinted("Inertia", "PlntTrackballFriction", di.plntTrackballFriction);
    s.inertia.zoomLeverMass = r.realPrinted("Inertia", "ZoomLeverMass", di.zoomLeverMass, 1.0f);
    s.inertia.zoomLeverFriction = r.realPrinted("Inertia", "ZoomLeverFriction", di.zoomLeverFriction, 8.0f);

    s.lighting.ambient = r.realPrinted("Lighting", "Ambient", d.lighting.ambient);

    s.earth.specular = r.realPrinted("Earth", "Specular", d.earth.specular);
    s.earth.shininess = r.realPrinted("Earth", "Shininess", d.earth.shininess);
    s.earth.atmosphereIntensity = r.realPrinted("Earth", "AtmosphereIntensity", d.earth.atmosphereIntensity);
    s.earth.atmosphereIntensityPlanetarium
        = r.realPrinted("Earth", "AtmosphereIntensityPlanetarium", d.earth.atmosphereIntensityPlanetarium);
    s.earth.cityLightsKey = r.integer("Earth", "CityLights", d.earth.cityLightsKey);
    // The CityLights key is stored as read, while the flag itself is always switched on.
    s.earth.cityLights = true;

    s.sun.glareSize = r.realPrinted("Sun", "GlareSize", d.sun.glareSize);

    s.star.imagePowIndex = r.realPrinted("Star", "ImagePowIndex", d.star.imagePowIndex);

    s.landing.nameJ = r.text("Landing", "NameJ", d.landing.nameJ);
    s.landing.nameE = r.text("Landing", "NameE", d.landing.nameE);
    s.landing.longitude = r.realPrinted("Landing", "Lon", d.landing.longitude);
    s.landing.latitude = r.realPrinted("Landing", "Lat", d.landing.latitude);
    // Only "SurfaceView", in any case, selects the surface view; any other text selects
    // horizontal.
    s.landing.surfaceView = equalsAsciiNoCase(r.text("Landing", "Mode", "Horizontal"), "SurfaceView");

    s.timeZone.hours = r.realPrinted("TimeZone", "DT", d.timeZone.hours);

    s.title.imageJ = r.text("Title", "TitleImageJ", d.title.imageJ);
    s.title.imageE = r.text("Title", "TitleImageE", d.title.imageE);
    s.title.duration = r.realPrinted("Title", "TitleDuration", d.title.duration);
    s.title.zPosIni = r.realPrinted("Title", "TitleZPosIni", d.title.zPosIni);

    const Settings::CreditRoll& dc = d.creditRoll;
    s.creditRoll.scriptFileNameJ = r.text("CreditRoll", "ScriptFileNameJ", dc.scriptFileNameJ);
    s.creditRoll.scriptFileNameE = r.text("CreditRoll", "ScriptFileNameE", dc.scriptFileNameE);
    s.creditRoll.width = r.realPrinted("CreditRoll", "Width", g.screenW); // defaults to ScreenW
    s.creditRoll.dy = r.realPrinted("CreditRoll", "DY", dc.dy);
    s.creditRoll.duration = r.realPrinted("CreditRoll", "Duration", dc.duration);
    s.creditRoll.angle = r.realPrinted("CreditRoll", "Angle", dc.angle);

    s.font.faceNameSB = r.text("Font", "FaceNameSB", d.font.faceNameSB);
    s.font.faceNameMB = r.text("Font", "FaceNameMB", d.font.faceNameMB);
    s.font.size = r.realPrinted("Font", "Size", d.font.size); // the font scale's setter limits it

    const Settings::Menu& dm = d.menu;
    s.menu.visible = r.flag("Menu", "Visible", dm.visible);
    s.menu.systemMenu = r.flag("Menu", "SystemMenu", dm.systemMenu);
    s.menu.posAngle = r.realPrinted("Menu", "PosAngle", dm.posAngle);
    s.menu.rotateAngle = r.realPrinted("Menu", "RotateAngle", dm.rotateAngle);
    s.menu.textSize = r.realPrinted("Menu", "TextSize", dm.textSize, 0.0f);
    s.menu.cornerR = r.realPrinted("Menu", "CornerR", dm.cornerR, 0.0f);
    s.menu.bgAlpha = r.realPrinted("Menu", "BgAlpha", dm.bgAlpha, 0.0f);
    s.menu.bdWidth = r.realPrinted("Menu", "BdWidth", dm.bdWidth, 0.0f);
    s.menu.behindAlpha = r.realPrinted("Menu", "BehindAlpha", dm.behindAlpha, 0.0f);
    // The fading rate is at least 0.1 and the fading duration at least 0.0001, so neither is zero.
    s.menu.fadingRate = std::max(0.1f, r.realPrinted("Menu", "FadingRate", dm.fadingRate, 0.0f));
    s.menu.triangleDy = r.realPrinted("Menu", "TriangleDy", dm.triangleDy);
    s.menu.fadingDuration = std::max(0.0001f, r.realPrinted("Menu", "FadingDuration", dm.fadingDuration));
    for (const ColorSetting& c : kColorSettings)
        c.field(s) = r.color(c.section, c.key, c.defaultText);

    // Reads the [Color] keys handled in ColorSettings before the label sizes here.
    readColorSettings(ini);
    const Settings::LabelSizes& dl = d.color;
    s.color.objectName = r.realPrinted("Color", "ObjectNameSize", dl.objectName, 0.0f);
    s.color.specialObjectName = r.realPrinted("Color", "SpecialObjectNameSize", dl.specialObjectName, 0.0f);
    s.color.satelliteName = r.realPrinted("Color", "SatelliteNameSize", dl.satelliteName, 0.0f);
    s.color.dwarfPlanetName = r.realPrinted("Color", "DwarfPlanetNameSize", dl.dwarfPlanetName, 0.0f);
    s.color.smallObjectName = r.realPrinted("Color", "SmallObjectNameSize", dl.smallObjectName, 0.0f);
    s.color.locationName = r.realPrinted("Color", "LocationNameSize", dl.locationName);
    s.color.constellationName = r.realPrinted("Color", "ConstellationNameSize", dl.constellationName, 0.0f);
    s.color.scaleText = r.realPrinted("Color", "ScaleTextSize", dl.scaleText, 0.0f);
    s.color.scaleWidth = r.realPrinted("Color", "ScaleWidth", dl.scaleWidth, 0.0f);
    s.color.orbitWidth = r.realPrinted("Color", "OrbitWidth", dl.orbitWidth, 0.0f);
    s.color.dateAlpha = r.realPrinted("Color", "DateAlpha", dl.dateAlpha, 0.0f);
    s.color.dateSize = r.realPrinted("Color", "DateSize", dl.dateSize, 0.0f);

    s.makeMovie.enable = r.flag("MakeMovie", "Enable", d.makeMovie.enable);
    s.makeMovie.type = movieTypeFromSetting(r.text("MakeMovie", "Type", "AVI"));
    s.makeMovie.fileName = r.text("MakeMovie", "FileName", d.makeMovie.fileName);
    // The default base name carries this screen's eye letter.
    s.makeMovie.baseFileName
        = r.text("MakeMovie", "BaseFileName", std::string("mv_") + screen.eyeChannel() + "_");

    s.script.timeLimit = r.realPrinted("Script", "TimeLimit", d.script.timeLimit);
    s.script.memoryLimit = r.integer("Script", "MemoryLimit", d.script.memoryLimit);
}

// Returns the path that was chosen even when that file is missing and every setting took its
// default.
std::string readSettings(const std::string& computerName, const std::string& folder)
{
    const std::string path = settingsFilePath(folder, computerName);
    IniFile ini;
    // A missing file leaves the reader empty: every key takes its default. So does one that is
    // there but cannot be read, which is said.
    std::string error;
    std::error_code missing;
    // The error_code form of exists does not throw; a failure to check counts as a missing file,
    // and nothing is said.
    if (!ini.load(path, &error) && std::filesystem::exists(path, missing))
        consoleLine(error + "; every setting takes its default");
    applySettings(ini, QLocale::system().language() == QLocale::Japanese);

    const ScreenGeometry& g = screenConfig().geometry();
    bool cameraRead = false;
    // The computer's own camera file is tried first, and "camera.cfg" only when it is absent or
    // cannot be read.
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

// The list is cleared before reading. Reading stops at the first line without a host and a port,
// with too long a host, or with a port outside 1 to 65535, and the lines before it are kept.
// Example: "node2 8000" adds host node2 with port 8000. The result is false only when the file
// cannot be read, even if no server was added.
bool readServerList(const std::string& path)
{
    std::istringstream file;
    if (!readRegularFile(path, maxTextFileBytes, file))
        return false;
    std::vector<ServerAddress>& servers = settings().network.servers;
    servers.clear();
    std::string line;
    while (servers.size() < kMaxServers && std::getline(file, line)) {
        std::istringstream fields(line);
        ServerAddress server;
        std::string port;
        if (!(fields >> server.host >> port) || server.host.size() > kMaxHostLength)
            break;
        int value = 0;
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
    // Example: a Speed of 1 gives 0.7.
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

bool setJoystickPowerIndex(float index)
{
    // A NaN fails the finite test, and zero or a negative value fails !(index > 0); nothing is
    // stored in either case.
    if (!std::isfinite(index) || !(index > 0.0f))
        return false;
    settings().joystick.powerIndex = index;
    return true;
}
