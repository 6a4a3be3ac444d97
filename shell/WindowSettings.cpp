#include <shell/WindowSettings.h>

#include <core/host/ConsoleLine.h>
#include <foundation/Cp932.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>
#include <shell/AppStartup.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

namespace {

// The copy the QSettings objects work on, and the file it stands for.
struct PrivateCopy {
    std::unique_ptr<QTemporaryDir> folder;
    // Each load has a copy of its own name: QSettings keeps what it read of a file by its path and
    // would take a new copy of the same size and time for the old one.
    int loads = 0;
    QString path;
    QString realPath; // the absolute path of windowSettingsFile when the copy was read
    bool keepReal = false; // there, but not read whole: never written over
};

PrivateCopy& privateCopy()
{
    static PrivateCopy copy;
    return copy;
}

QString realPathNow()
{
    return QDir::current().absoluteFilePath(QString::fromLatin1(windowSettingsFile));
}

const QString& copyPath()
{
    PrivateCopy& copy = privateCopy();
    if (copy.path.isEmpty() || copy.realPath != realPathNow())
        WindowSettings::load();
    return copy.path;
}

} // namespace

WindowSettings::WindowSettings()
    : QSettings(copyPath(), QSettings::IniFormat)
{
}

void WindowSettings::load()
{
    PrivateCopy& copy = privateCopy();
    if (!copy.folder)
        copy.folder = std::make_unique<QTemporaryDir>();
    copy.realPath = realPathNow();
    copy.path = copy.folder->filePath(QStringLiteral("windows-%1.ini").arg(++copy.loads));
    const std::string real = QFile::encodeName(copy.realPath).toStdString();
    std::string bytes;
    std::string why;
    copy.keepReal
        = !readRegularFile(real, maxWindowSettingsBytes, bytes, &why) && QFileInfo::exists(copy.realPath);
    if (copy.keepReal)
        consoleLine(
            "error: " + why + "; the windows take their default places, and the file is kept as it is");
    // A copy that cannot be made leaves QSettings a missing file: the defaults.
    saveFile(QFile::encodeName(copy.path).toStdString(), bytes);
}

void WindowSettings::store()
{
    sync();
    const PrivateCopy& copy = privateCopy();
    const std::string real = QFile::encodeName(copy.realPath).toStdString();
    if (copy.keepReal)
        return;
    // The copy not written or not read back: why is not known here.
    std::string bytes;
    const bool copied = status() == QSettings::NoError
        && readRegularFile(QFile::encodeName(copy.path).toStdString(), maxTextFileBytes, bytes);
    if (!copied || !saveFile(real, bytes))
        reportFailedWrite(real, copied ? errno : 0,
            qStringToCp932(
                QCoreApplication::translate("ToolWindow", "The window places could not be kept.")));
}
