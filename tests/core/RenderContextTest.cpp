#include "SceneTestSupport.h"

#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <core/render/RenderContext.h>
#include <foundation/Units.h>

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

void expectVector(
    const Vector3d& actual, const Vector3d& expected, const std::string& what, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

bool allFinite(const RenderContext& ctx)
{
    for (double v : ctx.viewMatrix.m)
        if (!std::isfinite(v))
            return false;
    const Frustum& f = ctx.frustum;
    return std::isfinite(ctx.viewTranslation.x) && std::isfinite(ctx.viewTranslation.y)
        && std::isfinite(ctx.viewTranslation.z) && std::isfinite(ctx.scale) && std::isfinite(ctx.viewWidth)
        && std::isfinite(ctx.pixelSize) && std::isfinite(f.left) && std::isfinite(f.right)
        && std::isfinite(f.bottom) && std::isfinite(f.top);
}

// A screen 100 wide at 200 from the eye, the camera target shown 400 beyond it; zoom 2 parsecs,
// so 555.55... GL units per parsec.
class RenderContextTest : public ::testing::Test {
protected:
    RenderContextTest()
        : params(screen)
    {
        ScreenGeometry g;
        g.screenZ = 200.0f;
        g.screenW = 100.0f;
        g.objZ = 600.0f;
        screen.setGeometry(g);
        params.reset();
        params.setZoomDistance(2.0);
        view.lookPosition = { 1, 2, 3 };
    }

    RenderContext frame(int width = 640, int height = 480)
    {
        RenderContext ctx;
        setupFrameView(ctx, width, height, view, camera, screen, params);
        return ctx;
    }

    ScreenConfig screen;
    ViewParameters params;
    Viewpoint camera;
    FrameView view;
    const double scale = 100.0 * SCREEN_WIDTH_SCALE / 2.0;
};

TEST_F(RenderContextTest, SpaceModePlacesTheTargetBeyondTheScreen)
{
    const RenderContext ctx = frame();
    EXPECT_DOUBLE_EQ(ctx.scale, scale);
    EXPECT_DOUBLE_EQ(camera.scale(), scale);
    EXPECT_FLOAT_EQ(ctx.viewWidth, 2.0f);
    EXPECT_DOUBLE_EQ(ctx.zoom(), 2.0);
    expectVector(camera.position(), { 1, 2, 3 + 600.0 / scale }, "camera");
    expectVector(ctx.eyePosition(), camera.position(), "eye");
    expectVector(ctx.targetPosition(), { 1, 2, 3 }, "look");
    expectVector(ctx.toEyeSpace(view.lookPosition), { 0, 0, -600 }, "target");
    expectVector(
        ctx.toEyeSpace(view.lookPosition + Vector3d(1, 0, 0)), { scale, 0, -600 }, "one parsec right");
    EXPECT_FLOAT_EQ(ctx.pixelSize, 100.0f / 200.0f / 480.0f);
    EXPECT_FLOAT_EQ(ctx.textScale, 1.4f * 1.2f);
    EXPECT_FLOAT_EQ(ctx.fieldOfViewFactor(), ctx.textScale);
    EXPECT_FLOAT_EQ(ctx.fov, 45.0f);
    EXPECT_FLOAT_EQ(ctx.skyRadius, 1e8f);
    EXPECT_EQ(ctx.language, displayLanguage());
    EXPECT_EQ(ctx.nearPass, 0);
}

TEST_F(RenderContextTest, CameraAndScreenPoses)
{
    const double c30 = std::cos(std::numbers::pi / 6);
    struct Case {
        const char* name;
        double screenAngle;
        double eyeOffset;
        Quaterniond viewRotation;
        Quaterniond cameraOrientation;
        Vector3d worldOffset; // from the look position, parsecs
        Vector3d expected; // eye space, GL units
    };
    const Quaterniond quarterY = Quaterniond::fromAxisAngle(std::numbers::pi / 2, Vector3d(0, 1, 0));
    const Case cases[] = {
        // S is a turn of -30 degrees about y; eye space takes S^-1, a turn of +30.
        { "screen angle", 30, 0, {}, {}, { 0, 0, 0 }, { -300, 0, -600 * c30 } },
        { "screen angle, point right", 30, 0, {}, {}, { 1, 0, 0 },
            { scale * c30 - 300, 0, -scale * 0.5 - 600 * c30 } },
        // The screen sits 3 to the right of the eye: points shift left.
        { "eye offset", 0, 3, {}, {}, { 0, 0, 0 }, { -3, 0, -600 } },
        // A view rotation of a quarter turn about y moves the straight-ahead point to +x.
        { "view rotation", 0, 0, quarterY, {}, { 0, 0, 0 }, { 600, 0, 0 } },
        // The camera looks along -x; its right is -z.
        { "camera turned", 0, 0, {}, quarterY, { 0, 0, 0 }, { 0, 0, -600 } },
        { "camera turned, point right", 0, 0, {}, quarterY, { 0, 0, -1 }, { scale, 0, -600 } },
    };
    for (const Case& c : cases) {
        screen.setScreenAngle(c.screenAngle, c.eyeOffset);
        screen.setViewRotation(c.viewRotation);
        camera.setOrientation(c.cameraOrientation);
        const RenderContext ctx = frame();
        expectVector(ctx.toEyeSpace(view.lookPosition + c.worldOffset), c.expected, c.name, 1e-6);
        const Quaterniond eye = c.cameraOrientation * screen.screenOrientation();
        EXPECT_NEAR(std::abs(ctx.eye.orientation().w * eye.w + ctx.eye.orientation().x * eye.x
                        + ctx.eye.orientation().y * eye.y + ctx.eye.orientation().z * eye.z),
            1.0, 1e-12)
            << c.name;
    }
}

TEST_F(RenderContextTest, NearAndFarPasses)
{
    screen.setEyeOffsetX(6.0f);
    RenderContext ctx = frame(200, 100);
    // The frame is filled with the near volume: 200 x 100 pixels, eye 6 right of the centre.
    EXPECT_NEAR(ctx.frustum.left, -15.9f, 1e-4f);
    EXPECT_FLOAT_EQ(ctx.frustum.far, 25000.0f);
    ctx.useFarFrustum(screen);
    EXPECT_EQ(ctx.nearPass, 0);
    EXPECT_NEAR(ctx.frustum.left, -13250.0f, 1e-2f);
    EXPECT_NEAR(ctx.frustum.right, 11750.0f, 1e-2f);
    EXPECT_FLOAT_EQ(ctx.frustum.near, 25000.0f);
    EXPECT_FLOAT_EQ(ctx.frustum.far, 2e8f);
    ctx.useNearFrustum(screen);
    EXPECT_EQ(ctx.nearPass, 1);
    EXPECT_NEAR(ctx.frustum.right, 14.1f, 1e-4f);
    EXPECT_FLOAT_EQ(ctx.frustum.near, 30.0f);
}

TEST_F(RenderContextTest, PlanetariumModeDrawsTheGroundAtOneKilometre)
{
    view.freeFlight = false;
    view.groundOrientation = Quaterniond::fromAxisAngle(0.3, Vector3d(0, 0, 1));
    for (double zoom : { 1e-6, 2.0, 1e9 }) {
        params.setZoomDistance(zoom);
        const RenderContext ctx = frame();
        EXPECT_FLOAT_EQ(ctx.viewWidth, INV_PC_KM) << zoom;
        EXPECT_DOUBLE_EQ(ctx.scale, 100.0 * SCREEN_WIDTH_SCALE / double(INV_PC_KM)) << zoom;
        expectVector(ctx.cameraPosition(), view.lookPosition, "at the look position");
        EXPECT_NEAR(ctx.camera.orientation().z, view.groundOrientation.z, 1e-12);
        expectVector(ctx.toEyeSpace(view.lookPosition), { 0, 0, 0 }, "origin");
    }
}

TEST(ApproachTilt, BlendOverTheLastRadius)
{
    const double a0 = std::asin(0.501);
    const double dHalf = 1.002 / std::sin(a0 + 0.5 * (std::numbers::pi / 2 - a0)); // x = 0.5
    struct Case {
        double distance;
        double blend;
    } cases[] = {
        { 3.0, 0.0 },
        { 2.0, 0.0 },
        { 1.002, 1.0 },
        { 0.5, 1.0 },
        { dHalf, 0.5 },
        { dHalf * (1 + 1e-9), 0.5 },
        { dHalf * (1 - 1e-9), 0.5 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(approachTiltBlend(c.distance, 1.0), c.blend, 1e-6) << c.distance;
    EXPECT_EQ(approachTiltBlend(0.5, 0.0), 0.0); // no radius, no tilt
}

TEST_F(RenderContextTest, ApproachTiltOnlyDescendingOntoABodyInHorizontalMode)
{
    // Camera 0.5 radii from the centre of a body of radius 1: within 1.002 R the full tilt of
    // altitude + 90 = 112.5 degrees about the camera's right axis (+x).
    const double t = 112.5 * std::numbers::pi / 180;
    const Vector3d tilted { 0, std::sin(t), -std::cos(t) };
    struct Case {
        const char* name;
        bool freeFlight;
        bool surfaceView;
        bool body;
        double distance;
        Vector3d forward;
    } cases[] = {
        { "inside", true, false, true, 0.5, tilted },
        { "at 1.002 R", true, false, true, 1.002, tilted },
        { "at 2 R", true, false, true, 2.0, { 0, 0, -1 } },
        { "surface view", true, true, true, 0.5, { 0, 0, -1 } },
        { "not a body", true, false, false, 0.5, { 0, 0, -1 } },
        { "planetarium", false, false, true, 0.5, { 0, 0, -1 } },
    };
    for (const Case& c : cases) {
        Viewpoint cam;
        cam.setPosition({ 0, 0, c.distance });
        cam.setScale(1.0);
        view.freeFlight = c.freeFlight;
        view.surfaceView = c.surfaceView;
        view.targetIsBody = c.body;
        view.apparentRadius = 1.0;
        view.targetPosition = { 0, 0, 0 };
        RenderContext ctx;
        renderFrameContext(ctx, cam, 640, 480, view, screen, params);
        expectVector(ctx.camera.forward(), c.forward, c.name, 1e-9);
        expectVector(ctx.eye.forward(), c.forward, c.name, 1e-9);
    }
}

TEST_F(RenderContextTest, DegenerateSizesKeepTheLastValidValues)
{
    const RenderContext good = frame();
    EXPECT_FALSE(params.setZoomDistance(0.0));
    RenderContext ctx = frame(0, 0);
    EXPECT_TRUE(allFinite(ctx));
    EXPECT_DOUBLE_EQ(ctx.scale, good.scale);
    EXPECT_FLOAT_EQ(ctx.pixelSize, 0.5f); // the shorter side taken as one pixel

    ScreenGeometry g = screen.geometry();
    g.screenW = 0.0f;
    g.screenZ = 0.0f;
    screen.setGeometry(g);
    ctx = frame(640, 480);
    EXPECT_DOUBLE_EQ(ctx.scale, good.scale);
    EXPECT_FLOAT_EQ(ctx.pixelSize, 0.5f); // the last finite value
    EXPECT_TRUE(std::isfinite(ctx.toEyeSpace(view.lookPosition).z));
    ctx.useFarFrustum(screen);
    EXPECT_TRUE(allFinite(ctx));
}

TEST(ViewParameters, StartValuesAndZoom)
{
    ScreenConfig screen;
    ViewParameters params(screen);
    EXPECT_DOUBLE_EQ(params.zoom(), 3.0 * double(AU_PC));
    EXPECT_FLOAT_EQ(params.fieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(params.viewAzimuth(), 180.0f);
    EXPECT_FLOAT_EQ(params.viewAltitude(), 22.5f);
    EXPECT_FLOAT_EQ(params.skyRadius(), 1e8f);

    struct Case {
        double value;
        bool accepted;
        double zoom;
    } cases[] = {
        { 5.0, true, 5.0 },
        { 1e14, true, 2e13 },
        { 0.0, false, 2e13 },
        { -1.0, false, 2e13 },
        { NAN, false, 2e13 },
        { INFINITY, false, 2e13 },
        { 1e-9, true, 1e-9 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(params.setZoomDistance(c.value), c.accepted) << c.value;
        EXPECT_DOUBLE_EQ(params.zoom(), c.zoom) << c.value;
    }

    // The camera target's landing check decides; the flag records that zooming in landed.
    params.setZoomLandingCheck([](double zoom) { return zoom < 1.0; });
    params.setZoomDistance(2.0);
    EXPECT_EQ(params.zoomLanding(), 0);
    params.setZoomDistance(0.5);
    EXPECT_EQ(params.zoomLanding(), 1);
}

TEST(ViewParameters, FieldOfViewMovesTheSky)
{
    ScreenConfig screen; // FarZ 2e8
    ViewParameters params(screen);
    struct Case {
        double fov;
        bool accepted;
        float skyRadius;
        float halfWidth;
    } cases[] = {
        { 45, true, 1e8f, float(2e8 * std::tan(std::numbers::pi / 8)) },
        // Past about 81 degrees the eye stays 0.8 sky radii behind the centre: D = R / 1.8.
        { 90, true, float(1e8 / 1.8), 2e8f },
        { 0, false, float(1e8 / 1.8), 2e8f },
        { NAN, false, float(1e8 / 1.8), 2e8f },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(params.setFieldOfView(c.fov), c.accepted) << c.fov;
        EXPECT_FLOAT_EQ(params.skyRadius(), c.skyRadius) << c.fov;
        EXPECT_FLOAT_EQ(params.skyOffset(), c.skyRadius - 1e8f) << c.fov;
        EXPECT_FLOAT_EQ(params.skyRadiusRatio(), c.skyRadius / 1e8f) << c.fov;
        EXPECT_NEAR(params.screenHalfWidth(), c.halfWidth, c.halfWidth * 1e-6f) << c.fov;
    }
    // The narrower the field, the farther the sphere.
    params.setFieldOfView(20);
    EXPECT_GT(params.skyRadius(), 1e8f);
    EXPECT_FLOAT_EQ(params.skyWidening(), 1.0f);
}

TEST(ViewParameters, EveryFieldShowsItsWidthWithTheEyeInsideTheLandscape)
{
    // The sky point t = fov / 2 from the view's axis, seen from the sky's centre, lies on the
    // screen's edge (tan pi/8 from the axis in the frustum) once the sky is squeezed across the
    // view by the widening; the eye stays within 0.8 sky radii of the centre, inside the
    // landscape's ring (0.9025) and the dome (0.95), at every width up to 180 degrees.
    ScreenConfig screen; // FarZ 2e8
    ViewParameters params(screen);
    const double R = 1e8;
    for (double fov : { 1.0, 20.0, 45.0, 60.0, 80.0, 85.0, 90.0, 100.0, 120.0, 150.0, 170.0, 180.0 }) {
        ASSERT_TRUE(params.setFieldOfView(fov)) << fov;
        const double D = params.skyRadius(), p = -params.skyOffset() / D, k = params.skyWidening();
        EXPECT_LE(p, ViewParameters::kMaxSkyEyeOffset + 1e-6) << fov;
        EXPECT_NEAR(D + p * D, R, D * 1e-6) << fov << ": the view's centre on the sky stays R away";
        const double t = fov * M_PI / 360.0;
        const double edge = D * std::sin(t) / (p * D + D * std::cos(t)) / k;
        EXPECT_NEAR(edge, std::tan(0.39269909262657166), 1e-5) << fov;
        EXPECT_GE(k, 1.0) << fov;
        if (fov <= 80.0) {
            EXPECT_FLOAT_EQ(params.skyWidening(), 1.0f) << fov << ": the frustum alone up to here";
        }
    }
    EXPECT_NEAR(params.skyWidening(), 1.0 / (0.8 * std::tan(0.39269909262657166)), 1e-4) << "at 180";
}

TEST(ViewParameters, TheGroundFrameShowsTheSkyWhereTheSkysFrameDoes)
{
    // Below about 9.5 degrees the ground frame's eye stays 0.8 sky radii ahead of the sky's centre
    // (where the landscape and what lies on the sky as flat facets and lines stand in front of it):
    // a sky point phi from the axis (seen from the centre) shows on the screen within 3 per cent of
    // the field's edge of where the sky's frame shows it, out to the corners of a 16:9 view (2.5
    // times the half-field); matched at the field's edge the two parted by 6 per cent there. From
    // 9.5 degrees up the two frames are one.
    ScreenConfig screen; // FarZ 2e8
    ViewParameters params(screen);
    const double edge = std::tan(0.39269909262657166);
    // The tangent on the screen of the sky point phi from the axis, in a frame of that radius, eye
    // offset behind the centre and widening.
    const auto shown = [](double radius, double offset, double widening, double phi) {
        return radius * std::sin(phi) / (radius * std::cos(phi) - offset) / widening;
    };
    for (double fov : { 9.0, 8.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0, 0.5, 0.1, 0.01 }) {
        ASSERT_TRUE(params.setFieldOfView(fov)) << fov;
        EXPECT_LT(params.groundWidening(), 1.0f) << fov;
        const double theta = fov * M_PI / 360.0;
        double most = 0.0;
        for (int i = 1; i <= 50; ++i) {
            const double phi = 2.5 * theta * i / 50.0;
            most = std::max(most,
                std::abs(shown(params.groundRadius(), params.groundOffset(), params.groundWidening(), phi)
                    - shown(params.skyRadius(), params.skyOffset(), params.skyWidening(), phi)));
        }
        EXPECT_LT(most, 0.03 * edge) << fov;
    }
    for (double fov : { 9.5, 20.0, 45.0, 120.0, 180.0 }) {
        ASSERT_TRUE(params.setFieldOfView(fov)) << fov;
        EXPECT_EQ(params.groundRadius(), params.skyRadius()) << fov;
        EXPECT_EQ(params.groundOffset(), params.skyOffset()) << fov;
        EXPECT_EQ(params.groundWidening(), params.skyWidening()) << fov;
    }
}

TEST(ViewParameters, TheSkysShellsStayAheadOfTheEyeInTheirOrderAtEveryField)
{
    // The Sun's disc (0.92), the dome (0.95), the labels (0.995), the stars (1) and the discs behind
    // them (1.0023), in sky radii at wide fields. At a narrow field the eye stands nearly a sky
    // radius ahead of the sky's centre, so that a shell at 0.95 would lie behind it: each keeps its
    // share of the distance ahead instead, and its order.
    ScreenConfig screen; // FarZ 2e8
    ViewParameters params(screen);
    const double shells[] = { 0.92, 0.95, 0.995, 1.0, 1.0023 };
    for (double fov : { 0.01, 0.1, 1.0, 5.0, 20.0, 45.0, 60.0, 120.0, 180.0 }) {
        SCOPED_TRACE(fov);
        ASSERT_TRUE(params.setFieldOfView(fov));
        // The eye stands the offset from the centre along the view, in sky radii.
        const double eye = double(params.skyOffset()) / double(params.skyRadius());
        double before = 0.0;
        for (double nominal : shells) {
            const double radius = params.skyShellRadius(nominal);
            EXPECT_GT(radius - eye, 0.0) << nominal << ": ahead of the eye";
            EXPECT_GT(radius, before) << nominal;
            before = radius;
            if (fov >= 45.0) {
                EXPECT_DOUBLE_EQ(radius, nominal);
            }
        }
    }
}

TEST(ViewParameters, ScaleFactorsAndPresets)
{
    ScreenConfig screen;
    ScreenGeometry g;
    g.screenW = 100.0f;
    g.screenZ = 200.0f;
    screen.setGeometry(g);
    ViewParameters params(screen);
    params.setZoomDistance(2.0);
    const double perZoom = 100.0 * SCREEN_WIDTH_SCALE / 2.0;
    EXPECT_DOUBLE_EQ(params.scaledScreenWidth(), 100.0 * SCREEN_WIDTH_SCALE);
    EXPECT_DOUBLE_EQ(params.screenWidthPerZoom(), perZoom);
    EXPECT_DOUBLE_EQ(params.screenWidthPerZoom(4.0), perZoom / 2);
    EXPECT_DOUBLE_EQ(params.screenWidthPerZoom(0.0), perZoom);
    EXPECT_DOUBLE_EQ(params.halfScreenPerViewScale(), 1e8 / perZoom);
    EXPECT_FLOAT_EQ(params.pixelSize(640, 480), 0.5f / 480);
    EXPECT_FLOAT_EQ(params.pixelSize(480, 640), 0.5f / 480);

    EXPECT_DOUBLE_EQ(ViewParameters::zoomPresetDistance(0), 1e8 * double(INV_PC_KM));
    EXPECT_DOUBLE_EQ(ViewParameters::zoomPresetDistance(1), 10.0 * double(AU_PC));
    EXPECT_DOUBLE_EQ(ViewParameters::zoomPresetDistance(5), 1e5 * double(AU_PC));
    EXPECT_DOUBLE_EQ(ViewParameters::zoomPresetDistance(6), 10.0 * double(LY_PC));
    EXPECT_DOUBLE_EQ(ViewParameters::zoomPresetDistance(16), 1e11 * double(LY_PC));
    EXPECT_EQ(ViewParameters::zoomPresetDistance(17), 0.0);
}

// The two view commands go through the mirrored setters: the slaves follow.
class ViewCommandTest : public SceneFixture { };

TEST_F(ViewCommandTest, ZoomPresetsAndFieldOfViewReset)
{
    zoomToPreset(6);
    EXPECT_DOUBLE_EQ(viewParameters().zoom(), 10.0 * double(LY_PC));
    EXPECT_EQ(sender.messages, std::vector<std::string>({ "double 0 " + num(10.0 * double(LY_PC)) }));
    zoomToPreset(17);
    zoomToPreset(-1);
    EXPECT_DOUBLE_EQ(viewParameters().zoom(), 10.0 * double(LY_PC));
    EXPECT_EQ(sender.messages.size(), 1u);

    sender.messages.clear();
    viewParameters().setFieldOfView(20.0);
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    resetFieldOfView();
    EXPECT_FLOAT_EQ(viewParameters().fieldOfView(), 20.0f);
    EXPECT_TRUE(sender.messages.empty());
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    resetFieldOfView();
    EXPECT_FLOAT_EQ(viewParameters().fieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(viewParameters().skyRadius(), 1e8f);
    EXPECT_EQ(sender.messages, std::vector<std::string>({ "float 1 45" }));
}

} // namespace
