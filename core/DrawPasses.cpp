#include <core/DrawPasses.h>

#include <algorithm>

namespace {

// Indexed by int(pass), so the order must follow the DrawPass values.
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

// Shared drawer lists for each draw pass, in registration order, with m_created naming the drawers
// whose GL resources exist. createResources creates them for all listed drawers and sets m_live;
// after that draw creates a drawer added later on its first draw. A drawer is created at most once
// while it is listed in m_created.
const char* drawPassName(DrawPass pass)
{
    return kPassNames[int(pass)];
}

void DrawPasses::add(DrawPass pass, Drawer* drawer)
{
    // A null drawer is ignored.
    if (drawer)
        m_passes[int(pass)].push_back(drawer);
}

void DrawPasses::remove(Drawer* drawer)
{
    // Resources are released only for a drawer that created them.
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
    // Forgets every drawer without calling releaseResources on them.
    m_created.clear();
    m_live = false;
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
        // A drawer registered after createResources gets its resources here; before it, drawers
        // draw without them.
        if (m_live)
            create(drawer);
        drawer->draw(ctx);
    }
}

DrawPasses& drawPasses()
{
    static DrawPasses passes;
    return passes;
}
