#pragma once
// A planet of the scene: what its block of the definition file "./data/ssystem.dat" and its orbit
// file define (names, size, colour, textures, ring, orbital elements, satellites) and what the
// time update derives from it (position, pole frame, orientation).
//
// Units: positions in parsecs, heliocentric, ecliptic J2000 (the frame of the elements); radii in
// km; angles in degrees. The planet's index (its place in the file order) picks its rotation model
// (0 Mercury .. 8 Pluto), its body of the series ephemeris and, for index 2, the Earth.

#include <solarsystem/BodySurface.h>

#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DefinitionReader;

// The ring of a planet as 30 circles of 181 vertices (the last repeats the first), radii in units
// of the planet's equatorial radius, with one texture coordinate per circle.
struct RingMesh {
    static constexpr int kCircles = 30;
    static constexpr int kVertices = 181;
    std::vector<float> vertices; // kCircles x kVertices x (x, y, 0)
    std::vector<float> texCoords; // kCircles
};
RingMesh buildRingMesh(float inner, float outer);

// Elements of a planet orbit file (ecliptic J2000, AU, degrees, JD); M0 and n are derived.
struct PlanetElements {
    double epoch = 0.0;
    double a = 0.0; // AU
    double e = 0.0;
    double T = 0.0; // kept, unused
    double i = 0.0;
    double node = 0.0;
    double omg = 0.0; // longitude of perihelion
    double L = 0.0; // mean longitude at the epoch
    double M0 = 0.0; // L - omg
    double n = 0.0; // degrees per day
};

class Planet {
public:
    explicit Planet(int index);
    ~Planet();
    Planet(const Planet&) = delete;
    Planet& operator=(const Planet&) = delete;

    // Reads the lines of one planet block up to and including its closing line ("}..."), or to
    // the end of the file. At each "Satellite" line inside it, readSatellite reads that nested
    // block (up to and including its closing line).
    void read(DefinitionReader& in, const std::function<void(DefinitionReader&)>& readSatellite);
    // Reads the elements; false, with the record unchanged, when the file does not open.
    bool readOrbitFile(const std::string& path);
    // Records the index in SatelliteList of one of its satellites.
    void addSatelliteIndex(int index) { m_satelliteIndices.push_back(index); }

    int index() const { return m_index; }
    const std::string& name() const { return m_name; }
    const std::string& displayName() const { return m_displayName; }
    float radius() const { return m_radius; }
    float polarRatio() const { return m_polarRatio; }
    double flattening() const { return 1.0 - m_polarRatio; }
    float magnitude() const { return m_magnitude; }
    const Vector3f& color() const { return m_color; }
    const std::string& textureFile() const { return m_textureFile; }
    int textureId() const { return m_textureId; }
    int ringTextureId() const { return m_ringTextureId; }
    bool hasRing() const { return m_ringMesh != nullptr; }
    // Inner and outer ring radii in equatorial radii.
    std::pair<double, double> ringRadii() const { return { m_ringInner, m_ringOuter }; }
    const RingMesh* ringMesh() const { return m_ringMesh.get(); }
    bool hasOrbit() const { return m_hasOrbit; }
    const PlanetElements& elements() const { return m_elements; }
    // The orbit plane to the scene frame.
    const Matrix3d& orbitMatrix() const { return m_orbitMatrix; }
    int satelliteCount() const { return int(m_satelliteIndices.size()); }
    // Index in SatelliteList of satellite k of this planet, -1 out of range.
    int satelliteIndexAt(int k) const;

    // Heliocentric position, parsecs, ecliptic J2000, as the last time update left it.
    const Vector3d& position() const { return m_position; }
    void setPosition(const Vector3d& position) { m_position = position; }
    // The position at jd from the elements, stored or only returned.
    void updatePosition(double jd);
    Vector3d computePosition(double jd) const;
    // The point of the orbit at eccentric anomaly E (radians), parsecs.
    Vector3d orbitPoint(float E) const;

    // The pole frame and the orientation at jd.
    void updateOrientation(double jd);
    // Scene frame to body-fixed frame; its rows are the body's x, y and z axes.
    const Matrix3d& orientation() const { return m_orientation; }
    Matrix3d orientationTransposed() const { return m_orientation.transposed(); }
    // Scene frame to the body's equator frame (no spin), and back.
    const Matrix3d& poleFrame() const { return m_poleFrame; }
    Matrix3d poleFrameTransposed() const { return m_poleFrame.transposed(); }
    struct Axes {
        Vector3d x, y, z;
    };
    Axes axes() const { return { m_orientation.row(0), m_orientation.row(1), m_orientation.row(2) }; }

    // Surface geometry (BodySurface.h) with this planet's orientation; horizontalAngles uses the
    // current view azimuth.
    Vector3d surfaceVector(double lon, double lat) const;
    LonLat lonLatOf(const Vector3d& v) const;
    Quaterniond viewOrientation(double lon, double lat, double az, double alt) const;
    Quaterniond horizonOrientation(double lon, double lat, double az) const;
    double azimuthOf(const Quaterniond& q) const;
    HorizontalAngles horizontalAngles(double lon, double lat, const Vector3d& d) const;

    // Radius (km) times the planet factor of the current camera mode.
    double scaledRadius() const;

    // Loads the texture and the ring texture through the texture cache (GL context current); true
    // when the planet's texture loaded.
    bool loadTextures();

private:
    int m_index;
    std::string m_name;
    std::string m_displayName;
    Vector3d m_position;
    float m_radius = 0.0f;
    float m_polarRatio = 0.0f;
    float m_magnitude = 0.0f;
    Vector3f m_color;
    std::string m_textureFile;
    int m_textureId = -1;
    float m_ringInner = 0.0f;
    float m_ringOuter = 0.0f;
    std::string m_ringTextureFile;
    int m_ringTextureId = -1;
    std::unique_ptr<RingMesh> m_ringMesh;
    bool m_hasOrbit = false;
    PlanetElements m_elements;
    Matrix3d m_orbitMatrix;
    Matrix3d m_poleFrame;
    Matrix3d m_orientation;
    std::vector<int> m_satelliteIndices;
};

// Reads a "Name:" line into a name and a display name: the first word, and the rest of the line
// after it (the name when that rest is empty). False, with a message, when the line has no name.
bool readNameLine(const DefinitionReader& in, std::string& name, std::string& displayName);
