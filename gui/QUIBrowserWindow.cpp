/*
 * Wraps the web view of the UI browser in a main window and feeds its buttons, address line,
 * progress bar and favourites menu. The constructor builds the form, icons, a hidden progress bar
 * and the menu, but the view itself is made only on the first show; until then `navigate` parks
 * the address in `m_pendingUrl`, which `createWebView` loads. A clicked Lua link comes back
 * through `runLink`, is checked by `mayRunLink`, queued, and run by `runQueuedLinks` once the
 * engine's callback has returned. Every change to `m_favorites` sets `m_favoritesChanged` and
 * rebuilds the menu through `buildMenu`.
 */
#include <gui/QUIBrowserWindow.h>

#include "ui_QUIBrowserWindow.h"

#include <core/host/Application.h>
#include <core/host/ConsoleLine.h>
#include <core/host/Script.h>
#include <foundation/Cp932.h>
#include <foundation/qt/Boxes.h>
#include <gui/QFavoritesDialog.h>
#include <gui/UIBrowserLinks.h>
#include <gui/UIWebView.h>
#include <shell/AppStartup.h>
#include <shell/Resources.h>
#include <shell/WindowSettings.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>

#include <utility>

QUIBrowserWindow::QUIBrowserWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags | Qt::Window)
    , m_form(std::make_unique<Ui::QUIBrowserWindow>())
    , m_homeAddress(QStringLiteral("ui/index.html"))
{
    initKivoraResources();
    m_form->setupUi(this);
    // Only grows the size to the form's minimum hint, never shrinks it.
    resize(size().expandedTo(minimumSizeHint()));

    // QIcon chooses the file by state: Off shows folderopen.png and On shows folderclose.png.
    m_folderIcon.addFile(QStringLiteral(":/kivoraQt/res/folderopen.png"), QSize(), QIcon::Normal, QIcon::Off);
    m_folderIcon.addFile(QStringLiteral(":/kivoraQt/res/folderclose.png"), QSize(), QIcon::Normal, QIcon::On);
    m_favoriteIcon.addFile(QStringLiteral(":/kivoraQt/res/favorite.png"), QSize(), QIcon::Normal, QIcon::Off);

    // A permanent widget sits at the right of the status bar and temporary messages do not cover
    // it.
    m_progressBar = new QProgressBar(m_form->statusbar);
    m_progressBar->setTextVisible(false);
    m_progressBar->setMaximumWidth(120);
    m_progressBar->hide();
    m_form->statusbar->addPermanentWidget(m_progressBar);

    // Must exist before `buildMenu` below, which fills it.
    m_favoritesMenu = new QMenu(this);
    m_form->favoriteButton->setMenu(m_favoritesMenu);
    // Built now, so that a first start without a favourites file can add favourites.
    buildMenu();
}

QUIBrowserWindow::~QUIBrowserWindow()
{
    // Drops the view before the members its callbacks use, and marks it made so nothing can create
    // it again.
    clearBrowser();
}

void QUIBrowserWindow::showEvent(QShowEvent* event)
{
    // Called on every show; `createWebView` returns at once after the first.
    createWebView();
    QMainWindow::showEvent(event);
}

void QUIBrowserWindow::createWebView()
{
    if (m_webViewMade)
        return;
    // Set before the attempt, so a failed creation is not retried on the next show.
    m_webViewMade = true;
    // Every callback captures `this`; the view that holds them is owned by `m_webView` and reset
    // in the destructor.
    UIWebView::Events events;
    events.linkClicked
        = [this](const QString& address, const QString& documentUrl) { runLink(address, documentUrl); };
    events.navigationAccepted = [this] { m_form->stopButton->setEnabled(true); };
    events.urlChanged = [this](const QUrl& url) { pageUrlChanged(url); };
    events.titleChanged = [this](const QString& title) { pageTitleChanged(title); };
    events.loadProgress = [this](int progress) { pageLoadProgress(progress); };
    events.loadFinished = [this](bool ok) { pageLoadFinished(ok); };
    // Console lines are turned into CP932 bytes before they reach `consoleLine`.
    events.consoleLine = [](const QString& line) { consoleLine(qStringToCp932(line)); };
    QString error;
    m_webView = createUIWebView(m_form->centralwidget, events, &error);
    // On failure a label with the error takes the view's place, and the parked address is dropped
    // because nothing will ever load it.
    if (!m_webView) {
        qWarning("UI browser: %s", qPrintable(error));
        m_unavailable = new QLabel(tr("The UI browser is unavailable: its web engine cannot be loaded.")
                + QStringLiteral("\n\n") + error,
            m_form->centralwidget);
        m_unavailable->setObjectName(QStringLiteral("browserUnavailable"));
        m_unavailable->setWordWrap(true);
        m_unavailable->setAlignment(Qt::AlignCenter);
        m_form->vboxLayout->addWidget(m_unavailable, 1);
        m_unavailable->show();
        m_pendingUrl.clear();
        return;
    }
    m_form->vboxLayout->addWidget(m_webView->widget());
    m_webView->widget()->show();
    // `std::exchange` loads the parked address and empties it in one step, so `locationUrl` then
    // reads the view's URL.
    if (!m_pendingUrl.isEmpty())
        m_webView->load(std::exchange(m_pendingUrl, QUrl()));
}

void QUIBrowserWindow::runLink(const QString& address, const QString& documentUrl)
{
    if (!m_webView || !mayRunLink(address, documentUrl, m_webView->url()))
        return;
    m_linkQueue.append(luaLinkChunk(address));
    // One queued call per click; calls after the first find the queue already drained or
    // `m_runningLinks` set, and return.
    QMetaObject::invokeMethod(this, &QUIBrowserWindow::runQueuedLinks, Qt::QueuedConnection);
}

void QUIBrowserWindow::runQueuedLinks()
{
    // A chunk that waits runs the program's loop, in which further clicks arrive: they join the
    // queue and run after it, in order.
    if (m_runningLinks)
        return;
    m_runningLinks = true;
    // Becomes null if `eval` deletes the window; the loop then leaves without touching any member.
    QPointer<QUIBrowserWindow> alive(this);
    while (!m_linkQueue.isEmpty()) {
        const std::string chunk = m_linkQueue.takeFirst();
        Script::instance()->eval(chunk);
        if (!alive)
            return; // the chunk closed the browser
    }
    m_runningLinks = false;
}

void QUIBrowserWindow::readWindowSettings()
{
    ToolWindow::readWindowSettings();
    WindowSettings& places = WindowSettings::program();
    // The saved home address wins, with the current one ("ui/index.html" on a first run) as the
    // fallback; it is written back and then opened.
    m_homeAddress = places.text(settingsGroup(), "homeUrl", m_homeAddress);
    places.setText(settingsGroup(), "homeUrl", m_homeAddress, WindowSettings::Value::Restored);
    navigate(m_homeAddress);
}

void QUIBrowserWindow::writeWindowSettings()
{
    ToolWindow::writeWindowSettings();
    WindowSettings::program().setText(settingsGroup(), "homeUrl", m_homeAddress);
}

bool QUIBrowserWindow::loadFavorites(const QString& fileName)
{
    // The menu is rebuilt only after a successful read.
    if (!readFavoritesFile(fileName, m_favorites))
        return false;
    buildMenu();
    return true;
}

bool QUIBrowserWindow::saveFavorites(const QString& fileName)
{
    return writeFavoritesFile(fileName, m_favorites);
}

void QUIBrowserWindow::clearBrowser()
{
    // After this, `navigate` neither loads nor parks an address, and no queued chunk is left to
    // run.
    m_webViewMade = true;
    m_pendingUrl.clear();
    m_linkQueue.clear();
    m_webView.reset();
}

void QUIBrowserWindow::navigate(const QString& address)
{
    // Three cases: the view exists and loads now; the view is not made yet and the address waits;
    // the view was cleared or failed and the address is ignored.
    if (m_webView)
        m_webView->load(navigationUrl(address));
    else if (!m_webViewMade)
        m_pendingUrl = navigationUrl(address);
}

QString QUIBrowserWindow::locationUrl() const
{
    if (m_webView)
        return m_webView->url().toString();
    // Before the view exists this is the parked address, and after a failure or `clearBrowser` it
    // is empty.
    return m_pendingUrl.toString();
}

void QUIBrowserWindow::openAddress(const QString& address)
{
    // A Lua link typed by the user or picked as a favourite is evaluated here directly, not
    // through `runLink`'s queue; other addresses need a view.
    if (isLuaLink(address))
        Script::instance()->eval(luaLinkChunk(address));
    else if (m_webView)
        m_webView->load(userInputUrl(address));
}

void QUIBrowserWindow::on_prevButton_clicked()
{
    if (m_webView)
        m_webView->back();
}

void QUIBrowserWindow::on_forwardButton_clicked()
{
    if (m_webView)
        m_webView->forward();
}

void QUIBrowserWindow::on_stopButton_clicked()
{
    if (m_webView)
        m_webView->stop();
}

void QUIBrowserWindow::on_reloadButton_clicked()
{
    if (m_webView)
        m_webView->reload();
}

void QUIBrowserWindow::on_homeButton_clicked()
{
    navigate(m_homeAddress);
}

void QUIBrowserWindow::on_urlEdit_returnPressed()
{
    openAddress(m_form->urlEdit->text());
    // `navigationAccepted` enables it again once a navigation actually starts.
    m_form->stopButton->setEnabled(false);
}

void QUIBrowserWindow::pageUrlChanged(const QUrl& url)
{
    m_form->urlEdit->setText(url.toString());
    updateHistoryButtons();
}

void QUIBrowserWindow::pageTitleChanged(const QString& title)
{
    m_pageTitle = title;
    // A title "Home" gives "Home" followed by the browser's suffix; an empty title gives the plain
    // name.
    setWindowTitle(title.isEmpty() ? tr("Kivora UI Browser") : title + tr(" - Kivora UI Browser"));
}

void QUIBrowserWindow::pageLoadProgress(int progress)
{
    // 0 or less hides the bar; 45 shows it at 45 of 0..100.
    if (progress <= 0) {
        m_progressBar->hide();
        return;
    }
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(progress);
    m_progressBar->show();
}

void QUIBrowserWindow::pageLoadFinished(bool ok)
{
    // The bar is hidden whether or not the load succeeded.
    m_progressBar->hide();
    updateHistoryButtons();
}

void QUIBrowserWindow::updateHistoryButtons()
{
    // With no view the buttons keep their state.
    if (!m_webView)
        return;
    m_form->prevButton->setEnabled(m_webView->canGoBack());
    m_form->forwardButton->setEnabled(m_webView->canGoForward());
}

void QUIBrowserWindow::buildMenu()
{
    // The old actions and folder submenus go once control is back in the event loop: the action
    // that asked for the new menu may be the one sending its signal.
    for (QAction* action : m_favoritesMenu->actions()) {
        // Removed at once so the menu stops listing it, even though the object is deleted later.
        m_favoritesMenu->removeAction(action);
        // A folder's action belongs to its submenu, so deleting the submenu also removes that
        // action.
        if (QMenu* submenu = action->menu())
            submenu->deleteLater();
        else
            action->deleteLater();
    }
    // The two fixed entries always come first, then the favourites in stored order.
    m_favoritesMenu->addAction(tr("&Add Favorite..."), this, &QUIBrowserWindow::addFavoriteSlot);
    m_favoritesMenu->addSeparator();
    m_favoritesMenu->addAction(tr("&Edit Favorites..."), this, &QUIBrowserWindow::editFavoriteSlot);
    m_favoritesMenu->addSeparator();
    buildFavoriteMenu(m_favoritesMenu, m_favorites);
}

void QUIBrowserWindow::buildFavoriteMenu(QMenu* menu, const QList<FavoriteEntry>& entries)
{
    for (const FavoriteEntry& entry : entries) {
        if (entry.isFolder) {
            // Folders recurse into a submenu with the folder icon; each leaf keeps its address in
            // the action's data, which `favoriteSlot` reads back.
            buildFavoriteMenu(menu->addMenu(m_folderIcon, entry.name), entry.children);
        } else {
            QAction* action
                = menu->addAction(m_favoriteIcon, entry.name, this, &QUIBrowserWindow::favoriteSlot);
            action->setData(entry.address);
        }
    }
}

void QUIBrowserWindow::addFavoriteSlot()
{
    // The page shown now is the one named, whatever the browser shows by the time the name comes.
    const QString address = m_form->urlEdit->text();
    // The page title is offered as the default name; once a name is given, the callback appends a
    // leaf at the top level of the favourites.
    textBox(this, BoxRun::Open, QString::fromLatin1(applicationName), tr("Favorite name"), m_pageTitle,
        [this, address](const QString& name) {
            FavoriteEntry entry;
            entry.name = name;
            entry.address = address;
            m_favorites.append(entry);
            m_favoritesChanged = true;
            buildMenu();
        });
}

void QUIBrowserWindow::editFavoriteSlot()
{
    // The dialog gets a copy of the list; `m_favorites` is replaced only when the dialog is
    // accepted.
    auto* dialog = new QFavoritesDialog(this);
    dialog->setFavorites(m_favorites);
    runBox(dialog, BoxRun::Open, [this, dialog](int result) {
        if (result != QDialog::Accepted)
            return;
        m_favorites = dialog->favorites();
        m_favoritesChanged = true;
        buildMenu();
    });
}

void QUIBrowserWindow::favoriteSlot()
{
    // `sender()` is the triggered favourite action; `qobject_cast` gives null if the slot is
    // reached any other way.
    if (auto* action = qobject_cast<QAction*>(sender()))
        openAddress(action->data().toString());
}
