/*
 * Holds one process-wide pointer to the model in use, falling back to a static model built on
 * first use, and returns an installed model's members to their start values.
 */
#include <solarsystem/SolarSystemModel.h>

#include <solarsystem/PlanetScale.h>

namespace {

SolarSystemModel*& installed()
{
    static SolarSystemModel* model = nullptr;
    return model;
}

} // namespace

void SolarSystemModel::reset()
{
    system.reset(); // and the planets and satellites
    minorBodies.clear();
    comets.clear();
    models.clear();
    spacecraft.clear();
    places.clear();
    oortCloud = OortCloud();
    orbitLines.clear();
    earthRelief = TerrainRelief();
    marsRelief = TerrainRelief();
    readReliefs = {}; // a reading under way is waited for and dropped
    storePlanetScale(1.0f, 1.0f, 1.0f, 1.0f);
}

SolarSystemModel& solarSystemModel()
{
    // After installSolarSystemModel(nullptr) this reinstalls the same static standalone model,
    // which is built only once.
    if (!installed()) {
        static SolarSystemModel standalone;
        installed() = &standalone;
    }
    return *installed();
}

void installSolarSystemModel(SolarSystemModel* model)
{
    installed() = model;
}
