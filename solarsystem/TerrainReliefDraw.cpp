// Drawing of the terrain relief (TerrainRelief.h). GUI thread, GL context current.
#include <solarsystem/TerrainRelief.h>

#include <foundation/gl/GlHelpers.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

namespace {

// A mesh not drawn for this many relief draws is dropped.
constexpr unsigned kMeshKeepDraws = 120;

// The level's scratch mesh (positions, vertices, normals), grown as needed and kept.
TerrainMesh& scratchMesh()
{
    static TerrainMesh mesh;
    return mesh;
}

// The batch of tiles waiting to be drawn with one texture, grown as needed and kept, so that a
// frame allocates nothing once it has grown.
struct Batch {
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<float> texCoords;
    std::vector<GLuint> triangles;
};

constexpr std::size_t kBatchVertices = std::size_t(1) << 18;

Batch& batch()
{
    static Batch b;
    return b;
}

void flush(Batch& b)
{
    if (!b.triangles.empty()) {
        glVertexPointer(3, GL_FLOAT, 0, b.vertices.data());
        glNormalPointer(GL_FLOAT, 0, b.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, b.texCoords.data());
        glDrawRangeElements(GL_TRIANGLES, 0, GLuint(b.vertices.size() - 1), GLsizei(b.triangles.size()),
            GL_UNSIGNED_INT, b.triangles.data());
    }
    b.vertices.clear();
    b.normals.clear();
    b.texCoords.clear();
    b.triangles.clear();
}

struct VisibleTile {
    const TerrainLevel* level;
    unsigned texture;
    bool magnified;
};

// The level 0 sizes of the textures met in one draw.
class TextureSizes {
public:
    TextureSizes() { known().clear(); }
    TextureSize of(unsigned texture)
    {
        for (const auto& [t, size] : known())
            if (t == texture)
                return size;
        const TextureSize size = textureSize(texture);
        known().emplace_back(texture, size);
        return size;
    }

private:
    // Kept between draws, so that a frame allocates nothing once it has grown.
    static std::vector<std::pair<unsigned, TextureSize>>& known()
    {
        static std::vector<std::pair<unsigned, TextureSize>> list;
        return list;
    }
};

template <typename T> void release(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

void drawWire(const std::vector<Vector3f>& vertices, int cols, int rows)
{
    const std::size_t width = std::size_t(cols + 1);
    for (int r = 0; r <= rows; ++r) {
        glBegin(GL_LINE_STRIP);
        for (int c = 0; c <= cols; ++c)
            glVertex3fv(&vertices[std::size_t(r) * width + std::size_t(c)].x);
        glEnd();
    }
    for (int c = 0; c <= cols; ++c) {
        glBegin(GL_LINE_STRIP);
        for (int r = 0; r <= rows; ++r)
            glVertex3fv(&vertices[std::size_t(r) * width + std::size_t(c)].x);
        glEnd();
    }
}

} // namespace

const TerrainRelief::LevelMesh& TerrainRelief::levelMesh(const TerrainLevel& level, float heightScale) const
{
    // A level the relief does not hold (tiles put together by hand) is built into a mesh of its own
    // each time.
    const bool held
        = !m_levels.empty() && &level >= m_levels.data() && &level < m_levels.data() + m_levels.size();
    static LevelMesh unheld;
    if (!held)
        unheld.vertices.clear();
    const std::size_t index = held ? std::size_t(&level - m_levels.data()) : 0;
    if (held && m_meshes.size() != m_levels.size())
        m_meshes.resize(m_levels.size());
    LevelMesh& cached = held ? m_meshes[index] : unheld;
    cached.lastDraw = m_drawCount;
    const TerrainTexture& t = level.texture;
    if (!cached.vertices.empty() && cached.heightScale == heightScale && cached.u0 == t.u0
        && cached.v0 == t.v0 && cached.u1 == t.u1 && cached.v1 == t.v1)
        return cached;
    if (held && cached.vertices.empty())
        m_cachedLevels.push_back(index);
    cached.heightScale = heightScale;
    cached.u0 = t.u0;
    cached.v0 = t.v0;
    cached.u1 = t.u1;
    cached.v1 = t.v1;

    TerrainMesh& mesh = scratchMesh();
    buildTerrainMesh(level, heightScale, mesh);
    cached.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    cached.normals.assign(mesh.normals.begin(), mesh.normals.end());
    const int cols = mesh.cols, rows = mesh.rows;
    cached.texCoords.clear();
    cached.texCoords.reserve(std::size_t(rows + 1) * std::size_t(cols + 1) * 2);
    const float du = (t.u1 - t.u0) / cols, dv = (t.v1 - t.v0) / rows;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            cached.texCoords.push_back(t.u0 + c * du);
            cached.texCoords.push_back(t.v0 + r * dv);
        }
    // The two triangles of every cell, wound as the rows' triangle strips would be.
    cached.triangles.clear();
    cached.triangles.reserve(std::size_t(rows) * std::size_t(cols) * 6);
    const unsigned width = unsigned(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const unsigned a = unsigned(r) * width + unsigned(c), below = a + width;
            cached.triangles.insert(cached.triangles.end(), { a, below, a + 1, a + 1, below, below + 1 });
        }
    return cached;
}

void TerrainRelief::dropUnusedMeshes() const
{
    for (std::size_t i = 0; i < m_cachedLevels.size();) {
        LevelMesh& mesh = m_meshes[m_cachedLevels[i]];
        if (m_drawCount - mesh.lastDraw <= kMeshKeepDraws) {
            ++i;
            continue;
        }
        release(mesh.vertices);
        release(mesh.normals);
        release(mesh.texCoords);
        release(mesh.triangles);
        m_cachedLevels[i] = m_cachedLevels.back();
        m_cachedLevels.pop_back();
    }
}

void TerrainRelief::draw(const Frustum& volume, bool wireframe, bool coarser) const
{
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_BLEND);
    if (wireframe) {
        glDisable(GL_LIGHTING);
    } else {
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
    }

    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double distance = std::sqrt(m[12] * m[12] + m[13] * m[13] + m[14] * m[14]);
    const double radiusModel = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const double sixDegrees = std::tan(0.10471975430846214);
    if (tiles.empty()
        || (distance > radiusModel && std::pow(radiusModel / distance, 2) < sixDegrees * sixDegrees)) {
        glRotatef(longitudeOffset, 0.0f, 0.0f, 1.0f);
        if (defaultTexture != 0)
            glBindTexture(GL_TEXTURE_2D, defaultTexture);
        drawSphereByApparentSize(false, false);
    } else if (distance > radiusModel) {
        ++m_drawCount;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        const float heightScale = amplification / radius;
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const double pixelsPerRadian = reliefPixelsPerRadian(volume, viewport[3]);
        // The visible tiles and their levels; those whose texture is magnified or 1:1 all over go
        // first with the texture sampled without mipmaps (the same picture, and cheaper for a
        // software rasteriser), the others after them with the texture's own filter.
        static std::vector<VisibleTile> visible;
        visible.clear();
        TextureSizes sizes;
        for (const TerrainTile& tile : tiles) {
            if (tileIsCulled(tile, m, volume))
                continue;
            const int k = tileLevel(tile, m, pixelsPerRadian, coarser);
            const TerrainLevel& level = tile.levels[std::size_t(k)];
            const unsigned texture = level.texture.texture != 0 ? level.texture.texture : defaultTexture;
            const TextureSize size = sizes.of(texture);
            const bool magnified = !wireframe
                && tileTexelsPerPixel(tile, level.texture, size.width, size.height, m, pixelsPerRadian)
                    <= 1.0;
            visible.push_back({ &level, texture, magnified });
        }
        Batch& b = batch();
        for (const bool magnifiedPass : { true, false }) {
            unsigned bound = 0;
            bool anyBound = false;
            LinearMinification linear;
            for (const VisibleTile& v : visible) {
                if (v.magnified != magnifiedPass)
                    continue;
                const TerrainLevel& level = *v.level;
                if (!anyBound || v.texture != bound) {
                    flush(b);
                    glBindTexture(GL_TEXTURE_2D, v.texture);
                    if (magnifiedPass)
                        linear.apply(v.texture);
                    bound = v.texture;
                    anyBound = true;
                }
                const LevelMesh& mesh = levelMesh(level, heightScale);
                if (wireframe) {
                    drawWire(mesh.vertices, level.cols, level.rows);
                    continue;
                }
                if (b.vertices.size() + mesh.vertices.size() > kBatchVertices)
                    flush(b);
                const GLuint first = GLuint(b.vertices.size());
                b.vertices.insert(b.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
                b.normals.insert(b.normals.end(), mesh.normals.begin(), mesh.normals.end());
                b.texCoords.insert(b.texCoords.end(), mesh.texCoords.begin(), mesh.texCoords.end());
                for (const unsigned t : mesh.triangles)
                    b.triangles.push_back(first + t);
            }
            flush(b);
        }
        flush(b);
        dropUnusedMeshes();
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}
