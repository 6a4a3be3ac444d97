/*
 * Keeps the drawers of each pass in registration order and runs them, using m_created so that a
 * drawer registered in several passes makes and releases its GL resources once. createResources
 * sets m_live, and releaseResources or clear resets it; while it is set, draw() creates any drawer
 * not yet created just before it draws. In a debug build each draw is bracketed by GL state
 * snapshots, and the first leak for each drawer and pass is kept and printed.
 */
#include <core/render/DrawPasses.h>

#include <foundation/gl/GlStateSnapshot.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// Indexed by DrawPass value, so it must keep the enum's order and count.
constexpr const char* kPassNames[DrawPassCount] = {
    "SpaceFar",
    "SpaceNear",
    "Planetarium",
    "FrameRate",
    "DateTime",
    "ApplicationTitle",
    "VersionInfo",
    "DebugInfo",
    "InfoPanel",
    "PathInfo",
    "NetworkWait",
    "Help",
    "ScreenModeOverlay",
    "Subtitle",
    "ScreenMenu",
    "SelectionPanel",
    "Fade",
    "ZoomButtons",
};

} // namespace

std::string Drawer::name() const
{
    // typeid of *this gives the dynamic type; the demangled buffer is malloc'd and freed below,
    // and on failure the mangled name is kept.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return text;
}

const char* drawPassName(DrawPass pass)
{
    return kPassNames[int(pass)];
}

void DrawPasses::add(DrawPass pass, Drawer* drawer)
{
    // A null pointer is ignored; adding the same drawer twice to one pass makes it draw twice
    // there.
    if (drawer)
        m_passes[int(pass)].push_back(drawer);
}

void DrawPasses::remove(Drawer* drawer)
{
    // Releases only what this drawer made, before it is forgotten.
    if (created(drawer)) {
        drawer->releaseResources();
        std::erase(m_created, drawer);
    }
    for (std::vector<Drawer*>& pass : m_passes)
        std::erase(pass, drawer);
}

void DrawPasses::clear()
{
    for (std::vector<Drawer*>& pass : m_passes)
        pass.clear();
    m_created.clear();
    // Drawers that still hold resources are forgotten without being released.
    m_live = false;
    m_stateLeaks.clear();
}

bool DrawPasses::created(const Drawer* drawer) const
{
    return std::find(m_created.begin(), m_created.end(), drawer) != m_created.end();
}

void DrawPasses::create(Drawer* drawer)
{
    if (created(drawer))
        return;
    m_created.push_back(drawer);
    drawer->createResources();
}

void DrawPasses::createResources()
{
    m_live = true;
    for (const std::vector<Drawer*>& pass : m_passes)
        for (Drawer* drawer : pass)
            create(drawer);
}

void DrawPasses::releaseResources()
{
    for (Drawer* drawer : m_created)
        drawer->releaseResources();
    m_created.clear();
    m_live = false;
}

void DrawPasses::draw(DrawPass pass, const RenderContext& ctx)
{
    // By index, without a copy: a registration made while a frame is drawn may grow the list.
    const std::vector<Drawer*>& drawers = m_passes[int(pass)];
    for (std::size_t i = 0; i < drawers.size(); ++i) {
        Drawer* drawer = drawers[i];
        // This covers drawers added after createResources: they make their resources before their
        // first draw.
        if (m_live)
            create(drawer);
#ifdef NDEBUG
        drawer->draw(ctx);
#else
        drawChecked(pass, drawer, ctx);
#endif
    }
}

void DrawPasses::drawChecked(DrawPass pass, Drawer* drawer, const RenderContext& ctx)
{
    const GlStateSnapshot before = GlStateSnapshot::read();
    drawer->draw(ctx);
    const std::vector<std::string> changed = before.differences(GlStateSnapshot::read());
    if (changed.empty())
        return;
    const std::string where = drawer->name() + " in " + drawPassName(pass) + ": ";
    for (const std::string& known : m_stateLeaks)
        if (known.compare(0, where.size(), where) == 0)
            return;
    m_stateLeaks.push_back(where + joinDifferences(changed));
    std::fprintf(stderr, "Drawing: the GL state changed by the drawer %s\n", m_stateLeaks.back().c_str());
}

DrawPasses& drawPasses()
{
    static DrawPasses passes;
    return passes;
}
