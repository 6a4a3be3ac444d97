/*
 * Plain functions that read one fact about the Sun, a planet or a satellite from planetList(),
 * satelliteList() and solarSystem(). Each takes an int index and turns a negative one into the
 * empty answer before the unsigned cast, leaving an index past the end to the list's own range
 * check. The surface functions choose the satellite or the planet record by their flag through two
 * helpers that give null when there is no record. terrainRise picks a relief by the planet's name.
 */
#include <solarsystem/BodyLookupData.h>

#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystem.h>
#include <solarsystem/TerrainRelief.h>

#include <foundation/Units.h>

namespace bodyData {

namespace {

const Planet* planet(int i)
{
    // Negative indices are refused here, before the unsigned cast; indices past the end are left
    // to the list.
    return i < 0 ? nullptr : planetList().planetAt(unsigned(i));
}

const Satellite* satellite(int i)
{
    return i < 0 ? nullptr : satelliteList().satelliteAt(unsigned(i));
}

} // namespace

int planetCount()
{
    return planetList().count();
}

std::string planetName(int i)
{
    return i < 0 ? std::string() : planetList().nameAt(unsigned(i));
}

std::string planetDisplayName(int i)
{
    return i < 0 ? std::string() : planetList().displayNameAt(unsigned(i));
}

Vector3d planetPosition(int i)
{
    // Returned as constructed when i is negative or positionAt finds no body.
    Vector3d p;
    if (i >= 0)
        planetList().positionAt(unsigned(i), p);
    return p;
}

double planetRadiusKm(int i)
{
    return i < 0 ? 0.0 : planetList().scaledRadiusAt(unsigned(i));
}

int satelliteCount()
{
    return satelliteList().count();
}

std::string satelliteName(int i)
{
    return i < 0 ? std::string() : satelliteList().nameAt(unsigned(i));
}

std::string satelliteDisplayName(int i)
{
    return i < 0 ? std::string() : satelliteList().displayNameAt(unsigned(i));
}

Vector3d satellitePosition(int i)
{
    Vector3d p;
    if (i >= 0)
        satelliteList().positionAt(unsigned(i), p);
    return p;
}

double satelliteRadiusKm(int i)
{
    // Unlike planetRadiusKm, this reads radiusAt and not scaledRadiusAt.
    return i < 0 ? 0.0 : satelliteList().radiusAt(unsigned(i));
}

bool satelliteVisible(int i)
{
    return i >= 0 && satelliteList().isVisible(unsigned(i));
}

int moonIndex()
{
    // An exact, case-sensitive match on the name; -1 when there is none.
    return satelliteList().indexOf("Moon");
}

std::string sunDisplayName()
{
    return solarSystem().sunDisplayName();
}

double sunRadiusKm()
{
    return double(solarSystem().sunRadius());
}

double sunGlareRadiusKm()
{
    return solarSystem().glareRadius();
}

Vector3d surfaceVector(bool sat, int i, double lon, double lat)
{
    if (sat) {
        // The flag alone picks the list; a null record from either list gives the default vector.
        const Satellite* s = satellite(i);
        return s ? s->surfaceVector(lon, lat) : Vector3d();
    }
    const Planet* p = planet(i);
    return p ? p->surfaceVector(lon, lat) : Vector3d();
}

// lon and lat are written only when true is returned; otherwise they keep the caller's values.
bool lonLatOf(bool sat, int i, const Vector3d& v, double& lon, double& lat)
{
    LonLat ll;
    if (sat) {
        const Satellite* s = satellite(i);
        if (!s)
            return false;
        ll = s->lonLatOf(v);
    } else {
        const Planet* p = planet(i);
        if (!p)
            return false;
        ll = p->lonLatOf(v);
    }
    lon = ll.longitude;
    lat = ll.latitude;
    return true;
}

Quaterniond horizonOrientation(bool sat, int i, double lon, double lat, double azimuth)
{
    if (sat) {
        const Satellite* s = satellite(i);
        return s ? s->horizonOrientation(lon, lat, azimuth) : Quaterniond();
    }
    const Planet* p = planet(i);
    return p ? p->horizonOrientation(lon, lat, azimuth) : Quaterniond();
}

Quaterniond viewOrientation(bool sat, int i, double lon, double lat, double azimuth, double altitude)
{
    if (sat) {
        const Satellite* s = satellite(i);
        return s ? s->viewOrientation(lon, lat, azimuth, altitude) : Quaterniond();
    }
    const Planet* p = planet(i);
    return p ? p->viewOrientation(lon, lat, azimuth, altitude) : Quaterniond();
}

// Like lonLatOf, leaves azimuth and altitude as they were when it returns false.
bool horizontalAngles(
    bool sat, int i, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude)
{
    HorizontalAngles a;
    if (sat) {
        const Satellite* s = satellite(i);
        if (!s)
            return false;
        a = s->horizontalAngles(lon, lat, d);
    } else {
        const Planet* p = planet(i);
        if (!p)
            return false;
        a = p->horizontalAngles(lon, lat, d);
    }
    azimuth = a.azimuth;
    altitude = a.altitude;
    return true;
}

Matrix3d orientation(bool sat, int i)
{
    if (sat) {
        const Satellite* s = satellite(i);
        return s ? s->orientation() : Matrix3d();
    }
    const Planet* p = planet(i);
    return p ? p->orientation() : Matrix3d();
}

double terrainRise(int i, double lon, double lat)
{
    // A negative or out-of-range i gives an empty name, so no relief matches and the rise is 0;
    // only the exact names Earth and Mars carry terrain.
    const std::string name = planetName(i);
    const TerrainRelief* relief = name == "Earth" ? &earthRelief() : name == "Mars" ? &marsRelief() : nullptr;
    if (!relief || !relief->isLoaded())
        return 0.0;
    // The height times the relief's amplification, times 0.001 and INV_PC_KM: a height of 1000 at
    // amplification 2 becomes 2 x INV_PC_KM.
    return double(terrainHeight(*relief, lon, lat)) * double(relief->amplification) * 0.001
        * double(INV_PC_KM);
}

} // namespace bodyData
