/*
 * Evaluates the Moon's geocentric ecliptic longitude, latitude and horizontal parallax as sums of
 * sine and cosine terms whose arguments grow linearly in Julian years from the theory's epoch. It
 * turns them into a Cartesian vector in kilometres and rotates it from the ecliptic and equinox of
 * the date to those of J2000. The argument sums A and B feed the arguments of the two lead terms,
 * so they are evaluated before longitude and latitude.
 */
#include <solarsystem/LunarTheory.h>

#include <foundation/Matrix.h>

#include <cmath>

namespace {

// amplitude, phase (degrees), rate (degrees per Julian year)
struct Term {
    double amplitude;
    double phase;
    double rate;
};

// The lead terms are kept out of the tables because lunarPosition shifts their arguments by A and
// B instead of summing them plainly.
constexpr Term kLongitudeLead { 6.2887, 338.915, 4771.9886 };
constexpr Term kLatitudeLead { 5.1282, 236.231, 4832.0202 };

constexpr Term kLongitude[] = { { 1.274, 107.248, -4133.3536 }, { 0.6583, 51.668, 8905.3422 },
    { 0.2136, 317.831, 9543.9773 }, { 0.1856, 176.531, 359.9905 }, { 0.1143, 292.463, 9664.0404 },
    { 0.0588, 86.16, 638.635 }, { 0.0572, 103.78, -3773.363 }, { 0.0533, 30.58, 13677.331 },
    { 0.0459, 124.86, -8545.352 }, { 0.041, 342.38, 4411.998 }, { 0.0348, 25.83, 4452.671 },
    { 0.0305, 155.45, 5131.979 }, { 0.0153, 240.79, 758.698 }, { 0.0125, 271.38, 14436.029 },
    { 0.011, 226.45, -4892.052 }, { 0.0107, 55.58, -13038.696 }, { 0.01, 296.75, 14315.966 },
    { 0.0085, 34.5, -8266.71 }, { 0.0079, 290.7, -4493.34 }, { 0.0068, 228.2, 9265.33 },
    { 0.0052, 133.1, 319.32 }, { 0.005, 202.4, 4812.66 }, { 0.0048, 68.6, -19.34 }, { 0.004, 34.1, 13317.34 },
    { 0.004, 9.5, 18449.32 }, { 0.004, 93.8, -1.33 }, { 0.0039, 103.3, 17810.68 }, { 0.0037, 65.1, 5410.62 },
    { 0.0027, 321.3, 9183.99 }, { 0.0026, 174.8, -13797.39 }, { 0.0024, 82.7, 998.63 },
    { 0.0024, 4.7, 9224.66 }, { 0.0022, 121.4, -8185.36 }, { 0.0021, 134.4, 9903.97 },
    { 0.0021, 173.1, 719.98 }, { 0.0021, 100.3, -3413.37 }, { 0.002, 248.6, -19.34 },
    { 0.0018, 98.1, 4013.29 }, { 0.0016, 344.1, 18569.38 }, { 0.0012, 52.1, -12678.71 },
    { 0.0011, 250.3, 19208.02 }, { 0.0009, 81, -8586 }, { 0.0008, 207, 14037.3 }, { 0.0008, 31, -7906.7 },
    { 0.0007, 346, 4052 }, { 0.0007, 294, -4853.3 }, { 0.0007, 90, 278.6 }, { 0.0006, 237, 1118.7 },
    { 0.0005, 82, 22582.7 }, { 0.0005, 276, 19088 }, { 0.0005, 73, -17450.7 }, { 0.0005, 112, 5091.3 },
    { 0.0004, 116, -398.7 }, { 0.0004, 25, -120.1 }, { 0.0004, 181, 9584.7 }, { 0.0004, 18, 720 },
    { 0.0003, 60, -3814 }, { 0.0003, 13, -3494.7 }, { 0.0003, 13, 18089.3 }, { 0.0003, 152, 5492 },
    { 0.0003, 317, -40.7 }, { 0.0003, 348, 23221.3 } };

// These terms are not added to the longitude directly; their sum A shifts the argument of the lead
// longitude term.
constexpr Term kAnomalyArgument[]
    = { { 0.004, 93.8, -1.33 }, { 0.002, 248.6, -19.34 }, { 0.0006, 66, 0.2 }, { 0.0006, 249, -19.3 } };

constexpr Term kLatitude[] = { { 0.2806, 215.147, 9604.0088 }, { 0.2777, 77.316, 60.0316 },
    { 0.1732, 4.563, -4073.322 }, { 0.0554, 308.98, 8965.374 }, { 0.0463, 343.48, 698.667 },
    { 0.0326, 287.9, 13737.362 }, { 0.0172, 194.06, 14375.997 }, { 0.0093, 25.6, -8845.31 },
    { 0.0088, 98.4, -4711.96 }, { 0.0082, 1.1, -3713.33 }, { 0.0043, 322.4, 5470.66 },
    { 0.0042, 266.8, 18509.35 }, { 0.0034, 188, -4433.31 }, { 0.0025, 312.5, 8605.38 },
    { 0.0022, 291.4, 13377.37 }, { 0.0021, 340, 1058.66 }, { 0.0019, 218.6, 9244.02 },
    { 0.0018, 291.8, -8206.68 }, { 0.0018, 52.8, 5192.01 }, { 0.0017, 168.7, 14496.06 },
    { 0.0016, 73.8, 420.02 }, { 0.0015, 262.1, 9284.69 }, { 0.0015, 31.7, 9964 }, { 0.0014, 260.8, -299.96 },
    { 0.0013, 239.7, 4472.03 }, { 0.0013, 30.4, 379.35 }, { 0.0012, 304.9, 4812.68 },
    { 0.0012, 12.4, -4851.36 }, { 0.0011, 173, 19147.99 }, { 0.001, 312.9, -12978.66 },
    { 0.0008, 1, 17870.7 }, { 0.0008, 190, 9724.1 }, { 0.0007, 22, 13098.7 }, { 0.0006, 117, 5590.7 },
    { 0.0006, 47, -13617.3 }, { 0.0005, 22, -8485.3 }, { 0.0005, 150, 4193.4 }, { 0.0004, 119, -9483.9 },
    { 0.0004, 246, 23281.3 }, { 0.0004, 301, 10242.6 }, { 0.0004, 126, 9325.4 }, { 0.0004, 104, 14097.4 },
    { 0.0003, 340, 22642.7 }, { 0.0003, 270, 18149.4 }, { 0.0003, 358, -3353.3 }, { 0.0003, 148, 19268 } };

// In the same way, their sum B shifts the argument of the lead latitude term.
constexpr Term kLatitudeArgument[] = { { 0.0267, 68.64, -19.341 }, { 0.0043, 342, -19.36 },
    { 0.004, 93.8, -1.33 }, { 0.002, 248.6, -19.34 }, { 0.0005, 358, -19.4 } };

// Cosine terms in degrees, added to a base parallax of 0.9507 degrees.
constexpr Term kParallax[] = { { 0.0518, 338.92, 4771.989 }, { 0.0095, 287.2, -4133.35 },
    { 0.0078, 51.7, 8905.34 }, { 0.0028, 317.8, 9543.98 }, { 0.0009, 31, 13677.3 }, { 0.0005, 305, -8545.4 },
    { 0.0004, 284, -3773.4 }, { 0.0003, 342, 4412 } };

// Degrees to radians in the series and in the precession.
constexpr double kSeriesRad = 0.017453292519943278;
constexpr double kRad = 0.017453292519943295;
constexpr double kArcsecondsToDegrees = 0.0002777777777777778;

// Sums amplitude x sin(rate x t + phase), with degrees in and out; N is deduced from the array, so
// every table is summed whole.
template <size_t N> double sineSum(const Term (&terms)[N], double t)
{
    double sum = 0.0;
    for (const Term& term : terms)
        sum += term.amplitude * std::sin((term.rate * t + term.phase) * kSeriesRad);
    return sum;
}

} // namespace

Vector3d lunarPosition(double jd)
{
    // Julian years from 1975 January 0.0.
    double t = (jd - 2442412.5) * 0.0027378507871321013;
    t += (0.0317 * t + 1.43) * 1e-6;

    const double A = sineSum(kAnomalyArgument, t);
    const double B = sineSum(kLatitudeArgument, t);
    // Longitude in degrees is the lead term with its argument shifted by A, plus a mean longitude
    // of 124.8754 at the epoch advancing 4812.67881 degrees (about 13.37 turns) a Julian year,
    // plus the table sum. It is never reduced to 0..360, which the sin and cos below do not need.
    const double lambda = kLongitudeLead.amplitude
            * std::sin((kLongitudeLead.rate * t + A + kLongitudeLead.phase) * kSeriesRad)
        + 4812.67881 * t + 124.8754 + sineSum(kLongitude, t);
    const double beta
        = kLatitudeLead.amplitude * std::sin((B + kLatitudeLead.rate * t + kLatitudeLead.phase) * kSeriesRad)
        + sineSum(kLatitude, t);
    double parallax = 0.9507;
    for (const Term& term : kParallax)
        parallax += term.amplitude * std::cos((term.rate * t + term.phase) * kSeriesRad);

    // The distance follows from the horizontal parallax as Earth's equatorial radius, 6378.14 km,
    // over the parallax in radians (the small-angle form of R / sin p): 0.9507 degrees gives about
    // 384,400 km.
    const double r = 6378.14 / (parallax * kSeriesRad);
    const double l = lambda * kSeriesRad, b = beta * kSeriesRad;
    // Spherical to Cartesian in the frame of the date, with x towards the equinox and z towards
    // the ecliptic pole.
    const Vector3d v { r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b) };

    // Mean obliquity and precession angles of the date (IAU 2006), arcseconds.
    const double T = (jd - 2451545.0) * 2.7378507871321012e-5;
    // T counts Julian centuries from JD 2451545.0, the time argument of the IAU 2006 polynomials
    // below; its powers up to the fifth are formed once.
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T, T5 = T4 * T;
    // At T = 0 this is 84381.406 arcseconds, 23.4393 degrees or 0.4090926 radians, the same angle
    // as the fixed J2000 rotation below with the opposite sign.
    const double eps
        = (84381.406 - 46.836769 * T - 0.0001831 * T2 + 0.0020034 * T3 - 5.76e-7 * T4 - 4.34e-8 * T5)
        * kArcsecondsToDegrees;
    const double zeta
        = (2.650545 + 2306.083227 * T + 0.2988499 * T2 + 0.01801828 * T3 - 5.971e-6 * T4 - 3.173e-7 * T5)
        * kArcsecondsToDegrees;
    const double z
        = (-2.650545 + 2306.077181 * T + 1.0927348 * T2 + 0.01826837 * T3 - 2.8596e-5 * T4 - 2.904e-7 * T5)
        * kArcsecondsToDegrees;
    const double theta = (2004.191903 * T - 0.4294934 * T2 - 0.04182264 * T3 - 7.089e-6 * T4 - 1.274e-7 * T5)
        * kArcsecondsToDegrees;

    const Matrix3d eclipticToEquator = rotationMatrixXRadians(eps * kRad); // of the date
    const Matrix3d precession = orbitRotation((90.0 - zeta) * kRad, theta * kRad, (-90.0 - z) * kRad);
    const Matrix3d equatorToEcliptic = rotationMatrixXRadians(-0.4090926006005829); // of J2000
    // The rotations apply right to left: ecliptic of date to equator of date, then precession of
    // the equator to J2000, then J2000 equator to J2000 ecliptic.
    return equatorToEcliptic.multiply(precession).multiply(eclipticToEquator).transform(v);
}
