// Euler-angle conversion.

#include <foundation/Euler.h>
#include <foundation/Matrix.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Same rotation: q and -q are equal as rotations.
void expectSameRotation(const EulerAngles& a, const EulerAngles& b, double tol, const std::string& what)
{
    const double sign = (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) < 0 ? -1.0 : 1.0;
    EXPECT_NEAR(a.x, sign * b.x, tol) << what;
    EXPECT_NEAR(a.y, sign * b.y, tol) << what;
    EXPECT_NEAR(a.z, sign * b.z, tol) << what;
    EXPECT_NEAR(a.w, sign * b.w, tol) << what;
}

Matrix3d rotY(double a)
{
    return axisAngleMatrix(a, { 0, 1, 0 });
}
Matrix3d rotX(double a)
{
    return axisAngleMatrix(a, { 1, 0, 0 });
}
Matrix3d rotZ(double a)
{
    return axisAngleMatrix(a, { 0, 0, 1 });
}

Matrix3d matrixOf(const EulerAngles& q)
{
    return Quaterniond(toQuaternionf(q)).toMatrix();
}

} // namespace

TEST(Euler, CameraDegreesMeaning)
{
    const EulerAngles id = eulerDegreesToQuat({ 0, 0, 0 });
    EXPECT_EQ(id.w, 1.0f);
    EXPECT_EQ(id.x, 0.0f);
    EXPECT_EQ(id.y, 0.0f);
    EXPECT_EQ(id.z, 0.0f);

    // Order 17 with the third angle negated: turn about y by the first angle, then about the new
    // x by the second, then about the new z by minus the third.
    const float a = 35, b = -20, c = 70;
    const Matrix3d expected
        = rotY(a * kPi / 180).multiply(rotX(b * kPi / 180)).multiply(rotZ(-c * kPi / 180));
    const Matrix3d actual = matrixOf(eulerDegreesToQuat({ a, b, c }));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-6) << i;
}

TEST(Euler, WholeTurnsAreRemovedTowardsZero)
{
    struct Row {
        Vector3f a, b;
    } rows[] = {
        { { 370, 0, 0 }, { 10, 0, 0 } },
        { { -370, 0, 0 }, { -10, 0, 0 } },
        { { 0, 370, -730 }, { 0, 10, -10 } },
        { { 725, -365, 1090 }, { 5, -5, 10 } },
    };
    for (const Row& r : rows)
        expectSameRotation(eulerDegreesToQuat(r.a), eulerDegreesToQuat(r.b), 2e-6,
            std::to_string(r.a.x) + "," + std::to_string(r.a.y) + "," + std::to_string(r.a.z));
    // The reduction keeps the sign: -370 becomes -10, whose quaternion has the same sign as that
    // of -10 (not of 350, which is the same rotation with the opposite sign).
    const EulerAngles q = eulerDegreesToQuat({ -370, 0, 0 });
    const EulerAngles r = eulerDegreesToQuat({ -10, 0, 0 });
    EXPECT_NEAR(q.w, r.w, 1e-6);
    EXPECT_GT(q.w, 0);
}

TEST(Euler, DegreesRoundTrip)
{
    for (float a : { -179.0f, -90.0f, -12.5f, 0.0f, 45.0f, 179.0f })
        for (float b : { -89.0f, -30.0f, 0.0f, 60.0f, 89.0f })
            for (float c : { -179.0f, -1.0f, 0.0f, 100.0f, 179.0f }) {
                const Vector3f back = quatToEulerDegrees(eulerDegreesToQuat({ a, b, c }));
                const std::string what
                    = std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
                // Near |b| = 89 the float quaternion loses some precision in a and c.
                const float tol = std::abs(b) > 80 ? 0.05f : 2e-3f;
                EXPECT_NEAR(back.x, a, tol) << what;
                EXPECT_NEAR(back.y, b, 2e-3f) << what;
                EXPECT_NEAR(back.z, c, tol) << what;
            }
}

// Every order code: angles -> quaternion -> angles -> quaternion gives the same rotation.
TEST(Euler, AllOrdersRoundTrip)
{
    const float angles[][3] = { { 0.3f, -0.7f, 1.2f }, { -2.5f, 0.4f, 0.1f }, { 1.0f, 1.2f, -3.0f } };
    for (int first = 0; first < 3; ++first)
        for (int odd = 0; odd < 2; ++odd)
            for (int rep = 0; rep < 2; ++rep)
                for (int rot = 0; rot < 2; ++rot) {
                    const int order = (first << 3) | (odd << 2) | (rep << 1) | rot;
                    for (const auto& a : angles) {
                        const EulerAngles q = eulerToQuat({ a[0], a[1], a[2], float(order) });
                        const EulerAngles e = quatToEuler(q, order);
                        EXPECT_EQ(e.w, float(order));
                        const EulerAngles q2 = eulerToQuat(e);
                        expectSameRotation(q, q2, 1e-5, "order " + std::to_string(order));
                    }
                }
}

// At a middle angle of 90 degrees the first and third axes coincide: one angle is set to zero
// (the first, after the rotating-frame exchange) and the other carries the whole turn.
TEST(Euler, GimbalLock)
{
    const Matrix3d r = rotY(0.5).multiply(rotX(kPi / 2)).multiply(rotZ(0.3));
    double m[4][4] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = r(i, j);
    m[3][3] = 1;
    const EulerAngles e = matrixToEuler(m, kCameraEulerOrder);
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_NEAR(e.y, kPi / 2, 1e-6);
    const Matrix3d back = matrixOf(eulerToQuat(e));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(back.m[i], r.m[i], 1e-6) << i;
}

TEST(Euler, LayoutConversion)
{
    const Quaternionf q(0.5f, 0.1f, 0.2f, 0.3f);
    const EulerAngles e = eulerQuatFrom(q);
    EXPECT_EQ(e.w, 0.5f);
    EXPECT_EQ(e.x, 0.1f);
    EXPECT_EQ(toQuaternionf(e), q);
    // quatToEuler tolerates the zero quaternion (s = 0 gives the identity matrix).
    const EulerAngles z = quatToEuler({ 0, 0, 0, 0 }, kCameraEulerOrder);
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 0.0f);
}
