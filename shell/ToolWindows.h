#pragma once
// The tool windows of the main window. Each is one ToolId (declared with the window host the
// scripts reach them through, scripting/widgets/WindowHost.h); the main window creates them through
// the installed factory (with itself, or when first needed: QKivoraMainWindow::tool), shows, hides and
// restores them by id (QKivoraMainWindow::show(ToolId) and the others), and keeps their geometry in their
// groups of windowSettingsFile. The windows themselves live in gui/, above the shell; the entry point
// installs the factory that makes them. Without a factory, or for an id the factory does not make, the main
// window runs without that window and every call on it does nothing.
//
// Adding a tool window: an id in ToolId (creation order) and ToolCount, its row in toolLayout
// (ToolWindows.cpp), a class in gui/ deriving from ToolWindow (or from one of the interfaces below
// when the main window needs more of it), and its case in the factory (gui/DesktopToolWindows.cpp).

#include <scripting/widgets/WindowHost.h>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QWidget;
enum class BoxRun;

// The tool windows, in the order the main window creates them. The script console is made by the
// script editor, which owns it; the factory hands it over.
inline constexpr int ToolCount = 7;
static_assert(static_cast<int>(ToolId::ScriptOutput) + 1 == ToolCount, "one count for every ToolId");
inline constexpr std::array<ToolId, ToolCount> allTools { ToolId::TimeSetting, ToolId::PlaceSetting,
    ToolId::TargetBrowser, ToolId::ScriptEditor, ToolId::UIBrowser, ToolId::OptionSetting,
    ToolId::ScriptOutput };

// The group of a tool window in windowSettingsFile and its default position and size.
struct ToolLayout {
    const char* group;
    QPoint pos;
    QSize size;
};
const ToolLayout& toolLayout(ToolId id);
// The script console's default position: right below the script editor's window (or below the
// editor's default place when there is none).
QPoint consoleDefaultPos(const QWidget* editor);

// A tool window: a widget of its own (a dialog or a main window) that also derives from this.
class ToolWindow {
public:
    explicit ToolWindow(ToolId id)
        : m_id(id)
    {
    }
    virtual ~ToolWindow() = default;

    ToolId toolId() const { return m_id; }
    // Its group of windowSettingsFile.
    QString settingsGroup() const;

    // The window itself.
    virtual QWidget* widget() = 0;
    // Before QKivoraMainWindow::show shows it: brings its controls up to date (nothing by default).
    virtual void prepareToShow() { }
    // Position, size and visibility from its group (its layout's defaults, hidden), moving,
    // resizing and showing or hiding the window.
    virtual void readWindowSettings();
    // Position, size and visibility to its group.
    virtual void writeWindowSettings();
    // Its layout's default position and size (visibility unchanged).
    void placeAtDefault();

private:
    ToolId m_id;
};

class PlaceSettingWindow : public ToolWindow {
public:
    PlaceSettingWindow()
        : ToolWindow(ToolId::PlaceSetting)
    {
    }
    // Reloads the places of the body the camera is on.
    virtual void refresh() = 0;
    // Selects the current landing place in the list.
    virtual void selectCurrentPlace() = 0;
};

class ScriptEditorTool : public ToolWindow {
public:
    ScriptEditorTool()
        : ToolWindow(ToolId::ScriptEditor)
    {
    }
    // What an action tells when it has ended: false when the user cancelled it or the file was not
    // read or written.
    using Then = std::function<void(bool done)>;

    // For the user's close of `window` (the editor's own or the main window): true when it may close
    // now (no unsaved edits, or the user has answered the question). Otherwise false, and the editor
    // asks whether to save the script (Save, Discard, Cancel) in a box that holds nothing; an answer
    // that allows the close (saved, or discarded) closes `window` again.
    virtual bool mayClose(QWidget* window) = 0;
    virtual void clearModified() = 0;
    // Asks nothing: the text of a modified script goes to a new file in the scripts folder, and one
    // console line names the file, or says why it could not be written. The modified mark stays.
    virtual void keepUnsavedScript() = 0;
    // Editor actions reached from scripts, their boxes run as `how` says (foundation/qt/Boxes.h);
    // `then` (may be empty) runs when the action has ended. The script console is the tool window
    // ToolId::ScriptOutput.
    virtual void openScript(BoxRun how, Then then) = 0;
    virtual void saveScriptAs(BoxRun how, Then then) = 0;
    virtual void clearScript(BoxRun how, Then then) = 0;
    virtual void runScript() = 0;
};

class UIBrowserTool : public ToolWindow {
public:
    UIBrowserTool()
        : ToolWindow(ToolId::UIBrowser)
    {
    }
    // Favourites file; false when it cannot be read or parsed (load, the list then stays as it was)
    // or written (save, the old file then stays as it was).
    virtual bool loadFavorites(const QString& fileName) = 0;
    virtual bool saveFavorites(const QString& fileName) = 0;
    // Whether the user changed the favourites (added one, or accepted the editor) since the window
    // was made.
    virtual bool favoritesChanged() const = 0;
    // Releases the embedded browser before the window closes.
    virtual void clearBrowser() = 0;
    // Opens an address: one that does not start with "http" is a path below the working folder.
    virtual void navigate(const QString& address) = 0;
    // The address of the page shown.
    virtual QString locationUrl() const = 0;
};

// Creates the tool windows, each with the main window as its Qt parent (which owns it).
class ToolWindowFactory {
public:
    virtual ~ToolWindowFactory() = default;
    // The window of `id`, or null for none.
    virtual ToolWindow* create(ToolId id, QWidget* parent) = 0;
};

// The factory the main window uses; not owned. Null (the default) for no tool windows.
void installToolWindowFactory(ToolWindowFactory* factory);
ToolWindowFactory* toolWindowFactory();

// Where a tool window stands so that its frame, title bar included, lies wholly on a screen, moved
// the least from where it would stand. `pos` is the frame's top-left (what QWidget::move takes for
// a window), `size` the window's own size, `frame` the margins its frame adds around it, `screen`
// the screen's available area. Along an axis where the frame is larger than the screen, the window
// stands at the screen's left or top edge and is made as narrow or as low as the screen allows,
// though not below `minimum` (a window of a fixed size keeps it).
struct WindowPlace {
    QPoint pos;
    QSize size;
    bool operator==(const WindowPlace&) const = default;
};
WindowPlace placeOnScreen(QPoint pos, QSize size, QSize minimum, QMargins frame, QRect screen);

// Moves (and if need be shrinks) a tool window wholly onto the screen that shows the main window
// (the top of its parents), or the main window onto its own screen, by placeOnScreen, at the size
// its layout gives it (the window grows to its layout's minimum first). Its frame is its own once
// it has been shown, else taken to be the main window's. A window whose content grew calls it again
// to stay on the screen.
void keepOnScreen(QWidget* window);

// Reading and writing a window's group ("pos", "size", "shown") of windowSettingsFile, shared by the
// tool windows and the script console. Reading moves and resizes the window (keepOnScreen) and
// shows or hides it; what the window then is counts as read for a key the file does not hold.
// Writing sets the group for WindowSettings::store (shell/WindowSettings.h), which writes the keys
// that changed into the file.
void readWindowGroup(QWidget* window, const QString& group, const QPoint& pos, const QSize& size, bool shown);
void writeWindowGroup(QWidget* window, const QString& group);
