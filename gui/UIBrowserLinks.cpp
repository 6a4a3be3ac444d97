/*
 * Turns the browser's addresses into Lua chunks or URLs and decides whether a click may run;
 * `mayRunLink` combines `isLuaLink` with `isUiPage` checks on both the clicked document and the
 * page shown.
 */
#include <gui/UIBrowserLinks.h>

#include <foundation/Cp932.h>

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace {

constexpr QLatin1StringView linkPrefix("vlnp://");

} // namespace

bool isLuaLink(const QString& address)
{
    return address.startsWith(linkPrefix);
}

std::string luaLinkChunk(const QString& address)
{
    QString chunk = address;
    while (chunk.endsWith(QLatin1Char('/')))
        chunk.chop(1);
    return qStringToCp932(chunk.mid(linkPrefix.size()));
}

QUrl navigationUrl(const QString& address)
{
    if (address.startsWith(QLatin1String("http")))
        return QUrl(address);
    // With working folder /w, "ui/index.html" becomes the file /w/ui/index.html.
    return QUrl::fromLocalFile(QDir::toNativeSeparators(QDir::currentPath() + QLatin1Char('/') + address));
}

QUrl userInputUrl(const QString& text)
{
    return QUrl::fromUserInput(text, QDir::currentPath());
}

bool isUiPage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    // `canonicalFilePath` is empty for a missing file, so such pages fail; the appended '/' keeps
    // "ui2/x.html" from matching "ui".
    const QString page = QFileInfo(url.toLocalFile()).canonicalFilePath();
    const QString folder = QFileInfo(QDir::current().filePath(QStringLiteral("ui"))).canonicalFilePath();
    return !page.isEmpty() && !folder.isEmpty() && page.startsWith(folder + QLatin1Char('/'));
}

bool mayRunLink(const QString& address, const QString& documentUrl, const QUrl& pageUrl)
{
    if (!isLuaLink(address))
        return false;
    if (!isUiPage(QUrl(documentUrl)) || !isUiPage(pageUrl)) {
        qWarning("UI browser: the link %s on %s does not run: only pages in the ui folder run Lua.",
            qPrintable(address), qPrintable(documentUrl));
        return false;
    }
    return true;
}
