#pragma once
// The UI browser: the local HTML user interface and its favourites. For now a plain window that
// keeps its place and home address in the window settings and says that it keeps no favourites;
// the page view and the favourites come later.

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
    // Its group, with the home address "homeUrl".
    void readWindowSettings() override;
    void writeWindowSettings() override;

    // The favourites are not kept yet: the main window leaves the favourites file alone, and
    // loading and saving report failure.
    bool keepsFavorites() const override { return false; }
    bool loadFavorites(const QString& fileName) override;
    bool saveFavorites(const QString& fileName) override;
    void clearBrowser() override;
    void setUrl(const QString& url) override;
    QString url() const override;

private:
    std::unique_ptr<Ui::QUIBrowserWindow> m_form;
    QString m_url;
    QString m_homeUrl;
};
