/*
 * Takes each face's normal from the cross product of two edges, sums the unit normals per vertex,
 * then normalises the sums. Faces with an index out of range, or a zero or non-finite length, keep
 * a zero normal and add nothing.
 */
#include <foundation/TriangleMesh.h>

void TriangleMesh::computeNormals()
{
    faceNormals.assign(faces.size(), Vector3f());
    vertexNormals.assign(vertices.size(), Vector3f());
    vertexNormalValid.assign(vertices.size(), 0);
    const size_t n = vertices.size();
    for (size_t i = 0; i < faces.size(); ++i) {
        const Vector3i& f = faces[i];
        if (size_t(f.a) >= n || size_t(f.b) >= n || size_t(f.c) >= n || f.a < 0 || f.b < 0 || f.c < 0)
            continue;
        const Vector3f normal = (vertices[f.b] - vertices[f.a]).cross(vertices[f.c] - vertices[f.a]);
        const float length = normal.length();
        // The negated test also skips a NaN length.
        if (!(length > 0.0f) || !std::isfinite(length))
            continue;
        faceNormals[i] = normal / length;
        for (int32_t v : { f.a, f.b, f.c })
            vertexNormals[size_t(v)] += faceNormals[i];
    }
    for (size_t v = 0; v < n; ++v) {
        const float length = vertexNormals[v].length();
        // A sum shorter than 1e-6, such as two opposite faces cancelling, gives a zero normal
        // marked invalid.
        if (length > 1e-6f) {
            vertexNormals[v] /= length;
            vertexNormalValid[v] = 1;
        } else {
            vertexNormals[v] = Vector3f();
        }
    }
}
