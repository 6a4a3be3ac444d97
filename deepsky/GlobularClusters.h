#pragma once
// The globular clusters of the Galaxy ("globular_cluster.dat"), drawn as points or as fuzzy balls
// of random points, dimmed and reddened by the dust of the Galaxy model, with labels and picking;
// and the star-by-star model of M13 ("GC_model.dat"), drawn around it while it is the camera target.
// Positions in the scene frame (ecliptic, heliocentric), parsecs.
//
// Loading and the pure parts are here (no GL); GlobularClusterDrawer.h draws. GUI thread only.

#include <foundation/FolderPath.h>
#include <foundation/Vector3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

class GlareTable;

struct GlobularClusterRecord {
    char name[13] {}; // catalogue name such as "NGC 6205", at most 12 bytes, terminated
    float ra = 0; // degrees
    float dec = 0; // degrees
    float distance = 0; // parsecs from the Sun
    float extra1 = 0; // unused
    float size = 0; // parsecs
    float bv = 0; // B-V colour index
    float extra2 = 0; // unused
    uint8_t special = 0; // 0 ordinary, 1 M13, 2 Omega Centauri
    Vector3f position; // scene frame
    Vector3f colour; // sRGB over its largest channel
};

inline constexpr int kClusterBallPoints = 500;

class GlobularClusterSet {
public:
    // "globular_cluster.dat" in the folder; false when it does not open.
    bool load(const FolderPath& folder);
    bool loadFile(const std::string& path);
    void clear();

    int count() const { return int(m_clusters.size()); }
    const GlobularClusterRecord* clusterAt(int i) const;
    // The name; "" out of range.
    const char* nameAt(int i) const;
    // Writes the position when i is in range; leaves `out` unchanged otherwise.
    void positionOf(Vector3d& out, int i) const;
    float sizeOf(int i) const;
    int m13Index() const { return m_m13Index; }
    Vector3d m13Position() const { return m_m13Position; }
    Vector3d omegaCentauriPosition() const { return m_omegaPosition; }
    float m13Size() const { return m_m13Size; }
    const std::vector<Vector3f>& ball() const { return m_ball; }
    // The stamp of the ball's last fill (nextDataStamp; 0 before any).
    unsigned ballStamp() const { return m_ballStamp; }
    // Fills the shared ball of 500 points from the random generator (start-up, after the Oort cloud
    // has drawn its random points).
    void initPoints();

private:
    std::vector<GlobularClusterRecord> m_clusters;
    int m_m13Index = 0;
    Vector3d m_m13Position;
    Vector3d m_omegaPosition;
    float m_m13Size = 0;
    std::vector<Vector3f> m_ball;
    unsigned m_ballStamp = 0;
};

// One star of the M13 model.
struct ClusterStar {
    int colourClass = 0; // glare class of its sprite
    float spriteSize = 1; // glare sprite size
    Vector3f position; // parsecs from the cluster centre
    float bv = 0;
    float size = 1; // 1, or the square root of the brightness above 1
    Vector3f colour; // sRGB of the blackbody
};

inline constexpr int kClusterColourBins = 5;
inline constexpr float kClusterBinBounds[kClusterColourBins] = { -0.5f, 0.0f, 0.5f, 1.0f, 1.5f };

// The five bin colours (sRGB of the blackbodies of the lower B-V bounds), built at start-up.
void buildGalaxyColorTable();
const std::array<Vector3f, kClusterColourBins>& galaxyColorTable();

class ClusterModel {
public:
    // "GC_model.dat" in the folder with M13's size (of `clusters`) as the scale, the stars' looks
    // from `glare`; false when it does not open or a count goes beyond the file (the model is then
    // empty).
    bool load(const FolderPath& folder, const GlobularClusterSet& clusters, const GlareTable& glare);
    bool loadFile(const std::string& path, float scale, const GlareTable& glare);
    void clear();

    float scale() const { return m_scale; }
    int starCount() const;
    const std::vector<ClusterStar>& bright() const { return m_bright; }
    const std::vector<ClusterStar>& bin(int n) const { return m_bins[size_t(n)]; }
    // x, y, z of each star of bin n, parsecs from the cluster centre.
    const std::vector<float>& binPositions(int n) const { return m_packed[size_t(n)]; }
    // The stamp of the last load or clear (nextDataStamp; 0 before any).
    unsigned stamp() const { return m_stamp; }

private:
    std::vector<ClusterStar> m_bright;
    std::array<std::vector<ClusterStar>, kClusterColourBins> m_bins;
    std::array<std::vector<float>, kClusterColourBins> m_packed; // x, y, z of each bin
    unsigned m_stamp = 0;
    float m_scale = 0;
};

// ---- Pure parts ----

// Bin of a faint model star by B-V: the largest bin whose lower bound is below bv, 0 at or below
// the first bound.
int clusterColourBin(float bv);
// sRGB colour of a cluster of this B-V: blackbody of 7300 / (bv + 0.73) K over its largest channel.
Vector3f clusterColour(float bv);

// Alpha, point size and stride of the M13 model at view width V (parsecs) and pixel size; draw is
// false when nothing is drawn (outside 4..30000 or a zero alpha step).
struct ClusterModelLook {
    bool draw = false;
    float alpha = 0;
    float pointSize = 1;
    int stride = 1;
};
ClusterModelLook clusterModelLook(double viewWidth, float pixelSize);

// Fade of the clusters for an eye at this distance from the Sun (0 below 4000 pc).
float clusterEyeFade(double eyeDistance);
// A cluster at this distance from the Sun is drawn for an eye at eyeDistance from the Sun.
bool clusterInWindow(float distance, double eyeDistance);
// The dust colour factors of a cluster behind optical depth tau; false past depth 3.
bool clusterDustColour(const Vector3f& colour, float tau, Vector3f& out);
