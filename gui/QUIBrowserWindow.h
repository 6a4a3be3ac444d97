#pragma once
// The UI browser: the local HTML user interface and its favourites. For now a plain window that
// keeps its place and home address in the window settings; the page view and the favourites come
// later.

#include <shell/ToolWindows.h>

#include <QMainWindow>
#include <memory>

namespace Ui {
class QUIBrowserWindow;
}

class QUIBrowserWindow : public QMainWindow, public UIBrowserTool {
    Q_OBJECT
public:
    explicit QUIBrowserWindow(QWidget* parent = nullptr);
    ~QUIBrowserWindow() override;

    QWidget* widget() override { return this; }
    // Group "UIBrowser" of the window settings, with the home address "homeUrl".
    void readWindowSettings(const QPoint& pos, const QSize& size, bool shown) override;
    void writeWindowSettings() override;

    // Not read yet: reports false, so the main window leaves an existing file alone.
    bool loadFavorites(const QString& fileName) override;
    // Nothing was loaded, so there is nothing to write: true without touching the file.
    bool saveFavorites(const QString& fileName) override;
    void clearBrowser() override;
    void setUrl(const QString& url) override;
    QString url() const override;

private:
    std::unique_ptr<Ui::QUIBrowserWindow> m_form;
    QString m_url;
    QString m_homeUrl;
};
