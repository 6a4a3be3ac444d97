// Terrain relief: heights from a generated topography file (inside cells, on edges, at the poles
// and across 180 degrees), the amplification, texture rectangles, the level by size on screen and
// culling under synthetic model-views, the mesh, malformed files, and the committed Earth and Mars files.
#include "TerrainFixture.h"

#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SolarSystemServices.h>
#include <solarsystem/TerrainRelief.h>

#include "../support/TemporaryWorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace sstest;

namespace {

class TerrainReliefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        terrainFixture().save("relief.dat");
        ASSERT_TRUE(relief.load("relief.dat"));
    }

    kvtest::TemporaryWorkingDirectory folder;
    TerrainRelief relief;
};

// A model-view with the body's radius `scale`, turned by `rotation` (rows: eye x, y, z of the body
// axes) and its centre `distance` in front of the eye.
void modelview(double m[16], double scale, double distance, const double rotation[9] = nullptr)
{
    static const double identity[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    const double* r = rotation ? rotation : identity;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m[col * 4 + row] = r[row * 3 + col] * scale;
    m[3] = m[7] = m[11] = 0;
    m[12] = m[13] = 0;
    m[14] = -distance;
    m[15] = 1;
}

} // namespace

TEST_F(TerrainReliefTest, HeightsInsideCellsOnEdgesAtThePolesAndAcross180)
{
    EXPECT_EQ(relief.nx, 4);
    EXPECT_EQ(relief.ny, 2);
    EXPECT_FLOAT_EQ(relief.radius, 6378140.0f);
    struct Case {
        const char* what;
        double lon, lat, expectedLon; // the formula is evaluated at expectedLon
    };
    const Case cases[] = {
        { "inside a cell", -174.375, 78.75, -174.375 },
        { "inside a cell of another tile", 101.25 + 5.625, -33.75, 106.875 },
        { "west edge of a tile", -90.0, 45.0, -90.0 },
        { "east edge of the last tile", 179.999999, 10.0, 179.999999 },
        { "the equator between tile rows", 33.75, 0.0, 33.75 },
        { "north pole", 45.0, 90.0, 45.0 },
        { "south pole", -135.0, -90.0, -135.0 },
        { "longitude 180 (column 0, the same relief as -180)", 180.0, 22.5, -180.0 },
        { "longitude 270 is -90", 270.0, -45.0, -90.0 },
        { "longitude 354.375 is -5.625", 354.375, 56.25, -5.625 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(terrainHeight(relief, c.lon, c.lat), int16_t(fixtureHeight(c.expectedLon, c.lat)))
            << c.what;

    // Truncated towards zero: the same relief 2000 lower.
    TerrainFixtureOptions low;
    low.offset = -2000;
    terrainFixture(low).save("low.dat");
    TerrainRelief negative;
    ASSERT_TRUE(negative.load("low.dat"));
    const double h = fixtureHeight(-174.375, -11.25, -2000); // -1347.5
    ASSERT_EQ(h, -1347.5);
    EXPECT_EQ(terrainHeight(negative, -174.375, -11.25), -1347);

    EXPECT_EQ(terrainHeight(TerrainRelief(), 10, 10), 0) << "no tiles";
    EXPECT_EQ(relief.heightAt(-90.0, 45.0), fixtureHeight(-90.0, 45.0));
}

TEST_F(TerrainReliefTest, AmplificationMovesSurfacePointsNotHeights)
{
    const int16_t h = terrainHeight(relief, 45.0, 30.0);
    const Vector3f unit = terrainUnitVector(45.0f, 30.0f);
    EXPECT_NEAR(unit.length(), 1.0f, 1e-6f);
    EXPECT_NEAR(unit.z, 0.5f, 1e-6f);
    for (float factor : kTopoAmplificationFactors) {
        relief.amplification = factor;
        EXPECT_EQ(terrainHeight(relief, 45.0, 30.0), h);
        const Vector3d p = relief.surfacePoint(45.0, 30.0);
        EXPECT_NEAR(p.length(), 1.0 + h * factor / 6378140.0, 1e-6) << factor;
        EXPECT_NEAR(p.normalized().dot(Vector3d(unit).normalized()), 1.0, 1e-9);
    }
    EXPECT_EQ(TerrainRelief().surfacePoint(45.0, 30.0), Vector3d(unit)) << "the unit sphere without tiles";
    // Longitude 0 lies on -x, 90 on -y (p = lon + 180).
    EXPECT_NEAR(terrainUnitVector(0, 0).x, -1.0f, 1e-6f);
    EXPECT_NEAR(terrainUnitVector(90, 0).y, -1.0f, 1e-6f);
}

TEST(TerrainReliefServices, AmplificationStepsReachBothReliefs)
{
    SolarSystemModel model;
    SolarSystemServices services(model);
    for (int step : { 3, 0, 4, 9, -2 }) {
        services.applyTopoAmplification(step);
        const float expected = kTopoAmplificationFactors[std::clamp(step, 0, 4)];
        EXPECT_EQ(model.earthRelief.amplification, expected) << step;
        EXPECT_EQ(model.marsRelief.amplification, expected) << step;
    }
}

TEST_F(TerrainReliefTest, TextureRectanglesAndLongitudeShift)
{
    const TerrainTexture& t = relief.tiles[3].levels[0].texture; // column 3: 90..180, row 0
    EXPECT_FLOAT_EQ(t.u0, 0.75f);
    EXPECT_FLOAT_EQ(t.u1, 1.0f);
    EXPECT_FLOAT_EQ(t.v0, 1.0f);
    EXPECT_FLOAT_EQ(t.v1, 0.5f);
    relief.shiftLongitude(180.0f);
    EXPECT_FLOAT_EQ(relief.longitudeOffset, 180.0f);
    EXPECT_FLOAT_EQ(t.u0, 0.25f) << "wrapped into [0, 1)";
    EXPECT_FLOAT_EQ(t.u1, 0.5f);
    EXPECT_FLOAT_EQ(relief.tiles[0].levels[1].texture.u0, 0.5f);
    relief.shiftLongitude(-270.0f);
    EXPECT_FLOAT_EQ(relief.tiles[0].levels[1].texture.u0, 0.75f);
    EXPECT_FLOAT_EQ(relief.tiles[0].levels[1].texture.u1, 1.0f);

    // Written from the first level asked for to the last; the tile clamped into the grid.
    relief.setTileTexture(9, -3, 1, { 7, 0.1f, 0.2f, 0.3f, 0.4f });
    EXPECT_EQ(relief.tiles[3].levels[0].texture.texture, 0u);
    EXPECT_EQ(relief.tiles[3].levels[1].texture.texture, 7u);
    EXPECT_FLOAT_EQ(relief.tiles[3].levels[1].texture.v1, 0.4f);
    relief.setTileTexture(0, 1, -5, { 9, 0, 0, 1, 1 });
    EXPECT_EQ(relief.tiles[4].levels[0].texture.texture, 9u);
    EXPECT_EQ(relief.tiles[4].levels[1].texture.texture, 9u);
}

namespace {

// A tile of 2 x 2 degrees on the equator with levels of 1, 2, 4, 8 and 16 cells a side, as in the
// committed Earth file; x and y span the plane the tile faces.
struct EquatorTile {
    TerrainLevel levels[5];
    TerrainTile tile;
    Vector3d c, x, y;

    EquatorTile()
    {
        for (int k = 0; k < 5; ++k)
            levels[k].cols = levels[k].rows = int16_t(1 << k);
        tile.lon0 = 0.0f;
        tile.lon1 = 2.0f;
        tile.lat0 = 1.0f;
        tile.lat1 = -1.0f;
        tile.angularSize = 2.0f * 2.0f * 0.017453292f;
        tile.centre = terrainUnitVector(1.0f, 0.0f);
        tile.levels = std::span<TerrainLevel>(levels, 5);
        c = Vector3d(tile.centre);
        x = perpendicularUnit(c);
        y = c.cross(x);
    }
    EquatorTile(const EquatorTile&) = delete;
    EquatorTile& operator=(const EquatorTile&) = delete;
};

} // namespace

TEST(TerrainReliefLevels, CellsStayAtLeastTwelvePixelsAcrossUpToTheFinestLevel)
{
    // The tile seen face on.
    const EquatorTile equator;
    const TerrainTile& tile = equator.tile;
    const Vector3d &c = equator.c, &x = equator.x, &y = equator.y;
    const double facing[9] = { x.x, x.y, x.z, y.x, y.y, y.z, c.x, c.y, c.z };
    struct Case {
        double height; // of the eye above the tile, in body radii
        double field; // vertical field of view, degrees
        int viewport; // height, pixels
        bool coarser;
        int level;
    };
    // Cells are kept at least 12 pixels across. The tile spans 0.0349 rad / height x 720 /
    // (2 tan(field / 2)) pixels: 10.1 at 3 radii (the body half the view high), so one cell; 60.7
    // at half a radius, so four cells of 15 pixels.
    const Case cases[] = {
        { 3.0, 45.0, 720, false, 0 },
        { 20.0, 45.0, 720, false, 0 },
        { 0.5, 45.0, 720, false, 2 },
        { 0.5, 45.0, 1080, false, 2 }, // a taller viewport: 91 pixels, 8 cells of 11.4 are too small
        { 0.5, 45.0, 1280, false, 3 }, // 108 pixels: 8 cells of 13.5
        { 0.5, 90.0, 720, false, 1 }, // a wider field: 25 pixels, 2 cells
        { 0.5, 10.0, 720, false, 4 }, // a narrow field: 290 pixels
        { 0.05, 45.0, 720, false, 4 }, // 607 pixels: no level finer than the last
        { 0.5, 45.0, 720, true, 1 },
        { 3.0, 45.0, 720, true, 0 },
    };
    for (const Case& k : cases) {
        const float near = 0.01f, half = near * float(std::tan(k.field * M_PI / 360.0));
        Frustum volume;
        volume.set(-half * 16 / 9, half * 16 / 9, -half, half, near, 1e6f);
        double m[16];
        modelview(m, 1.0, 1.0 + k.height, facing);
        EXPECT_EQ(tileLevel(tile, m, reliefPixelsPerRadian(volume, k.viewport), k.coarser), k.level)
            << k.height << " radii, " << k.field << " degrees, " << k.viewport << " pixels"
            << (k.coarser ? ", coarser" : "");
    }
    // Model units do not count: a body of radius 2 seen from 1 unit above the tile is the unit body
    // seen from half a radius.
    double m[16];
    modelview(m, 2.0, 2.0 + 1.0, facing);
    Frustum volume;
    volume.set(-0.0041421356f, 0.0041421356f, -0.0041421356f, 0.0041421356f, 0.01f, 1e6f);
    EXPECT_EQ(tileLevel(tile, m, reliefPixelsPerRadian(volume, 720), false), 2);
}

// Seen at a slant, the cells keep the screen area of face-on cells of 12 pixels: the apparent
// extent times the square root of the cosine between the tile's normal and the direction to the eye.
TEST(TerrainReliefLevels, SlantedTilesTakeCoarserLevels)
{
    const EquatorTile equator;
    const TerrainTile& tile = equator.tile;
    const Vector3d &c = equator.c, &x = equator.x, &y = equator.y;
    // 45 degrees in 720 pixels, the tile's centre half a radius ahead of the eye: 60.7 pixels face
    // on (four cells of 15).
    const float near = 0.01f, half = near * float(std::tan(M_PI / 8.0));
    Frustum volume;
    volume.set(-half * 16 / 9, half * 16 / 9, -half, half, near, 1e6f);
    const double pixelsPerRadian = reliefPixelsPerRadian(volume, 720);
    struct Case {
        double slant; // degrees between the tile's normal and the direction to the eye
        int level;
    };
    const Case cases[] = {
        { 0.0, 2 }, { 25.8, 2 }, // cosine 0.9: 57.6 pixels, four cells of 14.4
        { 60.0, 1 }, // cosine 0.5: 42.9 pixels, four cells of 10.7 are too thin
        { 85.0, 0 }, // 17.9 pixels: two cells of 9
        { 120.0, 0 }, // facing away
    };
    for (const Case& k : cases) {
        const double a = k.slant * M_PI / 180.0;
        // The body turned so that the tile's normal is (sin a, 0, cos a) in the eye's frame, the
        // tile's centre at (0, 0, -0.5).
        const Vector3d n(std::sin(a), 0.0, std::cos(a)), e(std::cos(a), 0.0, -std::sin(a)), f(0.0, 1.0, 0.0);
        const Vector3d centre = Vector3d(0.0, 0.0, -0.5) - n;
        const double xs[3] = { x.x, x.y, x.z }, ys[3] = { y.x, y.y, y.z }, cs[3] = { c.x, c.y, c.z };
        double m[16];
        for (int col = 0; col < 3; ++col) {
            // The image of body axis `col`: its components along x, y and c, mapped to e, f and n.
            const Vector3d image = e * xs[col] + f * ys[col] + n * cs[col];
            m[col * 4 + 0] = image.x;
            m[col * 4 + 1] = image.y;
            m[col * 4 + 2] = image.z;
            m[col * 4 + 3] = 0.0;
        }
        m[12] = centre.x;
        m[13] = centre.y;
        m[14] = centre.z;
        m[15] = 1.0;
        EXPECT_EQ(tileLevel(tile, m, pixelsPerRadian, false), k.level) << k.slant << " degrees";
    }
}

namespace {

// A tile of 2 x 2 degrees from (lon, lat0) to (lon + 2, lat0 - 2), corners and centre set up as
// the loader sets them.
TerrainTile twoDegreeTile(float lon, float lat0)
{
    TerrainTile tile;
    tile.lon0 = lon;
    tile.lon1 = lon + 2.0f;
    tile.lat0 = lat0;
    tile.lat1 = lat0 - 2.0f;
    tile.corners[0] = terrainUnitVector(tile.lon0, tile.lat0);
    tile.corners[1] = terrainUnitVector(tile.lon1, tile.lat0);
    tile.corners[2] = terrainUnitVector(tile.lon0, tile.lat1);
    tile.corners[3] = terrainUnitVector(tile.lon1, tile.lat1);
    tile.centre = terrainUnitVector(lon + 1.0f, lat0 - 1.0f);
    return tile;
}

} // namespace

TEST(TerrainReliefLevels, TexelsPerPixelCountDistanceSlantAndLatitude)
{
    // A 2048 x 1024 texture over the whole body: 326 texels per radian of arc along both axes on
    // the equator. The view: 45 degrees high in 720 pixels, 869 pixels per radian.
    const float near = 0.01f, half = near * float(std::tan(M_PI / 8.0));
    Frustum volume;
    volume.set(-half * 16 / 9, half * 16 / 9, -half, half, near, 1e6f);
    const double pixelsPerRadian = reliefPixelsPerRadian(volume, 720);
    const double texelsPerRadian = 2048.0 / (2.0 * M_PI);
    struct Case {
        float lat0; // the tile's north edge (the tile spans 2 degrees south of it)
        double height; // of the eye above the tile's centre, in radii
        double tilt; // of the line of sight from the tile's normal, degrees
        double expected; // texels per pixel; infinity where the tile is never magnified
    };
    const double none = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { 1.0f, 0.5, 0.0, texelsPerRadian / (pixelsPerRadian / 0.5) }, // magnified: 0.19
        { 1.0f, 3.0, 0.0, texelsPerRadian / (pixelsPerRadian / 3.0) }, // minified: 1.13
        { 1.0f, 0.5, 70.0, texelsPerRadian / (pixelsPerRadian / 0.5 * std::cos(70.0 * M_PI / 180.0)) },
        { 62.0f, 0.5, 0.0, texelsPerRadian / std::cos(62.0 * M_PI / 180.0) / (pixelsPerRadian / 0.5) },
        { 1.0f, 0.5, 100.0, none }, // facing away
        { 90.0f, 0.5, 0.0, none }, // at the pole the texels crowd without end
    };
    for (const Case& k : cases) {
        const TerrainTile tile = twoDegreeTile(0.0f, k.lat0);
        TerrainTexture texture;
        texture.u0 = 0.5f;
        texture.u1 = 0.5f + 2.0f / 360.0f;
        texture.v0 = 0.5f + k.lat0 / 180.0f;
        texture.v1 = texture.v0 - 2.0f / 180.0f;
        // The eye at `height` above the centre along a line tilted by `tilt` toward the north.
        const Vector3d c(tile.centre);
        const Vector3d east = Vector3d(0.0, 0.0, 1.0).cross(c).normalized(), north = c.cross(east);
        const double t = k.tilt * M_PI / 180.0;
        const Vector3d z = c * std::cos(t) + north * std::sin(t), x = east, y = z.cross(x);
        const double rotation[9] = { x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z };
        double m[16];
        modelview(m, 1.0, 0.0, rotation);
        // The tile's centre in front of the eye at `height` along -z.
        const Vector3d e(m[0] * c.x + m[4] * c.y + m[8] * c.z, m[1] * c.x + m[5] * c.y + m[9] * c.z,
            m[2] * c.x + m[6] * c.y + m[10] * c.z);
        m[12] = -e.x;
        m[13] = -e.y;
        m[14] = -e.z - k.height;
        const double got = tileTexelsPerPixel(tile, texture, 2048, 1024, m, pixelsPerRadian);
        if (std::isinf(k.expected))
            EXPECT_TRUE(std::isinf(got)) << k.lat0 << " " << k.tilt << ": " << got;
        else { // the corners lie a little farther and more aslant than the centre
            EXPECT_GE(got, k.expected) << k.lat0 << " " << k.tilt;
            EXPECT_LE(got, k.expected * (k.tilt > 0.0 ? 1.3 : 1.02)) << k.lat0 << " " << k.tilt;
        }
    }
}

TEST_F(TerrainReliefTest, Culling)
{
    // Tile 1: -90..0 east, 90..0 north, seen from outside along the direction of its centre.
    const TerrainTile& tile = relief.tiles[1];
    // Twice the larger of its longitude extent at the centre's latitude and its latitude extent.
    EXPECT_NEAR(tile.angularSize, 2 * 90 * 0.017453292, 1e-5);
    EXPECT_EQ(tile.lastLevel(), 1);
    const Vector3d c(tile.centre);
    // Rows of a rotation taking the tile centre to +z (towards the eye).
    const Vector3d x = perpendicularUnit(c), y = c.cross(x);
    const double facing[9] = { x.x, x.y, x.z, y.x, y.y, y.z, c.x, c.y, c.z };
    const double away[9] = { x.x, x.y, x.z, -y.x, -y.y, -y.z, -c.x, -c.y, -c.z };
    Frustum wide;
    wide.set(-1, 1, -1, 1, 0.1f, 1e6f);
    double m[16];
    for (const double distance : { 1.5, 5.0, 500.0 }) {
        modelview(m, 1.0, distance, facing);
        EXPECT_FALSE(tileIsCulled(tile, m, wide)) << distance;
    }
    modelview(m, 1.0, 5.0, away);
    EXPECT_TRUE(tileIsCulled(tile, m, wide)) << "on the far side";
    // Seen close up, the tile's corners lie left, right, above and below a narrow view: drawn.
    Frustum narrow;
    narrow.set(-0.01f, 0.01f, -0.01f, 0.01f, 0.1f, 1e6f);
    modelview(m, 1.0, 1.5, facing);
    EXPECT_FALSE(tileIsCulled(tile, m, narrow));
    // Moved right of the narrow view: culled.
    m[12] = 5.0;
    EXPECT_TRUE(tileIsCulled(tile, m, narrow));
    // Just beyond the edge of a view, drawn while its raised relief may reach into it.
    Frustum aside;
    aside.set(-0.02f, 0.02f, -0.02f, 0.02f, 0.1f, 1e6f);
    modelview(m, 1.0, 3.0, facing);
    m[12] = 1.1; // its corners right of the view; raised a fifth, the nearest ones inside it
    EXPECT_TRUE(tileIsCulled(tile, m, aside));
    EXPECT_FALSE(tileIsCulled(tile, m, aside, { 1.0, 1.2 }));
}

TEST_F(TerrainReliefTest, MeshFollowsTheReliefWithOutwardNormals)
{
    TerrainMesh mesh;
    for (const TerrainTile& tile : relief.tiles)
        for (const TerrainLevel& level : tile.levels) {
            buildTerrainMesh(level, 20.0f / relief.radius, mesh);
            ASSERT_EQ(mesh.vertices.size(), std::size_t((level.rows + 1) * (level.cols + 1)));
            for (int r = 0; r <= level.rows; ++r)
                for (int c = 0; c <= level.cols; ++c) {
                    const std::size_t k = std::size_t(r * (level.cols + 1) + c);
                    const Vector3f& v = mesh.vertices[k];
                    const Vector3f& n = mesh.normals[k];
                    ASSERT_NEAR(v.length(), 1.0f + level.sample(r, c) * 20.0f / relief.radius, 1e-6f);
                    ASSERT_NEAR(n.length(), 1.0f, 1e-5f);
                    ASSERT_GT(n.dot(v), 0.9f) << "outward";
                }
        }
    // At a pole the normal is the radial direction.
    buildTerrainMesh(relief.tiles[0].levels[1], 1.0f / relief.radius, mesh);
    EXPECT_NEAR(mesh.normals[0].z, 1.0f, 1e-6f);
    buildTerrainMesh(relief.tiles[4].levels[1], 1.0f / relief.radius, mesh);
    EXPECT_NEAR(mesh.normals.back().z, -1.0f, 1e-6f);
}

TEST(TerrainReliefFiles, MalformedFilesAreRefused)
{
    kvtest::TemporaryWorkingDirectory folder;
    TerrainRelief relief;
    EXPECT_FALSE(relief.load("missing.dat"));
    EXPECT_FALSE(relief.isLoaded());

    TerrainFixtureOptions elevenLevels;
    elevenLevels.levels = 11;
    elevenLevels.firstCells = 1;
    TerrainFixtureOptions tooWide;
    tooWide.levels = 1;
    tooWide.firstCells = 257;
    TerrainFixtureOptions flat;
    flat.radius = 0;
    TerrainFixtureOptions widest;
    widest.levels = 1;
    widest.firstCells = 256;
    ASSERT_TRUE((terrainFixture(widest).save("widest.dat"), relief.load("widest.dat")))
        << "256 cells is allowed";

    ByteWriter cutShort = terrainFixture();
    cutShort.bytes().resize(cutShort.bytes().size() - 1);
    ByteWriter hugeGrid;
    hugeGrid.i32(0).f32(1).i32(100000).i32(100000).f32(0);
    ByteWriter nanEdge = terrainFixture();
    nanEdge.bytes()[16 + 4 + 0] = 0xff; // the first tile's lon1: 0x....ff7f... is not finite
    nanEdge.bytes()[16 + 4 + 1] = 0xff;
    nanEdge.bytes()[16 + 4 + 2] = 0xff;
    nanEdge.bytes()[16 + 4 + 3] = 0x7f;
    ByteWriter noExtent;
    noExtent.i32(0).f32(1).i32(1).i32(1).f32(10).f32(10).f32(5).f32(0).i32(0).i32(0).i32(1).i32(1);
    for (int k = 0; k < 16; ++k)
        noExtent.i16(0);

    struct Case {
        const char* what;
        ByteWriter file;
    };
    const Case cases[] = {
        { "11 levels", terrainFixture(elevenLevels) },
        { "257 columns", terrainFixture(tooWide) },
        { "cut short", cutShort },
        { "a zero radius", terrainFixture(flat) },
        { "more tiles than bytes", hugeGrid },
        { "a tile edge not finite", nanEdge },
        { "a tile without extent", noExtent },
        { "only a header", ByteWriter().i32(0).f32(1) },
    };
    for (const bool mapped : { true, false }) {
        EXPECT_FALSE(relief.load("missing.dat", mapped));
        for (const Case& c : cases) {
            c.file.save("bad.dat");
            EXPECT_FALSE(relief.load("bad.dat", mapped)) << c.what << (mapped ? ", mapped" : ", read");
            EXPECT_FALSE(relief.isLoaded()) << c.what;
            EXPECT_EQ(terrainHeight(relief, 10, 10), 0) << c.what;
        }
    }
}

TEST_F(TerrainReliefTest, HeightsAreTheSameMappedAsRead)
{
    TerrainRelief read;
    ASSERT_TRUE(read.load("relief.dat", false));
    ASSERT_EQ(read.tiles.size(), relief.tiles.size());
    for (std::size_t t = 0; t < relief.tiles.size(); ++t) {
        ASSERT_EQ(read.tiles[t].levels.size(), relief.tiles[t].levels.size());
        for (std::size_t k = 0; k < relief.tiles[t].levels.size(); ++k) {
            const TerrainLevel& a = relief.tiles[t].levels[k];
            const TerrainLevel& b = read.tiles[t].levels[k];
            ASSERT_EQ(a.cols, b.cols);
            ASSERT_EQ(a.rows, b.rows);
            for (int r = -1; r <= a.rows + 1; ++r)
                for (int c = -1; c <= a.cols + 1; ++c)
                    ASSERT_EQ(a.sample(r, c), b.sample(r, c)) << "tile " << t << " level " << k;
        }
    }
    // What the drawing releases comes back from the file: the same heights after a release.
    relief.releasePages();
    EXPECT_EQ(relief.residentFileBytes(), 0u);
    EXPECT_EQ(terrainHeight(relief, -174.375, 78.75), terrainHeight(read, -174.375, 78.75));
    EXPECT_EQ(terrainHeight(relief, 106.875, -33.75), int16_t(fixtureHeight(106.875, -33.75)));
}

TEST(TerrainReliefFiles, CommittedFilesHoldKnownHeights)
{
    struct Case {
        const char* where;
        double lon, lat;
        int min, max;
    };
    TerrainRelief earth, mars;
    ASSERT_TRUE(earth.load(std::string(KIVORA_RUNTIME_DIR) + "/data/earth_topo.dat"));
    ASSERT_TRUE(mars.load(std::string(KIVORA_RUNTIME_DIR) + "/data/mars_topo.dat"));
    EXPECT_EQ(earth.nx, 180);
    EXPECT_EQ(earth.ny, 90);
    for (const Case& c : { Case { "Everest", 86.925, 27.988, 5000, 8850 },
             Case { "Mariana Trench", 142.2, 11.35, -11000, -7000 },
             Case { "Antarctic plateau", 0, -85, 2000, 4500 },
             Case { "the Pacific, as longitude 210", 210, 0, -6000, -3000 } })
        EXPECT_TRUE(
            terrainHeight(earth, c.lon, c.lat) >= c.min && terrainHeight(earth, c.lon, c.lat) <= c.max)
            << c.where << ": " << terrainHeight(earth, c.lon, c.lat);
    for (const Case& c : { Case { "Olympus Mons", -133.8, 18.65, 18000, 22500 },
             Case { "Hellas Planitia", 70.5, -42.4, -8200, -5500 } })
        EXPECT_TRUE(terrainHeight(mars, c.lon, c.lat) >= c.min && terrainHeight(mars, c.lon, c.lat) <= c.max)
            << c.where << ": " << terrainHeight(mars, c.lon, c.lat);
    // No notch along the antimeridian: 180 and -180 agree.
    for (double lat = -80; lat <= 80; lat += 7.3)
        EXPECT_EQ(terrainHeight(earth, 180.0, lat), terrainHeight(earth, -180.0, lat)) << lat;
}
