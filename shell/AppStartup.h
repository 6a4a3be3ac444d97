#pragma once
// The entry point's start-up, before the main window: the OpenGL defaults and the application object,
// the interface language with its translations, and the identity handed to Lua; and the texts of
// the shell (the window settings file, the About box).

#include <QString>
#include <string>

class QApplication;

// Qt INI file of window geometry (main window and tool windows), in the working folder.
inline constexpr const char* windowSettingsFile = "ruriziVoda.ini";

// The session bus the D-Bus library connects to, set before Qt and SDL start (and before any thread
// does). Without an address (DBUS_SESSION_BUS_ADDRESS unset or empty) and without a bus of this
// user at the standard place ($XDG_RUNTIME_DIR/bus), the library would start a bus by forking the
// process, at Qt's start and at SDL's: the address is then set to noSessionBusAddress, where no bus
// listens, so that every connection fails at once and nothing is forked. A show machine often runs
// without a desktop session.
inline constexpr const char* noSessionBusAddress = "unix:path=/nonexistent/kivora-no-session-bus";
void avoidSessionBusLaunch();

// What must be set before the application object exists: the default surface format
// (Compatibility profile, a 32-bit depth buffer requested) and shared OpenGL contexts.
void setOpenGLDefaults();

// Entry-point steps between the application object and the main window: reads [System] Language
// from settingsFile, sets vln.LANGUAGE, makes the default locale of the widgets follow the language
// (English for "English", Japanese for the suffix "_jp" of "Japanese" and "Japanese_Ruby", else the
// system's, `localeName`), installs the translators "translations/qt<suffix>" and
// "translations/rurizivoda<suffix>" (missing files are ignored; the translators are children of the
// application), then sets vln.APPNAME and vln.APPVERSION. Returns the suffix.
std::string setUpApplication(QApplication& app, const std::string& localeName);

// Rich text of the About box: the bold line "<name> <version text>" and the credits.
QString aboutText();
