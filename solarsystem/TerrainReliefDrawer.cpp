/*
 * Draws a terrain relief either as a plain textured sphere or as its visible tiles, each at a
 * level picked from its size on screen. draw chooses between the two from the model-view matrix.
 * drawTiles collects the visible tiles into m_visible, then works in two passes: it binds each
 * tile's texture, gets the level's cached mesh from levelMesh, and either draws it as a wire grid
 * or appends it to m_batch, which flush sends as one indexed draw. Meshes, batch, scratch and
 * texture sizes persist between draws, dropUnusedMeshes ages the meshes out, and release frees
 * everything.
 */
#include <solarsystem/TerrainReliefDrawer.h>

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

// The most vertices one batch holds before it is drawn: 2^18 = 262144, well within the 32-bit
// indices.
constexpr std::size_t kBatchVertices = std::size_t(1) << 18;

template <typename T> void freeStorage(std::vector<T>& v)
{
    // Swapping with an empty vector gives its capacity back, which clear would keep.
    std::vector<T>().swap(v);
}

// Draws a level's row-major grid of (cols+1) x (rows+1) vertices in immediate mode, outside the
// batch: one line strip per row, then one per column.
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

void TerrainReliefDrawer::flush()
{
    Batch& b = m_batch;
    // An empty batch draws nothing, which also keeps vertices.size() - 1 from wrapping below zero.
    if (!b.triangles.empty()) {
        glVertexPointer(3, GL_FLOAT, 0, b.vertices.data());
        glNormalPointer(GL_FLOAT, 0, b.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, b.texCoords.data());
        glDrawRangeElements(GL_TRIANGLES, 0, GLuint(b.vertices.size() - 1), GLsizei(b.triangles.size()),
            GL_UNSIGNED_INT, b.triangles.data());
    }
    // Clearing keeps the vectors' capacity, so later frames append without allocating.
    b.vertices.clear();
    b.normals.clear();
    b.texCoords.clear();
    b.triangles.clear();
}

// Appends a level's mesh to the batch with its texture coordinates (the level's rectangle over its
// samples) and the two triangles of every cell, wound as the rows' triangle strips would be.
void TerrainReliefDrawer::appendLevel(const TerrainLevel& level, const LevelMesh& mesh)
{
    Batch& b = m_batch;
    // Indices are offset by the vertices already batched, so several levels share one set of
    // arrays.
    const GLuint first = GLuint(b.vertices.size());
    b.vertices.insert(b.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    b.normals.insert(b.normals.end(), mesh.normals.begin(), mesh.normals.end());
    const int cols = level.cols, rows = level.rows;
    const TerrainTexture& t = level.texture;
    // Example: u0 0, u1 0.5 and cols 4 give du 0.125, so column 2 gets u 0.25 and the last column
    // reaches u1.
    const float du = (t.u1 - t.u0) / cols, dv = (t.v1 - t.v0) / rows;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            b.texCoords.push_back(t.u0 + c * du);
            b.texCoords.push_back(t.v0 + r * dv);
        }
    const GLuint width = GLuint(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Example: cols 2 (width 3) and first 0, cell row 0 column 1: a 1, below 4, triangles
            // (1,4,2) and (2,4,5).
            const GLuint a = first + GLuint(r) * width + GLuint(c), below = a + width;
            b.triangles.insert(b.triangles.end(), { a, below, a + 1, a + 1, below, below + 1 });
        }
}

std::pair<int, int> TerrainReliefDrawer::textureSizeOf(unsigned texture)
{
    // A linear search is enough because drawTiles clears m_sizes each draw, so only this draw's
    // textures are in it.
    for (const KnownSize& k : m_sizes)
        if (k.texture == texture)
            return { k.width, k.height };
    const TextureSize size = textureSize(texture);
    m_sizes.push_back({ texture, size.width, size.height });
    return { size.width, size.height };
}

const TerrainReliefDrawer::LevelMesh& TerrainReliefDrawer::levelMesh(
    const TerrainLevel& level, float heightScale)
{
    // A level the relief does not hold (tiles put together by hand) is built into a mesh of its own
    // each time.
    const std::span<const TerrainLevel> levels = m_relief.levels();
    // A level is held when its address lies inside the relief's levels() array, and its index is
    // its offset there.
    const bool held = !levels.empty() && &level >= levels.data() && &level < levels.data() + levels.size();
    LevelMesh* cached = &m_unheld;
    if (held) {
        const std::size_t index = std::size_t(&level - levels.data());
        // A change in the number of levels resets every slot to none.
        if (m_meshSlots.size() != levels.size())
            m_meshSlots.assign(levels.size(), 0);
        if (m_meshSlots[index] == 0) {
            m_meshes.emplace_back().level = index;
            // Slots store index plus one so that 0 means no mesh. The returned reference points
            // into m_meshes and stays valid only until the next call, whose emplace_back may
            // reallocate.
            m_meshSlots[index] = uint32_t(m_meshes.size());
        }
        cached = &m_meshes[m_meshSlots[index] - 1];
    } else {
        // Emptying the vertices makes the reuse test below fail, so an unheld level is rebuilt on
        // every call.
        m_unheld.vertices.clear();
    }
    cached->lastDraw = m_drawCount;
    // A mesh is reused only if it was built for the same height scale, so a new amplification
    // rebuilds each level the next time it is drawn.
    if (!cached->vertices.empty() && cached->heightScale == heightScale)
        return *cached;
    cached->heightScale = heightScale;
    buildTerrainMesh(level, heightScale, m_scratch);
    // m_scratch is shared by every build, so the result goes into the level's own vectors.
    cached->vertices.assign(m_scratch.vertices.begin(), m_scratch.vertices.end());
    cached->normals.assign(m_scratch.normals.begin(), m_scratch.normals.end());
    return *cached;
}

void TerrainReliefDrawer::dropUnusedMeshes()
{
    for (std::size_t i = 0; i < m_meshes.size();) {
        // The unsigned difference stays right when m_drawCount wraps. Example: at draw 100, a mesh
        // last drawn at 70 is kept and one last drawn at 69 is dropped.
        if (m_drawCount - m_meshes[i].lastDraw <= kMeshKeepDraws) {
            ++i;
            continue;
        }
        m_meshSlots[m_meshes[i].level] = 0;
        // Swap-and-pop: the last mesh moves to i and its level's slot is repointed, and i is not
        // advanced so the moved mesh is checked too.
        if (i + 1 < m_meshes.size()) {
            m_meshes[i] = std::move(m_meshes.back());
            m_meshSlots[m_meshes[i].level] = uint32_t(i + 1);
        }
        m_meshes.pop_back();
    }
}

bool TerrainReliefDrawer::releaseIfIdle()
{
    // The counter does not grow while released. The release comes on the (kIdleFrames+1)th call
    // since the tiles were last drawn.
    if (m_released || ++m_idleFrames <= kIdleFrames)
        return false;
    release();
    return true;
}

void TerrainReliefDrawer::release()
{
    // drawTiles resets m_released, so its next call rebuilds all of these from the relief.
    freeStorage(m_meshes);
    freeStorage(m_meshSlots);
    freeStorage(m_unheld.vertices);
    freeStorage(m_unheld.normals);
    freeStorage(m_batch.vertices);
    freeStorage(m_batch.normals);
    freeStorage(m_batch.texCoords);
    freeStorage(m_batch.triangles);
    freeStorage(m_scratch.positions);
    freeStorage(m_scratch.vertices);
    freeStorage(m_scratch.normals);
    freeStorage(m_scratch.tables);
    freeStorage(m_sizes);
    freeStorage(m_visible);
    m_relief.releasePages();
    m_released = true;
}

void TerrainReliefDrawer::draw(const Frustum& volume, bool wireframe, bool coarser, unsigned defaultTexture)
{
    // The scopes restore the enable, texture, client-array and model-view state on return, which
    // undoes the rotation and lighting changes below.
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
    // The relief's own default texture takes precedence over the caller's.
    if (m_relief.defaultTexture != 0)
        defaultTexture = m_relief.defaultTexture;

    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // m is column-major: elements 12-14 are the body centre's eye-space offset, and the first
    // column's length is the unit sphere's scale, which is the radius in eye units.
    const double distance = std::sqrt(m[12] * m[12] + m[13] * m[13] + m[14] * m[14]);
    const double radiusModel = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const double sixDegrees = std::tan(0.10471975430846214);
    // radiusModel/distance is the sine of the apparent angular radius, compared here with tan 6
    // degrees, both squared. Example: radius 1 at distance 20 gives 0.0025 < 0.011, so the plain
    // sphere is drawn.
    if (m_relief.tiles.empty()
        || (distance > radiusModel && std::pow(radiusModel / distance, 2) < sixDegrees * sixDegrees)) {
        glRotatef(m_relief.longitudeOffset, 0.0f, 0.0f, 1.0f);
        if (defaultTexture != 0)
            glBindTexture(GL_TEXTURE_2D, defaultTexture);
        drawSphereByApparentSize(false, false);
    } else if (distance > radiusModel) {
        drawTiles(m, volume, wireframe, coarser, defaultTexture);
    }
}

void TerrainReliefDrawer::drawTiles(
    const double m[16], const Frustum& volume, bool wireframe, bool coarser, unsigned defaultTexture)
{
    // Meshes built from another load of the relief are dropped.
    if (m_loadId != m_relief.loadId()) {
        // A new load of the relief makes every cached mesh and slot index stale.
        m_meshes.clear();
        m_meshSlots.clear();
        m_loadId = m_relief.loadId();
    }
    // m_drawCount ages the meshes, and clearing the idle state restarts releaseIfIdle's count.
    ++m_drawCount;
    m_idleFrames = 0;
    m_released = false;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The mesh is a unit sphere, so heights are scaled relative to the radius.
    const float heightScale = m_relief.amplification / m_relief.radius;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double pixelsPerRadian = reliefPixelsPerRadian(volume, viewport[3]);
    // The visible tiles and their levels; those whose texture is magnified or 1:1 all over go
    // first with the texture sampled without mipmaps (the same picture, and cheaper for a
    // software rasteriser), the others after them with the texture's own filter.
    m_visible.clear();
    m_sizes.clear();
    const ReliefRadii radii = reliefMeshRadii(m_relief);
    for (const TerrainTile& tile : m_relief.tiles) {
        if (tileIsCulled(tile, m, volume, radii))
            continue;
        const int k = tileLevel(tile, m, pixelsPerRadian, coarser);
        const TerrainLevel& level = tile.levels[std::size_t(k)];
        const unsigned texture = level.texture.texture != 0 ? level.texture.texture : defaultTexture;
        const auto [width, height] = textureSizeOf(texture);
        // In wireframe no tile counts as magnified, so all of them fall in the second pass.
        const bool magnified
            = !wireframe && tileTexelsPerPixel(tile, level.texture, width, height, m, pixelsPerRadian) <= 1.0;
        m_visible.push_back({ &level, texture, magnified });
    }
    // Within a pass, tiles keep m_visible's order, and the batch is flushed whenever the texture
    // changes.
    for (const bool magnifiedPass : { true, false }) {
        unsigned bound = 0;
        bool anyBound = false;
        LinearMinification linear;
        for (const VisibleTile& v : m_visible) {
            if (v.magnified != magnifiedPass)
                continue;
            const TerrainLevel& level = *v.level;
            // anyBound forces a bind for the first tile of a pass, even when its texture is 0.
            if (!anyBound || v.texture != bound) {
                // The batch holds tiles of the previous texture, so it must be drawn before the
                // new bind.
                flush();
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
            // A single mesh larger than kBatchVertices still goes in whole, after the flush.
            if (m_batch.vertices.size() + mesh.vertices.size() > kBatchVertices)
                flush();
            appendLevel(level, mesh);
        }
        flush();
    }
    flush();
    // This runs after drawing, so every mesh used in this draw has lastDraw equal to m_drawCount
    // and is kept.
    dropUnusedMeshes();
}
