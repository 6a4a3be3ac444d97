/*
 * Converts between longitude and latitude on a turning body and scene-frame directions, taking the
 * rows of the scene-to-body matrix as the body axes. A horizon frame (up, east, south) is rebuilt
 * at the surface point on each call. It underlies the horizon direction, the ground-view and
 * landing camera orientations, and the azimuth and altitude readout.
 */
#include <solarsystem/BodySurface.h>

#include <cmath>

namespace {

constexpr double kRad = 0.017453292519943295;
constexpr double kDeg = 57.29577951308232;

struct HorizonFrame {
    Vector3d up;
    Vector3d east;
    Vector3d south;
};

HorizonFrame horizonFrame(const Matrix3d& orientation, double lon, double lat)
{
    const Vector3d up = surfaceVector(orientation, lon, lat);
    // At a pole, up is parallel to the north axis and the cross product would vanish. The equator
    // point at longitude 180 replaces it there, but only when lat is exactly +-90.
    const Vector3d pole = (lat == 90.0 || lat == -90.0) ? surfaceVector(orientation, 180.0, 0.0)
                                                        : surfaceVector(orientation, 0.0, 90.0);
    const Vector3d east = pole.cross(up).normalized();
    // east x up lies along the ground pointing away from the north pole. For example, at lon 0,
    // lat 0, east is the y row and south is -z.
    const Vector3d south = east.cross(up).normalized();
    return { up, east, south };
}

Vector3d horizontal(const HorizonFrame& f, double az)
{
    // az 0 gives south and az 90 gives east.
    return f.south * std::cos(az * kRad) + f.east * std::sin(az * kRad);
}

} // namespace

Vector3d surfaceVector(const Matrix3d& orientation, double lon, double lat)
{
    // Colatitude measured from the pole: lat 90 gives theta 0, which leaves only the z row.
    const double theta = (90.0 - lat) * kRad;
    const double phi = lon * kRad;
    return orientation.row(0) * (std::sin(theta) * std::cos(phi))
        + orientation.row(1) * (std::sin(theta) * std::sin(phi)) + orientation.row(2) * std::cos(theta);
}

LonLat lonLatOf(const Matrix3d& orientation, const Vector3d& v)
{
    const double x = v.dot(orientation.row(0));
    const double y = v.dot(orientation.row(1));
    const double z = v.dot(orientation.row(2));
    double lon = std::atan2(y, x) * kDeg;
    if (lon > 180.0)
        lon -= 360.0;
    // Latitude comes from atan2 of the equatorial and polar parts, so v need not be unit length.
    return { lon, 90.0 - std::atan2(std::sqrt(x * x + y * y), z) * kDeg };
}

Vector3d horizonDirection(const Matrix3d& orientation, double lon, double lat, double az)
{
    return horizontal(horizonFrame(orientation, lon, lat), az);
}

Quaterniond viewOrientation(const Matrix3d& orientation, double lon, double lat, double az, double alt)
{
    const HorizonFrame f = horizonFrame(orientation, lon, lat);
    const Vector3d h = horizontal(f, az);
    const double c = std::cos(alt * kRad), s = std::sin(alt * kRad);
    // The two axes are the horizontal direction raised by alt and the local up lowered by the same
    // angle, so they stay perpendicular for any alt.
    return Quaterniond::fromAxes(h * c + f.up * s, f.up * c - h * s);
}

Quaterniond horizonOrientation(const Matrix3d& orientation, double lon, double lat, double az)
{
    const HorizonFrame f = horizonFrame(orientation, lon, lat);
    return Quaterniond::fromAxes(-f.up, horizontal(f, az));
}

double azimuthOf(const Matrix3d& orientation, const Quaterniond& q)
{
    const Quaterniond::Axes axes = q.toAxes();
    const Vector3d pole = surfaceVector(orientation, 0.0, 90.0);
    return 90.0 - std::atan2(-axes.up.dot(pole), -axes.right.dot(pole)) * kDeg;
}

HorizontalAngles horizontalAngles(
    const Matrix3d& orientation, double lon, double lat, const Vector3d& d, double viewAzimuth)
{
    const HorizonFrame f = horizonFrame(orientation, lon, lat);
    const double sine = d.dot(f.east.cross(f.south).normalized());
    // Clamped before asin, since rounding can push the dot product of unit vectors just past +-1.
    const double alt = -std::asin(std::fmax(-1.0, std::fmin(1.0, sine))) * kDeg;
    double az = std::atan2(f.east.dot(d), f.south.dot(d)) * kDeg + 180.0;
    const double c = viewAzimuth - 180.0;
    // Picks whichever of az - 360, az and az + 360 lies nearest c. For example, az 350 with
    // viewAzimuth 180 gives c = 0, so az becomes -10.
    if (std::abs(az - 360.0 - c) < std::abs(az - c))
        az -= 360.0;
    else if (std::abs(az + 360.0 - c) < std::abs(az - c))
        az += 360.0;
    return { az, alt };
}
