// The scene-object registry with recording drawers: the view-volume test, the back-to-front order
// with the depth biases, the placement factor of each pass, visibility over the display bytes, the
// culling radii, and the scene time reaching the bodies and then the camera target.
#include "CatalogFakes.h"

#include <core/model/SimulationClock.h>

namespace {

// Eye at `eye` looking along -z with no rotation; `scale` GL units per parsec; a 90-degree
// volume from `near` to `far`.
RenderContext straightContext(double scale, const Vector3d& eye, float near, float far, bool nearPass)
{
    // Camera and eye share one Viewpoint at `eye`. The view matrix is a default matrix scaled by
    // `scale`, and the translation is the eye in GL units with its sign flipped. Worked example:
    // scale 1 and eye (0,0,10) give a translation of (0,0,-10), so a body at (0,0,-20) ends up 30
    // units ahead.
    RenderContext ctx;
    ctx.scale = scale;
    Viewpoint v;
    v.setPosition(eye);
    v.setScale(scale);
    ctx.camera = v;
    ctx.eye = v;
    ctx.viewMatrix = Matrix3d();
    ctx.viewMatrix.scale(scale);
    ctx.viewTranslation = eye * -scale;
    // The sides are set to ±near at the near distance, so each half-angle has a tangent of 1. That
    // gives the 90-degree opening both across and up.
    ctx.frustum.set(-near, near, -near, near, near, far);
    // RenderContext keeps the pass as an int, 1 for the near pass and 0 for the far pass.
    ctx.nearPass = nearPass ? 1 : 0;
    return ctx;
}

class SceneObjectsTest : public CatalogFixture {
public:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // Every test starts in the Hipparcos camera mode, where placement follows the true
        // distance. The planetarium mode, which puts everything at a fixed 1.0023, is switched on
        // only where a test needs it.
        sceneState().cameraMode = CAMERA_HIPPARCOS;
    }
    // Keeps the drawers' names in log order, so comparing the vectors checks the draw order as
    // well as the set of names.
    std::vector<std::string> drawn() const
    {
        std::vector<std::string> names;
        for (const DrawRecord& r : drawLog())
            names.push_back(r.what);
        return names;
    }
};

TEST_F(SceneObjectsTest, SpheresAgainstTheViewVolume)
{
    // The eye is at the origin, with a near plane at 1, a far plane at 100 and a 90-degree volume,
    // so each side plane passes through |x| = -z or |y| = -z.
    const RenderContext ctx = straightContext(1.0, Vector3d(), 1.0f, 100.0f, true);
    Vector3d planes[4];
    // planes[1] is the right plane. Its normal (√½, 0, √½) makes dot(n, centre) the outward
    // distance, and a sphere is culled when that distance exceeds its radius.
    frustumPlanes(ctx.frustum, planes);
    struct Case {
        Vector3d centre;
        double radius;
        bool testFar;
        bool visible;
        const char* what;
    };
    // Right-plane traces: a centre at (10.9,0,-10) gives (10.9-10)·√½ ≈ 0.64 < 1, so it is kept,
    // while (20,0,-10) gives 7.07 > 1 and is culled. Near-plane traces: a sphere at -0.5 with
    // radius 0.1 spans -0.4 to -0.6 and stays nearer than -1, but radius 0.6 reaches -1.1. A
    // radius of 150 at -200 reaches -50, inside the far plane.
    const Case cases[] = {
        { { 0, 0, -10 }, 0.1, true, true, "inside" },
        { { 0, 0, -0.5 }, 0.1, true, false, "wholly nearer than the near plane" },
        { { 0, 0, -0.5 }, 0.6, true, true, "across the near plane" },
        { { 0, 0, 5 }, 1.0, true, false, "behind the eye" },
        { { 0, 0, -200 }, 1.0, true, false, "beyond the far plane" },
        { { 0, 0, -200 }, 1.0, false, true, "beyond the far plane, far not tested" },
        { { 0, 0, -200 }, 150.0, true, true, "reaching into the volume from beyond" },
        { { 20, 0, -10 }, 1.0, true, false, "right of the volume" },
        { { 10.9, 0, -10 }, 1.0, true, true, "touching the right plane" },
        { { -20, 0, -10 }, 1.0, true, false, "left" },
        { { 0, 20, -10 }, 1.0, true, false, "above" },
        { { 0, -20, -10 }, 1.0, true, false, "below" },
        { { 0, -11, -10 }, 1.0, true, true, "just inside below" },
    };
    // With testFar false the far plane is skipped, so only the sides and the near plane can cull.
    for (const Case& c : cases)
        EXPECT_EQ(sphereInFrustum(ctx, c.centre, c.radius, planes, c.testFar), c.visible) << c.what;
    EXPECT_NEAR(planes[1].x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(planes[1].z, std::sqrt(0.5), 1e-12) << "right plane normal points out of the volume";
}

TEST_F(SceneObjectsTest, SortsNearestFirstWithDepthBiasesAndDrawsFarthestFirst)
{
    // An empty registry sorts to a count of 0.
    EXPECT_EQ(sortSceneObjects(straightContext(1.0, Vector3d(), 1.0f, 1e6f, false)), 0) << "empty list";
    // With the eye at (0,0,10) later in the test, body 3 lies 30 away and body 0 lies 5 away,
    // ahead of the Sun at 10.
    planets.bodies[3].position = Vector3d(0, 0, -20);
    planets.bodies[0].position = Vector3d(0, 0, 5);
    registerSceneObject(ObjectRef(OBJECT_SUN, 0)); // 0
    // The trailing float is a depth bias added to the sort distance. The label's 0.1 puts it at
    // 10.1, just behind its Sun, and the Oort cloud's -0.1 puts it at 9.9, just in front.
    registerSceneObject(ObjectRef(
        OBJECT_NAME_LABEL, addNameLabel("Sun", ObjectRef(OBJECT_SUN, 0), 1, 1, 3.8f, 0), 0.1f)); // 1
    registerSceneObject(ObjectRef(OBJECT_OORT_CLOUD, 0, -0.1f)); // 2
    registerSceneObject(ObjectRef(OBJECT_PLANET, 3)); // 3
    registerSceneObject(ObjectRef(OBJECT_PLANET, 0)); // 4
    // The scale entry is left out of the sort, so six registrations give a count of five and slot
    // 5 reads back -1.
    registerSceneObject(ObjectRef(OBJECT_SCALE, 20)); // 5: never drawn here
    sceneState().scaleGrids = 3;

    const RenderContext ctx = straightContext(1.0, Vector3d(0, 0, 10), 1.0f, 1e6f, false);
    ASSERT_EQ(sortSceneObjects(ctx), 5);
    // These are registration indices, not types, listed nearest first.
    const int expected[] = { 4, 2, 0, 1, 3 }; // Mercury at 5, then Oort 9.9, Sun 10, its label 10.1, Mars 30
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(sortedSceneObject(k), expected[k]) << k;
    EXPECT_EQ(sortedSceneObject(5), -1);

    // Without the label (which needs a GL context to draw), the drawers run farthest first.
    clearSceneObjects();
    // The registration order differs from the distance order, so the logged order can only come
    // from the sort. The label is not re-registered, because its drawer needs a GL context.
    for (const ObjectRef& r :
        { ObjectRef(OBJECT_PLANET, 0), ObjectRef(OBJECT_SUN, 0), ObjectRef(OBJECT_OORT_CLOUD, 0, -0.1f),
            ObjectRef(OBJECT_PLANET, 3), ObjectRef(OBJECT_SCALE, 20) })
        registerSceneObject(r);
    // Drawing walks the sorted list from the far end, which gives Mars at 30, the Sun at 10, the
    // Oort cloud at 9.9 and Mercury at 5. The scale entry stays out.
    drawSceneObjects(ctx);
    EXPECT_EQ(drawn(), (std::vector<std::string> { "planet 3", "sun", "oort", "planet 0" }));
    // `placed` is position minus eye: -20 - 10 = -30 along z.
    EXPECT_EQ(drawLog()[0].placed, Vector3d(0, 0, -30)) << "eye-relative position, near enough for g = 1";
}

// The far pass is told of the sky a planet hides only where the near pass draws that planet whole
// over it: its cover's outer sphere between the near pass's near plane (at every point on screen)
// and the far volume, the eye outside, the planet shown; the largest disc of several.
TEST_F(SceneObjectsTest, TheSkyAPlanetHidesFromTheFarPass)
{
    // One GL unit a kilometre; a 90-degree view; the near volume from 1 to 100,000 km, the far one on.
    const double scale = double(PC_KM);
    // With `scale` set to the number of km per parsec, one GL unit is one km. The far context
    // starts at 100,000 km, where the near volume ends.
    RenderContext ctx = straightContext(scale, Vector3d(), 100000.0f, 1e9f, false);
    // Indices 0, 5, 10 and 15 are the diagonal of a 4×4 matrix. The first three get the scale and
    // the last gets 1, so the modelview is a pure scaling with no rotation or offset.
    for (int i = 0; i < 16; ++i)
        ctx.modelview[i] = i % 5 == 0 ? (i == 15 ? 1.0 : scale) : 0.0;
    Frustum nearVolume;
    // This near volume is in GL units, which are km here. Each case narrows or widens its near
    // plane again.
    nearVolume.set(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 100000.0f);
    // A point straight ahead at the given number of km, converted to parsecs, which is the unit of
    // the body positions.
    const auto at = [](double km) { return Vector3d(0.0, 0.0, -km * double(INV_PC_KM)); };
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_VISIBLE, true);
    registerSceneObject(ObjectRef(OBJECT_PLANET, 2)); // the Earth: radius 6378 km, culled as 12756
    // Mars is kept 1e12 km away with no cover in the cases below, so only the Earth can produce a
    // disc.
    registerSceneObject(ObjectRef(OBJECT_PLANET, 3));

    // A cover's first value is the opaque radius and its second the outer one. The expected sine
    // is first value / distance, for example 6000 / 10000 = 0.6 in the first case.
    struct Case {
        const char* what;
        double distanceKm; // of the Earth, straight ahead
        BodyCover cover;
        float nearPlane = 1.0f;
        bool shown = true;
        bool planetarium = false;
        double sine = 0.0; // of the disc's angular radius; 0: none
    };
    // Traces: at 90,000 km the 12,756 km culling sphere reaches 102,756 km, past the near volume's
    // 100,000 km end. At 6,300 km the eye is inside the 6,400 km outer sphere. A near plane at
    // 2,500 km has corners 2,500·√3 ≈ 4,330 km away, beyond the sphere's near side at 10,000 -
    // 6,400 = 3,600 km.
    const Case cases[] = {
        { "ahead, near", 10000.0, { 6000.0, 6400.0 }, 1.0f, true, false, 0.6 },
        { "drawn in the far pass too", 90000.0, { 6000.0, 6400.0 } },
        { "the eye within its relief", 6300.0, { 6000.0, 6400.0 } },
        { "cut by the near plane at the view's corners", 10000.0, { 6000.0, 6400.0 }, 2500.0f },
        { "no opaque surface", 10000.0, { 0.0, 6400.0 } },
        { "planets not shown", 10000.0, { 6000.0, 6400.0 }, 1.0f, false },
        { "on the ground", 10000.0, { 6000.0, 6400.0 }, 1.0f, true, true },
    };
    for (const Case& c : cases) {
        planets.bodies[2].position = at(c.distanceKm);
        planets.covers[2] = c.cover;
        planets.bodies[3].position = at(1e12); // far off, no cover
        // The near plane's half-width equals its distance, which keeps the 90-degree opening for
        // every near distance.
        nearVolume.set(-c.nearPlane, c.nearPlane, -c.nearPlane, c.nearPlane, c.nearPlane, 100000.0f);
        setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_VISIBLE, c.shown);
        // The last case needs the planetarium mode, and every other case needs it off.
        sceneState().cameraMode = c.planetarium ? CAMERA_PLANETARIUM : CAMERA_HIPPARCOS;
        const std::optional<EyeSphere> hidden = sphereHidingTheFarPass(ctx, nearVolume);
        if (c.sine == 0.0) {
            EXPECT_FALSE(hidden) << c.what;
            continue;
        }
        ASSERT_TRUE(hidden) << c.what;
        // The eye sits at the origin and the scale is km per parsec, so the disc's centre comes
        // back in km along -z.
        EXPECT_NEAR(hidden->centre.z, -c.distanceKm, 1e-6 * c.distanceKm) << c.what;
        EXPECT_NEAR(hidden->radius / hidden->centre.length(), c.sine, 1e-9) << c.what;
    }
    // Puts back the mode and the display flag changed by the last cases, so the comparison of two
    // planets starts from the defaults.
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_VISIBLE, true);

    // Of two, the one that hides more.
    planets.bodies[2].position = at(10000.0);
    planets.covers[2] = { 6000.0, 6400.0 };
    // Mars is 20,000·|(0,0.2,-1)| ≈ 20,396 km away. A cover of 3,000 gives a sine of about 0.147,
    // less than the Earth's 0.6, so the Earth's disc is kept.
    planets.bodies[3].position = Vector3d(0.0, 0.2, -1.0) * (20000.0 * double(INV_PC_KM));
    planets.covers[3] = { 3000.0, 3000.0 };
    std::optional<EyeSphere> hidden = sphereHidingTheFarPass(ctx, nearVolume);
    ASSERT_TRUE(hidden);
    // The 0.01 km tolerance absorbs the float km-per-parsec constant used in the conversions.
    EXPECT_NEAR(hidden->radius, 6000.0, 0.01) << "float km per parsec";
    // A cover of 15,000 gives a sine of about 0.735, more than 0.6, so Mars now hides more and its
    // radius is returned.
    planets.covers[3] = { 15000.0, 15000.0 };
    hidden = sphereHidingTheFarPass(ctx, nearVolume);
    ASSERT_TRUE(hidden);
    EXPECT_NEAR(hidden->radius, 15000.0, 0.01);
}

TEST_F(SceneObjectsTest, PlacementFactorOfEachPass)
{
    // The far pass's far plane is FarZ, read from the screen geometry.
    const float farZ = screenConfig().geometry().farZ;
    planets.bodies[4].position = Vector3d(0, 0, -10.0 * farZ);
    registerSceneObject(ObjectRef(OBJECT_PLANET, 4));

    // The far pass caps the distance at 0.8 FarZ. A body at 10 FarZ gets g = 0.8 / 10 = 0.08, and
    // `placed` keeps its direction.
    drawSceneObjects(straightContext(1.0, Vector3d(), 1.0f, farZ, false)); // far pass
    ASSERT_EQ(drawLog().size(), 1u);
    EXPECT_NEAR(drawLog()[0].g, 0.08, 1e-12);
    EXPECT_NEAR(drawLog()[0].placed.z, -0.8 * farZ, 1e-3) << "0.8 FarZ from the eye, in its own direction";

    drawLog().clear();
    // The near pass uses the true distance, and this volume ends at 25,000, so the body is culled
    // before any drawer runs.
    drawSceneObjects(straightContext(1.0, Vector3d(), 30.0f, 25000.0f, true)); // near pass
    EXPECT_TRUE(drawLog().empty()) << "culled by the near pass's far plane";

    // Within 0.8 FarZ the far pass draws at the true distance.
    drawLog().clear();
    // At 0.5 FarZ, which is below the 0.8 FarZ cap, the factor stays 1.
    planets.bodies[4].position = Vector3d(0, 0, -0.5 * farZ);
    drawSceneObjects(straightContext(1.0, Vector3d(), 1.0f, farZ, false));
    ASSERT_EQ(drawLog().size(), 1u);
    EXPECT_EQ(drawLog()[0].g, 1.0);

    // On the ground every object lies 1.0023 parsecs from the eye.
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    // A new list with the planetarium mode on. The two bodies are about 40.1 and 0.27 away, yet
    // both must land at the same fixed length.
    clearSceneObjects();
    planets.bodies[4].position = Vector3d(0, 3, -40);
    planets.bodies[5].position = Vector3d(0.1, 0, -0.25);
    registerSceneObject(ObjectRef(OBJECT_PLANET, 4));
    registerSceneObject(ObjectRef(OBJECT_PLANET, 5));
    drawLog().clear();
    drawSceneObjects(straightContext(1.0, Vector3d(), 0.01f, 1e6f, false));
    ASSERT_EQ(drawLog().size(), 2u);
    for (const DrawRecord& r : drawLog())
        EXPECT_NEAR(r.placed.length(), 1.0023, 1e-12) << r.what;

    // An object at the eye has no direction: nothing is drawn.
    EXPECT_EQ(
        ObjectRef(OBJECT_PLANET, 4).placementFactor(straightContext(1, {}, 1, 2, false), Vector3d()), 0.0);
}

TEST_F(SceneObjectsTest, VisibilityFollowsTheDisplayBytes)
{
    // Only satellite 1 is marked, so satellite 0 shows the difference the selected-only bit makes.
    satellites.bodies[1].visible = true;
    // The second minor-body record sets its last field, and the cases expect that body to follow
    // the TNO byte (class 3) instead of the asteroid byte (class 2).
    minorBodies.records = { { 1, false, {} }, { 136199, true, {}, true } };
    comets.records = { { 0, false, {} } };
    addMarker(Vector3d(1, 0, 0), MARKER_ASTEROIDS);
    struct Case {
        const char* what;
        std::array<uint8_t, 5> bytes;
        bool oort;
        uint8_t scales;
        ObjectRef ref;
        bool drawn, label, orbit;
    };
    // By the cases, bit 0 hides (102 vs 103), bit 1 removes labels (101, 13), bit 2 removes orbits
    // (11), and bit 3 limits satellites to marked ones (15 vs 7). For planets bit 3 is ignored
    // (111).
    const std::array<uint8_t, 5> start { 103, 15, 15, 15, 15 };
    // Each row gives the five class bytes, the Oort-cloud switch, the scale-grid value, the
    // object, and the expected drawn, label and orbit results.
    const Case cases[] = {
        { "planet", start, true, 1, ObjectRef(OBJECT_PLANET, 2), true, true, true },
        { "planet, selected only ignored", { 111, 15, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_PLANET, 2),
            true, true, true },
        { "planet without labels", { 101, 15, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_PLANET, 2), true, false,
            true },
        { "planet hidden", { 102, 15, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_PLANET, 2), false, false,
            false },
        { "ninth planet follows TNOs", { 0, 15, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_PLANET, 8), true,
            true, true },
        { "ninth planet, TNOs hidden", { 103, 15, 15, 0, 15 }, true, 1, ObjectRef(OBJECT_PLANET, 8), false,
            false, false },
        { "ninth planet, TNO orbits off", { 103, 15, 15, 11, 15 }, true, 1, ObjectRef(OBJECT_PLANET, 8), true,
            true, false },
        { "satellite not marked, selected only", start, true, 1, ObjectRef(OBJECT_SATELLITE, 0), true, false,
            false },
        { "satellite marked, selected only", start, true, 1, ObjectRef(OBJECT_SATELLITE, 1), true, true,
            true },
        { "satellite not marked, all shown", { 103, 7, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_SATELLITE, 0),
            true, true, true },
        { "satellite labels off", { 103, 13, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_SATELLITE, 1), true,
            false, true },
        { "asteroid", { 103, 15, 7, 0, 15 }, true, 1, ObjectRef(OBJECT_MINOR_BODY, 0), true, true, true },
        { "TNO body follows TNOs", { 103, 15, 0, 15, 15 }, true, 1, ObjectRef(OBJECT_MINOR_BODY, 1), true,
            true, true },
        { "TNO body, TNOs hidden", { 103, 15, 15, 0, 15 }, true, 1, ObjectRef(OBJECT_MINOR_BODY, 1), false,
            false, false },
        { "comet not marked", start, true, 1, ObjectRef(OBJECT_COMET, 0), true, false, false },
        { "comet visible only", { 103, 15, 15, 15, 1 }, true, 1, ObjectRef(OBJECT_COMET, 0), true, false,
            false },
        { "Sun", start, true, 1, ObjectRef(OBJECT_SUN, 0), true, true, true },
        { "Sun, planet labels off", { 101, 15, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_SUN, 0), true, false,
            true },
        { "Oort cloud", start, true, 1, ObjectRef(OBJECT_OORT_CLOUD, 0), true, true, true },
        { "Oort cloud off", start, false, 1, ObjectRef(OBJECT_OORT_CLOUD, 0), false, false, true },
        { "Oort cloud, planet labels off", { 101, 15, 15, 15, 15 }, true, 1, ObjectRef(OBJECT_OORT_CLOUD, 0),
            true, false, true },
        { "marker", start, true, 1, ObjectRef(OBJECT_MARKER, 0), true, true, true },
        { "marker, asteroid labels off", { 103, 15, 13, 15, 15 }, true, 1, ObjectRef(OBJECT_MARKER, 0), true,
            false, true },
        { "scale 20, squares", start, true, 2, ObjectRef(OBJECT_SCALE, 20), false, true, true },
        { "scale 5, squares only", start, true, 2, ObjectRef(OBJECT_SCALE, 5), false, false, false },
        { "scale 5, circles", start, true, 1, ObjectRef(OBJECT_SCALE, 5), false, true, true },
        { "star", { 0, 0, 0, 0, 0 }, false, 0, ObjectRef(OBJECT_STAR, 0), true, true, true },
    };
    for (const Case& c : cases) {
        // The bytes are written straight into the state, bypassing the setters, so nothing is
        // mirrored.
        for (int k = 0; k < DISPLAY_CLASS_COUNT; ++k)
            sceneState().displayFlags[k] = c.bytes[k];
        // The Oort cloud's own switch decides whether it is drawn, while its label follows the
        // planet byte.
        sceneState().oortCloudVisible = c.oort;
        sceneState().scaleGrids = c.scales;
        EXPECT_EQ(c.ref.isDrawn(), c.drawn) << c.what;
        EXPECT_EQ(c.ref.isLabelVisible(), c.label) << c.what;
        EXPECT_EQ(c.ref.isOrbitVisible(), c.orbit) << c.what;
    }
}

TEST_F(SceneObjectsTest, TheSceneResetStartsWithTheStartUpDisplayBytes)
{
    // The reset's display bytes must match the start-up ones exactly, so both are compared after
    // clearing the array in between.
    resetSceneState();
    const auto reset = sceneState().displayFlags;
    sceneState().displayFlags = {};
    initDisplayFlags();
    EXPECT_EQ(reset, sceneState().displayFlags);
    EXPECT_EQ(reset[DISPLAY_CLASS_PLANETS], 0x67) << "planets with clouds and city lights";
    EXPECT_EQ(reset[DISPLAY_CLASS_COMETS], 0x0F);
}

TEST_F(SceneObjectsTest, CullingRadiusPerType)
{
    // Multiplying by this converts km to parsecs, the unit of the radii.
    const double km = double(INV_PC_KM);
    // By the cases, the first factor scales the Moon (×500) and the second scales the Sun (×3).
    sceneServices().bodies->setPlanetScale({ 500.0f, 3.0f, 20.0f, 1.0f });
    const int label = addNameLabel("Mars", ObjectRef(OBJECT_PLANET, 3), 0, 1, 2.0f, 0);
    // The eye sits 4 AU off the x axis, 10 parsecs back.
    const RenderContext ctx = straightContext(1.0, Vector3d(4 * double(AU_PC), 0, 10), 1, 100, false);
    const ScreenGeometry& screen = screenConfig().geometry();
    struct Case {
        ObjectRef ref;
        double radius;
    };
    const Case cases[] = {
        { ObjectRef(OBJECT_SUN, 0), 5 * 696000.0 * km * 3.0 },
        { ObjectRef(OBJECT_PLANET, 3), 4000.0 * km * 2.0 },
        { ObjectRef(OBJECT_SATELLITE, 0), 1737.0 * km * 500.0 }, // the Moon follows the planet size
        { ObjectRef(OBJECT_SATELLITE, 1), 11.0 * km },
        { ObjectRef(OBJECT_MINOR_BODY, 0), 1000.0 * km },
        { ObjectRef(OBJECT_COMET, 0), 1000.0 * km },
        { ObjectRef(OBJECT_STAR, 0), 100.0 * km },
        { ObjectRef(OBJECT_OORT_CLOUD, 0), 1.0 },
        { ObjectRef(OBJECT_NAME_LABEL, label), 10.0 * 2.0 / screen.screenZ * screen.screenW / 180.0 * 4.0 },
        { ObjectRef(42, 0), 100.0 * km },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.ref.boundingRadius(ctx), c.radius, c.radius * 1e-6) << c.ref.type;
    EXPECT_EQ(ObjectRef(42, 0).position(), Vector3d());
}

TEST_F(SceneObjectsTest, SceneTimeMovesTheBodiesThenTheCameraTarget)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    // The registry is built first so that "Planet.Earth" can be resolved as a target.
    TargetRegistry::instance().build();
    ASSERT_TRUE(cameraTarget().setTarget("Planet.Earth"));
    // The bodies are moved to the new time, which the fake logs, before the target's position is
    // read.
    setSceneTime(2451546.0, false);
    EXPECT_EQ(movingBodies.calls.back(), "time 2451546");
    // At JD 2451546 the fake Earth lies at (3 AU, 1 AU, 0). At 2451547 it lies at (3 AU, 2 AU, 0).
    const Vector3d moved(3 * double(AU_PC), double(AU_PC), 0);
    EXPECT_EQ(cameraTarget().targetPosition, moved) << "the target was read after the bodies moved";

    // The clock's pending time reaches the target through the same road.
    setPendingTime(2451547.0);
    // A time set on the clock only takes effect when applied, and it then takes the same route as
    // setSceneTime.
    applyPendingTime();
    EXPECT_EQ(cameraTarget().targetPosition, Vector3d(3 * double(AU_PC), 2 * double(AU_PC), 0));
    EXPECT_EQ(cameraTarget().lookPosition, cameraTarget().targetPosition)
        << "a planet on the ground: its centre";
}

} // namespace
