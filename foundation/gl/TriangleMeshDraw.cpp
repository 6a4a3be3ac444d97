/*
 * Sends a clamped range of a mesh's faces to OpenGL as immediate-mode triangles, each vertex with
 * a normal chosen by the smooth flag and with texture coordinates when the mesh has them.
 */
#include <foundation/gl/TriangleMeshDraw.h>

#include <GL/gl.h>

#include <algorithm>

void drawTriangles(const TriangleMesh& mesh, int first, int count, bool smooth)
{
    const int total = int(mesh.faces.size());
    const int begin = std::clamp(first, 0, total);
    // Long long keeps begin + count from overflowing; e.g. total 8, first 5, count 10 gives end 8,
    // and count 0 gives an empty range.
    const int end = count <= 0 ? begin : int(std::min<long long>(total, (long long)begin + count));
    if (begin >= end || mesh.faceNormals.size() != mesh.faces.size()
        || mesh.vertexNormals.size() != mesh.vertices.size())
        return;
    const bool textured = mesh.hasTexCoords();
    const size_t n = mesh.vertices.size();
    glBegin(GL_TRIANGLES);
    for (int i = begin; i < end; ++i) {
        const Vector3i& f = mesh.faces[size_t(i)];
        const Vector3f& faceNormal = mesh.faceNormals[size_t(i)];
        // Faces with an index outside the vertex array are skipped.
        if (f.a < 0 || f.b < 0 || f.c < 0 || size_t(f.a) >= n || size_t(f.b) >= n || size_t(f.c) >= n)
            continue;
        for (int32_t v : { f.a, f.b, f.c }) {
            const Vector3f& normal
                = smooth && mesh.vertexNormalValid[size_t(v)] ? mesh.vertexNormals[size_t(v)] : faceNormal;
            glNormal3f(normal.x, normal.y, normal.z);
            if (textured)
                glTexCoord2f(mesh.texCoords[size_t(v)][0], mesh.texCoords[size_t(v)][1]);
            const Vector3f& p = mesh.vertices[size_t(v)];
            glVertex3f(p.x, p.y, p.z);
        }
    }
    glEnd();
}
