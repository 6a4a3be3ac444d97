/*
 * Tests for the settings reader. Each test puts the process-wide settings, screen configuration,
 * view parameters, data folders, colours and display language back to their start-up state, parses
 * a settings text with IniFile, hands it to applySettings, and then reads back where each value
 * landed. The float and integer keys are checked from tables that give each key a getter and its
 * expected values, and a settings text is built from the same tables. Other tests check clamping,
 * joystick validation by counting warnings, text choices, cut texts, folders, the screen pose, the
 * float scanner, a decimal-comma locale, the choice between per-computer and shared files, and the
 * server list. Tests that loop over cases call resetAll before each one, because the fixture
 * resets only once per test.
 */
#include <core/model/ColorSettings.h>
#include <core/model/DataFolders.h>
#include <core/model/DisplayOptions.h>
#include <core/model/IniFile.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/model/ViewParameters.h>
#include <foundation/Billboard.h>
#include <foundation/DisplayLanguageSetting.h>

#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Puts every process-wide value the settings reader writes back to its start-up state.
void resetAll()
{
    // Assigning a default-constructed Settings replaces every field at once, so no value from an
    // earlier apply survives into the next one.
    settings() = Settings();
    screenConfig().reset();
    viewParameters().reset();
    initDataFolders();
    resetColorSettings();
    // The language goes back to the Japanese constant, so a test reading displayLanguage() sees
    // only what applySettings chose.
    setDisplayLanguage(DISPLAY_JAPANESE);
}

// SetUp and TearDown both reset. gtest runs TearDown even after a failed ASSERT, so a test that
// stops early still leaves default state for the next test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    // Each call parses into a fresh IniFile, so only this text counts. An empty text gives no
    // sections and every key takes its default. japaneseLocale decides what the language "Default"
    // resolves to (see TextsAndChoices).
    static void apply(std::string_view text, bool japaneseLocale = false)
    {
        IniFile ini;
        ini.parse(text);
        applySettings(ini, japaneseLocale);
    }
};

// Every float key: where it lands, its value with the key absent, and with a text that does not
// parse.
struct FloatKey {
    const char* section;
    const char* key;
    // Reads the value back from wherever the reader stores it: settings(), the screen geometry,
    // the view parameters or a free function.
    std::function<float()> get;
    // Expected result when the key is missing from the text.
    float absent;
    // Expected result when the text is "abc". For some keys this differs from the absent value,
    // because the reader uses a separate fallback there. For example, ScreenW is 217.3 when absent
    // but 180 when unparsable, and the menu sizes fall back to 0.
    float unparsable;
};

// Short accessor so the table lambdas stay on one line.
const Settings& S()
{
    return settings();
}
// The font scale the display options take from the settings.
float appliedFontScale()
{
    // The display options copy the font size through their own setter, and that setter clamps it.
    // This is why LimitsOfNumbers expects 0.1 here when the size read is 0.05.
    configureDisplayOptions(settings());
    return displayOptions().screenFontScale;
}
// Short accessor to the current screen geometry for the table lambdas.
const ScreenGeometry& G()
{
    return screenConfig().geometry();
}

std::vector<FloatKey> floatKeys()
{
    // Each call returns a new table. ObjZ is checked relative to ScreenZ because it is stored as
    // an absolute depth. With every key set to 12.5, objZ is 12.5 + 12.5 = 25, and the getter
    // gives 25 − 12.5 = 12.5.
    return {
        { "Configuration", "ScreenZ", [] { return G().screenZ; }, 217.3f, 217.3f },
        { "Configuration", "ScreenW", [] { return G().screenW; }, 217.3f, 180.0f },
        { "Configuration", "NearZ", [] { return G().nearZ; }, 30.0f, 30.0f },
        { "Configuration", "MidZ", [] { return G().midZ; }, 25000.0f, 25000.0f },
        { "Configuration", "FarZ", [] { return G().farZ; }, 2e8f, 2e8f },
        { "Configuration", "ObjZ", [] { return G().objZ - G().screenZ; }, 400.0f, 400.0f },
        { "Configuration", "EyeOffset", [] { return screenConfig().eyeOffsetX(); }, 0.0f, 0.0f },
        { "Configuration", "ScreenOffsetX", [] { return screenConfig().screenOffsetX(); }, 0.0f, 0.0f },
        { "Configuration", "TitleWidthRatio", [] { return S().configuration.titleWidthRatio; }, 1.0f, 1.0f },
        { "Configuration", "FadeAngleFactor", [] { return viewParameters().fadeAngleFactor(); }, 1.0f, 1.0f },
        { "Movie", "FadingDuration", [] { return S().movie.fadingDuration; }, 2.0f, 2.0f },
        { "Performance", "Speed", [] { return S().performance.speed; }, 1.0f, 1.0f },
        { "Performance", "GalaxyRayStepLength", [] { return S().performance.galaxyRayStepLength; }, 40.0f,
            40.0f },
        { "Date", "PosY", [] { return S().date.posY; }, 0.0f, 0.0f },
        { "Joystick", "PowerIndex", [] { return S().joystick.powerIndex; }, 1.0f, 1.0f },
        { "Inertia", "TrackballMass", [] { return S().inertia.trackballMass; }, 2.0f, 1.0f },
        { "Inertia", "TrackballFriction", [] { return S().inertia.trackballFriction; }, 1.5f, 1.0f },
        { "Inertia", "PlntTrackballMass", [] { return S().inertia.plntTrackballMass; }, 2.0f, 1.0f },
        { "Inertia", "PlntTrackballFriction", [] { return S().inertia.plntTrackballFriction; }, 8.0f, 8.0f },
        { "Inertia", "ZoomLeverMass", [] { return S().inertia.zoomLeverMass; }, 2.0f, 1.0f },
        { "Inertia", "ZoomLeverFriction", [] { return S().inertia.zoomLeverFriction; }, 10.0f, 8.0f },
        { "Lighting", "Ambient", [] { return S().lighting.ambient; }, 0.1f, 0.1f },
        { "Earth", "Specular", [] { return S().earth.specular; }, 6.0f, 6.0f },
        { "Earth", "Shininess", [] { return S().earth.shininess; }, 60.0f, 60.0f },
        { "Earth", "AtmosphereIntensity", [] { return S().earth.atmosphereIntensity; }, 6.0f, 6.0f },
        { "Earth", "AtmosphereIntensityPlanetarium", [] { return S().earth.atmosphereIntensityPlanetarium; },
            20.0f, 20.0f },
        { "Sun", "GlareSize", [] { return S().sun.glareSize; }, 5.0f, 5.0f },
        { "Star", "ImagePowIndex", [] { return S().star.imagePowIndex; }, 0.38f, 0.38f },
        { "Landing", "Lon", [] { return S().landing.longitude; }, 139.54124f, 139.54124f },
        { "Landing", "Lat", [] { return S().landing.latitude; }, 35.6725f, 35.6725f },
        { "TimeZone", "DT", [] { return S().timeZone.hours; }, 9.0f, 9.0f },
        { "Title", "TitleDuration", [] { return S().title.duration; }, 0.6f, 0.6f },
        { "Title", "TitleZPosIni", [] { return S().title.zPosIni; }, 0.1f, 0.1f },
        // The default is the ScreenW just read: 217.3 without a file, 180 when ScreenW is "abc" too.
        { "CreditRoll", "Width", [] { return S().creditRoll.width; }, 217.3f, 180.0f },
        { "CreditRoll", "DY", [] { return S().creditRoll.dy; }, 0.0f, 0.0f },
        { "CreditRoll", "Duration", [] { return S().creditRoll.duration; }, 10.0f, 10.0f },
        { "CreditRoll", "Angle", [] { return S().creditRoll.angle; }, 0.0f, 0.0f },
        { "Font", "Size", [] { return S().font.size; }, 1.4f, 1.4f },
        { "Menu", "PosAngle", [] { return menuPosAngle(); }, 0.0f, 0.0f },
        { "Menu", "RotateAngle", [] { return menuRotateAngle(); }, 0.0f, 0.0f },
        { "Menu", "TextSize", [] { return S().menu.textSize; }, 0.7f, 0.0f },
        { "Menu", "CornerR", [] { return S().menu.cornerR; }, 0.5f, 0.0f },
        { "Menu", "BgAlpha", [] { return S().menu.bgAlpha; }, 0.95f, 0.0f },
        { "Menu", "BdWidth", [] { return S().menu.bdWidth; }, 1.0f, 0.0f },
        { "Menu", "BehindAlpha", [] { return S().menu.behindAlpha; }, 0.4f, 0.0f },
        { "Menu", "FadingRate", [] { return S().menu.fadingRate; }, 3.0f, 0.1f }, // fallback 0, raised to 0.1
        { "Menu", "TriangleDy", [] { return S().menu.triangleDy; }, 0.0f, 0.0f },
        { "Menu", "FadingDuration", [] { return S().menu.fadingDuration; }, 0.2f, 0.2f },
        { "Color", "ObjectNameSize", [] { return S().color.objectName; }, 2.8f, 0.0f },
        { "Color", "SpecialObjectNameSize", [] { return S().color.specialObjectName; }, 3.8f, 0.0f },
        { "Color", "SatelliteNameSize", [] { return S().color.satelliteName; }, 2.5f, 0.0f },
        { "Color", "DwarfPlanetNameSize", [] { return S().color.dwarfPlanetName; }, 2.6f, 0.0f },
        { "Color", "SmallObjectNameSize", [] { return S().color.smallObjectName; }, 2.4f, 0.0f },
        { "Color", "LocationNameSize", [] { return S().color.locationName; }, 3.2f, 3.2f },
        { "Color", "ConstellationNameSize", [] { return S().color.constellationName; }, 2.6f, 0.0f },
        { "Color", "ScaleTextSize", [] { return S().color.scaleText; }, 2.6f, 0.0f },
        { "Color", "ScaleWidth", [] { return S().color.scaleWidth; }, 1.1f, 0.0f },
        { "Color", "OrbitWidth", [] { return S().color.orbitWidth; }, 1.2f, 0.0f },
        { "Color", "DateAlpha", [] { return S().color.dateAlpha; }, 0.5f, 0.0f },
        { "Color", "DateSize", [] { return S().color.dateSize; }, 0.9f, 0.0f },
        { "Script", "TimeLimit", [] { return S().script.timeLimit; }, 10.0f, 10.0f },
    };
}

// A settings text giving every float key the same value text, one section header per key (the
// reader takes the first section of a name, so keys are grouped by section).
std::string allFloatKeys(const std::string& value)
{
    // The map sorts sections by name and gathers every key of a section under one header. Within a
    // section, the key order follows floatKeys. For example, "Configuration" collects ten key
    // lines under a single [Configuration].
    std::map<std::string, std::string> sections;
    for (const FloatKey& k : floatKeys())
        sections[k.section] += std::string(k.key) + "=" + value + "\n";
    std::string text;
    for (const auto& [name, body] : sections)
        text += "[" + name + "]\n" + body;
    return text;
}

// Three passes over the same table: empty text, every key "abc", and every key "12.5". The
// tolerance is relative, 1e-5 times the larger of 1 and the expected value. That gives 2000 for
// FarZ's 2e8 but 1e-5 for 0.38.
TEST_F(SettingsTest, FloatKeysAbsentUnparsableAndRead)
{
    apply("");
    for (const FloatKey& k : floatKeys())
        EXPECT_NEAR(k.get(), k.absent, 1e-5f * std::max(1.0f, std::abs(k.absent)))
            << "absent " << k.section << "." << k.key;
    // With the default FarZ of 2e8, the sky radius is half of it.
    EXPECT_FLOAT_EQ(viewParameters().skyRadius(), 1e8f);

    // The fixture does not reset between passes, so this reset stops a fallback that depends on
    // another key, such as CreditRoll Width following ScreenW, from seeing the previous pass's
    // values.
    resetAll();
    apply(allFloatKeys("abc"));
    for (const FloatKey& k : floatKeys())
        EXPECT_NEAR(k.get(), k.unparsable, 1e-5f * std::max(1.0f, std::abs(k.unparsable)))
            << "abc " << k.section << "." << k.key;

    resetAll();
    // 12.5 parses for every key and lies inside every limit, so each getter reads exactly 12.5.
    // That includes the relative ObjZ and CreditRoll Width, which is given explicitly here.
    apply(allFloatKeys("12.5"));
    for (const FloatKey& k : floatKeys())
        EXPECT_FLOAT_EQ(k.get(), 12.5f) << "12.5 " << k.section << "." << k.key;
    // 12.5 / 2 = 6.25 confirms that the sky radius is derived from FarZ after the file is read.
    EXPECT_FLOAT_EQ(viewParameters().skyRadius(), 6.25f); // FarZ / 2
}

// Every int and switch key: where it lands, its default, and the value 9.
TEST_F(SettingsTest, SampleFileOfTheWorkingFolderNamesEveryFloatKeyWithItsDefault)
{
    // runtime/kivora.ini.sample is the user's starting point: read as the settings file it must
    // change nothing.
    std::ifstream in(std::string(KIVORA_RUNTIME_DIR) + "/kivora.ini.sample", std::ios::binary);
    // ASSERT stops the test if the sample file cannot be opened, so the checks never run against
    // an empty text.
    ASSERT_TRUE(in);
    // Binary mode passes the file's bytes and line endings to the parser unchanged.
    const std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    IniFile ini;
    // A second, local parse lets the test ask whether each key is written in the file at all,
    // separately from what applySettings stores.
    ini.parse(text);
    apply(text);
    for (const FloatKey& k : floatKeys()) {
        // A key missing from the sample would still pass the value check through its default, so
        // presence is tested on its own.
        EXPECT_TRUE(ini.value(k.section, k.key)) << k.section << "." << k.key << " missing";
        EXPECT_FLOAT_EQ(k.get(), k.absent) << k.section << "." << k.key;
    }
    // Spot checks that integer and text keys in the sample also equal their defaults.
    EXPECT_EQ(S().window.width, 768);
    EXPECT_EQ(S().performance.galaxyRayNum, 6000);
    EXPECT_EQ(S().network.port, 50004);
    EXPECT_EQ(S().system.language, "Default");
    EXPECT_EQ(S().creditRoll.scriptFileNameE, "credit_roll_E.txt");
    EXPECT_EQ(S().makeMovie.fileName, "movie.avi");
}

TEST_F(SettingsTest, IntegerAndSwitchKeys)
{
    struct IntKey {
        const char* section;
        const char* key;
        std::function<int()> get;
        int absent;
        int nine; // with the text "9": switches read it as on, limited keys are clamped
    };
    // With "9", GalaxyRayNum is raised to its lower limit of 500, and a switch reads 9 as on (1).
    // The other integers keep 9.
    std::vector<IntKey> keys = {
        { "Network", "Port", [] { return S().network.port; }, 50004, 9 },
        { "Network", "Controler", [] { return S().network.controler; }, 0, 9 },
        { "Window", "WinX", [] { return S().window.x; }, 0, 9 },
        { "Window", "WinY", [] { return S().window.y; }, 0, 9 },
        { "Window", "WinW", [] { return S().window.width; }, 768, 9 },
        { "Window", "WinH", [] { return S().window.height; }, 768, 9 },
        { "Window", "MgnW", [] { return S().window.marginWidth; }, 0, 9 },
        { "Window", "MgnH", [] { return S().window.marginHeight; }, 0, 9 },
        { "Performance", "GalaxyRayNum", [] { return S().performance.galaxyRayNum; }, 6000, 500 },
        { "Performance", "GalaxyStarNum", [] { return S().performance.galaxyStarNum; }, 2000, 9 },
        { "Performance", "TextureReduction", [] { return S().performance.textureReduction; }, 1, 9 },
        { "Performance", "DistantGalaxyThinning", [] { return S().performance.distantGalaxyThinning; }, 0,
            9 },
        { "Mode", "RealTimeMode", [] { return int(S().mode.realTime); }, 0, 1 },
        { "Movie", "Mode", [] { return int(S().movie.mode); }, 0, 1 },
        { "Mouse", "ZoomReverse", [] { return int(S().mouse.zoomReverse); }, 0, 1 },
        { "Menu", "Visible", [] { return int(S().menu.visible); }, 1, 1 },
        { "Menu", "SystemMenu", [] { return int(S().menu.systemMenu); }, 1, 1 },
        { "MakeMovie", "Enable", [] { return int(S().makeMovie.enable); }, 0, 1 },
        { "Script", "MemoryLimit", [] { return S().script.memoryLimit; }, 512, 9 }, // the host clamps
    };
    const char* axes[] = { "AXIS_X", "AXIS_Y", "AXIS_RZ", "AXIS_Z" };
    for (int i = 0; i < 4; ++i) // 9 names no device axis (0..3): the default stays
        keys.push_back({ "Joystick", axes[i], [i] { return S().joystick.axes[i]; }, i, i });
    const char* buttons[]
        = { "BTN_TRI", "BTN_CIR", "BTN_CRS", "BTN_SQR", "BTN_L2", "BTN_R2", "BTN_L1", "BTN_R1", "BTN_START",
              "BTN_SELECT", "BTN_L3", "BTN_R3", "BTN_UP", "BTN_RIGHT", "BTN_DOWN", "BTN_LEFT" };
    // Each button defaults to its own index. Unlike the axes, 9 is a valid button and is accepted
    // (JoystickValuesOutOfRangeKeepTheirDefaults accepts up to 31).
    for (int i = 0; i < 16; ++i)
        keys.push_back({ "Joystick", buttons[i], [i] { return S().joystick.buttons[i]; }, i, 9 });

    apply("");
    for (const IntKey& k : keys)
        EXPECT_EQ(k.get(), k.absent) << "absent " << k.section << "." << k.key;

    // The same grouping as allFloatKeys: one header per section, all of that section's keys below
    // it.
    std::map<std::string, std::string> sections;
    for (const IntKey& k : keys)
        sections[k.section] += std::string(k.key) + "=9\n";
    std::string text;
    for (const auto& [name, body] : sections)
        text += "[" + name + "]\n" + body;
    resetAll();
    apply(text);
    for (const IntKey& k : keys)
        EXPECT_EQ(k.get(), k.nine) << "9 " << k.section << "." << k.key;

    resetAll();
    // Visible=0 turns the menu off, and RealTimeMode=-1 turns real time on. Together with 9 above,
    // these cases show a switch is on for any nonzero value, negatives included.
    apply("[Menu]\nVisible=0\n[Mode]\nRealTimeMode=-1\n");
    EXPECT_FALSE(S().menu.visible);
    EXPECT_TRUE(S().mode.realTime);
}

// A [Joystick] value that is no number, or names a device axis or button the controller does not
// have, keeps the default with one message; good values are read.
TEST_F(SettingsTest, JoystickValuesOutOfRangeKeepTheirDefaults)
{
    // messages is the number of Qt warnings the reader must emit for that single line. Every
    // rejected value emits exactly one warning, and every accepted value emits none.
    struct Case {
        const char* text;
        std::function<double()> get;
        double expected;
        int messages;
    } cases[] = {
        { "AXIS_X=3", [] { return S().joystick.axes[0]; }, 3, 0 },
        { "AXIS_X=abc", [] { return S().joystick.axes[0]; }, 0, 1 },
        { "AXIS_Y=4", [] { return S().joystick.axes[1]; }, 1, 1 },
        { "AXIS_Z=-1", [] { return S().joystick.axes[3]; }, 3, 1 },
        { "BTN_TRI=31", [] { return S().joystick.buttons[0]; }, 31, 0 },
        { "BTN_TRI=32", [] { return S().joystick.buttons[0]; }, 0, 1 },
        { "BTN_LEFT=x5", [] { return S().joystick.buttons[15]; }, 15, 1 },
        { "BTN_L2=", [] { return S().joystick.buttons[4]; }, 4, 1 },
        { "PowerIndex=2", [] { return S().joystick.powerIndex; }, 2, 0 },
        { "PowerIndex=abc", [] { return S().joystick.powerIndex; }, 1, 1 },
        { "PowerIndex=0", [] { return S().joystick.powerIndex; }, 1, 1 },
        { "PowerIndex=-2", [] { return S().joystick.powerIndex; }, 1, 1 },
    };
    // The counter is static because the handler must be a lambda without captures to convert to
    // the QtMessageHandler function pointer. The lambda reaches a static without capturing it.
    static int warnings = 0;
    // Only QtWarningMsg counts: the comparison adds 1 for a warning and 0 for any other message
    // type. The previous handler is kept so it can be reinstalled after the loop.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString&) { warnings += type == QtWarningMsg; });
    for (const Case& c : cases) {
        // Resetting per case keeps a value accepted by one case from looking like the default in
        // the next. For example, BTN_TRI=31 must not carry into BTN_TRI=32.
        resetAll();
        warnings = 0;
        // The cases mark the accepted ranges: axes 0 to 3 (4 and -1 are refused), buttons 0 to 31
        // (32 is refused), and a power index above zero (0 and -2 are refused). Text that is not a
        // number, including an empty value, is also refused.
        apply(std::string("[Joystick]\n") + c.text + "\n");
        EXPECT_DOUBLE_EQ(c.get(), c.expected) << c.text;
        EXPECT_EQ(warnings, c.messages) << c.text;
    }
    // Only EXPECTs run in the loop, so control always reaches this line and the previous handler
    // is restored before the checks that follow.
    qInstallMessageHandler(previous);
    // The setter refuses what the reader refuses.
    EXPECT_FALSE(setJoystickPowerIndex(std::nanf("")));
    EXPECT_FALSE(setJoystickPowerIndex(0.0f));
    EXPECT_TRUE(setJoystickPowerIndex(0.5f));
    EXPECT_FLOAT_EQ(S().joystick.powerIndex, 0.5f);
}

TEST_F(SettingsTest, LimitsOfNumbers)
{
    // The cases mark each limit from both sides. GalaxyRayNum runs 500 to 100000,
    // GalaxyRayStepLength 1 to 1000, GalaxyStarNum 0 to 100000, and TextureReduction 1 to 16.
    // Window sizes are at least 1 and margins at least 0. The menu's FadingRate is at least 0.1
    // and FadingDuration at least 0.0001.
    struct Case {
        const char* text; // the settings text
        std::function<double()> get;
        double expected;
    } cases[] = {
        { "[Performance]\nGalaxyRayNum=100", [] { return S().performance.galaxyRayNum; }, 500 },
        { "[Performance]\nGalaxyRayNum=7000", [] { return S().performance.galaxyRayNum; }, 7000 },
        { "[Performance]\nGalaxyRayNum=200000", [] { return S().performance.galaxyRayNum; }, 100000 },
        { "[Performance]\nGalaxyRayStepLength=0.5", [] { return S().performance.galaxyRayStepLength; }, 1 },
        { "[Performance]\nGalaxyRayStepLength=5000", [] { return S().performance.galaxyRayStepLength; },
            1000 },
        { "[Performance]\nGalaxyStarNum=-5", [] { return S().performance.galaxyStarNum; }, 0 },
        { "[Performance]\nGalaxyStarNum=200000", [] { return S().performance.galaxyStarNum; }, 100000 },
        { "[Performance]\nTextureReduction=0", [] { return S().performance.textureReduction; }, 1 },
        { "[Performance]\nTextureReduction=20", [] { return S().performance.textureReduction; }, 16 },
        { "[Performance]\nDistantGalaxyThinning=50", [] { return S().performance.distantGalaxyThinning; },
            50 },
        { "[Window]\nWinW=0", [] { return S().window.width; }, 1 },
        { "[Window]\nWinH=-3", [] { return S().window.height; }, 1 },
        { "[Window]\nMgnW=-1", [] { return S().window.marginWidth; }, 0 },
        { "[Window]\nMgnH=-1", [] { return S().window.marginHeight; }, 0 },
        // Read as it stands; the font scale's setter raises it.
        { "[Font]\nSize=0.05", [] { return S().font.size; }, 0.05f },
        { "[Font]\nSize=0.05", [] { return appliedFontScale(); }, 0.1f },
        { "[Font]\nSize=-2", [] { return appliedFontScale(); }, 0.1f },
        { "[Font]\nSize=2", [] { return appliedFontScale(); }, 2.0f },
        { "[Menu]\nFadingRate=0.01", [] { return S().menu.fadingRate; }, 0.1f },
        { "[Menu]\nFadingDuration=0", [] { return S().menu.fadingDuration; }, 0.0001f },
        { "[Performance]\nSpeed=2", [] { return navigationSpeed(); }, 1.4f },
    };
    // Each case starts from defaults, so only its one key differs.
    for (const Case& c : cases) {
        resetAll();
        apply(c.text);
        // The tolerance is absolute, 1e-6, because every expected value here is between 0.0001 and
        // 100000 and stored exactly enough for that.
        EXPECT_NEAR(c.get(), c.expected, 1e-6) << c.text;
    }
}

TEST_F(SettingsTest, TextsAndChoices)
{
    struct Case {
        const char* text;
        bool japaneseLocale;
        std::function<std::string()> get;
        std::string expected;
    };
    // The language is compared as its enum's number. These cases give english 2, JAPANESE 1,
    // japanese_ruby 0, and an empty text 1 or 2 depending on the locale flag. Matching ignores
    // case, and the unknown French with the Japanese locale also gives 1.
    auto lang = [] { return std::to_string(displayLanguage()); };
    // In these cases, "left" gives L, and "r" or "Right" gives R. Both "x" and an empty value give
    // the centre channel C.
    auto eye = [] { return std::string(1, screenConfig().eyeChannel()); };
    // These cases map mpeg and an absent key to 0, Targa 1, PNG 2, targa6 3, png6 4 and cubic 5.
    // Names match regardless of case.
    auto movieType = [] { return std::to_string(S().makeMovie.type); };
    // Only the full word surfaceview selects the surface view. "Surface" leaves the horizontal
    // mode.
    auto landingMode = [] { return std::string(S().landing.surfaceView ? "surface" : "horizontal"); };
    // With no BaseFileName given, the base name carries the eye channel's letter: mv_C_ by
    // default, mv_R_ once EyeCLR is Right.
    auto baseName = [] { return S().makeMovie.baseFileName; };
    const Case cases[] = {
        { "[System]\nLanguage=english", true, lang, "2" },
        { "[System]\nLanguage=JAPANESE", false, lang, "1" },
        { "[System]\nLanguage=japanese_ruby", false, lang, "0" },
        { "", true, lang, "1" }, // "Default" follows the locale
        { "", false, lang, "2" },
        { "[System]\nLanguage=French", true, lang, "1" },
        { "[Configuration]\nEyeCLR=left", false, eye, "L" },
        { "[Configuration]\nEyeCLR=r", false, eye, "R" },
        { "[Configuration]\nEyeCLR=x", false, eye, "C" },
        { "[Configuration]\nEyeCLR=", false, eye, "C" },
        { "", false, eye, "C" },
        { "[MakeMovie]\nType=png6", false, movieType, "4" },
        { "[MakeMovie]\nType=Targa", false, movieType, "1" },
        { "[MakeMovie]\nType=PNG", false, movieType, "2" },
        { "[MakeMovie]\nType=targa6", false, movieType, "3" },
        { "[MakeMovie]\nType=cubic", false, movieType, "5" },
        { "[MakeMovie]\nType=mpeg", false, movieType, "0" },
        { "", false, movieType, "0" },
        { "[Landing]\nMode=surfaceview", false, landingMode, "surface" },
        { "[Landing]\nMode=Surface", false, landingMode, "horizontal" },
        { "", false, landingMode, "horizontal" },
        { "", false, baseName, "mv_C_" },
        { "[Configuration]\nEyeCLR=Right", false, baseName, "mv_R_" },
        // Data, never a format.
        { "[MakeMovie]\nBaseFileName=%s%n%d_", false, baseName, "%s%n%d_" },
        { "", false, [] { return S().makeMovie.fileName; }, "movie.avi" },
        { "", false, [] { return S().landing.nameE; }, "Kivora" },
        { "", false, [] { return S().landing.nameJ; }, "\x83\x4c\x83\x94\x83\x48\x83\x89" },
        { "", false, [] { return S().font.faceNameSB; }, "Arial Black" },
        { "", false, [] { return S().creditRoll.scriptFileNameJ; }, "credit_roll_J.txt" },
        { "", false, [] { return S().creditRoll.scriptFileNameE; }, "credit_roll_E.txt" },
        { "[Title]\nTitleImageJ=t_jp.png\nTitleImageE=t.png", false,
            [] { return S().title.imageJ + "|" + S().title.imageE; }, "t_jp.png|t.png" },
        { "[font]\nfacenamemb=IPAGothic", false, [] { return S().font.faceNameMB; }, "IPAGothic" },
    };
    // Each case resets and passes its own locale flag, so the language cases do not inherit one
    // another's choice.
    for (const Case& c : cases) {
        resetAll();
        apply(c.text, c.japaneseLocale);
        EXPECT_EQ(c.get(), c.expected) << c.text;
    }
}

TEST_F(SettingsTest, LongTextsAreCutWholeCharactersAtTheirBuffer)
{
    // 300 bytes, longer than the 255 that NameE keeps.
    const std::string latin(300, 'a');
    std::string japanese;
    for (int i = 0; i < 200; ++i)
        japanese += "\x83\x4c"; // one double-byte character
    // Both names go in one [Landing] section, because the reader takes only the first section of a
    // name.
    apply("[Landing]\nNameE=" + latin + "\nNameJ=" + japanese + "\n");
    // The Latin name keeps exactly its first 255 bytes.
    EXPECT_EQ(S().landing.nameE, std::string(255, 'a'));
    EXPECT_EQ(S().landing.nameJ.size(), 254u); // 127 characters; the 128th would need byte 256
}

TEST_F(SettingsTest, DirectoriesOfAnyLength)
{
    // 400 characters, far beyond the 255 that the landing names keep. Folder paths are stored
    // whole.
    const std::string longFolder = "D:\\" + std::string(400, 'x') + "\\tex";
    // An empty Data falls back to its default. The Textures path is split into drive and folder,
    // with backslashes turned into slashes. Every folder gains a trailing slash.
    apply("[Directory]\nData=\nTextures=" + longFolder + "\nMedia=./movies\nTitle=my/titles.d\n");
    EXPECT_EQ(dataFolder(DataFolder::Data).dir, "./data/");
    EXPECT_EQ(dataFolder(DataFolder::Textures).drive, "D:");
    EXPECT_EQ(dataFolder(DataFolder::Textures).dir, "/" + std::string(400, 'x') + "/tex/");
    EXPECT_EQ(dataFolder(DataFolder::Media).dir, "./movies/");
    // Spacecraft is not in the text, so it keeps its default folder.
    EXPECT_EQ(dataFolder(DataFolder::Spacecraft).dir, "./spacecraft/");
    // A dot in the last name does not make it a file name. The whole path is kept as a folder.
    EXPECT_EQ(dataFolder(DataFolder::Title).dir, "my/titles.d/");
    // An index past the named folders gives an empty folder.
    EXPECT_EQ(dataFolder(7).dir, "");
}

TEST_F(SettingsTest, ScreenPoseAndFixedEffects)
{
    apply("[Network]\nNetworkMode=1\nControler=1\nPort=6000\n"
          "[Configuration]\nAngle=90\nEyeOffset=3\n"
          "[Earth]\nCityLights=0\n"
          "[Sun]\nGlareColor=#zzzzzz\n"
          "[Menu]\nTextColor=#ffcc00\nBgColor2=#FFFFFF\n");
    // NetworkMode=1 is recorded only as the requested mode. Reading the file switches neither
    // network mode nor master on, even with Controler=1.
    EXPECT_FALSE(S().network.networkMode);
    EXPECT_FALSE(S().network.master);
    EXPECT_EQ(S().network.requestedMode, 1);
    EXPECT_EQ(S().network.port, 6000);
    // CityLights=0 in the text still leaves city lights on: this effect does not follow the file.
    EXPECT_TRUE(S().earth.cityLights);
    // Angle 90: the eyes are separated along +z; the screen sits EyeOffset along that axis.
    const Vector3d axis = screenConfig().eyeAxis();
    EXPECT_NEAR(axis.x, 0.0, 1e-12);
    EXPECT_NEAR(axis.z, 1.0, 1e-12);
    EXPECT_NEAR(screenConfig().screenPosition().z, 3.0, 1e-12);
    EXPECT_FLOAT_EQ(screenConfig().eyeOffsetX(), 3.0f);
    // The billboards see the pose: the negated eye offset in eye space lies along x.
    EXPECT_NEAR(screenPoseSetting().eyeOffsetNegated.x, 3.0, 1e-12);
    EXPECT_NEAR(screenPoseSetting().eyeOffsetNegated.z, 0.0, 1e-12);
    // #zzzzzz is not a colour, so the glare keeps its default, whose green is 0xF2 / 255.
    EXPECT_NEAR(S().sun.glareColor.y, 0xF2 / 255.0f, 1e-6f);
    // #ffcc00 gives a green of 0xcc / 255 = 204 / 255 = 0.8.
    EXPECT_NEAR(S().menu.textColor.y, 0.8f, 1e-6f);
    // Upper-case hex digits are read as well: FF gives blue 1.0.
    EXPECT_NEAR(S().menu.bgColor2.z, 1.0f, 1e-6f);
    // HlColor1 is not in the text and keeps its default, whose red is 0x59 / 255.
    EXPECT_NEAR(S().menu.hlColor1.x, 0x59 / 255.0f, 1e-6f);
}

TEST(SettingsFloat, ScannedLikePercentF)
{
    // The cases follow what "%f" in scanf accepts. Leading blanks are skipped, a sign and a bare
    // leading or trailing point are allowed, and the first character that cannot continue the
    // number, such as a comma or a letter, ends it. Text with no digits gives no value. inf, nan
    // and magnitudes beyond float also give no value. Values below float's range become a zero of
    // the same sign, and subnormals are kept.
    struct Case {
        const char* text;
        std::optional<float> expected;
    } cases[] = {
        { "12.5", 12.5f }, { "  \t-2.5e1", -25.0f }, { "+3", 3.0f }, { ".5", 0.5f }, { "1.5abc", 1.5f },
        { "1,5", 1.0f }, { "7.", 7.0f }, { "abc", std::nullopt }, { "", std::nullopt }, { "-", std::nullopt },
        { "+-1", std::nullopt }, { "inf", std::nullopt }, { "nan", std::nullopt },
        { "1e50", std::nullopt }, // beyond float: no finite number
        { "-1e400", std::nullopt }, { "1e-50", 0.0f }, // below float: zero, as "%f" gives
        { "-1e-400", -0.0f }, { "1e-40", 1e-40f }, // subnormal
    };
    for (const Case& c : cases)
        EXPECT_EQ(scanSettingsFloat(c.text), c.expected) << "'" << c.text << "'";
    // The output has six decimals, as "%f" prints them. The float nearest 217.3 is slightly above
    // it, so 217.300003 appears.
    EXPECT_EQ(printSettingsFloat(217.3f), "217.300003");
    // 2e8 is exact in a float and prints with six zero decimals.
    EXPECT_EQ(printSettingsFloat(2e8f), "200000000.000000");
}

// A locale with a decimal comma, built into the test output folder when the system has none.
bool selectDecimalCommaLocale()
{
    // setlocale returns null when a name is not installed. The first installed name found switches
    // LC_NUMERIC for the whole process.
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8" })
        if (std::setlocale(LC_NUMERIC, name))
            return true;
    // If no such locale is installed, one is compiled with localedef into the test output folder.
    // The test -d check skips the build when an earlier run already left the locale there.
    const std::string dir = std::string(KIVORA_TEST_OUTPUT) + "/locale";
    const std::string command = "mkdir -p '" + dir + "' && (test -d '" + dir
        + "/de_DE.UTF-8' || localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1)";
    // A non-zero status, for example when localedef is missing, makes the caller skip the test
    // instead of failing it.
    if (std::system(command.c_str()) != 0)
        return false;
    // LOCPATH points the C library at the built locale only for this one setlocale call. Once
    // selected, the locale stays in effect after the variable is removed.
    setenv("LOCPATH", dir.c_str(), 1);
    const bool ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return ok;
}

TEST_F(SettingsTest, DecimalCommaLocaleDoesNotChangeWhatIsRead)
{
    // The locale is put back however the test ends, so later tests read numbers with a point.
    struct RestoreLocale {
        // The name is copied into a std::string because later setlocale calls may overwrite the
        // string setlocale returns.
        std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        // The destructor runs however the function returns, including GTEST_SKIP and a failed
        // ASSERT. Without it, every later test would read numbers under the comma locale.
        ~RestoreLocale() { std::setlocale(LC_NUMERIC, previous.c_str()); }
    } restore;
    if (!selectDecimalCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma";
    // This confirms the switch took effect before relying on it.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // NearZ=2.5 must read as 2.5 even though the locale's decimal point is a comma. This shows the
    // reader does not use the locale.
    apply("[Configuration]\nNearZ=2.5\nMidZ=3,5\n");
    EXPECT_FLOAT_EQ(G().nearZ, 2.5f);
    EXPECT_FLOAT_EQ(G().midZ, 3.0f); // the comma ends the number
    EXPECT_FLOAT_EQ(G().screenZ, 217.3f); // default texts printed with a point
    EXPECT_FLOAT_EQ(G().screenW, 217.3f);
}

void writeFile(const QString& path, const std::string& text)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it. Binary mode keeps the \r\n endings written by the callers.
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

TEST_F(SettingsTest, PerComputerFilesAreChosenOverTheSharedOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();

    // No file at all: every default, the identity pose.
    EXPECT_EQ(readSettings("host", folder), folder + "/kivora.ini");
    EXPECT_FLOAT_EQ(G().screenW, 217.3f);
    EXPECT_FALSE(screenConfig().hasCameraFrustum());

    // The .ini texts use \r\n line endings, so the reader must accept them.
    writeFile(dir.filePath("kivora.ini"), "[Configuration]\r\nScreenW=100\r\nNearZ=10\r\n");
    writeFile(dir.filePath("kivora_host.ini"), "[Configuration]\r\nScreenW=200\r\nNearZ=20\r\n");
    writeFile(dir.filePath("camera.cfg"), "Frustum -1 1 -1 1 1 0\n");
    writeFile(dir.filePath("camera_host.cfg"), "Frustum -2 2 -1 1 1 0\n");

    // Computer "host" takes both the _host .ini and the _host camera file. Any other name, or an
    // empty one, takes the shared pair. The expected right edge for host is NearZ 20 × 2 / 1 = 40,
    // and for the shared files it is 10 × 1 / 1 = 10.
    struct Case {
        const char* computer;
        const char* file;
        float screenW;
        float frustumRight; // NearZ x the camera file's right / distance
    } cases[] = {
        { "host", "kivora_host.ini", 200, 40 },
        { "other", "kivora.ini", 100, 10 },
        { "", "kivora.ini", 100, 10 },
    };
    for (const Case& c : cases) {
        // readSettings writes the globals, so each computer name starts from defaults.
        resetAll();
        EXPECT_EQ(readSettings(c.computer, folder), folder + "/" + c.file) << c.computer;
        EXPECT_FLOAT_EQ(G().screenW, c.screenW) << c.computer;
        ASSERT_TRUE(screenConfig().hasCameraFrustum()) << c.computer;
        EXPECT_FLOAT_EQ(screenConfig().screenFrustum(100, 100).right, c.frustumRight) << c.computer;
    }
}

TEST(ComputerName, IsTheFirstLabelOfTheHostName)
{
    const std::string name = computerName();
    // The name holds no dot, so at most the host name's first label remains.
    EXPECT_EQ(name.find('.'), std::string::npos);
}

TEST_F(SettingsTest, ServerList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A missing file makes readServerList return false.
    EXPECT_FALSE(readServerList(dir.filePath("servers.dat").toStdString()));

    struct Case {
        std::string text;
        size_t count;
    };
    // Thirteen well-formed lines, one more than the twelve the list keeps.
    std::string thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen += "10.0.0." + std::to_string(i) + " " + std::to_string(50000 + i) + "\n";
    // The first text reads only two servers: the line "broken" has no port, and reading stops
    // there, so screen3 is never read. A host name of 260 characters or a port of 0 gives no
    // entry. An empty file reads as an empty list.
    const Case cases[] = {
        { "127.0.0.1 50004\r\nscreen2 50005\nbroken\nscreen3 50006\n", 2 },
        { thirteen, 12 },
        { std::string(260, 'h') + " 50004\n", 0 },
        { "a 0\n", 0 },
        { "", 0 },
    };
    for (const Case& c : cases) {
        writeFile(dir.filePath("servers.dat"), c.text);
        // The file exists, so the call returns true even when no line is valid. Each call replaces
        // the list rather than adding to it: the counts go 2, 12, 0 and do not accumulate.
        EXPECT_TRUE(readServerList(dir.filePath("servers.dat").toStdString()));
        EXPECT_EQ(S().network.servers.size(), c.count) << c.text.substr(0, 40);
    }
    // A final two-line file checks that the host and port of an entry are stored in file order.
    writeFile(dir.filePath("servers.dat"), "127.0.0.1 50004\nscreen2 50005\n");
    readServerList(dir.filePath("servers.dat").toStdString());
    ASSERT_EQ(S().network.servers.size(), 2u);
    EXPECT_EQ(S().network.servers[1].host, "screen2");
    EXPECT_EQ(S().network.servers[1].port, 50005);
}

} // namespace
