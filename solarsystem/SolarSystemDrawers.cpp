/*
 * Builds every drawer over one model. smallBodies, bodies and planetarium take members declared
 * above them, so the struct's member order must keep those before their users.
 */
#include <solarsystem/SolarSystemDrawers.h>

#include <solarsystem/SolarSystemModel.h>

SolarSystemDrawers::SolarSystemDrawers(const SolarSystemModel& model)
    : minorBodies(model.minorBodies)
    , comets(model.comets)
    , smallBodies(minorBodies, comets)
    , trajectories(model.spacecraft)
    , spacecraft(model.spacecraft, model.models)
    , orbitLines(model.orbitLines)
    , oortCloud(model.oortCloud)
    , places(model.places)
    , bodies(model, places)
    , planetarium(model, bodies)
{
}
