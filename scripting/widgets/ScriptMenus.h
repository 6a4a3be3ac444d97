#pragma once
// Menus, tool bars and their entries built by scripts (vln.MenuItem, vln.ToolBar, vln.MenuAction).
// Every action carries a Lua command and, when checkable, a Lua check expression whose value is
// the entry's check mark; both are kept as the script's bytes. One receiver object runs the
// commands of triggered actions and refreshes the check marks of a menu about to be shown.
//
// Lifetime: the program never deletes these objects. An object that Lua owns (new_local or a call
// of the class) is deleted, later, by the event loop when Lua collects it; an object destroyed
// first (a tool bar deleted with its window) makes every Lua reference to it invalid. Actions have
// no Qt parent, so clearing a menu does not delete an action that Lua still holds.
//
// Memory: each object holds a charge in the memory limit of scripts (toluaguard::KeptCharge) of
// what it keeps for them: itself (the heap Qt 6 takes for one, measured), its texts, and for a menu
// or tool bar its entries (an entry of a tool bar is a button). What would keep more (a new object,
// an entry) checks first that the limit has room for it: when not, nothing changes and the
// script's call fails with "not enough memory".
// GUI thread only.

#include <scripting/ContainerSupport.h>

#include <ToluaObjects.h>

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QToolBar>

#include <string>

struct lua_State;

// Runs the command of the action that sent the signal and refreshes the check marks of the menu
// that is about to be shown. Made after the application object on first use; lives to exit.
class ActionReceiver : public QObject {
    Q_OBJECT
public slots:
    void actionTriggered();
    void menuAboutToShow();
};

ActionReceiver* actionReceiver();

// Whether what runs now is the command of a script-built menu or tool-bar action that the user
// chose (a click, or its shortcut), before any wait: neither a chunk run while it waits (a key
// binding, the console) nor the rest of a script it started once that has waited (a show). Scripts
// cannot trigger an action, so this tells what the user asks for now from what a script asks for
// (GUI:quit asks the user about unsaved edits only in the first case).
bool runsChosenCommand();

namespace vln {

// Menus, tool bars and actions made by scripts alive at once, at most; a menu or tool bar holds at
// most as many entries (separators included).
inline constexpr std::size_t maxScriptWidgets = 10000;
struct ScriptWidgetKind;
// Whether another menu, tool bar or action may be made (or, given `entries`, another entry added
// to a menu or tool bar holding that many); a warning of the script host when not.
bool roomForScriptWidget(std::size_t entries = 0);

class MenuAction : public QAction {
public:
    // A plain action running `command`.
    MenuAction(const std::string& title, const std::string& command);
    // A checkable action whose mark follows `check`; evaluated at once.
    MenuAction(const std::string& title, const std::string& command, const std::string& check);
    ~MenuAction() override;

    const std::string& command() const { return m_command; }
    const std::string& checkExpression() const { return m_check; }
    // What one made with these texts keeps for the script.
    static std::size_t keptBytes(
        const std::string& title, const std::string& command, const std::string& check);

    // The icon from an image file (working directory or resource path); none when it does not
    // load. Its image counts in the memory limit of scripts from here on (Qt loads it when the
    // icon is first drawn, and keeps it): without room for it the icon stays as it was.
    void setIcon(const std::string& path);
    // An application-wide shortcut from Qt's portable key-sequence text (Ctrl+S); none when the
    // text does not parse.
    void setShortcut(const std::string& keys);
    // The check mark from the check expression, without triggering; plain actions stay as they are.
    void updateCheck();

private:
    MenuAction(
        const std::string& title, const std::string& command, const std::string& check, bool checkable);

    std::string m_command;
    std::string m_check;
    LiveCount<ScriptWidgetKind> m_live;
    toluaguard::KeptCharge m_kept; // the action and its texts
    toluaguard::KeptCharge m_iconKept; // the icon's image
};

class MenuItem : public QMenu {
public:
    explicit MenuItem(const std::string& title);
    ~MenuItem() override;
    // What one made with this title keeps for the script.
    static std::size_t keptBytes(const std::string& title);

    // Entries. The forms with texts make the new object (not owned by Lua) and return it.
    MenuItem* addMenu(const std::string& title);
    MenuItem* addMenu(MenuItem* menu);
    MenuAction* addAction(const std::string& title, const std::string& command, const std::string& check);
    MenuAction* addAction(const std::string& title, const std::string& command);
    MenuAction* addAction(MenuAction* action);
    void addSeparator();
    // Removes every entry; actions and submenus themselves stay.
    void clear() { QMenu::clear(); }
    // A submenu with an entry per spacecraft that makes it the camera target; null (and nothing
    // added) when there is no spacecraft.
    MenuItem* addTargetToSpacecrafts(const std::string& title);
    // updateCheck on every action of this menu (not of its submenus).
    void updateChildChecks();

protected:
    // The charge of the entries follows them.
    void actionEvent(QActionEvent* event) override;

private:
    // Whether another entry (and `more` bytes besides) may be added; a warning or the refusal of
    // the memory limit when not.
    bool roomForEntry(std::size_t more = 0) const;
    MenuAction* append(MenuAction* action);

    LiveCount<ScriptWidgetKind> m_live;
    toluaguard::KeptCharge m_kept; // the menu and its title
    toluaguard::KeptCharge m_entries;
};

class ToolBar : public QToolBar {
public:
    explicit ToolBar(const std::string& title);
    ~ToolBar() override;
    // What one made with this title keeps for the script.
    static std::size_t keptBytes(const std::string& title);

    void setIconSize(int width, int height) { QToolBar::setIconSize(QSize(width, height)); }
    MenuAction* addAction(const std::string& title, const std::string& command, const std::string& check);
    MenuAction* addAction(const std::string& title, const std::string& command);
    void addAction(MenuAction* action);
    void addSeparator();
    void clear() { QToolBar::clear(); }

protected:
    // The charge of the entries follows them.
    void actionEvent(QActionEvent* event) override;

private:
    bool roomForEntry(std::size_t more = 0) const;
    MenuAction* append(MenuAction* action);

    LiveCount<ScriptWidgetKind> m_live;
    toluaguard::KeptCharge m_kept; // the tool bar and its title
    toluaguard::KeptCharge m_entries;
};

// Opens the binding block of the three classes and makes Lua's collector delete them through the
// event loop (deleteLater).
int openScriptMenus(lua_State* L);

} // namespace vln
