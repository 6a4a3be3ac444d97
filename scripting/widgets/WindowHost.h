#pragma once
// What the widget containers (the GUI container, GUI.h) need of the desktop windows: the tool
// windows by id, the main window's dialogs and actions, the script editor's file actions, the UI
// browser's address, and the menu bar and tool bars that take script-built menus. The shell sits
// above this library: its main window implements the host and installs it while it exists; until
// then, and in programs and tests without one, every call does nothing and answers false or an
// empty text. Nothing here includes a shell header. GUI thread only.

#include <QString>

class QMenu;
class QToolBar;

// The tool windows of the main window, in the order it creates them (shell/ToolWindows.h keeps
// their count, layout and base class).
enum class ToolId : int {
    TimeSetting = 0,
    PlaceSetting,
    TargetBrowser,
    ScriptEditor,
    UIBrowser,
    OptionSetting,
    // The script console: made by the script editor, which owns it.
    ScriptOutput,
};

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // A tool window shown (after its refresh) or hidden; its visibility, false for a window that
    // does not exist.
    virtual void setToolVisible(ToolId id, bool on) { }
    virtual bool isToolVisible(ToolId id) const { return false; }

    // The main window's dialogs and actions. A dialog (here and among the script editor's actions)
    // returns once its box is closed, so that the script that calls it waits on it; called by the
    // command of a menu or tool-bar entry the user chose (runsChosenCommand, ScriptMenus.h) it
    // returns at once and the box holds nothing, a script that waits meanwhile included.
    // closeWindow goes through the window's close handling, which may ask the user about unsaved
    // edits and stay open; quitWithoutAsking closes it with nothing asked, so that it never waits
    // (the script editor's unsaved text is kept in a new file of the scripts folder instead).
    virtual void saveImageDialog() { }
    virtual void openStateDialog() { }
    virtual void saveStateDialog() { }
    virtual void resetWindows() { }
    virtual void aboutDialog() { }
    virtual void closeWindow() { }
    virtual void quitWithoutAsking() { }

    // The script editor's actions (with its file dialogs); nothing without the editor.
    virtual void openScript() { }
    virtual void saveScriptAs() { }
    virtual void clearScript() { }
    virtual void runScript() { }

    // The UI browser: opens an address; the address of the page shown (empty without the browser).
    virtual void navigateUIBrowser(const QString& address) { }
    virtual QString uiBrowserUrl() const { return QString(); }

    // A menu at the end of the menu bar; a tool bar in the main window. Never null; not owned.
    virtual void addMenu(QMenu* menu) { }
    virtual void addToolBar(QToolBar* toolBar) { }
};

// The installed host; a do-nothing one until a shell installs its own.
WindowHost& windowHost();
// Installs the host (not owned); null restores the do-nothing one.
void installWindowHost(WindowHost* host);
