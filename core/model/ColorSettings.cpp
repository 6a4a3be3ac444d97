/*
 * Keeps one process-wide table of scene colours as RGB floats. The table is built from the default
 * texts on first use, and it can be refilled from the INI [Color] section or reset to the
 * defaults. Each text is checked by isHexColor before parseHexColor turns its three digit pairs
 * into floats, and a text that fails the check falls back to the default text. The table, kColors
 * and ColorIndex share one index, so colorByIndex and readColorSettings both rely on kColors
 * listing its keys in enum order.
 */
#include <core/model/ColorSettings.h>

#include <core/model/IniFile.h>

#include <array>

namespace {

struct NamedColor {
    const char* key;
    const char* defaultText;
};

// Entry i must match ColorIndex value i, because the table is filled and read by that same index.
constexpr std::array<NamedColor, COLOR_INDEX_COUNT> kColors { {
    { "NameObject", "#00BFFF" },
    { "NameSpecialObject", "#FFFFDD" },
    { "NameSatellite", "#F0E68C" },
    { "NameDwarfPlanet", "#D8BFD8" },
    { "NameSmallObject", "#98FB98" },
    { "Selected", "#FF8000" },
    { "OrbitPlanet", "#4682B4" },
    { "OrbitSatellite", "#8C916A" },
    { "OrbitDwarfPlanet", "#6666CB" },
    { "OrbitSmallObject", "#008B8B" },
    { "ConstellationName", "#AED75B" },
    { "ConstellationLine", "#778899" },
    { "ConstellationBoundary", "#434D56" },
    { "Scale", "#EB7847" },
    { "ScaleText", "#EBBE47" },
    { "ScaleSquare", "#00FFFF" },
    { "ScaleSquareText", "#EBBE47" },
    { "LocationName", "#AAAAAA" },
    { "Date", "#BCE9D0" },
    { "DateRealTime", "#F3CDB1" },
    { "Oort", "#87CEEB" },
    { "QSO", "#5099DE" },
} };

std::array<Vector3f, COLOR_INDEX_COUNT> defaultTable()
{
    std::array<Vector3f, COLOR_INDEX_COUNT> t;
    for (int i = 0; i < COLOR_INDEX_COUNT; ++i)
        t[i] = parseHexColor(kColors[i].defaultText);
    return t;
}

// The table is a function-local static, so the defaults are already in place on the first call,
// even before readColorSettings runs.
std::array<Vector3f, COLOR_INDEX_COUNT>& table()
{
    static std::array<Vector3f, COLOR_INDEX_COUNT> colors = defaultTable();
    return colors;
}

// Returns 0..15 for a hexadecimal digit of either case and -1 for any other character, which
// isHexColor uses to reject the text.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string_view colorKeyName(int index)
{
    return index >= 0 && index < COLOR_INDEX_COUNT ? kColors[index].key : "";
}

std::string_view colorDefaultText(int index)
{
    return index >= 0 && index < COLOR_INDEX_COUNT ? kColors[index].defaultText : "";
}

bool isHexColor(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (size_t i = 1; i < 7; ++i)
        if (hexDigit(text[i]) < 0)
            return false;
    return true;
}

Vector3f parseHexColor(std::string_view text)
{
    if (!isHexColor(text))
        return { 0, 0, 0 };
    // Digits i and i+1 form one byte: "#FF8000" gives 255, 128 and 0, so about 1.0, 0.502 and 0.0.
    auto byteAt
        = [&](size_t i) { return float(hexDigit(text[i]) * 16 + hexDigit(text[i + 1])) * 0.003921569f; };
    return { byteAt(1), byteAt(3), byteAt(5) };
}

Vector3f readHexColor(
    const IniFile& ini, std::string_view section, std::string_view key, std::string_view defaultText)
{
    // text owns the string that was read, so the view made from it stays valid while it is parsed.
    // A key that is present but malformed, such as "#12345", still falls back to defaultText.
    const std::string text = ini.readString(section, key, defaultText);
    return parseHexColor(isHexColor(text) ? std::string_view(text) : defaultText);
}

void readColorSettings(const IniFile& ini)
{
    for (int i = 0; i < COLOR_INDEX_COUNT; ++i)
        table()[i] = readHexColor(ini, "Color", kColors[i].key, kColors[i].defaultText);
}

void resetColorSettings()
{
    table() = defaultTable();
}

Vector3f colorByIndex(int index)
{
    if (index < 0 || index >= COLOR_INDEX_COUNT)
        return { 0, 0, 0 };
    return table()[index];
}
