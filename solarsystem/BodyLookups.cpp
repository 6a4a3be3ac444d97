// The Sun, planets and satellites as the core's registries see them: look-ups over the body lists
// and the start-up registration. An index outside a list gives the empty answer.
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/CatalogLookups.h>
#include <core/model/ColorSettings.h>
#include <core/model/Settings.h>
#include <core/registries/NameLabels.h>
#include <core/registries/SceneObjects.h>
#include <foundation/Units.h>

namespace {

const Planet* planet(int i)
{
    return planetList().planetAt(unsigned(i));
}

const Satellite* satellite(int i)
{
    return satelliteList().satelliteAt(unsigned(i));
}

Vector3d planetPosition(int i)
{
    Vector3d p;
    planetList().positionAt(unsigned(i), p);
    return p;
}

Vector3d satellitePosition(int i)
{
    Vector3d p;
    satelliteList().positionAt(unsigned(i), p);
    return p;
}

// The surface geometry of a planet or a satellite record (null: the empty answer).
template <typename Body> Vector3d surfaceVectorOf(const Body* b, double lon, double lat)
{
    return b ? b->surfaceVector(lon, lat) : Vector3d();
}

template <typename Body> LonLat lonLatOn(const Body* b, const Vector3d& v)
{
    return b ? b->lonLatOf(v) : LonLat { 0.0, 0.0 };
}

template <typename Body>
Quaterniond horizonOrientationOf(const Body* b, double lon, double lat, double azimuth)
{
    return b ? b->horizonOrientation(lon, lat, azimuth) : Quaterniond();
}

template <typename Body>
Quaterniond viewOrientationOf(const Body* b, double lon, double lat, double azimuth, double altitude)
{
    return b ? b->viewOrientation(lon, lat, azimuth, altitude) : Quaterniond();
}

template <typename Body>
bool horizontalAnglesOf(
    const Body* b, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude)
{
    if (!b)
        return false;
    const HorizontalAngles a = b->horizontalAngles(lon, lat, d);
    azimuth = a.azimuth;
    altitude = a.altitude;
    return true;
}

// How far the Earth's or Mars's terrain raises the surface at the point, parsecs; 0 elsewhere.
double terrainRiseOf(int i, const LonLat& point)
{
    const std::string name = planetList().nameAt(unsigned(i));
    const TerrainRelief* relief = name == "Earth" ? &earthRelief() : name == "Mars" ? &marsRelief() : nullptr;
    if (!relief || !relief->isLoaded())
        return 0.0;
    return double(terrainHeight(*relief, point.longitude, point.latitude)) * double(relief->amplification)
        * 0.001 * double(INV_PC_KM);
}

class PlanetLookupImpl : public PlanetLookup {
public:
    int count() const override { return planetList().count(); }
    std::string name(int i) const override { return planetList().nameAt(unsigned(i)); }
    std::string displayName(int i) const override { return planetList().displayNameAt(unsigned(i)); }
    Vector3d position(int i) const override { return planetPosition(i); }
    double radiusKm(int i) const override { return planetList().scaledRadiusAt(unsigned(i)); }
    float labelFade(const RenderContext& ctx, int i) const override { return planetLabelFade(ctx, i); }
    float orbitFade(const RenderContext& ctx, int i) const override { return planetOrbitFade(ctx, i); }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        drawPlanet(ctx, i, eyeRelative, g);
    }
    Vector3d surfaceVector(int i, double lon, double lat) const override
    {
        return surfaceVectorOf(planet(i), lon, lat);
    }
    LonLat lonLatOf(int i, const Vector3d& v) const override { return lonLatOn(planet(i), v); }
    Quaterniond horizonOrientation(int i, double lon, double lat, double azimuth) const override
    {
        return horizonOrientationOf(planet(i), lon, lat, azimuth);
    }
    Quaterniond viewOrientation(int i, double lon, double lat, double azimuth, double altitude) const override
    {
        return viewOrientationOf(planet(i), lon, lat, azimuth, altitude);
    }
    bool horizontalAngles(
        int i, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude) const override
    {
        return horizontalAnglesOf(planet(i), lon, lat, d, azimuth, altitude);
    }
    double terrainRise(int i, const LonLat& point) const override { return terrainRiseOf(i, point); }
    Vector3d observerOffset(int i, const LonLat& point) const override
    {
        return groundObserverOffset(i, point.longitude, point.latitude);
    }
};

class SatelliteLookupImpl : public SatelliteLookup {
public:
    int count() const override { return satelliteList().count(); }
    std::string name(int i) const override { return satelliteList().nameAt(unsigned(i)); }
    std::string displayName(int i) const override { return satelliteList().displayNameAt(unsigned(i)); }
    Vector3d position(int i) const override { return satellitePosition(i); }
    double radiusKm(int i) const override { return satelliteList().radiusAt(unsigned(i)); }
    float labelFade(const RenderContext& ctx, int i) const override { return satelliteLabelFade(ctx, i); }
    float orbitFade(const RenderContext& ctx, int i) const override { return satelliteOrbitFade(ctx, i); }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        drawSatellite(ctx, i, eyeRelative, g);
    }
    Vector3d surfaceVector(int i, double lon, double lat) const override
    {
        return surfaceVectorOf(satellite(i), lon, lat);
    }
    LonLat lonLatOf(int i, const Vector3d& v) const override { return lonLatOn(satellite(i), v); }
    Quaterniond horizonOrientation(int i, double lon, double lat, double azimuth) const override
    {
        return horizonOrientationOf(satellite(i), lon, lat, azimuth);
    }
    Quaterniond viewOrientation(int i, double lon, double lat, double azimuth, double altitude) const override
    {
        return viewOrientationOf(satellite(i), lon, lat, azimuth, altitude);
    }
    bool horizontalAngles(
        int i, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude) const override
    {
        return horizontalAnglesOf(satellite(i), lon, lat, d, azimuth, altitude);
    }
    bool isVisible(int i) const override { return satelliteList().isVisible(unsigned(i)); }
    bool isMoon(int i) const override { return i == satelliteList().indexOf("Moon"); }
};

class SunLookupImpl : public SunLookup {
public:
    std::string displayName() const override { return solarSystemModel().system.sunDisplayName(); }
    double radiusKm() const override { return double(solarSystemModel().system.sunRadius()); }
    double glareRadiusKm() const override { return solarSystemModel().system.glareRadius(); }
    float labelFade(const RenderContext& ctx) const override { return sunLabelFade(ctx); }
    void draw(const RenderContext& ctx, const Vector3d& eyeRelative, double g) override
    {
        drawSun(ctx, eyeRelative, g);
    }
};

PlanetLookupImpl s_planets;
SatelliteLookupImpl s_satellites;
SunLookupImpl s_sun;

void registerWithLabel(const ObjectRef& ref, const std::string& text, ColorIndex colour, float size,
    float offset, float labelValue)
{
    registerSceneObject(ref);
    const int label = addNameLabel(text, ref, int(colour), 1.0f, size, offset);
    registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label, labelValue));
}

} // namespace

void installBodyLookups()
{
    installLookup(static_cast<PlanetLookup*>(&s_planets));
    installLookup(static_cast<SatelliteLookup*>(&s_satellites));
    installLookup(static_cast<SunLookup*>(&s_sun));
}

void registerSolarSystemObjects()
{
    const Settings::LabelSizes& sizes = settings().color;
    registerWithLabel(ObjectRef(OBJECT_SUN, 0), solarSystemModel().system.sunDisplayName(),
        ColorIndex::NameSpecialObject, sizes.specialObjectName,
        float(double(solarSystemModel().system.sunRadius()) * double(INV_PC_KM) * 1.4), 0.1f);
    // Nine planet slots, whatever the list holds: a slot past the list looks up nothing.
    for (int i = 0; i < 9; ++i) {
        const bool dwarf = i == 8;
        registerWithLabel(ObjectRef(OBJECT_PLANET, i), planetList().displayNameAt(unsigned(i)),
            dwarf ? ColorIndex::NameDwarfPlanet : ColorIndex::NameObject,
            dwarf ? sizes.dwarfPlanetName : sizes.objectName,
            float(planetList().scaledRadiusAt(unsigned(i)) * double(INV_PC_KM) * 1.4), 0.0f);
    }
    for (int i = 0; i < satelliteList().count(); ++i)
        registerWithLabel(ObjectRef(OBJECT_SATELLITE, i), satelliteList().displayNameAt(unsigned(i)),
            ColorIndex::NameSatellite, sizes.satelliteName,
            float(satelliteList().radiusAt(unsigned(i)) * double(INV_PC_KM) * 1.4), 0.0f);
    registerAsteroidBeltLabel();
    // (The Oort cloud registers its objects here: OortCloud::registerObjects, small bodies.)
}
