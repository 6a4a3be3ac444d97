#pragma once
// What the core's look-ups of the Sun, planets and satellites read from the body lists, as plain
// functions that need no body record (the records and the core's look-ups each define a LonLat).
// An index out of range gives the empty answer: "", the origin, 0, false.

#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <string>

namespace bodyData {

int planetCount();
std::string planetName(int i);
std::string planetDisplayName(int i);
Vector3d planetPosition(int i);
double planetRadiusKm(int i); // scaled for the camera mode
int satelliteCount();
std::string satelliteName(int i);
std::string satelliteDisplayName(int i);
Vector3d satellitePosition(int i);
double satelliteRadiusKm(int i);
bool satelliteVisible(int i);
int moonIndex(); // -1 without a Moon
std::string sunDisplayName();
double sunRadiusKm();
double sunGlareRadiusKm();

// Surface geometry of planet i (satellite i when `satellite`).
Vector3d surfaceVector(bool satellite, int i, double lon, double lat);
bool lonLatOf(bool satellite, int i, const Vector3d& v, double& lon, double& lat);
Quaterniond horizonOrientation(bool satellite, int i, double lon, double lat, double azimuth);
Quaterniond viewOrientation(bool satellite, int i, double lon, double lat, double azimuth, double altitude);
bool horizontalAngles(
    bool satellite, int i, double lon, double lat, const Vector3d& d, double& azimuth, double& altitude);
// The body's scene-to-body rotation (identity out of range).
Matrix3d orientation(bool satellite, int i);
// How far the Earth's or Mars's terrain raises the surface at (lon, lat), parsecs; 0 elsewhere.
double terrainRise(int i, double lon, double lat);

} // namespace bodyData
