#include <shell/AppStartup.h>

#include <core/host/Application.h>
#include <core/host/ConsoleLine.h>
#include <core/host/Script.h>
#include <core/model/IniFile.h>
#include <foundation/LuaQuote.h>
#include <foundation/RegularFile.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSurfaceFormat>
#include <QTranslator>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The locale of what the widgets format (dates, month and weekday names, numbers) for the language
// suffix: English without a suffix, Japanese for "_jp", else the system's. Lua statements and the
// readers never go through it: they format and parse numbers in the C locale.
QLocale interfaceLocale(const std::string& suffix, const std::string& localeName)
{
    if (suffix.empty())
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (suffix == "_jp")
        return QLocale(QLocale::Japanese, QLocale::Japan);
    return QLocale(QString::fromStdString(localeName));
}

// The largest translation file read: far more than the program's texts take.
constexpr std::size_t maxTranslationFileBytes = std::size_t(16) << 20;

// A translator over the bytes of one .qm file, read through readRegularFile (QTranslator would open
// whatever the path names); it keeps the bytes, which QTranslator reads in place.
class FileTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool loadFile(const std::string& path)
    {
        std::string why;
        if (!readRegularFile(path, maxTranslationFileBytes, m_bytes, &why)) {
            if (QFileInfo::exists(QFile::decodeName(path.c_str())))
                consoleLine("error: " + why + "; the translation is not loaded");
            return false;
        }
        return load(reinterpret_cast<const uchar*>(m_bytes.data()), int(m_bytes.size()));
    }

private:
    std::string m_bytes;
};

} // namespace

void avoidSessionBusLaunch()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    // The user's bus at the standard place, where the library looks before it would fork.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat bus;
        if (::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)
            && bus.st_uid == ::getuid())
            return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", noSessionBusAddress, 1);
}

void setOpenGLDefaults()
{
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(32);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

std::string setUpApplication(QApplication& app, const std::string& localeName)
{
    IniFile settings;
    settings.load(settingsFile);
    const std::string suffix
        = languageSuffix(settings.readString("System", "Language", "Default"), localeName);

    Script* script = Script::instance();
    script->eval("vln.LANGUAGE = " + luaQuote(suffix) + ";");

    // Before any window exists: every widget takes the default locale when it is made.
    QLocale::setDefault(interfaceLocale(suffix, localeName));

    // A suffix that could reach outside the translations folder loads no translation at all.
    if (isFileNameSuffix(suffix)) {
        for (const char* base : { "translations/qt", "translations/rurizivoda" }) {
            auto* translator = new FileTranslator(&app);
            if (translator->loadFile(base + suffix + ".qm"))
                app.installTranslator(translator);
            else
                delete translator;
        }
    }

    script->eval("vln.APPNAME = " + luaQuote(applicationName) + ";");
    script->eval("vln.APPVERSION = " + luaQuote(applicationVersion) + ";");
    return suffix;
}

QString aboutText()
{
    return QStringLiteral("<p><b>%1 %2</b></p>"
                          "<p>Real-time three-dimensional views of the universe, from the ground of a "
                          "planet out to the most distant galaxies.</p>"
                          "<p>Built with Qt, OpenGL, Lua and tolua++, libpng, libjpeg, zlib, lib3ds and "
                          "QuesoGLC. Star, planet and galaxy data come from public catalogues; see the "
                          "data credits shipped with the program.</p>")
        .arg(QString::fromLatin1(applicationName), QString::fromLatin1(applicationVersionText));
}
