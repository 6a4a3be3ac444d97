#pragma once
// The natural satellites in the order their blocks were read: the SolarSystemModel's list, filled
// while SolarSystem::load reads the definition file and emptied by its reset. Each satellite is
// placed against its planet of the planet list the list is made over. Index arguments are unsigned;
// an index out of range gives the neutral result each lookup names. Each satellite has a visible
// flag that scripts switch by name and that the saved state restores. BodyList.h holds the
// look-ups it shares with the planets.

#include <solarsystem/BodyList.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/Satellite.h>

#include <memory>
#include <string>
#include <string_view>

class SatelliteList : public BodyList<Satellite> {
public:
    explicit SatelliteList(const PlanetList& planets)
        : m_planets(planets)
    {
    }
    SatelliteList(const SatelliteList&) = delete;
    SatelliteList& operator=(const SatelliteList&) = delete;
    const PlanetList& planets() const { return m_planets; }

    // Appends the satellite, gives it its index (the list's size before) and its rotation model
    // (the model of its name, kept by the first satellite of that name); returns the index.
    int add(std::unique_ptr<Satellite> satellite);

    // Null out of range.
    Satellite* satelliteAt(unsigned i) { return bodyAt(i); }
    const Satellite* satelliteAt(unsigned i) const { return bodyAt(i); }
    // Position minus the parent planet's position; false, `out` untouched, out of range.
    bool planetocentricPositionAt(unsigned i, Vector3d& out) const;
    // Index of the planet it orbits; 0 out of range.
    int parentAt(unsigned i) const;
    // Point of the orbit line (Satellite::orbitPoint); false, `out` untouched, out of range.
    bool orbitPointAt(unsigned i, double jd, float E, Vector3d& out) const;
    // Satellite::orbitRadius in parsecs; 0 out of range.
    double orbitRadiusAt(unsigned i) const;
    // -1 out of range.
    int textureIdAt(unsigned i) const;

    // Orbit matrix and position of every satellite at jd, in list order.
    void updatePositions(double jd);

    // --- Visibility ---
    // False out of range.
    bool isVisible(unsigned i) const;
    // The flag of the first satellite with that name; false when none.
    bool isVisibleByName(const std::string& name) const;
    bool anyVisible() const;
    // The text is split at blanks; each word in order: "All" switches every satellite, any
    // other word every satellite of exactly that name; unknown words do nothing.
    void show(std::string_view text);
    void hide(std::string_view text);
    // Lua text that restores the flags: "All" shown or hidden, whichever leaves the shorter list
    // of exceptions, then the exceptions.
    std::string visibilityScript() const;

private:
    void setVisible(std::string_view text, bool visible);

    const PlanetList& m_planets;
};
