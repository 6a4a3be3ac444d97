#pragma once
// Rotation models of the planets and of the satellites that have one: the right ascension and
// declination of the north pole and the angle of the prime meridian (IAU Working Group on
// Cartographic Coordinates and Rotational Elements), and the body frames built from them.
//
// Angles in degrees; jd is a JD. The scene frame is ecliptic J2000.

#include <foundation/Matrix.h>

struct RotationElements {
    double W = 0.0; // prime meridian, degrees
    double delta0 = 0.0; // pole declination, degrees
    double alpha0 = 0.0; // pole right ascension, degrees
};

// The planet models by planet index: 0 Mercury .. 8 Pluto; any other index gives all zeros. The
// Earth's prime meridian is the Earth rotation angle turned to the node of its equator
// (W = ERA - alpha0 - 90), which puts Greenwich within 0.1" of the IAU 2006/2000A orientation over
// 1900-2100 (its pole, without nutation, within 10"); the other planets keep W0 + rate x d.
RotationElements planetRotationElements(int model, double jd);

// The Earth rotation angle (IAU 2000) at jd taken as UT1: degrees in [0, 360). The angle between the
// celestial and the terrestrial intermediate origins,
// 360 (0.7790572732640 + 0.00273781191135448 (jd - 2451545) + frac(jd)).
double earthRotationAngle(double jd);

// The satellites that have a rotation model; every other satellite has its pole at the equatorial
// pole and does not spin.
enum class SatelliteModel { None, Moon, Phobos, Deimos, Io, Europa, Ganymede, Callisto, Charon };
// The model of a satellite name ("Moon" .. "Charon"), None for any other name.
SatelliteModel satelliteModelOfName(const char* name);
RotationElements satelliteRotationElements(SatelliteModel model, double jd);

// Scene frame to the body-fixed frame: its rows are the body's x axis (longitude 0 on the
// equator), y axis (longitude 90) and z axis (north pole) in the scene frame.
Matrix3d bodyOrientation(const RotationElements& r);
// Scene frame to the frame of the body's equator, without the spin.
Matrix3d bodyPoleFrame(const RotationElements& r);
