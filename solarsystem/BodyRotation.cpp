/*
 * Computes the rotation elements of the planets and modelled satellites at a Julian date and turns
 * them into scene-to-body matrices. Each model starts from d, days since J2000, and T, Julian
 * centuries since J2000. Planets are chosen by index, and satellites by the SatelliteModel that
 * satelliteModelOfName finds for a name. bodyOrientation and bodyPoleFrame both go through
 * frameFrom, which combines the pole and spin rotation with one ecliptic-to-equator matrix shared
 * by every call.
 */
#include <solarsystem/BodyRotation.h>

#include <cmath>
#include <cstring>

namespace {

// Degrees to radians. The models work in degrees and convert only at the sine and cosine calls and
// in frameFrom.
constexpr double kRad = 0.017453292519943295;
// Multiplies days since J2000 to give Julian centuries T. The models use d for the fast spin terms
// and T for the slow drifts of the pole.
constexpr double kDaysToCenturies = 2.7378507871321012e-5;
// The J2000 epoch as a Julian date, so d = jd - kJ2000 is 0 at that epoch.
constexpr double kJ2000 = 2451545.0;

// Degrees.
double sinD(double degrees)
{
    return std::sin(degrees * kRad);
}
double cosD(double degrees)
{
    return std::cos(degrees * kRad);
}

// Scene (ecliptic J2000) to the equator of J2000, built once.
const Matrix3d& eclipticToEquator()
{
    // A function-local static, built on first use and then shared. It is the X rotation by the
    // angle between the ecliptic and the J2000 equator, so that alpha0 and delta0, which are
    // equatorial, can be applied to scene vectors.
    static const Matrix3d m = rotationMatrixX(23.439291111111114);
    return m;
}

// E1..E13 are arguments in degrees that grow linearly with d. Each one enters alpha0, delta0 and W
// through a sine or cosine with its own small amplitude, and W also carries a term quadratic in d.
RotationElements moonRotationElements(double d, double T)
{
    const double E1 = 125.045 - 0.0529921 * d, E2 = 250.089 - 0.1059842 * d, E3 = 260.008 + 13.0120009 * d;
    const double E4 = 176.625 + 13.3407154 * d, E5 = 357.529 + 0.9856003 * d, E6 = 311.589 + 26.4057084 * d;
    const double E7 = 134.963 + 13.064993 * d, E8 = 276.617 + 0.3287146 * d, E9 = 34.226 + 1.7484877 * d;
    const double E10 = 15.134 - 0.1589763 * d, E11 = 119.743 + 0.0036096 * d, E12 = 239.961 + 0.1643573 * d;
    const double E13 = 25.053 + 12.9590088 * d;
    RotationElements r;
    r.alpha0 = 269.9949 + 0.0031 * T - 3.8787 * sinD(E1) - 0.1204 * sinD(E2) + 0.07 * sinD(E3)
        - 0.0172 * sinD(E4) + 0.0072 * sinD(E6) - 0.0052 * sinD(E10) + 0.0043 * sinD(E13);
    r.delta0 = 66.5392 + 0.013 * T + 1.5419 * cosD(E1) + 0.0239 * cosD(E2) - 0.0278 * cosD(E3)
        + 0.0068 * cosD(E4) - 0.0029 * cosD(E6) + 0.0009 * cosD(E7) + 0.0008 * cosD(E10) - 0.0009 * cosD(E13);
    // W grows by about 13.18 degrees per day plus the periodic terms. It is left unreduced, since
    // sine and cosine accept any angle.
    r.W = 38.3213 + 13.17635815 * d - 1.4e-12 * d * d + 3.561 * sinD(E1) + 0.1208 * sinD(E2)
        - 0.0642 * sinD(E3) + 0.0158 * sinD(E4) + 0.0252 * sinD(E5) - 0.0066 * sinD(E6) - 0.0047 * sinD(E7)
        - 0.0046 * sinD(E8) + 0.0028 * sinD(E9) + 0.0052 * sinD(E10) + 0.004 * sinD(E11) + 0.0019 * sinD(E12)
        - 0.0044 * sinD(E13);
    return r;
}

// Passes the spin, delta0 - 90 and -alpha0 - 90 (all in radians) to orbitRotation, then multiplies
// by the ecliptic-to-equator matrix. For a pole at alpha0 = 0 and delta0 = 90, the last two angles
// are 0 and -pi/2.
Matrix3d frameFrom(double spin, const RotationElements& r)
{
    return orbitRotation(spin, (r.delta0 - 90.0) * kRad, (-r.alpha0 - 90.0) * kRad)
        .multiply(eclipticToEquator());
}

} // namespace

// fmod keeps only the fraction of jd. At jd = 2451545.0 the fraction is 0 and d is 0, so turns =
// 0.7790572732640 and the angle comes to about 280.46 degrees.
double earthRotationAngle(double jd)
{
    // The whole days of jd add whole turns: only its fraction and the excess rate count, so that
    // the angle keeps its precision far from J2000.
    const double turns = std::fmod(jd, 1.0) + 0.7790572732640 + 0.00273781191135448 * (jd - kJ2000);
    // Subtracting floor puts turns in [0, 1), also when jd is negative or the sum passes 1.
    const double degrees = 360.0 * (turns - std::floor(turns));
    // Rounding 360 times a fraction just below 1 can give exactly 360, so that value is folded to
    // 0 to keep the result in [0, 360).
    return degrees < 360.0 ? degrees : 0.0;
}

// Each brace triple follows the struct's member order: W first, then delta0, then alpha0.
RotationElements planetRotationElements(int model, double jd)
{
    const double d = jd - kJ2000;
    const double T = d * kDaysToCenturies;
    switch (model) {
    case 0:
        return { 329.548 + 6.1385025 * d, 61.45 - 0.005 * T, 281.01 - 0.033 * T };
    case 1:
        // A negative rate: W decreases with d, so this body spins retrograde.
        return { 160.2 - 1.4813688 * d, 67.16, 272.76 };
    case 2: {
        // The Earth rotation angle turned to where W counts from, the node of the equator on the
        // J2000 equator (right ascension alpha0 + 90).
        const double alpha0 = -0.641 * T;
        // At T = 0, alpha0 = 0, delta0 = 90 and W = ERA - 90, so the pole sits on the J2000
        // equatorial pole.
        return { earthRotationAngle(jd) - alpha0 - 90.0, 90.0 - 0.557 * T, alpha0 };
    }
    case 3:
        return { 176.63 + 350.89198226 * d, 52.8865 - 0.0609 * T, 317.68143 - 0.1061 * T };
    case 4:
        return { 284.95 + 870.536642 * d, 64.49 + 0.003 * T, 268.05 - 0.009 * T };
    case 5:
        return { 38.9 + 810.7939024 * d, 83.537 - 0.004 * T, 40.589 - 0.036 * T };
    case 6:
        return { 203.81 - 501.1600928 * d, -15.175, 257.311 };
    case 7: {
        // N is a slowly moving angle in degrees. Its sine and cosine add periodic terms to all
        // three elements of this model.
        const double N = 357.85 + 52.316 * T;
        return { 253.18 + 536.3128492 * d - 0.48 * sinD(N), 43.46 - 0.51 * cosD(N), 299.36 + 0.7 * sinD(N) };
    }
    case 8:
        return { 236.77 - 56.3623195 * d, 9.09, 313.02 };
    // An unknown index gives all zeros, which puts the pole at declination 0. The satellite
    // fallback instead puts it at 90.
    default:
        return {};
    }
}

// A linear search over eight names using exact, case-sensitive strcmp, so name must be a valid C
// string.
SatelliteModel satelliteModelOfName(const char* name)
{
    static const struct {
        const char* name;
        SatelliteModel model;
    } models[] = { { "Moon", SatelliteModel::Moon }, { "Phobos", SatelliteModel::Phobos },
        { "Deimos", SatelliteModel::Deimos }, { "Io", SatelliteModel::Io },
        { "Europa", SatelliteModel::Europa }, { "Ganymede", SatelliteModel::Ganymede },
        { "Callisto", SatelliteModel::Callisto }, { "Charon", SatelliteModel::Charon } };
    for (const auto& m : models)
        if (std::strcmp(name, m.name) == 0)
            return m.model;
    return SatelliteModel::None;
}

RotationElements satelliteRotationElements(SatelliteModel model, double jd)
{
    const double d = jd - kJ2000;
    const double T = d * kDaysToCenturies;
    // J3..J8 are used only by the Io, Europa, Ganymede and Callisto cases. They are computed for
    // every model, which keeps the switch short.
    const double J3 = 283.9 + 4850.7 * T, J4 = 355.8 + 1191.3 * T, J5 = 119.9 + 262.1 * T;
    const double J6 = 229.8 + 64.3 * T, J7 = 352.35 + 2382.6 * T, J8 = 113.35 + 6070.0 * T;
    switch (model) {
    case SatelliteModel::Moon:
        return moonRotationElements(d, T);
    case SatelliteModel::Phobos: {
        // Phobos has a T squared term in both W and M2, so its spin rate grows with time on either
        // side of J2000.
        const double M1 = 169.51 - 0.435764 * d, M2 = 192.93 + 1128.40967 * d + 8.864 * T * T;
        return { 35.06 + 1128.844585 * d + 8.864 * T * T - 1.42 * sinD(M1) - 0.78 * sinD(M2),
            52.9 - 0.061 * T - 1.08 * cosD(M1), 317.68 - 0.108 * T + 1.79 * sinD(M1) };
    }
    case SatelliteModel::Deimos: {
        const double M3 = 53.47 - 0.018151 * d;
        return { 79.41 + 285.161897 * d - 0.52 * T * T - 2.58 * sinD(M3) + 0.19 * cosD(M3),
            53.52 - 0.061 * T - 1.78 * cosD(M3), 316.65 - 0.108 * T + 2.98 * sinD(M3) };
    }
    case SatelliteModel::Io:
        return { 200.39 + 203.4889538 * d - 0.085 * sinD(J3) - 0.022 * sinD(J4),
            64.5 + 0.003 * T + 0.04 * cosD(J3) + 0.011 * cosD(J4),
            268.05 - 0.009 * T + 0.094 * sinD(J3) + 0.024 * sinD(J4) };
    case SatelliteModel::Europa:
        return { 36.022 + 101.3747235 * d - 0.98 * sinD(J4) - 0.054 * sinD(J5) - 0.014 * sinD(J6)
                - 0.008 * sinD(J7),
            64.51 + 0.003 * T + 0.468 * cosD(J4) + 0.026 * cosD(J5) + 0.007 * cosD(J6) + 0.002 * cosD(J7),
            268.08 - 0.009 * T + 1.086 * sinD(J4) + 0.06 * sinD(J5) + 0.015 * sinD(J6) + 0.009 * sinD(J7) };
    case SatelliteModel::Ganymede:
        return { 44.064 + 50.3176081 * d - 0.033 * sinD(J4) - 0.389 * sinD(J5) - 0.082 * sinD(J6),
            64.57 + 0.003 * T - 0.016 * cosD(J4) + 0.186 * cosD(J5) + 0.039 * cosD(J6),
            268.2 - 0.009 * T - 0.037 * sinD(J4) + 0.431 * sinD(J5) + 0.091 * sinD(J6) };
    case SatelliteModel::Callisto:
        return { 259.51 + 21.5710715 * d + 0.061 * sinD(J5) - 0.533 * sinD(J6) - 0.009 * sinD(J8),
            64.83 + 0.003 * T - 0.029 * cosD(J5) + 0.254 * cosD(J6) - 0.004 * cosD(J8),
            268.72 - 0.009 * T - 0.068 * sinD(J5) + 0.59 * sinD(J6) + 0.01 * sinD(J8) };
    case SatelliteModel::Charon:
        // Same pole and spin rate as planet model 8. Only W at J2000 differs, 56.77 against
        // 236.77, which is 180 degrees apart.
        return { 56.77 - 56.3623195 * d, 9.09, 313.02 };
    case SatelliteModel::None:
        break;
    }
    // Reached for None. W = 0 with delta0 = 90 gives a non-spinning body whose pole is the
    // equatorial pole.
    return { 0.0, 90.0, 0.0 };
}

Matrix3d bodyOrientation(const RotationElements& r)
{
    // W is negated and converted to radians to become the spin angle passed to frameFrom.
    return frameFrom(-r.W * kRad, r);
}

Matrix3d bodyPoleFrame(const RotationElements& r)
{
    // The same frame as bodyOrientation with W = 0, so only the pole tilt remains.
    return frameFrom(0.0, r);
}
