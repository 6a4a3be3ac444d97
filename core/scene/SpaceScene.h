#pragma once
// The core's own parts of the space scene: the Milky Way sphere behind everything, the equatorial
// and galactic coordinate grids with their labels, the ecliptic reference (axes and square around
// the Sun), the scene lights, and the screen a slave shows while it waits for its master. Each is
// a drawer registered in its pass (app/SceneAssembly.cpp); the pure parts are free functions.

#include <core/render/DrawPasses.h>
#include <foundation/Vector3.h>
#include <foundation/gl/FramebufferCopy.h>

#include <cstdint>

struct RenderContext;

// ---- Milky Way ----
// The picture of a MilkyWayType: 1 "milkyway.jpg", 2 "milkyway2.jpg", 3 "milkyway_IR.jpg"; null for
// 0 (none) and any other type.
const char* milkyWayPictureName(int type);
// Opacity of the sphere in space for an eye at `distance` parsecs from the Sun: 1 up to 2000, then
// falling linearly to 0 at 3000.
float milkyWayAlpha(double distance);

// The views the sphere was drawn in over the last frames. The picture in space depends only on its
// view (matrices, viewport), its alpha and its texture: a view seen again is
// drawn once more and copied, and from then on its copy is written back instead of drawing it. Two
// views are kept, so that both eyes of a stereo pair find theirs; a view seen once (the camera
// turning) costs no copy.
struct MilkyWayView {
    double modelview[16] {};
    double projection[16] {};
    int viewport[4] {};
    float alpha = 0.0f;
    uint32_t texture = 0;
    bool operator==(const MilkyWayView&) const = default;
};

enum class MilkyWayStep : uint8_t {
    Draw, // a view not seen in the frame before
    DrawAndKeep, // a view seen again: draw, then copy the result to the slot
    Restore, // the slot's copy is the picture
};

class MilkyWayViews {
public:
    static constexpr int kSlots = 2;
    // The step for the view and the slot it uses.
    MilkyWayStep step(const MilkyWayView& view, int& slot);
    // The slot's copy was made (after DrawAndKeep); Restore follows for its view.
    void kept(int slot);
    // Every view forgotten (new texture, context lost, a copy that failed).
    void forget();

private:
    struct Slot {
        MilkyWayView view;
        bool used = false;
        bool kept = false;
        uint64_t lastUse = 0;
    };
    Slot m_slots[kSlots];
    uint64_t m_clock = 0;
};

class MilkyWaySphere : public Drawer {
public:
    void releaseResources() override;
    // In space: radius half the far distance, faded by the eye's distance from the Sun. The first
    // thing the far pass draws on the cleared frame: the faded picture is written, not blended.
    void draw(const RenderContext& ctx) override;
    // On the ground (the planetarium pass): radius 1, opaque; from its copy as in space.
    void drawPlanetarium(const RenderContext& ctx);
    // The picture is chosen again at the next draw. The sphere notices a change of the Milky Way
    // type (DisplayOptions::milkyWayType) by itself: the option record does not call it.
    void markForReload() { m_reload = true; }
    // Marked, or the type differs from the one the picture was chosen for.
    bool reloadPending() const;
    // Releases the previous texture and loads the picture of the current type ([Performance]
    // TextureReduction). A picture that does not load leaves no texture, with one console message.
    void chooseTexture();
    uint32_t texture() const { return m_texture; }

private:
    // overCleared: the frame below is black, so the picture times alpha is written without blending
    // and the sphere's outer faces are culled (the eye is at its centre).
    void drawSphere(float alpha, double radius, bool overCleared);

    // The picture over the cleared frame, from its copy when the view was seen before. The copy is
    // written back around the pixels of the hidden sky (RenderContext::hiddenSky), when given.
    void drawInSpace(float alpha, double radius, const EyeCone& hidden = {});

    // Whether there is something to draw at this radius (the picture chosen first when pending).
    bool readyToDraw(double radius);

    uint32_t m_texture = 0;
    bool m_reload = true;
    int m_chosenType = -1; // the type of the picture chosen last
    MilkyWayViews m_views;
    FramebufferCopy m_copies[MilkyWayViews::kSlots];
};

// The process-wide sphere (setMilkyWayType marks it for reloading).
MilkyWaySphere& milkyWaySphere();

// ---- Coordinate grids ----
// Colours RGBA.
inline constexpr float kEquatorialGridColor[4] = { 0.5f, 0.4f, 0.4f, 0.8f };
inline constexpr float kGalacticGridColor[4] = { 0.0f, 0.7f, 0.6f, 0.9f };
// The obliquity the equatorial grid is turned by about x, degrees.
inline constexpr double kEquatorialGridTilt = -23.439291111111114;

// The unit coordinate sphere in immediate mode: meridians every 30 degrees pole to pole and
// parallels every 15 degrees of polar angle from 0 to 165, in 2-degree steps.
void drawCoordinateGridList();
// The hour labels "%d^h" (h = 0, 2, .. 22) and the declination labels "%d deg" (d = -90, -75, ..
// 90) of a sphere of `radius`, `size` label units tall.
void drawGridLabels(double radius, double size);

// The equatorial and the galactic grid, each while switched on (the far pass in space; the
// planetarium pass draws them on the sky sphere).
class CoordinateGrids : public Drawer {
public:
    void createResources() override;
    void releaseResources() override;
    void draw(const RenderContext& ctx) override;
    void drawEquatorialGrid(const RenderContext& ctx);
    void drawGalacticGrid(const RenderContext& ctx);
    uint32_t gridList() const;

private:
    void drawGrid(const RenderContext& ctx, const float colour[4], bool galactic);
};

// The grid radius of the view: half the far distance in space (nothing, 0, when that is not
// finite), 1.00005 on the ground.
double gridRadius(const RenderContext& ctx, bool space);

// ---- Ecliptic reference ----
// Opacity of the axes and square for e = (AU / view width) x 100: none (0) below 0.1, rising as
// (e - 0.1) x 2.5 up to 0.5, else 1.
float eclipticAlpha(double e);

// While the ecliptic grid is switched on: in space the axes (+x twice as wide) out to 100 AU and a
// square of side 200 AU around the Sun; on the ground a yellow circle of 72 points.
class EclipticReference : public Drawer {
public:
    void draw(const RenderContext& ctx) override;
};

// ---- Lights ----
// Graphics start-up: light 0 on (ambient black, diffuse white, specular 0.5), smooth shading,
// light 1 off (ambient and diffuse 0.5, directional along +z), light 2 off (ambient 0.55, diffuse
// 0.99, at the origin).
void initSceneLights();
// Light 0 becomes directional from 0.6 right - forward of the context's camera (in the current
// model-view frame): objects lit from slightly right of the viewer.
Vector3d sceneLightDirection(const RenderContext& ctx);
void setupLights(const RenderContext& ctx);

// ---- Panel palettes ----
struct PanelPalette {
    float colors[5][4];
};
// The active and inactive palettes of the text panels (the inactive one is the active one with its
// colour channels times 0.4).
const PanelPalette& panelPalette(bool active);
// Start-up: both palettes to their defaults.
void setDefaultColors();

// ---- Network wait screen ----
// "Waiting for connection..." centred on the screen: one unit up in red for the left eye, down in
// green for the right eye, in the current colour otherwise.
void drawNetworkWaitScreen();
