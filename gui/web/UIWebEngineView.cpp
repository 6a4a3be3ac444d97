// The module "kivoraWebView": the UI browser's web view over Qt WebEngine and Qt WebChannel, made
// through kivoraCreateUIWebView (gui/UIWebView.h). It uses Qt only; everything it reports goes
// through the view's events.
#include <gui/UIWebView.h>

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QtDebug>

#include <unistd.h>

namespace {

constexpr char linkScheme[] = "vlnp";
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
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelScript.open(QIODevice::ReadOnly))
        qWarning("UI browser: qwebchannel.js is missing; links that run Lua do nothing.");
    return QString::fromUtf8(channelScript.readAll()) + QString::fromLatin1(linkCatcher);
}

// Before the engine starts (the first profile): it learns the "vlnp" scheme, so that it never
// hands such an address to the desktop, and its sandbox is switched off when the program runs as
// root (the engine refuses to start otherwise), unless QTWEBENGINE_DISABLE_SANDBOX is set. Without
// the sandbox, renderers are started by the program itself rather than by the engine's zygote
// helpers: a hang-up sent to the program's whole process group ends those helpers too (they set
// SIGHUP back to its default), and without them no renderer could be started again for the page.
void prepareEngine()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if ((qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || flags.contains("--no-sandbox"))
        && !flags.contains("--no-zygote"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            flags.isEmpty() ? QByteArray("--no-zygote") : flags + " --no-zygote");
    if (QWebEngineUrlScheme::schemeByName(QByteArray(linkScheme)).name().isEmpty()) {
        QWebEngineUrlScheme scheme { QByteArray(linkScheme) };
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

// Answers every request for a "vlnp" address with a refusal (logged), so that an image, a frame
// or a redirect with such an address loads nothing.
class LuaLinkRefusal : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        qWarning("UI browser: refused to load %s", qPrintable(job->requestUrl().toString()));
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// The page's link catcher calls `run` through the channel.
class LinkBridge : public QObject {
    Q_OBJECT
public:
    LinkBridge(const UIWebView::Events* events, QObject* parent)
        : QObject(parent)
        , m_events(events)
    {
    }
    Q_INVOKABLE void run(const QString& address, const QString& documentUrl)
    {
        if (m_events->linkClicked)
            m_events->linkClicked(address, documentUrl);
    }

private:
    const UIWebView::Events* m_events;
};

class UIBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    // The profile must have a LuaLinkRefusal for "vlnp" and outlive the page.
    UIBrowserPage(QWebEngineProfile* profile, const UIWebView::Events* events)
        : QWebEnginePage(profile)
        , m_events(events)
    {
        auto* channel = new QWebChannel(this);
        channel->registerObject(QString::fromLatin1(bridgeName), new LinkBridge(events, this));
        setWebChannel(channel, QWebEngineScript::ApplicationWorld);

        QWebEngineScript catcher;
        catcher.setName(QStringLiteral("kivora-link-catcher"));
        catcher.setWorldId(QWebEngineScript::ApplicationWorld);
        catcher.setInjectionPoint(QWebEngineScript::DocumentCreation);
        catcher.setRunsOnSubFrames(false);
        catcher.setSourceCode(linkCatcherSource());
        scripts().insert(catcher);

        connect(this, &QWebEnginePage::renderProcessTerminated, this, &UIBrowserPage::rendererEnded);
    }
    ~UIBrowserPage() override
    {
        // The engine's teardown of the page in the base's destructor reports nothing to this part.
        disconnect(this, &QWebEnginePage::renderProcessTerminated, this, &UIBrowserPage::rendererEnded);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (url.scheme() == QLatin1StringView(linkScheme)) {
            qWarning("UI browser: cancelled the navigation to a Lua link (%s): Lua links run only when "
                     "clicked on pages in the ui folder.",
                qPrintable(url.toString()));
            return false;
        }
        // A page opened otherwise than by the reload after a renderer's end may be loaded again
        // as often.
        if (isMainFrame) {
            if (m_reloading)
                m_reloading = false;
            else
                m_reloads = 0;
        }
        if (m_events->navigationAccepted)
            m_events->navigationAccepted();
        return true;
    }

private:
    // How often a page is loaded again after its renderer ended, at most, before it is opened
    // otherwise (a link, the address line, the buttons, a script): a page whose renderer ends
    // whenever it is loaded is not loaded for ever.
    static constexpr int maxReloads = 3;

    // The renderer ended, which leaves the page blank whatever the status: the engine reports an end
    // by a signal it does not count as a crash or a kill (a hang-up) as a normal one, with the
    // signal's number as the code, and the page's own teardown reports nothing (see the destructor).
    // The page is loaded again once the engine's call has returned (the timer goes with the page),
    // unless it was loaded so maxReloads times since it was last opened.
    void rendererEnded(RenderProcessTerminationStatus status, int code)
    {
        const QString how = status == CrashedTerminationStatus
            ? QStringLiteral("crashed (signal %1)").arg(code)
            : status == KilledTerminationStatus   ? QStringLiteral("was killed (signal %1)").arg(code)
            : status == AbnormalTerminationStatus ? QStringLiteral("exited with status %1").arg(code)
            : code != 0                           ? QStringLiteral("ended (code %1)").arg(code)
                                                  : QStringLiteral("exited");
        if (m_reloads >= maxReloads) {
            writeLine(QStringLiteral("UI browser: the page's renderer %1 again; loaded again %2 times since "
                                     "it was opened, the page stays blank until it is opened again")
                          .arg(how)
                          .arg(maxReloads));
            return;
        }
        ++m_reloads;
        writeLine(QStringLiteral("UI browser: the page's renderer %1; the page is loaded again").arg(how));
        QTimer::singleShot(0, this, [this] {
            m_reloading = true;
            load(url());
        });
    }
    void writeLine(const QString& line) const
    {
        if (m_events->consoleLine)
            m_events->consoleLine(line);
    }

    const UIWebView::Events* m_events;
    // The loads again after a renderer's end since the page was last opened otherwise, and whether
    // the next navigation is such a load.
    int m_reloads = 0;
    bool m_reloading = false;
};

class UIWebEngineView : public UIWebView {
public:
    UIWebEngineView(QWidget* parent, const UIWebView::Events& events)
        : m_events(events)
    {
        prepareEngine();
        // A profile of its own, in memory only, on which "vlnp" addresses load nothing.
        m_profile = new QWebEngineProfile;
        m_profile->installUrlSchemeHandler("vlnp", new LuaLinkRefusal(m_profile));
        m_page = new UIBrowserPage(m_profile, &m_events);
        m_view = new QWebEngineView(parent);
        m_view->setObjectName(QStringLiteral("webView"));
        m_view->setPage(m_page);
        QObject::connect(m_view, &QWebEngineView::urlChanged, m_view, [this](const QUrl& url) {
            if (m_events.urlChanged)
                m_events.urlChanged(url);
        });
        QObject::connect(m_view, &QWebEngineView::titleChanged, m_view, [this](const QString& title) {
            if (m_events.titleChanged)
                m_events.titleChanged(title);
        });
        QObject::connect(m_view, &QWebEngineView::loadProgress, m_view, [this](int progress) {
            if (m_events.loadProgress)
                m_events.loadProgress(progress);
        });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (m_events.loadFinished)
                m_events.loadFinished(ok);
        });
    }
    ~UIWebEngineView() override
    {
        // The engine wants the view and the page gone before their profile.
        delete m_view.data();
        delete m_page;
        delete m_profile;
    }

    QWidget* widget() const override { return m_view; }
    void load(const QUrl& url) override { m_view->load(url); }
    QUrl url() const override { return m_view->url(); }
    void back() override { m_view->back(); }
    void forward() override { m_view->forward(); }
    void stop() override { m_view->stop(); }
    void reload() override { m_view->reload(); }
    bool canGoBack() const override { return m_view->history()->canGoBack(); }
    bool canGoForward() const override { return m_view->history()->canGoForward(); }

private:
    UIWebView::Events m_events;
    QWebEngineProfile* m_profile = nullptr;
    UIBrowserPage* m_page = nullptr;
    QPointer<QWebEngineView> m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT UIWebView* kivoraCreateUIWebView(QWidget* parent, const UIWebView::Events* events)
{
    return new UIWebEngineView(parent, *events);
}

#include "UIWebEngineView.moc"
