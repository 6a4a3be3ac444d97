#pragma once
// The planets of the scene in file order (index = place in the list), one process-wide list
// filled by SolarSystem::load and kept until exit. Index arguments are unsigned; an index out of
// range gives the neutral result each lookup names.

#include <solarsystem/Planet.h>

#include <memory>
#include <string>
#include <vector>

class PlanetList {
public:
    void add(std::unique_ptr<Planet> planet);
    // Empties the list (tests and reloading).
    void clear() { m_planets.clear(); }

    int count() const { return int(m_planets.size()); }
    // The first planet whose name equals the text exactly; -1 when none.
    int indexOf(const std::string& name) const;
    Planet* find(const std::string& name);
    const Planet* find(const std::string& name) const;
    // Null out of range.
    Planet* planetAt(unsigned i);
    const Planet* planetAt(unsigned i) const;
    // Empty out of range.
    std::string nameAt(unsigned i) const;
    std::string displayNameAt(unsigned i) const;
    // The stored heliocentric position (parsecs, ecliptic J2000); false, `out` untouched, out of
    // range.
    bool positionAt(unsigned i, Vector3d& out) const;
    // Ignored out of range.
    void setPositionAt(unsigned i, const Vector3d& position);
    // Radius (km) scaled for the camera mode; 0 out of range.
    double scaledRadiusAt(unsigned i) const;
    // AU; 0 out of range.
    double semiMajorAxisAt(unsigned i) const;
    // The orbit point at eccentric anomaly E (radians); false, `out` untouched, out of range.
    bool orbitPointAt(unsigned i, float E, Vector3d& out) const;

    // Orientation of every planet at jd, in order.
    void updateOrientations(double jd);
    // The textures of every planet (GL context current).
    void loadTextures();

private:
    std::vector<std::unique_ptr<Planet>> m_planets;
};

// The one list of the scene.
PlanetList& planetList();
