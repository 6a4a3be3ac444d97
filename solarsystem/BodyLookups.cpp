// The Sun, planets and satellites as the core's registries see them: look-ups over the body lists
// and the start-up registration. Everything it needs of the bodies comes through BodyLookupData
// (the body records and the core's look-ups each define a LonLat of their own).
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/BodyLookupData.h>

#include <core/CatalogLookups.h>
#include <core/ColorSettings.h>
#include <core/NameLabels.h>
#include <core/SceneObjects.h>
#include <core/Settings.h>
#include <foundation/Units.h>

namespace {

class PlanetLookupImpl : public PlanetLookup {
public:
    int count() const override { return bodyData::planetCount(); }
    std::string name(int i) const override { return bodyData::planetName(i); }
    std::string displayName(int i) const override { return bodyData::planetDisplayName(i); }
    Vector3d position(int i) const override { return bodyData::planetPosition(i); }
    double radiusKm(int i) const override { return bodyData::planetRadiusKm(i); }
    float labelFade(const RenderContext& ctx, int i) const override { return planetLabelFade(ctx, i); }
    float orbitFade(const RenderContext& ctx, int i) const override { return planetOrbitFade(ctx, i); }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        drawPlanet(ctx, i, eyeRelative, g);
    }
    Vector3d surfaceVector(int i, double lon, double lat) const override
    {
        return bodyData::surfaceVector(false, i, lon, lat);
    }
    LonLat lonLatOf(int i, const Vector3d& v) const override
    {
        double lon = 0.0, lat = 0.0;
        bodyData::lonLatOf(false, i, v, lon, lat);
        return { lon, lat };
    }
    Quaterniond horizonOrientation(int i, double lon, double lat, double azimuth) const override
    {
        return bodyData::horizonOrientation(false, i, lon, lat, azimuth);
    }
    Quaterniond viewOrientation(int i, double lon, double lat, double azimuth, double altitude) const override
    {
        return bodyData::viewOrientation(false, i, lon, lat, azimuth, altitude);
    }
    bool horizontalAngles(
        int i, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude) const override
    {
        return bodyData::horizontalAngles(false, i, lon, lat, d, azimuth, altitude);
    }
    double terrainRise(int i, const LonLat& point) const override
    {
        return bodyData::terrainRise(i, point.longitude, point.latitude);
    }
};

class SatelliteLookupImpl : public SatelliteLookup {
public:
    int count() const override { return bodyData::satelliteCount(); }
    std::string name(int i) const override { return bodyData::satelliteName(i); }
    std::string displayName(int i) const override { return bodyData::satelliteDisplayName(i); }
    Vector3d position(int i) const override { return bodyData::satellitePosition(i); }
    double radiusKm(int i) const override { return bodyData::satelliteRadiusKm(i); }
    float labelFade(const RenderContext& ctx, int i) const override { return satelliteLabelFade(ctx, i); }
    float orbitFade(const RenderContext& ctx, int i) const override { return satelliteOrbitFade(ctx, i); }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        drawSatellite(ctx, i, eyeRelative, g);
    }
    Vector3d surfaceVector(int i, double lon, double lat) const override
    {
        return bodyData::surfaceVector(true, i, lon, lat);
    }
    LonLat lonLatOf(int i, const Vector3d& v) const override
    {
        double lon = 0.0, lat = 0.0;
        bodyData::lonLatOf(true, i, v, lon, lat);
        return { lon, lat };
    }
    Quaterniond horizonOrientation(int i, double lon, double lat, double azimuth) const override
    {
        return bodyData::horizonOrientation(true, i, lon, lat, azimuth);
    }
    Quaterniond viewOrientation(int i, double lon, double lat, double azimuth, double altitude) const override
    {
        return bodyData::viewOrientation(true, i, lon, lat, azimuth, altitude);
    }
    bool horizontalAngles(
        int i, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude) const override
    {
        return bodyData::horizontalAngles(true, i, lon, lat, d, azimuth, altitude);
    }
    bool isVisible(int i) const override { return bodyData::satelliteVisible(i); }
    bool isMoon(int i) const override { return i == bodyData::moonIndex(); }
};

class SunLookupImpl : public SunLookup {
public:
    std::string displayName() const override { return bodyData::sunDisplayName(); }
    double radiusKm() const override { return bodyData::sunRadiusKm(); }
    double glareRadiusKm() const override { return bodyData::sunGlareRadiusKm(); }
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
    registerWithLabel(ObjectRef(OBJECT_SUN, 0), bodyData::sunDisplayName(), ColorIndex::NameSpecialObject,
        sizes.specialObjectName, float(bodyData::sunRadiusKm() * double(INV_PC_KM) * 1.4), 0.1f);
    // Nine planet slots, whatever the list holds: a slot past the list looks up nothing.
    for (int i = 0; i < 9; ++i) {
        const bool dwarf = i == 8;
        registerWithLabel(ObjectRef(OBJECT_PLANET, i), bodyData::planetDisplayName(i),
            dwarf ? ColorIndex::NameDwarfPlanet : ColorIndex::NameObject,
            dwarf ? sizes.dwarfPlanetName : sizes.objectName,
            float(bodyData::planetRadiusKm(i) * double(INV_PC_KM) * 1.4), 0.0f);
    }
    for (int i = 0; i < bodyData::satelliteCount(); ++i)
        registerWithLabel(ObjectRef(OBJECT_SATELLITE, i), bodyData::satelliteDisplayName(i),
            ColorIndex::NameSatellite, sizes.satelliteName,
            float(bodyData::satelliteRadiusKm(i) * double(INV_PC_KM) * 1.4), 0.0f);
    registerAsteroidBeltLabel();
    // (The Oort cloud registers its objects here: OortCloud::registerObjects, small bodies.)
}
