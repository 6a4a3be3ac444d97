/*
 * Tests the #RRGGBB colour parser and the colour table that readColorSettings fills from an ini
 * file's [color] section: which texts are valid, digits of either case, the 22 defaults in index
 * order with their key names, per-key overrides where an invalid value keeps its default, and
 * black for an index outside the table. The fixture resets the table after each test so one test's
 * reads cannot leak into the next.
 */
#include <core/model/ColorSettings.h>
#include <core/model/IniFile.h>

#include <gtest/gtest.h>

namespace {

// Colours are float components, so each expected byte is scaled by 1/255 before comparing.
void expectColor(const Vector3f& actual, int r, int g, int b, const std::string& what)
{
    EXPECT_NEAR(actual.x, r / 255.0f, 1e-6f) << what;
    EXPECT_NEAR(actual.y, g / 255.0f, 1e-6f) << what;
    EXPECT_NEAR(actual.z, b / 255.0f, 1e-6f) << what;
}

class ColorSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { resetColorSettings(); }
};

TEST(HexColor, Validity)
{
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        { "#00BFFF", true },
        { "#ffcc00", true },
        { "#AbCdEf", true },
        { "00BFFF0", false }, // no hash sign
        { "#00BFF", false }, // five digits
        { "#00BFFF0", false }, // seven digits
        { "#00BFGF", false }, // letter beyond F
        { "# 0BFFF", false },
        { "", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isHexColor(c.text), c.valid) << c.text;
        // Any rejected text parses to black, whatever part of it looks like digits.
        if (!c.valid)
            expectColor(parseHexColor(c.text), 0, 0, 0, c.text);
    }
}

TEST(HexColor, DigitsOfEitherCaseGiveTheSameColour)
{
    expectColor(parseHexColor("#ffcc00"), 255, 204, 0, "lower");
    expectColor(parseHexColor("#FFCC00"), 255, 204, 0, "upper");
    // 0xCC is 204, and 204 / 255 is exactly 0.8.
    EXPECT_NEAR(parseHexColor("#FFCC00").y, 0.8f, 1e-6f);
    expectColor(parseHexColor("#010203"), 1, 2, 3, "small");
}

// The 22 colours in index order with their default bytes.
struct DefaultColor {
    ColorIndex index;
    const char* key;
    int r, g, b;
};
// Row i must describe index i; the loop below checks this along with the key name.
constexpr DefaultColor kDefaults[] = {
    { ColorIndex::NameObject, "NameObject", 0x00, 0xBF, 0xFF },
    { ColorIndex::NameSpecialObject, "NameSpecialObject", 0xFF, 0xFF, 0xDD },
    { ColorIndex::NameSatellite, "NameSatellite", 0xF0, 0xE6, 0x8C },
    { ColorIndex::NameDwarfPlanet, "NameDwarfPlanet", 0xD8, 0xBF, 0xD8 },
    { ColorIndex::NameSmallObject, "NameSmallObject", 0x98, 0xFB, 0x98 },
    { ColorIndex::Selected, "Selected", 0xFF, 0x80, 0x00 },
    { ColorIndex::OrbitPlanet, "OrbitPlanet", 0x46, 0x82, 0xB4 },
    { ColorIndex::OrbitSatellite, "OrbitSatellite", 0x8C, 0x91, 0x6A },
    { ColorIndex::OrbitDwarfPlanet, "OrbitDwarfPlanet", 0x66, 0x66, 0xCB },
    { ColorIndex::OrbitSmallObject, "OrbitSmallObject", 0x00, 0x8B, 0x8B },
    { ColorIndex::ConstellationName, "ConstellationName", 0xAE, 0xD7, 0x5B },
    { ColorIndex::ConstellationLine, "ConstellationLine", 0x77, 0x88, 0x99 },
    { ColorIndex::ConstellationBoundary, "ConstellationBoundary", 0x43, 0x4D, 0x56 },
    { ColorIndex::Scale, "Scale", 0xEB, 0x78, 0x47 },
    { ColorIndex::ScaleText, "ScaleText", 0xEB, 0xBE, 0x47 },
    { ColorIndex::ScaleSquare, "ScaleSquare", 0x00, 0xFF, 0xFF },
    { ColorIndex::ScaleSquareText, "ScaleSquareText", 0xEB, 0xBE, 0x47 },
    { ColorIndex::LocationName, "LocationName", 0xAA, 0xAA, 0xAA },
    { ColorIndex::Date, "Date", 0xBC, 0xE9, 0xD0 },
    { ColorIndex::DateRealTime, "DateRealTime", 0xF3, 0xCD, 0xB1 },
    { ColorIndex::Oort, "Oort", 0x87, 0xCE, 0xEB },
    { ColorIndex::QSO, "QSO", 0x50, 0x99, 0xDE },
};
// Any colour added without a row here fails to compile.
static_assert(std::size(kDefaults) == COLOR_INDEX_COUNT);

TEST_F(ColorSettingsTest, AbsentSectionGivesTheDefaultTable)
{
    IniFile ini;
    // A valid key under another section is ignored, so the table keeps its defaults.
    ini.parse("[Other]\nNameObject=#123456\n");
    readColorSettings(ini);
    for (int i = 0; i < COLOR_INDEX_COUNT; ++i) {
        const DefaultColor& d = kDefaults[i];
        EXPECT_EQ(static_cast<int>(d.index), i);
        EXPECT_EQ(colorKeyName(i), d.key);
        expectColor(colorByIndex(d.index), d.r, d.g, d.b, d.key);
    }
}

TEST_F(ColorSettingsTest, EachKeyIsReadAndAnInvalidTextKeepsItsDefault)
{
    // Every key set to its own colour (index, 2 x index, 255 - index), one in three of them
    // written invalidly.
    std::string text = "[color]\n";
    for (int i = 0; i < COLOR_INDEX_COUNT; ++i) {
        char value[16];
        // Case 1 writes "#0102fe" with mixed-case hex; case 2 writes "0204FD" without the hash,
        // which must be rejected.
        if (i % 3 == 2)
            std::snprintf(value, sizeof value, "%02X%02X%02X", i, 2 * i, 255 - i); // no hash sign
        else
            std::snprintf(value, sizeof value, "#%02x%02X%02x", i, 2 * i, 255 - i);
        text += std::string(kDefaults[i].key) + "=" + value + "\n";
    }
    IniFile ini;
    ini.parse(text);
    readColorSettings(ini);
    for (int i = 0; i < COLOR_INDEX_COUNT; ++i) {
        const DefaultColor& d = kDefaults[i];
        if (i % 3 == 2)
            expectColor(colorByIndex(i), d.r, d.g, d.b, d.key);
        else
            expectColor(colorByIndex(i), i, 2 * i, 255 - i, d.key);
    }
}

TEST_F(ColorSettingsTest, IndexOutsideTheTableGivesBlack)
{
    expectColor(colorByIndex(-1), 0, 0, 0, "-1");
    // COLOR_INDEX_COUNT is one past the last index.
    expectColor(colorByIndex(COLOR_INDEX_COUNT), 0, 0, 0, "22");
}

} // namespace
