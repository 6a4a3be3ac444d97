#pragma once
// The drawing contract: drawers, and the ordered passes of a frame in which they draw.
//
// A drawer draws one thing of the scene from the render context of its pass. It reads computed
// state and draws; it never advances time and never changes the scene state (time is applied before
// the first pass, and the scene state changes only through its setters). It makes its GL resources
// in createResources (with the view's context current; foundation/gl/GlObjects.h owns them) and
// lets them go in releaseResources, and it leaves the GL state as it found it
// (foundation/gl/GlScopes.h).
//
// Subsystems register their drawers at start-up, in one place (app/SceneAssembly.cpp):
//
//     drawPasses().add(DrawPass::SpaceFar, &stars);    // stars of the far pass
//     drawPasses().add(DrawPass::SpaceNear, &stars);   // and of the near pass (ctx.nearPass = 1)
//
// Within a pass, drawers draw in the order they were registered; the core includes none of their
// headers. A drawer may be registered in several passes; it makes and releases its resources once.

#include <core/render/RenderContext.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The passes in drawing order (core/frame/FrameDrawing.h draws them).
enum class DrawPass : uint8_t {
    // --- The 3-D scene, by camera mode ---
    // In space (CAMERA_HIPPARCOS): the far pass, view volume [MidZ, FarZ] (Milky Way, stars, grids,
    // constellations, trajectories, galaxies, orbit lines, scene objects), then, after the depth
    // buffer is cleared, the near pass [NearZ, MidZ] (galaxies, clusters, stars and their labels,
    // small bodies, spacecraft, scene objects, orbit lines, the ecliptic, scales, the path).
    SpaceFar = 0,
    SpaceNear,
    // On the ground (CAMERA_PLANETARIUM): the planetarium pass.
    Planetarium,
    // --- The information overlays of the scene, in this order ---
    FrameRate,
    DateTime,
    ApplicationTitle,
    VersionInfo,
    DebugInfo,
    InfoPanel,
    PathInfo,
    NetworkWait,
    Help,
    // --- The overlays of the frame composition, in this order ---
    ScreenModeOverlay, // by screen mode: setup display, pointer, titles, image screen, chart screen
    Subtitle,
    ScreenMenu,
    SelectionPanel,
    Fade,
    // --- Last: once per painted frame, after the composition (of both eyes of a stereo pair) ---
    ZoomButtons,
};
inline constexpr int DrawPassCount = int(DrawPass::ZoomButtons) + 1;
// The name of a pass ("SpaceFar", ...), for messages.
const char* drawPassName(DrawPass pass);

class Drawer {
public:
    virtual ~Drawer() = default;
    // Makes the drawer's GL resources; the view's context is current.
    virtual void createResources() { }
    // Lets them go; the view's context is current.
    virtual void releaseResources() { }
    // Draws from the context of the pass: its frustum, nearPass flag and the matrices the pass set.
    virtual void draw(const RenderContext& ctx) = 0;
    // What it draws, for messages: its class name unless it says more.
    virtual std::string name() const;
};

// The drawers of every pass (not owned: a drawer outlives its registration).
class DrawPasses {
public:
    // Appends the drawer to the pass. When the resources of the passes exist already, the drawer
    // makes its own before it first draws.
    void add(DrawPass pass, Drawer* drawer);
    // Takes the drawer out of every pass, releasing its resources first when it made them (so the
    // view's context must then be current).
    void remove(Drawer* drawer);
    // No drawer left and no state leak kept (their resources are not released: release them first).
    void clear();
    const std::vector<Drawer*>& drawers(DrawPass pass) const { return m_passes[int(pass)]; }

    // Every registered drawer makes its resources (start-up), or lets them go (shutdown), once.
    void createResources();
    void releaseResources();
    bool hasResources() const { return m_live; }

    // Every drawer of the pass draws with ctx, in registration order. In a debug build the GL
    // state is read before and after each drawer (foundation/gl/GlStateSnapshot.h): the first
    // change a drawer leaves in a pass is kept in stateLeaks() and written to the standard error
    // ("Drawing: the GL state changed by the drawer <name> in <pass>: <what differs>").
    void draw(DrawPass pass, const RenderContext& ctx);
    // The state changes drawers left behind ("<name> in <pass>: <what differs>"), one for each
    // drawer and pass; empty in a release build.
    const std::vector<std::string>& stateLeaks() const { return m_stateLeaks; }

private:
    void drawChecked(DrawPass pass, Drawer* drawer, const RenderContext& ctx);
    bool created(const Drawer* drawer) const;
    void create(Drawer* drawer);

    std::array<std::vector<Drawer*>, DrawPassCount> m_passes;
    std::vector<Drawer*> m_created;
    bool m_live = false;
    std::vector<std::string> m_stateLeaks;
};

// The process-wide passes (GUI thread).
DrawPasses& drawPasses();
