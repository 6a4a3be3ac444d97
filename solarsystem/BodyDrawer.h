#pragma once
// The drawer of the planets and satellites (TurningBody.h): in the space view one body at a time
// as the scene-object registry asks for it (through the look-ups, BodyLookups.cpp), on the ground
// (the planetarium pass) and as the charts' globes. It reads the model's body lists as const, draws
// the place names on the bodies through the place drawer and keeps its scratch buffers.
//
// Positions are scene units (parsecs) relative to the eye. GUI thread, the view's context current;
// every call leaves the GL state as it found it.

#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/TerrainReliefDrawer.h>

#include <core/model/CatalogLookups.h>
#include <foundation/Vector3.h>

#include <vector>

class Planet;
class PlaceDrawer;
struct RenderContext;
struct RingMesh;
struct SolarSystemModel;

class BodyDrawer {
public:
    BodyDrawer(const SolarSystemModel& model, const PlaceDrawer& places);
    BodyDrawer(const BodyDrawer&) = delete;
    BodyDrawer& operator=(const BodyDrawer&) = delete;

    // Registry drawers (space view): obj relative to the eye, x the registry's scale. Nothing for an
    // index outside the lists.
    void drawPlanet(const RenderContext& ctx, int i, const Vector3d& obj, double x);
    void drawSatellite(const RenderContext& ctx, int i, const Vector3d& obj, double x);
    // Planet i in its body frame scaled to its equatorial radius (space and ground views).
    void drawPlanetBody(const RenderContext& ctx, int i, bool axes);
    // The geometry alone of the sphere drawPlanetBody draws for planet i on the ground view's sky
    // (none of its state set), in the same frame and steps: what is drawn over it covers just its
    // pixels.
    void drawPlanetOutline(int i) const;
    // The textured globe with the Earth's clouds and the ring (the charts). A sphereStep above 0 is
    // the spheres' step in degrees (a divisor of 180), else the step follows their apparent size.
    void drawPlanetGlobe(int i, int sphereStep = 0);
    // The spheres drawPlanet's surface of planet i covers and stays within, km (PlanetLookup::cover)
    // for an eye `eyeDistanceKm` from its centre: the Earth's, and Mars's with its relief, are drawn
    // with blending off; other planets have none.
    BodyCover cover(const RenderContext& ctx, int i, double eyeDistanceKm) const;

    // The scratch buffers and caches of the layers over the bodies (the ground view's sky dome and
    // the Moon's shadow are drawn with them too).
    BodyLayerBuffers& layerBuffers() { return m_layers; }
    // The drawers of the model's Earth and Mars reliefs (the Earth's through drawEarth); the frame's
    // idle release reaches them (releaseIdleTopography).
    TerrainReliefDrawer earthRelief;
    TerrainReliefDrawer marsRelief;

private:
    void drawRing(const Planet& planet, float f);
    void drawRingMesh(const RingMesh& mesh);

    const SolarSystemModel& m_model;
    const PlaceDrawer& m_places;
    std::vector<float> m_ringBrightness; // per vertex of the ring mesh, 0..1
    BodyLayerBuffers m_layers;
};
