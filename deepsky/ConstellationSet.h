#pragma once
// The 88 constellations: their figure lines between catalogued stars, the official boundaries, the
// names and the line-art pictures, each constellation shown or hidden on its own and registered as
// a target (kind 9, "Constel."). Drawn as seen from the current eye: on the far sphere around the
// eye in free flight, so that the figures deform as the eye travels, and on the planetarium sky.
//
// The program's set is DeepSkyModel::constellations (DeepSkyModel.h), filled once at start-up by
// loadConstellationSet (ConstellationServices.h) after the star catalogue; tests make their own.
// Loading, visibility and the pure geometry are in ConstellationSet.cpp and
// ConstellationIllustrations.cpp (no GL); ConstellationDrawer.h draws them. GUI thread only.
//
// Right ascension and declination are degrees, equatorial J2000; directions and positions in the
// scene frame are ecliptic J2000, positions in parsecs. Names are CP932.

#include <foundation/FolderPath.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class StarCatalog;

// A figure entry that stands for the globular cluster NGC 5139 instead of a HIP number.
inline constexpr int32_t kFigureClusterEntry = -2;
// The apparent magnitude a figure entry of the cluster (NGC 5139, V 3.9) is taken to have, and that
// of a figure none of whose stars is catalogued.
inline constexpr float kFigureClusterMagnitude = 3.9f;
inline constexpr float kFigureMagnitudeUnknown = 4.5f;

struct ConstellationBoundaryPoint {
    float ra = 0.0f; // degrees
    float dec = 0.0f; // degrees
};

struct ConstellationRecord {
    char abbreviation[5] {}; // such as "Ori": the key of show, hide and the target name
    char shortName[5] {};
    char name[30] {};
    std::string displayName; // from the name file, empty when it has none; the label
    float labelRa = 0.0f; // degrees
    float labelDec = 0.0f; // degrees
    Vector3f labelDirection; // unit vector of the label point, equatorial
    Vector3f meanPosition; // labelDirection in the scene frame x the mean figure star distance, parsecs
    // A ball about the unit sky point `skyAxis` (scene frame) of radius `skyReach` that holds the
    // boundary, the label point and the figure stars' directions from the Sun.
    Vector3f skyAxis;
    float skyReach = 2.0f;
    std::vector<std::vector<int32_t>> figure; // lines of HIP numbers (or kFigureClusterEntry)
    std::vector<ConstellationBoundaryPoint> boundary;
    double nearestStar = 3.4028235e38; // parsecs from the Sun, over the catalogued figure stars
    double farthestStar = 1.1754944e-38;
    uint8_t visible = 1;
    // Per figure entry: the star's index in the star catalogue, -1 when it is not catalogued,
    // kFigureClusterEntry for NGC 5139. Set when the file is loaded.
    std::vector<std::vector<int32_t>> figureStars;
};

// A line-art picture of a constellation, read from "constellations/<abbreviation>.cab".
struct ConstellationIllustration {
    int32_t constellation = -1; // index of its ConstellationRecord, -1 when its file names none
    // Its line segments in the set's shared picture array (illustrationSegments): `vertexCount`
    // points from `firstVertex`, in pairs.
    int firstVertex = 0;
    int vertexCount = 0;
    Vector3f centre; // unit centre direction, equatorial
    Quaternionf rotation; // inverse of rotationBetween(+z, centre)
    float angle = 0.0f; // rotation in its plane, degrees
    float scale = 0.0f; // size relative to the drawing radius
    std::vector<std::vector<Vector3f>> polylines; // points (x, y, 0), x mirrored
    float extent = 0.0f; // the largest distance of a point from the centre, in picture units
};

// Where NGC 5139 lies (scene frame, parsecs); false while that is not known.
using ClusterPositionQuery = std::function<bool(Vector3d& position)>;

// One vertex run of the figure lines: `count` vertices from `first` (a GL line strip).
struct FigureStrip {
    int first = 0;
    int count = 0;
};

class ConstellationSet {
public:
    // Constellations with no catalogued figure star are placed as if their stars lay between these
    // distances (parsecs).
    static constexpr double kUnplacedNearest = 10.0;
    static constexpr double kUnplacedFarthest = 1000.0;
    // Nothing is drawn above this view width (parsecs).
    static constexpr double kMaxViewWidth = 500000.0;

    // Figures refer to the stars of `stars`, which must outlive the set; `cluster` answers where
    // NGC 5139 lies (none: entries for it are left out of their lines).
    explicit ConstellationSet(const StarCatalog& stars, ClusterPositionQuery cluster = {});
    ConstellationSet(const ConstellationSet&) = delete;
    ConstellationSet& operator=(const ConstellationSet&) = delete;
    // Every constellation and picture dropped, the label size back to its start.
    void clear();

    // --- Loading ---
    // "constellation_HIP.dat" in the data folder, then the localised name file.
    bool load(const FolderPath& dataFolder);
    // The constellation file: every record read (a malformed file is treated as a missing one:
    // false with a console line), then the set replaced and each constellation registered as a
    // target. False, the set as it was, when the file does not open or is malformed.
    bool loadFile(const std::string& path);
    // The localised "./data/constellation_names.dat"; true also when it is missing.
    bool loadNames();
    // Name lines "Abb name": the three-letter abbreviation in columns 0-2, the display name from
    // column 4, trimmed at both ends. False when the file does not open.
    bool loadNames(const std::string& path);
    // Every "*.cab" (any case) of the folder "constellations" in the data folder, sorted by name;
    // the list emptied first. False when no file is found.
    bool loadIllusts(const FolderPath& dataFolder);
    // One picture file; false (nothing added) when it does not open or is malformed.
    bool loadIllust(const std::string& path);

    // --- Visibility ---
    // Blank-separated abbreviations (case sensitive), "All" for every constellation.
    void showList(std::string_view text);
    void hideList(std::string_view text);
    // The flag of the first constellation with that abbreviation; 0 when none.
    uint8_t isVisible(std::string_view abbreviation) const;
    bool anyVisible() const;
    // Lua statements that restore the visibility, the shorter way.
    std::string visibilityScript() const;

    // --- Queries ---
    int count() const { return int(m_constellations.size()); }
    const ConstellationRecord* constellationAt(int index) const;
    // Empty for an index out of range.
    std::string abbrevAt(int index) const;
    std::string displayNameAt(int index) const;
    // Index of the first constellation whose abbreviation equals the text regardless of case; -1.
    int findAbbreviation(std::string_view text) const;
    int illustrationCount() const { return int(m_illustrations.size()); }
    const ConstellationIllustration* illustrationAt(int index) const;

    // [Color] ConstellationNameSize.
    float labelSize() const { return m_labelSize; }
    void setLabelSize(float size) { m_labelSize = size; }

    // --- Geometry (pure) ---
    // The figure lines of a constellation as seen from `eye` (scene frame, parsecs): vertices
    // (x, y, z) relative to the eye appended to `vertices`, one strip per line appended to
    // `strips`. Entries of stars not catalogued are left out (the strip joins their neighbours), and
    // NGC 5139 while its position is unknown. In space every vertex is scaled to length `radius`; in
    // the planetarium a star drawn this frame gives its unit direction, and only vertices longer than
    // `radius` are scaled to it. With `magnitudes`, each vertex's apparent magnitude from the eye
    // is appended to it too.
    void figureVertices(const ConstellationRecord& record, const Vector3d& eye, double radius,
        bool planetarium, std::vector<float>& vertices, std::vector<FigureStrip>& strips,
        std::vector<float>* magnitudes = nullptr) const;
    // The apparent magnitude from `eye` (scene frame, parsecs) of the brightest catalogued star of
    // the constellation's figure; kFigureMagnitudeUnknown when it has none.
    float brightestFigureMagnitude(const ConstellationRecord& record, const Vector3d& eye) const;
    // The boundary of constellation i as unit vectors in the scene frame (x, y, z each).
    const float* boundaryVertices(int index, int& count) const;

    // --- What the drawer reads (ConstellationDrawer.h) ---
    const std::vector<ConstellationRecord>& constellations() const { return m_constellations; }
    const std::vector<ConstellationIllustration>& illustrations() const { return m_illustrations; }
    // Every boundary's unit vectors in list order, and the first vertex of constellation i's.
    const std::vector<float>& boundaryVertexArray() const { return m_boundaryVertices; }
    int boundaryFirst(int index) const { return m_boundaryFirst[std::size_t(index)]; }
    // The pictures' line segments in the scene frame at drawing radius 1, every picture's run in
    // list order (x, y, z each).
    const std::vector<float>& illustrationVertexArray() const { return m_illustrationVertices; }

private:
    void setVisible(std::string_view text, uint8_t visible);
    void placeConstellation(ConstellationRecord& record) const;

    const StarCatalog& m_stars;
    ClusterPositionQuery m_cluster;
    std::vector<ConstellationRecord> m_constellations;
    std::vector<ConstellationIllustration> m_illustrations;
    float m_labelSize = 2.6f;
    // Boundary unit vectors of every constellation, in list order, and where each one's start.
    std::vector<float> m_boundaryVertices;
    std::vector<int> m_boundaryFirst;
    // The pictures' line segments in the scene frame at drawing radius 1, every picture's run in
    // list order (x, y, z each).
    std::vector<float> m_illustrationVertices;
};

// One record of the constellation file, field by field: six length-prefixed strings (the
// abbreviation must be 1 to 4 letters; the short name keeps its first 4 bytes, the name its first
// 29), the label point, the figure lines and the boundary (right ascension read in hours, kept in
// degrees). Returns false at the end of the data, and also when the record is malformed, with
// `malformed` then naming the fault (null at the end).
bool readConstellationRecord(LittleEndianReader& reader, ConstellationRecord& record, const char*& malformed);

// The stem of a picture file that names its constellation: the file name after the last '/' or '\',
// cut at its last '.'; "serh" and "sert" (any case) become "ser".
std::string illustrationStem(std::string_view path);

// The polylines of a picture: points (-x, y, 0) in index order, a negative index ending the current
// polyline (an empty one too); a last polyline with points is kept. Indices must lie below the
// point count.
std::vector<std::vector<Vector3f>> illustrationPolylines(
    const std::vector<float>& xy, const std::vector<int32_t>& indices);

// The line segments of a picture as pairs of points (x, y, z each, appended to `out`) in the scene
// frame at drawing radius 1: the picture's plane is turned by its angle, scaled by twice its scale,
// turned from +z to its centre and moved there, and the equatorial frame is turned into the scene
// frame (-23.4 degrees about x); the drawing radius scales the points.
void illustrationSegments(const ConstellationIllustration& picture, std::vector<float>& out);

// The smallest ball about the normalised mean of unit directions that holds them all, as a unit
// axis and a reach (the chord to the farthest direction); reach 2 (everything) when the mean is
// zero.
void skyBall(const std::vector<Vector3d>& directions, Vector3f& axis, float& reach);

// Alpha of the planetarium's boundaries and names: 0 (not drawn) while the camera is farther than
// 1000 AU from the Sun; 1 - (w - 400 AU) / 600 AU above a view width w of 400 AU; else 1. Parsecs.
float planetariumFigureAlpha(double viewWidth, double cameraDistanceFromSun);
