/*
 * Maps a target kind and index to the model's planet or satellite through each list's own lookup;
 * any other kind gives null.
 */
#include <solarsystem/TurningBodies.h>

#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemLinks.h>
#include <solarsystem/SolarSystemModel.h>

const TurningBody* turningBodyOf(const SolarSystemModel& model, int kind, int index)
{
    if (kind == LinkTarget::Planet)
        return model.planets.planetAt(unsigned(index));
    if (kind == LinkTarget::Satellite)
        return model.satellites.satelliteAt(unsigned(index));
    return nullptr;
}
