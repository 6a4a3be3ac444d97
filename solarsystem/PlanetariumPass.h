#pragma once
// The planetarium pass: the scene seen from a body's ground. Everything lies on a sky sphere
// around the observer: the Milky Way, constellation figures, the Sun, the planets and the Moon at
// their directions with their apparent sizes (a planet whose disc is smaller also as the point of
// a star of its apparent magnitude, PlanetMagnitude.h), the stars, the sky dome, the grids (over
// the dome, so that they show by day) and the landscape of the place, lit by the Sun's altitude.
// The dome's light is added to the night sky under it (the pictures, the small bodies, the star
// marking), which is first dimmed by what the sky's light leaves of it; the Sun stands in front of
// the dome. The constellation figures, the discs of the Moon and the planets (with the dome's light
// added in front of them), the stars, the points and their names are drawn after it, each dimmed by
// the sky's light where it stands, by one rule (core/render/SkyLight.h).
// Below a field of about 9.5 degrees the landscape and what lies on the sky as flat facets or lines
// between far points are drawn in the ground frame (ViewParameters::groundRadius).
// The steps that belong to other parts of the program (the Milky Way, the grids, the stars, the
// small bodies, the landscape) are called through PlanetariumSteps, which the program assembly
// fills. GUI thread, GL context current.

#include <core/render/DrawPasses.h>
#include <core/render/RenderContext.h>
#include <core/render/SkyLight.h>

#include <functional>
#include <string>

class BodyDrawer;
class Planet;
class PlanetList;
struct SkyPoint;
struct SolarSystemModel;

struct PlanetariumSteps {
    using Step = std::function<void(const RenderContext&)>;
    Step milkyWay; // the Milky Way sphere on the sky
    Step equatorialGrid; // the grids, each while switched on
    Step eclipticGrid;
    Step galacticGrid;
    std::function<unsigned()> coordinateSphereList; // the display list of the coordinate sphere
    Step comets; // the small bodies' ground drawing
    Step minorBodies;
    Step starLabels; // the star labels on the sky
    // The landscape of the current place, its colours times `light` (landscapeLight).
    std::function<void(const RenderContext&, float light)> landscape;
};

// The pass's drawer over the solar-system model; the planets through the body drawer, whose layer
// buffers hold the sky dome's colours and the Moon's shadow. Made with the Solar System's drawers
// (SolarSystemDrawers.h); app/SpaceDrawers.cpp fills its steps and registers it. The model and the
// body drawer outlive it.
class PlanetariumPass final : public Drawer {
public:
    PlanetariumPass(const SolarSystemModel& model, BodyDrawer& bodies);
    PlanetariumPass(const PlanetariumPass&) = delete;
    PlanetariumPass& operator=(const PlanetariumPass&) = delete;

    PlanetariumSteps& steps() { return m_steps; }

    // The whole pass (a copy of ctx is refreshed here: far volume, sky transform, matrices).
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "planetarium"; }

    // Every planet but the one stood on: its disc at its apparent size, picked as the planet;
    // nothing of a planet the ground hides. Over a lit sky (drawn after the dome) a disc shows from
    // a pixel across (its point carries a smaller one's light), with the dome's light added in front
    // of it, so that a crescent shows on the day sky and its dark side is the sky's.
    void drawPlanets(const RenderContext& ctx);
    // Over the discs (after the dome), the glare of a star of each planet's magnitude and colour
    // index while the disc is smaller (StarServices::drawSkyPoint), picked as the planet; its name
    // beside disc and point while the planet labels are on. Both dimmed by the sky's light where the
    // planet stands (ctx.skyLight), as a star of its magnitude. Nothing of a planet the ground hides
    // with its glare.
    void drawPlanetPoints(const RenderContext& ctx);
    // The Moon as seen from the landing point, its glare under its globe and its name. The glare
    // (StarServices::drawSkyGlare) carries the Moon's light but what its point carries, never less
    // than that point would, as large on the screen as that light makes it at every field; over a
    // lit sky (drawn after the dome) the globe shows as a planet's disc does, with the dome's light
    // added in front of it, and the glare is dimmed by the sky as the Moon's light is.
    void drawMoon(const RenderContext& ctx);
    // Over a lit sky, over the Moon's globe while it is small, the point of a star of its magnitude
    // (StarServices::drawSkyPoint) with the share of its light that falls to it as the sky dims it
    // toward a bright star's light, dimmed by the sky's light where it stands, as a planet's, and
    // gone once the globe is two pixels in radius (its glare takes that light over). Nothing in the
    // dark, where the globe and its glare show the Moon.
    void drawMoonPoint(const RenderContext& ctx);
    // The sky dome (the Earth's, while the atmosphere is drawn), the grids switched on over it, and
    // the landscape lit by the Sun's altitude, in the current model-view (the sky frame).
    void drawSky(const RenderContext& ctx);
    // The equatorial, ecliptic, galactic and altitude grids, each while switched on.
    void drawGrids(const RenderContext& ctx);
    // What the ground of the camera target's landing place hides on the sky drawn with the
    // model-view `skyModelview` (the sky the unit sphere); inactive off a planet or satellite or
    // without a landscape.
    GroundHorizon ground(const double skyModelview[16]) const;
    // The altitude grid and its labels in the horizon frame.
    void drawAltitudeScale(const RenderContext& ctx) const;

private:
    // Where planet i stands on the sky of ctx: its unit direction and its disc's centre (sky
    // frame), its disc's radius on the unit sky and in eye units, and whether the ground leaves its
    // disc in view. False (nothing of it drawn) for the planet stood on or one at the eye.
    struct PlanetSight {
        const Planet* planet = nullptr;
        Vector3d position; // scene frame, parsecs
        Vector3d direction;
        Vector3d at;
        double radius = 0.0;
        double discRadius = 0.0;
        bool discShown = false;
    };
    bool planetSight(const RenderContext& ctx, int i, PlanetSight& sight) const;
    // Where the Moon stands on the sky of ctx, seen from the landing point: its position (scene
    // frame, parsecs), unit direction and place on its shell (sky frame), its globe's radius (sky
    // units), how it is drawn (planetariumMoonMode: 1 a pixel, 2 the globe), its lit fraction, the
    // share of its light the Earth's shadow leaves, its apparent magnitude with that share and the
    // share of its light its point carries while its disc is a point (over a lit sky, as the sky's
    // loss dims it toward a bright star's light: 1 - skyGlareShare; 0 in the dark). False (nothing
    // of it drawn) without a Moon, standing on it, or while it is too small to draw.
    struct MoonSight {
        int index = -1;
        Vector3d position;
        Vector3d direction;
        Vector3d at;
        float radius = 0.0f;
        int mode = 0;
        float illuminated = 0.0f;
        double shadowLight = 1.0; // moonLightPastEarth: 1 but in a lunar eclipse
        double magnitude = 0.0;
        float pointShare = 0.0f;
    };
    bool moonSight(const RenderContext& ctx, MoonSight& sight) const;
    // The Moon of `sight` as a point of the planetarium sky (its glare and its point).
    SkyPoint moonPoint(const RenderContext& ctx, const MoonSight& sight) const;
    // True when the planet's disc stands on the Sun's on the sky (the Sun, drawn in front, covers it).
    bool onTheSun(const RenderContext& ctx, const PlanetSight& sight) const;
    // By day the Earth's dome, laid over the whole view (below the horizon in the horizon's
    // colour), leaves nothing to be seen of what the pass draws under it: true then, over the whole
    // sky or the view (ctx.skyLight the dome's light, aimed at the view: SkyLight::hidesPictures).
    // Only with ctx.skyLight just made by skyLight(), whose grid holds the view's directions.
    bool skyHiddenByDay(const RenderContext& ctx) const;
    // The light of the sky the Earth's dome stands for, with the dome's grid aimed at the view of
    // ctx (its model-view the sky frame), the share of the Sun the Moon leaves in view from the
    // landing point (sunUnhiddenByMoon) lighting it: null in the dark (no dome, or the totality of a
    // solar eclipse), off the Earth or without the atmosphere.
    const SkyLight* skyLight(const RenderContext& ctx);
    // The share of the uneclipsed Sun's light the sky and the ground get at the landing point:
    // sunUnhiddenByMoon, never less than kUmbraLight.
    float eclipseLight(const RenderContext& ctx) const;
    // The dome of ctx.skyLight over the view.
    void drawDome(const RenderContext& ctx);
    // The planets' discs and the Moon, each while its class is shown.
    void drawDiscs(const RenderContext& ctx);
    // The constellations' boundaries and figure lines, each while its bit is set (over a lit sky
    // dimmed by its light as their stars are, ConstellationDrawer).
    void drawFigureLines(const RenderContext& ctx);
    // Over a lit sky (ctx.skyLight): what is drawn so far times the share of a point's light the
    // sky leaves where it stands (SkyLight::lightAt), so that the pictures on the sky (the Milky
    // Way, the figures' illustrations) fade as the stars about them do; the dome gives back at
    // least the light this takes (skyDomeAddedLight).
    void fadeSkyPictures(const RenderContext& ctx);
    // Over a lit sky, in front of a body just drawn opaque towards `direction`: its light times
    // `weight`, plus the dome's light there, over the pixels of `outline`, which draws the body's
    // sphere as its drawer does (the same vertices: a sphere of other steps or turned otherwise left
    // pixels along the dark limb of a magnified disc unlit and black).
    void addSkyInFront(const RenderContext& ctx, const Vector3d& direction, float weight,
        const std::function<void()>& outline);
    void drawLandscape(const RenderContext& ctx);

    const SolarSystemModel& m_model;
    BodyDrawer& m_bodies;
    PlanetariumSteps m_steps;
    SkyLight m_skyLight; // refilled by each skyLight
};

// The name and designation labels of the stars on the sky sphere, while a star label bit is set.
void drawPlanetariumStarLabels(const RenderContext& ctx);

// The current GL matrix times the body frame of the camera target (in the model's lists), turned to
// the landing point (z up, x toward the south meridian). Nothing unless the target is a planet or a
// satellite.
void loadHorizonFrame(const SolarSystemModel& model);
void drawAltitudeLabels(float radius, float size);

// The brightness of the landscape for the Sun's altitude (its sine): full from 10 degrees up, falling
// through the twilight to kNightLandscapeLight from 12 degrees below the horizon; in a solar eclipse
// what it gains over the night's in proportion to the share of the Sun's disc in view (1 outside
// one, 0 in the totality: sunUnhiddenByMoon).
inline constexpr float kNightLandscapeLight = 0.1f;
float landscapeLight(float sunAltitudeSine, float sunShare = 1.0f);

// The ground view keeps its eye at the centre of a planet it stands on; the Moon, whose parallax
// reaches a degree, is placed as seen from the landing point instead. The offset from planet i's
// centre to (lon, lat) on its surface, parsecs, scene frame: the equatorial radius along the
// vertical, times the Moon-distance factor (PlanetScale) that scales the Earth-Moon distance too, so
// that the parallax keeps its true angle. Zero for an unknown planet.
Vector3d groundObserverOffset(const PlanetList& planets, int planet, double lon, double lat);
// The point the ground view sees the Moon from: the eye of ctx, moved to the landing point when the
// camera stands on one of the planets (on a satellite the eye stands on the ground already).
Vector3d moonObserverPosition(const PlanetList& planets, const RenderContext& ctx);
// The share of the Sun's disc that `observer` (scene frame, parsecs) sees past the Moon, 1 -
// sunCoverageAt (EclipseShadow.h) for the Sun's and the Moon's true radii (the Moon's times the
// distance factor that scales its distance, PlanetScale): 1 but in a solar eclipse, 0 in its
// totality; 1 without a Moon. From moonObserverPosition, the Moon of the ground view's disc.
double sunUnhiddenByMoon(const SolarSystemModel& model, const Vector3d& observer);
// The light of the sky and the ground in the umbra of a total solar eclipse, as a share of the
// uneclipsed Sun's: what the air outside the umbra scatters in, a deep twilight in which only the
// brightest stars and the planets show.
inline constexpr double kUmbraLight = 1e-3;
// The share of the full Moon's light the Earth's shadow leaves it, seen from `observer` (scene
// frame, parsecs): sunlitShareOfDisc (EclipseShadow.h) of the Moon's disc past the Earth, for their
// true radii (times the distance factor that scales the Moon's distance, PlanetScale) and the Sun's;
// 1 but in a lunar eclipse, never less than kMoonUmbraLight; 1 without a Moon or an Earth.
double moonLightPastEarth(const SolarSystemModel& model, const Vector3d& observer);
// The light of the Moon wholly in the Earth's umbra, as a share of the full Moon's: the sunlight the
// Earth's air bends into the shadow, some 10 magnitudes below the full Moon (the totally eclipsed
// Moon near magnitude -2.7).
inline constexpr double kMoonUmbraLight = 1e-4;

// The Sun's unit direction in the horizon frame of (lon, lat) on a body with the scene-to-body
// rotation `orientation` at the heliocentric position `bodyPosition`.
Vector3f sunInHorizonFrame(const Matrix3d& orientation, const Vector3d& bodyPosition, double lon, double lat);
