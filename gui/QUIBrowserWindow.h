#pragma once
// The UI browser: the program's own HTML user interface (home "ui/index.html"), whose "vlnp://"
// links run Lua (UIBrowserLinks.h), with back, forward, stop, reload and home buttons, an address
// line, a progress bar, and a favourites menu kept in "favorites.xml" (FavoriteEntry.h) and
// arranged in the favourites editor (QFavoritesDialog).

#include <gui/FavoriteEntry.h>
#include <shell/ToolWindows.h>

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <memory>
#include <string>

class QLabel;
class QMenu;
class QProgressBar;
class UIWebView;
namespace Ui {
class QUIBrowserWindow;
}

class QUIBrowserWindow : public QMainWindow, public UIBrowserTool {
    Q_OBJECT
public:
    explicit QUIBrowserWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QUIBrowserWindow() override;

    QWidget* widget() override { return this; }
    // Its group, with the home address "homeUrl"; reading opens the home page.
    void readWindowSettings() override;
    void writeWindowSettings() override;

    bool loadFavorites(const QString& fileName) override;
    bool saveFavorites(const QString& fileName) override;
    bool favoritesChanged() const override { return m_favoritesChanged; }
    // Deletes the web view (its page before its profile); the window then shows nothing.
    void clearBrowser() override;
    // Before the window is first shown, the address is kept and opened when the web view is made.
    void navigate(const QString& address) override;
    QString locationUrl() const override;

    const QList<FavoriteEntry>& favorites() const { return m_favorites; }
    // The folder and favourite icons of the menu, shared with the favourites editor.
    const QIcon& folderIcon() const { return m_folderIcon; }
    const QIcon& favoriteIcon() const { return m_favoriteIcon; }

protected:
    // The web engine starts with the first web view, which is made when the window is first shown
    // (its module is loaded then; when it cannot be, the window says the browser is unavailable).
    void showEvent(QShowEvent* event) override;

private slots:
    void on_prevButton_clicked();
    void on_forwardButton_clicked();
    void on_stopButton_clicked();
    void on_reloadButton_clicked();
    void on_homeButton_clicked();
    void on_urlEdit_returnPressed();
    void pageUrlChanged(const QUrl& url);
    void pageTitleChanged(const QString& title);
    void pageLoadProgress(int progress);
    void pageLoadFinished(bool ok);
    void buildMenu();
    void addFavoriteSlot();
    void editFavoriteSlot();
    void favoriteSlot();

private:
    // Makes the view (named "webView") once; then opens the address navigated to meanwhile.
    void createWebView();
    // A link clicked on the page: run when both the document and the page shown are in the "ui"
    // folder, queued, and run in order once the caller has returned, so that a chunk that waits
    // never runs inside the engine's call.
    void runLink(const QString& address, const QString& documentUrl);
    void runQueuedLinks();
    // An address typed in the address line or kept as a favourite: a Lua link runs at once (as a
    // line of the console would), any other address is opened.
    void openAddress(const QString& address);
    void buildFavoriteMenu(QMenu* menu, const QList<FavoriteEntry>& entries);
    // Back and forward follow the page's history.
    void updateHistoryButtons();

    std::unique_ptr<Ui::QUIBrowserWindow> m_form;
    std::unique_ptr<UIWebView> m_webView;
    // Shown instead of the view when the web engine's module cannot be loaded.
    QLabel* m_unavailable = nullptr;
    QList<std::string> m_linkQueue;
    bool m_runningLinks = false;
    // The view is made at most once: not again after clearBrowser.
    bool m_webViewMade = false;
    // The address to open once the view is made (empty: none).
    QUrl m_pendingUrl;
    QIcon m_folderIcon;
    QIcon m_favoriteIcon;
    QString m_pageTitle;
    QString m_homeAddress;
    QMenu* m_favoritesMenu = nullptr;
    QList<FavoriteEntry> m_favorites;
    bool m_favoritesChanged = false;
    QProgressBar* m_progressBar = nullptr;
};
