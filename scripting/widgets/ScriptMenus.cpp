#include <scripting/widgets/ScriptMenus.h>

#include <core/host/Script.h>
#include <foundation/Cp932.h>
#include <foundation/LuaQuote.h>
#include <foundation/RegularFile.h>
#include <solarsystem/SolarSystemModel.h>

#include <ToluaObjects.h>

#include <QIcon>
#include <QKeySequence>
#include <QPointer>

#include <algorithm>
#include <utility>

int tolua_MenuAction_open(lua_State* L);

namespace {

// Every Lua reference to an object being destroyed becomes invalid, and the memory a script's object
// was charged goes back (here, when the object really goes, not when Lua asks for its deletion).
void invalidateLuaBoxes(void* object)
{
    if (Script::exists())
        toluaguard::destroyed(Script::instance()->luaState(), object);
}

// The command of the action the user chose last, while it runs, and the count of waits when it
// started.
struct ChosenCommand {
    bool running = false;
    unsigned long waits = 0;
};
ChosenCommand chosenCommand;

} // namespace

ActionReceiver* actionReceiver()
{
    static ActionReceiver* receiver = new ActionReceiver; // to exit, like the application
    return receiver;
}

void ActionReceiver::actionTriggered()
{
    QPointer<vln::MenuAction> action = dynamic_cast<vln::MenuAction*>(sender());
    if (!action)
        return;
    const std::string command = action->command();
    Script* script = Script::instance();
    // A choice made while another chosen command waits puts that one back when it returns.
    const ChosenCommand outer = std::exchange(chosenCommand, ChosenCommand { true, script->waitsEntered() });
    script->eval(command);
    chosenCommand = outer;
    // The command may have destroyed the action (a menu cleared and collected).
    if (action && action->isCheckable())
        action->updateCheck();
}

bool runsChosenCommand()
{
    // Any wait since it started ran the nested loop, where everything else runs.
    return chosenCommand.running && Script::exists()
        && Script::instance()->waitsEntered() == chosenCommand.waits;
}

void ActionReceiver::menuAboutToShow()
{
    if (auto* menu = dynamic_cast<vln::MenuItem*>(sender()))
        menu->updateChildChecks();
}

namespace vln {

// --- MenuAction ---

MenuAction::MenuAction(const std::string& title, const std::string& command)
    : QAction(cp932ToQString(title))
    , m_command(command)
{
    connect(this, &QAction::triggered, actionReceiver(), &ActionReceiver::actionTriggered);
}

MenuAction::MenuAction(const std::string& title, const std::string& command, const std::string& check)
    : MenuAction(title, command)
{
    m_check = check;
    setCheckable(true);
    updateCheck();
}

MenuAction::~MenuAction()
{
    invalidateLuaBoxes(this);
}

void MenuAction::setIcon(const std::string& path)
{
    // A file of the program's resources (":/...") or a regular file: a device or a FIFO would hold
    // the image reader when the icon is first drawn.
    const bool readable = (path.size() > 1 && path[0] == ':' && path[1] == '/') || isRegularFile(path);
    QAction::setIcon(
        readable ? QIcon(QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size()))) : QIcon());
}

void MenuAction::setShortcut(const std::string& keys)
{
    QAction::setShortcut(
        QKeySequence::fromString(QString::fromLatin1(keys.data(), static_cast<qsizetype>(keys.size()))));
    setShortcutContext(Qt::ApplicationShortcut);
}

void MenuAction::updateCheck()
{
    if (!isCheckable())
        return;
    QPointer<MenuAction> self = this;
    const std::string check = m_check;
    const bool on = Script::instance()->evalIf(check);
    // The expression may have destroyed this action.
    if (!self)
        return;
    const bool blocked = blockSignals(true);
    setChecked(on);
    blockSignals(blocked);
}

bool roomForScriptWidget(std::size_t entries)
{
    static ListCap cap(
        maxScriptWidgets, "menus, tool bars and actions, or entries of a menu", "menu entry not added");
    return cap.admits(std::max(entries, LiveCount<ScriptWidgetKind>::live()));
}

// --- MenuItem ---

MenuItem::MenuItem(const std::string& title)
    : QMenu(cp932ToQString(title))
{
    connect(this, &QMenu::aboutToShow, actionReceiver(), &ActionReceiver::menuAboutToShow);
}

MenuItem::~MenuItem()
{
    invalidateLuaBoxes(this);
}

MenuItem* MenuItem::addMenu(const std::string& title)
{
    return roomForScriptWidget(actions().size()) ? addMenu(new MenuItem(title)) : nullptr;
}

MenuItem* MenuItem::addMenu(MenuItem* menu)
{
    if (!menu || !roomForScriptWidget(actions().size()))
        return nullptr;
    QMenu::addMenu(menu);
    return menu;
}

MenuAction* MenuItem::addAction(
    const std::string& title, const std::string& command, const std::string& check)
{
    return roomForScriptWidget(actions().size()) ? addAction(new MenuAction(title, command, check)) : nullptr;
}

MenuAction* MenuItem::addAction(const std::string& title, const std::string& command)
{
    return roomForScriptWidget(actions().size()) ? addAction(new MenuAction(title, command)) : nullptr;
}

MenuAction* MenuItem::addAction(MenuAction* action)
{
    if (!action || !roomForScriptWidget(actions().size()))
        return nullptr;
    QMenu::addAction(action);
    return action;
}

void MenuItem::addSeparator()
{
    if (roomForScriptWidget(actions().size()))
        QMenu::addSeparator();
}

MenuItem* MenuItem::addTargetToSpacecrafts(const std::string& title)
{
    const SpacecraftList& spacecraft = solarSystemModel().spacecraft;
    if (spacecraft.count() == 0)
        return nullptr;
    MenuItem* menu = addMenu(title);
    for (int i = 0; menu && i < spacecraft.count(); ++i) {
        const std::string target = luaSingleQuote("Spacecraft." + spacecraft.displayNameAt(i));
        menu->addAction(
            spacecraft.nameAt(i), "Camera:setTargetTo(" + target + ");", "Camera.target==" + target + ";");
    }
    return menu;
}

void MenuItem::updateChildChecks()
{
    // A check expression may clear this menu or destroy actions: walk guarded copies.
    QList<QPointer<MenuAction>> entries;
    for (QAction* entry : actions()) {
        if (auto* action = dynamic_cast<MenuAction*>(entry))
            entries.append(action);
    }
    for (const QPointer<MenuAction>& action : entries) {
        if (action)
            action->updateCheck();
    }
}

// --- ToolBar ---

ToolBar::ToolBar(const std::string& title)
    : QToolBar(cp932ToQString(title))
{
}

ToolBar::~ToolBar()
{
    invalidateLuaBoxes(this);
}

MenuAction* ToolBar::addAction(const std::string& title, const std::string& command, const std::string& check)
{
    if (!roomForScriptWidget(actions().size()))
        return nullptr;
    auto* action = new MenuAction(title, command, check);
    QToolBar::addAction(action);
    return action;
}

MenuAction* ToolBar::addAction(const std::string& title, const std::string& command)
{
    if (!roomForScriptWidget(actions().size()))
        return nullptr;
    auto* action = new MenuAction(title, command);
    QToolBar::addAction(action);
    return action;
}

void ToolBar::addAction(MenuAction* action)
{
    if (action && roomForScriptWidget(actions().size()))
        QToolBar::addAction(action);
}

void ToolBar::addSeparator()
{
    if (roomForScriptWidget(actions().size()))
        QToolBar::addSeparator();
}

int openScriptMenus(lua_State* L)
{
    return tolua_MenuAction_open(L);
}

} // namespace vln
