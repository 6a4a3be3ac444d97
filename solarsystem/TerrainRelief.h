#pragma once
// Terrain relief of the Earth and Mars: a grid of tiles, each with up to ten levels of detail of
// 16-bit heights, read from a topography file ("earth_topo.dat", "mars_topo.dat"). It answers the
// height at a longitude and latitude and gives the relief point there; TerrainReliefDrawer.h draws
// it as a relief mesh, each visible tile at a level chosen from its size on screen (the level and
// culling functions below). A vertical exaggeration (the amplification) multiplies every height.
//
// Angles are degrees, longitudes east from -180 to 180 (180..360 are accepted), latitudes north.
// Heights are in the file's unit (metres), as is the radius. The body frame is a unit sphere with
// its pole on +z; the point (lon, lat) lies at (sin t cos p, sin t sin p, cos t) with t = 90 - lat
// and p = lon + 180. The reliefs of the program are members of SolarSystemModel. GUI thread (a
// relief may be read on another thread before it is handed over).

#include <solarsystem/PlaceList.h>

#include <foundation/Frustum.h>
#include <foundation/MappedFile.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A texture and the rectangle of it a level shows: (u0, v0) at the north-west corner, (u1, v1) at
// the south-east corner; texture 0 means the relief's default texture.
struct TerrainTexture {
    unsigned texture = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// One level of detail of a tile. Its arrays belong to the relief that read it.
// Its fields are ordered to leave no padding: the Earth's relief holds 81,000 of them.
struct TerrainLevel {
    static constexpr int kMaxCells = 256;
    // Samples of rows -1..rows+1 and columns -1..cols+1 (a border of one before and two after),
    // row-major.
    const int16_t* heights = nullptr;
    // The tile's edges (as TerrainTile): the sample directions follow from them.
    float lon0 = 0, lon1 = 0;
    float lat0 = 0, lat1 = 0;
    TerrainTexture texture;
    int16_t cols = 0, rows = 0; // cells, 1..256

    int16_t sample(int r, int c) const
    {
        return heights[std::size_t(r + 1) * std::size_t(cols + 3) + std::size_t(c + 1)];
    }
};

struct TerrainTile {
    static constexpr int kMaxLevels = 10;
    float lon0 = 0, lon1 = 0; // west and east edges
    float lat0 = 0, lat1 = 0; // north and south edges
    // Unit vectors of (lon0, lat0), (lon1, lat0), (lon0, lat1), (lon1, lat1), and of the centre.
    Vector3f corners[4];
    Vector3f centre;
    float angularSize = 0; // radians
    std::span<TerrainLevel> levels; // coarse to fine, held by the relief

    int lastLevel() const { return int(levels.size()) - 1; }
};

// Holds its tiles, their levels and the levels' arrays; it moves but does not copy.
class TerrainRelief : public PlaceRelief {
public:
    TerrainRelief() = default;
    TerrainRelief(const TerrainRelief&) = delete;
    TerrainRelief& operator=(const TerrainRelief&) = delete;
    TerrainRelief(TerrainRelief&&) = default;
    TerrainRelief& operator=(TerrainRelief&&) = default;

    float radius = 0; // the body's radius in the unit of the heights
    float amplification = 1; // vertical exaggeration
    unsigned defaultTexture = 0; // where a level has none (the planet's own texture)
    float longitudeOffset = 0; // degrees: texture coordinates and the plain sphere's turn
    int nx = 0, ny = 0; // tile columns (longitude) and rows (latitude)
    std::vector<TerrainTile> tiles; // row-major: tile (column j, row i) at j + i nx

    // Reads a topography file in place of the tiles held. A file that does not open leaves the
    // relief without tiles and returns false; a malformed one (more than 10 levels, a level outside
    // 1..256 cells a side, a count beyond the remaining bytes, a value that is not finite, a tile
    // without extent, a radius that is not positive) does the same with a console message naming it.
    // The heights stay in the file, mapped (its pages are read as they are used and given back by
    // releasePages); where it cannot be mapped, or when mapFile is false, it is read into memory.
    bool load(const std::string& path, bool mapFile = true);
    void clear();

    bool isLoaded() const override { return !tiles.empty(); }
    // (1 + height x amplification / radius) times the unit vector of (lon, lat); the unit vector
    // itself without tiles.
    Vector3d surfacePoint(double lon, double lat) const override;
    // terrainHeight, metres.
    double heightAt(double lon, double lat) const override;

    // Hands the resident pages of the mapped file back to the system (nothing for a file read into
    // memory): the heights are read again from the system's file cache where they are next used.
    void releasePages() const { m_file.release(); }
    // The bytes of the mapped file in the resident set now (0 for a file read into memory).
    std::size_t residentFileBytes() const { return m_file.residentBytes(); }
    // Every tile's levels, tile by tile (the tiles' spans point into it); empty for tiles put
    // together by hand.
    std::span<const TerrainLevel> levels() const { return m_levels; }
    // Tells one load of a file from every other (0 before the first): what was built from the
    // levels of one load is stale once it changes.
    uint64_t loadId() const { return m_loadId; }

    // Writes the texture record into every level from max(firstLevel, 0) to the last of the tile
    // (column, row), both clamped into the grid.
    void setTileTexture(int column, int row, int firstLevel, const TerrainTexture& texture);
    // Stores the offset and moves every level's texture rectangle by degrees / 360 in u (u0 wrapped
    // into [0, 1)).
    void shiftLongitude(float degrees);

private:
    std::vector<TerrainLevel> m_levels; // every tile's levels, tile by tile
    uint64_t m_loadId = 0;
    MappedFile m_file; // the file as mapped: every level's samples lie in it
    std::unique_ptr<int16_t[]> m_heights; // or the file as read
};

// The relief's height at (lon, lat) in the unit of its heights: the tile by row and column, its
// finest level, the bilinear mix of the four samples around the point truncated towards zero; 0
// without tiles or outside the tile.
int16_t terrainHeight(const TerrainRelief& relief, double lon, double lat);

// The unit vector of (lon, lat) in degrees.
Vector3f terrainUnitVector(float lon, float lat);

// Two radii, in the body's radius, between which the relief's mesh lies at every level of detail:
// any 16-bit height times the amplification, and inside that the flat triangles of the coarsest
// cells (a whole tile), which cut under the sphere between their corners. Both 1 without tiles.
struct ReliefRadii {
    double inner = 1.0;
    double outer = 1.0;
};
ReliefRadii reliefMeshRadii(const TerrainRelief& relief);

// The factors of the amplification steps 0..4.
inline constexpr float kTopoAmplificationFactors[5] = { 1, 2, 5, 10, 20 };

// --- Level of detail and culling under a column-major model-view (unit sphere scaled to the
// body's radius) ---

// Culled when its four corners all face away from the eye, or lie beyond one side of the volume at
// both radii of `radii` (reliefMeshRadii; 1 for the sphere): a raised or sunken tile reaches into
// the view from beyond its edge.
bool tileIsCulled(const TerrainTile& tile, const double modelview[16], const Frustum& volume,
    const ReliefRadii& radii = {});
// Relief cells are kept at least this many pixels across on screen: finer cells add triangles the
// screen cannot show, and small triangles are what a software rasteriser pays most for. At 12 a
// close view's relief lighting looks the same as at 8.
inline constexpr double kReliefCellPixels = 12.0;
// The pixels one radian spans near the centre of the view volume shown in a viewport
// `viewportHeight` pixels high.
double reliefPixelsPerRadian(const Frustum& volume, int viewportHeight);
// The finest level whose cells, at the tile's apparent size (its extent x radius / centre
// distance, times the square root of the cosine of the slant to the eye at its centre: cells seen
// at a slant keep the screen area of face-on cells), stay at least kReliefCellPixels across at
// `pixelsPerRadian`; one less when coarser; at least 0, at most the tile's last level.
int tileLevel(const TerrainTile& tile, const double modelview[16], double pixelsPerRadian, bool coarser);

// The most texels of `texture` (its level 0 `width` x `height` texels) that one screen pixel spans
// anywhere on the tile: the texels per radian of arc, along the tile's poleward edge, over the
// pixels per radian of arc at its corners and centre, foreshortened by the slant to the eye; infinite
// when a corner or the centre faces away or the tile reaches a pole. Up to 1 the texture is
// magnified or 1:1 over the whole tile: sampled without mipmaps, it gives the same picture.
double tileTexelsPerPixel(const TerrainTile& tile, const TerrainTexture& texture, int width, int height,
    const double modelview[16], double pixelsPerRadian);

// The mesh of one level: the bordered relief positions and, for the samples 0..rows by 0..cols,
// the vertices (row-major) and their outward unit normals.
struct TerrainMesh {
    int cols = 0, rows = 0;
    std::vector<Vector3f> positions; // (rows + 3) x (cols + 3)
    std::vector<Vector3f> vertices; // (rows + 1) x (cols + 1)
    std::vector<Vector3f> normals;
    // cos and sin of the polar angle of sample rows -1..rows+1 (rows + 3 each), then of the
    // longitude + 180 (wrapped into [0, 360]) of sample columns -1..cols+1 (cols + 3 each).
    std::vector<float> tables;
};
// Builds the mesh with heights scaled by heightScale (amplification / radius).
void buildTerrainMesh(const TerrainLevel& level, float heightScale, TerrainMesh& mesh);

// The Earth's and Mars's reliefs as read on a worker thread, before they are moved into the model.
struct ReadReliefs {
    TerrainRelief earth;
    TerrainRelief mars;
};
