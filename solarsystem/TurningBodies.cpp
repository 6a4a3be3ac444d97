#include <solarsystem/TurningBodies.h>

#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemLinks.h>

const TurningBody* turningBodyOf(int kind, int index)
{
    if (kind == LinkTarget::Planet)
        return planetList().planetAt(unsigned(index));
    if (kind == LinkTarget::Satellite)
        return satelliteList().satelliteAt(unsigned(index));
    return nullptr;
}
