#include <solarsystem/SolarSystemServices.h>

#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/OrbitLines.h>
#include <solarsystem/PlanetScale.h>
#include <solarsystem/SolarSystem.h>
#include <solarsystem/SpacecraftList.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SimulationClock.h>
#include <core/registries/SceneObjects.h>

#include <algorithm>

void SolarSystemServices::setPlanetScale(const std::array<float, 4>& scale)
{
    storePlanetScale(scale[0], scale[1], scale[2], scale[3]);
    const double jd = simulationTime();
    // The core's scene time: the bodies move, then the camera target follows them.
    ::setSceneTime(jd, true);
    updateOrbitLines(jd, true);
}

std::array<float, 4> SolarSystemServices::planetScale() const
{
    const PlanetScale s = ::planetScale();
    return { float(s.planetSpace), float(s.sunSpace), float(s.planetPlanetarium),
        float(s.sunMoonPlanetarium) };
}

void SolarSystemServices::setSceneTime(double jd, bool force)
{
    solarSystem().updateOrientations(jd);
    updateMovingObjects(jd, force);
}

void SolarSystemServices::setSpacecraftShown(int index, bool shown)
{
    SpacecraftList::instance().setVisibleAt(index, shown);
}

void SolarSystemServices::updateMovingObjects(double jd, bool force)
{
    solarSystem().updatePositions(jd, force);
    MinorBodyCatalog::instance().setSceneTime(jd, force);
    CometList::instance().setSceneTime(jd, force);
    SpacecraftList::instance().setSceneTime(jd, force);
}

void SolarSystemServices::releaseAtmosphereTable()
{
    ::releaseAtmosphereTable();
}

void SolarSystemServices::applyTopoAmplification(int step)
{
    const float factor = kTopoAmplificationFactors[std::clamp(step, 0, 4)];
    earthRelief().amplification = factor;
    marsRelief().amplification = factor;
}

SolarSystemServices& solarSystemServices()
{
    static SolarSystemServices services;
    return services;
}

void installSolarSystemServices()
{
    SceneServices services = sceneServices();
    services.bodies = &solarSystemServices();
    setSceneServices(services);
}

void SolarSystemServices::updateOrbitLines(double jd, bool satellitesOnly)
{
    if (satellitesOnly)
        updateSatelliteOrbitLines(jd);
    else
        recomputeOrbitLines(jd);
}

void SolarSystemServices::toggleCityLights()
{
    toggleDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CITY_LIGHTS);
}
