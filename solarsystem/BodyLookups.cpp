// The Sun, planets and satellites as the core's registries see them: look-ups over the body lists
// and the start-up registration. An index outside a list gives the empty answer.
#include <solarsystem/BodyDrawer.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/CatalogLookups.h>
#include <core/model/ColorSettings.h>
#include <core/model/Settings.h>
#include <core/registries/NameLabels.h>
#include <core/registries/SceneObjects.h>
#include <foundation/Units.h>

#include <memory>

namespace {

// What the planet and the satellite look-ups answer alike, from the records of their list.
template <typename Lookup, typename List> class TurningBodyLookup : public Lookup {
public:
    // Holds references only, so the list and the drawer must outlive this lookup; the drawer
    // serves the derived classes' draw and cover.
    TurningBodyLookup(const List& list, BodyDrawer& drawer)
        : m_list(list)
        , m_drawer(drawer)
    {
    }
    int count() const override { return m_list.count(); }
    // Every int index is cast to unsigned, so a negative i wraps to a value past any list's end
    // and takes the list's out-of-range answer.
    std::string name(int i) const override { return m_list.nameAt(unsigned(i)); }
    std::string displayName(int i) const override { return m_list.displayNameAt(unsigned(i)); }
    Vector3d position(int i) const override
    {
        Vector3d p;
        // p stays as constructed when the index is out of range, since positionAt then leaves it
        // untouched.
        m_list.positionAt(unsigned(i), p);
        return p;
    }
    double radiusKm(int i) const override { return m_list.scaledRadiusAt(unsigned(i)); }

    Vector3d surfaceVector(int i, double lon, double lat) const override
    {
        const TurningBody* b = body(i);
        return b ? b->surfaceVector(lon, lat) : Vector3d();
    }
    LonLat lonLatOf(int i, const Vector3d& v) const override
    {
        const TurningBody* b = body(i);
        // Out of range this answers a longitude and latitude of 0.
        return b ? b->lonLatOf(v) : LonLat { 0.0, 0.0 };
    }
    Quaterniond horizonOrientation(int i, double lon, double lat, double azimuth) const override
    {
        const TurningBody* b = body(i);
        return b ? b->horizonOrientation(lon, lat, azimuth) : Quaterniond();
    }
    Quaterniond viewOrientation(int i, double lon, double lat, double azimuth, double altitude) const override
    {
        const TurningBody* b = body(i);
        return b ? b->viewOrientation(lon, lat, azimuth, altitude) : Quaterniond();
    }
    bool horizontalAngles(
        int i, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude) const override
    {
        const TurningBody* b = body(i);
        // When this returns false, azimuth and altitude keep the caller's values.
        if (!b)
            return false;
        const HorizontalAngles a = b->horizontalAngles(lon, lat, d);
        azimuth = a.azimuth;
        altitude = a.altitude;
        return true;
    }
    double azimuthOf(int i, const Quaterniond& q) const override
    {
        const TurningBody* b = body(i);
        return b ? b->azimuthOf(q) : 0.0;
    }

protected:
    // Converts the list's record pointer to TurningBody, so the list's records must derive from
    // it; null out of range.
    const TurningBody* body(int i) const { return m_list.bodyAt(unsigned(i)); }

    const List& m_list;
    BodyDrawer& m_drawer;
};

// How far the Earth's or Mars's terrain raises the surface at the point, parsecs; 0 elsewhere.
double terrainRiseOf(const SolarSystemModel& model, int i, const LonLat& point)
{
    // Reads the reliefs held by the model passed in; an index outside the planet list gives an
    // empty name and so a rise of 0.
    const std::string name = model.planets.nameAt(unsigned(i));
    const TerrainRelief* relief = name == "Earth" ? &model.earthRelief
        : name == "Mars"                          ? &model.marsRelief
                                                  : nullptr;
    if (!relief || !relief->isLoaded())
        return 0.0;
    // The same scaling as bodyData::terrainRise: height x amplification x 0.001 x INV_PC_KM.
    return double(terrainHeight(*relief, point.longitude, point.latitude)) * double(relief->amplification)
        * 0.001 * double(INV_PC_KM);
}

// Answers the planet interface from model.planets and adds the terrain rise, cover and observer
// offset, which the satellite lookup lacks.
class PlanetLookupImpl : public TurningBodyLookup<PlanetLookup, PlanetList> {
public:
    // Keeps the whole model, not just its planet list, so that terrainRise can reach the reliefs.
    PlanetLookupImpl(const SolarSystemModel& model, BodyDrawer& drawer)
        : TurningBodyLookup(model.planets, drawer)
        , m_model(model)
    {
    }
    float labelFade(const RenderContext& ctx, int i) const override
    {
        return planetLabelFade(m_list, ctx, i);
    }
    float orbitFade(const RenderContext& ctx, int i) const override
    {
        return planetOrbitFade(m_list, ctx, i);
    }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        // Drawing goes through the BodyDrawer that both body lookups share.
        m_drawer.drawPlanet(ctx, i, eyeRelative, g);
    }
    double terrainRise(int i, const LonLat& point) const override { return terrainRiseOf(m_model, i, point); }
    BodyCover cover(const RenderContext& ctx, int i, double eyeDistanceKm) const override
    {
        return m_drawer.cover(ctx, i, eyeDistanceKm);
    }
    Vector3d observerOffset(int i, const LonLat& point) const override
    {
        return groundObserverOffset(m_list, i, point.longitude, point.latitude);
    }

private:
    const SolarSystemModel& m_model; // its reliefs
};

// Inherits the constructor, so it is built straight from a SatelliteList and the drawer; it adds
// visibility and the Moon test.
class SatelliteLookupImpl : public TurningBodyLookup<SatelliteLookup, SatelliteList> {
public:
    using TurningBodyLookup::TurningBodyLookup;
    float labelFade(const RenderContext& ctx, int i) const override
    {
        return satelliteLabelFade(m_list, ctx, i);
    }
    float orbitFade(const RenderContext& ctx, int i) const override
    {
        return satelliteOrbitFade(m_list, ctx, i);
    }
    void draw(const RenderContext& ctx, int i, const Vector3d& eyeRelative, double g) override
    {
        m_drawer.drawSatellite(ctx, i, eyeRelative, g);
    }
    bool isVisible(int i) const override { return m_list.isVisible(unsigned(i)); }
    // Scans the list by name on every call; no Moon index is cached.
    bool isMoon(int i) const override { return i == m_list.indexOf("Moon"); }
};

// Answers the Sun's look-up from the SolarSystem record it holds by reference; drawing calls
// drawSun with that record, not a BodyDrawer.
class SunLookupImpl : public SunLookup {
public:
    explicit SunLookupImpl(const SolarSystem& system)
        : m_system(system)
    {
    }
    std::string displayName() const override { return m_system.sunDisplayName(); }
    double radiusKm() const override { return double(m_system.sunRadius()); }
    double glareRadiusKm() const override { return m_system.glareRadius(); }
    float labelFade(const RenderContext& ctx) const override { return sunLabelFade(ctx); }
    void draw(const RenderContext& ctx, const Vector3d& eyeRelative, double g) override
    {
        drawSun(ctx, m_system, eyeRelative, g);
    }

private:
    const SolarSystem& m_system;
};

// Bundles the three lookups so they are created and destroyed together; members are built in
// declaration order, planets first.
struct Lookups {
    // Both body lookups share drawers.bodies; the satellites get model.satellites directly, while
    // the planets get the whole model.
    Lookups(const SolarSystemModel& model, SolarSystemDrawers& drawers)
        : planets(model, drawers.bodies)
        , satellites(model.satellites, drawers.bodies)
        , sun(model.system)
    {
    }
    PlanetLookupImpl planets;
    SatelliteLookupImpl satellites;
    SunLookupImpl sun;
};

// Registers the object, then its name label: addNameLabel returns the label's index, so the label
// object can be registered only after that call.
void registerWithLabel(const ObjectRef& ref, const std::string& text, ColorIndex colour, float size,
    float offset, float labelValue)
{
    registerSceneObject(ref);
    const int label = addNameLabel(text, ref, int(colour), 1.0f, size, offset);
    registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label, labelValue));
}

} // namespace

void installBodyLookups(const SolarSystemModel& model, SolarSystemDrawers& drawers)
{
    // A function-local static keeps one Lookups alive for the rest of the process; on a later call
    // the new set is built before the assignment destroys the old one.
    static std::unique_ptr<Lookups> installed;
    installed = std::make_unique<Lookups>(model, drawers);
    // The casts select the installLookup overload for each interface; the installed pointers point
    // into the current Lookups.
    installLookup(static_cast<PlanetLookup*>(&installed->planets));
    installLookup(static_cast<SatelliteLookup*>(&installed->satellites));
    installLookup(static_cast<SunLookup*>(&installed->sun));
}

void registerSolarSystemObjects(const SolarSystemModel& model)
{
    const PlanetList& planets = model.planets;
    const SatelliteList& satellites = model.satellites;
    const Settings::LabelSizes& sizes = settings().color;
    // The Sun's label offset is its radius in parsecs times 1.4, and only the Sun's label gets the
    // value 0.1.
    registerWithLabel(ObjectRef(OBJECT_SUN, 0), model.system.sunDisplayName(), ColorIndex::NameSpecialObject,
        sizes.specialObjectName, float(double(model.system.sunRadius()) * double(INV_PC_KM) * 1.4), 0.1f);
    // Nine planet slots, whatever the list holds: a slot past the list looks up nothing.
    for (int i = 0; i < 9; ++i) {
        // Slot 8 takes the dwarf planet's label colour and size.
        const bool dwarf = i == 8;
        // Past the list's end the name is empty and the radius 0, so that slot's label offset is
        // 0.
        registerWithLabel(ObjectRef(OBJECT_PLANET, i), planets.displayNameAt(unsigned(i)),
            dwarf ? ColorIndex::NameDwarfPlanet : ColorIndex::NameObject,
            dwarf ? sizes.dwarfPlanetName : sizes.objectName,
            float(planets.scaledRadiusAt(unsigned(i)) * double(INV_PC_KM) * 1.4), 0.0f);
    }
    // Satellites are registered once for each entry the list holds, unlike the fixed planet slots.
    for (int i = 0; i < satellites.count(); ++i)
        registerWithLabel(ObjectRef(OBJECT_SATELLITE, i), satellites.displayNameAt(unsigned(i)),
            ColorIndex::NameSatellite, sizes.satelliteName,
            float(satellites.scaledRadiusAt(unsigned(i)) * double(INV_PC_KM) * 1.4), 0.0f);
    // The asteroid belt's label is registered last, after every body.
    registerAsteroidBeltLabel();
    // (The Oort cloud registers its objects here: OortCloud::registerObjects, small bodies.)
}
