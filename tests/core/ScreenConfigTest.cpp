#include <core/model/FadeFunctions.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Viewpoint.h>
#include <foundation/Billboard.h>

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

void expectVector(const Vector3d& actual, const Vector3d& expected, const char* what, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

void expectFrustum(const Frustum& f, float l, float r, float b, float t, float n, float fa, const char* what)
{
    EXPECT_NEAR(f.left, l, 1e-3f * std::max(1.0f, std::abs(l))) << what << " left";
    EXPECT_NEAR(f.right, r, 1e-3f * std::max(1.0f, std::abs(r))) << what << " right";
    EXPECT_NEAR(f.bottom, b, 1e-3f * std::max(1.0f, std::abs(b))) << what << " bottom";
    EXPECT_NEAR(f.top, t, 1e-3f * std::max(1.0f, std::abs(t))) << what << " top";
    EXPECT_FLOAT_EQ(f.near, n) << what << " near";
    EXPECT_FLOAT_EQ(f.far, fa) << what << " far";
}

void expectQuaternion(const Quaterniond& a, const Quaterniond& b, const char* what)
{
    // q and -q are the same rotation.
    const double sign = (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z) < 0 ? -1.0 : 1.0;
    EXPECT_NEAR(a.w, sign * b.w, 1e-6) << what;
    EXPECT_NEAR(a.x, sign * b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, sign * b.y, 1e-6) << what;
    EXPECT_NEAR(a.z, sign * b.z, 1e-6) << what;
}

bool finiteMatrix(const double* m)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i]))
            return false;
    return true;
}

// A screen 100 wide at 200 from the eye: the near volume of a square viewport spans
// +-25 x near / 200 ... hand-computed values below use these numbers.
ScreenGeometry testGeometry()
{
    ScreenGeometry g;
    g.screenZ = 200.0f;
    g.screenW = 100.0f;
    g.nearZ = 30.0f;
    g.midZ = 25000.0f;
    g.farZ = 2e8f;
    return g;
}

TEST(ScreenConfig, DefaultPoseIsOneCentredScreen)
{
    ScreenPoseSetting published;
    published.viewUp = { 5, 5, 5 };
    ScreenConfig screen(&published);
    expectQuaternion(screen.screenOrientation(), Quaterniond(), "orientation");
    expectVector(screen.screenPosition(), { 0, 0, 0 }, "position");
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(screen.screenMatrix()[i], i % 5 == 0 ? 1.0 : 0.0) << i;
        EXPECT_DOUBLE_EQ(screen.screenViewMatrix()[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    }
    expectVector(screen.eyeAxis(), { 1, 0, 0 }, "eye axis");
    expectVector(published.viewUp, { 0, 1, 0 }, "published up");
    expectVector(published.eyeOffsetNegated, { 0, 0, 0 }, "published offset");
    EXPECT_EQ(screen.eyeChannel(), 'C');
    EXPECT_FLOAT_EQ(screen.captureEyeSeparation(), 30.0f);
    EXPECT_FALSE(screen.hasCameraFrustum());
    // Default geometry, square viewport: +-ScreenW/2 scaled by NearZ / ScreenZ = +-15.
    expectFrustum(screen.screenFrustum(100, 100), -15, 15, -15, 15, 30, 25000, "near");
    expectFrustum(screen.farScreenFrustum(100, 100), -12500, 12500, -12500, 12500, 25000, 2e8f, "far");
}

TEST(ScreenConfig, AngledScreenWithEyeOffset)
{
    ScreenPoseSetting published;
    ScreenConfig screen(&published);
    screen.setScreenAngle(30.0, 3.2);
    const double c = std::cos(std::numbers::pi / 6), s = 0.5;
    expectVector(screen.eyeAxis(), { c, 0, s }, "eye axis");
    expectVector(screen.screenPosition(), { 3.2 * c, 0, 3.2 * s }, "position");
    // S carries x onto the eye axis, so R(S^-1) T lies along x.
    expectVector(screen.eyeOffsetNegated(), { 3.2, 0, 0 }, "negated eye offset");
    expectVector(screen.viewUpVector(), { 0, 1, 0 }, "up");
    expectVector(published.eyeOffsetNegated, { 3.2, 0, 0 }, "published");
    // The screen matrix and the screen view matrix are inverses.
    const double* m = screen.screenMatrix();
    const double* v = screen.screenViewMatrix();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += v[k * 4 + row] * m[col * 4 + k];
            EXPECT_NEAR(sum, row == col ? 1.0 : 0.0, 1e-12) << row << "," << col;
        }
}

TEST(ScreenConfig, OffAxisVolumesFollowTheEyeOffset)
{
    ScreenConfig screen;
    screen.setGeometry(testGeometry());
    screen.setEyeOffsetX(10.0f);
    screen.setScreenOffsetX(4.0f);
    // 200 x 100 pixels: the shorter side spans 100, so x spans +-100 and y +-50 at 200; the eye
    // sits 6 right of the screen centre. Near: k = 30 / 200; far: k = 25000 / 200.
    expectFrustum(screen.screenFrustum(200, 100), -15.9f, 14.1f, -7.5f, 7.5f, 30, 25000, "near");
    expectFrustum(screen.farScreenFrustum(200, 100), -13250, 11750, -6250, 6250, 25000, 2e8f, "far");
    // Portrait: y spans the longer side.
    expectFrustum(screen.screenFrustum(100, 200), -8.4f, 6.6f, -15, 15, 30, 25000, "portrait");
}

TEST(ScreenConfig, StereoEyes)
{
    struct Case {
        double angle;
        char channel;
        Vector3d position;
        float eyeOffset;
        float nearLeft; // of a square viewport with the test geometry: 0.15 x (-50 - offset)
    } cases[] = {
        { 0, 'L', { -3.2, 0, 0 }, -3.2f, -7.02f },
        { 0, 'R', { 3.2, 0, 0 }, 3.2f, -7.98f },
        { 0, 'C', { 0, 0, 0 }, 0.0f, -7.5f },
        { 0, 'x', { 0, 0, 0 }, 0.0f, -7.5f },
        { 90, 'R', { 0, 0, 3.2 }, 3.2f, -7.98f },
    };
    for (const Case& c : cases) {
        ScreenPoseSetting published;
        ScreenConfig screen(&published);
        screen.setGeometry(testGeometry());
        screen.setScreenAngle(c.angle, 5.0);
        screen.setStereoEye(6.4f, c.channel);
        const std::string what = std::to_string(c.angle) + " " + c.channel;
        expectVector(screen.screenPosition(), c.position, what.c_str(), 1e-6); // float separation
        EXPECT_FLOAT_EQ(screen.eyeOffsetX(), c.eyeOffset) << what;
        EXPECT_FLOAT_EQ(screen.stereoSeparation(), 6.4f) << what;
        EXPECT_NEAR(screen.screenFrustum(100, 100).left, c.nearLeft, 1e-4f) << what;
        // Only the translation changes: the orientation stays that of the angle.
        expectVector(screen.viewUpVector(), { 0, 1, 0 }, what.c_str());
        expectVector(published.eyeOffsetNegated, screen.eyeOffsetNegated(), what.c_str());
    }
    // A separation that is not a number (a script's 0/0) leaves the eye as it was.
    ScreenConfig screen;
    ASSERT_TRUE(screen.setStereoEye(6.4f, 'R'));
    for (float bad : { NAN, INFINITY }) {
        EXPECT_FALSE(screen.setStereoEye(bad, 'L'));
        EXPECT_FLOAT_EQ(screen.stereoSeparation(), 6.4f);
        EXPECT_FLOAT_EQ(screen.eyeOffsetX(), 3.2f);
        expectVector(screen.screenPosition(), { 3.2, 0, 0 }, "kept", 1e-6);
        EXPECT_TRUE(finiteMatrix(screen.screenViewMatrix()));
    }
}

TEST(ScreenConfig, CameraFileFrustumAndPose)
{
    ScreenConfig screen;
    screen.setScreenAngle(20.0, 4.0);
    screen.setEyeOffsetX(4.0f);
    screen.readCameraConfig("Frustum -1 1 -0.75 0.75 2 0\n", 30, 25000, 2e8f);
    ASSERT_TRUE(screen.hasCameraFrustum());
    expectFrustum(screen.screenFrustum(640, 480), -15, 15, -11.25f, 11.25f, 30, 25000, "near");
    expectFrustum(screen.farScreenFrustum(10, 10), -12500, 12500, -9375, 9375, 25000, 2e8f, "far");
    // The file replaces the pose of Angle and EyeOffset; the eye offset x stays.
    expectQuaternion(screen.screenOrientation(), Quaterniond(), "identity");
    expectVector(screen.screenPosition(), { 0, 0, 0 }, "origin");
    EXPECT_FLOAT_EQ(screen.eyeOffsetX(), 4.0f);
}

TEST(ScreenConfig, CameraFileKeywords)
{
    const double deg = 0.0174532925;
    const Quaterniond rotY = Quaterniond::fromAxisAngle(90 * deg, Vector3d(0, 1, 0));
    const Quaterniond rotX = Quaterniond::fromAxisAngle(90 * deg, Vector3d(1, 0, 0));
    struct Case {
        const char* text;
        Quaterniond orientation;
        Vector3d position;
        bool frustum;
    } cases[] = {
        // Each rotation goes on the left of those before it.
        { "Rotate 90 0 1 0\nRotate 90 1 0 0\n", rotX * rotY, { 0, 0, 0 }, false },
        { "Translate 1 2 3\nTranslate 0.5 0 -1\n", {}, { 50, 0, -100 }, false },
        // Two numbers: the keyword has no effect and "Rotate" is read as the next keyword.
        { "Translate 1 2\nRotate 90 0 1 0\n", rotY, { 0, 0, 0 }, false },
        { "Offset 1 2 3 Scale 2 Lens 5 Translate 0 0 1 junk 7", {}, { 0, 0, 100 }, false },
        { "Rotate 90 0 1 zero Translate 1 1 1", {}, { 100, 100, 100 }, false },
        { "Frustum -1 1 -1 1 0 0", {}, { 0, 0, 0 }, false }, // zero distance: no volume
        { "Frustum -1 1 -1 1 nan 0 Translate 1e50 0 0", {}, { 0, 0, 0 }, false },
        { "Rotate 90 0 0 0", {}, { 0, 0, 0 }, false }, // zero axis leaves (cos 45, 0, 0, 0)
        { "", {}, { 0, 0, 0 }, false },
    };
    for (const Case& c : cases) {
        ScreenConfig screen;
        screen.readCameraConfig(c.text, 30, 25000, 2e8f);
        expectQuaternion(screen.screenOrientation(), c.orientation.normalized(), c.text);
        expectVector(screen.screenPosition(), c.position, c.text, 1e-6);
        EXPECT_EQ(screen.hasCameraFrustum(), c.frustum) << c.text;
        EXPECT_TRUE(finiteMatrix(screen.screenViewMatrix())) << c.text;
    }
    // Rotate by 180 degrees about no axis: a zero quaternion up to rounding, still finite.
    ScreenConfig screen;
    screen.readCameraConfig("Rotate 180 0 0 0", 30, 25000, 2e8f);
    EXPECT_TRUE(finiteMatrix(screen.screenViewMatrix()));
}

TEST(ScreenConfig, ViewRotationFile)
{
    struct Case {
        const char* text;
        bool read;
        Quaterniond expected;
    } cases[] = {
        { "0 0 0 2", true, { 0, 0, 0, 1 } },
        { " 1\n0 0 0 trailing", true, { 1, 0, 0, 0 } },
        { "1 2 3", false, {} },
        { "0 0 0 0", false, {} },
        { "1 x 0 0", false, {} },
    };
    for (const Case& c : cases) {
        ScreenConfig screen;
        EXPECT_EQ(screen.readViewRotation(c.text), c.read) << c.text;
        expectQuaternion(screen.viewRotation(), c.expected, c.text);
    }
    ScreenConfig screen;
    EXPECT_FALSE(screen.readViewRotationFile("/nonexistent/base.cfg"));
}

TEST(ScreenConfig, ZeroScreenDistanceKeepsTheLastFiniteVolume)
{
    ScreenConfig screen;
    const Frustum before = screen.screenFrustum(100, 100);
    ScreenGeometry g = screen.geometry();
    g.screenZ = 0.0f;
    screen.setGeometry(g);
    const Frustum after = screen.screenFrustum(100, 100);
    EXPECT_FLOAT_EQ(after.left, before.left);
    EXPECT_FLOAT_EQ(after.top, before.top);
    // A zero-sized viewport is taken as square.
    g.screenZ = 217.3f;
    screen.setGeometry(g);
    expectFrustum(screen.screenFrustum(0, 0), -15, 15, -15, 15, 30, 25000, "0 x 0");
}

TEST(Viewpoint, AxesFollowTheOrientation)
{
    Viewpoint vp;
    expectVector(vp.forward(), { 0, 0, -1 }, "forward");
    // A quarter turn about +y, given unnormalised.
    const Quaterniond q = Quaterniond::fromAxisAngle(std::numbers::pi / 2, Vector3d(0, 1, 0));
    ASSERT_TRUE(vp.setOrientation({ 3 * q.w, 3 * q.x, 3 * q.y, 3 * q.z }));
    EXPECT_NEAR(vp.orientation().norm(), 1.0, 1e-12);
    const Viewpoint::Axes axes = vp.basis();
    expectVector(axes.forward, { -1, 0, 0 }, "forward");
    expectVector(axes.up, { 0, 1, 0 }, "up");
    expectVector(axes.right, { 0, 0, -1 }, "right");
    vp.placeBehind({ 10, 0, 0 }, 4);
    expectVector(vp.position(), { 14, 0, 0 }, "behind");
    // A degenerate quaternion keeps the pose.
    EXPECT_FALSE(vp.setOrientation({ 0, 0, 0, 0 }));
    EXPECT_FALSE(vp.setOrientation({ NAN, 0, 0, 0 }));
    expectVector(vp.forward(), { -1, 0, 0 }, "kept");
}

TEST(Viewpoint, AnOrientationGivenAsFloatsReadsBackAsTheSameFloats)
{
    // A saved state holds the orientation as floats; set again it must read back unchanged, or
    // saving, restoring and saving again gives another text. Unit quaternions spread over the
    // sphere of turns, rounded to floats as the state text holds them.
    Viewpoint vp;
    int moved = 0;
    for (int i = 0; i < 2000; ++i) {
        const double a = 0.001 * i, b = 0.0137 * i, c = 0.0311 * i;
        const Quaterniond q = Quaterniond::fromAxisAngle(
            a + 0.3, Vector3d(std::cos(b), std::sin(b), std::cos(c)).normalized());
        const float f[4] = { float(q.w), float(q.x), float(q.y), float(q.z) };
        ASSERT_TRUE(vp.setOrientation({ f[0], f[1], f[2], f[3] }));
        const Quaterniond r = vp.orientation();
        moved += float(r.w) != f[0] || float(r.x) != f[1] || float(r.y) != f[2] || float(r.z) != f[3];
    }
    EXPECT_EQ(moved, 0);
}

TEST(FadeFunctions, RatiosAndApparentSize)
{
    struct Case {
        float a, b;
        float byRatio, byInverse;
    } cases[] = {
        { 3, 1, 0.5f, 0 },
        { 0.5f, 1, 0, 0.625f },
        { 0.6f, 1, 0, 0.5f },
        { 6, 1, 1, 0 },
        { 0.1f, 1, 0, 1 },
        { 1, 1, 0, 0 },
        { 5, 1, 1, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fadeByRatio(c.a, c.b), c.byRatio, 1e-6f) << c.a << "/" << c.b;
        EXPECT_NEAR(fadeByInverseRatio(c.a, c.b), c.byInverse, 1e-6f) << c.a << "/" << c.b;
    }
    // s = 2 x 1 / 100 = 0.02 against k = 2 x 0.02 = 0.04: (1/2)^3.
    EXPECT_NEAR(sizeFadeFactor({ 0, 0, 100 }, 1.0, 0.02, 2.0f), 0.125f, 1e-6f);
    EXPECT_FLOAT_EQ(sizeFadeFactor({ 0, 0, 100 }, 1.0, 0.01, 2.0f), 1.0f);
    // Continuous at s = k.
    EXPECT_NEAR(sizeFadeFactor({ 0, 0, 100 }, 1.0, 0.02 * (1 + 1e-9), 1.0f), 1.0f, 1e-6f);
}

} // namespace
