// Billboard matrices (the pure computation; loading into OpenGL is one call on top).

#include <foundation/Billboard.h>
#include <foundation/Matrix.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Frame {
    Vector3d x, y, z;
};

Frame frameOf(const double m[16])
{
    return { { m[0], m[1], m[2] }, { m[4], m[5], m[6] }, { m[8], m[9], m[10] } };
}

void translationMatrix(double m[16], const Vector3d& t)
{
    // Some rotation and scale that the billboard must replace.
    const double start[16] = { 0.3, 0.1, -2, 7, 1, 1, 1, 8, 0.5, -4, 2, 9, t.x, t.y, t.z, 1 };
    for (int i = 0; i < 16; ++i)
        m[i] = start[i];
}

void expectNear(const Vector3d& a, const Vector3d& b, double tol, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

void expectOrthonormal(const Frame& f)
{
    EXPECT_NEAR(f.x.length(), 1, 1e-12);
    EXPECT_NEAR(f.y.length(), 1, 1e-12);
    EXPECT_NEAR(f.z.length(), 1, 1e-12);
    EXPECT_NEAR(f.x.dot(f.y), 0, 1e-12);
    EXPECT_NEAR(f.y.dot(f.z), 0, 1e-12);
    EXPECT_NEAR(f.z.dot(f.x), 0, 1e-12);
    // Right-handed.
    expectNear(f.x.cross(f.y), f.z, 1e-12, "handedness");
}

} // namespace

TEST(Billboard, StraightAheadIsIdentity)
{
    double m[16];
    translationMatrix(m, { 0, 0, -10 });
    const double d = billboardMatrix({ 0, 0, 0 }, m, ScreenPoseSetting {});
    EXPECT_DOUBLE_EQ(d, 10.0);
    const double expected[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1 };
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-15) << i;
}

TEST(Billboard, FacesTheEyeFromAnyPosition)
{
    ScreenPoseSetting pose;
    pose.viewUp = Vector3d(std::sin(0.5), std::cos(0.5), 0); // a screen turned about the view axis
    for (const Vector3d& t : { Vector3d(3, -2, -7), Vector3d(-20, 5, -1), Vector3d(0.1, 8, -0.5) }) {
        double m[16];
        translationMatrix(m, t);
        const double d = billboardMatrix({ 0, 0, 0 }, m, pose);
        EXPECT_NEAR(d, t.length(), 1e-12);
        const Frame f = frameOf(m);
        expectOrthonormal(f);
        // z points from the object to the eye; x is level with the screen's up vector.
        expectNear(f.z, -t.normalized(), 1e-12, "z towards the eye");
        EXPECT_NEAR(f.x.dot(pose.viewUp), 0, 1e-12);
        EXPECT_GT(f.y.dot(pose.viewUp), 0);
        // Translation and the fourth row kept.
        EXPECT_EQ(m[12], t.x);
        EXPECT_EQ(m[14], t.z);
        EXPECT_EQ(m[15], 1.0);
        EXPECT_EQ(m[3], 0.0);
        EXPECT_EQ(m[7], 0.0);
        EXPECT_EQ(m[11], 0.0);
    }
}

// A stereo pair: each eye is displaced along x by T = (+-s, 0, 0) and sees the point P at P - T,
// with eyeOffsetNegated = T. Both eyes must turn the billboard alike, towards the undisplaced
// eye, and report P's distance from it.
TEST(Billboard, BothEyesOfAStereoPairAgree)
{
    const Vector3d p(1.5, -0.5, -4);
    const double s = 0.3;
    double frames[2][16];
    double distances[2];
    int k = 0;
    for (double side : { -1.0, 1.0 }) {
        const Vector3d eye(side * s, 0, 0);
        ScreenPoseSetting pose;
        pose.eyeOffsetNegated = eye;
        translationMatrix(frames[k], p - eye);
        distances[k] = billboardMatrix({ 0, 0, 0 }, frames[k], pose);
        ++k;
    }
    EXPECT_NEAR(distances[0], p.length(), 1e-12);
    EXPECT_NEAR(distances[1], p.length(), 1e-12);
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(frames[0][i], frames[1][i], 1e-12) << i;
    expectNear(frameOf(frames[0]).z, -p.normalized(), 1e-12, "towards the undisplaced eye");
}

// The offset moves the point the billboard turns to, not the reported distance.
TEST(Billboard, OffsetShiftsTheAimPoint)
{
    const Vector3d t(2, 1, -6), offset(0, 0, 3);
    ScreenPoseSetting pose;
    pose.eyeOffsetNegated = Vector3d(0.2, 0, 0);
    double m[16];
    translationMatrix(m, t);
    const double d = billboardMatrix(offset, m, pose);
    EXPECT_NEAR(d, (t + pose.eyeOffsetNegated).length(), 1e-12);
    expectNear(frameOf(m).z, -(t + pose.eyeOffsetNegated - offset).normalized(), 1e-12, "aim");
    expectOrthonormal(frameOf(m));
}

TEST(Billboard, DegenerateDirectionsTakeAnotherAxis)
{
    // Looking straight along the up vector, and a point at the eye itself: a valid frame, no NaN.
    struct Case {
        const char* what;
        Vector3d point;
    };
    const Case cases[]
        = { { "above", { 0, 5, 0 } }, { "below", { 0, -5, 0 } }, { "at the eye", { 0, 0, 0 } } };
    for (const Case& c : cases) {
        double m[16];
        translationMatrix(m, c.point);
        billboardMatrix({ 0, 0, 0 }, m, ScreenPoseSetting {});
        for (int i = 0; i < 16; ++i)
            ASSERT_TRUE(std::isfinite(m[i])) << c.what << " " << i;
        const Frame f = frameOf(m);
        expectOrthonormal(f);
        if (c.point.length() > 0)
            expectNear(f.z, -c.point.normalized(), 1e-12, c.what);
        else
            expectNear(f.z, { 0, 0, 1 }, 1e-12, c.what);
    }
}
