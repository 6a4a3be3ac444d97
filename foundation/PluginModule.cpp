/*
 * Finds and loads shared-library modules and resolves one exported function from each. A name maps
 * to a file either through a test override in fileOverrides() or by trying candidateFiles() in
 * order. The loaded QLibrary is cached in loadedModules() under the override path or the name, so
 * later calls only resolve the symbol.
 */
#include <foundation/PluginModule.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <memory>

namespace {

QHash<QString, QString>& fileOverrides()
{
    // Function-local static, created on first use.
    static QHash<QString, QString> files;
    return files;
}

// The loaded modules, never unloaded (their objects and Qt's metatypes outlive any owner): the table
// is never destroyed either. A searched module is kept under its name; a file a test named under the
// file's path, so that the file answers for the module even after the searched one was loaded.
QHash<QString, QLibrary*>& loadedModules()
{
    // Allocated and never deleted, so no destructor unloads the libraries at process exit.
    static auto* modules = new QHash<QString, QLibrary*>;
    return *modules;
}

QStringList candidateFiles(const char* name)
{
    const QString fileName = pluginModuleFileName(name);
    QStringList files;
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (!programFolder.isEmpty()) {
        files << QDir(programFolder).filePath(fileName);
        // The installed layout: a lib folder beside the program's folder.
        files << QDir(programFolder).filePath(QStringLiteral("../lib/kivoraQt/") + fileName);
    }
#ifdef KIVORA_MODULE_DIR
    files << QDir(QStringLiteral(KIVORA_MODULE_DIR)).filePath(fileName);
#endif
    return files;
}

} // namespace

QString pluginModuleFileName(const char* name)
{
    return QStringLiteral("lib") + QString::fromLatin1(name) + QStringLiteral(".so");
}

void setPluginModuleFile(const char* name, const QString& file)
{
    if (file.isEmpty())
        fileOverrides().remove(QString::fromLatin1(name));
    else
        fileOverrides().insert(QString::fromLatin1(name), file);
}

void* loadPluginModuleFunction(const char* name, const char* symbol, QString* error)
{
    const QString named = fileOverrides().value(QString::fromLatin1(name));
    // Caching under the override path keeps a test's file apart from a module found by search
    // under the plain name.
    const QString key = named.isEmpty() ? QString::fromLatin1(name) : named;
    QLibrary* library = loadedModules().value(key);
    if (!library) {
        QString file = named;
        // A named file that is missing is an error; the search is not used as a fallback.
        if (!file.isEmpty() && !QFileInfo::exists(file)) {
            if (error)
                *error = QStringLiteral("%1 cannot be loaded: the file does not exist").arg(file);
            return nullptr;
        }
        if (file.isEmpty()) {
            const QStringList candidates = candidateFiles(name);
            for (const QString& candidate : candidates)
                if (QFileInfo::exists(candidate)) {
                    file = candidate;
                    break;
                }
            if (file.isEmpty()) {
                if (error)
                    *error = QStringLiteral("%1 cannot be loaded: no file of it in %2")
                                 .arg(pluginModuleFileName(name), candidates.join(QStringLiteral(", ")));
                return nullptr;
            }
        }
        // If loading fails, the QLibrary is deleted and nothing is cached, so a later call tries
        // again.
        auto loaded = std::make_unique<QLibrary>(file);
        if (!loaded->load()) {
            if (error)
                *error = QStringLiteral("%1 cannot be loaded: %2").arg(file, loaded->errorString());
            return nullptr;
        }
        library = loaded.release();
        loadedModules().insert(key, library);
    }
    // A library that loads but lacks the symbol stays cached; only the resolve fails and sets the
    // error.
    void* function = reinterpret_cast<void*>(library->resolve(symbol));
    if (!function && error)
        *error = QStringLiteral("%1 cannot be loaded: %2").arg(library->fileName(), library->errorString());
    return function;
}
