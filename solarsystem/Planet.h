#pragma once
// A planet of the scene: what its block of the definition file "./data/ssystem.dat" and its orbit
// file define (names, size, colour, textures, ring, orbital elements, satellites) and what the
// time update derives from it (position, pole frame, orientation). What it shares with a satellite
// is a TurningBody.
//
// Units: positions in parsecs, heliocentric, ecliptic J2000 (the frame of the elements); radii in
// km; angles in degrees. The planet's index (its place in the file order) picks its rotation model
// (0 Mercury .. 8 Pluto), its body of the series ephemeris and, for index 2, the Earth.

#include <solarsystem/TurningBody.h>

#include <foundation/Matrix.h>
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

class Planet : public TurningBody {
public:
    explicit Planet(int index);
    ~Planet();

    // Reads the lines of one planet block up to and including its closing line ("}..."), or to
    // the end of the file. At each "Satellite" line inside it, readSatellite reads that nested
    // block (up to and including its closing line).
    void read(DefinitionReader& in, const std::function<void(DefinitionReader&)>& readSatellite);
    // Reads the elements; false, with the record unchanged, when the file does not open.
    bool readOrbitFile(const std::string& path);
    // Records the index in SatelliteList of one of its satellites.
    void addSatelliteIndex(int index) { m_satelliteIndices.push_back(index); }

    int index() const { return m_index; }
    const std::string& ringTextureFile() const { return m_ringTextureFile; }
    // The texture name of the ring texture; -1 when none.
    int ringTextureId() const { return m_ringTextureId; }
    void setRingTextureId(int id) { m_ringTextureId = id; }
    bool hasRing() const { return m_ringMesh != nullptr; }
    // Inner and outer ring radii in equatorial radii.
    std::pair<double, double> ringRadii() const { return { m_ringInner, m_ringOuter }; }
    const RingMesh* ringMesh() const { return m_ringMesh.get(); }
    const PlanetElements& elements() const { return m_elements; }
    // The orbit plane to the scene frame.
    const Matrix3d& orbitMatrix() const { return m_orbitMatrix; }
    int satelliteCount() const { return int(m_satelliteIndices.size()); }
    // Index in SatelliteList of satellite k of this planet, -1 out of range.
    int satelliteIndexAt(int k) const;

    // The position at jd from the elements, stored or only returned.
    void updatePosition(double jd);
    Vector3d computePosition(double jd) const;
    // The point of the orbit at eccentric anomaly E (radians), parsecs.
    Vector3d orbitPoint(float E) const;

    // The pole frame and the orientation at jd.
    void updateOrientation(double jd);
    // Scene frame to the body's equator frame (no spin), and back.
    const Matrix3d& poleFrame() const { return m_poleFrame; }
    Matrix3d poleFrameTransposed() const { return m_poleFrame.transposed(); }

    // Radius (km) times the planet factor of the current camera mode.
    double scaledRadius() const;

private:
    int m_index;
    float m_ringInner = 0.0f;
    float m_ringOuter = 0.0f;
    std::string m_ringTextureFile;
    int m_ringTextureId = -1;
    std::unique_ptr<RingMesh> m_ringMesh;
    PlanetElements m_elements;
    Matrix3d m_orbitMatrix;
    Matrix3d m_poleFrame;
    std::vector<int> m_satelliteIndices;
};
