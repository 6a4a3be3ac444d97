/*
 * Converts between the favourites tree of FavoriteEntry values and its XML file. Reading runs from
 * readFavoritesFile through readFavoriteChildren to readEntry, which recurses into folders with a
 * depth that grows by one at each level. Writing runs from writeFavoritesFile through entryElement
 * and writeFavoriteChildren. The file's bytes are parsed directly when they are valid UTF-8;
 * otherwise they are converted from CP932 first.
 */
#include <gui/FavoriteEntry.h>

#include <core/host/ConsoleLine.h>
#include <foundation/Cp932.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtDebug>

namespace {

const QString favoritesTag = QStringLiteral("favorites");
const QString folderTag = QStringLiteral("folder");
const QString favoriteTag = QStringLiteral("favorite");
const QString nameAttribute = QStringLiteral("name");

// The whole buffer is decoded only to learn whether the decoder met an invalid sequence; ASCII and
// empty input both pass.
bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The entry of a "favorite" or "folder" element, or false for any other node. `depth` is the
// nesting level the entry would have.
bool readEntry(const QDomNode& node, int depth, FavoriteEntry& entry)
{
    if (!node.isElement())
        return false;
    const QDomElement element = node.toElement();
    // The address is the element's first child, and only when that child is text; it is trimmed of
    // surrounding whitespace. A favourite whose first child is a comment or an element gets an
    // empty address.
    if (element.tagName() == favoriteTag) {
        entry.name = element.attribute(nameAttribute);
        const QDomNode first = element.firstChild();
        if (first.isText())
            entry.address = first.toText().data().trimmed();
        return true;
    }
    if (element.tagName() == folderTag) {
        // Example: readFavoritesFile reads the root at depth 0, so top-level folders have depth 1;
        // a folder at depth 65 is skipped together with everything inside it.
        if (depth > maxFavoriteDepth) {
            qWarning("Favorites: a folder nested deeper than %d levels is skipped.", maxFavoriteDepth);
            return false;
        }
        entry.isFolder = true;
        entry.name = element.attribute(nameAttribute);
        readFavoriteChildren(element, entry, depth);
        return true;
    }
    return false;
}

QDomElement entryElement(QDomDocument& document, const FavoriteEntry& entry)
{
    QDomElement element = document.createElement(entry.isFolder ? folderTag : favoriteTag);
    element.setAttribute(nameAttribute, entry.name);
    if (entry.isFolder)
        writeFavoriteChildren(element, entry);
    else
        element.appendChild(document.createTextNode(entry.address));
    return element;
}

} // namespace

// Compares whole subtrees recursively; the same children in another order are unequal.
bool operator==(const FavoriteEntry& a, const FavoriteEntry& b)
{
    if (a.isFolder != b.isFolder || a.name != b.name || a.address != b.address
        || a.children.size() != b.children.size())
        return false;
    for (qsizetype i = 0; i < a.children.size(); ++i) {
        if (!(a.children[i] == b.children[i]))
            return false;
    }
    return true;
}

void readFavoriteChildren(const QDomElement& element, FavoriteEntry& folder, int depth)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        FavoriteEntry entry;
        if (readEntry(node, depth + 1, entry))
            folder.children.append(entry);
    }
}

void writeFavoriteChildren(QDomElement& element, const FavoriteEntry& folder)
{
    // A QDomDocument is a shared handle, so elements made through this copy belong to the
    // element's own document.
    QDomDocument document = element.ownerDocument();
    for (const FavoriteEntry& child : folder.children)
        element.appendChild(entryElement(document, child));
}

bool readFavoritesFile(const QString& fileName, QList<FavoriteEntry>& entries)
{
    std::string bytes;
    std::string why;
    // A failure is ignored when the file does not exist, so the parser receives empty bytes; any
    // other failure is reported with its reason.
    if (!readRegularFile(QFile::encodeName(fileName).toStdString(), maxFavoritesFileBytes, bytes, &why)
        && QFileInfo::exists(fileName)) {
        consoleLine("error: " + why + "; the favorites are not read");
        return false;
    }

    // A missing file reaches the parser as an empty one, which it refuses.
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    const QByteArray text = QByteArray::fromStdString(bytes);
    const bool parsed = isUtf8(text) ? document.setContent(text, &message, &line, &column)
                                     : document.setContent(cp932ToQString(bytes), &message, &line, &column);
    if (!parsed) {
        qWarning("Line %d, column %d: %s", line, column, qPrintable(message));
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != favoritesTag) {
        qWarning("The file is not a favorites file.");
        return false;
    }

    FavoriteEntry top;
    top.isFolder = true;
    // Depth 0 for the root makes top-level folders depth 1.
    readFavoriteChildren(root, top, 0);
    // `entries` is replaced only here, after a successful parse.
    entries = top.children;
    return true;
}

bool writeFavoritesFile(const QString& fileName, const QList<FavoriteEntry>& entries)
{
    QDomDocument document;
    QDomElement root = document.createElement(favoritesTag);
    document.appendChild(root);
    for (const FavoriteEntry& entry : entries)
        root.appendChild(entryElement(document, entry));

    // Four spaces of indentation; toByteArray writes UTF-8.
    const QByteArray text = document.toByteArray(4);
    return saveFile(
        QFile::encodeName(fileName).toStdString(), std::string_view(text.constData(), size_t(text.size())));
}
