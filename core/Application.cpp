/*
 * Supplies the About box text and the start-up steps that settle the interface language.
 * languageSuffix turns the [System] Language setting and the locale name into a suffix, and
 * isFileNameSuffix decides whether that suffix may join a file name. setUpApplication reads the
 * settings, hands the suffix and the program's name and version to Lua through the Script
 * instance, and installs the translators.
 */
#include <core/Application.h>

#include <core/IniFile.h>
#include <core/Script.h>
#include <foundation/LuaQuote.h>

#include <QApplication>
#include <QTranslator>
#include <cctype>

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

std::string languageSuffix(const std::string& language, const std::string& localeName)
{
    if (language == "English")
        return "";
    if (language == "Japanese" || language == "Japanese_Ruby")
        return "_jp";
    if (language == "Default") {
        // Locale names of two characters or fewer are used whole: "ja_JP" gives "_jp", "de" gives
        // "_de", "C" gives "_c".
        std::string letters = localeName.size() > 2 ? localeName.substr(localeName.size() - 2) : localeName;
        for (char& c : letters)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return "_" + letters;
    }
    // Any other value passes through unchanged: "French" gives "_French", and a value with '/' or
    // '.' also passes, which isFileNameSuffix then refuses.
    return "_" + language;
}

bool isFileNameSuffix(const std::string& suffix)
{
    for (char c : suffix) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    }
    // The empty suffix of English passes, so it loads the base files "translations/qt" and
    // "translations/rurizivoda".
    return true;
}

std::string setUpApplication(QApplication& app, const std::string& localeName)
{
    IniFile settings;
    settings.load(settingsFile);
    const std::string suffix
        = languageSuffix(settings.readString("System", "Language", "Default"), localeName);

    Script* script = Script::instance();
    // vln.LANGUAGE is set even for a suffix that the check below keeps out of file names.
    script->eval("vln.LANGUAGE = " + luaQuote(suffix) + ";");

    // A suffix that could reach outside the translations folder loads no translation at all.
    if (isFileNameSuffix(suffix)) {
        for (const char* base : { "translations/qt", "translations/rurizivoda" }) {
            // Each translator is a child of app once it loads; one that fails to load is deleted
            // so no unused translator stays alive.
            auto* translator = new QTranslator(&app);
            if (translator->load(QString::fromLatin1(base) + QString::fromStdString(suffix)))
                app.installTranslator(translator);
            else
                delete translator;
        }
    }

    script->eval("vln.APPNAME = " + luaQuote(applicationName) + ";");
    script->eval("vln.APPVERSION = " + luaQuote(applicationVersion) + ";");
    return suffix;
}
