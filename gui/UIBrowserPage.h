#pragma once
// The page of the UI browser and the gate of its Lua links.
//
// The program's own pages (the "ui" folder of the working folder) drive the scene through links of
// the form "vlnp://<Lua chunk>". A script in a JavaScript world of its own, which the page's
// scripts cannot reach, catches the user's clicks on such links in the main frame, stops the
// navigation and hands the link's text to the page. The page runs it only while it shows a local
// file in the "ui" folder; every other way to such an address (a remote page, another local page,
// a frame, a redirect, a page script) is cancelled and logged, and nothing runs.

#include <QList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlSchemeHandler>

#include <string>

class QWebEngineProfile;

// Before the application object: the engine learns the "vlnp" scheme, so that it never hands such
// an address to the desktop, and its sandbox is switched off when the program runs as root (the
// engine refuses to start otherwise), unless QTWEBENGINE_DISABLE_SANDBOX is set. Safe to call more
// than once.
void prepareUIBrowser();

// Whether an address is a Lua link: it starts with "vlnp://" (letter case counts).
bool isLuaLink(const QString& address);
// The Lua chunk of a link: the trailing "/" removed, "vlnp://" dropped, the rest in CP932 ('?' for
// what has no CP932 form). Nothing is unescaped: the chunk is the link's text.
std::string luaLinkChunk(const QString& address);
// The page the browser's `navigate` opens: an address that starts with "http" as it is, any other
// the file of that path below the working folder.
QUrl navigationUrl(const QString& address);
// An address typed in the address line or kept as a favourite, read as a user would mean it,
// relative to the working folder.
QUrl userInputUrl(const QString& text);
// Whether a URL is a local file in the working folder's "ui" folder or below it (links resolved).
bool isUiPage(const QUrl& url);

// Answers every request for a "vlnp" address with a refusal (logged), so that an image, a frame
// or a redirect with such an address loads nothing.
class LuaLinkRefusal : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

class UIBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    // The profile must have a LuaLinkRefusal for "vlnp" and outlive the page.
    UIBrowserPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // A link clicked on the page (the link's text and the address of the document it is on). It is
    // run when both the document and the page shown are in the "ui" folder: queued, and run in order
    // once the caller has returned, so that a chunk that waits never runs inside the engine's call.
    void runLink(const QString& address, const QString& documentUrl);

signals:
    // An ordinary navigation is about to happen.
    void navigationAccepted();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void runQueuedLinks();

    QList<std::string> m_queue;
    bool m_running = false;
};
