#pragma once
// The apparent visual magnitude of a planet from where the Sun, the planet and the observer stand:
// its distances from the Sun and from the observer and its phase angle (and Saturn's ring tilt);
// and the colour index its light shows.
// The formulas are those of A. Mallama and J. L. Hilton (2018), "Computing apparent planetary
// magnitudes for The Astronomical Almanac", Astronomy and Computing 25, 10-24, which the Almanac
// uses; Pluto, which they leave out, has its V(1,0) of -1.00 from the Explanatory Supplement to the
// Astronomical Almanac (1992) with no phase term (it is seen from the Earth at 2 degrees at most).
// Mars is taken without the small terms of the longitudes its faces show (at most a tenth of a
// magnitude). Plain computation: no GL, no state.

#include <foundation/Vector3.h>

#include <optional>
#include <string_view>

// Where a planet is seen from: r, delta and alpha of the formulas.
struct PlanetSighting {
    double sunDistance = 0.0; // r: Sun to planet, AU
    double observerDistance = 0.0; // delta: observer to planet, AU
    double phaseAngle = 0.0; // alpha: the angle Sun - planet - observer, degrees
    // The latitudes of the points below the observer and below the Sun (centric, degrees): Saturn's
    // ring tilt and Uranus's latitude term.
    double observerLatitude = 0.0;
    double sunLatitude = 0.0;
};

// The sighting of a planet at `planet` from `observer`, both from the Sun and in parsecs, with the
// planet's north pole `pole` (a unit vector in the same frame).
PlanetSighting planetSighting(const Vector3d& planet, const Vector3d& observer, const Vector3d& pole);

// The apparent visual magnitude of the planet named `name` (Mercury, Venus, Earth, Mars, Jupiter,
// Saturn, Uranus, Neptune, Pluto), none for another name or distances that are not positive.
// Saturn's rings count while the formula with them holds (phase angle up to 6.5 degrees, ring tilt
// up to 27 degrees: always from the Earth), its globe alone beyond. Outside the phase angles a
// formula was fitted to, the nearest fitted one is used as it stands.
std::optional<double> planetMagnitude(std::string_view name, const PlanetSighting& sighting);

// The B-V colour index of the planet named `name` (the same names), none for another name. The
// published means of the whole disc at small phase angles, as the Astronomical Almanac's table of
// the planets' photometric data and Allen's Astrophysical Quantities (A. N. Cox, ed., 4th edition,
// 2000) give them.
std::optional<double> planetColorIndex(std::string_view name);

// The apparent visual magnitude of the Moon at its mean distance (384,400 km) seen at the phase
// angle `phaseAngle` (degrees; 0 full): -12.73 + 0.026 |a| + 4e-9 a^4, the lunar phase curve of
// Allen's Astrophysical Quantities (A. N. Cox, ed., 4th edition, 2000), fitted up to 150 degrees.
// Beyond, where the curve would leave a new Moon at -3.9, the light of the 150 degrees' crescent
// falls with the lit fraction, to none at 180 degrees (kMoonUnseenMagnitude there).
inline constexpr double kMoonUnseenMagnitude = 30.0;
double moonMagnitude(double phaseAngle);
