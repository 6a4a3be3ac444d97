// The UI browser on the real web engine, shown under the test X server: which clicks run Lua (only
// on pages in the working folder's "ui" folder, in order, also while a chunk waits), navigation and
// its buttons, the favourites menu and editor, the page loaded again after its renderer ends, and
// pictures of the window and the editor.
#include "tests/gui/UIBrowserTestApp.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WidgetTestApp.h"
#include <core/host/Script.h>
#include <gui/QFavoritesDialog.h>
#include <gui/QUIBrowserWindow.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

#include <csignal>

#include <unistd.h>

namespace {

using kvtest::processUntil;

// Warnings seen while alive (the browser logs every refused link).
class WarningLog {
public:
    WarningLog()
    {
        lines().clear();
        s_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    static QStringList& lines()
    {
        static QStringList list;
        return list;
    }
    static int count(const QString& part) { return int(lines().filter(part).size()); }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            lines().append(text);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// The nested loop of a waiting script: runs the test's hook once, then keeps events going.
class EventWaitLoop : public ScriptWaitLoop {
public:
    bool canWait() const override { return true; }
    void run() override
    {
        if (onWait) {
            auto hook = std::move(onWait);
            onWait = nullptr;
            hook();
        }
        EXPECT_TRUE(processUntil([] {
            Script::instance()->tick();
            return !Script::instance()->isWaiting();
        })) << "the script's wait ends";
    }
    std::function<void()> onWait;
};

// Serves one page to every request, on 127.0.0.1; the first `stalls` requests for "/stall" get no
// answer (a page's load waits for them).
class PageServer : public QTcpServer {
public:
    explicit PageServer(QByteArray page, int stalls = 0)
        : m_page(std::move(page))
        , m_stalls(stalls)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    if (request.startsWith("GET /stall ") && m_stalls > 0) {
                        --m_stalls;
                        return;
                    }
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                        + QByteArray::number(m_page.size()) + "\r\nConnection: close\r\n\r\n" + m_page);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }

private:
    QByteArray m_page;
    int m_stalls;
};

const char* const linksPage = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Links</title>
<style>a { display: block; font-size: 20px; margin: 6px; }</style></head><body>
<a id="slashes" href="vlnp://x = 1///">slashes</a>
<a id="capitals" href="VLNP://x = 2">capitals</a>
<a id="quotes" href="vlnp://Camera:lookTo(&quot;Star.Sirius&quot;)">quotes</a>
<a id="spaces" href="vlnp://s = 'a b:c#d'">spaces, colon and hash</a>
<a id="alone" href="vlnp://">alone</a>
<a id="wait" href="vlnp://waitTime(0.2)">wait</a>
<a id="after" href="vlnp://after = 1"><span id="inner">after</span></a>
<a id="other" href="other.html">other page</a>
</body></html>
)html";

void writeFile(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString outputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(KIVORA_TEST_OUTPUT));
    return QStringLiteral(KIVORA_TEST_OUTPUT) + "/" + name;
}

class UIBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        ASSERT_TRUE(dir.isValid());
        writeFile("ui/index.html", linksPage);
        writeFile("ui/other.html", "<html><head><title>Other</title></head><body>other</body></html>");
        writeFile("elsewhere/index.html", linksPage);
        script = Script::instance();
        script->setEditorCallback([this](const std::string& chunk) { chunks.push_back(chunk); });
        script->beginRecording();
        window = std::make_unique<QUIBrowserWindow>();
        window->resize(640, 480);
        window->show();
        view = window->findChild<QWebEngineView*>("webView");
        ASSERT_NE(view, nullptr);
        QObject::connect(view, &QWebEngineView::loadFinished, [this](bool) { ++loads; });
        script->setOutputCallback([this](const std::string& text) { console += text; });
        ASSERT_TRUE(processUntil([this] {
            return window->windowHandle() && window->windowHandle()->isExposed();
        })) << "the browser window shows";
    }
    void TearDown() override
    {
        window.reset();
        script->setWaitLoop(nullptr);
        Script::shutdown();
    }

    [[nodiscard]] bool open(const QString& address)
    {
        const int before = loads;
        window->navigate(address);
        return processUntil([&] { return loads > before; });
    }
    QVariant runJavaScript(const QString& code)
    {
        // The answer is kept where a late one (after a failed wait) still finds it.
        struct Answer {
            QVariant value;
            bool done = false;
        };
        const auto answer = std::make_shared<Answer>();
        view->page()->runJavaScript(code, [answer](const QVariant& value) {
            answer->value = value;
            answer->done = true;
        });
        EXPECT_TRUE(processUntil([&] { return answer->done; })) << "the page answers " << code.toStdString();
        return answer->value;
    }
    // Clicks the middle of an element of the page with the left button, as the user would.
    void click(const QString& id)
    {
        const QVariantList box = runJavaScript("(function(){ var r = document.getElementById('" + id
            + "').getBoundingClientRect();"
              "return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                     .toList();
        ASSERT_EQ(box.size(), 2) << id.toStdString();
        QWidget* target = view->focusProxy();
        ASSERT_NE(target, nullptr);
        const QPointF at(box[0].toDouble(), box[1].toDouble());
        const QPointF global = target->mapToGlobal(at);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
    // Clicks a link that must run; true when its chunk arrives.
    [[nodiscard]] bool clickAndRun(const QString& id)
    {
        const size_t before = chunks.size();
        click(id);
        return processUntil([&] { return chunks.size() > before; });
    }

    // The engine has drawn the page: it is not one flat colour.
    static bool drawn(QWebEngineView* shown)
    {
        const QImage page = shown->grab().toImage();
        const QRgb first = page.pixel(page.width() / 2, 10);
        for (int y = 0; y < page.height(); y += 7)
            for (int x = 0; x < page.width(); x += 7)
                if (page.pixel(x, y) != first)
                    return true;
        return false;
    }
    // Ends the renderer of a page as a crash or a kill would: the process the engine started for it
    // (its command line says so), by its id. A hang-up, which reaches the program's whole process
    // group, ends every helper process the engine started (this process's children) with it.
    static void endRenderer(QWebEngineView* shown, int signal)
    {
        const qint64 pid = shown->page()->renderProcessPid();
        ASSERT_GT(pid, 0) << "the page has a renderer";
        ASSERT_TRUE(readFile(QString("/proc/%1/cmdline").arg(pid)).contains("--type=renderer")) << pid;
        if (signal == SIGHUP) {
            for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
                const QByteArray stat = readFile("/proc/" + entry + "/stat");
                const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
                if (fields.size() > 1 && fields[1].toLongLong() == getpid() && entry.toLongLong() != pid
                    && readFile("/proc/" + entry + "/cmdline").contains("--type="))
                    ASSERT_EQ(::kill(pid_t(entry.toLongLong()), signal), 0) << entry.toStdString();
            }
        }
        ASSERT_EQ(::kill(pid_t(pid), signal), 0);
    }
    static QByteArray readFile(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    kvtest::TemporaryWorkingDirectory dir;
    Script* script = nullptr;
    std::string console;
    std::vector<std::string> chunks;
    std::unique_ptr<QUIBrowserWindow> window;
    QWebEngineView* view = nullptr;
    int loads = 0;
};

TEST_F(UIBrowser, LinksOnUiPagesRunTheirChunksInOrder)
{
    WarningLog log;
    ASSERT_TRUE(open("ui/index.html")) << "the load of ui/index.html";
    const QUrl page = view->url();
    EXPECT_EQ(page, QUrl::fromLocalFile(QDir::current().filePath("ui/index.html")));

    // The capitals are no Lua link: nothing runs, and the engine is not let go there either. A page
    // script can neither click a link for the user nor go to a Lua link itself. The links clicked
    // after them show the order in which the engine dealt with the clicks.
    click("capitals");
    ASSERT_TRUE(clickAndRun("slashes")) << "the chunk of the link slashes";
    runJavaScript("document.getElementById('spaces').click(); location.href = 'vlnp://evil()';");
    ASSERT_TRUE(processUntil([] { return WarningLog::count("cancelled the navigation") >= 3; }))
        << "three cancelled navigations";
    for (const char* id : { "quotes", "spaces", "alone", "inner" })
        ASSERT_TRUE(clickAndRun(id)) << "the chunk of the link " << id;
    EXPECT_EQ(chunks,
        (std::vector<std::string> {
            "x = 1\n", "Camera:lookTo(\"Star.Sirius\")\n", "s = 'a b:c#d'\n", "\n", "after = 1\n" }));
    EXPECT_EQ(view->url(), page) << "a link that runs Lua goes nowhere";
    EXPECT_EQ(window->findChild<QLineEdit*>("urlEdit")->text(), page.toString());

    // A chunk that waits: a click during the wait runs after it, in order.
    EventWaitLoop loop;
    script->setWaitLoop(&loop);
    chunks.clear();
    loop.onWait = [this] { click("inner"); };
    ASSERT_TRUE(clickAndRun("wait")) << "the chunk of the link wait";
    ASSERT_TRUE(processUntil([&] { return chunks.size() == 2; })) << "the chunk clicked during the wait";
    EXPECT_EQ(chunks, (std::vector<std::string> { "waitTime(0.2)\n", "after = 1\n" }));
    EXPECT_EQ(WarningLog::count("does not run"), 0);
}

TEST_F(UIBrowser, LinksOnOtherPagesRunNothing)
{
    WarningLog log;
    PageServer server(linksPage);
    ASSERT_TRUE(server.isListening());
    const QString remote = QString("http://127.0.0.1:%1/index.html").arg(server.serverPort());
    const QString local = QUrl::fromLocalFile(QDir::current().filePath("elsewhere/index.html")).toString();
    int refused = 0;
    for (const QString& address : { remote, local }) {
        const int before = loads;
        view->load(QUrl(address));
        ASSERT_TRUE(processUntil([&] { return loads > before; })) << "the load of " << address.toStdString();
        ASSERT_EQ(runJavaScript("document.title").toString(), "Links") << address.toStdString();
        for (const char* id : { "slashes", "alone" }) {
            click(id);
            ++refused;
            ASSERT_TRUE(processUntil([&] { return WarningLog::count("does not run") == refused; }))
                << "the warning for the link " << id << " of " << address.toStdString();
        }
        EXPECT_EQ(view->url(), QUrl(address));
    }
    EXPECT_TRUE(chunks.empty());
}

TEST_F(UIBrowser, NavigationButtonsTitleAndProgress)
{
    auto* prev = window->findChild<QToolButton*>("prevButton");
    auto* forward = window->findChild<QToolButton*>("forwardButton");
    auto* progress = window->findChild<QProgressBar*>();
    ASSERT_TRUE(prev && forward && progress);

    ASSERT_TRUE(open("ui/index.html")) << "the load of ui/index.html";
    EXPECT_FALSE(progress->isVisible()) << "the bar goes once the page is there";
    EXPECT_EQ(window->windowTitle(), "Links - Kivora UI Browser");
    EXPECT_EQ(
        window->locationUrl(), QUrl::fromLocalFile(QDir::current().filePath("ui/index.html")).toString());
    ASSERT_TRUE(open("ui/other.html")) << "the load of ui/other.html";
    EXPECT_EQ(window->windowTitle(), "Other - Kivora UI Browser");
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    const int before = loads;
    prev->click();
    ASSERT_TRUE(processUntil([&] { return loads > before; })) << "the load of the previous page";
    EXPECT_TRUE(window->locationUrl().endsWith("ui/index.html"));
    EXPECT_TRUE(forward->isEnabled());

    // A page without a title.
    QMetaObject::invokeMethod(window.get(), "pageTitleChanged", Q_ARG(QString, QString()));
    EXPECT_EQ(window->windowTitle(), "Kivora UI Browser");

    // A Lua link typed in the address line runs like a console line and leaves the page.
    auto* urlEdit = window->findChild<QLineEdit*>("urlEdit");
    urlEdit->setText("vlnp://typed = 1/");
    QMetaObject::invokeMethod(urlEdit, "returnPressed");
    EXPECT_EQ(chunks, std::vector<std::string> { "typed = 1\n" });
    EXPECT_TRUE(window->locationUrl().endsWith("ui/index.html"));
}

// The web engine starts with the window's first show: an address opened before that waits for
// it, and a browser released before it is never made.
TEST_F(UIBrowser, TheWebViewIsMadeWhenTheWindowIsFirstShown)
{
    QUIBrowserWindow hidden;
    hidden.resize(640, 480);
    hidden.navigate("ui/other.html");
    EXPECT_EQ(hidden.findChild<QWebEngineView*>(), nullptr);
    EXPECT_EQ(
        hidden.locationUrl(), QUrl::fromLocalFile(QDir::current().filePath("ui/other.html")).toString());

    hidden.show();
    auto* made = hidden.findChild<QWebEngineView*>("webView");
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(processUntil([&] { return hidden.windowTitle() == "Other - Kivora UI Browser"; }))
        << "the page opened before the show loads";
    EXPECT_TRUE(hidden.locationUrl().endsWith("ui/other.html"));
    hidden.hide();
    hidden.show();
    EXPECT_EQ(hidden.findChildren<QWebEngineView*>().size(), 1) << "one view for the window's life";

    QUIBrowserWindow released;
    released.navigate("ui/index.html");
    released.clearBrowser();
    released.show();
    EXPECT_EQ(released.findChild<QWebEngineView*>(), nullptr);
    EXPECT_TRUE(released.locationUrl().isEmpty());
}

TEST_F(UIBrowser, FavouritesMenuAddAndEdit)
{
    auto* button = window->findChild<QPushButton*>("favoriteButton");
    ASSERT_NE(button, nullptr);
    QMenu* menu = button->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4) << "Add, Edit and two separators without a favourites file";

    ASSERT_TRUE(open("ui/index.html")) << "the load of ui/index.html";
    // The boxes hold nothing: each is open once its entry has been chosen.
    menu->actions()[0]->trigger();
    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(input, nullptr) << "the name is asked for";
    EXPECT_EQ(input->textValue(), "Links") << "the page title is the default name";
    input->setTextValue("");
    EXPECT_TRUE(window->favorites().isEmpty()) << "added before the name was given";
    input->accept();
    ASSERT_EQ(window->favorites().size(), 1);
    EXPECT_EQ(window->favorites()[0].name, "");
    EXPECT_EQ(window->favorites()[0].address, window->findChild<QLineEdit*>("urlEdit")->text());
    EXPECT_TRUE(window->favoritesChanged());
    ASSERT_EQ(menu->actions().size(), 5);

    // The editor: a change that is cancelled is dropped, one that is accepted is kept.
    for (const QDialogButtonBox::StandardButton answer : { QDialogButtonBox::Cancel, QDialogButtonBox::Ok }) {
        menu->actions()[2]->trigger();
        auto* editor = qobject_cast<QFavoritesDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->findChild<QTreeWidget*>()->setCurrentItem(nullptr);
        editor->findChild<QPushButton*>("addFolderButton")->click();
        if (answer == QDialogButtonBox::Ok)
            editor->grab().save(outputPath("favorites_editor.png"));
        editor->findChild<QDialogButtonBox*>()->button(answer)->click();
        EXPECT_EQ(window->favorites().size(), answer == QDialogButtonBox::Ok ? 2 : 1);
    }
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions()[5]->text(), "Folder");
    EXPECT_NE(menu->actions()[5]->menu(), nullptr);

    // The list round-trips through the favourites file.
    ASSERT_TRUE(window->saveFavorites("favorites.xml"));
    QUIBrowserWindow again;
    ASSERT_TRUE(again.loadFavorites("favorites.xml"));
    EXPECT_TRUE(again.favorites() == window->favorites());
    EXPECT_FALSE(again.favoritesChanged());
}

TEST_F(UIBrowser, PictureOfTheHomePage)
{
    QDir::setCurrent(QStringLiteral(KIVORA_RUNTIME_DIR));
    window->resize(800, 600);
    ASSERT_TRUE(open("ui/index.html")) << "the load of ui/index.html";
    EXPECT_FALSE(window->windowTitle().startsWith("Kivora UI Browser"));
    // The engine paints after the load.
    EXPECT_TRUE(processUntil([this] { return drawn(view); })) << "the engine paints the page";
    const QImage picture = window->grab().toImage();
    ASSERT_TRUE(picture.save(outputPath("ui_browser_home.png")));
}

// A renderer that ends (crashed, killed, hung up) leaves the page blank: it is loaded and drawn
// again, shown or hidden, with a console line, up to three times for the page opened; then it stays
// blank until it is opened again, however long the loads took.
TEST_F(UIBrowser, ThePageIsLoadedAgainWhenItsRendererEnds)
{
    ASSERT_TRUE(open("ui/index.html")) << "the load of ui/index.html";
    const QUrl page = view->url();
    int okLoads = 0;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) { okLoads += ok; });
    const int history = view->history()->count();
    const struct {
        int signal;
        bool hidden;
        const char* how;
    } ends[] = {
        { SIGSEGV, false, "crashed (signal 11)" },
        { SIGHUP, true, "ended (code 1)" },
        { SIGKILL, false, "was killed (signal 9)" },
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        window->setVisible(!end.hidden);
        console.clear();
        const int before = okLoads;
        endRenderer(view, end.signal);
        ASSERT_TRUE(processUntil([&] { return okLoads > before; })) << "the page is loaded again";
        EXPECT_EQ(console,
            std::string("UI browser: the page's renderer ") + end.how + "; the page is loaded again\n");
        EXPECT_EQ(view->url(), page);
        EXPECT_EQ(view->history()->count(), history);
        EXPECT_EQ(runJavaScript("document.title").toString(), "Links");
        window->show();
        EXPECT_TRUE(processUntil([this] { return drawn(view); })) << "the page is drawn again";
    }
    ASSERT_TRUE(window->grab().save(outputPath("ui_browser_renderer_ended.png")));

    // A fourth end in the run: the page is left as it is, until the reload button opens it again.
    console.clear();
    const int before = okLoads;
    endRenderer(view, SIGKILL);
    ASSERT_TRUE(processUntil([&] { return !console.empty(); })) << "the console line of the fourth end";
    EXPECT_EQ(console,
        "UI browser: the page's renderer was killed (signal 9) again; loaded again 3 times since it was "
        "opened, the page stays blank until it is opened again\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(okLoads, before);
    window->findChild<QToolButton*>("reloadButton")->click();
    ASSERT_TRUE(processUntil([&] { return okLoads > before; })) << "the reload button loads the page";
    EXPECT_EQ(runJavaScript("document.title").toString(), "Links");
}

// The renderer of the window's first page ends while the page still loads (an image held by the
// server); and a window closed while the page is to be loaded again loads nothing.
TEST_F(UIBrowser, ARendererEndedInTheFirstLoadOrBeforeTheWindowGoes)
{
    PageServer server("<html><head><title>Held</title></head><body><img src=\"/stall\"></body></html>", 1);
    ASSERT_TRUE(server.isListening());
    const QString address = QString("http://127.0.0.1:%1/index.html").arg(server.serverPort());
    auto starting = std::make_unique<QUIBrowserWindow>();
    starting->resize(640, 480);
    starting->navigate(address);
    starting->show();
    auto* shown = starting->findChild<QWebEngineView*>("webView");
    ASSERT_NE(shown, nullptr);
    int okLoads = 0;
    QObject::connect(shown, &QWebEngineView::loadFinished, [&](bool ok) { okLoads += ok; });
    ASSERT_TRUE(processUntil([&] { return starting->windowTitle() == "Held - Kivora UI Browser"; }))
        << "the first page is parsed, its image held";
    ASSERT_EQ(okLoads, 0);
    endRenderer(shown, SIGKILL);
    ASSERT_TRUE(processUntil([&] { return okLoads > 0; })) << "the first page is loaded again";
    EXPECT_EQ(shown->url(), QUrl(address));

    console.clear();
    endRenderer(shown, SIGKILL);
    ASSERT_TRUE(processUntil([&] { return !console.empty(); })) << "the console line of the end";
    starting.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace
