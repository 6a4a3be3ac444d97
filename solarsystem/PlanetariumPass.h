#pragma once
// The planetarium pass: the scene seen from a body's ground. Everything lies on a sky sphere
// around the observer: the Milky Way, constellation figures, the Sun, the planets and the Moon at
// their directions with their apparent sizes, the stars, the sky dome, the grids (over the dome, so
// that they show by day) and the landscape of the place, lit by the Sun's altitude. The steps that belong to
// other parts of the program (the Milky Way, the grids, the stars, the small bodies, the landscape) are
// called through PlanetariumSteps, which the program assembly fills. GUI thread, GL context current.

#include <core/render/RenderContext.h>

#include <functional>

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
PlanetariumSteps& planetariumSteps();

class BodyDrawer;
// The whole pass (ctx is refreshed here: far volume, sky transform, matrices); the planets through
// the body drawer.
void drawPlanetariumScene(RenderContext ctx, BodyDrawer& bodies);
void drawPlanetariumPlanets(const RenderContext& ctx, BodyDrawer& bodies);
void drawPlanetariumMoon(const RenderContext& ctx);
// The sky dome (the Earth's, while the atmosphere is drawn), the grids switched on over it, and the
// landscape lit by the Sun's altitude.
void drawPlanetariumSky(const RenderContext& ctx);
// The equatorial, ecliptic, galactic and altitude grids, each while switched on.
void drawPlanetariumGrids(const RenderContext& ctx);
// The name and designation labels of the stars on the sky sphere, while a star label bit is set.
void drawPlanetariumStarLabels(const RenderContext& ctx);

// The current GL matrix times the body frame of the camera target, turned to the landing point
// (z up, x toward the south meridian). Nothing unless the target is a planet or a satellite.
void loadHorizonFrame();
// What the ground of the camera target's landing place hides on the sky drawn with the model-view
// `skyModelview` (the sky the unit sphere); inactive off a planet or satellite or without a landscape.
GroundHorizon planetariumGround(const double skyModelview[16]);
// The altitude grid and its labels in the horizon frame.
void drawAltitudeScale(const RenderContext& ctx);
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
Vector3d groundObserverOffset(int planet, double lon, double lat);
// The point the ground view sees the Moon from: the eye of ctx, moved to the landing point when the
// camera stands on a planet (on a satellite the eye stands on the ground already).
Vector3d moonObserverPosition(const RenderContext& ctx);

// The Sun's unit direction in the horizon frame of (lon, lat) on a body with the scene-to-body
// rotation `orientation` at the heliocentric position `bodyPosition`.
Vector3f sunInHorizonFrame(const Matrix3d& orientation, const Vector3d& bodyPosition, double lon, double lat);
