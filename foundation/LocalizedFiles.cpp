/*
 * Derives Japanese file names by inserting "_jp" before the extension, and picks or lists data
 * files by the display language. localizedFileName and localizedFileNameUnchecked both build on
 * japaneseFileName; only the first asks Qt whether that file exists. listLocalizedFiles scans a
 * folder with QDir.
 */
#include <foundation/LocalizedFiles.h>

#include <foundation/DisplayLanguageSetting.h>
#include <foundation/FolderPath.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::string japaneseFileName(std::string_view name)
{
    std::string s = toSlashSeparators(name);
    size_t fileStart = s.find_last_of('/');
    fileStart = fileStart == std::string::npos ? 0 : fileStart + 1;
    // A '.' before the last '/' belongs to a folder, so "data.v2/places" gets "_jp" at its end:
    // "data.v2/places_jp".
    size_t dot = s.find_last_of('.');
    if (dot == std::string::npos || dot < fileStart)
        dot = s.size();
    s.insert(dot, "_jp");
    return s;
}

std::string localizedFileName(std::string_view name)
{
    if (displayLanguage() == DISPLAY_ENGLISH)
        return toSlashSeparators(name);
    std::string japanese = japaneseFileName(name);
    // The UTF-8 name becomes a QString through Qt's local file-name decoding; a relative name
    // resolves against the working folder.
    if (QFileInfo::exists(QFile::decodeName(QByteArray(japanese.data(), qsizetype(japanese.size())))))
        return japanese;
    return toSlashSeparators(name);
}

std::string localizedFileNameUnchecked(std::string_view name)
{
    if (displayLanguage() == DISPLAY_ENGLISH)
        return toSlashSeparators(name);
    return japaneseFileName(name);
}

QStringList listLocalizedFiles(const QString& folderName, const QString& extensionName)
{
    QString folder = folderName;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString extension = extensionName;
    if (!extension.startsWith(QLatin1Char('.')))
        extension.prepend(QLatin1Char('.'));
    const QString suffix
        = displayLanguage() == DISPLAY_ENGLISH ? QStringLiteral("_en") : QStringLiteral("_jp");

    QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList localized
        = dir.entryList({ QStringLiteral("*") + suffix + extension }, QDir::Files, QDir::Name);
    const QStringList all = dir.entryList({ QStringLiteral("*") + extension }, QDir::Files, QDir::Name);

    QStringList result = localized;
    for (const QString& name : all) {
        // Names holding '_' never join the list as plain files, so "old_places.dat" appears only
        // if it matches the localised pattern itself.
        if (name.contains(QLatin1Char('_')))
            continue;
        // For "places.dat" with extension ".dat" in Japanese this is "places_jp.dat", looked up
        // without regard to case.
        QString wanted = name.left(name.size() - extension.size()) + suffix + extension;
        if (!localized.contains(wanted, Qt::CaseInsensitive))
            result.append(name);
    }
    // The plain names appended after the localised ones are merged into name order here.
    result.sort();
    return result;
}
