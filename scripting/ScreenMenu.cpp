#include <scripting/ScreenMenu.h>

#include <core/host/Script.h>
#include <core/model/ScreenModes.h>
#include <foundation/HeapBlock.h>
#include <foundation/LuaQuote.h>
#include <scripting/MediaLists.h>
#include <scripting/Pointer.h>
#include <solarsystem/SolarSystemModel.h>

#include <ToluaGuard.h>
#include <ToluaObjects.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace vln {

namespace {

void releaseFromLua(void* object)
{
    if (lua_State* L = scriptState())
        toluaguard::releaseOwnership(L, object);
}

// Lua's references become invalid.
void invalidateInLua(void* object)
{
    if (lua_State* L = scriptState())
        toluaguard::invalidate(L, object);
}

// The object goes: Lua's references become invalid and the memory a script's object was charged
// goes back (not when its destruction is only asked for, so that what waits to go still counts).
void destroyedInLua(void* object)
{
    if (lua_State* L = scriptState())
        toluaguard::destroyed(L, object);
}

// Every item of the subtree leaves the stack of open levels and Lua now; the objects themselves go
// later.
void forgetSubtree(ScreenMenuItem* item)
{
    screenMenuStack().forget(item);
    invalidateInLua(item);
    if (ScreenMenuAction* action = item->getAction())
        invalidateInLua(action);
    for (int i = 0; i < item->getNumItems(); ++i)
        forgetSubtree(item->getItem(i));
}

// Destroyed now, or (while the program holds the tree: ScreenMenuHold) taken out of the tree and
// out of Lua's reach now and destroyed when the hold ends.
void destroyItem(ScreenMenuItem* item)
{
    if (!ScreenMenuHold::held()) {
        delete item;
        return;
    }
    item->leaveParent();
    forgetSubtree(item);
    destroyHeldMenuObject([item] { delete item; });
}

// What an action and an item keep for the script: the object and the characters of its texts, and
// for an item its place in its parent's list (which grows by doubling).
std::size_t actionBytes(std::size_t title, std::size_t command, std::size_t check)
{
    return heapBlockCost(sizeof(ScreenMenuAction)) + heapTextCost(title) + heapTextCost(command)
        + heapTextCost(check);
}

std::size_t itemBytes(std::size_t title)
{
    return heapBlockCost(sizeof(ScreenMenuItem)) + heapTextCost(title) + 2 * sizeof(ScreenMenuItem*);
}

// A leaf and the action it wraps.
std::size_t leafBytes(const std::string& title, const std::string& command, const std::string& check)
{
    return itemBytes(0) + actionBytes(title.size(), command.size(), check.size());
}

void destroyAction(ScreenMenuAction* action)
{
    if (!ScreenMenuHold::held()) {
        delete action;
        return;
    }
    invalidateInLua(action);
    destroyHeldMenuObject([action] { delete action; });
}

} // namespace

// ---- Actions ----

ScreenMenuAction::ScreenMenuAction(const std::string& title, const std::string& command)
    : ScreenMenuAction(title, command, std::string())
{
}

ScreenMenuAction::ScreenMenuAction(
    const std::string& title, const std::string& command, const std::string& check)
    : m_title(title)
    , m_command(command)
    , m_check(check)
    , m_kept(actionBytes(m_title.capacity(), m_command.capacity(), m_check.capacity()))
{
}

void ScreenMenuAction::setTitle(const std::string& title)
{
    if (!toluaguard::roomToKeep(
            actionBytes(title.size(), m_command.capacity(), m_check.capacity()), m_kept.bytes()))
        return;
    // A new string, not the old one's room: what is kept is what is charged.
    m_title = std::string(title);
    m_kept
        = toluaguard::KeptCharge(actionBytes(m_title.capacity(), m_command.capacity(), m_check.capacity()));
}

ScreenMenuAction::~ScreenMenuAction()
{
    destroyedInLua(this);
}

void ScreenMenuAction::trigger()
{
    const ScreenMenuHold hold; // the command may destroy this action
    Script::instance()->eval(m_command);
}

bool ScreenMenuAction::isChecked()
{
    return evaluateCheck() == ScreenMenuNode::Check::Checked;
}

ScreenMenuNode::Check ScreenMenuAction::evaluateCheck()
{
    if (m_check.empty())
        return ScreenMenuNode::Check::Unchecked;
    const ScreenMenuHold hold; // the expression may destroy this action
    return Script::instance()->evalIf(m_check) ? ScreenMenuNode::Check::Checked
                                               : ScreenMenuNode::Check::Unchecked;
}

// ---- Items ----

ScreenMenuItem::ScreenMenuItem(const std::string& title)
    : m_title(title)
    , m_kept(itemBytes(m_title.capacity()))
{
}

ScreenMenuItem::ScreenMenuItem(ScreenMenuAction* action)
    : m_kept(itemBytes(0))
{
    if (action && !action->m_owner) {
        m_action = action;
        action->m_owner = this;
        releaseFromLua(action);
    }
}

ScreenMenuItem::~ScreenMenuItem()
{
    leaveParent();
    destroyedInLua(this);
    clear();
}

std::string ScreenMenuItem::getTitle() const
{
    return m_action ? m_action->getTitle() : m_title;
}

void ScreenMenuItem::setTitle(const std::string& title)
{
    if (m_action) {
        m_action->setTitle(title);
        return;
    }
    if (!toluaguard::roomToKeep(itemBytes(title.size()), m_kept.bytes()))
        return;
    m_title = std::string(title);
    m_kept = toluaguard::KeptCharge(itemBytes(m_title.capacity()));
}

ScreenMenuItem* ScreenMenuItem::getItem(int index) const
{
    if (index < 0 || index >= getNumItems())
        return nullptr;
    return m_items[size_t(index)];
}

void ScreenMenuItem::clear()
{
    if (ScreenMenuAction* action = std::exchange(m_action, nullptr)) {
        action->m_owner = nullptr;
        destroyAction(action);
    }
    for (ScreenMenuItem* child : std::exchange(m_items, {})) {
        child->m_parent = nullptr;
        destroyItem(child);
    }
}

void ScreenMenuItem::leaveParent()
{
    if (m_parent)
        m_parent->detach(this);
}

void ScreenMenuItem::detach(ScreenMenuItem* child)
{
    std::erase(m_items, child);
    child->m_parent = nullptr;
}

bool ScreenMenuItem::holds(const ScreenMenuItem* item) const
{
    for (const ScreenMenuItem* above = this; above; above = above->m_parent) {
        if (above == item)
            return true;
    }
    return false;
}

void ScreenMenuItem::adopt(ScreenMenuItem* child)
{
    child->m_parent = this;
    m_items.push_back(child);
    releaseFromLua(child);
}

ScreenMenuItem* ScreenMenuItem::addMenu(ScreenMenuItem* item)
{
    if (!item || item->m_parent || item->m_heldAsRoot || holds(item))
        return nullptr;
    adopt(item);
    return item;
}

namespace {

bool roomForItem()
{
    static ListCap cap(maxScreenMenuItems, "on-screen menu items", "on-screen menu item not added");
    return cap.admits(LiveCount<ScreenMenuItem>::live());
}

} // namespace

ScreenMenuItem* ScreenMenuItem::addMenu(const std::string& title)
{
    if (!roomForItem() || !toluaguard::roomToKeep(itemBytes(title.size())))
        return nullptr;
    auto* item = new ScreenMenuItem(title);
    adopt(item);
    return item;
}

ScreenMenuAction* ScreenMenuItem::addAction(ScreenMenuAction* action)
{
    if (!action || action->m_owner || !roomForItem() || !toluaguard::roomToKeep(itemBytes(0)))
        return nullptr;
    adopt(new ScreenMenuItem(action));
    return action;
}

ScreenMenuAction* ScreenMenuItem::addAction(const std::string& title, const std::string& command)
{
    return addAction(title, command, std::string());
}

ScreenMenuAction* ScreenMenuItem::addAction(
    const std::string& title, const std::string& command, const std::string& check)
{
    if (!roomForItem() || !toluaguard::roomToKeep(leafBytes(title, command, check)))
        return nullptr;
    auto* action = new ScreenMenuAction(title, command, check);
    adopt(new ScreenMenuItem(action));
    return action;
}

template <class Name, class Command, class CheckText>
ScreenMenuItem* ScreenMenuItem::addList(
    const std::string& title, int count, Name names, Command commands, CheckText checks)
{
    if (count <= 0)
        return nullptr;
    // Room for all of it first: the memory limit refuses the whole submenu or none of it.
    std::size_t bytes = itemBytes(title.size());
    for (int i = 0; i < count; ++i)
        bytes += leafBytes(names(i), commands(i), checks(i));
    if (!toluaguard::roomToKeep(bytes))
        return nullptr;
    ScreenMenuItem* menu = addMenu(title);
    for (int i = 0; menu && i < count; ++i)
        menu->addAction(names(i), commands(i), checks(i));
    return menu;
}

ScreenMenuItem* ScreenMenuItem::addTargetToSpacecrafts(const std::string& title)
{
    const SpacecraftList& spacecraft = solarSystemModel().spacecraft;
    // The name goes in quoted, whatever its length and bytes; the check marks the target.
    const auto target
        = [&spacecraft](int i) { return luaSingleQuote("Spacecraft." + spacecraft.displayNameAt(i)); };
    return addList(
        title, spacecraft.count(), [&spacecraft](int i) { return spacecraft.nameAt(i); },
        [&target](int i) { return "Camera:setTargetTo(" + target(i) + ");"; },
        [&target](int i) { return "Camera.target==" + target(i) + ";"; });
}

namespace {

// No check expression.
std::string noCheck(int)
{
    return std::string();
}

// The entry names of a list container, as its getName(i).
template <class List> auto entryNames(List* list)
{
    return [list](int i) { return list->getName(i); };
}

// The command with one number: before + i + after.
auto numberedOnce(std::string before, std::string after)
{
    return [before, after](int i) { return before + std::to_string(i) + after; };
}

} // namespace

ScreenMenuItem* ScreenMenuItem::addImages(const std::string& title)
{
    Images* list = Images::instance();
    return addList(title, list->getNumImages(), entryNames(list),
        numberedOnce("Images.index=", "; Images.visible=true;"), noCheck);
}

ScreenMenuItem* ScreenMenuItem::addMovies(const std::string& title)
{
    Movies* list = Movies::instance();
    return addList(title, list->getNumMovies(), entryNames(list),
        numberedOnce("Movies.index=", ";Movies.visible=true;"), noCheck);
}

ScreenMenuItem* ScreenMenuItem::addAudio(const std::string& title)
{
    Audio* list = Audio::instance();
    return addList(title, list->getNumAudio(), entryNames(list),
        numberedOnce("Audio.index=", "; Audio.visible=true;"), noCheck);
}

ScreenMenuItem* ScreenMenuItem::addCharts(const std::string& title)
{
    Charts* list = Charts::instance();
    return addList(title, list->getNumCharts(), entryNames(list),
        numberedOnce("Charts.index=", "; Charts.visible=true;"), noCheck);
}

ScreenMenuItem* ScreenMenuItem::addTitles(const std::string& title)
{
    Titles* list = Titles::instance();
    return addList(title, list->getNumTitles(), entryNames(list),
        numberedOnce("Titles.visible=true; Titles.index=", ";"), noCheck);
}

ScreenMenuNode::Check ScreenMenuItem::menuChecked()
{
    return m_action ? m_action->evaluateCheck() : Check::Unchecked;
}

void ScreenMenuItem::menuTrigger()
{
    if (m_action)
        m_action->trigger();
}

void destroyFromLua(ScreenMenuItem* item)
{
    if (item)
        destroyItem(item);
}

void destroyFromLua(ScreenMenuAction* action)
{
    if (!action)
        return;
    if (ScreenMenuItem* owner = action->owner()) {
        // A leaf whose action goes becomes an empty submenu.
        owner->m_action = nullptr;
        action->m_owner = nullptr;
    }
    destroyAction(action);
}

// ---- The container ----

ScreenMenu::ScreenMenu()
    : m_root(new ScreenMenuItem(""))
{
    m_root->setHeldAsRoot();
    // The menu shown is this container's: whatever was open belonged to the previous one.
    while (sceneServices().menu->openLevels() > 0)
        closeMenu();
    screenMenuStack().setRootSource([] { return ScreenMenu::instance()->getRootItem(); });
}

ScreenMenu::~ScreenMenu()
{
    // Like every item: a container replaced from a check or a command goes while the program may
    // still use its tree.
    destroyItem(m_root);
}

std::string ScreenMenu::getState()
{
    std::string text;
    appendStateLine(text, "ScreenMenu.angle = %g;", double(getAngle()));
    return text;
}

void ScreenMenu::enter()
{
    // The command entered may give this container up; the stack holds the tree meanwhile.
    const toluaguard::InUse inUse(scriptState(), this);
    const uint8_t mode = screenModes().screenMode;
    if (mode == SCREEN_SCENE) {
        openMainMenu();
    } else if (mode == SCREEN_MENU && !sceneServices().media->isMediaOpen()) {
        enterMenuItem();
    } else {
        return;
    }
    requestContainerRedraw();
}

void ScreenMenu::cancel()
{
    if (Pointer* pointer = Pointer::instance(); pointer->getVisible()) {
        pointer->setVisible(false);
        return;
    }
    MediaListBase* const shown[] = { Movies::instance(), Images::instance(), Audio::instance(),
        Charts::instance(), Titles::instance() };
    for (MediaListBase* list : shown) {
        if (list->getVisible()) {
            list->setVisible(false);
            return;
        }
    }
    if (screenModes().screenMode == SCREEN_MENU) {
        closeMenu();
        requestContainerRedraw();
    }
}

void ScreenMenu::up()
{
    ScreenMenuServices& menu = *sceneServices().menu;
    if (screenModes().screenMode != SCREEN_MENU || menu.openLevels() == 0)
        return;
    const int c = menu.currentIndex() - 1;
    setMenuSelection(c < 0 ? menu.childCount() - 1 : c);
    requestContainerRedraw();
}

void ScreenMenu::down()
{
    ScreenMenuServices& menu = *sceneServices().menu;
    if (screenModes().screenMode != SCREEN_MENU || menu.openLevels() == 0)
        return;
    const int n = menu.childCount();
    const int c = menu.currentIndex() + 1;
    setMenuSelection(n == 0 || c >= n ? 0 : c);
    requestContainerRedraw();
}

void ScreenMenu::setAngle(float degrees)
{
    if (setMenuAngle(degrees))
        requestContainerRedraw();
}

float ScreenMenu::getAngle() const
{
    return screenModes().menuAngle;
}

} // namespace vln
