#pragma once
// The planets of the scene in file order (index = place in the list): the SolarSystemModel's
// list, filled by SolarSystem::load and emptied by its reset. Index arguments are unsigned; an index out of
// range gives the neutral result each lookup names (BodyList.h holds the look-ups it shares with
// the satellites).

#include <solarsystem/BodyList.h>
#include <solarsystem/Planet.h>

#include <memory>

class PlanetList : public BodyList<Planet> {
public:
    void add(std::unique_ptr<Planet> planet);

    // Null out of range.
    Planet* planetAt(unsigned i) { return bodyAt(i); }
    const Planet* planetAt(unsigned i) const { return bodyAt(i); }
    // AU; 0 out of range.
    double semiMajorAxisAt(unsigned i) const;
    // The orbit point at eccentric anomaly E (radians); false, `out` untouched, out of range.
    bool orbitPointAt(unsigned i, float E, Vector3d& out) const;
};
