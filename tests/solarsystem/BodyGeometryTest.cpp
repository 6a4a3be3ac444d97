// Rotation models and the geometry on a turning body's surface: longitudes and latitudes, the
// local horizon frame, and the camera frames of the ground view.
#include "SolarSystemTestSupport.h"

#include <solarsystem/BodyRotation.h>
#include <solarsystem/BodySurface.h>

using namespace sstest;

namespace {

// Mars at a date away from J2000: a frame with no axis along the scene's.
Matrix3d marsFrame()
{
    return bodyOrientation(planetRotationElements(3, 2460000.3));
}

// Compares each component against the same absolute tolerance.
void expectNearVector(const Vector3d& a, const Vector3d& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(BodyRotation, EarthsPoleAtJ2000IsTheCelestialPole)
{
    Planet earth(2);
    earth.updateOrientation(2451545.0);
    // The obliquity in degrees times pi/180; the expected pole is the z axis tilted by this angle
    // towards +y.
    const double e = 23.439291111111114 * 0.017453292519943295;
    expectNearVector(earth.axes().z, { 0.0, std::sin(e), std::cos(e) }, 1e-12);
    // The third row of the pole frame must be the same axis as axes().z.
    expectNearVector(earth.poleFrame().row(2), earth.axes().z, 1e-15);
    // The frames are rotations.
    const Matrix3d product = earth.orientation().multiply(earth.orientationTransposed());
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(product.m[k], Matrix3d::identity().m[k], 1e-14);
}

TEST(BodySurface, LongitudeAndLatitudeRoundTrip)
{
    const Matrix3d frame = marsFrame();
    const LonLat points[]
        = { { 0, 0 }, { 90, 45 }, { -135, -60 }, { 179, 10 }, { -30, 89.9 }, { 45, -89.9 } };
    for (const LonLat& p : points) {
        SCOPED_TRACE(std::to_string(p.longitude) + ", " + std::to_string(p.latitude));
        const Vector3d v = surfaceVector(frame, p.longitude, p.latitude);
        EXPECT_NEAR(v.length(), 1.0, 1e-15);
        // Scaling by 7 checks that lonLatOf uses only the direction, not the length.
        const LonLat back = lonLatOf(frame, v * 7.0);
        EXPECT_NEAR(back.longitude, p.longitude, 1e-9);
        EXPECT_NEAR(back.latitude, p.latitude, 1e-9);
    }
    // At latitude 90 the longitude has no effect: the vector is the frame's third row.
    expectNearVector(surfaceVector(frame, 123.0, 90.0), frame.row(2), 1e-15);
    EXPECT_NEAR(lonLatOf(frame, frame.row(2)).latitude, 90.0, 1e-6);
    // At the exact pole atan2 gets x = y = 0 and returns longitude 0 exactly.
    const LonLat pole = lonLatOf(Matrix3d::identity(), { 0, 0, 2 });
    EXPECT_EQ(pole.latitude, 90.0);
    EXPECT_EQ(pole.longitude, 0.0) << "atan2(0, 0)";
}

// Azimuth 0 points away from the north pole; exactly at a pole the reference is longitude 180,
// so azimuth 0 points towards longitude 0 whatever the longitude given.
TEST(BodySurface, HorizonFrameTakesAnotherReferenceExactlyAtThePoles)
{
    const Matrix3d frame = marsFrame();
    struct Case {
        double lat;
        LonLat expected; // the surface point azimuth 0 heads for
    };
    // Near a pole the horizontal direction almost lies in the equatorial plane, so it is compared
    // with the equator point it heads for, within 1e-4. For example, azimuth 0 at latitude -89.999
    // heads south across the pole and reaches the equator at longitude -90.
    const Case cases[]
        = { { 90.0, { 0, 0 } }, { 89.999, { 90, 0 } }, { -90.0, { 0, 0 } }, { -89.999, { -90, 0 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat);
        expectNearVector(horizonDirection(frame, 90.0, c.lat, 0.0),
            surfaceVector(frame, c.expected.longitude, c.expected.latitude), 1e-4);
    }
}

TEST(BodySurface, HorizontalAnglesOfAHorizonDirectionAndTheViewAzimuth)
{
    const Matrix3d frame = marsFrame();
    const double lon = 40.0, lat = -25.0;
    for (const double az : { 0.0, 10.0, 100.0, 250.0, 359.0 }) {
        for (const double viewAzimuth : { 180.0, 0.0, 360.0, 540.0 }) {
            SCOPED_TRACE(std::to_string(az) + " with view azimuth " + std::to_string(viewAzimuth));
            const HorizontalAngles h
                = horizontalAngles(frame, lon, lat, horizonDirection(frame, lon, lat, az), viewAzimuth);
            // A direction built from the horizon has altitude 0.
            EXPECT_NEAR(h.altitude, 0.0, 1e-9);
            // horizontalAngles measures azimuth 180 degrees away from horizonDirection's
            // convention.
            EXPECT_NEAR(std::remainder(h.azimuth - (az + 180.0), 360.0), 0.0, 1e-9);
            // The azimuth is wrapped into the 360-degree window centred on viewAzimuth - 180. For
            // example, az 10 with view azimuth 540 gives 190, which is within 180 of 360.
            EXPECT_LE(std::abs(h.azimuth - (viewAzimuth - 180.0)), 180.0 + 1e-9);
        }
    }
}

TEST(BodySurface, CameraFramesAgreeWithTheHorizonAngles)
{
    const Matrix3d frame = marsFrame();
    struct Case {
        double lon, lat, az, alt;
    };
    for (const Case& c : { Case { 40, -25, 30, 20 }, Case { -170, 60, 200, -10 }, Case { 0, 0, 90, 45 } }) {
        SCOPED_TRACE(std::to_string(c.lon) + " " + std::to_string(c.lat));
        const Quaterniond horizon = horizonOrientation(frame, c.lon, c.lat, c.az);
        EXPECT_NEAR(std::remainder(azimuthOf(frame, horizon) - c.az, 360.0), 0.0, 1e-9);
        // The horizon orientation looks straight down, so forward is the negated surface normal.
        expectNearVector(horizon.toAxes().forward, -surfaceVector(frame, c.lon, c.lat), 1e-12);

        const Quaterniond view = viewOrientation(frame, c.lon, c.lat, c.az, c.alt);
        // View azimuth 180 centres the window on 0, and the remainder check allows for any wrap.
        const HorizontalAngles h = horizontalAngles(frame, c.lon, c.lat, view.toAxes().forward, 180.0);
        EXPECT_NEAR(h.altitude, c.alt, 1e-9);
        EXPECT_NEAR(std::remainder(h.azimuth - (c.az + 180.0), 360.0), 0.0, 1e-9);
    }
}
