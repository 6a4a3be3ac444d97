#pragma once
// Positions on conic orbits from classical elements, in the orbital plane: perihelion on +x,
// motion towards +y, z = 0, in the length unit of the first argument. Callers turn the result
// into their reference frame with orbitRotation (foundation/Matrix.h).
//
// Every result is finite for finite arguments; the zero vector is returned only for arguments
// that are not finite (or so large that the position itself is not representable).

#include <foundation/DateTime.h>
#include <foundation/Vector3.h>

// Position at time t. aOrQ is the semi-major axis (positive for ellipses and hyperbolas) or, for
// e exactly 1, the perihelion distance. M0: mean anomaly at t0, degrees; n: mean motion, degrees
// per day. e < 1 is elliptic, e > 1 hyperbolic, e == 1 parabolic.
Vector3d keplerPosition(double aOrQ, double e, double M0, double n, JD t0, JD t);

// Elliptic orbit, mean anomaly M in radians (any value; reduced to one turn).
Vector3d keplerElliptic(double a, double e, double M);
// Hyperbolic orbit, a > 0, mean anomaly M = e sinh H - H in radians.
Vector3d keplerHyperbolic(double a, double e, double M);
// Parabolic orbit with perihelion distance q; M is the parabolic mean anomaly k (t - T) /
// sqrt(2 q^3) in radians, negative before perihelion.
Vector3d keplerParabolic(double q, double M);

// The point of an ellipse in its plane at eccentric anomaly E (radians):
// (a (cos E - e), a sqrt(1 - e^2) sin E, 0).
Vector3d keplerPlanePosition(double a, double e, double E);
