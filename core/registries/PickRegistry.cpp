/*
 * Implements the pick registry as one function-local singleton. Drawers call the add methods
 * during a frame; each returns at once unless isSelecting holds. The projected variants project
 * model points through the pass matrices into window pixels, turn y to count down from the
 * viewport top, and append a rectangle. findAt scans the stored rectangles in registration order
 * and falls back to the single name rectangle; pickAt and select store the result and request a
 * redraw. clear only rewinds the count, so the entry vector's room is reused from frame to frame.
 */
#include <core/registries/PickRegistry.h>

#include <core/model/SceneRedraw.h>
#include <core/model/ScreenConfig.h>
#include <core/render/RenderContext.h>
#include <core/render/WindowProjection.h>

#include <cmath>

#include <GL/gl.h>

namespace {

// Room allocated at construction and by reset; append grows past it by half, e.g. 10000 full slots
// become 15000, then 22500.
constexpr std::size_t kInitialRoom = 10000;

// ScreenW / 180: pixels of a hit square per unit of its size.
float squareScale()
{
    // Scales with the screen width, e.g. a ScreenW of 1800 gives 10 pixels per unit, so r = 2
    // becomes a half-size of 20 pixels.
    return screenConfig().geometry().screenW / 180.0f;
}

bool projectWithPass(const RenderContext& ctx, const Vector3d& p, WindowPoint& w)
{
    // Projects with the pass's own model-view, projection and viewport; isInFront turns a failed
    // projection, or a point behind the eye or beyond the far plane, into false.
    return isInFront(projectToWindow(p, ctx.modelview, ctx.projection, ctx.viewport, w), w);
}

} // namespace

PickRegistry& PickRegistry::instance()
{
    static PickRegistry registry;
    return registry;
}

PickRegistry::PickRegistry()
    : m_entries(kInitialRoom)
{
}

bool PickRegistry::isSelecting() const
{
    // In mouse-click mode nothing is registered or found while the button is up, so findAt then
    // answers no target.
    return m_selectMode != SELECT_NONE && (m_selectMode != SELECT_MOUSECLICK || m_buttonHeld);
}

void PickRegistry::clear()
{
    // The vector keeps its size, so the next frame's appends overwrite old entries without
    // allocating.
    m_count = 0;
    m_named.kind = TARGET_NONE;
}

void PickRegistry::append(const PickEntry& entry)
{
    // The vector is resized rather than reserved because append writes by index into existing
    // slots.
    if (m_count == m_entries.size())
        m_entries.resize(m_entries.size() + m_entries.size() / 2);
    m_entries[m_count++] = entry;
}

void PickRegistry::add(int kind, int index, float x, float y, float width, float height)
{
    if (!isSelecting())
        return;
    // One pixel is added to each extent so that a zero-size rectangle still covers its pixel: x 5
    // with width 0 contains 5 up to 6.
    append({ kind, index, x, y, width + 1.0f, height + 1.0f });
}

void PickRegistry::addSquare(int kind, int index, float cx, float cy, float r)
{
    add(kind, index, cx - r, cy - r, 2.0f * r, 2.0f * r);
}

void PickRegistry::addProjectedPoint(
    int kind, int index, const RenderContext& ctx, double x, double y, double z, float r)
{
    WindowPoint w;
    if (!isSelecting() || !projectWithPass(ctx, Vector3d(x, y, z), w))
        return;
    // Window y from the projection counts up from the bottom; subtracting it from the viewport
    // height makes it count down from the top, as rectangles do.
    addSquare(kind, index, float(w.x), float(ctx.viewportHeight - w.y), r * squareScale());
}

void PickRegistry::addProjectedSphere(
    int kind, int index, const RenderContext& ctx, double x, double y, double z, double radius)
{
    WindowPoint w;
    const Vector3d p(x, y, z);
    if (!isSelecting() || !projectWithPass(ctx, p, w))
        return;
    // The length in model units of one pixel at the point's depth.
    WindowPoint right = w;
    // Unprojects the point one pixel to the right at the same depth; the model distance between
    // the two is the length of one pixel there.
    right.x += 1.0;
    Vector3d q;
    if (!unprojectFromWindow(right, ctx.modelview, ctx.projection, ctx.viewport, q))
        return;
    const double pixel = (q - p).length();
    if (!std::isfinite(pixel) || !(pixel > 0.0))
        return;
    // E.g. radius 0.5 with a pixel of 0.01 model units and squareScale 10 gives a half-size of 0.5
    // / 0.01 x 10 = 500 pixels.
    const double half = radius / pixel * double(squareScale());
    if (!std::isfinite(half))
        return;
    addSquare(kind, index, float(w.x), float(ctx.viewportHeight - w.y), float(half));
}

void PickRegistry::addProjectedWithContext(int kind, int index, const RenderContext& ctx, double x, double y,
    double z, float width, float height, float margin)
{
    WindowPoint w;
    if (!isSelecting() || !projectWithPass(ctx, Vector3d(x, y, z), w))
        return;
    // x moves right by the margin; y is the point's top-down y less the height and margin, so the
    // box sits above the point.
    add(kind, index, float(w.x) + margin, float(ctx.viewportHeight - w.y) - height - margin, width, height);
}

void PickRegistry::addProjectedOrigin(int kind, int index, const RenderContext& ctx, float sx, float sy)
{
    if (!isSelecting())
        return;
    double modelview[16];
    // Reads the model-view from the current GL state, so a GL context must be current.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    addProjectedOriginWith(kind, index, ctx, modelview, sx, sy);
}

void PickRegistry::addProjectedOriginWith(
    int kind, int index, const RenderContext& ctx, const double modelview[16], float sx, float sy)
{
    if (!isSelecting())
        return;
    WindowPoint o;
    WindowPoint u;
    // The origin and (1, 1, 0) are projected; their window offset is the size of one model-view
    // unit in pixels, and sx, sy turn it into the text's width and height.
    if (!isInFront(projectToWindow(Vector3d(0, 0, 0), modelview, ctx.projection, ctx.viewport, o), o))
        return;
    if (!projectToWindow(Vector3d(1, 1, 0), modelview, ctx.projection, ctx.viewport, u) || !(u.clipW > 0.0))
        return;
    const float w = float(u.x - o.x) * sx;
    const float h = float(u.y - o.y) * sy;
    // The rectangle starts one width left of the origin and one height above it, so it ends at the
    // origin.
    add(kind, index, float(o.x) - w, float(ctx.viewportHeight - o.y) - h, w, h);
}

void PickRegistry::addByName(std::string_view name, float x, float y, float width, float height)
{
    if (!isSelecting())
        return;
    int kind = TARGET_NONE;
    int32_t key = 0;
    // An unknown name leaves any earlier name rectangle in place.
    if (!TargetRegistry::instance().resolveKey(name, kind, key))
        return;
    m_named = { kind, key, x, y, width + 1.0f, height + 1.0f };
}

TargetRef PickRegistry::findAt(float x, float y) const
{
    if (!isSelecting())
        return TargetRef();
    // The first match wins, so where rectangles overlap the earlier registered one is picked.
    for (std::size_t i = 0; i < m_count; ++i)
        if (m_entries[i].contains(x, y))
            return TargetRegistry::instance().targetAt(m_entries[i].kind, m_entries[i].index);
    if (m_named.kind != TARGET_NONE && m_named.contains(x, y))
        return TargetRegistry::instance().targetAt(m_named.kind, m_named.index);
    return TargetRef();
}

void PickRegistry::pickAt(float x, float y)
{
    m_selection = findAt(x, y);
    requestSceneRedraw();
}

void PickRegistry::select(const TargetRef& target)
{
    m_selection = target;
    requestSceneRedraw();
}

void PickRegistry::reset()
{
    clear();
    // Unlike clear, drops any growth by refilling the vector to the initial room.
    m_entries.assign(kInitialRoom, PickEntry());
    m_selection = TargetRef();
    m_selectMode = SELECT_MOUSEOVER;
    m_buttonHeld = false;
}
