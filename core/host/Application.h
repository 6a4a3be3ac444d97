#pragma once
// The program's identity texts and the language suffix of the interface. The entry point's own
// start-up (the application object, the translations, the identity handed to Lua) is the shell's,
// shell/AppStartup.h.

#include <string>

inline constexpr const char* applicationName = "Kivora Plus";
inline constexpr const char* applicationVersion = "ver. 1.3.0";
inline constexpr const char* applicationVersionText = "ver. 1.3.0 build-071223";
// Settings file read by the entry point for [System] Language.
inline constexpr const char* settingsFile = "kivora.ini";

// The language suffix of translation files and of vln.LANGUAGE, from [System] Language (compared
// exactly): "English" gives "", "Japanese" and "Japanese_Ruby" give "_jp", "Default" gives "_" and
// the last two letters of the locale name in lower case, any other value V gives "_" + V.
std::string languageSuffix(const std::string& language, const std::string& localeName);

// Whether a suffix may become part of a translation file name: letters, digits, '_' and '-' only.
bool isFileNameSuffix(const std::string& suffix);
