#pragma once
// The comets: elliptic, parabolic and hyperbolic orbits from a fixed-column element list
// ("data/comets.dat") and a folder of per-comet orbit files. Every comet moves on its orbit when
// the scene time changes. The list's comets are drawn as points of the small-body cloud; the comets
// of orbit files (named ones) are also labelled targets with an orbit line, drawn on the
// planetarium sky and in the depth-sorted pass (CometDrawer.h).
//
// Positions are heliocentric ecliptic J2000 in AU (positionOf gives scene units, parsecs); times
// are JD; angles in files are degrees.

#include <foundation/DateTime.h>
#include <foundation/Matrix.h>
#include <foundation/Vector3.h>
#include <solarsystem/SceneTimeStep.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RenderContext;

struct Comet {
    std::string name; // no blanks; the key of the list
    int32_t labelIndex = -1; // name label, -1 while it has none
    float size = 0.0f; // nucleus radius, km; 0 = no nucleus drawn
    uint8_t visible = 0; // the show/hide mark
    JD perihelionTime = 0.0; // Tp, the epoch of the elements
    double meanAnomaly = 0.0; // M0 at Tp, degrees
    double semiMajorAxis = 0.0; // AU (1 for a parabola; positive for a hyperbola)
    double meanMotion = 0.0; // degrees per day
    double perihelionDistance = 0.0; // q, AU
    double eccentricity = 0.0; // exactly 1 for a parabola
    double period = 0.0; // days (0 for a parabola)
    Matrix3d orbitMatrix; // orbit plane to ecliptic
    Vector3d position; // AU, at the last update
    std::string displayName; // the text of the name label (empty without a label)

    // position at time t (JD); the parabola is computed from q.
    void updatePosition(JD t);
};

class CometList : public TimeSteppedBodies<Comet> {
public:
    // --- Loading (start-up) ---
    // The element list: the name after the first "/" up to column 38, five numbers (q, e, i, w,
    // node) from column 48, the perihelion date yyyyMMdd in columns 100-107 and its day fraction
    // from column 108. Lines without "/", five numbers or a date are skipped. False (console
    // message) when the file does not open.
    bool loadTable(const std::string& path);
    // Every ".dat" file of the folder for the display language, in name order; always true.
    bool loadFolder(const std::string& folder);
    // One orbit file. A comet whose name is known replaces that record in place (its label, target
    // and orbit line are kept); otherwise it is appended; a new named comet is registered with a
    // label, a target and an orbit line. False when the file does not open or holds no usable orbit.
    bool loadOrbitFile(const std::string& path);
    // "comets.dat" and "orbits/comets/" of the data folder.
    void loadDefault();

    // --- Time (updatePositions, setSceneTime: TimeSteppedBodies) ---
    // The orbit polyline of comet i (scene units), count points crowded near perihelion: an
    // ellipse by eccentric anomaly; a parabola or hyperbola by true anomaly out to 100 AU from the
    // Sun (or perihelion alone when it lies beyond). Nothing for an index out of range.
    void sampleOrbit(int index, std::vector<Vector3d>& points, int count) const;

    // --- Records (indices are not checked) ---
    const Comet& cometAt(int i) const { return m_bodies[size_t(i)]; }
    Vector3d positionOf(int i) const;
    bool isVisible(int i) const { return m_bodies[size_t(i)].visible != 0; }
    // Empty when the list is empty.
    std::string nameAt(int i) const;
    std::string displayNameAt(int i) const { return m_bodies[size_t(i)].displayName; }
    // First index whose name equals, -1 when none.
    int findByName(const std::string& name) const;
    double semiMajorAxisOf(int i) const;
    double sizeOf(int i) const { return m_bodies[size_t(i)].size; }

    // --- Fades and information ---
    float labelFade(const RenderContext& ctx, int i) const;
    float orbitFade(const RenderContext& ctx, int i) const;
    std::string informationText(int i) const;

    // --- Visibility (blank-separated names; "All" for every comet) ---
    void show(std::string_view list) { setVisible(list, 1); }
    void hide(std::string_view list) { setVisible(list, 0); }
    bool isVisibleByName(const std::string& name) const;
    bool anyVisible() const;
    std::string visibilityScript() const;

    // Empties the list (tests).
    void clear();

private:
    void setVisible(std::string_view list, uint8_t value);
    void registerComet(int i, const std::string& name, const std::string& displayName);
};

// Parabolic mean motion, degrees per day, for a perihelion distance q in AU.
double parabolicMeanMotion(double q);
