// Drawing of the terrain relief (TerrainRelief.h). GUI thread, GL context current.
#include <solarsystem/TerrainRelief.h>

#include <foundation/GlHelpers.h>

#include <GL/gl.h>

#include <cmath>

namespace {

// The shared mesh buffers: the level drawn last, with its texture coordinates and strip indices.
struct MeshBuffers {
    TerrainMesh mesh;
    std::vector<float> texCoords; // (rows + 1) x (cols + 1) x (u, v)
    std::vector<GLuint> strips; // rows x 2 (cols + 1)
};

MeshBuffers& meshBuffers()
{
    static MeshBuffers buffers;
    return buffers;
}

void drawLevel(const TerrainLevel& level, const TerrainTexture& texture, float heightScale, bool wireframe)
{
    MeshBuffers& b = meshBuffers();
    buildTerrainMesh(level, heightScale, b.mesh);
    const int cols = level.cols, rows = level.rows;
    const std::size_t width = std::size_t(cols + 1);
    if (wireframe) {
        for (int r = 0; r <= rows; ++r) {
            glBegin(GL_LINE_STRIP);
            for (int c = 0; c <= cols; ++c)
                glVertex3fv(&b.mesh.vertices[std::size_t(r) * width + std::size_t(c)].x);
            glEnd();
        }
        for (int c = 0; c <= cols; ++c) {
            glBegin(GL_LINE_STRIP);
            for (int r = 0; r <= rows; ++r)
                glVertex3fv(&b.mesh.vertices[std::size_t(r) * width + std::size_t(c)].x);
            glEnd();
        }
        return;
    }
    const float du = (texture.u1 - texture.u0) / cols, dv = (texture.v1 - texture.v0) / rows;
    b.texCoords.resize(std::size_t(rows + 1) * width * 2);
    b.strips.resize(std::size_t(rows) * width * 2);
    float* t = b.texCoords.data();
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            *t++ = texture.u0 + c * du;
            *t++ = texture.v0 + r * dv;
        }
    GLuint* s = b.strips.data();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            *s++ = GLuint(std::size_t(r) * width + std::size_t(c));
            *s++ = GLuint(std::size_t(r + 1) * width + std::size_t(c));
        }
    glVertexPointer(3, GL_FLOAT, 0, b.mesh.vertices.data());
    glNormalPointer(GL_FLOAT, 0, b.mesh.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, b.texCoords.data());
    for (int r = 0; r < rows; ++r)
        glDrawElements(GL_TRIANGLE_STRIP, GLsizei(width * 2), GL_UNSIGNED_INT, b.strips.data() + std::size_t(r) * width * 2);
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
    if (tiles.empty() || (distance > radiusModel && std::pow(radiusModel / distance, 2) < sixDegrees * sixDegrees)) {
        glRotatef(longitudeOffset, 0.0f, 0.0f, 1.0f);
        if (defaultTexture != 0)
            glBindTexture(GL_TEXTURE_2D, defaultTexture);
        drawSphereByApparentSize(false, false);
    } else if (distance > radiusModel) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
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
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
                anyBound = true;
            }
            drawLevel(level, level.texture, heightScale, wireframe);
        }
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}
