#pragma once
// The minor-body catalogue: numbered asteroids, trans-Neptunian objects (TNOs) and dwarf planets.
// Filled at start-up from two binary element files ("data/mp.dat", "data/TNO.dat") and a folder of
// per-body orbit files; every body moves on its Kepler orbit when the scene time changes. The
// bodies are drawn three ways (MinorBodyDrawer.h): as a cloud of sunlit points when the view is
// wide, as small shaded spheres with labels on the planetarium sky, and, for the dwarf planets, as
// ellipsoids in the depth-sorted pass of the scene-object registry.
//
// Positions are heliocentric, ecliptic J2000, in AU (positionOf gives scene units, parsecs);
// sizes are semi-axes in kilometres; angles in files are degrees.

#include <foundation/DateTime.h>
#include <foundation/Matrix.h>
#include <foundation/Vector3.h>
#include <solarsystem/SceneTimeStep.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct RenderContext;

struct MinorBody {
    uint8_t isTno = 0;
    uint8_t isDwarfPlanet = 0;
    int32_t number = -1; // minor-planet number; -1 when the orbit file gives none
    int32_t labelIndex = -1; // name label, -1 while the body has none
    std::string name; // no blanks; empty for the bodies of the binary files
    float size[3] = { 0.0f, 0.0f, 0.0f }; // semi-axes, km; 0 = no body drawn
    float bv = 0.0f; // B-V colour index
    uint8_t visible = 0; // the show/hide mark
    JD epoch = 0.0;
    double semiMajorAxis = 0.0; // AU
    double eccentricity = 0.0;
    double meanAnomaly = 0.0; // at the epoch, degrees
    double meanMotion = 0.0; // degrees per day
    Matrix3d orbitMatrix; // orbit plane to ecliptic
    Vector3d position; // AU, at the last update
    std::string displayName; // the text of the name label (empty without a label)

    // position at time t (JD).
    void updatePosition(JD t);
};

class MinorBodyCatalog : public TimeSteppedBodies<MinorBody> {
public:
    // --- Loading (start-up) ---
    // The binary element file: 36-byte little-endian records. Records with a mean motion that is
    // not positive or a field that is not finite, and a record cut short at the end, are dropped.
    // False (with a console message) when the file does not open.
    bool loadBinary(const std::string& path, bool isTno);
    // Every ".dat" file of the folder for the display language, in name order; always true.
    bool loadFolder(const std::string& folder);
    // One orbit file. A body whose number is known replaces that record in place (its label,
    // target and orbit line are kept); otherwise it is appended. A named body is registered with
    // a label, a target and an orbit line. False when the file does not open or holds no usable
    // orbit (console message; nothing changes).
    bool loadOrbitFile(const std::string& path);
    // The fixed-column name list (80 columns: number 0-6, 'D' in 8 for a dwarf planet, a mark in 9
    // for visible, name 10-28, display name 30-50). False when it does not open.
    bool readNameList(const std::string& path);
    // The three default files in start-up order: "mp.dat", "TNO.dat" and "orbits/asteroids/" of
    // the data folder.
    void loadDefault();

    // --- Time (updatePositions, setSceneTime: TimeSteppedBodies) ---
    // The orbit polyline of body i: count points (scene units) at equal steps of the eccentric
    // anomaly. Nothing for an index out of range.
    void sampleOrbit(int index, std::vector<Vector3d>& points, int count) const;

    // --- Records (indices are not checked) ---
    const MinorBody& bodyAt(int i) const { return m_bodies[size_t(i)]; }
    Vector3d positionOf(int i) const;
    bool isTno(int i) const { return m_bodies[size_t(i)].isTno != 0; }
    bool isVisible(int i) const { return m_bodies[size_t(i)].visible != 0; }
    void sizeOf(int i, double& s0, double& s1, double& s2) const;
    // Empty when the catalogue is empty.
    std::string nameAt(int i) const;
    // The text of the body's name label; empty when it has none.
    std::string displayNameAt(int i) const { return m_bodies[size_t(i)].displayName; }
    double semiMajorAxisOf(int i) const;
    // -1 when the number is unknown.
    int indexOfNumber(int number) const;
    int asteroidCount() const;
    int tnoCount() const;

    // --- Fades and information ---
    float labelFade(const RenderContext& ctx, int i) const;
    float orbitFade(const RenderContext& ctx, int i) const;
    // Title, type and number, translated in the context "Information" (CP932).
    std::string informationText(int i) const;

    // --- Visibility (blank-separated lists of numbers or names; "All" stands for the class) ---
    void showAsteroids(std::string_view list) { setVisible(list, false, 1); }
    void hideAsteroids(std::string_view list) { setVisible(list, false, 0); }
    void showTnos(std::string_view list) { setVisible(list, true, 1); }
    void hideTnos(std::string_view list) { setVisible(list, true, 0); }
    bool isAsteroidVisible(const std::string& key) const { return isVisibleByKey(key, false); }
    bool isTnoVisible(const std::string& key) const { return isVisibleByKey(key, true); }
    bool isAsteroidNumberVisible(int number) const { return isNumberVisible(number, false); }
    bool isTnoNumberVisible(int number) const { return isNumberVisible(number, true); }
    bool anyAsteroidVisible() const { return anyVisible(false); }
    bool anyTnoVisible() const { return anyVisible(true); }
    // The Lua lines that restore the marks of the class ("Asteroids" / "TNObjects").
    std::string asteroidVisibilityScript() const { return visibilityScript(false); }
    std::string tnoVisibilityScript() const { return visibilityScript(true); }

    // Empties the catalogue (tests).
    void clear();

private:
    void setVisible(std::string_view list, bool tno, uint8_t value);
    bool isVisibleByKey(const std::string& key, bool tno) const;
    bool isNumberVisible(int number, bool tno) const;
    bool anyVisible(bool tno) const;
    std::string visibilityScript(bool tno) const;
    // Adds or replaces the record of an orbit file or name list; registers it when it is named
    // and not registered yet.
    void store(MinorBody body, const std::string& displayName);
    void registerBody(int i, const std::string& name, const std::string& displayName);

    std::map<int32_t, int32_t> m_numbers; // number -> record index; the first record wins
};

// True when text is a non-empty run of decimal digits that fits an int (the number in *value).
bool parseBodyNumber(std::string_view text, int* value);
