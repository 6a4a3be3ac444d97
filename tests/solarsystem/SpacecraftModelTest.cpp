/*
 * Tests the spacecraft model code on generated .3ds fixtures: the angle limit of lib3ds normal
 * smoothing, loading one saved model, refusing bad files, and the model cache. Meshes are built in
 * memory with the fixture helpers, saved into a FixtureFolder that owns a scratch directory, and
 * read back through SpacecraftModel::load. The checks are on the folder, file name, extent and
 * centre the load reports. The cache tests show that each path maps to one index and that a failed
 * load leaves no entry.
 */
#include "tests/solarsystem/ModelFiles.h"
#include "tests/solarsystem/TestFiles.h"

#include <foundation/Vector3.h>
#include <solarsystem/MeshNormals.h>
#include <solarsystem/SpacecraftModel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace sstest;

namespace {

// The unit normal from the cross product of the edges p1 - p0 and p2 - p0, so it follows the
// face's winding. It is the flat normal every unsmoothed corner should match.
Vector3d faceNormal(const Lib3dsMesh* m, int f)
{
    auto p = [&](int k) {
        const float* v = m->pointL[m->faceL[f].points[k]].pos;
        return Vector3d(v[0], v[1], v[2]);
    };
    return (p(1) - p(0)).cross(p(2) - p(0)).normalized();
}

} // namespace

TEST(SpacecraftModel, CubeCornersStayFlatAndCylinderSidesAreSmooth)
{
    Lib3dsFile* file = lib3ds_file_new();
    addCube(file, "cube", 0, 0, 0, 2, "");
    addCylinder(file, "tube", 16);

    const Lib3dsMesh* cube = lib3ds_file_mesh_by_name(file, "cube");
    // One normal per face corner, stored at index f * 3 + k.
    std::vector<Lib3dsVector> normals(cube->faces * 3);
    // The cube's faces meet at 90 degrees, above the 35 degree limit, so no corner is smoothed
    // with a neighbour.
    lib3ds_mesh_calculate_normals_with_angle(cube, normals.data(), 35.0f);
    for (int f = 0; f < int(cube->faces); ++f)
        for (int k = 0; k < 3; ++k) {
            const float* n = normals[size_t(f * 3 + k)];
            const Vector3d expected = faceNormal(cube, f);
            EXPECT_NEAR(n[0], expected.x, 1e-6) << f << " " << k;
            EXPECT_NEAR(n[1], expected.y, 1e-6);
            EXPECT_NEAR(n[2], expected.z, 1e-6);
        }

    // 22.5 degrees between neighbouring sides: smoothed into the radial direction of each point.
    const Lib3dsMesh* tube = lib3ds_file_mesh_by_name(file, "tube");
    normals = std::vector<Lib3dsVector>(tube->faces * 3);
    lib3ds_mesh_calculate_normals_with_angle(tube, normals.data(), 35.0f);
    for (int f = 0; f < int(tube->faces); ++f)
        for (int k = 0; k < 3; ++k) {
            const float* p = tube->pointL[tube->faceL[f].points[k]].pos;
            const float* n = normals[size_t(f * 3 + k)];
            // The normal matches the point's x and y only while the points lie at unit distance
            // from the z axis.
            EXPECT_NEAR(n[0], p[0], 1e-5) << f << " " << k;
            EXPECT_NEAR(n[1], p[1], 1e-5);
            EXPECT_NEAR(n[2], 0.0f, 1e-6);
        }

    // Below the angle between the sides the cylinder is flat again.
    lib3ds_mesh_calculate_normals_with_angle(tube, normals.data(), 20.0f);
    EXPECT_NEAR(normals[0][0], faceNormal(tube, 0).x, 1e-6);
    lib3ds_file_free(file);
}

TEST(SpacecraftModel, LoadsThroughTheBoundedReaderAndTakesTheNodeBox)
{
    FixtureFolder files;
    Lib3dsFile* file = lib3ds_file_new();
    addMaterial(file, "gold", 0.9f, 0.7f, 0.2f);
    addCube(file, "body", -1, -1, -1, 2, "gold");
    addCube(file, "arm", 1, -0.5f, -0.5f, 1, "gold");
    const std::string path = files.path("models/two.3ds");
    ASSERT_TRUE(saveModel(file, path));

    SpacecraftModel model;
    ASSERT_TRUE(model.load(path));
    // Cutting the two characters "/x" off path("models/x") leaves the models directory with no
    // trailing separator.
    EXPECT_EQ(model.folder(), files.path("models/x").substr(0, files.path("models/x").size() - 2));
    EXPECT_EQ(model.fileName(), "two.3ds");
    // Nodes made for the two meshes; their box runs from (-1, -1, -1) to (2, 1, 1).
    EXPECT_FLOAT_EQ(model.extent(), 3.0f);
    EXPECT_FLOAT_EQ(model.centre()[0], 0.5f);
    EXPECT_FLOAT_EQ(model.centre()[1], 0.0f);
    ASSERT_NE(model.file()->nodes, nullptr);

    // A file cut short is refused before lib3ds sees it; so are a missing file and a file whose
    // meshes have no extent.
    const std::string bytes = readFile(path);
    SpacecraftModel cut;
    // Only the first half of the saved bytes is written to the file.
    EXPECT_FALSE(cut.load(files.write("cut.3ds", bytes.substr(0, bytes.size() / 2))));
    EXPECT_EQ(cut.file(), nullptr);
    EXPECT_FALSE(SpacecraftModel().load(files.path("missing.3ds")));
    Lib3dsFile* flat = lib3ds_file_new();
    Lib3dsMesh* point = newMesh(flat, "dot", 3, 1);
    setFace(point, 0, 0, 1, 2, "");
    ASSERT_TRUE(saveModel(flat, files.path("dot.3ds")));
    EXPECT_FALSE(SpacecraftModel().load(files.path("dot.3ds")));
}

TEST(SpacecraftModel, CacheSharesOneEntryPerPathAndKeepsNoFailures)
{
    FixtureFolder files;
    Lib3dsFile* file = lib3ds_file_new();
    addCube(file, "body", 0, 0, 0, 1, "");
    const std::string path = files.path("probe.3ds");
    ASSERT_TRUE(saveModel(file, path));

    ModelCache cache;
    // A failed load returns -1 and stores nothing, so the count stays 0 and the first good path
    // gets index 0.
    EXPECT_EQ(cache.modelIndex(files.path("missing.3ds")), -1);
    EXPECT_EQ(cache.count(), 0);
    const int first = cache.modelIndex(path);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(cache.modelIndex(path), first);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.pathAt(0), path);
    // Out-of-range indices give an empty path or a null model instead of failing.
    EXPECT_EQ(cache.pathAt(1), "");
    EXPECT_NE(cache.modelAt(0), nullptr);
    EXPECT_EQ(cache.modelAt(-1), nullptr);
    cache.drawModel(-1); // nothing, and no GL call
}

TEST(SpacecraftModel, CommittedProbeLoads)
{
    SpacecraftModel model;
    // The string literal joins the runtime directory macro at compile time.
    ASSERT_TRUE(model.load(KIVORA_RUNTIME_DIR "/spacecraft/probe.3ds"));
    EXPECT_NEAR(model.extent(), 10.0f, 1e-4); // wing tip to wing tip
}
