#include <scripting/widgets/ScriptMenus.h>

#include <core/host/Script.h>
#include <foundation/Cp932.h>
#include <foundation/HeapBlock.h>
#include <foundation/LuaQuote.h>
#include <foundation/RegularFile.h>
#include <solarsystem/SolarSystemModel.h>

#include <ToluaObjects.h>

#include <QActionEvent>
#include <QIcon>
#include <QImageReader>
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

// What the objects and their entries keep of the heap, as Qt 6.4 takes it (measured with glibc's
// allocator, and a little more): an action with its connection 0.9 KB, a menu 2.8 KB, a tool bar
// 12.7 KB; an entry of a menu 0.7 KB (a separator, an action of its own, 1.25 KB), of a tool bar
// 2.9 KB (its button; a separator 1.4 KB).
constexpr std::size_t actionBytes = 1536;
constexpr std::size_t menuBytes = 3584;
constexpr std::size_t toolBarBytes = 14336;
constexpr std::size_t menuEntryBytes = 1536;
constexpr std::size_t toolBarEntryBytes = 3584;

// The heap a QString of `length` characters takes (two bytes a character and a closing zero, after
// the array's header); a text converted from `length` bytes has at most `length` characters.
std::size_t qTextCost(std::size_t length)
{
    constexpr std::size_t header = 16;
    return length == 0 ? 0 : heapBlockCost(header + 2 * (length + 1));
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
    : MenuAction(title, command, std::string(), false)
{
}

MenuAction::MenuAction(const std::string& title, const std::string& command, const std::string& check)
    : MenuAction(title, command, check, true)
{
}

MenuAction::MenuAction(
    const std::string& title, const std::string& command, const std::string& check, bool checkable)
    : QAction(cp932ToQString(title))
    , m_command(command)
    , m_check(check)
    , m_kept(keptBytes(title, command, check))
{
    connect(this, &QAction::triggered, actionReceiver(), &ActionReceiver::actionTriggered);
    if (checkable) {
        setCheckable(true);
        updateCheck();
    }
}

std::size_t MenuAction::keptBytes(
    const std::string& title, const std::string& command, const std::string& check)
{
    return actionBytes + qTextCost(title.size()) + heapTextCost(command.size()) + heapTextCost(check.size());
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
    const QString name = QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size()));
    // What the icon keeps: the file's name and, once drawn, its image (four bytes a pixel), as big
    // as its file says.
    std::size_t bytes = 0;
    if (readable) {
        const QSize size = QImageReader(name).size();
        bytes = qTextCost(path.size());
        if (size.isValid())
            bytes += std::size_t(size.width()) * std::size_t(size.height()) * 4;
    }
    if (!toluaguard::roomToKeep(bytes, m_iconKept.bytes()))
        return;
    QAction::setIcon(readable ? QIcon(name) : QIcon());
    m_iconKept = toluaguard::KeptCharge(bytes);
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
    , m_kept(keptBytes(title))
{
    connect(this, &QMenu::aboutToShow, actionReceiver(), &ActionReceiver::menuAboutToShow);
}

MenuItem::~MenuItem()
{
    invalidateLuaBoxes(this);
}

std::size_t MenuItem::keptBytes(const std::string& title)
{
    return menuBytes + qTextCost(title.size());
}

void MenuItem::actionEvent(QActionEvent* event)
{
    QMenu::actionEvent(event);
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
        m_entries.set(menuEntryBytes * std::size_t(actions().size()));
}

bool MenuItem::roomForEntry(std::size_t more) const
{
    return roomForScriptWidget(actions().size()) && toluaguard::roomToKeep(menuEntryBytes + more);
}

MenuAction* MenuItem::append(MenuAction* action)
{
    QMenu::addAction(action);
    return action;
}

MenuItem* MenuItem::addMenu(const std::string& title)
{
    if (!roomForEntry(keptBytes(title)))
        return nullptr;
    auto* menu = new MenuItem(title);
    QMenu::addMenu(menu);
    return menu;
}

MenuItem* MenuItem::addMenu(MenuItem* menu)
{
    if (!menu || !roomForEntry())
        return nullptr;
    QMenu::addMenu(menu);
    return menu;
}

MenuAction* MenuItem::addAction(
    const std::string& title, const std::string& command, const std::string& check)
{
    return roomForEntry(MenuAction::keptBytes(title, command, check))
        ? append(new MenuAction(title, command, check))
        : nullptr;
}

MenuAction* MenuItem::addAction(const std::string& title, const std::string& command)
{
    return roomForEntry(MenuAction::keptBytes(title, command, std::string()))
        ? append(new MenuAction(title, command))
        : nullptr;
}

MenuAction* MenuItem::addAction(MenuAction* action)
{
    return action && roomForEntry() ? append(action) : nullptr;
}

void MenuItem::addSeparator()
{
    if (roomForEntry())
        QMenu::addSeparator();
}

MenuItem* MenuItem::addTargetToSpacecrafts(const std::string& title)
{
    const SpacecraftList& spacecraft = solarSystemModel().spacecraft;
    if (spacecraft.count() == 0)
        return nullptr;
    const auto command = [&spacecraft](int i) {
        return "Camera:setTargetTo(" + luaSingleQuote("Spacecraft." + spacecraft.displayNameAt(i)) + ");";
    };
    const auto check = [&spacecraft](int i) {
        return "Camera.target==" + luaSingleQuote("Spacecraft." + spacecraft.displayNameAt(i)) + ";";
    };
    // Room for all of it first: the memory limit refuses the whole submenu or none of it.
    std::size_t bytes = keptBytes(title);
    for (int i = 0; i < spacecraft.count(); ++i)
        bytes += menuEntryBytes + MenuAction::keptBytes(spacecraft.nameAt(i), command(i), check(i));
    if (!toluaguard::roomToKeep(bytes))
        return nullptr;
    MenuItem* menu = addMenu(title);
    for (int i = 0; menu && i < spacecraft.count(); ++i)
        menu->addAction(spacecraft.nameAt(i), command(i), check(i));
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
    , m_kept(keptBytes(title))
{
}

ToolBar::~ToolBar()
{
    invalidateLuaBoxes(this);
}

std::size_t ToolBar::keptBytes(const std::string& title)
{
    return toolBarBytes + qTextCost(title.size());
}

void ToolBar::actionEvent(QActionEvent* event)
{
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
        m_entries.set(toolBarEntryBytes * std::size_t(actions().size()));
}

bool ToolBar::roomForEntry(std::size_t more) const
{
    return roomForScriptWidget(actions().size()) && toluaguard::roomToKeep(toolBarEntryBytes + more);
}

MenuAction* ToolBar::append(MenuAction* action)
{
    QToolBar::addAction(action);
    return action;
}

MenuAction* ToolBar::addAction(const std::string& title, const std::string& command, const std::string& check)
{
    return roomForEntry(MenuAction::keptBytes(title, command, check))
        ? append(new MenuAction(title, command, check))
        : nullptr;
}

MenuAction* ToolBar::addAction(const std::string& title, const std::string& command)
{
    return roomForEntry(MenuAction::keptBytes(title, command, std::string()))
        ? append(new MenuAction(title, command))
        : nullptr;
}

void ToolBar::addAction(MenuAction* action)
{
    if (action && roomForEntry())
        append(action);
}

void ToolBar::addSeparator()
{
    if (roomForEntry())
        QToolBar::addSeparator();
}

int openScriptMenus(lua_State* L)
{
    return tolua_MenuAction_open(L);
}

} // namespace vln
