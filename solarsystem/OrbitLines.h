#pragma once
// The orbit lines: one registered polyline per body whose orbit can be shown and per distance-scale
// circle, in registration order (an index stays valid for the program's life). The planets',
// satellites' and scales' lines are registered at start-up; every line is sampled with 200 points
// when the clock is first set, the satellites' again whenever the time or the planet scale changes;
// the visible ones are drawn each frame with a size-dependent fade (OrbitLineDrawer.h). GUI thread
// only.

#include <core/registries/SceneObjects.h>
#include <foundation/Vector3.h>

#include <vector>

struct OrbitLine {
    ObjectRef ref; // the body (or scale circle) the line belongs to
    int colour = 0; // ColorIndex
    float width = 1.2f; // [Color] OrbitWidth at registration
    std::vector<Vector3d> points; // scene units
};

inline constexpr int kOrbitLinePoints = 200;

class CometList;
class MinorBodyCatalog;
class PlanetList;
class SatelliteList;

// The registry of the lines (SolarSystemModel.h owns it); its drawer is OrbitLineDrawer.h. The
// planets' and satellites' lines are sampled from the lists it is made over.
class OrbitLineList {
public:
    OrbitLineList(const PlanetList& planets, const SatelliteList& satellites)
        : m_planets(planets)
        , m_satellites(satellites)
    {
    }
    // Appends a copy; returns its index.
    int add(const OrbitLine& line);
    int count() const { return int(m_lines.size()); }
    // Null out of range.
    const OrbitLine* at(int i) const;
    const std::vector<OrbitLine>& lines() const { return m_lines; }
    // The lines of planets 0..8 (colour OrbitPlanet, OrbitDwarfPlanet for the ninth), of every
    // satellite (OrbitSatellite) and of the 21 distance-scale circles (Scale, [Color] ScaleWidth),
    // all empty.
    void registerPlanetOrbits();
    void registerSatelliteOrbits();
    void registerScaleOrbits();
    // Samples every line by its body type at jd (the minor bodies' and comets' from their
    // catalogues).
    void recompute(double jd, const MinorBodyCatalog& minorBodies, const CometList& comets);
    // Samples the satellites' lines again at jd, keeping each one's point count (an empty line
    // stays empty).
    void updateSatelliteLines(double jd);
    void clear() { m_lines.clear(); }

private:
    const PlanetList& m_planets;
    const SatelliteList& m_satellites;
    std::vector<OrbitLine> m_lines;
};
