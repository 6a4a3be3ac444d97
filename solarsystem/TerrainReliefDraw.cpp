// Drawing of the terrain relief (TerrainRelief.h). GUI thread, GL context current.
#include <solarsystem/TerrainRelief.h>

#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

namespace {

// A mesh not drawn for this many relief draws is dropped: the meshes of the levels a view draws
// are kept frame to frame, those a moving view has left go after about a second.
constexpr unsigned kMeshKeepDraws = 30;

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

// Appends a level's mesh to the batch with its texture coordinates (the level's rectangle over its
// samples) and the two triangles of every cell, wound as the rows' triangle strips would be.
void appendLevel(Batch& b, const TerrainLevel& level, const std::vector<Vector3f>& vertices,
    const std::vector<Vector3f>& normals)
{
    const GLuint first = GLuint(b.vertices.size());
    b.vertices.insert(b.vertices.end(), vertices.begin(), vertices.end());
    b.normals.insert(b.normals.end(), normals.begin(), normals.end());
    const int cols = level.cols, rows = level.rows;
    const TerrainTexture& t = level.texture;
    const float du = (t.u1 - t.u0) / cols, dv = (t.v1 - t.v0) / rows;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            b.texCoords.push_back(t.u0 + c * du);
            b.texCoords.push_back(t.v0 + r * dv);
        }
    const GLuint width = GLuint(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const GLuint a = first + GLuint(r) * width + GLuint(c), below = a + width;
            b.triangles.insert(b.triangles.end(), { a, below, a + 1, a + 1, below, below + 1 });
        }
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

template <typename T> void freeStorage(std::vector<T>& v)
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

// The buffers the drawing keeps between frames, given back while no relief is drawn.
void releaseDrawBuffers()
{
    Batch& b = batch();
    freeStorage(b.vertices);
    freeStorage(b.normals);
    freeStorage(b.texCoords);
    freeStorage(b.triangles);
    TerrainMesh& mesh = scratchMesh();
    freeStorage(mesh.positions);
    freeStorage(mesh.vertices);
    freeStorage(mesh.normals);
    freeStorage(mesh.tables);
}

} // namespace

const TerrainRelief::LevelMesh& TerrainRelief::levelMesh(const TerrainLevel& level, float heightScale) const
{
    // A level the relief does not hold (tiles put together by hand) is built into a mesh of its own
    // each time.
    const bool held
        = !m_levels.empty() && &level >= m_levels.data() && &level < m_levels.data() + m_levels.size();
    static LevelMesh unheld;
    LevelMesh* cached = &unheld;
    if (held) {
        const std::size_t index = std::size_t(&level - m_levels.data());
        if (m_meshSlots.size() != m_levels.size())
            m_meshSlots.assign(m_levels.size(), 0);
        if (m_meshSlots[index] == 0) {
            m_meshes.emplace_back().level = index;
            m_meshSlots[index] = uint32_t(m_meshes.size());
        }
        cached = &m_meshes[m_meshSlots[index] - 1];
    } else {
        unheld.vertices.clear();
    }
    cached->lastDraw = m_drawCount;
    if (!cached->vertices.empty() && cached->heightScale == heightScale)
        return *cached;
    cached->heightScale = heightScale;
    TerrainMesh& mesh = scratchMesh();
    buildTerrainMesh(level, heightScale, mesh);
    cached->vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    cached->normals.assign(mesh.normals.begin(), mesh.normals.end());
    return *cached;
}

void TerrainRelief::dropUnusedMeshes() const
{
    for (std::size_t i = 0; i < m_meshes.size();) {
        if (m_drawCount - m_meshes[i].lastDraw <= kMeshKeepDraws) {
            ++i;
            continue;
        }
        m_meshSlots[m_meshes[i].level] = 0;
        if (i + 1 < m_meshes.size()) {
            m_meshes[i] = std::move(m_meshes.back());
            m_meshSlots[m_meshes[i].level] = uint32_t(i + 1);
        }
        m_meshes.pop_back();
    }
}

bool TerrainRelief::releaseIfIdle()
{
    if (m_released || ++m_idleFrames <= kIdleFrames)
        return false;
    release();
    return true;
}

void TerrainRelief::release() const
{
    freeStorage(m_meshes);
    freeStorage(m_meshSlots);
    m_file.release();
    releaseDrawBuffers();
    m_released = true;
}

void TerrainRelief::draw(const Frustum& volume, bool wireframe, bool coarser) const
{
    GlAttribScope state(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    GlMatrixScope matrix(GL_MODELVIEW);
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
        m_idleFrames = 0;
        m_released = false;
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
                appendLevel(b, level, mesh.vertices, mesh.normals);
            }
            flush(b);
        }
        flush(b);
        dropUnusedMeshes();
    }
}
