#pragma once
// The one top-level window of the desktop program. It owns the OpenGL view (its central widget) and
// the tool windows (ToolWindows.h), restores and saves the geometry of itself and of every tool
// window in windowSettingsFile, switches full screen, shows the About box, saves the current frame
// as an image, and loads and saves scene states. The widget containers of scripting/widgets reach
// all of this through the window host it installs while it exists (scripting/widgets/
// WindowHost.h); the scene reaches only ShellServices (core/host/ShellServices.h).

#include <shell/ToolWindows.h>

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QKivoraWidget;
class QToolBar;
enum class BoxRun;
namespace Ui {
class QKivoraMainWindow;
}

class QKivoraMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit QKivoraMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QKivoraMainWindow() override;

    QKivoraWidget* view() const { return m_view; }

    // The tool windows. show: prepares the window (time and place windows reload, the option window
    // takes the scene settings; ToolWindow::prepareToShow) and shows it; hide; isVisible (false when
    // the window does not exist). Nothing happens for a window that does not exist.
    using QMainWindow::hide;
    using QMainWindow::isVisible;
    using QMainWindow::show;
    void show(ToolId id);
    void hide(ToolId id);
    bool isVisible(ToolId id) const;
    // The window of an id, made now when it is one made when first needed (the time window: its
    // calendar is the dearest part of the main window's making) and restored from its group once
    // the view has started up; null when it does not exist.
    ToolWindow* tool(ToolId id);
    // The window of an id when it exists and has been made; null otherwise.
    ToolWindow* madeTool(ToolId id) const { return m_tools[static_cast<int>(id)]; }
    ScriptEditorTool* scriptEditorWindow() const { return m_scriptEditor; }
    UIBrowserTool* uiBrowser() const { return m_uiBrowser; }

    // The main window and every tool window back to the default layout (visibility unchanged).
    void resetWindows();
    // The About box and the file boxes, run as `how` says (foundation/qt/Boxes.h): the file boxes
    // save the frame as an image, load a state script, or save the scene's state script.
    void aboutDialog(BoxRun how);
    void saveImageDialog(BoxRun how);
    void openStateDialog(BoxRun how);
    void saveStateDialog(BoxRun how);
    // Closes the window as a quit nothing may hold up (one a script asks for): nothing is asked, the
    // script editor keeps its unsaved text in a new file instead (ScriptEditorTool::keepUnsavedScript).
    void quitWithoutAsking();

    // Remembers a script-built tool bar (full screen hides it) and adds it to the window; null is
    // ignored. A tool bar deleted later is dropped from the list.
    void addToolBar(QToolBar* toolBar);
    void setFullScreen(bool on);

    // Called after the landing target changed (through the shell services, ShellServices.h): the
    // visible place window refreshes itself, or selects the current landing place.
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
    // Writes the UI browser's favourites at close (see m_keepFavoritesFile). A failure is one console
    // line and a notice over the view (reportFailedWrite), which nothing waits for.
    void saveFavorites();

    std::unique_ptr<Ui::QKivoraMainWindow> m_form;
    // What the scripts reach, installed from the constructor to the destructor.
    std::unique_ptr<WindowHost> m_host;
    QKivoraWidget* m_view = nullptr;
    std::array<ToolWindow*, ToolCount> m_tools {};
    // kivoraInitialized has run: a tool window made later restores its group when it is made.
    bool m_restored = false;
    // The windows the main window needs more of than a ToolWindow (null when absent).
    PlaceSettingWindow* m_placeSetting = nullptr;
    ScriptEditorTool* m_scriptEditor = nullptr;
    UIBrowserTool* m_uiBrowser = nullptr;
    QList<QPointer<QToolBar>> m_toolBars;
    // The favourites file existed but did not load: it is not overwritten at close, but kept as
    // "favorites.xml.bak" when the user has changed the favourites since.
    bool m_keepFavoritesFile = false;
    // The close under way is quitWithoutAsking's.
    bool m_closingWithoutAsking = false;
};

// The main window, set by its constructor (null before and after).
extern QKivoraMainWindow* mainWindow;
