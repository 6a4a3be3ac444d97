// Accuracy of the solar-system model over the span of the planet series, with the committed data
// set: geometric geocentric directions (ecliptic and equinox of J2000) of the Sun, the planets and
// the Moon against published theories, with the series and with the orbital elements alone. The
// test prints its table: it is also the headless check of the positions the program computes.
#include "SolarSystemTestSupport.h"

#include <cstdio>
#include <solarsystem/SolarSystemModel.h>

using namespace sstest;

namespace {

struct Reference {
    double jd;
    const char* body;
    double lon, lat; // degrees
    double distance; // AU
    double seriesTolerance; // arcminutes
    double elementsTolerance; // degrees
};

// Computed by tools/reference/make_ephemeris_reference.py from ERFA (python3-erfa 2.0): the Earth
// from eraEpv00, Mercury .. Neptune from eraPlan94 (Simon et al. 1994), the Moon from eraMoon98
// (ELP 2000-82 as truncated by Meeus); geometric, geocentric, turned to the ecliptic of J2000 with
// the IAU 2006 obliquity. With the series the tolerance is 1' plus Plan94's own stated error seen
// from the Earth (2' for the Moon); with the elements alone it is 2' plus 1.25 times the error of
// the fixed J2000 mean elements (Standish, table 1) on a Kepler ellipse.
// JD, body, longitude, latitude (degrees), distance (AU), tolerance with the series
// (arcminutes), tolerance with the elements only (degrees)
const Reference kReferences[] = {
    { 2415020.50, "Sun", 281.550894, -0.012478, 0.983266252, 1.0, 0.268 },
    { 2415020.50, "Mercury", 260.397909, 1.112446, 1.142219524, 1.1, 0.289 },
    { 2415020.50, "Venus", 307.776985, -1.692717, 1.464492562, 1.1, 0.416 },
    { 2415020.50, "Mars", 285.269983, -0.937775, 2.400913952, 1.3, 0.377 },
    { 2415020.50, "Jupiter", 242.533814, 0.801903, 6.112832042, 2.2, 1.466 },
    { 2415020.50, "Saturn", 269.118405, 0.994905, 11.025102295, 2.4, 0.311 },
    { 2415020.50, "Uranus", 251.543610, 0.049476, 19.835911993, 2.4, 0.292 },
    { 2415020.50, "Neptune", 86.607710, -1.286280, 28.921149413, 1.2, 0.207 },
    { 2415020.50, "Moon", 273.808999, 1.095455, 0.002462546, 2.0, 0.033 },
    { 2433282.50, "Sun", 280.709585, -0.006306, 0.983243621, 1.0, 0.154 },
    { 2433282.50, "Mercury", 300.152395, -1.228795, 1.002810475, 1.1, 0.157 },
    { 2433282.50, "Venus", 317.679350, 0.627529, 0.374655569, 1.3, 0.153 },
    { 2433282.50, "Mars", 182.915563, 2.511823, 1.215561739, 1.6, 0.271 },
    { 2433282.50, "Jupiter", 307.212056, -0.588669, 5.935028726, 2.2, 0.818 },
    { 2433282.50, "Saturn", 170.130021, 2.008364, 8.962191796, 2.6, 0.112 },
    { 2433282.50, "Uranus", 93.356809, 0.275690, 17.969897001, 2.6, 0.202 },
    { 2433282.50, "Neptune", 197.964994, 1.589391, 30.404506902, 1.2, 0.116 },
    { 2433282.50, "Moon", 62.109838, 3.787346, 0.002671173, 2.0, 0.033 },
    { 2451545.00, "Sun", 280.377821, 0.000227, 0.983327672, 1.0, 0.034 },
    { 2451545.00, "Mercury", 271.904797, -0.995542, 1.415524119, 1.1, 0.034 },
    { 2451545.00, "Venus", 241.576774, 2.066236, 1.137690539, 1.1, 0.035 },
    { 2451545.00, "Mars", 327.975823, -1.067492, 1.849572170, 1.4, 0.034 },
    { 2451545.00, "Jupiter", 25.250775, -1.260486, 4.621271977, 2.4, 0.161 },
    { 2451545.00, "Saturn", 40.408487, -2.448458, 8.651675374, 2.6, 0.244 },
    { 2451545.00, "Uranus", 314.817896, -0.658733, 20.727871075, 2.4, 0.056 },
    { 2451545.00, "Neptune", 303.203274, 0.234921, 31.024397997, 1.2, 0.049 },
    { 2451545.00, "Moon", 223.318916, 5.171275, 0.002690177, 2.0, 0.033 },
    { 2460676.50, "Sun", 280.469280, 0.002966, 0.983353185, 1.0, 0.091 },
    { 2460676.50, "Mercury", 259.528173, 1.115910, 1.148044052, 1.1, 0.096 },
    { 2460676.50, "Venus", 327.366463, -1.403468, 0.750815131, 1.2, 0.103 },
    { 2460676.50, "Mars", 121.562162, 3.912506, 0.656702220, 2.1, 0.216 },
    { 2460676.50, "Jupiter", 72.864730, -0.604036, 4.190656387, 2.6, 0.610 },
    { 2460676.50, "Saturn", 344.172293, -1.978611, 10.025409092, 2.4, 0.071 },
    { 2460676.50, "Uranus", 53.282161, -0.255607, 18.870502033, 2.5, 0.092 },
    { 2460676.50, "Neptune", 356.951550, -1.285420, 30.109418754, 1.2, 0.089 },
    { 2460676.50, "Moon", 293.553794, -4.607217, 0.002551763, 2.0, 0.033 },
    { 2472000.25, "Sun", 281.285653, 0.006885, 0.983257480, 1.0, 0.167 },
    { 2472000.25, "Mercury", 288.679435, 1.839632, 0.695637048, 1.1, 0.096 },
    { 2472000.25, "Venus", 246.269970, 1.726915, 1.253313859, 1.1, 0.239 },
    { 2472000.25, "Mars", 271.364214, -0.642807, 2.425621737, 1.3, 0.229 },
    { 2472000.25, "Jupiter", 287.259081, -0.148135, 6.155622451, 2.1, 0.813 },
    { 2472000.25, "Saturn", 2.762478, -2.382430, 9.548684481, 2.5, 0.378 },
    { 2472000.25, "Uranus", 198.442174, 0.656452, 18.448930868, 2.5, 0.228 },
    { 2472000.25, "Neptune", 66.533532, -1.637727, 29.017934170, 1.2, 0.129 },
    { 2472000.25, "Moon", 99.202317, -1.885690, 0.002578440, 2.0, 0.033 },
    { 2487980.50, "Sun", 189.715651, 0.003619, 1.000718473, 1.0, 0.281 },
    { 2487980.50, "Mercury", 215.282632, -3.086466, 0.940198447, 1.1, 0.270 },
    { 2487980.50, "Venus", 209.418530, 0.514293, 1.583296942, 1.1, 0.421 },
    { 2487980.50, "Mars", 28.291543, -3.428056, 0.422776900, 2.5, 0.890 },
    { 2487980.50, "Jupiter", 183.929399, 1.090826, 6.441074626, 2.1, 1.361 },
    { 2487980.50, "Saturn", 195.118545, 2.238009, 10.635047517, 2.4, 0.395 },
    { 2487980.50, "Uranus", 18.616462, -0.672024, 18.990267345, 2.6, 0.354 },
    { 2487980.50, "Neptune", 164.458794, 0.907893, 31.109111272, 1.2, 0.195 },
    { 2487980.50, "Moon", 59.783599, 4.753250, 0.002659038, 2.0, 0.033 },
};

// Direction (ecliptic J2000) of longitude and latitude in degrees.
Vector3d direction(double lon, double lat)
{
    constexpr double r = 0.017453292519943295;
    return { std::cos(lat * r) * std::cos(lon * r), std::cos(lat * r) * std::sin(lon * r),
        std::sin(lat * r) };
}

// The program's geocentric vector of a body, AU.
Vector3d geocentric(const std::string& body)
{
    const Vector3d earth = planetNamed("Earth").position();
    Vector3d position;
    if (body == "Moon")
        position = satelliteNamed(body).position();
    else if (body != "Sun")
        position = planetNamed(body).position();
    return (position - earth) / double(AU_PC);
}

void checkAgainstReferences(bool withSeries)
{
    ASSERT_TRUE(loadCommittedData(withSeries));
    std::printf("%s\n%10s %-8s %11s %10s %12s %9s\n",
        withSeries ? "with the series" : "with the elements only", "JD", "body", "longitude", "latitude",
        "distance AU", "error '");
    for (const Reference& r : kReferences) {
        solarSystemModel().system.updatePositions(r.jd, true);
        const Vector3d v = geocentric(r.body);
        const double distance = v.length();
        double lon = std::atan2(v.y, v.x) * 57.29577951308232;
        lon += lon < 0.0 ? 360.0 : 0.0;
        const double lat = std::asin(v.z / distance) * 57.29577951308232;
        const double error = angleDegrees(v, direction(r.lon, r.lat)) * 60.0;
        std::printf("%10.2f %-8s %11.5f %10.5f %12.8f %9.2f\n", r.jd, r.body, lon, lat, distance, error);
        SCOPED_TRACE(std::string(r.body) + " at JD " + std::to_string(r.jd));
        EXPECT_LT(error, withSeries ? r.seriesTolerance : r.elementsTolerance * 60.0);
        const std::string body = r.body;
        if (body == "Moon")
            EXPECT_NEAR(distance, r.distance, r.distance * 0.002);
        else if (withSeries)
            EXPECT_NEAR(distance, r.distance, r.distance * (body == "Sun" ? 1e-5 : 1e-3));
    }
}

} // namespace

TEST_F(SolarSystemTest, GeocentricDirectionsWithTheSeriesAgreeWithPublishedTheories)
{
    checkAgainstReferences(true);
}

TEST_F(SolarSystemTest, GeocentricDirectionsWithTheElementsAloneStayWithinTheirAccuracy)
{
    checkAgainstReferences(false);
}

// Pluto, heliocentric: Meeus, Astronomical Algorithms (2nd ed.), example 37.a, 1992 October 13.0
// TD: l = 232.74071, b = 14.58782 degrees, R = 29.711111 AU (ecliptic and equinox of J2000).
TEST_F(SolarSystemTest, PlutoAgreesWithThePublishedWorkedExample)
{
    for (const bool withSeries : { true, false }) {
        SCOPED_TRACE(withSeries ? "series" : "elements");
        resetModel();
        ASSERT_TRUE(loadCommittedData(withSeries));
        solarSystemModel().system.updatePositions(2448908.5, true);
        const Vector3d pluto = planetNamed("Pluto").position() / double(AU_PC);
        const double error = angleDegrees(pluto, direction(232.74071, 14.58782)) * 60.0;
        std::printf("Pluto (%s): %.2f' from the published direction, %.4f AU\n",
            withSeries ? "series" : "elements", error, pluto.length());
        EXPECT_LT(error, withSeries ? 1.0 : 5.0);
        EXPECT_NEAR(pluto.length(), 29.711111, withSeries ? 0.01 : 0.05);
    }
}

// The sub-solar point on the Earth (the Sun's direction through the Earth's rotation model) at an
// equinox and a solstice, against the IAU 2006/2000A celestial-to-terrestrial transformation
// (ERFA eraC2t06a with eraEpv00, tools/reference/make_ephemeris_reference.py).
TEST_F(SolarSystemTest, TheSunStandsOverTheSubSolarPointAtAnEquinoxAndASolstice)
{
    ASSERT_TRUE(loadCommittedData(true));
    struct Case {
        double jd, lon, lat;
    };
    const Case cases[] = {
        { 2451623.81597, 68.1136, 0.0020 },
        { 2451716.57500, 153.4364, 23.4378 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        solarSystemModel().system.updateOrientations(c.jd);
        solarSystemModel().system.updatePositions(c.jd, true);
        const Planet& earth = planetNamed("Earth");
        const LonLat point = earth.lonLatOf(-earth.position());
        std::printf("sub-solar point at JD %.5f: %.3f %.3f\n", c.jd, point.longitude, point.latitude);
        EXPECT_NEAR(point.latitude, c.lat, 0.01);
        EXPECT_NEAR(std::remainder(point.longitude - c.lon, 360.0), 0.0, 0.01);
    }
}
