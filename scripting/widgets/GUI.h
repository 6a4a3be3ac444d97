#pragma once
// The GUI container (Lua global GUI): the switchboard between scripts and the desktop windows. It
// shows, hides and toggles the tool windows of the main window, opens its file dialogs, drives the
// script editor, closes the program, places script-built menus and tool bars in the main window
// and loads the application's style sheet. It writes no state lines. Every call goes to the
// installed window host (WindowHost.h) and does nothing while the shell has installed none. GUI
// thread only.

#include <scripting/ContainerSupport.h>
#include <scripting/widgets/WindowHost.h>

#include <string>

namespace vln {

class MenuItem;
class ToolBar;

class GUI final : public SingleContainer<GUI> {
public:
    // The new object becomes the instance.
    GUI() = default;
    ~GUI() = default;

    // Tool windows: true shows (after the window's refresh), false hides; the getter is the
    // window's visibility (false without the window); the toggle hides a visible window, else
    // shows it.
    void setTargetBrowser(bool on) { setTool(ToolId::TargetBrowser, on); }
    bool getTargetBrowser() const { return isTool(ToolId::TargetBrowser); }
    void toggleTargetBrowser() { toggleTool(ToolId::TargetBrowser); }
    void setTimeSetting(bool on) { setTool(ToolId::TimeSetting, on); }
    bool getTimeSetting() const { return isTool(ToolId::TimeSetting); }
    void toggleTimeSetting() { toggleTool(ToolId::TimeSetting); }
    void setPlaceSetting(bool on) { setTool(ToolId::PlaceSetting, on); }
    bool getPlaceSetting() const { return isTool(ToolId::PlaceSetting); }
    void togglePlaceSetting() { toggleTool(ToolId::PlaceSetting); }
    void setUIBrowser(bool on) { setTool(ToolId::UIBrowser, on); }
    bool getUIBrowser() const { return isTool(ToolId::UIBrowser); }
    void toggleUIBrowser() { toggleTool(ToolId::UIBrowser); }
    void setScriptEditor(bool on) { setTool(ToolId::ScriptEditor, on); }
    bool getScriptEditor() const { return isTool(ToolId::ScriptEditor); }
    void toggleScriptEditor() { toggleTool(ToolId::ScriptEditor); }
    void setOptionSetting(bool on) { setTool(ToolId::OptionSetting, on); }
    bool getOptionSetting() const { return isTool(ToolId::OptionSetting); }
    void toggleOptionSetting() { toggleTool(ToolId::OptionSetting); }
    // The script console, owned by the script editor.
    void setScriptOutput(bool on);
    bool getScriptOutput() const;
    void toggleScriptOutput();

    // The main window's dialogs and actions. A dialog returns when its box is closed; chosen by the
    // user from a script-built menu or tool bar, it returns at once, and the box holds no script that
    // waits meanwhile (WindowHost.h).
    void saveImageDialog();
    void openStateDialog();
    void saveStateDialog();
    void openScriptDialog();
    void saveScriptDialog();
    void clearScript();
    void runScript();
    // Closes the main window through its close handling. Chosen by the user from a script-built
    // menu or tool bar, it may ask about unsaved edits and stay open; asked for by any other script,
    // it asks nothing (the script editor's unsaved text is kept in a new file) and never waits.
    void quit();
    void resetWindows();
    void aboutDialog();

    // The UI browser's address (script bytes, CP932).
    void setUIBrowserUrl(const std::string& url);
    std::string getUIBrowserUrl() const;

    // Adds a menu to the menu bar (after those there) or a tool bar to the main window; the forms
    // with a title make it. Null is ignored and returned.
    MenuItem* addMenu(MenuItem* menu);
    MenuItem* addMenu(const std::string& title);
    ToolBar* addToolBar(ToolBar* toolBar);
    ToolBar* addToolBar(const std::string& title);

    // Accepted and ignored.
    void updateProgress(double value, double total) { }

    // Remembers the name, then sets the file's text (Latin-1) as the application's style sheet;
    // false, and the default look, when the file does not open.
    bool loadStyleSheet(const std::string& fileName);
    void setStyleSheet(const std::string& fileName) { loadStyleSheet(fileName); }
    std::string getStyleSheet() const { return m_styleSheet; }

private:
    void setTool(ToolId id, bool on);
    bool isTool(ToolId id) const;
    void toggleTool(ToolId id);

    std::string m_styleSheet;
};

} // namespace vln
