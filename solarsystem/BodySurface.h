#pragma once
// Geometry on the surface of a turning body, shared by planets and satellites: directions from
// longitude and latitude, the local horizon frame, and the camera frames of the ground view.
//
// `orientation` is the body's scene-to-body-fixed matrix: its rows are the body's x axis
// (longitude 0 on the equator), y axis (longitude 90) and z axis (north pole) in the scene frame.
// Angles are degrees; longitudes run east.

#include <core/model/CatalogLookups.h> // LonLat
#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

struct HorizontalAngles {
    double azimuth = 0.0;
    double altitude = 0.0;
};

// Unit vector of the surface point (lon, lat), scene frame.
Vector3d surfaceVector(const Matrix3d& orientation, double lon, double lat);
// Longitude and latitude of a direction (of any length) given in the scene frame.
LonLat lonLatOf(const Matrix3d& orientation, const Vector3d& v);
// Horizontal direction of azimuth az at (lon, lat): azimuth 0 points away from the north pole,
// 90 towards increasing longitude. At lat exactly +-90 the reference is surfaceVector(180, 0).
Vector3d horizonDirection(const Matrix3d& orientation, double lon, double lat, double az);
// Camera of the ground view: looking at azimuth az and altitude alt.
Quaterniond viewOrientation(const Matrix3d& orientation, double lon, double lat, double az, double alt);
// Frame of landing and take-off: looking down, with the top of the view towards azimuth az.
Quaterniond horizonOrientation(const Matrix3d& orientation, double lon, double lat, double az);
// The azimuth of a horizon orientation.
double azimuthOf(const Matrix3d& orientation, const Quaterniond& q);
// Azimuth and altitude of the unit direction d at (lon, lat). The azimuth is counted as the
// ground view stores it (180 more than the compass), moved by 360 towards viewAzimuth - 180.
HorizontalAngles horizontalAngles(
    const Matrix3d& orientation, double lon, double lat, const Vector3d& d, double viewAzimuth);
