#pragma once
// The scene colours of the [Color] section of the settings file: 22 named colours, written
// "#RRGGBB", used by the drawers as RGB floats 0..1 through colorByIndex.

#include <foundation/Vector3.h>

#include <string_view>

class IniFile;

// The index of each colour, in the order of the [Color] keys.
enum class ColorIndex : int {
    NameObject = 0,
    NameSpecialObject,
    NameSatellite,
    NameDwarfPlanet,
    NameSmallObject,
    Selected,
    OrbitPlanet,
    OrbitSatellite,
    OrbitDwarfPlanet,
    OrbitSmallObject,
    ConstellationName,
    ConstellationLine,
    ConstellationBoundary,
    Scale,
    ScaleText,
    ScaleSquare,
    ScaleSquareText,
    LocationName,
    Date,
    DateRealTime,
    Oort,
    QSO,
};

inline constexpr int COLOR_INDEX_COUNT = 22;

// The [Color] key and the default text of a colour; empty texts for indices outside 0..21.
std::string_view colorKeyName(int index);
std::string_view colorDefaultText(int index);

// True for exactly seven characters: '#' and six hexadecimal digits of either case.
bool isHexColor(std::string_view text);
// Each digit pair (red, green, blue) as 0..255 times 1/255; (0, 0, 0) when !isHexColor(text).
Vector3f parseHexColor(std::string_view text);
// The colour of [section] key: the text read, or defaultText when the key is absent or its text is
// not a valid colour.
Vector3f readHexColor(
    const IniFile& ini, std::string_view section, std::string_view key, std::string_view defaultText);

// Fills the colour table from the [Color] keys (each with its default).
void readColorSettings(const IniFile& ini);
// Puts every colour back to its default.
void resetColorSettings();

// The colour of an entry of the table; (0, 0, 0) for an index outside 0..21.
Vector3f colorByIndex(int index);
inline Vector3f colorByIndex(ColorIndex index)
{
    return colorByIndex(static_cast<int>(index));
}
