#pragma once
// The galaxies: the nearby galaxies of "NBG.dat" with their names, class pictures, labels, picking
// and information texts, and the survey galaxies and quasars of "SDSS_GAL.dat" and "SDSS_QSO.dat"
// drawn as coloured points. The program's catalogue (DeepSkyModel.h) is loaded once at start-up
// and drawn by both space-view passes. Positions are in the scene frame (ecliptic J2000, heliocentric),
// parsecs.
//
// The pure parts (fades, bins, draw order) are free functions below; GalaxyDrawer.h draws. No GL
// here. GUI thread only.

#include <foundation/FolderPath.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/Vector3.h>

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One nearby galaxy.
struct GalaxyRecord {
    float ra = 0; // degrees
    float dec = 0; // degrees
    float distance = 0; // parsecs from the Sun
    int8_t type = 0; // class code 0..7, the index of its class picture
    float diameter = 0; // arc minutes
    float extra = 0; // fifth float of the file record, unused
    uint8_t group = 0; // 11: the Virgo group
    char catalogue = 0; // 'N', 'U', 'P', 'T' or '*'
    int32_t number = 0;
    float radius = 0; // parsecs: half the diameter in radians times the distance
    Vector3f position; // scene frame, parsecs
    int32_t nameIndex = -1; // into the name list, -1 without a name
    uint8_t marked = 0; // 1 when the name line marks the galaxy
};

struct GalaxyName {
    std::string name; // the short name of the target key "Galaxy.<name>"
    std::string displayName; // CP932 text of labels and information
};

// One survey galaxy or quasar.
struct SurveyRecord {
    float ra = 0; // degrees
    float dec = 0; // degrees
    float distance = 0; // parsecs
    float x = 0, y = 0, z = 0; // scene frame, parsecs
    float colour = 0; // the file's colour value
};

// The points of one bin that lie in one cell of the grid: a range of the positions.
struct SurveyCellRange {
    uint32_t cell = 0; // index into SurveyPoints::cells' grid: (k * grid + j) * grid + i
    uint32_t first = 0; // first point
    uint32_t count = 0;
};

// The scene positions of a survey's points grouped for culling: bin by bin and, within a bin, cell
// by cell of a cubic grid over the points, so that the points of one bin in one cell are one
// range. Drawing order within a bin does not change the picture (every point of a bin has the
// same colour and alpha).
struct SurveyPoints {
    std::vector<float> xyz; // x, y, z per point, parsecs; freed once in a buffer object
    std::vector<SurveyCellRange> ranges; // bin by bin, cell by cell
    std::vector<uint32_t> binRanges; // bin j's ranges are [binRanges[j], binRanges[j + 1])
    std::vector<uint32_t> binCounts; // points per bin
    std::vector<uint32_t> cells; // the occupied cells, ascending
    Vector3f origin; // lowest corner of the grid
    float cellSize = 0; // edge of a cell, parsecs
    int grid = 0; // cells along each axis
    uint32_t count = 0; // points in all bins

    // Centre and radius of the sphere around cell c.
    Vector3f cellCentre(uint32_t c) const;
    float cellRadius() const { return cellSize * 0.8660254f * 1.0001f; }
};

// Groups the bins' positions into a grid of `grid` cells along each axis over their bounds.
SurveyPoints groupSurveyPoints(const std::vector<std::vector<SurveyRecord>>& bins, int grid);

// The records of one survey file by colour bin, and their scene positions grouped for drawing.
struct SurveyData {
    std::vector<std::vector<SurveyRecord>> bins;
    SurveyPoints points;
    float reach = 0; // largest distance from the Sun, parsecs
    bool loaded = false; // false when the file does not open (the bins are then empty)
};

// Reads a survey file into binCount colour bins (galaxy or quasar bins); touches no catalogue, so
// any thread may call it.
SurveyData readSurveyFile(const std::string& path, int binCount, bool quasars);

inline constexpr int kGalaxyBinCount = 10;
inline constexpr int kQuasarBinCount = 20;
inline constexpr int kGalaxyClassCount = 8;
inline constexpr int kVirgoGroup = 11;

class GalaxyCatalog {
public:
    // ---- Loading (start-up) ----
    // "./data/NBG.dat", then the localised "./data/nearby_galaxy_names.dat". False when the
    // galaxies are missing (the names are then not read).
    bool loadNearby();
    bool loadNearbyFiles(const std::string& recordsPath, const std::string& namesPath);
    // Reads the 27-byte records; false when the file does not open.
    bool readNearbyRecords(const std::string& path);
    // Attaches names to the galaxies read; false when the file does not open.
    bool readNearbyNames(const std::string& path);
    // "SDSS_GAL.dat" and "SDSS_QSO.dat" in the folder; false when the file does not open.
    bool loadSdssGalaxies(const FolderPath& folder);
    bool loadSdssQuasars(const FolderPath& folder);
    // Starts reading both survey files of the folder on worker threads; the two loads above take
    // what was read when they load from the same folder (and read themselves otherwise). Reads of
    // the same files under way are not started again.
    void prefetchSurveys(const FolderPath& folder);
    // Everything back to the empty start (tests).
    void clear();

    // The survey positions (SurveyPoints::xyz) are given up once a drawer holds them in buffer
    // objects; the ranges and cells stay.
    void releaseSurveyPositions();
    // The stamp of the last load of the surveys, or clear (nextDataStamp; 0 before any): positions
    // a drawer holds of another stamp are stale.
    unsigned surveyVersion() const { return m_surveyVersion; }

    // ---- Lookups ----
    int count() const { return int(m_galaxies.size()); }
    const GalaxyRecord* galaxyAt(int i) const;
    // i must be valid.
    Vector3d positionOf(int i) const { return Vector3d(m_galaxies[size_t(i)].position); }
    // "%c%i" such as "N4486"; empty out of range.
    std::string designationAt(int i) const;
    // First galaxy of that letter and number; -1 for null, a text shorter than 2 or no match.
    int findDesignation(const char* text) const;
    // Entry i of the name list; empty strings out of range.
    GalaxyName nameAt(int i) const;
    int nameCount() const { return int(m_names.size()); }
    // CP932 information text of galaxy i; empty out of range.
    std::string informationText(int i) const;
    int virgoClusterIndex() const { return m_virgoIndex; }
    int sdssCount() const { return int(m_galaxyPoints.count); }
    int quasarCount() const { return int(m_quasarPoints.count); }
    const SurveyPoints& galaxyPoints() const { return m_galaxyPoints; }
    const SurveyPoints& quasarPoints() const { return m_quasarPoints; }
    // Largest distance from the Sun of a survey galaxy (or quasar), parsecs.
    float galaxyReach() const { return m_galaxyReach; }
    float quasarReach() const { return m_quasarReach; }
    // sRGB colours of the survey galaxies' bins (surveyGalaxyBinColour), set when they load.
    const std::array<Vector3f, kGalaxyBinCount>& binColours() const { return m_binColours; }
    const std::vector<GalaxyRecord>& galaxies() const { return m_galaxies; }
    const std::vector<GalaxyName>& names() const { return m_names; }

    // ---- Settings ----
    // [Performance] DistantGalaxyThinning, kept within 0..10; returns the stored value.
    int setDistantGalaxyThinning(int n);
    int distantGalaxyThinning() const { return m_thinning; }

private:
    // A survey read started by prefetchSurveys, with the path it reads.
    struct SurveyRead {
        std::string path;
        std::future<SurveyData> data;
    };
    bool loadSurvey(const FolderPath& folder, const char* file, SurveyPoints& points, float& reach,
        int binCount, bool quasars, SurveyRead& pending);

    std::vector<GalaxyRecord> m_galaxies;
    std::vector<GalaxyName> m_names;
    std::map<int32_t, int> m_designations[5]; // by catalogue letter N, U, P, T, *
    int m_virgoIndex = 0;
    bool m_m31Registered = false;
    bool m_m87Registered = false;

    SurveyRead m_galaxyRead;
    SurveyRead m_quasarRead;
    SurveyPoints m_galaxyPoints;
    SurveyPoints m_quasarPoints;
    unsigned m_surveyVersion = 0;
    float m_galaxyReach = 0; // largest distance from the Sun of a survey galaxy, parsecs
    float m_quasarReach = 0;
    std::array<Vector3f, kGalaxyBinCount> m_binColours {};
    int m_thinning = 0; // DistantGalaxyThinning
};

// ---- Pure parts ----

// Reads one 27-byte record and derives radius and position; 2 at the end of the data (no whole
// record left), 1 when a float is not finite (the record is read but must be skipped), else 0.
int readNbgRecord(LittleEndianReader& reader, GalaxyRecord& record);

// Scene position of right ascension and declination (degrees) at a distance (parsecs).
Vector3f equatorialToScene(float ra, float dec, float distance);

// Global fade of the nearby galaxies for an eye at this distance from the Sun (parsecs).
float nearbyGlobalFade(double eyeDistance);
// Fade of a galaxy at distance d from the eye within the galaxy range R: g inside R/2, then
// falling linearly to 0 at R.
float nearbyDistanceFade(float globalFade, float d, float range);
// Fills `order` with {index, eye depth} of the galaxies within `range` of the eye, in list order;
// M is the column-major model-view matrix.
void collectNearbyGalaxies(const std::vector<GalaxyRecord>& galaxies, const Vector3d& eye, const double M[16],
    float range, std::vector<std::pair<int32_t, float>>& order);
// Eye depth (distance in front of the eye) of an eye-relative point under M.
float eyeDepth(const double M[16], const Vector3f& o);
// Eye depth of the galactic centre.
float galacticCentreDepth(const Vector3d& eye, const double M[16]);

// Colour bins of the survey points (truncation toward zero, then clamped).
int surveyGalaxyBin(float colour);
int surveyQuasarBin(float colour);
// sRGB colour of galaxy bin j of 10.
Vector3f surveyGalaxyBinColour(int j);

// Point alpha of the survey galaxies (or quasars) at view width V with point scale c = scale /
// (pixel size x 1000); negative when nothing is drawn at that width.
float surveyAlpha(double viewWidth, float pixelSize, float scale, int thinning, bool quasars);
