// Vectors, matrices and quaternions.

#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

void expectNear(const Vector3d& actual, const Vector3d& expected, double tol, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

void expectNear(const Matrix3d& actual, const Matrix3d& expected, double tol, const char* what = "")
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tol) << what << " element " << i;
}

void expectNear(const Quaterniond& a, const Quaterniond& b, double tol, const char* what = "")
{
    EXPECT_NEAR(a.w, b.w, tol) << what;
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The rotation that q applies to v, computed as q v q*.
Vector3d rotateByProduct(const Quaterniond& q, const Vector3d& v)
{
    const Quaterniond r = q.multiply(Quaterniond(0, v.x, v.y, v.z)).multiply(q.conjugate());
    return { r.x, r.y, r.z };
}

} // namespace

TEST(Vector3, ArithmeticAndProducts)
{
    const Vector3d a(1, 2, 3), b(-4, 5, 0.5);
    EXPECT_EQ(a + b, Vector3d(-3, 7, 3.5));
    EXPECT_EQ(a - b, Vector3d(5, -3, 2.5));
    EXPECT_EQ(-a, Vector3d(-1, -2, -3));
    EXPECT_EQ(a * 2.0, Vector3d(2, 4, 6));
    EXPECT_EQ(2.0 * a, Vector3d(2, 4, 6));
    EXPECT_DOUBLE_EQ(a.dot(b), -4 + 10 + 1.5);
    // Right-handed: x cross y = z, and a cross b is perpendicular to both.
    EXPECT_EQ(Vector3d(1, 0, 0).cross(Vector3d(0, 1, 0)), Vector3d(0, 0, 1));
    EXPECT_DOUBLE_EQ(cross(a, b).dot(a), 0.0);
    EXPECT_DOUBLE_EQ(cross(a, b).dot(b), 0.0);
    EXPECT_EQ(Vector3f(1, 2, 3).cwiseProduct(Vector3f(2, 3, 4)), Vector3f(2, 6, 12));

    Vector3d c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= 4.0;
    c /= 4.0;
    expectNear(c, b, 1e-15);
    expectNear(a / 4.0, Vector3d(0.25, 0.5, 0.75), 1e-15);

    EXPECT_NEAR(Vector3d(3, 4, 12).normalized().length(), 1.0, 1e-15);
    expectNear(Vector3d(0, 0, -7).normalized(), Vector3d(0, 0, -1), 0);

    const Vector3f narrowed(Vector3d(0.1, 1e40, -2));
    EXPECT_EQ(narrowed.x, 0.1f);
    EXPECT_TRUE(std::isinf(narrowed.y));
    const Vector3i tri(1, 2, 3);
    EXPECT_EQ(tri.c, 3);
}

TEST(Matrix3, LayoutProductsAndTransforms)
{
    const Matrix3d m(1, 2, 3, 4, 5, 6, 7, 8, 10);
    EXPECT_EQ(m(1, 2), 6);
    EXPECT_EQ(m.row(2), Vector3d(7, 8, 10));
    EXPECT_EQ(m.column(0), Vector3d(1, 4, 7));
    EXPECT_EQ(m.transform(Vector3d(1, 0, -1)), Vector3d(-2, -2, -3));
    EXPECT_EQ(m.transposed(), Matrix3d(1, 4, 7, 2, 5, 8, 3, 6, 10));
    EXPECT_EQ(m.multiply(Matrix3d::identity()), m);
    // (1 2 3; 4 5 6; 7 8 10) x (0 1 0; 1 0 0; 0 0 2): columns exchanged, the third doubled.
    EXPECT_EQ(m.multiply(Matrix3d(0, 1, 0, 1, 0, 0, 0, 0, 2)), Matrix3d(2, 1, 6, 5, 4, 12, 8, 7, 20));
    EXPECT_EQ(m.negate(), Matrix3d(-1, -2, -3, -4, -5, -6, -7, -8, -10));
    Matrix3d s = m;
    s.scale(0.5);
    EXPECT_EQ(s(2, 2), 5);

    // Columns from Vector3f, widened.
    const Matrix3d cols(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    EXPECT_EQ(cols, Matrix3d(1, 4, 7, 2, 5, 8, 3, 6, 9));
    const Matrix3f f(0, -1, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(f.transform(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
}

TEST(RotationMatrices, AgreeWithEachOther)
{
    const double a = 0.7;
    // About x, the three forms agree.
    expectNear(axisAngleMatrix(a, { 1, 0, 0 }), rotationMatrixXRadians(a), 1e-15);
    expectNear(rotationMatrixX(a * 180 / std::numbers::pi), rotationMatrixXRadians(a), 1e-15);
    // Positive angles turn counter-clockwise: +y goes towards +z.
    expectNear(rotationMatrixX(90).transform({ 0, 1, 0 }), { 0, 0, 1 }, 1e-15);
    expectNear(axisAngleMatrix(std::numbers::pi / 2, { 0, 0, 1 }).transform({ 1, 0, 0 }), { 0, 1, 0 }, 1e-15);
    // The quaternion of an axis and angle turns the same way as the matrix of that axis and angle.
    const Vector3d axis = Vector3d(0.2, -0.6, 0.7).normalized();
    for (double angle : { -2.9, 0.3, 1.3 })
        expectNear(Quaterniond::fromAxisAngle(angle, axis).toMatrix(), axisAngleMatrix(angle, axis), 1e-15);

    // orbitRotation = Rz(node) Rx(i) Rz(w).
    const double node = 1.1, inc = 0.4, peri = -2.3;
    const Matrix3d expected = axisAngleMatrix(node, { 0, 0, 1 })
                                  .multiply(rotationMatrixXRadians(inc))
                                  .multiply(axisAngleMatrix(peri, { 0, 0, 1 }));
    expectNear(orbitRotation(node, inc, peri), expected, 1e-15);
    expectNear(orbitRotationDegrees(30, 60, 90),
        orbitRotation(std::numbers::pi / 6, std::numbers::pi / 3, std::numbers::pi / 2), 1e-15);
    // The ascending node lies on the +x axis turned by node in the reference plane.
    const Matrix3d o = orbitRotation(node, inc, 0);
    expectNear(o.transform({ 1, 0, 0 }), { std::cos(node), std::sin(node), 0 }, 1e-15);
}

TEST(MatrixStretch, LeastAndMostOfAModelview)
{
    // A turn times a uniform scale stretches every length alike; squeezed across the view (eye x
    // and y) it stretches from the squeezed scale to the full one, whatever the turn; a singular
    // matrix has least 0.
    const Matrix3d turn = axisAngleMatrix(0.7, Vector3d(1, 2, 3).normalized());
    struct Case {
        double across, along, least, most;
    };
    for (const Case& c : { Case { 2.5, 2.5, 2.5, 2.5 }, Case { 0.5, 3.0, 0.5, 3.0 },
             Case { 4.0, 1.0, 1.0, 4.0 }, Case { 0.0, 1.0, 0.0, 1.0 } }) {
        double m[16] = { 0 };
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                m[col * 4 + row] = turn(row, col) * (row < 2 ? c.across : c.along);
        m[12] = 5.0;
        m[15] = 1.0;
        const MatrixStretch s = matrixStretch(m);
        // (A zero singular value comes out as the root of a rounding error.)
        EXPECT_NEAR(s.least, c.least, 1e-7) << c.across << " " << c.along;
        EXPECT_NEAR(s.most, c.most, 1e-7) << c.across << " " << c.along;
    }
}

TEST(Quaternion, ProductConjugateInverse)
{
    const Quaternionf p(1, 2, 3, 4), q(-0.5f, 0.25f, 2, -1);
    // Hamilton product written out: i j = k, j i = -k.
    const Quaternionf i(0, 1, 0, 0), j(0, 0, 1, 0), k(0, 0, 0, 1);
    EXPECT_EQ(i.multiply(j), k);
    EXPECT_EQ(j.multiply(i), Quaternionf(0, 0, 0, -1));
    EXPECT_EQ(p * q, p.multiply(q));
    EXPECT_FLOAT_EQ(p.norm(), std::sqrt(30.0f));
    EXPECT_EQ(p.conjugate(), Quaternionf(1, -2, -3, -4));
    EXPECT_EQ(p.divide(2), Quaternionf(0.5f, 1, 1.5f, 2));

    // inverse uses the squared norm, so q q^-1 is the identity for a non-unit q.
    for (const Quaternionf& r : { p, q }) {
        const Quaternionf id = r.multiply(r.inverse());
        EXPECT_NEAR(id.w, 1, 1e-6);
        EXPECT_NEAR(id.x, 0, 1e-6);
        EXPECT_NEAR(id.y, 0, 1e-6);
        EXPECT_NEAR(id.z, 0, 1e-6);
    }

    Quaternionf n = p;
    n.normalize();
    EXPECT_NEAR(n.norm(), 1, 1e-6);
    EXPECT_FLOAT_EQ(n.w, 1 / std::sqrt(30.0f));
}

TEST(Quaternion, MatricesAndAxes)
{
    const Quaterniond q = Quaterniond(0.3, -0.5, 0.2, 0.7).normalized();
    const Vector3d v(0.4, -1.2, 2.0);
    // toMatrix is the rotation q v q*.
    expectNear(q.toMatrix().transform(v), rotateByProduct(q, v), 1e-14);

    // toMatrix4 normalises its copy; storage order is the row-major rotation.
    const Quaternionf qf(2, 0.5f, -1, 3);
    const Matrix4f m4 = qf.toMatrix4();
    const Matrix4f m4n = qf.normalized().toMatrix4();
    const Matrix3f r = qf.normalized().toMatrix();
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(m4[k], m4n[k], 1e-6) << k;
    EXPECT_NEAR(m4[1], r(0, 1), 1e-6);
    EXPECT_NEAR(m4[4], r(1, 0), 1e-6);
    EXPECT_EQ(m4[3], 0.0f);
    EXPECT_EQ(m4[12], 0.0f);
    EXPECT_EQ(m4[15], 1.0f);

    // toAxes: right, up, forward = columns 0, 1 and -2 of the rotation.
    const auto axes = q.toAxes();
    const Matrix3d mq = q.toMatrix();
    expectNear(axes.right, mq.column(0), 1e-15);
    expectNear(axes.up, mq.column(1), 1e-15);
    expectNear(axes.forward, -mq.column(2), 1e-15);
    // and fromAxes is its inverse (fromAxes keeps w >= 0, so compare up to sign).
    Quaterniond back = Quaterniond::fromAxes(axes.forward, axes.up);
    if (q.w < 0)
        back = Quaterniond(-back.w, -back.x, -back.y, -back.z);
    expectNear(back, q, 1e-12);

    const Quaterniond a(1.0, 2e-7, 0, 0), b(1.0, 0, 0, 0);
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(Quaterniond(1.0, 0.5e-7, -0.9e-7, 0).equals(b));
    EXPECT_EQ(Quaterniond(Quaternionf(0.5f, 0.25f, -1, 2)), Quaterniond(0.5, 0.25, -1, 2));
}

TEST(Quaternion, FromAxesBranches)
{
    // Published edge cases: looking down -z with +y up is the identity; looking down +z is a
    // half turn about y with y = +1.
    expectNear(Quaterniond::fromAxes({ 0, 0, -1 }, { 0, 1, 0 }), Quaterniond(1, 0, 0, 0), 0);
    expectNear(Quaterniond::fromAxes({ 0, 0, 1 }, { 0, 1, 0 }), Quaterniond(0, 0, 1, 0), 0);

    // One frame per branch of the trace test (w, x, y and z largest); each must rebuild the
    // frame it came from and keep w >= 0.
    struct Case {
        const char* name;
        Vector3d forward, up;
    } cases[] = {
        { "w", { 0, 0, -1 }, { 0, 1, 0 } },
        { "x", { 0, 0, 1 }, { 0, -1, 0 } }, // half turn about x
        { "y", { 0, 0, 1 }, { 0, 1, 0 } }, // half turn about y
        { "z", { 0, 0, -1 }, { 0, -1, 0 } }, // half turn about z
        { "x tilted", Vector3d(0.1, 0.2, 1).normalized(), Vector3d(0, -1, 0.2).normalized() },
        { "z tilted", Vector3d(0.3, 0, -1).normalized(), Vector3d(0.1, -1, 0).normalized() },
    };
    for (const Case& c : cases) {
        // Make up exactly perpendicular to forward.
        const Vector3d up = (c.up - c.forward * c.forward.dot(c.up)).normalized();
        const Quaterniond q = Quaterniond::fromAxes(c.forward, up);
        EXPECT_GE(q.w, 0) << c.name;
        EXPECT_NEAR(q.norm(), 1, 1e-12) << c.name;
        const auto axes = q.toAxes();
        expectNear(axes.forward, c.forward, 1e-12, c.name);
        expectNear(axes.up, up, 1e-12, c.name);
        // Float version does the same.
        const Quaternionf qf = Quaternionf::fromAxes(Vector3f(c.forward), Vector3f(up));
        expectNear(Quaterniond(qf), q, 1e-6, c.name);
    }
}

TEST(Quaternion, FromMatrixAddsHalfTurnAboutX)
{
    const Matrix3d m = orbitRotation(0.4, 1.0, -0.3);
    const Quaterniond q = Quaterniond::fromMatrix(m);
    // The result is m followed by a half turn about its own x axis.
    const Matrix3d expected = m.multiply(rotationMatrixX(180));
    expectNear(q.toMatrix(), expected, 1e-12);
    expectNear(Quaterniond::fromMatrix(Matrix3d::identity()), Quaterniond(0, 1, 0, 0), 1e-15);
}

TEST(Quaternion, RotationBetween)
{
    const Vector3f a = Vector3f(1, 2, -0.5f).normalized();
    const Vector3f b = Vector3f(-0.3f, 0.1f, 1).normalized();
    const Quaternionf q = Quaternionf::rotationBetween(a, b);
    const Vector3f turned = q.toMatrix().transform(a);
    EXPECT_NEAR(turned.x, b.x, 1e-6);
    EXPECT_NEAR(turned.y, b.y, 1e-6);
    EXPECT_NEAR(turned.z, b.z, 1e-6);

    EXPECT_EQ(Quaternionf::rotationBetween(a, a), Quaternionf());
    // Opposite vectors: a half turn about some axis perpendicular to a, mapping a to -a.
    for (const Vector3f& v : { Vector3f(1, 0, 0), Vector3f(0, 0, 1), a }) {
        const Quaternionf h = Quaternionf::rotationBetween(v, -v);
        EXPECT_EQ(h.w, 0);
        EXPECT_NEAR(h.norm(), 1, 1e-6);
        EXPECT_NEAR(Vector3f(h.x, h.y, h.z).dot(v), 0, 1e-6);
        const Vector3f flipped = h.toMatrix().transform(v);
        EXPECT_NEAR((flipped + v).length(), 0, 1e-6);
    }
}
