#pragma once
// The on-screen menu drawn in the view: the stack of open levels over the scripts' menu tree, its
// operations (the ScreenMenuServices of core/model/SceneServices.h) and its drawing, a stack of rounded
// panels in the [Menu] look. The tree belongs to the scripting containers; the stack only reads it
// through ScreenMenuNode. GUI thread only.

#include <core/model/SceneServices.h>
#include <core/render/DrawPasses.h>

#include <functional>
#include <string>
#include <vector>

// One item of the menu tree as the stack reads it: a submenu (children) or a leaf with an action.
// A node tells the stack when it goes (its destructor), so the stack never touches a deleted item:
// a level that vanishes counts as closed, with every level above it.
class ScreenMenuNode {
public:
    enum class Check { Unchecked, Checked, Failed };

    ScreenMenuNode() = default;
    ScreenMenuNode(const ScreenMenuNode&) = delete;
    ScreenMenuNode& operator=(const ScreenMenuNode&) = delete;
    virtual ~ScreenMenuNode();

    // The text shown (the action's title for a leaf), CP932.
    virtual std::string menuTitle() const = 0;
    virtual int menuChildCount() const = 0;
    // Child i, or null outside 0..count-1.
    virtual ScreenMenuNode* menuChild(int index) const = 0;
    // A leaf that stands for an action.
    virtual bool menuHasAction() const = 0;
    // The action has a check expression.
    virtual bool menuCheckable() const = 0;
    // Evaluates the check expression now (Failed when it does not run).
    virtual Check menuChecked() = 0;
    // Runs the action's command.
    virtual void menuTrigger() = 0;
    virtual int menuCurrentIndex() const = 0;
    virtual void setMenuCurrentIndex(int index) = 0;
};

// While one lives, no object of the menu tree goes: the program holds the tree across everything
// that may run a script while it uses the tree's items (an action's command, the check expressions
// of the levels drawn, the panels drawn from them), and the tree's owner hands each destruction to
// destroyHeldMenuObject, which runs it as the last hold ends. A script may thus clear, replace or
// delete the menu at any moment: what the program still uses goes once it is done with it.
class ScreenMenuHold {
public:
    ScreenMenuHold();
    ~ScreenMenuHold();
    ScreenMenuHold(const ScreenMenuHold&) = delete;
    ScreenMenuHold& operator=(const ScreenMenuHold&) = delete;
    // Whether one lives.
    static bool held();
};
// Runs `destroy` now when no hold lives, else as the last one ends (in the order they came).
void destroyHeldMenuObject(std::function<void()> destroy);

// The stack of open levels; the last is the front level, which takes the input.
class ScreenMenuStack : public ScreenMenuServices {
public:
    // Where the root comes from (the ScreenMenu container's root item); none by default.
    void setRootSource(std::function<ScreenMenuNode*()> root) { m_root = std::move(root); }

    int openLevels() const override { return int(m_levels.size()); }
    // Empties the stack and pushes the root (nothing without a root).
    void openRoot() override;
    void popLevel() override;
    void clearLevels() override;
    // The front level's highlighted child: a leaf (or a childless item) runs its action, the tree
    // held; a submenu is pushed with its highlight at 0 (true).
    bool enterItem() override;
    // A slave's enter (command 9 from the link): pushes a submenu as enterItem does, never runs an
    // action.
    void enterSubmenu() override;
    bool selectItem(int n) override;
    int currentIndex() const override;
    int childCount() const override;

    const std::vector<ScreenMenuNode*>& levels() const { return m_levels; }
    // A node goes: its level and those above it close; the stack empty in SCREEN_MENU returns to
    // the scene.
    void forget(const ScreenMenuNode* node);
    // Whether a failing check expression of this node was reported already (reports it when not).
    bool reportCheckFailure(const ScreenMenuNode* node);

private:
    ScreenMenuNode* highlightedChild() const;
    bool pushSubmenu(ScreenMenuNode* child);

    std::function<ScreenMenuNode*()> m_root;
    std::vector<ScreenMenuNode*> m_levels;
    std::vector<const ScreenMenuNode*> m_reported;
};

// The process-wide stack (installed as the scene's menu services by app/SceneAssembly.cpp).
ScreenMenuStack& screenMenuStack();

// Alpha of level i of n open levels at menu fade u: the front level u; the level behind it
// BehindAlpha x (1 - (n - i - 2) / FadingRate) faded in from 1 (i = n - 2) or from
// BehindAlpha x (1 - (n - i - 3) / FadingRate); clamped to 0..1.
float menuLevelAlpha(int i, int n, float u, float behindAlpha, float fadingRate);

// Whether a level's panel has the check column: some child is an action with a check expression.
bool menuHasCheckColumn(const ScreenMenuNode& item);

// One level as its panel shows it.
struct MenuPanelContent {
    struct Row {
        std::string title;
        bool submenu = false; // drawn with an arrow
        bool checked = false; // drawn with a mark in the check column
    };
    std::string title;
    std::vector<Row> rows;
    bool checkColumn = false;
    int highlighted = 0;
};
// Reads a level: its title, rows and highlight, then the check expressions of its checkable actions
// (a failing one reported once, shown unchecked). The checks run scripts, which may change the tree:
// the caller holds it (ScreenMenuHold), and the content is the level as it was when read.
MenuPanelContent readMenuPanel(ScreenMenuNode& item);

// The frame of the menu surface: the screen-fixed overlay frame turned by (angle - menu angle)
// degrees about the vertical and moved 1.2 x ScreenZ away. Loads the model-view matrix.
void menuPanelTransform(float angle);
// The frame and state the panels on the menu surface are drawn in: menuPanelTransform(angle), moved
// (dx, dy) x ScreenW, turned by [Menu] RotateAngle and scaled to [Menu] TextSize; textures, depth
// test and lighting off, alpha blending on. The caller saves the enable, colour and current state
// and the model-view matrix.
void menuPanelFrame(float angle, float dx, float dy);

// Draws the open levels at (x0, y0, z0) (GL; nothing without a level): every level is read first
// (readMenuPanel, the tree held), then the panels are drawn from what was read, so that a check
// expression that changes the menu shows from the next frame on.
void drawScreenMenus(std::vector<ScreenMenuNode*> levels, float x0, float y0, float z0);
// One level's panel at (x, y, z).
void drawMenuPanel(const MenuPanelContent& panel, float x, float y, float z, float alpha, float panelAlpha);

// The menu pass: the open levels while SCREEN_MENU and [Menu] Visible.
class ScreenMenuDrawer : public Drawer {
public:
    void draw(const RenderContext& ctx) override;
};
ScreenMenuDrawer& screenMenuDrawer();
