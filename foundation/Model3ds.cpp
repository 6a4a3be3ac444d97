/*
 * Parses a 3DS file held in memory as nested chunks, each a 2-byte id and a 4-byte little-endian
 * length that counts its own 6-byte header. A bounded Cursor walks the chunks and never reads past
 * one. readFromMemory walks main, then editor, then material and object, then triangle mesh, and
 * collects materials and meshes into locals. Only when the whole walk succeeds are they moved into
 * the model, the textures numbered, and normals and box computed. The geometry helpers change
 * vertices in place and then recompute normals and box as needed.
 */
#include <foundation/Model3ds.h>

#include <foundation/ImageFileIo.h>
#include <foundation/RegularFile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Chunk ids.
enum : uint16_t {
    MainChunk = 0x4D4D,
    EditorChunk = 0x3D3D,
    ObjectChunk = 0x4000,
    TriMeshChunk = 0x4100,
    VerticesChunk = 0x4110,
    FacesChunk = 0x4120,
    FaceMaterialChunk = 0x4130,
    TexCoordsChunk = 0x4140,
    SmoothingChunk = 0x4150,
    LocalMatrixChunk = 0x4160,
    MaterialChunk = 0xAFFF,
    MaterialNameChunk = 0xA000,
    AmbientChunk = 0xA010,
    DiffuseChunk = 0xA020,
    SpecularChunk = 0xA030,
    ShininessChunk = 0xA040,
    ShininessStrengthChunk = 0xA041,
    TransparencyChunk = 0xA050,
    TwoSidedChunk = 0xA081,
    TextureMapChunk = 0xA200,
    MapFileNameChunk = 0xA300,
    ColorFloatChunk = 0x0010,
    Color24Chunk = 0x0011,
    LinColor24Chunk = 0x0012,
    LinColorFloatChunk = 0x0013,
    IntPercentChunk = 0x0030,
    FloatPercentChunk = 0x0031,
};

// A chunk whose length is exactly 6 has an empty body.
constexpr size_t ChunkHeaderSize = 6;

// A bounded cursor over the bytes of one chunk's body.
class Cursor {
public:
    Cursor(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    // Every advance of m_pos is checked against remaining() first, so m_pos never exceeds m_size
    // and this cannot wrap.
    size_t remaining() const { return m_size - m_pos; }
    const uint8_t* here() const { return m_data + m_pos; }
    bool skip(size_t n)
    {
        if (n > remaining())
            return false;
        m_pos += n;
        return true;
    }
    bool u8(uint8_t& v)
    {
        if (remaining() < 1)
            return false;
        v = m_data[m_pos++];
        return true;
    }
    bool u16(uint16_t& v)
    {
        if (remaining() < 2)
            return false;
        v = imageio::readLe16(here());
        m_pos += 2;
        return true;
    }
    bool u32(uint32_t& v)
    {
        if (remaining() < 4)
            return false;
        v = imageio::readLe32(here());
        m_pos += 4;
        return true;
    }
    // A finite float.
    bool f32(float& v)
    {
        uint32_t bits = 0;
        if (!u32(bits))
            return false;
        // v is written even when the value is then refused as NaN or infinite, so callers must not
        // use it after a false return.
        std::memcpy(&v, &bits, sizeof v);
        return std::isfinite(v);
    }
    bool vec3(Vector3f& v) { return f32(v.x) && f32(v.y) && f32(v.z); }
    // A NUL-terminated string that must end inside the chunk.
    bool cstring(std::string& s)
    {
        const void* nul = std::memchr(here(), 0, remaining());
        if (!nul)
            return false;
        const size_t n = size_t(static_cast<const uint8_t*>(nul) - here());
        s.assign(reinterpret_cast<const char*>(here()), n);
        // Steps past the NUL as well, so an empty string still consumes one byte.
        m_pos += n + 1;
        return true;
    }
    // Calls visit(id, body) for every sub-chunk from the current position to the end. A header
    // that does not fit, or a length below the header size or beyond the end, fails.
    template <typename Visit> bool chunks(Visit&& visit)
    {
        while (remaining() > 0) {
            uint16_t id = 0;
            uint32_t length = 0;
            // length is checked against the header size before the subtraction, so it cannot wrap:
            // length 18 gives a 12-byte body, and length 5 fails.
            if (!u16(id) || !u32(length) || length < ChunkHeaderSize
                || length - ChunkHeaderSize > remaining())
                return false;
            Cursor body(here(), length - ChunkHeaderSize);
            // The parent skips the whole body whatever visit reads of it, so unknown or partly
            // read sub-chunks never put the walk out of step.
            m_pos += length - ChunkHeaderSize;
            if (!visit(id, body))
                return false;
        }
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Colour from the first colour sub-chunk (float or 24-bit); stays as it is when there is none.
bool readColour(Cursor c, Vector3f& colour)
{
    bool found = false;
    // Sub-chunks after the first colour still need valid headers, but their bodies are not read.
    return c.chunks([&](uint16_t id, Cursor body) {
        if (found)
            return true;
        if (id == ColorFloatChunk || id == LinColorFloatChunk) {
            found = true;
            return body.vec3(colour);
        }
        if (id == Color24Chunk || id == LinColor24Chunk) {
            uint8_t r = 0, g = 0, b = 0;
            found = true;
            if (!body.u8(r) || !body.u8(g) || !body.u8(b))
                return false;
            // 24-bit components are scaled to 0..1: 255 becomes 1.0 and 51 becomes 0.2.
            colour = Vector3f(r / 255.0f, g / 255.0f, b / 255.0f);
        }
        return true;
    });
}

// Percentage (as a fraction 0..1 for the integer form) from the first percentage sub-chunk.
bool readPercent(Cursor c, float& value)
{
    bool found = false;
    return c.chunks([&](uint16_t id, Cursor body) {
        if (found)
            return true;
        if (id == IntPercentChunk) {
            uint16_t p = 0;
            found = true;
            if (!body.u16(p))
                return false;
            // The integer form is read as signed hundredths: 50 gives 0.5, and the bit pattern of
            // -50 gives -0.5. The float form below is stored unchanged, without dividing by 100.
            value = int16_t(p) / 100.0f;
        } else if (id == FloatPercentChunk) {
            found = true;
            return body.f32(value);
        }
        return true;
    });
}

bool readMaterial(Cursor c, Material3ds& m)
{
    return c.chunks([&](uint16_t id, Cursor body) {
        switch (id) {
        case MaterialNameChunk:
            return body.cstring(m.name);
        case AmbientChunk:
            return readColour(body, m.ambient);
        case DiffuseChunk:
            return readColour(body, m.diffuse);
        case SpecularChunk:
            return readColour(body, m.specular);
        case ShininessChunk:
            return readPercent(body, m.shininess);
        case ShininessStrengthChunk:
            return readPercent(body, m.shininessStrength);
        case TransparencyChunk: {
            float t = 0.0f;
            if (!readPercent(body, t))
                return false;
            // Transparency becomes opacity, clamped: 0.25 gives 0.75, and a transparency above 1
            // gives 0.
            m.opacity = std::clamp(1.0f - t, 0.0f, 1.0f);
            return true;
        }
        case TwoSidedChunk:
            m.twoSided = true;
            return true;
        case TextureMapChunk:
            // Only the file-name sub-chunk of a map is read; other map parameters are skipped.
            return body.chunks([&](uint16_t sub, Cursor map) {
                return sub != MapFileNameChunk || map.cstring(m.textureMap);
            });
        default:
            return true;
        }
    });
}

bool readFaceSubChunks(Cursor c, TriangleMesh& mesh);

// Vertices, faces, texture coordinates and the local matrix of a triangle mesh.
bool readMeshChunk(uint16_t id, Cursor body, TriangleMesh& mesh)
{
    switch (id) {
    case VerticesChunk: {
        uint16_t n = 0;
        // The count is checked against the bytes left before resizing, so a large count in a short
        // chunk fails without allocating. Each vertex is 12 bytes, three floats.
        if (!body.u16(n) || body.remaining() < size_t(n) * 12)
            return false;
        mesh.vertices.resize(n);
        for (Vector3f& v : mesh.vertices)
            if (!body.vec3(v))
                return false;
        return true;
    }
    case FacesChunk: {
        uint16_t n = 0;
        // Each face is 8 bytes: three vertex indices and a flags word. Whatever follows the list
        // in the chunk is read as sub-chunks.
        if (!body.u16(n) || body.remaining() < size_t(n) * 8)
            return false;
        mesh.faces.resize(n);
        mesh.faceFlags.resize(n);
        for (size_t i = 0; i < n; ++i) {
            uint16_t a = 0, b = 0, c = 0;
            if (!body.u16(a) || !body.u16(b) || !body.u16(c) || !body.u16(mesh.faceFlags[i]))
                return false;
            mesh.faces[i] = Vector3i(a, b, c);
        }
        return readFaceSubChunks(body, mesh);
    }
    case TexCoordsChunk: {
        uint16_t n = 0;
        // Each coordinate is two floats, u then v, 8 bytes in all.
        if (!body.u16(n) || body.remaining() < size_t(n) * 8)
            return false;
        mesh.texCoords.resize(n);
        for (auto& uv : mesh.texCoords)
            if (!body.f32(uv[0]) || !body.f32(uv[1]))
                return false;
        return true;
    }
    case LocalMatrixChunk:
        // Reads one float per element of localMatrix, in file order.
        for (float& f : mesh.localMatrix)
            if (!body.f32(f))
                return false;
        return true;
    default:
        return true;
    }
}

// Material groups and smoothing groups; they follow the face list inside its chunk (some
// writers put them beside it, which readMesh also accepts).
bool readFaceInfoChunk(uint16_t id, Cursor body, TriangleMesh& mesh)
{
    if (id == FaceMaterialChunk) {
        MaterialGroup group;
        uint16_t n = 0;
        // A group names its material, then lists face indices of two bytes each. meshConsistent
        // checks those indices against the faces later.
        if (!body.cstring(group.material) || !body.u16(n) || body.remaining() < size_t(n) * 2)
            return false;
        group.faces.resize(n);
        for (uint16_t& f : group.faces)
            if (!body.u16(f))
                return false;
        // Several groups may name the same material, and each one is kept.
        mesh.materialGroups.push_back(std::move(group));
        return true;
    }
    if (id == SmoothingChunk) {
        // Reads one 32-bit group for each face read so far. Before any face list it reads nothing,
        // and meshConsistent then requires the counts to match.
        if (body.remaining() < mesh.faces.size() * 4)
            return false;
        mesh.smoothingGroups.resize(mesh.faces.size());
        for (uint32_t& s : mesh.smoothingGroups)
            if (!body.u32(s))
                return false;
        return true;
    }
    return true;
}

bool readFaceSubChunks(Cursor c, TriangleMesh& mesh)
{
    return c.chunks([&](uint16_t id, Cursor body) { return readFaceInfoChunk(id, body, mesh); });
}

bool readMesh(Cursor c, TriangleMesh& mesh)
{
    return c.chunks([&](uint16_t id, Cursor body) {
        // Face-information chunks placed beside the face list instead of inside it are read here
        // too.
        if (id == FaceMaterialChunk || id == SmoothingChunk)
            return readFaceInfoChunk(id, body, mesh);
        return readMeshChunk(id, body, mesh);
    });
}

// Every index inside its list.
bool meshConsistent(const TriangleMesh& mesh)
{
    const size_t n = mesh.vertices.size();
    for (const Vector3i& f : mesh.faces)
        if (size_t(f.a) >= n || size_t(f.b) >= n || size_t(f.c) >= n)
            return false;
    for (const MaterialGroup& g : mesh.materialGroups)
        for (uint16_t f : g.faces)
            if (f >= mesh.faces.size())
                return false;
    // Smoothing groups are optional, but when present there must be exactly one per face.
    return mesh.smoothingGroups.empty() || mesh.smoothingGroups.size() == mesh.faces.size();
}

} // namespace

bool Model3ds::read(const std::string& path)
{
    clear();
    std::vector<unsigned char> bytes;
    if (!readRegularFile(path, MaxFileSize, bytes))
        return false;
    // The name is what follows the last slash or backslash: "models/car.3ds" gives "car.3ds".
    const size_t slash = path.find_last_of("/\\");
    return readFromMemory(
        bytes.data(), bytes.size(), slash == std::string::npos ? path : path.substr(slash + 1));
}

bool Model3ds::readFromMemory(const void* data, size_t size, const std::string& name)
{
    clear();
    if (!data || size < ChunkHeaderSize)
        return false;
    Cursor file(static_cast<const uint8_t*>(data), size);
    uint16_t id = 0;
    uint32_t length = 0;
    // These two reads cannot fail, because size was checked to hold a full header.
    file.u16(id);
    file.u32(length);
    // Bytes after the main chunk are ignored.
    if (id != MainChunk || length < ChunkHeaderSize || length > size)
        return false;
    Cursor main(static_cast<const uint8_t*>(data) + ChunkHeaderSize, length - ChunkHeaderSize);

    std::vector<TriangleMesh> meshes;
    std::map<std::string, Material3ds> materials;
    const bool ok = main.chunks([&](uint16_t mainId, Cursor editor) {
        // Only editor chunks are read; other top-level chunks are skipped.
        if (mainId != EditorChunk)
            return true;
        return editor.chunks([&](uint16_t editorId, Cursor body) {
            if (editorId == MaterialChunk) {
                Material3ds m;
                if (!readMaterial(body, m))
                    return false;
                materials[m.name] = std::move(m); // a later material of the same name wins
                return true;
            }
            if (editorId != ObjectChunk)
                return true;
            std::string objectName;
            // An object chunk begins with its NUL-terminated name, followed by its own sub-chunks.
            if (!body.cstring(objectName))
                return false;
            return body.chunks([&](uint16_t objectId, Cursor meshBody) {
                if (objectId != TriMeshChunk)
                    return true; // lights, cameras
                TriangleMesh mesh;
                mesh.name = objectName;
                // One inconsistent mesh refuses the whole file, not just that object.
                if (!readMesh(meshBody, mesh) || !meshConsistent(mesh))
                    return false;
                meshes.push_back(std::move(mesh));
                return true;
            });
        });
    });
    if (!ok) {
        std::fprintf(stderr, "3DS: %s is malformed\n", name.c_str());
        return false;
    }

    // The model's members change only here, after the whole walk succeeded; on failure they stay
    // as clear() left them.
    m_meshes = std::move(meshes);
    m_materials = std::move(materials);
    m_fileName = name;
    // m_materials is ordered by name, so texture indices follow material-name order. Materials
    // naming the same file share one index: two materials using "wood.bmp" both get 0.
    for (auto& [key, m] : m_materials) {
        if (m.textureMap.empty())
            continue;
        auto it = std::find(m_textures.begin(), m_textures.end(), m.textureMap);
        if (it == m_textures.end())
            it = m_textures.insert(m_textures.end(), m.textureMap);
        m.textureIndex = int(it - m_textures.begin());
    }
    computeNormals();
    computeBoundingBox();
    return true;
}

void Model3ds::clear()
{
    m_meshes.clear();
    m_materials.clear();
    m_textures.clear();
    m_fileName.clear();
    m_box = BoundingBox3f();
}

const Material3ds* Model3ds::material(const std::string& name) const
{
    const auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : &it->second;
}

void Model3ds::computeNormals()
{
    for (TriangleMesh& mesh : m_meshes)
        mesh.computeNormals();
}

void Model3ds::computeBoundingBox()
{
    m_box = BoundingBox3f();
    for (const TriangleMesh& mesh : m_meshes) {
        for (const Vector3f& v : mesh.vertices) {
            // The first vertex seeds both corners. With no vertices the box stays invalid.
            if (!m_box.valid) {
                m_box.min = m_box.max = v;
                m_box.valid = true;
                continue;
            }
            m_box.min.set(std::min(m_box.min.x, v.x), std::min(m_box.min.y, v.y), std::min(m_box.min.z, v.z));
            m_box.max.set(std::max(m_box.max.x, v.x), std::max(m_box.max.y, v.y), std::max(m_box.max.z, v.z));
        }
    }
}

void Model3ds::centre()
{
    if (!m_box.valid)
        return;
    const Vector3f c = m_box.centre();
    // A translation leaves normals unchanged, so only the box is recomputed.
    for (TriangleMesh& mesh : m_meshes)
        for (Vector3f& v : mesh.vertices)
            v -= c;
    computeBoundingBox();
}

void Model3ds::scale(float factor)
{
    for (TriangleMesh& mesh : m_meshes)
        for (Vector3f& v : mesh.vertices)
            v *= factor;
    computeNormals(); // a negative factor turns the faces inside out
    computeBoundingBox();
}

void Model3ds::transform(const Matrix4f& matrix)
{
    const float* m = matrix.m;
    // Column-major, so m[12], m[13] and m[14] are the translation. The bottom row is never read,
    // so there is no perspective divide.
    for (TriangleMesh& mesh : m_meshes)
        for (Vector3f& v : mesh.vertices)
            v = Vector3f(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13], m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
    computeNormals();
    computeBoundingBox();
}
