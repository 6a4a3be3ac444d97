#pragma once
// Reader of 3DS model files into triangle meshes and materials, with the model-wide helpers
// (bounding box, centring, scaling, transforming).
//
// The reader is bounded: the whole file is read into memory, every chunk must lie inside its
// parent chunk, every count must fit the bytes of its chunk and every float must be finite. A
// malformed file is refused as a whole (read() returns false and the model is left empty).
// Chunks that the reader does not know are skipped by their length.

#include <foundation/Matrix.h>
#include <foundation/TriangleMesh.h>
#include <foundation/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Material3ds {
    std::string name;
    Vector3f ambient;
    Vector3f diffuse;
    Vector3f specular;
    float shininess = 0.0f; // 0..1
    float shininessStrength = 0.0f; // 0..1
    bool twoSided = false;
    std::string textureMap; // file name of the first texture map, empty for none
    float opacity = 1.0f; // 1 - transparency
    int textureIndex = -1; // index into Model3ds::textures(), -1 without texture
};

struct BoundingBox3f {
    Vector3f min;
    Vector3f max;
    bool valid = false; // false for a model without vertices
    Vector3f centre() const { return (min + max) * 0.5f; }
    Vector3f size() const { return max - min; }
};

class Model3ds {
public:
    // Files larger than this are refused.
    static constexpr size_t MaxFileSize = size_t(256) << 20;

    // Reads a file (path in UTF-8); computes normals and the bounding box. False, with the model
    // empty, when the file does not open or is malformed.
    bool read(const std::string& path);
    // The same from bytes in memory; fileName() becomes `name`.
    bool readFromMemory(const void* data, size_t size, const std::string& name = {});
    void clear();

    const std::vector<TriangleMesh>& meshes() const { return m_meshes; }
    std::vector<TriangleMesh>& meshes() { return m_meshes; }
    const std::map<std::string, Material3ds>& materials() const { return m_materials; }
    const Material3ds* material(const std::string& name) const;
    // Distinct texture file names, in the order the materials name them.
    const std::vector<std::string>& textures() const { return m_textures; }
    // File name with extension, without folders.
    const std::string& fileName() const { return m_fileName; }
    const BoundingBox3f& boundingBox() const { return m_box; }

    void computeNormals();
    void computeBoundingBox();
    // Moves every vertex so that the centre of the bounding box is the origin.
    void centre();
    // Multiplies every vertex by factor (about the origin).
    void scale(float factor);
    // Transforms every vertex by the matrix (column-major, points: w = 1); normals and box follow.
    void transform(const Matrix4f& matrix);

private:
    std::vector<TriangleMesh> m_meshes;
    std::map<std::string, Material3ds> m_materials;
    std::vector<std::string> m_textures;
    std::string m_fileName;
    BoundingBox3f m_box;
};
