#pragma once
// The on-screen menu's tree (Lua: vln.ScreenMenuAction, vln.ScreenMenuItem and the container
// ScreenMenu): submenus and leaves, each leaf holding a Lua command and an optional Lua check
// expression, under the root item of the container. The core's stack of open levels
// (core/overlays/ScreenMenu.h) reads the tree through ScreenMenuNode and draws it; the container carries
// the navigation (enter, cancel, up, down) and the menu's angle.
//
// Ownership: an item owns its action and its children; what addMenu and addAction are given
// becomes the receiving item's (Lua no longer owns it). An item knows its parent and leaves it
// when destroyed; every Lua reference to a destroyed item or action becomes invalid. While the
// program holds the tree (ScreenMenuHold: a command or a check expression of the tree runs, the
// open levels are drawn), an item, an action or a container's root leaves the tree and Lua at once
// and is destroyed when the hold ends (a command may clear the menu it was chosen from, a check
// may replace the menu being drawn). GUI thread only.
//
// Memory: every item and action holds a charge of itself and its texts in the memory limit of
// scripts (toluaguard::KeptCharge), whoever made it, until it is destroyed; a container's root only
// once a title is set on it (the program's own menu at the start charges nothing). What would keep
// more (an add, a title set) checks first that the limit has room for it: when not, nothing changes
// and the script's call fails with "not enough memory".

#include <core/overlays/ScreenMenu.h>
#include <scripting/ContainerSupport.h>

#include <ToluaObjects.h>

#include <string>
#include <vector>

namespace vln {

class ScreenMenuItem;

// Items of on-screen menus alive at once, at most (submenus and leaves): the adds that make an
// item refuse beyond it, with a warning of the script host.
inline constexpr std::size_t maxScreenMenuItems = 10000;

class ScreenMenuAction {
public:
    ScreenMenuAction(const std::string& title, const std::string& command);
    ScreenMenuAction(const std::string& title, const std::string& command, const std::string& check);
    ~ScreenMenuAction();
    ScreenMenuAction(const ScreenMenuAction&) = delete;
    ScreenMenuAction& operator=(const ScreenMenuAction&) = delete;

    std::string getTitle() const { return m_title; }
    void setTitle(const std::string& title);
    // Runs the command through the script host.
    void trigger();
    bool isCheckable() const { return !m_check.empty(); }
    // False without a check expression (no Lua runs); else the expression's value now.
    bool isChecked();
    // The expression's value, or Failed when it does not run.
    ScreenMenuNode::Check evaluateCheck();

    const std::string& command() const { return m_command; }
    const std::string& checkExpression() const { return m_check; }
    ScreenMenuItem* owner() const { return m_owner; }

private:
    friend class ScreenMenuItem;
    friend void destroyFromLua(ScreenMenuAction* action);

    std::string m_title;
    std::string m_command;
    std::string m_check;
    ScreenMenuItem* m_owner = nullptr;
    toluaguard::KeptCharge m_kept;
};

class ScreenMenuItem : public ScreenMenuNode {
public:
    // A submenu.
    explicit ScreenMenuItem(const std::string& title);
    // A leaf for the action, which it then owns (none when the action belongs to another item).
    explicit ScreenMenuItem(ScreenMenuAction* action);
    // Leaves the parent; destroys the action and the children.
    ~ScreenMenuItem() override;

    // The action's title for a leaf, else the item's own.
    std::string getTitle() const;
    void setTitle(const std::string& title);
    bool hasAction() const { return m_action != nullptr; }
    ScreenMenuAction* getAction() const { return m_action; }
    int getNumItems() const { return int(m_items.size()); }
    // Child i, or null outside 0..count-1.
    ScreenMenuItem* getItem(int index) const;
    int getCurrentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    void resetCurrentIndex() { m_currentIndex = 0; }
    // Destroys the action and every child; the current index stays.
    void clear();

    // Appends the item as the last child and returns it; null (nothing added) for an item that
    // already has a parent or holds this one (the root of a menu counts as held).
    ScreenMenuItem* addMenu(ScreenMenuItem* item);
    // Appends a new empty submenu; null when maxScreenMenuItems items live or the memory limit of
    // scripts has no room for it.
    ScreenMenuItem* addMenu(const std::string& title);
    // Appends a leaf for the action and returns the action; null for an action another item owns,
    // or when maxScreenMenuItems items live or the memory limit of scripts has no room for it.
    ScreenMenuAction* addAction(ScreenMenuAction* action);
    ScreenMenuAction* addAction(const std::string& title, const std::string& command);
    ScreenMenuAction* addAction(
        const std::string& title, const std::string& command, const std::string& check);

    // Generated submenus, one leaf per entry of a list read now; null (nothing added) for an
    // empty list, or when the memory limit of scripts has no room for all of it.
    ScreenMenuItem* addTargetToSpacecrafts(const std::string& title);
    ScreenMenuItem* addImages(const std::string& title);
    ScreenMenuItem* addMovies(const std::string& title);
    ScreenMenuItem* addAudio(const std::string& title);
    ScreenMenuItem* addCharts(const std::string& title);
    ScreenMenuItem* addTitles(const std::string& title);

    ScreenMenuItem* parent() const { return m_parent; }
    // Takes the item out of its parent's children (it keeps living).
    void leaveParent();
    // Held by a container as its root (never added to another item). The root is part of its
    // container, which counts in the limits of scripts by its number instead (ToluaObjects.h): it
    // holds no charge until a title is set on it.
    void setHeldAsRoot()
    {
        m_heldAsRoot = true;
        m_kept = toluaguard::KeptCharge();
    }

    // ScreenMenuNode.
    std::string menuTitle() const override { return getTitle(); }
    int menuChildCount() const override { return getNumItems(); }
    ScreenMenuNode* menuChild(int index) const override { return getItem(index); }
    bool menuHasAction() const override { return hasAction(); }
    bool menuCheckable() const override { return m_action && m_action->isCheckable(); }
    Check menuChecked() override;
    void menuTrigger() override;
    int menuCurrentIndex() const override { return m_currentIndex; }
    void setMenuCurrentIndex(int index) override { m_currentIndex = index; }

private:
    friend void destroyFromLua(ScreenMenuItem* item);
    friend void destroyFromLua(ScreenMenuAction* action);

    void adopt(ScreenMenuItem* child);
    // Takes the child out of the list (it keeps living).
    void detach(ScreenMenuItem* child);
    bool holds(const ScreenMenuItem* item) const;
    // A submenu of `count` leaves titled names(i) running commands(i) with the check expressions
    // checks(i); null when count is 0.
    template <class Name, class Command, class CheckText>
    ScreenMenuItem* addList(
        const std::string& title, int count, Name names, Command commands, CheckText checks);

    std::string m_title;
    ScreenMenuAction* m_action = nullptr;
    std::vector<ScreenMenuItem*> m_items;
    ScreenMenuItem* m_parent = nullptr;
    int32_t m_currentIndex = 0;
    bool m_heldAsRoot = false;
    LiveCount<ScreenMenuItem> m_live;
    toluaguard::KeptCharge m_kept;
};

// The container (the Lua global ScreenMenu): the root of the tree, the navigation and the angle.
class ScreenMenu final : public SingleContainer<ScreenMenu> {
public:
    // A new empty root; the new container becomes the one the core shows (an open menu closes).
    ScreenMenu();
    ~ScreenMenu();

    // "ScreenMenu.angle = %g;".
    std::string getState() override;
    ScreenMenuItem* getRootItem() const { return m_root; }

    // From the scene: opens the root level; in the menu (no movie or sound open): enters the
    // highlighted item; a redraw after either. Nothing otherwise.
    void enter();
    // Closes the first of: the pointer, a movie (or sound), an image, a sound, a chart, the titles;
    // else, in the menu, the front level (with a redraw).
    void cancel();
    // The highlight of the front level one up or down, wrapping (in the menu with a level open).
    void up();
    void down();
    // Degrees about the vertical (wrapped once into 0..360), with a redraw.
    void setAngle(float degrees);
    float getAngle() const;

    void clear() { m_root->clear(); }
    std::string getTitle() const { return m_root->getTitle(); }
    void setTitle(const std::string& title) { m_root->setTitle(title); }
    ScreenMenuItem* addMenu(ScreenMenuItem* item) { return m_root->addMenu(item); }
    ScreenMenuItem* addMenu(const std::string& title) { return m_root->addMenu(title); }
    ScreenMenuAction* addAction(ScreenMenuAction* action) { return m_root->addAction(action); }
    ScreenMenuAction* addAction(const std::string& title, const std::string& command)
    {
        return m_root->addAction(title, command);
    }
    ScreenMenuAction* addAction(
        const std::string& title, const std::string& command, const std::string& check)
    {
        return m_root->addAction(title, command, check);
    }
    ScreenMenuItem* addImages(const std::string& title) { return m_root->addImages(title); }
    ScreenMenuItem* addMovies(const std::string& title) { return m_root->addMovies(title); }
    ScreenMenuItem* addAudio(const std::string& title) { return m_root->addAudio(title); }
    ScreenMenuItem* addCharts(const std::string& title) { return m_root->addCharts(title); }
    ScreenMenuItem* addTitles(const std::string& title) { return m_root->addTitles(title); }

private:
    ScreenMenuItem* m_root;
};

// What Lua's delete and collector do with the tree's objects: an item or action that belongs to
// the tree is left alone by the collector (Lua does not own it); delete detaches and destroys it
// (later, while the program holds the tree).
void destroyFromLua(ScreenMenuItem* item);
void destroyFromLua(ScreenMenuAction* action);

} // namespace vln
