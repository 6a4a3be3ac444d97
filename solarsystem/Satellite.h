#pragma once
// A natural satellite: one satellite block nested in a planet block of "./data/ssystem.dat" with
// its orbit file. It moves on precessing Keplerian elements about its parent planet in a reference
// plane of its own; the Moon alone follows the lunar series (LunarTheory.h).
//
// Units: scene positions in parsecs, ecliptic J2000; radii and the semi-major axis in km; angles
// in degrees; times JD.

#include <solarsystem/BodyRotation.h>
#include <solarsystem/BodySurface.h>

#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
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

class Satellite {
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
    const std::string& name() const { return m_name; }
    const std::string& displayName() const { return m_displayName; }
    float radius() const { return m_radius; }
    float polarRatio() const { return m_polarRatio; }
    float magnitude() const { return m_magnitude; }
    const Vector3f& color() const { return m_color; }
    const std::string& textureFile() const { return m_textureFile; }
    int textureId() const { return m_textureId; }
    void setTextureId(int id) { m_textureId = id; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool hasOrbit() const { return m_hasOrbit; }
    const SatelliteElements& elements() const { return m_elements; }
    bool isMoon() const { return m_name == "Moon"; }

    // The orbit matrix at jd, then the position with it. `charon` is the satellite whose orbit
    // plane a reference plane 'C' stands for (null: taken as ecliptic).
    void update(double jd, const Satellite* charon = nullptr);
    // Orbit plane to scene frame at jd (`charon` as for update).
    Matrix3d computeOrbitMatrix(double jd, const Satellite* charon = nullptr) const;
    const Matrix3d& orbitMatrix() const { return m_orbitMatrix; }
    // Heliocentric position at jd (parent's stored position plus the offset), not stored.
    Vector3d computePosition(double jd) const;
    const Vector3d& position() const { return m_position; }
    void setPosition(const Vector3d& position) { m_position = position; }
    // The point of the orbit line at eccentric anomaly E (radians); for the Moon the lunar path
    // from 13.65 days before jd (E = 0) to 13.65 days after (E = 2 pi).
    Vector3d orbitPoint(double jd, float E) const;

    void updateOrientation(double jd);
    // Scene frame to body-fixed frame; its rows are the body's x, y and z axes.
    const Matrix3d& orientation() const { return m_orientation; }
    Matrix3d orientationTransposed() const { return m_orientation.transposed(); }
    struct Axes {
        Vector3d x, y, z;
    };
    Axes axes() const { return { m_orientation.row(0), m_orientation.row(1), m_orientation.row(2) }; }

    // Surface geometry (BodySurface.h) with this satellite's orientation.
    Vector3d surfaceVector(double lon, double lat) const;
    LonLat lonLatOf(const Vector3d& v) const;
    Quaterniond viewOrientation(double lon, double lat, double az, double alt) const;
    Quaterniond horizonOrientation(double lon, double lat, double az) const;
    double azimuthOf(const Quaterniond& q) const;
    HorizontalAngles horizontalAngles(double lon, double lat, const Vector3d& d) const;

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

    int m_index = -1;
    int m_parent;
    std::string m_parentName;
    SatelliteModel m_model = SatelliteModel::None;
    std::string m_name;
    std::string m_displayName;
    Vector3d m_position;
    Matrix3d m_orbitMatrix;
    float m_radius = 0.0f;
    float m_polarRatio = 0.0f;
    float m_magnitude = 0.0f;
    Vector3f m_color;
    std::string m_textureFile;
    int m_textureId = -1;
    bool m_visible = false;
    bool m_hasOrbit = false;
    SatelliteElements m_elements;
    Matrix3d m_orientation;
};
