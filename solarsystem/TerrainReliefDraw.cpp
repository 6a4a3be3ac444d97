// Drawing of the terrain relief (TerrainRelief.h). GUI thread, GL context current.
#include <solarsystem/TerrainRelief.h>

#include <foundation/gl/GlHelpers.h>

#include <GL/gl.h>

#include <cmath>

namespace {

// The shared mesh buffers: the level built last, and the batch of tiles waiting to be drawn with
// one texture (positions, normals, texture coordinates and the two triangles of every cell, wound
// as the rows' triangle strips would be). Grown as needed and kept, so that a frame allocates
// nothing once they have grown.
struct MeshBuffers {
    TerrainMesh mesh;
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<float> texCoords;
    std::vector<GLuint> triangles;

    void clear()
    {
        vertices.clear();
        normals.clear();
        texCoords.clear();
        triangles.clear();
    }
};

constexpr std::size_t kBatchVertices = std::size_t(1) << 18;

MeshBuffers& meshBuffers()
{
    static MeshBuffers buffers;
    return buffers;
}

void flush(MeshBuffers& b)
{
    if (b.triangles.empty())
        return;
    glVertexPointer(3, GL_FLOAT, 0, b.vertices.data());
    glNormalPointer(GL_FLOAT, 0, b.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, b.texCoords.data());
    glDrawElements(GL_TRIANGLES, GLsizei(b.triangles.size()), GL_UNSIGNED_INT, b.triangles.data());
    b.clear();
}

void drawWire(const TerrainMesh& mesh)
{
    const std::size_t width = std::size_t(mesh.cols + 1);
    for (int r = 0; r <= mesh.rows; ++r) {
        glBegin(GL_LINE_STRIP);
        for (int c = 0; c <= mesh.cols; ++c)
            glVertex3fv(&mesh.vertices[std::size_t(r) * width + std::size_t(c)].x);
        glEnd();
    }
    for (int c = 0; c <= mesh.cols; ++c) {
        glBegin(GL_LINE_STRIP);
        for (int r = 0; r <= mesh.rows; ++r)
            glVertex3fv(&mesh.vertices[std::size_t(r) * width + std::size_t(c)].x);
        glEnd();
    }
}

// Appends the level's mesh to the batch with its texture rectangle.
void appendLevel(MeshBuffers& b, const TerrainTexture& texture)
{
    const TerrainMesh& mesh = b.mesh;
    const int cols = mesh.cols, rows = mesh.rows;
    const GLuint first = GLuint(b.vertices.size());
    b.vertices.insert(b.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    b.normals.insert(b.normals.end(), mesh.normals.begin(), mesh.normals.end());
    const float du = (texture.u1 - texture.u0) / cols, dv = (texture.v1 - texture.v0) / rows;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            b.texCoords.push_back(texture.u0 + c * du);
            b.texCoords.push_back(texture.v0 + r * dv);
        }
    const GLuint width = GLuint(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const GLuint a = first + GLuint(r) * width + GLuint(c), below = a + width;
            b.triangles.insert(b.triangles.end(), { a, below, a + 1, a + 1, below, below + 1 });
        }
}

} // namespace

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
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        MeshBuffers& b = meshBuffers();
        b.clear();
        const float heightScale = amplification / radius;
        unsigned bound = 0;
        bool anyBound = false;
        for (const TerrainTile& tile : tiles) {
            if (tileIsCulled(tile, m, volume))
                continue;
            const int k = std::min(tileLevel(tile, m, coarser), tile.lastLevel());
            const TerrainLevel& level = tile.levels[std::size_t(k)];
            const unsigned texture = level.texture.texture != 0 ? level.texture.texture : defaultTexture;
            if (!anyBound || texture != bound) {
                flush(b);
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
                anyBound = true;
            }
            buildTerrainMesh(level, heightScale, b.mesh);
            if (wireframe) {
                drawWire(b.mesh);
                continue;
            }
            if (b.vertices.size() + b.mesh.vertices.size() > kBatchVertices)
                flush(b);
            appendLevel(b, level.texture);
        }
        flush(b);
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}
