/*
 * Serves the core's body requests by forwarding to the referenced model's members and to the
 * process-wide planet scale, atmosphere table and display flags. A time change updates
 * orientations before positions. A scale change stores the factors, then reruns the core's scene
 * time and the satellite orbit lines at the current simulation time. installSolarSystemServices
 * keeps a single static instance, replacing it on each call and registering its pointer in the
 * core's services.
 */
#include <solarsystem/SolarSystemServices.h>

#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/PlanetScale.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SimulationClock.h>
#include <core/registries/SceneObjects.h>

#include <algorithm>
#include <memory>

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
    m_model.system.updateOrientations(jd);
    updateMovingObjects(jd, force);
}

void SolarSystemServices::setSpacecraftShown(int index, bool shown)
{
    m_model.spacecraft.setVisibleAt(index, shown);
}

void SolarSystemServices::updateMovingObjects(double jd, bool force)
{
    m_model.system.updatePositions(jd, force);
    m_model.minorBodies.setSceneTime(jd, force);
    m_model.comets.setSceneTime(jd, force);
    m_model.spacecraft.setSceneTime(jd, force);
}

void SolarSystemServices::releaseAtmosphereTable()
{
    ::releaseAtmosphereTable();
}

void SolarSystemServices::applyTopoAmplification(int step)
{
    // Clamping before indexing keeps any step within 0..4, so a step of 7 uses entry 4; both
    // reliefs always get the same factor.
    const float factor = kTopoAmplificationFactors[std::clamp(step, 0, 4)];
    m_model.earthRelief.amplification = factor;
    m_model.marsRelief.amplification = factor;
}

void installSolarSystemServices(SolarSystemModel& model)
{
    static std::unique_ptr<SolarSystemServices> installed;
    // Replacing the pointer destroys the previous instance, so the bodies slot is pointed at the
    // new one below.
    installed = std::make_unique<SolarSystemServices>(model);
    // A copy of the current services, so only the bodies slot changes.
    SceneServices services = sceneServices();
    services.bodies = installed.get();
    setSceneServices(services);
}

void SolarSystemServices::updateOrbitLines(double jd, bool satellitesOnly)
{
    if (satellitesOnly)
        m_model.orbitLines.updateSatelliteLines(jd);
    else
        m_model.orbitLines.recompute(jd, m_model.minorBodies, m_model.comets);
}

void SolarSystemServices::toggleCityLights()
{
    toggleDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CITY_LIGHTS);
}
