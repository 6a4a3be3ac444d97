// The sky seen from the Earth's ground, with the committed data set, against the IAU 2006/2000A
// Earth orientation: the Greenwich meridian across 1900-2100, the Sun and three catalogue stars seen
// from a northern and a southern place, and the Moon seen from those places rather than from the
// Earth's centre; the Earth rotation angle far outside that span, and the Moon seen from a pole.
// Each table prints the program's values and its errors.
#include "SolarSystemTestSupport.h"

#include <solarsystem/BodyRotation.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SolarSystemModel.h>

#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/RenderContext.h>
#include <foundation/SkyDirection.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace sstest;

namespace {

// Reference values from tools/reference/make_sky_reference.py, run once with ERFA (python3-erfa
// 2.0): the Earth's orientation from eraC2t06a (IAU 2006 precession, IAU 2000A nutation, the Earth
// rotation angle; polar motion 0), the Sun from eraEpv00, the Moon from eraMoon98, the places on the
// WGS84 ellipsoid from eraGd2gc (zenith along its normal). Geometric directions, no aberration or
// refraction; the date is UT1 and TT = UT1 + 32.184 s + TAI-UTC (eraDat). Azimuth from north
// through east.

// The Greenwich meridian's right ascension on the J2000 equator, degrees.
struct GreenwichRow {
    double jd;
    double ra;
};
const GreenwichRow kGreenwich[] = {
    { 2415020.5000, 101.464123 },
    { 2433282.7500, 190.962735 },
    { 2451545.0000, 280.460619 },
    { 2460409.2618, 111.433924 },
    { 2470000.3000, 218.231413 },
    { 2488070.5000, 100.441747 },
};

struct Observer {
    const char* name;
    double longitude, latitude; // degrees, east and north
};
const Observer kPlaces[] = { { "Tokyo", 139.7454, 35.6586 }, { "Santiago", -70.6483, -33.4569 } };

// The catalogue's directions (runtime/data/hip.dat as stored: J2000, degrees), without proper
// motion; the reference used the same values.
struct Star {
    const char* name;
    float ra, dec;
};
const Star kStars[] = { { "Sirius", 101.28720092773438f, -16.716100692749023f },
    { "Vega", 279.2347106933594f, 38.78369903564453f },
    { "Polaris", 37.954498291015625f, 89.26409912109375f } };

struct SkyRow {
    double jd;
    const char* place;
    const char* body;
    double altitude, azimuth; // degrees
};
const SkyRow kSky[] = {
    { 2446493.9000, "Tokyo", "Sun", -12.52824, 270.97989 },
    { 2446493.9000, "Tokyo", "Sirius", 35.61393, 161.61147 },
    { 2446493.9000, "Tokyo", "Vega", -14.53131, 349.14926 },
    { 2446493.9000, "Tokyo", "Polaris", 36.15384, 359.22813 },
    { 2446493.9000, "Santiago", "Sun", -12.47411, 106.54135 },
    { 2446493.9000, "Santiago", "Sirius", -23.41969, 228.58157 },
    { 2446493.9000, "Santiago", "Vega", 7.08878, 33.01737 },
    { 2446493.9000, "Santiago", "Polaris", -34.20104, 0.34552 },
    { 2451545.0000, "Tokyo", "Sun", -52.34601, 278.13965 },
    { 2451545.0000, "Tokyo", "Sirius", 24.76340, 136.12442 },
    { 2451545.0000, "Tokyo", "Vega", -7.28658, 330.33874 },
    { 2451545.0000, "Tokyo", "Polaris", 36.34136, 359.65338 },
    { 2451545.0000, "Santiago", "Sun", 27.36094, 100.72182 },
    { 2451545.0000, "Santiago", "Sirius", -5.46738, 245.81997 },
    { 2451545.0000, "Santiago", "Vega", -6.70615, 47.29043 },
    { 2451545.0000, "Santiago", "Polaris", -34.18746, 359.87325 },
    { 2460409.2618, "Tokyo", "Sun", -23.65029, 60.54606 },
    { 2460409.2618, "Tokyo", "Sirius", -57.27521, 297.43728 },
    { 2460409.2618, "Tokyo", "Vega", 67.61505, 73.55088 },
    { 2460409.2618, "Tokyo", "Polaris", 35.08803, 0.33804 },
    { 2460409.2618, "Santiago", "Sun", 43.41773, 327.49914 },
    { 2460409.2618, "Santiago", "Sirius", 33.55093, 88.62667 },
    { 2460409.2618, "Santiago", "Vega", -43.37086, 294.14228 },
    { 2460409.2618, "Santiago", "Polaris", -32.82519, 0.05930 },
    { 2461853.6000, "Tokyo", "Sun", 55.09708, 169.67190 },
    { 2461853.6000, "Tokyo", "Sirius", -21.47407, 95.67174 },
    { 2461853.6000, "Tokyo", "Vega", 30.24339, 298.33003 },
    { 2461853.6000, "Tokyo", "Polaris", 36.05019, 0.58954 },
    { 2461853.6000, "Santiago", "Sun", -43.14524, 234.18066 },
    { 2461853.6000, "Santiago", "Sirius", 46.48555, 281.21014 },
    { 2461853.6000, "Santiago", "Vega", -52.09321, 68.03497 },
    { 2461853.6000, "Santiago", "Polaris", -33.55261, 359.26806 },
};

// The Moon seen from the place, then from the Earth's centre (altitude, azimuth, degrees).
struct MoonRow {
    double jd;
    const char* place;
    double altitude, azimuth;
    double centreAltitude, centreAzimuth;
};
const MoonRow kMoon[] = {
    { 2451545.0000, "Tokyo", -60.90948, 37.39716, -60.47049, 37.40071 },
    { 2451545.0000, "Santiago", 64.24803, 30.12485, 64.63998, 30.12157 },
    { 2460409.2618, "Tokyo", -24.23760, 60.43780, -23.31313, 60.44086 },
    { 2460409.2618, "Santiago", 42.32287, 327.47554, 43.07129, 327.47784 },
    { 2461853.6000, "Tokyo", 37.76460, 214.04954, 38.47377, 214.04750 },
    { 2461853.6000, "Santiago", -47.51823, 185.79607, -46.91311, 185.79648 },
};

const Observer& placeNamed(std::string_view name)
{
    for (const Observer& p : kPlaces)
        if (name == p.name)
            return p;
    throw std::runtime_error("no place " + std::string(name));
}

// The scene direction (ecliptic J2000) of a body of the table seen from the Earth's centre.
Vector3d skyDirection(std::string_view body)
{
    if (body == "Sun")
        return planetNamed("Earth").position() * -1.0;
    for (const Star& s : kStars)
        if (body == s.name)
            return equatorialToEclipticMatrix * SkyDirection { s.ra, s.dec }.unitVector();
    throw std::runtime_error("no body " + std::string(body));
}

struct AltAz {
    double altitude, azimuth;
};

// The altitude and azimuth of a scene direction from the place, as the ground view turns to it
// (Planet::horizontalAngles), the azimuth as the information panel shows it (north 0, east 90).
AltAz altAzFrom(const Observer& place, const Vector3d& d)
{
    const HorizontalAngles a
        = planetNamed("Earth").horizontalAngles(place.longitude, place.latitude, d.normalized());
    return { a.altitude, std::fmod(720.0 - a.azimuth, 360.0) };
}

// The angular error's two parts, degrees: in altitude, and in azimuth along the almucantar.
struct AltAzError {
    double altitude, azimuth;
};
AltAzError errorOf(const AltAz& program, double altitude, double azimuth)
{
    return { std::abs(program.altitude - altitude),
        std::abs(std::remainder(program.azimuth - azimuth, 360.0)) * std::cos(altitude * M_PI / 180.0) };
}

void setTime(double jd)
{
    solarSystemModel().system.updateOrientations(jd);
    solarSystemModel().system.updatePositions(jd, true);
}

// Stands the ground view on the Earth at the place, its eye at the Earth's centre as the frame
// context puts it; restored by the destructor.
struct GroundView {
    RenderContext ctx;
    explicit GroundView(const Observer& place)
    {
        sceneState().cameraMode = CAMERA_PLANETARIUM;
        sceneState().landingLongitude = place.longitude;
        sceneState().landingLatitude = place.latitude;
        cameraTarget().target
            = TargetRef(TARGET_PLANET, "Planet.Earth", solarSystemModel().planets.indexOf("Earth"), 1.0f);
        ctx.eye.setPosition(planetNamed("Earth").position());
    }
    ~GroundView()
    {
        cameraTarget().target = TargetRef();
        sceneState() = SceneState();
    }
};

} // namespace

// The Greenwich meridian follows the Earth rotation angle: within 0.001 degree of IAU 2006/2000A
// from 1900 to 2100 (the cartographic W0 + rate x d drifts from 0.31 degree at J2000 to 0.54 degree
// in 2100).
TEST_F(SolarSystemTest, GreenwichMeridianFollowsTheEarthRotationAngle)
{
    ASSERT_TRUE(loadCommittedData(false));
    const Matrix3d eclipticToEquator = equatorialToEclipticMatrix.transposed();
    std::printf("%14s %12s %10s\n", "JD", "Greenwich RA", "error \"");
    for (const GreenwichRow& r : kGreenwich) {
        setTime(r.jd);
        const Vector3d g = eclipticToEquator * planetNamed("Earth").surfaceVector(0.0, 0.0);
        const double ra = std::atan2(g.y, g.x) * 180.0 / M_PI;
        const double error = std::remainder(ra - r.ra, 360.0);
        std::printf("%14.4f %12.6f %10.3f\n", r.jd, std::fmod(ra + 360.0, 360.0), error * 3600.0);
        EXPECT_NEAR(error, 0.0, 0.001) << "JD " << r.jd;
    }
}

// The Sun (from the series) and three stars from Tokyo and Santiago, within 0.01 degree.
TEST_F(SolarSystemTest, SunAndStarsStandWhereSeenFromTheGround)
{
    ASSERT_TRUE(loadCommittedData(true));
    std::printf("%14s %-9s %-8s %10s %10s %8s %8s\n", "JD", "place", "body", "altitude", "azimuth", "dAlt \"",
        "dAz \"");
    double worst = 0.0;
    for (const SkyRow& r : kSky) {
        setTime(r.jd);
        const AltAz a = altAzFrom(placeNamed(r.place), skyDirection(r.body));
        const AltAzError e = errorOf(a, r.altitude, r.azimuth);
        std::printf("%14.4f %-9s %-8s %10.5f %10.5f %8.1f %8.1f\n", r.jd, r.place, r.body, a.altitude,
            a.azimuth, e.altitude * 3600.0, e.azimuth * 3600.0);
        SCOPED_TRACE(std::string(r.body) + " from " + r.place + " at JD " + std::to_string(r.jd));
        EXPECT_LT(e.altitude, 0.01);
        EXPECT_LT(e.azimuth, 0.01);
        worst = std::max({ worst, e.altitude, e.azimuth });
    }
    std::printf("largest error %.1f\"\n", worst * 3600.0);
}

// The ground view places the Moon as seen from the place: within 2' where the Earth's centre is up
// to a degree off. Its lunar series alone (seen from the centre) is printed beside it.
TEST_F(SolarSystemTest, MoonStandsWhereSeenFromThePlace)
{
    ASSERT_TRUE(loadCommittedData(true));
    std::printf("%14s %-9s %10s %10s %8s %8s %12s\n", "JD", "place", "altitude", "azimuth", "dAlt '", "dAz '",
        "centre err '");
    for (const MoonRow& r : kMoon) {
        setTime(r.jd);
        const Observer& place = placeNamed(r.place);
        const GroundView view(place);
        const Vector3d moon = satelliteNamed("Moon").position();
        const AltAz a = altAzFrom(place, moon - moonObserverPosition(solarSystemModel().planets, view.ctx));
        const AltAzError e = errorOf(a, r.altitude, r.azimuth);
        const AltAzError centre
            = errorOf(altAzFrom(place, moon - view.ctx.eyePosition()), r.centreAltitude, r.centreAzimuth);
        std::printf("%14.4f %-9s %10.5f %10.5f %8.2f %8.2f %12.2f\n", r.jd, r.place, a.altitude, a.azimuth,
            e.altitude * 60.0, e.azimuth * 60.0, std::hypot(centre.altitude, centre.azimuth) * 60.0);
        SCOPED_TRACE(std::string("from ") + r.place + " at JD " + std::to_string(r.jd));
        EXPECT_LT(e.altitude, 2.0 / 60.0);
        EXPECT_LT(e.azimuth, 2.0 / 60.0);
    }
}

// The Moon from the place only in the ground view on a planet: on a satellite the eye stands on the
// ground already. At a pole, and thousands of years from J2000, the observer, the Moon's direction and
// the view's direction stay defined.
TEST_F(SolarSystemTest, MoonObserverStandsOnTheLandingPoint)
{
    ASSERT_TRUE(loadCommittedData(false));
    const Planet& earth = planetNamed("Earth");
    const double R = double(earth.radius()) * double(INV_PC_KM);
    for (const double jd : { 2460409.2618, 0.0, 5000000.0 })
        for (const double latitude : { 90.0, -90.0, 35.0 }) {
            SCOPED_TRACE(std::to_string(jd) + " at latitude " + std::to_string(latitude));
            setTime(jd);
            const GroundView view({ "here", 12.0, latitude });
            const Vector3d offset
                = moonObserverPosition(solarSystemModel().planets, view.ctx) - earth.position();
            EXPECT_NEAR((offset - earth.surfaceVector(12.0, latitude) * R).length() / R, 0.0, 1e-9);
            const Vector3d d = satelliteNamed("Moon").position()
                - moonObserverPosition(solarSystemModel().planets, view.ctx);
            const AltAz a = altAzFrom({ "here", 12.0, latitude }, d);
            EXPECT_TRUE(std::isfinite(a.altitude) && std::isfinite(a.azimuth));
            // The view 20 degrees up looks 20 degrees above the horizon.
            const Quaterniond::Axes axes = earth.viewOrientation(12.0, latitude, 30.0, 20.0).toAxes();
            EXPECT_NEAR(axes.forward.length(), 1.0, 1e-12);
            EXPECT_NEAR(
                axes.forward.dot(earth.surfaceVector(12.0, latitude)), std::sin(20.0 * M_PI / 180.0), 1e-12);
        }
    // The Moon's distance factor scales the offset with the Earth-Moon distance.
    storePlanetScale(10.0f, 1.0f, 1.0f, 1.0f);
    const PlanetList& planets = solarSystemModel().planets;
    EXPECT_NEAR(groundObserverOffset(planets, planets.indexOf("Earth"), 0.0, 0.0).length() / R, 0.5, 1e-6);
    EXPECT_EQ(groundObserverOffset(planets, 99, 0.0, 0.0).length(), 0.0) << "no such planet";
    RenderContext ctx;
    ctx.eye.setPosition(Vector3d(1.0, 2.0, 3.0));
    cameraTarget().target = TargetRef(TARGET_SATELLITE, "Satellite.Phobos", 0, 1.0f);
    EXPECT_EQ(moonObserverPosition(planets, ctx), ctx.eyePosition()) << "standing on a satellite";
    cameraTarget().target = TargetRef();
}

// The share of the Sun's disc seen past the Moon from Burgos (3.70 W, 42.34 N) in the total eclipse
// of 2026-08-12. ERFA (tools/reference/make_eclipse_reference.py: eraMoon98, eraEpv00, WGS84, TT =
// UT + 69.2 s): first contact 17:33:50 UT, totality 18:28:49 to 18:30:34, 36.0% of the Sun hidden
// at 18:00. The program's totality there is 18:27:50 to 18:29:25 (without dT and on a sphere ERFA
// gives 18:29:49 to 18:31:14: its Moon stands some 50" ahead). Seen from the Earth's centre the Moon
// stands most of a degree off the Sun then: the share is that of the landing point.
TEST_F(SolarSystemTest, TheMoonHidesTheSunSeenFromThePlace)
{
    ASSERT_TRUE(loadCommittedData(true));
    struct Case {
        int hour, minute, second;
        double visible, tolerance;
    };
    const Case cases[] = {
        { 17, 30, 0, 1.0, 0.0 }, // before the first contact
        { 18, 0, 0, 1.0 - 0.360, 0.03 }, // partial
        { 18, 29, 10, 0.0, 0.0 }, // total: the Moon's disc holds the Sun's
    };
    for (const Case& c : cases) {
        setTime(2461264.5 + (c.hour + (c.minute + c.second / 60.0) / 60.0) / 24.0);
        const GroundView view({ "Burgos", -3.70, 42.34 });
        const double visible = sunUnhiddenByMoon(
            solarSystemModel(), moonObserverPosition(solarSystemModel().planets, view.ctx));
        std::printf("%02d:%02d:%02d UT: %.4f of the Sun in view\n", c.hour, c.minute, c.second, visible);
        EXPECT_NEAR(visible, c.visible, c.tolerance) << c.hour << ":" << c.minute << ":" << c.second;
    }
    EXPECT_EQ(sunUnhiddenByMoon(solarSystemModel(), planetNamed("Earth").position()), 1.0)
        << "from the Earth's centre at 18:29:10 the Moon misses the Sun";
}

// Through the total lunar eclipse of 2026-03-03 seen from the home place, the share of the full
// Moon's light the Earth's shadow leaves it against ERFA (tools/reference/make_lunar_eclipse_reference.py:
// eraEpv00, eraMoon98, TT = UT + 69.2 s; the Moon's distance from the shadow's axis and the umbra's
// and the penumbra's radii at its distance, degrees, from the Earth's centre, in the comments).
TEST_F(SolarSystemTest, TheEarthsShadowDimsTheMoon)
{
    ASSERT_TRUE(loadCommittedData(true));
    struct Case {
        int hour, minute;
        double light, tolerance;
    };
    const Case cases[] = {
        { 8, 0, 1.0, 0.0 }, // 1.877 from the axis, the penumbra 1.228: before the eclipse
        { 9, 30, 0.8274, 0.02 }, // 1.128: in the penumbra
        { 10, 0, 0.3976, 0.03 }, // 0.887, the umbra 0.690: partial
        { 10, 30, 0.0730, 0.02 }, // 0.660: partial, the most of the disc in the umbra
        { 11, 34, kMoonUmbraLight, 0.0 }, // 0.360: total, the air's light alone
        { 12, 30, 0.0297, 0.02 }, // 0.597: partial, going out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " UT");
        setTime(2461102.5 + (c.hour + c.minute / 60.0) / 24.0);
        const GroundView view({ "home", 139.541245, 35.672501 });
        const double light = moonLightPastEarth(
            solarSystemModel(), moonObserverPosition(solarSystemModel().planets, view.ctx));
        std::printf("%02d:%02d UT: %.4f of the full Moon's light\n", c.hour, c.minute, light);
        EXPECT_NEAR(light, c.light, c.tolerance);
    }
}

// The rotation angle keeps its precision and its range far from J2000 (ERFA eraEra00 at JD 0, 10^6,
// J2000 and 5 x 10^6), and the Earth's frame stays a rotation there.
TEST(EarthRotation, AngleHoldsFarFromJ2000)
{
    struct Case {
        double jd, degrees;
    } cases[] = { { 0.0, 327.583818629 }, { 1000000.0, 259.871906241 }, { 2451545.0, 280.460618375 },
        { 5000000.0, 349.024256692 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        const double era = earthRotationAngle(c.jd);
        EXPECT_NEAR(era, c.degrees, 1e-6);
        EXPECT_TRUE(era >= 0.0 && era < 360.0);
        Planet earth(2);
        earth.updateOrientation(c.jd);
        const Matrix3d product = earth.orientation().multiply(earth.orientationTransposed());
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(product.m[k], Matrix3d::identity().m[k], 1e-12);
    }
}
