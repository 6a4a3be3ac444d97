#pragma once
// The screen rectangles of the selectable things drawn in the current frame, each with the target
// it stands for, and the current selection. Drawers register rectangles while they draw (cleared
// before every frame); the mouse finds the first rectangle under the pointer and makes its target
// the selection, which drawers highlight.
//
// Rectangles are in window pixels of the viewport, y counted downward from its top. Kinds are
// TargetKinds and indices the catalogue keys of TargetRegistry.h. Registering and finding happen
// only while selecting is on (isSelecting). GUI thread only.

#include <core/registries/TargetRegistry.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct RenderContext;

// Selection modes (Lua vln.SELECT_NONE, vln.SELECT_MOUSEOVER, vln.SELECT_MOUSECLICK).
inline constexpr int SELECT_NONE = 0;
inline constexpr int SELECT_MOUSEOVER = 1;
inline constexpr int SELECT_MOUSECLICK = 2;

struct PickEntry {
    int32_t kind = TARGET_NONE;
    int32_t index = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool contains(float px, float py) const
    {
        return x <= px && px <= x + width && y <= py && py <= y + height;
    }
};

class PickRegistry {
public:
    static PickRegistry& instance();

    // --- Selection mode and the held left button ---
    int selectMode() const { return m_selectMode; }
    // Stored unchanged (no range check).
    void setSelectMode(int mode) { m_selectMode = mode; }
    void pressButton() { m_buttonHeld = true; }
    void releaseButton() { m_buttonHeld = false; }
    // Never in SELECT_NONE; in SELECT_MOUSECLICK while the left button is held; always in
    // SELECT_MOUSEOVER and in any other mode.
    bool isSelecting() const;

    // --- The frame's rectangles ---
    // No entries, no name rectangle; the selection stays.
    void clear();
    // {kind, index, x, y, width + 1, height + 1}.
    void add(int kind, int index, float x, float y, float width, float height);
    // The square of half-size r around (cx, cy): {cx - r, cy - r, 2r + 1, 2r + 1}.
    void addSquare(int kind, int index, float cx, float cy, float r);
    // Projects (x, y, z) with the context's pass matrices and viewport; when it is in front of the
    // eye and the far plane, a square of half-size r x ScreenW / 180 pixels around it.
    void addProjectedPoint(
        int kind, int index, const RenderContext& ctx, double x, double y, double z, float r);
    // The same with the half-size of a sphere of that radius (model units) seen there; nothing when
    // the length of one pixel there is not positive and finite.
    void addProjectedSphere(
        int kind, int index, const RenderContext& ctx, double x, double y, double z, double radius);
    // A label box of width x height pixels to the right of and above the projected point, `margin`
    // pixels away from it.
    void addProjectedWithContext(int kind, int index, const RenderContext& ctx, double x, double y, double z,
        float width, float height, float margin);
    // A label text that ends at the origin of the current GL model-view matrix: the rectangle from
    // the origin back by the text's width and up by its height (sx, sy: the text's extent in the
    // model-view's units). Needs a current GL context.
    void addProjectedOrigin(int kind, int index, const RenderContext& ctx, float sx, float sy);
    // The same with a given model-view matrix (column-major).
    void addProjectedOriginWith(
        int kind, int index, const RenderContext& ctx, const double modelview[16], float sx, float sy);
    // The one rectangle registered by target name, tried after every other: a later call replaces
    // it. Nothing when the name resolves to no target.
    void addByName(std::string_view name, float x, float y, float width, float height);

    int entryCount() const { return int(m_count); }
    const PickEntry& entryAt(int i) const { return m_entries[std::size_t(i)]; }
    // Room of the entry array (10000 at start, growing by half when full, never shrinking).
    std::size_t capacity() const { return m_entries.size(); }

    // --- Finding and the selection ---
    // The target of the first rectangle (in registration order) that contains the point, else of
    // the name rectangle, else no target; no target while selecting is off.
    TargetRef findAt(float x, float y) const;
    // selection = findAt (possibly no target); requests a redraw.
    void pickAt(float x, float y);
    // selection = target; requests a redraw.
    void select(const TargetRef& target);
    bool isSelected(int kind, int index) const
    {
        return m_selection.kind() == kind && m_selection.index() == index;
    }
    TargetRef selection() const { return m_selection; }

    // Everything back to the start: no entries, no selection, mode mouse-over, button released.
    void reset();

private:
    PickRegistry();
    void append(const PickEntry& entry);

    std::vector<PickEntry> m_entries; // the first m_count are this frame's
    std::size_t m_count = 0;
    PickEntry m_named;
    TargetRef m_selection;
    int m_selectMode = SELECT_MOUSEOVER;
    bool m_buttonHeld = false;
};
