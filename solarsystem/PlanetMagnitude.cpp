/*
 * Computes apparent planet magnitudes in two steps. planetSighting derives the Sun and observer
 * distances, the phase angle and both pole latitudes from heliocentric positions. planetMagnitude
 * then adds 5 log10(r delta) to the unit-distance magnitude that unitMagnitude picks by name and
 * phase angle, mostly from polynomials split at a phase angle. The colour index is a table
 * look-up, and the Moon has its own phase curve.
 */
#include <solarsystem/PlanetMagnitude.h>

#include <foundation/Units.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDeg = 180.0 / M_PI;

// The value of the polynomial c[0] + c[1] a + c[2] a^2 + ...
template <std::size_t N> double polynomial(const double (&c)[N], double a)
{
    // This is Horner's rule from the highest coefficient: for c = {1, 2, 3} and a = 2, sum goes 3,
    // 8, 17, which equals 1 + 2x2 + 3x4.
    double sum = 0.0;
    for (std::size_t k = N; k-- > 0;)
        sum = sum * a + c[k];
    return sum;
}

// Degrees between two vectors.
double angleBetween(const Vector3d& a, const Vector3d& b)
{
    const double l = a.length() * b.length();
    // Clamping keeps acos defined when rounding pushes the cosine just past 1; a zero-length
    // vector gives 0.
    return l > 0.0 ? std::acos(std::clamp(a.dot(b) / l, -1.0, 1.0)) * kDeg : 0.0;
}

// Degrees of the direction `d` above the equator of the pole.
double latitudeOf(const Vector3d& d, const Vector3d& pole)
{
    const double l = d.length() * pole.length();
    return l > 0.0 ? std::asin(std::clamp(d.dot(pole) / l, -1.0, 1.0)) * kDeg : 0.0;
}

// The magnitude at unit distances from the Sun and the observer, V(1, alpha), of the named planet.
std::optional<double> unitMagnitude(std::string_view name, const PlanetSighting& s)
{
    const double a = s.phaseAngle;
    if (name == "Mercury") {
        static constexpr double c[]
            = { -0.613, 6.3280e-02, -1.6336e-03, 3.3644e-05, -3.4265e-07, 1.6893e-09, -3.0334e-12 };
        return polynomial(c, a);
    }
    if (name == "Venus") {
        static constexpr double bright[] = { -4.384, -1.044e-03, 3.687e-04, -2.814e-06, 8.938e-09 };
        static constexpr double crescent[] = { 236.05828, -2.81914, 8.39034e-03 };
        return a <= 163.7 ? polynomial(bright, a) : polynomial(crescent, a);
    }
    if (name == "Earth") {
        static constexpr double c[] = { -3.99, -1.060e-03, 2.054e-04 };
        return polynomial(c, a);
    }
    if (name == "Mars") {
        static constexpr double low[] = { -1.601, 2.267e-02, -1.302e-04 };
        static constexpr double high[] = { -0.367, -0.02573, 0.0003445 };
        return a <= 50.0 ? polynomial(low, a) : polynomial(high, a);
    }
    if (name == "Jupiter") {
        if (a <= 12.0) {
            static constexpr double c[] = { -9.395, -3.7e-04, 6.16e-04 };
            return polynomial(c, a);
        }
        // Beyond 12 degrees the fit is taken on a / 180 inside a logarithm, so a factor that is
        // not positive, or is NaN, yields no magnitude.
        static constexpr double c[] = { 1.0, -1.507, -0.363, -0.062, 2.809, -1.876 };
        const double f = polynomial(c, a / 180.0);
        if (!(f > 0.0))
            return std::nullopt;
        return -9.428 - 2.5 * std::log10(f);
    }
    if (name == "Saturn") {
        const double beta = std::abs(s.observerLatitude);
        // The ring formula needs both a small phase and a small tilt; otherwise the globe alone is
        // used, split at 6 degrees, so phase 6.2 with tilt 30 takes the high piece. Dividing by
        // kDeg turns beta into radians.
        if (a <= 6.5 && beta <= 27.0) {
            const double sine = std::sin(beta / kDeg);
            return -8.914 - 1.825 * sine + 0.026 * a - 0.378 * sine * std::exp(-2.25 * a);
        }
        static constexpr double low[] = { -8.95, -3.7e-04, 6.16e-04 };
        static constexpr double high[] = { -8.94, 2.446e-04, 2.672e-04, -1.505e-06, 4.767e-09 };
        return a <= 6.0 ? polynomial(low, a) : polynomial(high, a);
    }
    if (name == "Uranus") {
        // The mean of the sub-observer and sub-solar latitudes (planetocentric ones for the
        // planetographic: a thousandth of a magnitude apart at most).
        const double latitude = 0.5 * (std::abs(s.observerLatitude) + std::abs(s.sunLatitude));
        static constexpr double c[] = { -7.110, 6.587e-03, 1.045e-04 };
        return polynomial(c, a) - 8.4e-04 * latitude;
    }
    if (name == "Neptune") {
        // The phase term holds from 1.9 degrees on (from the Earth it never gets there).
        static constexpr double c[] = { -7.00, 7.944e-03, 9.617e-05 };
        // Below 1.9 degrees only the constant term, -7.00, is kept.
        return a > 1.9 ? polynomial(c, a) : -7.00;
    }
    if (name == "Pluto")
        return -1.00;
    return std::nullopt;
}

} // namespace

PlanetSighting planetSighting(const Vector3d& planet, const Vector3d& observer, const Vector3d& pole)
{
    constexpr double auPerParsec = PC_M / AU_M;
    const Vector3d toObserver = observer - planet;
    // The Sun is the origin, so the direction to it is the planet's position negated; both
    // distances are converted from parsecs to AU.
    const Vector3d toSun = planet * -1.0;
    PlanetSighting s;
    s.sunDistance = planet.length() * auPerParsec;
    s.observerDistance = toObserver.length() * auPerParsec;
    s.phaseAngle = angleBetween(toSun, toObserver);
    s.observerLatitude = latitudeOf(toObserver, pole);
    s.sunLatitude = latitudeOf(toSun, pole);
    return s;
}

std::optional<double> planetMagnitude(std::string_view name, const PlanetSighting& sighting)
{
    const double product = sighting.sunDistance * sighting.observerDistance;
    // !(product > 0) also rejects NaN, and infinite products are rejected separately, so the log10
    // below is defined.
    if (!(product > 0.0) || !std::isfinite(product))
        return std::nullopt;
    const std::optional<double> v = unitMagnitude(name, sighting);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // Jupiter at r = 5.2, delta = 4.2 and phase 0 gives -9.395 + 5 log10(21.84) = -9.395 + 6.696 =
    // -2.70.
    return *v + 5.0 * std::log10(product);
}

std::optional<double> planetColorIndex(std::string_view name)
{
    struct Entry {
        std::string_view name;
        double bv;
    };
    static constexpr Entry kColorIndices[]
        = { { "Mercury", 0.93 }, { "Venus", 0.82 }, { "Earth", 0.20 }, { "Mars", 1.36 }, { "Jupiter", 0.83 },
              { "Saturn", 1.04 }, { "Uranus", 0.56 }, { "Neptune", 0.41 }, { "Pluto", 0.80 } };
    // This is a linear search over nine names; any other name gives none.
    for (const Entry& e : kColorIndices)
        if (e.name == name)
            return e.bv;
    return std::nullopt;
}

double moonMagnitude(double phaseAngle)
{
    const auto curve = [](double a) { return -12.73 + 0.026 * a + 4e-9 * a * a * a * a; };
    const auto lit = [](double a) { return 0.5 * (1.0 + std::cos(a * M_PI / 180.0)); };
    constexpr double kFitted = 150.0;
    const double a = std::min(std::abs(phaseAngle), 180.0);
    // std::min passes a NaN phase through unchanged, so it is caught here, after the clamp to 180.
    if (std::isnan(a))
        return kMoonUnseenMagnitude;
    if (a <= kFitted)
        return curve(a);
    // Past 150 degrees the curve's value there is dimmed by the ratio of lit fractions. At 165 the
    // share is 0.0170 / 0.0670 = 0.254, giving -6.805 + 1.487 = -5.32; at 180 the share is 0 and
    // the result is 30.
    const double share = lit(a) / lit(kFitted);
    return share > 0.0 ? std::min(curve(kFitted) - 2.5 * std::log10(share), kMoonUnseenMagnitude)
                       : kMoonUnseenMagnitude;
}
