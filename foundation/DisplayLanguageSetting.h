#pragma once
// The display language: whether texts on the screen are Japanese with ruby readings, Japanese or
// English. The settings reader sets it; the localised file names and the text drawers read it.

#include <cstdint>

using DisplayLanguage = uint8_t;

constexpr DisplayLanguage DISPLAY_JAPANESE_RUBY = 0;
constexpr DisplayLanguage DISPLAY_JAPANESE = 1;
constexpr DisplayLanguage DISPLAY_ENGLISH = 2;

// The current language; DISPLAY_JAPANESE until set.
DisplayLanguage displayLanguage();
// Sets the language; a code outside 0..2 is refused (false) and changes nothing.
bool setDisplayLanguage(int code);
