#pragma once
// What the core (the main window and, through it, the scripting containers) needs of the tool
// windows. The windows themselves live in gui/, above the core; they implement these interfaces, and
// the entry point installs the factory that creates them. Without a factory the main window runs
// without tool windows, and every call on a missing window does nothing.

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

class ToolWindow {
public:
    virtual ~ToolWindow() = default;
    // The window itself (shown, hidden and moved by the main window).
    virtual QWidget* widget() = 0;
    // Restores position, size and visibility from the window's group of windowSettingsFile, with
    // these defaults.
    virtual void readWindowSettings(const QPoint& pos, const QSize& size, bool shown) = 0;
    // Writes position, size and visibility to that group.
    virtual void writeWindowSettings() = 0;
};

class TimeSettingWindow : public ToolWindow {
public:
    // Loads the current date, time and speed into the controls.
    virtual void refresh() = 0;
};

class PlaceSettingWindow : public ToolWindow {
public:
    // Reloads the places of the body the camera is on.
    virtual void refresh() = 0;
    // Selects the current landing place in the list.
    virtual void selectCurrentPlace() = 0;
};

class TargetBrowserWindow : public ToolWindow {
public:
    // Rebuilds the target tree from the target registry.
    virtual void refresh() = 0;
};

class ScriptEditorTool : public ToolWindow {
public:
    // False when the user cancels the offer to save a modified script.
    virtual bool maybeSave() = 0;
    virtual void clearModified() = 0;
    // The script console, owned by the editor.
    virtual QWidget* scriptOutputWindow() = 0;
    virtual void hideScriptOutput() = 0;
    // Editor actions reached from scripts.
    virtual void openScript() = 0;
    virtual void saveScriptAs() = 0;
    virtual void clearScript() = 0;
    virtual void runScript() = 0;
};

class UIBrowserTool : public ToolWindow {
public:
    // Favourites file; false when it cannot be read or parsed (load) or written (save).
    virtual bool loadFavorites(const QString& fileName) = 0;
    virtual bool saveFavorites(const QString& fileName) = 0;
    // Releases the embedded browser before the window closes.
    virtual void clearBrowser() = 0;
    virtual void setUrl(const QString& url) = 0;
    virtual QString url() const = 0;
};

class OptionSettingWindow : public ToolWindow {
public:
    // Sets the controls from the current scene settings.
    virtual void updateFromState() = 0;
};

// Creates the tool windows, each with the main window as its Qt parent (which owns it).
class ToolWindowFactory {
public:
    virtual ~ToolWindowFactory() = default;
    virtual TimeSettingWindow* createTimeSetting(QWidget* parent) = 0;
    virtual PlaceSettingWindow* createPlaceSetting(QWidget* parent) = 0;
    virtual TargetBrowserWindow* createTargetBrowser(QWidget* parent) = 0;
    virtual ScriptEditorTool* createScriptEditor(QWidget* parent) = 0;
    virtual UIBrowserTool* createUIBrowser(QWidget* parent) = 0;
    virtual OptionSettingWindow* createOptionSetting(QWidget* parent) = 0;
};

// The factory the main window uses; not owned. Null (the default) for no tool windows.
void installToolWindowFactory(ToolWindowFactory* factory);
ToolWindowFactory* toolWindowFactory();

// Reading and writing a window's group ("pos", "size", "shown") of windowSettingsFile, shared by the
// tool windows. Reading moves and resizes the window and shows or hides it.
void readWindowGroup(QWidget* window, const QString& group, const QPoint& pos, const QSize& size, bool shown);
void writeWindowGroup(QWidget* window, const QString& group);
