/*
 * Makes the page of the UI browser the gate of its Lua links. The constructor puts a `LinkBridge`
 * on a QWebChannel in the ApplicationWorld and injects `linkCatcher`, with qwebchannel.js in front
 * of it, at document creation in the main frame. The catcher hands a clicked link's text and its
 * document URL to `bridge.run`, which reaches `runLink`; that checks the ui folder, queues the
 * chunk, and `runQueuedLinks` runs it later. `acceptNavigationRequest` cancels every navigation to
 * the "vlnp" scheme, and `LuaLinkRefusal` fails every resource request for it.
 */
#include <gui/UIBrowserPage.h>

#include <core/Script.h>
#include <foundation/Cp932.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QtDebug>

#include <unistd.h>

namespace {

// Plain literals: prepareUIBrowser may run during static initialisation.
constexpr char linkScheme[] = "vlnp";
constexpr QLatin1StringView linkPrefix("vlnp://");
constexpr char bridgeName[] = "kivoraLinks";

// Runs in the main frame of every document, in a world of its own: the page's scripts see neither
// its listener nor the channel. A click by the user (not one made by a script) on a link whose
// written address starts with "vlnp://" does not navigate; the address goes to the page instead.
const char* const linkCatcher = R"(
(function () {
    var bridge = null;
    var connecting = false;
    var waiting = [];
    function send(address) {
        if (bridge)
            bridge.run(address, document.URL);
        else
            waiting.push([address, document.URL]);
    }
    function connect() {
        if (connecting || typeof qt === 'undefined' || !qt.webChannelTransport)
            return;
        connecting = true;
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.kivoraLinks;
            waiting.forEach(function (link) { bridge.run(link[0], link[1]); });
            waiting = [];
        });
    }
    connect();
    document.addEventListener('DOMContentLoaded', connect);
    window.addEventListener('click', function (event) {
        if (!event.isTrusted || event.button !== 0)
            return;
        var path = event.composedPath();
        for (var i = 0; i < path.length; ++i) {
            var node = path[i];
            if (node.localName !== 'a' && node.localName !== 'area')
                continue;
            var address = node.getAttribute('href');
            if (address !== null && address.indexOf('vlnp://') === 0) {
                event.preventDefault();
                send(address);
            }
            return;
        }
    }, true);
})();
)";

QString linkCatcherSource()
{
    // The catcher's script builds a QWebChannel, so the library is read from the resources and put
    // in the same source.
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelScript.open(QIODevice::ReadOnly))
        qWarning("UI browser: qwebchannel.js is missing; links that run Lua do nothing.");
    return QString::fromUtf8(channelScript.readAll()) + QString::fromLatin1(linkCatcher);
}

// The page's link catcher calls this through the channel.
class LinkBridge : public QObject {
    Q_OBJECT
public:
    // Parented to the page, so it is deleted with the page and `m_page` never dangles.
    explicit LinkBridge(UIBrowserPage* page)
        : QObject(page)
        , m_page(page)
    {
    }
    Q_INVOKABLE void run(const QString& address, const QString& documentUrl)
    {
        m_page->runLink(address, documentUrl);
    }

private:
    UIBrowserPage* m_page;
};

} // namespace

void prepareUIBrowser()
{
    // An effective uid of 0 means root; a value the user has already set for the variable is left
    // alone.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // An unregistered scheme comes back with an empty name, so a second call registers nothing.
    if (QWebEngineUrlScheme::schemeByName(QByteArray(linkScheme)).name().isEmpty()) {
        QWebEngineUrlScheme scheme { QByteArray(linkScheme) };
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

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
    const QString page = QFileInfo(url.toLocalFile()).canonicalFilePath();
    const QString folder = QFileInfo(QDir::current().filePath(QStringLiteral("ui"))).canonicalFilePath();
    return !page.isEmpty() && !folder.isEmpty() && page.startsWith(folder + QLatin1Char('/'));
}

void LuaLinkRefusal::requestStarted(QWebEngineUrlRequestJob* job)
{
    qWarning("UI browser: refused to load %s", qPrintable(job->requestUrl().toString()));
    // The request fails with RequestDenied, so nothing is loaded for it.
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
}

UIBrowserPage::UIBrowserPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    auto* channel = new QWebChannel(this);
    channel->registerObject(QString::fromLatin1(bridgeName), new LinkBridge(this));
    // Same world as the catcher: the page's own scripts, in the main world, do not get this
    // channel.
    setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    QWebEngineScript catcher;
    catcher.setName(QStringLiteral("kivora-link-catcher"));
    catcher.setWorldId(QWebEngineScript::ApplicationWorld);
    // Runs before the page's scripts, so the capturing click listener is always in place first;
    // `setRunsOnSubFrames(false)` keeps it out of frames.
    catcher.setInjectionPoint(QWebEngineScript::DocumentCreation);
    catcher.setRunsOnSubFrames(false);
    catcher.setSourceCode(linkCatcherSource());
    scripts().insert(catcher);
}

void UIBrowserPage::runLink(const QString& address, const QString& documentUrl)
{
    if (!isLuaLink(address))
        return;
    if (!isUiPage(QUrl(documentUrl)) || !isUiPage(url())) {
        qWarning("UI browser: the link %s on %s does not run: only pages in the ui folder run Lua.",
            qPrintable(address), qPrintable(documentUrl));
        return;
    }
    m_queue.append(luaLinkChunk(address));
    // Queued, so the chunk runs after the channel's call has returned.
    QMetaObject::invokeMethod(this, &UIBrowserPage::runQueuedLinks, Qt::QueuedConnection);
}

void UIBrowserPage::runQueuedLinks()
{
    // A chunk that waits runs the program's loop, in which further clicks arrive: they join the
    // queue and run after it, in order.
    if (m_running)
        return;
    m_running = true;
    // Becomes null if a chunk deletes the page; the loop then returns without touching members.
    QPointer<UIBrowserPage> alive(this);
    while (!m_queue.isEmpty()) {
        const std::string chunk = m_queue.takeFirst();
        Script::instance()->eval(chunk);
        if (!alive)
            return; // the chunk closed the browser
    }
    m_running = false;
}

bool UIBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Any navigation to the scheme is cancelled, whatever its type or frame.
    if (url.scheme() == QLatin1StringView(linkScheme)) {
        qWarning(
            "UI browser: cancelled the navigation to a Lua link (%s): Lua links run only when clicked on "
            "pages in the ui folder.",
            qPrintable(url.toString()));
        return false;
    }
    // Emitted for every other navigation, in any frame.
    emit navigationAccepted();
    return true;
}

#include "UIBrowserPage.moc"
