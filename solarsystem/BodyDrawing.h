#pragma once
// The drawing of the Sun, the planets and the satellites: in the space view one body at a time as
// the scene-object registry asks for it, on the ground (PlanetariumPass.h) and in the charts; the
// Earth's layers (relief or globe, city lights, glint, atmosphere, clouds, the Moon's shadow), the
// Sun's sphere, point and glare, the daytime sky dome and the eclipse shadows; the bodies' textures
// and their registration with the registries. The formulas the drawers follow are in
// BodyFormulas.h. This header includes no body record (the core's look-ups include it).
//
// Positions are scene units (parsecs) relative to the eye unless a comment says otherwise. Every
// drawer runs on the GUI thread with the view's context current and restores the state it changes.

#include <foundation/Vector3.h>

#include <functional>
#include <memory>
#include <string>

class BlackTexelMask;
class Planet;
class PlanetList;
struct SolarSystemModel;
class SatelliteList;
class SolarSystem;
class TerrainRelief;
struct RenderContext;
// The drawer's scratch buffers and caches (BodyLayerBuffers.h) the drawing below fills.
struct BodyLayerBuffers;
struct EclipseShadowBuffers;
struct SkyDomeCache;
struct SkyDomeColours;
class SkyLight;
class SkyScreenGrid;

// --- Textures ---
// The texture names of the Sun and the Earth's layers; -1 where none was requested.
struct BodyTextures {
    int sun = -1;
    int earthDetail[3] = { -1, -1, -1 }; // "earth_japan.png", "earth_hawaii.png", "earth_chile.png"
    int cloud = -1;
    int lights = -1;
    int specular = -1;
    // Where the city lights', clouds' and ocean mask's textures are black: their layers are drawn
    // only over the rest. Each follows its texture's picture (stand-in or full); made with the
    // texture's request.
    std::shared_ptr<BlackTexelMask> lightsMask;
    std::shared_ptr<BlackTexelMask> cloudMask;
    std::shared_ptr<BlackTexelMask> specularMask;
};
BodyTextures& bodyTextures();
// Requests the texture of every body of the model from the texture cache (each file is read on its
// worker thread and shows on the body once uploaded), showing the progress messages; then the
// Earth's detail textures and the reliefs' default textures. GL context current.
void loadPlanetTextures(SolarSystemModel& model, const std::function<void(const char*)>& message);
// A planet's texture and ring texture (true when its texture got a name); every satellite's texture.
bool loadTextures(Planet& planet);
void loadSatelliteTextures(SatelliteList& satellites);
// The Earth's texture becomes its relief's default texture and the three regional textures are
// given to their tiles; nothing while the relief is not loaded. Mars's relief takes Mars's texture.
void assignEarthDetailTextures(SolarSystemModel& model);
// Tells the texture cache that the body texture id (-1: none) is drawn on a sphere of `radius`
// (current object units, at the modelview's origin) this frame, so that it holds its full picture
// when drawn large. usePlanetTextures does it for a planet's map and, for the Earth, its cloud,
// lights and specular layers.
void useBodyTexture(int id, double radius);
void usePlanetTextures(const Planet& planet, double radius);

// --- Topography ---
// Reads "earth_topo.dat" and "mars_topo.dat" (full paths) on a worker thread, for the model's reliefs.
void startTopographyLoading(
    SolarSystemModel& model, const std::string& earthPath, const std::string& marsPath);
// GUI thread, each frame: once both are read, moves them into the Earth's and Mars's reliefs (Mars
// turned by 180 degrees of longitude), applies the amplification step and gives the Earth its
// detail textures; true when it did.
bool installLoadedTopography(SolarSystemModel& model);
// Waits for the reading and installs (tests, the end of start-up when asked).
void finishTopographyLoading(SolarSystemModel& model);
// GUI thread, each frame: a relief not drawn for a few seconds gives back its meshes and the
// resident pages of its file (TerrainReliefDrawer::releaseIfIdle).
class TerrainReliefDrawer;
void releaseIdleTopography(TerrainReliefDrawer& earth, TerrainReliefDrawer& mars);

// --- Start-up ---
// The Sun, nine planet slots and every satellite as scene objects with their name labels; then the
// asteroid-belt label and the Oort cloud's objects.
void registerSolarSystemObjects(const SolarSystemModel& model);
// The look-ups of the Sun, planets and satellites (core/model/CatalogLookups.h) over the model,
// drawn by the drawers (BodyDrawer.h); both outlive the installation.
struct SolarSystemDrawers;
void installBodyLookups(const SolarSystemModel& model, SolarSystemDrawers& drawers);

// --- Registry drawers (space view): obj relative to the eye, x the registry's scale ---
// (The planets and satellites: BodyDrawer.h.)
// In the ground view (ctx's model-view the sky frame) the Sun's disc stands on its shell
// (kSunShell) where the eye sees its place among the stars, as large on the screen as
// sunDiscAngle is on the sky.
void drawSun(const RenderContext& ctx, const SolarSystem& system, const Vector3d& obj, double x);
// The angular radius (radians) of the Sun's disc in the ground view from `distance` (parsecs).
double sunDiscAngle(const SolarSystem& system, double distance);
float planetLabelFade(const PlanetList& planets, const RenderContext& ctx, int i);
float planetOrbitFade(const PlanetList& planets, const RenderContext& ctx, int i);
float satelliteLabelFade(const SatelliteList& satellites, const RenderContext& ctx, int i);
float satelliteOrbitFade(const SatelliteList& satellites, const RenderContext& ctx, int i);
float sunLabelFade(const RenderContext& ctx);

// --- Shared pieces ---
// The GL matrix times the body-to-scene rotation of planet i; of satellite i, then a turn by angle
// degrees about z. Nothing for an index out of range.
void applyPlanetRotation(const PlanetList& planets, int i);
void applySatelliteRotation(const SatelliteList& satellites, int i, float angle);
// Light 0 a directional light from the Sun onto a body at p (heliocentric).
void sunLightAt(const Vector3d& p);
// The head light with the scene state's head-light switch on, else sunLightAt(p).
void lightBodyAt(const RenderContext& ctx, const Vector3d& p);
// The bodies' material: diffuse white, ambient [Lighting] Ambient.
void setBodyMaterial();
// The Earth of the model in its body frame (space view) with its place names; with `pointer` the
// marker of the point under the camera. Its clouds and city lights are drawn only where
// clipSphereToLitHalf keeps them; its glint, atmosphere and the Moon's shadow fill `layers`.
// `reliefDrawer` draws the model's Earth relief.
class PlaceDrawer;
void drawEarth(const RenderContext& ctx, const SolarSystemModel& model, BodyLayerBuffers& layers,
    const PlaceDrawer& places, TerrainReliefDrawer& reliefDrawer, bool pointer, bool wireframe);
// Which half of a sphere lit by GL_LIGHT0 a draw can light.
enum class LitHalf {
    Sunward, // outward normals: only vertices facing the light get a colour
    Away, // inverted normals: only vertices facing away from the light get a colour
};
// Keeps the next draws of the unit sphere under the current model-view (drawn at
// sphereStepForApparentSize's step) to the half that GL_LIGHT0 can light and a band past the
// terminator wider than the sphere's cells: with the material's ambient and emission black and no
// other light, every vertex of the other half is black, so its cells add nothing under additive
// blending and are not rasterised. Does nothing when another light, an ambient or an emission
// could light them. Uses clip plane 0; the caller saves GL_ENABLE_BIT and GL_TRANSFORM_BIT.
void clipSphereToLitHalf(LitHalf half);
// --- Places on a body (solarsystem/PlaceList.h) ---
// Whether the place names of a body of the display class show (its labels on, the screen no
// chart), and the marker of the point under the camera on the body `kind`, `index` (the place
// pointer on, the camera target that body, the screen no chart).
bool placeNamesShown(int displayClass);
bool placePointerShown(int kind, int index);
// In the body frame turned half round about z and scaled by the radius (as the body is drawn),
// through the place drawer: the place names of the body (kind 2 planet, 3 satellite) when `names`,
// and the marker of the point under the camera with its coordinates when `pointer`; relief: the
// body's relief (the Earth, Mars) or null.
void drawBodyPlaces(const RenderContext& ctx, const PlaceDrawer& places, int kind, int index,
    const TerrainRelief* relief, bool names, bool pointer);
// Shadow of satellite j on planet i, black in its umbra; of planet j on satellite i, where the
// planet's air leaves kEarthUmbraLight in its umbra (indices into the model's lists). In the
// receiver's body frame.
void drawPlanetShadow(
    const RenderContext& ctx, const SolarSystemModel& model, EclipseShadowBuffers& buffers, int i, int j);
void drawSatelliteShadow(
    const RenderContext& ctx, const SolarSystemModel& model, EclipseShadowBuffers& buffers, int i, int j);
// What the Moon's light keeps, for each colour, in the Earth's umbra as the eye sees it: the dim
// copper red of the sunlight the Earth's air bends into the shadow.
inline constexpr Vector3f kEarthUmbraLight(0.25f, 0.09f, 0.04f);
// The dome's colours (sRGB and alpha) and light for the model's Earth seen from its ground, sun the
// unit Sun direction in the horizon frame, on a grid of kSkyDomeGrid x kSkyDomeGrid directions (the
// rows from the zenith to the horizon, the columns round the horizon frame's z axis from its x
// axis), from the cache while the Sun, the share of its disc in view and the atmosphere are
// unchanged; null at night (no dome), while none of the Sun's disc is in view (the totality of a solar
// eclipse) or without an Earth. The radiance is that of the whole Sun times `sunLight`, the share of
// its disc in view (sunUnhiddenByMoon, PlanetariumPass.h); the colours are that radiance times the
// eye's adaptation to its light (skyDomeExposure of its luminance), in sRGB, as the light the dome
// adds to the night sky behind it (skyDomeAddedLight; alpha 1); the loss is that of its luminance
// (kSkyDomeCandelas).
inline constexpr int kSkyDomeGrid = 31;
// The shells of the ground view's sky, in sky radii at wide fields (ViewParameters::skyShellRadius
// keeps them ahead of the eye at narrow ones): the Sun's disc stands in front of the dome, which
// stands in front of the stars (1).
inline constexpr double kSunShell = 0.92;
inline constexpr double kDomeShell = 0.95;
const SkyDomeColours* skyDomeColours(
    const SolarSystemModel& model, SkyDomeCache& cache, const Vector3f& sun, bool multiple, float sunLight);
// The luminance of the dome's light, cd/m^2 per unit of its computed radiance (linear, at [Earth]
// AtmosphereIntensityPlanetarium): 1 cd/m^2 at the zenith with the Sun 6 degrees below the horizon
// (the end of civil twilight, when a clear sky lights the ground with about 3.4 lux), and some 500
// at the zenith of a winter noon.
inline constexpr float kSkyDomeCandelas = 2690.0f;
// The sky over the view: the grid (aimed at the view, on the dome's sphere) coloured by the sky's
// dome colours, added to what is drawn before (the night sky behind, which the caller has faded by
// the sky's light). Writes no depth, so that the grids drawn after it show.
void drawSkyDome(const SkyScreenGrid& grid, const SkyLight& sky);
// The Sun's textured sphere lit from the eye, and its glare fan.
void drawSunSphere(float size, const Vector3f& colour);
void drawSunGlare(float size, float alpha);
// A glare: a disc of radius `size` (current model-view units) facing the eye, `colour` at `alpha`
// in its centre fading to nothing at its rim, blended over what lies behind.
void drawGlareFan(float size, const Vector3f& colour, float alpha);
// The globe of the model's Moon of apparent radius h (ground view), lit by GL_LIGHT0 with the gain
// of moonSunlightGain for its lit fraction, its texture's light times `textureGain` (as
// moonTextureGain gives it for the disc's size in the view).
void drawMoonGlobe(const SolarSystemModel& model, float h, float illuminated, float textureGain);
// The geometry alone of the globe's sphere of radius h (none of its state set), with the vertex
// colours of `colour` when given.
void drawMoonSphere(float h, const std::function<void(float, float, float)>* colour = nullptr);
// The diffuse light that gives the brightest sunlit point the eye sees of a Moon with that lit
// fraction (0 new .. 1 full) 1.25 times the Sun's full light (what lies within 37 degrees of it
// shows evenly lit): 1.25 from half Moon to full, up to 6.25 for a thin crescent.
float moonSunlightGain(float illuminated);
// How many times its lit picture's light the Moon's globe shows, for a disc `discPixels` across in
// a view whose shorter side is `viewPixels`: kMoonTextureGain, so that its face outshines the
// night's stars, while the disc is at most a quarter of the view across; kMoonFillingGain, which
// keeps the picture's brightest highlands just below white, once it is half the view across or
// more; between, in proportion to the logarithm of its size (the view's exposure set by the Moon
// filling it).
float moonTextureGain(double discPixels, double viewPixels);
inline constexpr float kMoonTextureGain = 2.0f;
inline constexpr float kMoonFillingGain = 1.2f;
// The fraction of the Moon's disc that the Sun (at the origin) lights seen from `eye` (scene
// frame): 1 full, 0 new.
float moonIlluminatedFraction(const Vector3d& moon, const Vector3d& eye);
