#pragma once
// A natural satellite: one satellite block nested in a planet block of "./data/ssystem.dat" with
// its orbit file. It moves on precessing Keplerian elements about its parent planet in a reference
// plane of its own; the Moon alone follows the lunar series (LunarTheory.h). What it shares with a
// planet is a TurningBody.
//
// Units: scene positions in parsecs, ecliptic J2000; radii and the semi-major axis in km; angles
// in degrees; times JD.

#include <solarsystem/BodyRotation.h>
#include <solarsystem/TurningBody.h>

#include <foundation/Matrix.h>
#include <foundation/Vector3.h>

#include <string>

class DefinitionReader;

// Elements of a satellite orbit file.
struct SatelliteElements {
    double epoch = 0.0;
    double a = 0.0; // km
    double e = 0.0;
    double omg = 0.0; // argument of pericentre
    double M0 = 0.0; // mean anomaly at the epoch
    double i = 0.0;
    double node = 0.0;
    double n = 0.0; // mean motion in longitude, degrees per day
    double P = 0.0; // kept, unused
    double Pw = 0.0; // period of the pericentre's precession, Julian years; 0 = none
    double Pnode = 0.0; // period of the node's precession, Julian years; 0 = none
    // C Charon's orbit, I the equator of J2000, L the Laplace plane (RA, Decl), Q the parent's
    // equator; anything else, and no "RefPlane:" line, the ecliptic.
    char refPlane = 0;
    double RA = 0.0; // pole of the Laplace plane
    double Decl = 0.0;
};

class Satellite : public TurningBody {
public:
    // A satellite of the planet with this index and name (the name of Mars shifts the node).
    Satellite(int parent, std::string parentName);

    // Reads the lines of one satellite block up to and including its closing line, or to the end
    // of the file.
    void read(DefinitionReader& in);
    // Reads the elements; false when the file does not open.
    bool readOrbitFile(const std::string& path);

    int index() const { return m_index; }
    // Set by SatelliteList::add, with the rotation model the satellite gets there.
    void setIndex(int index, SatelliteModel model);
    int parent() const { return m_parent; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    const SatelliteElements& elements() const { return m_elements; }
    bool isMoon() const { return name() == "Moon"; }
    // The planets it is placed against (SatelliteList::add); none: no parent planet.
    void setPlanets(const class PlanetList* planets) { m_planets = planets; }

    // The orbit matrix at jd, then the position with it. `charon` is the satellite whose orbit
    // plane a reference plane 'C' stands for (null: taken as ecliptic).
    void update(double jd, const Satellite* charon = nullptr);
    // Orbit plane to scene frame at jd (`charon` as for update).
    Matrix3d computeOrbitMatrix(double jd, const Satellite* charon = nullptr) const;
    const Matrix3d& orbitMatrix() const { return m_orbitMatrix; }
    // Heliocentric position at jd (parent's stored position plus the offset), not stored.
    Vector3d computePosition(double jd) const;
    // The point of the orbit line at eccentric anomaly E (radians); for the Moon the lunar path
    // from 13.65 days before jd (E = 0) to 13.65 days after (E = 2 pi).
    Vector3d orbitPoint(double jd, float E) const;

    // The orientation at jd from the satellite's rotation model.
    void updateOrientation(double jd);

    // Radius in km: the Moon's scaled by the planet scale of the camera mode, the others as read.
    double scaledRadius() const;
    // Radius of the orbit, parsecs (the Moon's mean distance times the Moon distance factor in
    // the space view).
    double orbitRadius() const;

private:
    // Pericentre and node rates, degrees per day.
    double pericentreRate() const;
    double nodeRate() const;
    // The planet whose position the satellite is placed against: the Earth for the Moon, else
    // the parent; null when there is none.
    const class Planet* centralPlanet() const;

    const class PlanetList* m_planets = nullptr; // the planets of the list it was added to
    int m_index = -1;
    int m_parent;
    std::string m_parentName;
    SatelliteModel m_model = SatelliteModel::None;
    Matrix3d m_orbitMatrix;
    bool m_visible = false;
    SatelliteElements m_elements;
};
