#pragma once
// The favourites of the UI browser: a tree of folders and favourites (addresses), and the
// favourites file "favorites.xml" that keeps it between runs:
//
//   <favorites>
//       <folder name="Planets">
//           <favorite name="Mars">vlnp://Camera:setTargetTo('Planet.Mars')</favorite>
//       </folder>
//   </favorites>
//
// The file is XML without a declaration, 4 spaces of indentation a level, written as UTF-8 (a file
// of ASCII text is the same in every encoding). A file that is not valid UTF-8 was written in the
// scene's code page, CP932, and is read as such.

#include <QList>
#include <QString>

#include <cstddef>

class QDomElement;

struct FavoriteEntry {
    bool isFolder = false;
    QString name;
    // The address a favourite opens; empty for folders.
    QString address;
    // A folder's entries in order; empty for favourites.
    QList<FavoriteEntry> children;
};

bool operator==(const FavoriteEntry& a, const FavoriteEntry& b);

// Folders nested deeper than this are skipped when a file is read (with a warning).
inline constexpr int maxFavoriteDepth = 64;

// The largest favourites file read: far more than a list a person keeps.
inline constexpr std::size_t maxFavoritesFileBytes = std::size_t(4) << 20;

// Reads a favourites file into `entries`. A path that names no regular file (a FIFO, a device, a
// folder) or a file larger than maxFavoritesFileBytes is not read, with one console line. A missing,
// empty or malformed file (the warning "Line %d,
// column %d: %s" with the parser's position and message) or a document element other than
// "favorites" (the warning "The file is not a favorites file.") returns false and leaves `entries` as
// it was. Elements other than "favorite" and "folder", and every other kind of node, are skipped.
bool readFavoritesFile(const QString& fileName, QList<FavoriteEntry>& entries);
// Replaces the file by the list (saveFile, foundation/SaveFile.h): false, with the old file
// unchanged and errno telling why, when it cannot be written.
bool writeFavoritesFile(const QString& fileName, const QList<FavoriteEntry>& entries);

// Appends the "favorite" and "folder" children of `element` to `folder.children`, recursively;
// `depth` is the nesting level of `folder` (1 for a top-level folder).
void readFavoriteChildren(const QDomElement& element, FavoriteEntry& folder, int depth = 1);
// Appends the children of `folder` to `element` as elements, recursively.
void writeFavoriteChildren(QDomElement& element, const FavoriteEntry& folder);
