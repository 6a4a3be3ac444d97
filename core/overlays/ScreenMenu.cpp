/*
 * Runs the stack of open menu levels over a tree of ScreenMenuNode items, defers the tree's
 * destructions while holds live, and draws the levels as stacked panels. A node's destructor calls
 * forget, which closes its level and every level above. A single process-wide counter tracks
 * holds, and destroyHeldMenuObject queues destructions until the outermost hold ends. Drawing
 * reads every level into MenuPanelContent under a hold and only then draws, because the check
 * expressions it evaluates may change the tree.
 */
#include <core/overlays/ScreenMenu.h>

#include <core/model/Fades.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/render/LabelFont.h>
#include <core/render/RoundedPanel.h>
#include <core/render/TextLine.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

ScreenMenuNode::~ScreenMenuNode()
{
    // The node is removed from the open levels and from the reported list before its memory goes,
    // so neither keeps a dangling pointer.
    screenMenuStack().forget(this);
}

// ---- Holding the tree ----

namespace {

// The number of live holds; only the end of the outermost one runs the queued destructions.
int holds = 0;

std::vector<std::function<void()>>& heldDestructions()
{
    static auto* pending = new std::vector<std::function<void()>>; // to exit, like the stack
    return *pending;
}

} // namespace

ScreenMenuHold::ScreenMenuHold()
{
    ++holds;
}

ScreenMenuHold::~ScreenMenuHold()
{
    // An inner hold's end runs nothing.
    if (--holds > 0)
        return;
    // A destruction may run Lua's collector (never a command), and so hand over more: take the
    // list first, until it stays empty.
    while (!heldDestructions().empty()) {
        // Taking the list out before running it keeps the running loop apart from entries added
        // meanwhile; clear() makes the moved-from vector surely empty for them.
        std::vector<std::function<void()>> now = std::move(heldDestructions());
        heldDestructions().clear();
        for (auto& destroy : now)
            destroy();
    }
}

bool ScreenMenuHold::held()
{
    return holds > 0;
}

void destroyHeldMenuObject(std::function<void()> destroy)
{
    // Queued destructions run in the order they arrived.
    if (holds > 0)
        heldDestructions().push_back(std::move(destroy));
    else
        destroy();
}

// ---- The stack ----

void ScreenMenuStack::openRoot()
{
    // Reopening drops any open levels; with no root source, or a null root, the stack stays empty.
    m_levels.clear();
    if (ScreenMenuNode* root = m_root ? m_root() : nullptr)
        m_levels.push_back(root);
}

void ScreenMenuStack::popLevel()
{
    if (!m_levels.empty())
        m_levels.pop_back();
}

void ScreenMenuStack::clearLevels()
{
    m_levels.clear();
}

ScreenMenuNode* ScreenMenuStack::highlightedChild() const
{
    if (m_levels.empty())
        return nullptr;
    const ScreenMenuNode* front = m_levels.back();
    // menuChild returns null outside the child range, so an out-of-range highlight yields null.
    return front->menuChild(front->menuCurrentIndex());
}

bool ScreenMenuStack::pushSubmenu(ScreenMenuNode* child)
{
    // Only an item with no action and at least one child is a submenu; false lets enterItem try
    // the item's action.
    if (child->menuHasAction() || child->menuChildCount() == 0)
        return false;
    m_levels.push_back(child);
    // The highlight starts at the first row each time the submenu is entered.
    child->setMenuCurrentIndex(0);
    return true;
}

bool ScreenMenuStack::enterItem()
{
    const ScreenMenuHold hold; // the command may clear or replace the menu it was chosen from
    ScreenMenuNode* child = highlightedChild();
    if (!child)
        return false;
    if (pushSubmenu(child))
        return true;
    // An item with neither action nor children does nothing, and an action also returns false,
    // since no level was pushed.
    if (child->menuHasAction())
        child->menuTrigger();
    return false;
}

void ScreenMenuStack::enterSubmenu()
{
    if (ScreenMenuNode* child = highlightedChild())
        pushSubmenu(child);
}

bool ScreenMenuStack::selectItem(int n)
{
    // n is checked against the front level: with 3 children only 0..2 are accepted.
    if (m_levels.empty() || n < 0 || n >= m_levels.back()->menuChildCount())
        return false;
    m_levels.back()->setMenuCurrentIndex(n);
    return true;
}

int ScreenMenuStack::currentIndex() const
{
    // With no open level both the index and the child count read 0.
    return m_levels.empty() ? 0 : m_levels.back()->menuCurrentIndex();
}

int ScreenMenuStack::childCount() const
{
    return m_levels.empty() ? 0 : m_levels.back()->menuChildCount();
}

void ScreenMenuStack::forget(const ScreenMenuNode* node)
{
    // Every occurrence of the node is removed from the reported list.
    std::erase(m_reported, node);
    const auto it = std::find(m_levels.begin(), m_levels.end(), node);
    if (it == m_levels.end())
        return;
    // Everything from the node's level up is closed: with levels [root, A, B] and A destroyed,
    // [root] remains.
    m_levels.erase(it, m_levels.end());
    // An emptied stack returns to the scene only while the menu screen is shown.
    if (m_levels.empty() && screenModes().screenMode == SCREEN_MENU)
        setScreenMode(SCREEN_SCENE);
}

bool ScreenMenuStack::reportCheckFailure(const ScreenMenuNode* node)
{
    // True means the failure was already reported and nothing is printed; each node is reported
    // once until it is forgotten.
    if (std::find(m_reported.begin(), m_reported.end(), node) != m_reported.end())
        return true;
    m_reported.push_back(node);
    std::fprintf(stderr, "On-screen menu: the check of \"%s\" does not run; shown unchecked\n",
        node->menuTitle().c_str());
    return false;
}

ScreenMenuStack& screenMenuStack()
{
    // Never destroyed: menu nodes may go after the statics at exit, and tell the stack.
    static ScreenMenuStack* stack = new ScreenMenuStack;
    return *stack;
}

// ---- Drawing ----

float menuLevelAlpha(int i, int n, float u, float behindAlpha, float fadingRate)
{
    // With behindAlpha 0.5 and fadingRate 4 at u = 1, n = 3: level 2 gets 1, level 1 gets 0.5 and
    // level 0 gets 0.5 x 0.75 = 0.375; at u = 0 levels 1 and 0 keep 1 and 0.5, the alphas they had
    // before the front level opened.
    float alpha;
    if (i == n - 1) {
        alpha = u;
    } else {
        const float e = i == n - 2 ? 1.0f : behindAlpha * (1.0f - float(n - i - 3) / fadingRate);
        alpha = u * behindAlpha * (1.0f - float(n - i - 2) / fadingRate) + (1.0f - u) * e;
    }
    return std::clamp(alpha, 0.0f, 1.0f);
}

bool menuHasCheckColumn(const ScreenMenuNode& item)
{
    // Null children are skipped.
    for (int i = 0; i < item.menuChildCount(); ++i) {
        const ScreenMenuNode* child = item.menuChild(i);
        if (child && child->menuHasAction() && child->menuCheckable())
            return true;
    }
    return false;
}

void menuPanelTransform(float angle)
{
    loadOverlayFrame();
    glRotatef(angle - screenModes().menuAngle, 0.0f, 1.0f, 0.0f);
    // The panels sit 1.2 x ScreenZ along negative z in the turned frame.
    glTranslatef(0.0f, 0.0f, -1.2f * screenConfig().geometry().screenZ);
}

void menuPanelFrame(float angle, float dx, float dy)
{
    const Settings::Menu& m = settings().menu;
    const float screenW = screenConfig().geometry().screenW;
    // With ScreenW 2 and TextSize 1 the scale is 0.11, so the panel's text units become 0.11 of
    // the view frame.
    const float s = screenW * 0.055f * m.textSize;
    menuPanelTransform(angle);
    glTranslatef(dx * screenW, dy * screenW, 0.0f);
    glRotatef(m.rotateAngle, 0.0f, 1.0f, 0.0f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The scale comes last, so the dx and dy offsets above stay in screen widths whatever the text
    // size.
    glScalef(s, s, s);
}

namespace {

void color(const Vector3f& c, float alpha)
{
    glColor4f(c.x, c.y, c.z, alpha);
}

// The marks, in the row's unit square.
void drawDiamond(float a)
{
    glBegin(GL_POLYGON);
    glVertex2f(0.5f, 0.5f + a / 2);
    glVertex2f(0.5f - a / 2, 0.5f);
    glVertex2f(0.5f, 0.5f - a / 2);
    glVertex2f(0.5f + a / 2, 0.5f);
    glEnd();
}

void drawArrow(float a)
{
    // A right-pointing arrow with its tip at 0.78 a; k = 0.1 a sets the width of the notched
    // stroke.
    const float k = 0.1f * a;
    glBegin(GL_POLYGON);
    glVertex2f(0.78f * a - 2 * k, 0.5f);
    glVertex2f(-k, 0.5f - a / 2 + k);
    glVertex2f(0.0f, 0.5f - a / 2);
    glVertex2f(0.78f * a, 0.5f);
    glVertex2f(0.0f, 0.5f + a / 2);
    glVertex2f(-k, 0.5f + a / 2 - k);
    glEnd();
}

} // namespace

MenuPanelContent readMenuPanel(ScreenMenuNode& item)
{
    MenuPanelContent panel;
    panel.title = item.menuTitle();
    panel.highlighted = item.menuCurrentIndex();
    panel.checkColumn = menuHasCheckColumn(item);
    // What the level holds first, then the checks of its actions: a check may take children out of
    // the level, which live on (held) until the panel is drawn.
    std::vector<ScreenMenuNode*> checkable; // by row
    const int count = item.menuChildCount();
    for (int i = 0; i < count; ++i) {
        ScreenMenuNode* child = item.menuChild(i);
        // A null child adds no row.
        if (!child)
            continue;
        const bool action = child->menuHasAction();
        // Any child without an action is marked as a submenu, childless ones included.
        panel.rows.push_back({ child->menuTitle(), !action, false });
        // One entry per row, so checkable[row] and panel.rows[row] stay aligned.
        checkable.push_back(action && child->menuCheckable() ? child : nullptr);
    }
    for (size_t row = 0; row < checkable.size(); ++row) {
        if (!checkable[row])
            continue;
        const ScreenMenuNode::Check check = checkable[row]->menuChecked();
        if (check == ScreenMenuNode::Check::Failed)
            screenMenuStack().reportCheckFailure(checkable[row]);
        // A failed check leaves the row unchecked.
        panel.rows[row].checked = check == ScreenMenuNode::Check::Checked;
    }
    return panel;
}

void drawMenuPanel(const MenuPanelContent& panel, float x, float y, float z, float alpha, float panelAlpha)
{
    const Settings::Menu& m = settings().menu;
    glTranslatef(x, -y, z);

    float w = 0.0f, h = 0.0f;
    measureLabelText(panel.title, w, h);
    // The title line counts 1.1 times its height, plus a 0.5 gap; w becomes the widest text and h
    // the sum of the heights.
    const float t = h * 1.1f;
    h = t + 0.5f;
    for (const MenuPanelContent::Row& row : panel.rows) {
        float cw = 0.0f, ch = 0.0f;
        measureLabelText(row.title, cw, ch);
        if (row.submenu)
            cw += 1.1f;
        w = std::max(w, cw);
        h += ch;
    }
    const float c = panel.checkColumn ? 1.0f : 0.0f;
    const float y1 = -t - 0.4f;
    // The width adds the check column (1 unit) and 0.4-unit margins on each side.
    drawRoundedPanel(c + w + 0.8f, h + 0.8f, m.cornerR, panelAlpha, panel.highlighted, y1 - 0.5f);

    glLineWidth(1.0f);
    glTranslatef(0.4f, y1, 0.0f);
    {
        GlMatrixScope titleMatrix;
        color(m.titleColor, alpha);
        glScalef(1.1f, 1.1f, 1.1f);
        drawLabelText(panel.title);
    }
    // The first row starts 1.35 units below the title.
    glTranslatef(0.0f, -1.35f, 0.0f);

    if (panel.checkColumn) {
        {
            // The marks are drawn in their own matrix, so the titles start again at the first row,
            // one unit to the right.
            GlMatrixScope checks;
            for (const MenuPanelContent::Row& row : panel.rows) {
                if (row.checked) {
                    GlMatrixScope mark;
                    glTranslatef(0.0f, m.triangleDy - 0.15f, 0.0f);
                    color(m.selectColor, alpha);
                    drawDiamond(0.6f);
                }
                // Each row is one unit below the previous one, matching the title loop below.
                glTranslatef(0.0f, -1.0f, 0.0f);
            }
        }
        glTranslatef(1.0f, 0.0f, 0.0f);
    }

    for (size_t i = 0; i < panel.rows.size(); ++i) {
        const MenuPanelContent::Row& row = panel.rows[i];
        {
            GlMatrixScope matrix;
            const bool selected = int(i) == panel.highlighted;
            const Vector3f& rowColor = selected ? m.selectColor : m.textColor;
            if (selected)
                glTranslatef(0.0f, 0.0f, 0.1f);
            color(rowColor, alpha);
            drawLabelText(row.title);
            if (row.submenu) {
                glTranslatef(0.5f, m.triangleDy - 0.15f, 0.0f);
                // The arrow is drawn at 70% of the row's colour.
                color(rowColor * 0.7f, alpha);
                drawArrow(0.6f);
            }
        }
        glTranslatef(0.0f, -1.0f, 0.0f);
    }
}

void drawScreenMenus(std::vector<ScreenMenuNode*> levels, float x0, float y0, float z0)
{
    if (levels.empty())
        return;
    // Every level read before any is drawn, the tree held until the last panel is drawn: the checks
    // may change the stack (levels is a copy) and the tree.
    const ScreenMenuHold hold;
    std::vector<MenuPanelContent> panels;
    panels.reserve(levels.size());
    for (ScreenMenuNode* level : levels)
        panels.push_back(readMenuPanel(*level));

    const Settings::Menu& m = settings().menu;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    menuPanelFrame(m.posAngle, -0.5f, 0.5f);

    const int n = int(panels.size());
    // The fade is clamped before use, so levels never get out-of-range weights from it.
    const float u = std::clamp(menuFadeValue(), 0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        const float alpha = menuLevelAlpha(i, n, u, m.behindAlpha, m.fadingRate);
        // The front level starts 1 back in depth at u = 0 and slides forward to its place as u
        // reaches 1.
        const float b = i == n - 1 ? -(1.0f - u) : 0.0f;
        GlMatrixScope level;
        // Each deeper level moves 0.8 units right and down, and 0.5 units along z.
        drawMenuPanel(
            panels[size_t(i)], x0 + 0.8f * i, y0 + 0.8f * i, (i + b) * 0.5f + z0, alpha, m.bgAlpha * alpha);
    }
}

void ScreenMenuDrawer::draw(const RenderContext&)
{
    if (screenModes().screenMode != SCREEN_MENU || !settings().menu.visible)
        return;
    // The levels are copied into the parameter, so changes to the stack made by the checks leave
    // the drawn list as it was.
    drawScreenMenus(screenMenuStack().levels(), 0.5f, 0.5f, 0.0f);
}

ScreenMenuDrawer& screenMenuDrawer()
{
    static ScreenMenuDrawer drawer;
    return drawer;
}
