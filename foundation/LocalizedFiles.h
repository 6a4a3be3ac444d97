#pragma once
// Localised data files: the Japanese version of a file carries "_jp" before the extension of its
// file name ("data/places_jp.dat"), and is read in place of the plain one unless the display
// language is English. Paths are UTF-8 with "/" separators; a '\\' in a given name is read as "/".

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// The name with "_jp" inserted before the extension of its file-name part (at the end when the file
// name has no '.'), whatever the display language.
std::string japaneseFileName(std::string_view name);

// Unless the display language is English: the Japanese name when such a file exists (relative to
// the working folder). Otherwise the name itself.
std::string localizedFileName(std::string_view name);

// The name the display language writes to: the Japanese name unless the language is English; no
// existence test.
std::string localizedFileNameUnchecked(std::string_view name);

// The names (not paths) of the files of `folder` that make up its data set for the display language,
// sorted: every "*<suffix><extension>" file (suffix "_jp", or "_en" in English), plus each plain file
// (no '_' in its name) whose localised version is missing. An empty or missing folder gives an empty
// list.
QStringList listLocalizedFiles(const QString& folder, const QString& extension);
