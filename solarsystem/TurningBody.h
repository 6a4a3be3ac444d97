#pragma once
// What a planet and a natural satellite have in common: the lines of their blocks in
// "./data/ssystem.dat" that both read (names, size, brightness, colour, texture), the heliocentric
// position the time update leaves, and the orientation of the turning body with the geometry on its
// surface (BodySurface.h), written here once for both.
//
// Units: positions in parsecs, heliocentric, ecliptic J2000; radii in km; angles in degrees.

#include <solarsystem/BodySurface.h>

#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <functional>
#include <string>
#include <string_view>

class DefinitionReader;

class TurningBody {
public:
    TurningBody(const TurningBody&) = delete;
    TurningBody& operator=(const TurningBody&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& displayName() const { return m_displayName; }
    float radius() const { return m_radius; }
    float polarRatio() const { return m_polarRatio; }
    double flattening() const { return 1.0 - m_polarRatio; }
    float magnitude() const { return m_magnitude; }
    const Vector3f& color() const { return m_color; }
    const std::string& textureFile() const { return m_textureFile; }
    // The texture name the texture cache gave for textureFile; -1 when none.
    int textureId() const { return m_textureId; }
    void setTextureId(int id) { m_textureId = id; }
    bool hasOrbit() const { return m_hasOrbit; }

    // Heliocentric position, parsecs, ecliptic J2000, as the last time update left it.
    const Vector3d& position() const { return m_position; }
    void setPosition(const Vector3d& position) { m_position = position; }

    // Scene frame to body-fixed frame; its rows are the body's x, y and z axes.
    const Matrix3d& orientation() const { return m_orientation; }
    Matrix3d orientationTransposed() const { return m_orientation.transposed(); }
    struct Axes {
        Vector3d x, y, z;
    };
    Axes axes() const { return { m_orientation.row(0), m_orientation.row(1), m_orientation.row(2) }; }

    // Surface geometry (BodySurface.h) in the current orientation; horizontalAngles uses the
    // current view azimuth.
    Vector3d surfaceVector(double lon, double lat) const;
    LonLat lonLatOf(const Vector3d& v) const;
    Quaterniond viewOrientation(double lon, double lat, double az, double alt) const;
    Quaterniond horizonOrientation(double lon, double lat, double az) const;
    double azimuthOf(const Quaterniond& q) const;
    HorizontalAngles horizontalAngles(double lon, double lat, const Vector3d& d) const;

protected:
    TurningBody() = default;
    ~TurningBody() = default;

    // Reads the lines of the body's block up to and including its closing line ("}..."), or to the
    // end of the file: "Name:", "Radius:", "Magnitude:", "Color:" and "Texture:" here, any other
    // keyword through readOwnLine (the reader stands on that line).
    void readBlock(DefinitionReader& in, const std::function<void(std::string_view keyword)>& readOwnLine);
    void setOrientation(const Matrix3d& orientation) { m_orientation = orientation; }
    void setHasOrbit() { m_hasOrbit = true; }

private:
    std::string m_name;
    std::string m_displayName;
    Vector3d m_position;
    float m_radius = 0.0f;
    float m_polarRatio = 0.0f;
    float m_magnitude = 0.0f;
    Vector3f m_color;
    std::string m_textureFile;
    int m_textureId = -1;
    bool m_hasOrbit = false;
    Matrix3d m_orientation;
};

// Reads a "Name:" line into a name and a display name: the first word, and the rest of the line
// after it (the name when that rest is empty). False, with a message, when the line has no name.
bool readNameLine(const DefinitionReader& in, std::string& name, std::string& displayName);
