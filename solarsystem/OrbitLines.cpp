/*
 * Keeps the registry of orbit lines and fills their points. The register calls append lines with
 * empty point lists. recompute samples every line according to its ObjectRef type.
 * updateSatelliteLines resamples only the satellite lines, keeping the point count that recompute
 * gave them.
 */
#include <solarsystem/OrbitLines.h>

#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>

#include <core/model/ColorSettings.h>
#include <core/model/Settings.h>
#include <core/scene/DistanceScales.h>

#include <cmath>

namespace {

// The list is cleared, and only the angles where orbitPointAt succeeds add a point, so a line may
// hold fewer than n points. With n = 200, i = 50 asks for angle 2π·50/200 = π/2.
void samplePlanetOrbit(const PlanetList& planets, OrbitLine& line, int n)
{
    line.points.clear();
    for (int i = 0; i < n; ++i) {
        Vector3d p;
        if (planets.orbitPointAt(unsigned(line.ref.index), float(2.0 * M_PI * i / n), p))
            line.points.push_back(p);
    }
}

// The angle count is taken from the line's current size and each point is overwritten in place. An
// empty line therefore stays empty, and nothing is added or removed.
void sampleSatelliteOrbit(const SatelliteList& satellites, OrbitLine& line, double jd)
{
    const int count = int(line.points.size());
    for (int i = 0; i < count; ++i)
        satellites.orbitPointAt(unsigned(line.ref.index), jd,
            float(2.0f * float(M_PI) * float(i) / float(count)), line.points[std::size_t(i)]);
}

} // namespace

int OrbitLineList::add(const OrbitLine& line)
{
    m_lines.push_back(line);
    // The new line sits at the end, so the first add returns 0.
    return count() - 1;
}

const OrbitLine* OrbitLineList::at(int i) const
{
    // A negative index or one at or past count() yields null rather than reading out of range.
    return i >= 0 && i < count() ? &m_lines[std::size_t(i)] : nullptr;
}

void OrbitLineList::registerPlanetOrbits()
{
    // Nine planet lines are added; only index 8 takes the dwarf-planet colour.
    for (int i = 0; i < 9; ++i)
        add({ ObjectRef(OBJECT_PLANET, i),
            int(i == 8 ? ColorIndex::OrbitDwarfPlanet : ColorIndex::OrbitPlanet), settings().color.orbitWidth,
            {} });
}

void OrbitLineList::registerSatelliteOrbits()
{
    for (int i = 0; i < m_satellites.count(); ++i)
        add({ ObjectRef(OBJECT_SATELLITE, i), int(ColorIndex::OrbitSatellite), settings().color.orbitWidth,
            {} });
}

void OrbitLineList::registerScaleOrbits()
{
    // One scale line is added for each kDistanceScales entry, with the scale width from the
    // settings.
    for (int n = 0; n < int(kDistanceScales.size()); ++n)
        add({ ObjectRef(OBJECT_SCALE, n), int(ColorIndex::Scale), settings().color.scaleWidth, {} });
}

void OrbitLineList::recompute(double jd, const MinorBodyCatalog& minorBodies, const CometList& comets)
{
    for (OrbitLine& line : m_lines) {
        switch (line.ref.type) {
        case OBJECT_PLANET:
            samplePlanetOrbit(m_planets, line, kOrbitLinePoints);
            break;
        case OBJECT_SATELLITE:
            // The resize must come first, because sampleSatelliteOrbit reads its point count from
            // the line's size.
            line.points.resize(kOrbitLinePoints);
            sampleSatelliteOrbit(m_satellites, line, jd);
            break;
        case OBJECT_SCALE:
            buildScaleCircle(line.ref.index, kOrbitLinePoints, line.points);
            break;
        case OBJECT_MINOR_BODY:
            minorBodies.sampleOrbit(line.ref.index, line.points, kOrbitLinePoints);
            break;
        case OBJECT_COMET:
            comets.sampleOrbit(line.ref.index, line.points, kOrbitLinePoints);
            break;
        // Lines of any other type keep their points unchanged.
        default:
            break;
        }
    }
}

void OrbitLineList::updateSatelliteLines(double jd)
{
    // Only satellite lines depend on jd here, so the other lines keep the points from the last
    // recompute.
    for (OrbitLine& line : m_lines)
        if (line.ref.type == OBJECT_SATELLITE)
            sampleSatelliteOrbit(m_satellites, line, jd);
}
