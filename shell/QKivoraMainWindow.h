#pragma once
// The one top-level window of the desktop program. It owns the OpenGL view (its central widget) and
// the six tool windows, restores and saves the geometry of itself and of every tool window in
// windowSettingsFile, switches full screen, shows the About box, saves the current frame as an image,
// and loads and saves scene states. The scripting containers reach all of this through mainWindow.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QKivoraWidget;
class QToolBar;
class TimeSettingWindow;
class PlaceSettingWindow;
class TargetBrowserWindow;
class ScriptEditorTool;
class UIBrowserTool;
class OptionSettingWindow;
class ToolWindow;

namespace Ui {
class QKivoraMainWindow;
}

class QKivoraMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit QKivoraMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QKivoraMainWindow() override;

    QKivoraWidget* view() const { return m_view; }

    void showTimeSetting();
    void hideTimeSetting();
    bool isTimeSettingVisible() const;
    void showPlaceSetting();
    void hidePlaceSetting();
    bool isPlaceSettingVisible() const;
    void showTargetBrowser();
    void hideTargetBrowser();
    bool isTargetBrowserVisible() const;
    void showScriptEditor();
    void hideScriptEditor();
    bool isScriptEditorVisible() const;
    ScriptEditorTool* scriptEditorWindow() const { return m_scriptEditor; }
    void showUIBrowser();
    void hideUIBrowser();
    bool isUIBrowserVisible() const;
    UIBrowserTool* uiBrowser() const { return m_uiBrowser; }
    void showOptionSetting();
    void hideOptionSetting();
    bool isOptionSettingVisible() const;

    // The main window and every tool window back to the default layout (visibility unchanged).
    void resetWindows();
    void aboutDialog();
    void saveImageDialog();
    void openStateDialog();
    void saveStateDialog();

    // Remembers a script-built tool bar (full screen hides it) and adds it to the window; null is
    // ignored. A tool bar deleted later is dropped from the list.
    void addToolBar(QToolBar* toolBar);
    void setFullScreen(bool on);

    // Called after the landing target changed: the visible place window refreshes itself, or selects
    // the current landing place.
    void refreshPlaceSetting();
    void selectCurrentPlace();

    // Writes the view's frame (without alpha) to a file; the format follows the extension, a name
    // without one gets ".png". Returns the name written, or an empty text when writing failed.
    QString saveViewImage(const QString& fileName);

public slots:
    // Restores every tool window once the view has started the scene.
    virtual void kivoraInitialized();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void warn(const QString& text);
    static void showTool(ToolWindow* tool);
    static void hideTool(ToolWindow* tool);
    static bool isToolVisible(const ToolWindow* tool);

    std::unique_ptr<Ui::QKivoraMainWindow> m_form;
    QKivoraWidget* m_view = nullptr;
    TimeSettingWindow* m_timeSetting = nullptr;
    PlaceSettingWindow* m_placeSetting = nullptr;
    TargetBrowserWindow* m_targetBrowser = nullptr;
    ScriptEditorTool* m_scriptEditor = nullptr;
    UIBrowserTool* m_uiBrowser = nullptr;
    OptionSettingWindow* m_optionSetting = nullptr;
    QList<QPointer<QToolBar>> m_toolBars;
    // The favourites file existed but did not load: it is not overwritten at close.
    bool m_keepFavoritesFile = false;
};

// The main window, set by its constructor (null before and after).
extern QKivoraMainWindow* mainWindow;
