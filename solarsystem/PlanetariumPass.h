#pragma once
// The planetarium pass: the scene seen from a body's ground. Everything lies on a sky sphere
// around the observer: the Milky Way, constellation figures, the Sun, the planets and the Moon at
// their directions with their apparent sizes (a planet whose disc is smaller also as the point of
// a star of its apparent magnitude, PlanetMagnitude.h), the stars, the sky dome, the grids (over
// the dome, so that they show by day) and the landscape of the place, lit by the Sun's altitude.
// The dome lies over everything before it but the Sun; the stars, the planets' points and their
// names are drawn after it, each dimmed by the sky's light where it stands, by one rule
// (core/render/SkyLight.h).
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
    // True when that landscape covers the lower half of the sky with opaque ground.
    std::function<bool()> landscapeCoversGround;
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
    // nothing of a planet the ground hides.
    void drawPlanets(const RenderContext& ctx);
    // Over the discs (after the dome), the glare of a star of each planet's magnitude and colour
    // index while the disc is smaller (StarServices::drawSkyPoint), picked as the planet; its name
    // beside disc and point while the planet labels are on. Both dimmed by the sky's light where the
    // planet stands (ctx.skyLight), as a star of its magnitude. Nothing of a planet the ground hides
    // with its glare.
    void drawPlanetPoints(const RenderContext& ctx);
    void drawMoon(const RenderContext& ctx);
    // The sky dome (the Earth's, while the atmosphere is drawn), the grids switched on over it, and
    // the landscape lit by the Sun's altitude.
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
    bool skyHiddenByDay();
    // The dome, and the light of the sky it stands for (null in the dark or off the Earth).
    const SkyLight* drawDome(const RenderContext& ctx);
    void drawLandscape(const RenderContext& ctx);

    const SolarSystemModel& m_model;
    BodyDrawer& m_bodies;
    PlanetariumSteps m_steps;
    SkyLight m_skyLight; // refilled by each drawDome
};

// The name and designation labels of the stars on the sky sphere, while a star label bit is set.
void drawPlanetariumStarLabels(const RenderContext& ctx);

// The current GL matrix times the body frame of the camera target (in the model's lists), turned to
// the landing point (z up, x toward the south meridian). Nothing unless the target is a planet or a
// satellite.
void loadHorizonFrame(const SolarSystemModel& model);
void drawAltitudeLabels(float radius, float size);

// The brightness of the landscape for the Sun's altitude (its sine): full from 10 degrees up, falling
// through the twilight to kNightLandscapeLight from 12 degrees below the horizon.
inline constexpr float kNightLandscapeLight = 0.1f;
float landscapeLight(float sunAltitudeSine);

// The ground view keeps its eye at the centre of a planet it stands on; the Moon, whose parallax
// reaches a degree, is placed as seen from the landing point instead. The offset from planet i's
// centre to (lon, lat) on its surface, parsecs, scene frame: the equatorial radius along the
// vertical, times the Moon-distance factor (PlanetScale) that scales the Earth-Moon distance too, so
// that the parallax keeps its true angle. Zero for an unknown planet.
Vector3d groundObserverOffset(const PlanetList& planets, int planet, double lon, double lat);
// The point the ground view sees the Moon from: the eye of ctx, moved to the landing point when the
// camera stands on one of the planets (on a satellite the eye stands on the ground already).
Vector3d moonObserverPosition(const PlanetList& planets, const RenderContext& ctx);

// The Sun's unit direction in the horizon frame of (lon, lat) on a body with the scene-to-body
// rotation `orientation` at the heliocentric position `bodyPosition`.
Vector3f sunInHorizonFrame(const Matrix3d& orientation, const Vector3d& bodyPosition, double lon, double lat);
