/*
 * Adapts the model's planet list and minor-body catalog to the chart interface by holding
 * references and forwarding each call. Drawing goes to the body drawer or to shared helpers.
 * Planet indices are cast to unsigned as given, while the minor-body size and drawing calls first
 * check 0 <= i < count.
 */
#include <solarsystem/ChartBodies.h>

#include <solarsystem/BodyDrawer.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/Planet.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SmallBodyDrawers.h>
#include <solarsystem/SolarSystemModel.h>

SolarSystemChartBodies::SolarSystemChartBodies(const SolarSystemModel& model, BodyDrawer& bodies)
    : m_planets(model.planets)
    , m_minorBodies(model.minorBodies)
    , m_bodies(bodies)
{
}

int SolarSystemChartBodies::planetCount() const
{
    return m_planets.count();
}

std::string SolarSystemChartBodies::planetName(int i) const
{
    return m_planets.nameAt(unsigned(i));
}

std::string SolarSystemChartBodies::planetDisplayName(int i) const
{
    return m_planets.displayNameAt(unsigned(i));
}

double SolarSystemChartBodies::planetScaledRadius(int i) const
{
    return m_planets.scaledRadiusAt(unsigned(i));
}

double SolarSystemChartBodies::planetRingOuterRadius(int i) const
{
    const Planet* planet = m_planets.planetAt(unsigned(i));
    // A null planet or one without a ring gives 0. Otherwise the result is the second of the ring
    // radii, the outer one.
    return planet && planet->hasRing() ? planet->ringRadii().second : 0.0;
}

void SolarSystemChartBodies::applyPlanetRotation(int i)
{
    ::applyPlanetRotation(m_planets, i);
}

void SolarSystemChartBodies::drawPlanetGlobe(int i, int sphereStep)
{
    m_bodies.drawPlanetGlobe(i, sphereStep);
}

int SolarSystemChartBodies::minorBodyIndex(int number) const
{
    return m_minorBodies.indexOfNumber(number);
}

std::array<double, 3> SolarSystemChartBodies::minorBodySize(int i) const
{
    const MinorBodyCatalog& bodies = m_minorBodies;
    std::array<double, 3> size {};
    // An out-of-range index leaves all three sizes at zero.
    if (i >= 0 && i < bodies.count())
        bodies.sizeOf(i, size[0], size[1], size[2]);
    return size;
}

void SolarSystemChartBodies::drawMinorBody(int i, int sphereStep)
{
    if (i >= 0 && i < m_minorBodies.count())
        applyMinorBodyColour(m_minorBodies, i, sphereStep);
}
