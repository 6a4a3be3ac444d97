#pragma once
// The program's identity texts and the start-up steps of the entry point that come before the main
// window: the interface language, the identity handed to Lua, and the translations.

#include <QString>
#include <string>

class QApplication;

inline constexpr const char* applicationName = "Kivora Plus";
inline constexpr const char* applicationVersion = "ver. 1.3.0";
inline constexpr const char* applicationVersionText = "ver. 1.3.0 build-071223";
// Qt INI file of window geometry (main window and tool windows), in the working folder.
inline constexpr const char* windowSettingsFile = "ruriziVoda.ini";
// Settings file read by the entry point for [System] Language.
inline constexpr const char* settingsFile = "kivora.ini";

// Rich text of the About box: the bold line "<name> <version text>" and the credits.
QString aboutText();

// The language suffix of translation files and of vln.LANGUAGE, from [System] Language (compared
// exactly): "English" gives "", "Japanese" and "Japanese_Ruby" give "_jp", "Default" gives "_" and
// the last two letters of the locale name in lower case, any other value V gives "_" + V.
std::string languageSuffix(const std::string& language, const std::string& localeName);

// Whether a suffix may become part of a translation file name: letters, digits, '_' and '-' only.
bool isFileNameSuffix(const std::string& suffix);

// Entry-point steps between the application object and the main window: reads [System] Language
// from settingsFile, sets vln.LANGUAGE, installs the translators "translations/qt<suffix>" and
// "translations/rurizivoda<suffix>" (missing files are ignored; the translators are children of the
// application), then sets vln.APPNAME and vln.APPVERSION. Returns the suffix.
std::string setUpApplication(QApplication& app, const std::string& localeName);
