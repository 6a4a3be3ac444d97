#pragma once
// Triangle meshes as read from 3DS files: vertices, index triples with face and vertex normals,
// texture coordinates, material groups and the mesh's local matrix. Model units are those of the
// file; normals are unit vectors in the same frame.

#include <foundation/Vector3.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct MaterialGroup {
    std::string material; // material name
    std::vector<uint16_t> faces; // indices into the mesh's faces
};

struct TriangleMesh {
    std::string name;
    std::vector<Vector3f> vertices;
    std::vector<Vector3i> faces; // vertex indices a, b, c (counter-clockwise)
    std::vector<uint16_t> faceFlags; // edge visibility flags of each face
    std::vector<uint32_t> smoothingGroups; // one bit mask per face (may be empty)
    std::vector<std::array<float, 2>> texCoords; // u, v per vertex (may be empty)
    std::vector<MaterialGroup> materialGroups;
    // Local frame: rows X axis, Y axis, Z axis, origin (4 x 3 as stored in the file).
    std::array<float, 12> localMatrix { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 };

    // Filled by computeNormals().
    std::vector<Vector3f> faceNormals; // zero for a degenerate face
    std::vector<Vector3f> vertexNormals; // average of the normals of the faces using it
    std::vector<uint8_t> vertexNormalValid; // 0 where no face (or only degenerate ones) meet

    bool hasTexCoords() const { return !texCoords.empty() && texCoords.size() == vertices.size(); }
    // Face and vertex normals from the current vertices.
    void computeNormals();
};
