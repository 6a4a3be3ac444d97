/*
 * Checks the 3DS reader Model3ds in three ways. Byte builders write small little-endian files
 * chunk by chunk, and each must be accepted or refused as its case states. A fixture writes a real
 * file with lib3ds once per suite, and its meshes, materials, texture table, normals and bounding
 * box are compared with what was written. It also checks centring, scaling and transforming.
 * Truncated and byte-flipped copies of that file are read as well: those accepted must keep every
 * face index inside its vertex list.
 */
#include <foundation/Model3ds.h>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian building blocks of hand-made 3DS files.
Bytes u16(uint16_t v)
{
    // Low byte first: u16(0x1234) gives { 0x34, 0x12 }.
    return { uint8_t(v), uint8_t(v >> 8) };
}
Bytes u32(uint32_t v)
{
    return { uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24) };
}
Bytes f32(float f)
{
    // memcpy takes the float's IEEE 754 bit pattern without breaking aliasing rules: 1.0f is
    // 0x3F800000, written as 00 00 80 3F.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return u32(bits);
}
Bytes str(const std::string& s)
{
    // Names end in a zero byte, so str("obj") is four bytes.
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
Bytes chunk(uint16_t id, const Bytes& body, int lengthAdjust = 0)
{
    // A header is a 2-byte id and a 4-byte length that counts the header itself: an empty body
    // gives length 6. lengthAdjust makes the length lie; -1 gives 5, below the header's own size.
    return cat({ u16(id), u32(uint32_t(int(body.size()) + 6 + lengthAdjust)), body });
}
Bytes vertices(std::initializer_list<float> xyz, int countAdjust = 0)
{
    // The count is points, not floats: nine floats give 3, and countAdjust 1 claims 4 while only
    // 36 bytes of coordinates follow.
    Bytes b = u16(uint16_t(int(xyz.size() / 3) + countAdjust));
    for (float f : xyz) {
        const Bytes v = f32(f);
        b.insert(b.end(), v.begin(), v.end());
    }
    return chunk(0x4110, b);
}
Bytes faces(std::initializer_list<uint16_t> abc, const Bytes& subChunks = {})
{
    // The count is triangles; each index triple is followed by a 16-bit word, and subChunks go
    // after the list inside the face chunk, where material and smoothing groups sit.
    Bytes b = u16(uint16_t(abc.size() / 3));
    int k = 0;
    for (uint16_t i : abc) {
        const Bytes v = u16(i);
        b.insert(b.end(), v.begin(), v.end());
        if (++k % 3 == 0) {
            const Bytes flags = u16(7);
            b.insert(b.end(), flags.begin(), flags.end());
        }
    }
    b.insert(b.end(), subChunks.begin(), subChunks.end());
    return chunk(0x4120, b);
}
Bytes model(const Bytes& meshBody, const Bytes& moreEditor = {})
{
    // Wraps the mesh body in an object named "obj", inside the editor chunk, inside the main
    // chunk. moreEditor adds siblings of that object, such as material chunks.
    const Bytes object = chunk(0x4000, cat({ str("obj"), chunk(0x4100, meshBody) }));
    return chunk(0x4D4D, chunk(0x3D3D, cat({ object, moreEditor })));
}

// Three points and one face 0, 1, 2: the smallest model the reader accepts.
const Bytes triangle = cat({ vertices({ 0, 0, 0, 1, 0, 0, 0, 1, 0 }), faces({ 0, 1, 2 }) });

TEST(Model3dsRead, HandMadeFiles)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Bytes file;
        bool ok;
    };
    // Body of a material group: the name "red", a count of 1 and the face number 0, which the
    // triangle has.
    const Bytes materialGroup = chunk(0x4130, cat({ str("red"), u16(1), u16(0) }));
    // Faults sit at every nesting level. Examples: the main length is one past the file; three
    // bytes remain where a 6-byte header is needed; faces placed before their vertices index 5
    // while only two points exist; smoothing holds one value for two faces.
    const Case cases[] = {
        { "minimal triangle", model(triangle), true },
        { "unknown chunks are skipped",
            model(cat({ triangle, chunk(0x4170, Bytes(10, 0xAB)) }), chunk(0x0100, f32(1.0f))), true },
        { "bytes after the main chunk", cat({ model(triangle), Bytes(7, 0xCD) }), true },
        { "material group after the faces",
            model(cat({ vertices({ 0, 0, 0, 1, 0, 0, 0, 1, 0 }), faces({ 0, 1, 2 }, materialGroup) })),
            true },
        { "empty file", Bytes(), false },
        { "shorter than a header", Bytes { 0x4D, 0x4D, 6, 0, 0 }, false },
        { "not a 3DS file", chunk(0x4D4E, chunk(0x3D3D, Bytes())), false },
        { "main chunk longer than the file", chunk(0x4D4D, chunk(0x3D3D, Bytes()), 1), false },
        { "vertex count beyond the chunk",
            model(cat({ vertices({ 0, 0, 0, 1, 0, 0, 0, 1, 0 }, 1), faces({ 0, 1, 2 }) })), false },
        { "face index beyond the vertices",
            model(cat({ vertices({ 0, 0, 0, 1, 0, 0, 0, 1, 0 }), faces({ 0, 1, 3 }) })), false },
        { "face list before its vertices still checked",
            model(cat({ faces({ 0, 1, 5 }), vertices({ 0, 0, 0, 1, 0, 0 }) })), false },
        { "NaN coordinate", model(cat({ vertices({ 0, 0, 0, nan, 0, 0, 0, 1, 0 }), faces({ 0, 1, 2 }) })),
            false },
        { "sub-chunk length below its header", model(cat({ triangle, chunk(0x4170, Bytes(), -1) })), false },
        { "sub-chunk longer than its parent", model(cat({ triangle, chunk(0x4170, Bytes(4, 0), 3) })),
            false },
        { "partial header at the end of a chunk", model(cat({ triangle, Bytes { 0x70, 0x41, 9 } })), false },
        { "object name without its end", chunk(0x4D4D, chunk(0x3D3D, chunk(0x4000, Bytes { 'a', 'b' }))),
            false },
        { "material group face beyond the faces",
            model(cat({ vertices({ 0, 0, 0, 1, 0, 0, 0, 1, 0 }),
                faces({ 0, 1, 2 }, chunk(0x4130, cat({ str("red"), u16(1), u16(1) }))) })),
            false },
        { "material group count beyond the chunk",
            model(cat({ vertices({ 0, 0, 0, 1, 0, 0, 0, 1, 0 }),
                faces({ 0, 1, 2 }, chunk(0x4130, cat({ str("red"), u16(2), u16(0) }))) })),
            false },
        { "smoothing groups shorter than the faces",
            model(cat({ vertices({ 0, 0, 0, 1, 0, 0, 0, 1, 0 }),
                faces({ 0, 1, 2, 0, 2, 1 }, chunk(0x4150, u32(1))) })),
            false },
        { "texture coordinates beyond the chunk",
            model(cat({ triangle, chunk(0x4140, cat({ u16(3), f32(0), f32(0) })) })), false },
        { "short local matrix", model(cat({ triangle, chunk(0x4160, Bytes(44, 0)) })), false },
        { "material name without its end", model(triangle, chunk(0xAFFF, chunk(0xA000, Bytes { 'r' }))),
            false },
        { "colour chunk too short",
            model(triangle, chunk(0xAFFF, chunk(0xA020, chunk(0x0011, Bytes { 1, 2 })))), false },
    };
    for (const Case& c : cases) {
        Model3ds m;
        // A fresh Model3ds per case. A refused file must leave no meshes and no file name, so a
        // failed read keeps no partial model.
        EXPECT_EQ(m.readFromMemory(c.file.data(), c.file.size(), "hand.3ds"), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_TRUE(m.meshes().empty()) << c.what;
            EXPECT_TRUE(m.fileName().empty()) << c.what;
        }
    }
}

// A model written with lib3ds: two meshes, three materials, two distinct textures.
class Model3dsFile : public ::testing::Test {
protected:
    // One file per process: the test runner starts the cases of this suite in parallel.
    static std::string path()
    {
        // Built once. The process id keeps parallel runs from writing the same file.
        static const std::string p
            = std::string(KIVORA_TEST_OUTPUT) + "/model3ds_fixture_" + std::to_string(getpid()) + ".3ds";
        return p;
    }
    static void TearDownTestSuite() { std::remove(path().c_str()); }

    static void SetUpTestSuite()
    {
        Lib3dsFile* file = lib3ds_file_new();
        // Ambient is 0.2 of the colour, specular is white and shininess is 0.5; the read test
        // compares these values.
        auto material = [&](const char* name, float r, float g, float b, const char* texture) {
            Lib3dsMaterial* m = lib3ds_material_new();
            std::strcpy(m->name, name);
            m->ambient[0] = r * 0.2f, m->ambient[1] = g * 0.2f, m->ambient[2] = b * 0.2f;
            m->diffuse[0] = r, m->diffuse[1] = g, m->diffuse[2] = b;
            m->specular[0] = m->specular[1] = m->specular[2] = 1.0f;
            m->shininess = 0.5f;
            if (texture)
                std::strcpy(m->texture1_map.name, texture);
            return m;
        };
        Lib3dsMaterial* red = material("red", 1, 0, 0, "hull.png");
        red->two_sided = LIB3DS_TRUE;
        // A transparency of 0.25 is expected back as an opacity of 0.75.
        red->transparency = 0.25f;
        lib3ds_file_insert_material(file, red);
        lib3ds_file_insert_material(file, material("blue", 0, 0, 1, "mast.jpg"));
        // "plain" reuses hull.png, so the texture table should hold two entries for three textured
        // materials.
        lib3ds_file_insert_material(file, material("plain", 1, 1, 1, "hull.png"));

        Lib3dsMesh* hull = lib3ds_mesh_new("hull");
        const float hullPoints[4][3] = { { 0, 0, 0 }, { 2, 0, 0 }, { 2, 1, 0 }, { 0, 1, 0 } };
        // The hull is a 2 by 1 rectangle in z = 0, made of two triangles. Its texture coordinates
        // are u = x / 2 and v = y, so point 1 at (2, 0, 0) gets u = 1.
        lib3ds_mesh_new_point_list(hull, 4);
        lib3ds_mesh_new_texel_list(hull, 4);
        for (int i = 0; i < 4; ++i) {
            std::memcpy(hull->pointL[i].pos, hullPoints[i], sizeof hullPoints[i]);
            hull->texelL[i][0] = hullPoints[i][0] / 2;
            hull->texelL[i][1] = hullPoints[i][1];
        }
        lib3ds_mesh_new_face_list(hull, 2);
        const Lib3dsWord hullFaces[2][3] = { { 0, 1, 2 }, { 0, 2, 3 } };
        for (int i = 0; i < 2; ++i) {
            std::memcpy(hull->faceL[i].points, hullFaces[i], sizeof hullFaces[i]);
            std::strcpy(hull->faceL[i].material, "red");
            hull->faceL[i].smoothing = 1;
        }
        lib3ds_file_insert_mesh(file, hull);

        Lib3dsMesh* mast = lib3ds_mesh_new("mast");
        // The mast lies in the plane x = 0. Edges (0,0,3) and (0,-1,0) cross to (3,0,0), so its
        // normal is +x. It has no texture coordinates.
        const float mastPoints[3][3] = { { 0, 0, 0 }, { 0, 0, 3 }, { 0, -1, 0 } };
        lib3ds_mesh_new_point_list(mast, 3);
        for (int i = 0; i < 3; ++i)
            std::memcpy(mast->pointL[i].pos, mastPoints[i], sizeof mastPoints[i]);
        lib3ds_mesh_new_face_list(mast, 1);
        mast->faceL[0].points[0] = 0, mast->faceL[0].points[1] = 1, mast->faceL[0].points[2] = 2;
        std::strcpy(mast->faceL[0].material, "blue");
        lib3ds_file_insert_mesh(file, mast);

        // An assertion here aborts the suite setup when lib3ds cannot write the file.
        ASSERT_TRUE(lib3ds_file_save(file, path().c_str()));
        lib3ds_file_free(file);
    }

    static Bytes fileBytes()
    {
        std::ifstream in(path(), std::ios::binary);
        // The whole fixture as bytes, copied for the corruption sweeps.
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void expectNear(const Vector3f& v, float x, float y, float z, float tolerance = 1e-6f)
    {
        EXPECT_NEAR(v.x, x, tolerance);
        EXPECT_NEAR(v.y, y, tolerance);
        EXPECT_NEAR(v.z, z, tolerance);
    }
    const TriangleMesh* mesh(const Model3ds& m, const std::string& name)
    {
        // Finds a mesh by its name, since the order of meshes is not checked; gives nullptr when
        // there is none.
        for (const TriangleMesh& mesh : m.meshes())
            if (mesh.name == name)
                return &mesh;
        return nullptr;
    }
};

TEST_F(Model3dsFile, ReadsMeshesMaterialsTexturesAndBox)
{
    Model3ds m;
    ASSERT_TRUE(m.read(path()));
    // fileName holds only the part after the last '/'.
    EXPECT_EQ(m.fileName(), path().substr(path().rfind('/') + 1));
    ASSERT_EQ(m.meshes().size(), 2u);

    const TriangleMesh* hull = mesh(m, "hull");
    ASSERT_NE(hull, nullptr);
    ASSERT_EQ(hull->vertices.size(), 4u);
    expectNear(hull->vertices[2], 2, 1, 0);
    ASSERT_EQ(hull->faces.size(), 2u);
    EXPECT_EQ(hull->faces[1], Vector3i(0, 2, 3));
    ASSERT_TRUE(hull->hasTexCoords());
    EXPECT_FLOAT_EQ(hull->texCoords[1][0], 1.0f);
    ASSERT_EQ(hull->materialGroups.size(), 1u);
    EXPECT_EQ(hull->materialGroups[0].material, "red");
    // Both hull faces are "red", so they form one group listing faces 0 and 1.
    EXPECT_EQ(hull->materialGroups[0].faces, (std::vector<uint16_t> { 0, 1 }));
    ASSERT_EQ(hull->smoothingGroups.size(), 2u);
    EXPECT_EQ(hull->smoothingGroups[0], 1u);
    // Both faces lie in z = 0, wound counter-clockwise seen from +z.
    expectNear(hull->faceNormals[0], 0, 0, 1);
    // Vertex 3 touches only faces in z = 0, so its normal is +z and is marked valid.
    expectNear(hull->vertexNormals[3], 0, 0, 1);
    EXPECT_TRUE(hull->vertexNormalValid[3]);

    const TriangleMesh* mast = mesh(m, "mast");
    ASSERT_NE(mast, nullptr);
    expectNear(mast->faceNormals[0], 1, 0, 0);
    EXPECT_FALSE(mast->hasTexCoords());

    ASSERT_EQ(m.materials().size(), 3u);
    const Material3ds* red = m.material("red");
    ASSERT_NE(red, nullptr);
    // The tolerance allows one step in 255 on each colour component.
    expectNear(red->diffuse, 1, 0, 0, 1.0f / 255);
    expectNear(red->ambient, 0.2f, 0, 0, 1.0f / 255);
    expectNear(red->specular, 1, 1, 1, 1.0f / 255);
    EXPECT_NEAR(red->shininess, 0.5f, 0.01f);
    EXPECT_TRUE(red->twoSided);
    EXPECT_NEAR(red->opacity, 0.75f, 0.01f);
    EXPECT_EQ(red->textureMap, "hull.png");
    EXPECT_FALSE(m.material("blue")->twoSided);
    // Blue set no transparency, so its opacity is exactly 1.
    EXPECT_FLOAT_EQ(m.material("blue")->opacity, 1.0f);
    EXPECT_EQ(m.material("none"), nullptr);

    // One table entry per distinct texture; materials sharing one share the index.
    ASSERT_EQ(m.textures().size(), 2u);
    // textureIndex is a position in textures().
    EXPECT_EQ(m.textures()[size_t(m.material("blue")->textureIndex)], "mast.jpg");
    EXPECT_EQ(m.material("red")->textureIndex, m.material("plain")->textureIndex);
    EXPECT_NE(m.material("red")->textureIndex, m.material("blue")->textureIndex);

    // The box spans both meshes: x from 0 to 2 and y up to 1 from the hull, y down to -1 and z up
    // to 3 from the mast.
    ASSERT_TRUE(m.boundingBox().valid);
    expectNear(m.boundingBox().min, 0, -1, 0);
    expectNear(m.boundingBox().max, 2, 1, 3);
}

TEST_F(Model3dsFile, CentreScaleAndTransform)
{
    Model3ds m;
    ASSERT_TRUE(m.read(path()));
    // The box centre (1, 0, 1.5) moves to the origin: min (0,-1,0) becomes (-1,-1,-1.5), and hull
    // vertex 0 becomes (-1, 0, -1.5).
    m.centre();
    expectNear(m.boundingBox().min, -1, -1, -1.5f);
    expectNear(m.boundingBox().max, 1, 1, 1.5f);
    expectNear(mesh(m, "hull")->vertices[0], -1, 0, -1.5f);
    // Scaling works about the origin, so the centred max (1, 1, 1.5) doubles to (2, 2, 3).
    m.scale(2.0f);
    expectNear(m.boundingBox().max, 2, 2, 3);

    // A quarter turn about z (x -> y) and a shift by (10, 0, 0); normals turn with the model.
    Matrix4f turn;
    // Column 0 sends x to (0,1,0), column 1 sends y to (-1,0,0), and m[12] adds 10 to x. x' = 10 -
    // y for y in [-2, 2] gives [8, 12], and y' = x gives [-2, 2]; the mast normal +x turns to +y.
    turn.m[0] = 0, turn.m[1] = 1, turn.m[4] = -1, turn.m[5] = 0, turn.m[12] = 10;
    m.transform(turn);
    expectNear(m.boundingBox().min, 8, -2, -3);
    expectNear(m.boundingBox().max, 12, 2, 3);
    expectNear(mesh(m, "mast")->faceNormals[0], 0, 1, 0);

    Model3ds empty;
    // Centring a model with no meshes must not fail, and its box stays invalid.
    empty.centre();
    EXPECT_FALSE(empty.boundingBox().valid);
}

TEST_F(Model3dsFile, MissingFileFails)
{
    Model3ds m;
    // A missing file gives false and leaves no meshes.
    EXPECT_FALSE(m.read(std::string(KIVORA_TEST_OUTPUT) + "/no-such-model.3ds"));
    EXPECT_TRUE(m.meshes().empty());
}

// Truncated and corrupted copies are refused or read without touching memory outside the file
// (the sanitizers watch); whatever is accepted has every index inside its list.
TEST_F(Model3dsFile, CorruptedCopiesNeverOverrun)
{
    const Bytes good = fileBytes();
    ASSERT_GT(good.size(), 100u);
    auto checkAccepted = [](const Model3ds& m) {
        for (const TriangleMesh& mesh : m.meshes())
            for (const Vector3i& f : mesh.faces)
                ASSERT_TRUE(size_t(f.a) < mesh.vertices.size() && size_t(f.b) < mesh.vertices.size()
                    && size_t(f.c) < mesh.vertices.size());
    };
    int refused = 0;
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // Each truncated copy in a buffer of its own size, so that reading past it is caught.
        Bytes copy(good.begin(), good.begin() + long(cut));
        Model3ds m;
        // Cutting the file leaves the main chunk's stored length longer than the buffer, so every
        // cut copy is refused.
        EXPECT_FALSE(m.readFromMemory(copy.data(), copy.size())) << "cut at " << cut;
        // The same with the main chunk's length mended to the cut, so the inner chunks overrun.
        if (cut >= 6) {
            const uint32_t length = uint32_t(cut);
            // Overwrites the main chunk's length field at offset 2 with the cut length, so the
            // check of the outer chunk passes and the inner chunks run past their end.
            std::memcpy(&copy[2], &length, 4);
            if (!m.readFromMemory(copy.data(), copy.size()))
                ++refused;
            checkAccepted(m);
        }
    }
    // More than half of the copies with a mended length must still be refused.
    EXPECT_GT(refused, int(good.size()) / 2);
    for (size_t at = 0; at < good.size(); ++at) {
        // Each byte is set to 0xFF, to 0x00 and to itself with bit 0x40 flipped. The read's
        // verdict is ignored; only the index check and the sanitizers judge it.
        for (uint8_t value : { uint8_t(0xFF), uint8_t(0x00), uint8_t(good[at] ^ 0x40) }) {
            Bytes copy = good;
            copy[at] = value;
            Model3ds m;
            m.readFromMemory(copy.data(), copy.size());
            checkAccepted(m);
        }
    }
}

} // namespace
