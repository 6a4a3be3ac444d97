#pragma once
// The Moon's geocentric position from a trigonometric series in time: ecliptic longitude,
// latitude and horizontal parallax referred to the mean ecliptic and equinox of the date, turned
// into kilometres and rotated into the scene frame with the IAU 2006 precession and mean obliquity.

#include <foundation/Vector3.h>

// Geocentric position of the Moon at jd (JD), kilometres, ecliptic and equinox of J2000.
Vector3d lunarPosition(double jd);
