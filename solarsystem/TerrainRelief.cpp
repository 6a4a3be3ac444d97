#include <solarsystem/TerrainRelief.h>

#include <foundation/LittleEndianReader.h>
#include <foundation/MappedFile.h>
#include <foundation/RegularFile.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

namespace {

constexpr float kDegree = 0.017453292f;
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;
// Bytes a tile takes at least: its edges and level count, one level of one cell.
constexpr std::size_t kMinTileBytes = 5 * 4 + 3 * 4 + 16 * 2;

// The loads so far, of every relief (the reading runs on a worker thread).
std::atomic<uint64_t> loadCount { 0 };

bool fault(const std::string& path, const char* why)
{
    std::fprintf(stderr, "%s: %s; the body is drawn as a plain sphere\n", path.c_str(), why);
    return false;
}

bool readFinite(LittleEndianReader& in, float& value)
{
    return in.readFloat(value) && std::isfinite(value);
}

// The trigonometric tables (rows + 3 cosines, as many sines, cols + 3 cosines and sines) and the
// texture rectangle of a level of `tile`.
void buildLevelTables(const TerrainLevel& level, float* tables)
{
    const TerrainLevel& tile = level;
    float* rowCos = tables;
    float* rowSin = rowCos + (level.rows + 3);
    float* colCos = rowSin + (level.rows + 3);
    float* colSin = colCos + (level.cols + 3);
    for (int r = -1; r <= level.rows + 1; ++r) {
        const float polar = (90.0f - (tile.lat0 + r * (tile.lat1 - tile.lat0) / level.rows)) * kDegree;
        rowCos[r + 1] = std::cos(polar);
        rowSin[r + 1] = std::sin(polar);
    }
    for (int c = -1; c <= level.cols + 1; ++c) {
        float lon = tile.lon0 + c * (tile.lon1 - tile.lon0) / level.cols + 180.0f;
        lon = std::fmod(lon, 360.0f);
        if (lon < 0.0f)
            lon += 360.0f;
        colCos[c + 1] = std::cos(lon * kDegree);
        colSin[c + 1] = std::sin(lon * kDegree);
    }
}

void buildTileGeometry(TerrainTile& tile)
{
    tile.corners[0] = terrainUnitVector(tile.lon0, tile.lat0);
    tile.corners[1] = terrainUnitVector(tile.lon1, tile.lat0);
    tile.corners[2] = terrainUnitVector(tile.lon0, tile.lat1);
    tile.corners[3] = terrainUnitVector(tile.lon1, tile.lat1);
    const float lonC = 0.5f * (tile.lon0 + tile.lon1), latC = 0.5f * (tile.lat0 + tile.lat1);
    tile.centre = terrainUnitVector(lonC, latC);
    const float polar = (90.0f - latC) * kDegree;
    tile.angularSize = 2.0f
        * std::max(std::fabs(tile.lon1 - tile.lon0) * std::sin(polar), std::fabs(tile.lat0 - tile.lat1))
        * kDegree;
}

// The eye-space point of a unit-sphere point and its rotated direction.
Vector3d toEye(const double m[16], const Vector3f& p)
{
    return { m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
        m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] };
}

} // namespace

Vector3f terrainUnitVector(float lon, float lat)
{
    const float t = (90.0f - lat) * kDegree, p = (lon + 180.0f) * kDegree;
    return { std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t) };
}

void TerrainRelief::clear()
{
    tiles.clear();
    m_levels.clear();
    m_loadId = 0;
    m_heights.reset();
    m_file.close();
    nx = ny = 0;
}

bool TerrainRelief::load(const std::string& path, bool mapFile)
{
    clear();
    // The heights are little-endian 16-bit words used where they lie in the file: mapped, so that
    // its pages can be given back while the relief is not drawn (release), or read into memory
    // where the file cannot be mapped or the words need turning round.
    MappedFile mapped;
    const MappedFile::Result opened = mapFile && std::endian::native == std::endian::little
        ? mapped.open(path)
        : MappedFile::Result::NotMapped;
    if (opened == MappedFile::Result::NotOpened)
        return false;
    std::unique_ptr<int16_t[]> words;
    const unsigned char* bytes = mapped.data();
    std::size_t size = mapped.size();
    if (opened == MappedFile::Result::NotMapped) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
            fopenRegularFile(path, kMaxFileBytes), &std::fclose);
        if (!file) {
            std::error_code missing;
            return std::filesystem::exists(path, missing) ? fault(path, "cannot be read or is too large")
                                                          : false;
        }
        const long length = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1L;
        if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
            return fault(path, "cannot be read");
        // Left uninitialised: the read fills it.
        words = std::make_unique_for_overwrite<int16_t[]>((std::size_t(length) + 1) / 2);
        if (std::fread(words.get(), 1, std::size_t(length), file.get()) != std::size_t(length))
            return fault(path, "cannot be read");
        bytes = reinterpret_cast<const unsigned char*>(words.get());
        size = std::size_t(length);
    } else if (size > kMaxFileBytes) {
        return fault(path, "cannot be read or is too large");
    }
    LittleEndianReader in(bytes, size);

    int32_t unused = 0, columns = 0, rows = 0;
    float bodyRadius = 0.0f;
    if (!in.readInt32(unused) || !readFinite(in, bodyRadius) || !in.readInt32(columns) || !in.readInt32(rows))
        return fault(path, "the header is cut short or not finite");
    if (!(bodyRadius > 0.0f))
        return fault(path, "the radius is not positive");
    if (columns < 1 || rows < 1 || uint64_t(columns) * uint64_t(rows) * kMinTileBytes > in.remaining())
        return fault(path, "the tile counts do not fit the file");

    // Read into offsets first; the arrays grow while reading and the pointers are set at the end.
    std::vector<TerrainTile> read(std::size_t(columns) * std::size_t(rows));
    std::vector<std::size_t> firstLevel(read.size() + 1);
    std::vector<TerrainLevel> levels;
    std::vector<std::size_t> offsets; // of the heights, in words
    for (std::size_t t = 0; t < read.size(); ++t) {
        TerrainTile& tile = read[t];
        int32_t last = 0;
        if (!readFinite(in, tile.lon0) || !readFinite(in, tile.lon1) || !readFinite(in, tile.lat0)
            || !readFinite(in, tile.lat1) || !in.readInt32(last))
            return fault(path, "a tile is cut short or not finite");
        if (tile.lon0 == tile.lon1 || tile.lat0 == tile.lat1)
            return fault(path, "a tile has no extent");
        if (last < 0 || last >= TerrainTile::kMaxLevels)
            return fault(path, "a tile has more than 10 levels");
        // The files give every tile as many levels as the first: reserved from it, the arrays fit
        // without a copy.
        if (t == 0) {
            levels.reserve(read.size() * std::size_t(last + 1));
            offsets.reserve(read.size() * std::size_t(last + 1));
        }
        firstLevel[t] = levels.size();
        for (int k = 0; k <= last; ++k) {
            int32_t cols = 0, rows = 0;
            if (!in.readInt32(unused) || !in.readInt32(cols) || !in.readInt32(rows))
                return fault(path, "a level is cut short");
            if (cols < 1 || cols > TerrainLevel::kMaxCells || rows < 1 || rows > TerrainLevel::kMaxCells)
                return fault(path, "a level has more than 256 cells a side");
            TerrainLevel level;
            level.cols = int16_t(cols);
            level.rows = int16_t(rows);
            // Every field before the heights is 4 bytes long, so they start on a whole word.
            const std::size_t at = in.position() / 2;
            if (!in.skip(std::size_t(level.rows + 3) * std::size_t(level.cols + 3) * 2))
                return fault(path, "the heights of a level are cut short");
            level.lon0 = tile.lon0;
            level.lon1 = tile.lon1;
            level.lat0 = tile.lat0;
            level.lat1 = tile.lat1;
            level.texture = { 0, (tile.lon0 + 180.0f) / 360.0f, tile.lat0 / 180.0f + 0.5f,
                (tile.lon1 + 180.0f) / 360.0f, tile.lat1 / 180.0f + 0.5f };
            levels.push_back(level);
            offsets.push_back(at);
        }
        buildTileGeometry(tile);
    }
    firstLevel[read.size()] = levels.size();
    levels.shrink_to_fit();
    const int16_t* first = words ? words.get() : reinterpret_cast<const int16_t*>(bytes);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        TerrainLevel& level = levels[k];
        if constexpr (std::endian::native == std::endian::big) {
            int16_t* heights = words.get() + offsets[k];
            for (std::size_t i = 0; i < std::size_t(level.rows + 3) * std::size_t(level.cols + 3); ++i)
                heights[i] = int16_t(uint16_t(uint16_t(heights[i]) << 8 | uint16_t(heights[i]) >> 8));
        }
        level.heights = first + offsets[k];
    }
    for (std::size_t t = 0; t < read.size(); ++t)
        read[t].levels
            = std::span<TerrainLevel>(levels.data() + firstLevel[t], firstLevel[t + 1] - firstLevel[t]);
    radius = bodyRadius;
    nx = columns;
    ny = rows;
    tiles = std::move(read);
    m_levels = std::move(levels);
    m_heights = std::move(words);
    m_file = std::move(mapped);
    // Reading touched every page of the file; the drawing and the height look-ups read again
    // only those they need.
    m_file.release();
    m_loadId = ++loadCount;
    return true;
}

ReliefRadii reliefMeshRadii(const TerrainRelief& relief)
{
    if (relief.tiles.empty() || !(relief.radius > 0.0f))
        return {};
    // A cell is at most its tile, whose corners lie at most its longitude and latitude extents
    // apart together; a flat triangle between points of a sphere at most an arc a apart stays at
    // least cos(a) from the centre (the point's projection on any corner's direction).
    double widest = 0.0;
    for (const TerrainTile& tile : relief.tiles)
        widest = std::max(
            widest, double(std::fabs(tile.lon1 - tile.lon0)) + double(std::fabs(tile.lat1 - tile.lat0)));
    const double a = std::min(widest, 90.0) * double(kDegree);
    const double scale = std::fabs(double(relief.amplification)) / double(relief.radius);
    const double lowest = 1.0 + double(std::numeric_limits<int16_t>::min()) * scale;
    const double highest = 1.0 + double(std::numeric_limits<int16_t>::max()) * scale;
    return { std::max(lowest, 0.0) * std::cos(a), highest };
}

int16_t terrainHeight(const TerrainRelief& relief, double lon, double lat)
{
    if (relief.tiles.empty())
        return 0;
    const int i = std::clamp(int((90.0 - lat) * relief.ny * (1.0 / 180.0)), 0, relief.ny - 1);
    int j = int((lon + 180.0) * relief.nx * (1.0 / 360.0)) % relief.nx;
    if (j < 0)
        j += relief.nx;
    const TerrainTile& tile = relief.tiles[std::size_t(j) + std::size_t(i) * std::size_t(relief.nx)];
    const TerrainLevel& level = tile.levels.back();
    // Longitudes from 180 on belong to the tiles from -180 (column 0 for 180 itself).
    if (lon >= 180.0)
        lon -= 360.0;
    const double u = (lon - tile.lon0) / (tile.lon1 - tile.lon0);
    const double v = (tile.lat0 - lat) / (tile.lat0 - tile.lat1);
    if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0))
        return 0;
    const int r = int(v * level.rows), c = int(u * level.cols);
    const double fv = v * level.rows - r, fu = u * level.cols - c;
    const double h = (1.0 - fv) * ((1.0 - fu) * level.sample(r, c) + fu * level.sample(r, c + 1))
        + fv * ((1.0 - fu) * level.sample(r + 1, c) + fu * level.sample(r + 1, c + 1));
    return int16_t(h);
}

Vector3d TerrainRelief::surfacePoint(double lon, double lat) const
{
    const Vector3f unit = terrainUnitVector(float(lon), float(lat));
    if (tiles.empty())
        return Vector3d(unit);
    return Vector3d(unit * (1.0f + terrainHeight(*this, lon, lat) * amplification / radius));
}

double TerrainRelief::heightAt(double lon, double lat) const
{
    return terrainHeight(*this, lon, lat);
}

void TerrainRelief::setTileTexture(int column, int row, int firstLevel, const TerrainTexture& texture)
{
    if (tiles.empty())
        return;
    column = std::clamp(column, 0, nx - 1);
    row = std::clamp(row, 0, ny - 1);
    TerrainTile& tile = tiles[std::size_t(column) + std::size_t(row) * std::size_t(nx)];
    for (int k = std::max(firstLevel, 0); k <= tile.lastLevel(); ++k)
        tile.levels[std::size_t(k)].texture = texture;
}

void TerrainRelief::shiftLongitude(float degrees)
{
    longitudeOffset = degrees;
    for (TerrainTile& tile : tiles)
        for (TerrainLevel& level : tile.levels) {
            TerrainTexture& t = level.texture;
            float u0 = t.u0 + degrees / 360.0f;
            if (u0 >= 1.0f)
                u0 -= 1.0f;
            else if (u0 < 0.0f)
                u0 += 1.0f;
            t.u1 += u0 - t.u0;
            t.u0 = u0;
        }
}

bool tileIsCulled(
    const TerrainTile& tile, const double m[16], const Frustum& volume, const ReliefRadii& radii)
{
    // Most tiles lie well beyond the horizon: then every corner faces away, as the test below finds
    // corner by corner. A point of the sphere with unit normal n faces away when n . t >= -r (t the
    // centre's eye position, r the radius), and the corners lie within half the tile's two extents
    // together of its centre.
    const Vector3d t(m[12], m[13], m[14]);
    const double r = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const double distance = t.length();
    const double rho = 0.5
        * (std::fabs(double(tile.lon1) - double(tile.lon0))
            + std::fabs(double(tile.lat1) - double(tile.lat0)))
        * (M_PI / 180.0);
    if (r > 0.0 && distance > 0.0 && rho < M_PI / 2.0) {
        const Vector3d n = toEye(m, tile.centre) - t;
        const double cosA = std::clamp(n.dot(t) / (r * distance), -1.0, 1.0);
        // At most the cosine of the largest angle a corner can make with t, cos(a + rho), without
        // the trigonometry: cos(rho) >= 1 - rho^2 / 2 and sin(rho) <= rho (past the far pole it
        // stays at most -1).
        const double sinA = std::sqrt(1.0 - cosA * cosA);
        const double least = (cosA >= 0.0 ? cosA * (1.0 - 0.5 * rho * rho) : cosA) - sinA * rho;
        if (distance * least >= -r * (1.0 - 1e-9))
            return true;
    }
    bool allAway = true;
    uint8_t code = 0xff;
    for (const Vector3f& corner : tile.corners) {
        const Vector3d p = toEye(m, corner);
        const Vector3d n(m[0] * corner.x + m[4] * corner.y + m[8] * corner.z,
            m[1] * corner.x + m[5] * corner.y + m[9] * corner.z,
            m[2] * corner.x + m[6] * corner.y + m[10] * corner.z);
        allAway = allAway && n.dot(p) >= 0.0;
        // The corner as low and as high as the relief reaches: seen near the view's edge, a raised
        // point moves out and a sunken one in.
        for (const double r : { radii.inner, radii.outer }) {
            const Vector3d q = p + n * (r - 1.0);
            code &= frustumOutcode(volume, q.x, q.y, -q.z);
        }
    }
    return allAway || code != 0;
}

double reliefPixelsPerRadian(const Frustum& volume, int viewportHeight)
{
    const double height = double(volume.top) - double(volume.bottom);
    return height > 0.0 ? double(viewportHeight) * double(volume.near) / height : 0.0;
}

int tileLevel(const TerrainTile& tile, const double m[16], double pixelsPerRadian, bool coarser)
{
    const double radiusModel = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const Vector3d centre = toEye(m, tile.centre);
    const double distance = centre.length();
    // The tile's larger extent on screen, pixels (angularSize is twice the extent), face on; seen
    // at a slant its cells look thinner: they keep the area on screen of face-on cells of that
    // size (the extent times the square root of the slant's cosine).
    const Vector3d normal = (centre - Vector3d(m[12], m[13], m[14])) * (1.0 / radiusModel);
    const double slant = distance > 0.0 ? std::clamp(-normal.dot(centre) / distance, 0.0, 1.0) : 0.0;
    const double pixels
        = 0.5 * tile.angularSize * radiusModel / distance * pixelsPerRadian * std::sqrt(slant);
    int k = 0;
    for (int level = 1; level <= tile.lastLevel(); ++level) {
        const TerrainLevel& l = tile.levels[std::size_t(level)];
        if (pixels / double(std::max(l.cols, l.rows)) >= kReliefCellPixels)
            k = level;
    }
    if (coarser)
        --k;
    return std::max(k, 0);
}

double tileTexelsPerPixel(const TerrainTile& tile, const TerrainTexture& texture, int width, int height,
    const double m[16], double pixelsPerRadian)
{
    constexpr double kDegree = M_PI / 180.0;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const double lonSpan = std::abs(double(tile.lon1) - double(tile.lon0)) * kDegree;
    const double latSpan = std::abs(double(tile.lat0) - double(tile.lat1)) * kDegree;
    const double poleward
        = std::cos(std::max(std::abs(double(tile.lat0)), std::abs(double(tile.lat1))) * kDegree);
    const double radiusModel = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    if (!(lonSpan > 0.0) || !(latSpan > 0.0) || !(poleward > 1e-6) || !(radiusModel > 0.0)
        || !(pixelsPerRadian > 0.0))
        return kNone;
    const double texels
        = std::max(std::abs(double(texture.u1) - double(texture.u0)) * width / (lonSpan * poleward),
            std::abs(double(texture.v1) - double(texture.v0)) * height / latSpan);
    double fewestPixels = kNone;
    auto measure = [&](const Vector3f& p) {
        const Vector3d e = toEye(m, p);
        const Vector3d n = (e - Vector3d(m[12], m[13], m[14])) * (1.0 / radiusModel);
        const double distance = e.length();
        const double slant = distance > 0.0 ? -n.dot(e) / distance : 0.0;
        fewestPixels
            = std::min(fewestPixels, slant > 0.0 ? radiusModel / distance * pixelsPerRadian * slant : 0.0);
    };
    for (const Vector3f& corner : tile.corners)
        measure(corner);
    measure(tile.centre);
    return fewestPixels > 0.0 ? texels / fewestPixels : kNone;
}

void buildTerrainMesh(const TerrainLevel& level, float heightScale, TerrainMesh& mesh)
{
    const int cols = level.cols, rows = level.rows;
    const int width = cols + 3;
    mesh.cols = cols;
    mesh.rows = rows;
    mesh.positions.resize(std::size_t(rows + 3) * std::size_t(width));
    mesh.tables.resize(2 * std::size_t(rows + 3) + 2 * std::size_t(width));
    buildLevelTables(level, mesh.tables.data());
    const float* rowCos = mesh.tables.data();
    const float* rowSin = rowCos + (rows + 3);
    const float* colCos = rowSin + (rows + 3);
    const float* colSin = colCos + width;
    for (int r = 0; r < rows + 3; ++r) {
        const float sr = rowSin[r], cr = rowCos[r];
        const int16_t* h = level.heights + std::size_t(r) * std::size_t(width);
        Vector3f* out = &mesh.positions[std::size_t(r) * std::size_t(width)];
        for (int c = 0; c < width; ++c) {
            const float f = h[c] * heightScale + 1.0f;
            out[c] = { f * sr * colCos[c], f * sr * colSin[c], f * cr };
        }
    }
    const std::size_t count = std::size_t(rows + 1) * std::size_t(cols + 1);
    mesh.vertices.resize(count);
    mesh.normals.resize(count);
    const bool northPole = rowSin[0] + rowSin[1] < 0.0f;
    const bool southPole = rowSin[rows + 2] + rowSin[rows + 1] < 0.0f;
    auto at = [&](int r, int c) -> const Vector3f& {
        return mesh.positions[std::size_t(r + 1) * std::size_t(width) + std::size_t(c + 1)];
    };
    for (int r = 0; r <= rows; ++r) {
        const bool pole = (r == 0 && northPole) || (r == rows && southPole);
        for (int c = 0; c <= cols; ++c) {
            const Vector3f& p = at(r, c);
            const std::size_t k = std::size_t(r) * std::size_t(cols + 1) + std::size_t(c);
            mesh.vertices[k] = p;
            Vector3f n = (at(r + 1, c) - at(r - 1, c)).cross(at(r, c + 1) - at(r, c - 1));
            const float length = n.length();
            if (pole || !(length > 0.0f) || !std::isfinite(length))
                n = p.normalized();
            else
                n *= (n.dot(p) < 0.0f ? -1.0f : 1.0f) / length;
            mesh.normals[k] = n;
        }
    }
}
