#pragma once
// 3x3 matrices (row-major: m[0..2] is row 0) and the 4x4 float matrix handed to OpenGL
// (column-major: element k is column k/4, row k%4), plus rotation matrices built from angles.
//
// A matrix M applied to a vector v gives (row0.v, row1.v, row2.v); rotation frames are stored
// with the frame axes in the columns.

#include <foundation/Vector3.h>

#include <cmath>
#include <optional>

template <typename T> struct Matrix3 {
    // Row-major: m00 m01 m02 m10 m11 m12 m20 m21 m22. Identity by default.
    T m[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };

    constexpr Matrix3() = default;
    constexpr Matrix3(T m00, T m01, T m02, T m10, T m11, T m12, T m20, T m21, T m22)
        : m { m00, m01, m02, m10, m11, m12, m20, m21, m22 }
    {
    }
    // From three column vectors (m00 = c0.x, m01 = c1.x, m02 = c2.x, m10 = c0.y, ...), each
    // component converted to T (a Vector3f widens to double for Matrix3d).
    template <typename U>
    constexpr Matrix3(const Vector3<U>& c0, const Vector3<U>& c1, const Vector3<U>& c2)
        : m { T(c0.x), T(c1.x), T(c2.x), T(c0.y), T(c1.y), T(c2.y), T(c0.z), T(c1.z), T(c2.z) }
    {
    }
    template <typename U>
    constexpr explicit Matrix3(const Matrix3<U>& o)
        : m { T(o.m[0]), T(o.m[1]), T(o.m[2]), T(o.m[3]), T(o.m[4]), T(o.m[5]), T(o.m[6]), T(o.m[7]),
            T(o.m[8]) }
    {
    }

    static constexpr Matrix3 identity() { return Matrix3(); }

    constexpr T& operator()(int row, int col) { return m[row * 3 + col]; }
    constexpr T operator()(int row, int col) const { return m[row * 3 + col]; }
    constexpr Vector3<T> row(int r) const { return { m[r * 3], m[r * 3 + 1], m[r * 3 + 2] }; }
    constexpr Vector3<T> column(int c) const { return { m[c], m[3 + c], m[6 + c] }; }

    // this x other (row of this times column of other).
    constexpr Matrix3 multiply(const Matrix3& o) const
    {
        Matrix3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
        return r;
    }
    // this x v.
    constexpr Vector3<T> transform(const Vector3<T>& v) const
    {
        return { m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z };
    }
    constexpr Matrix3 transposed() const { return { m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8] }; }
    // Every element times s, in place.
    constexpr void scale(T s)
    {
        for (T& e : m)
            e *= s;
    }
    // Negated copy.
    constexpr Matrix3 negate() const
    {
        Matrix3 r = *this;
        for (T& e : r.m)
            e = -e;
        return r;
    }

    constexpr Matrix3 operator*(const Matrix3& o) const { return multiply(o); }
    constexpr Vector3<T> operator*(const Vector3<T>& v) const { return transform(v); }
    constexpr bool operator==(const Matrix3& o) const
    {
        for (int i = 0; i < 9; ++i)
            if (m[i] != o.m[i])
                return false;
        return true;
    }
};

using Matrix3d = Matrix3<double>;
using Matrix3f = Matrix3<float>;

// Sixteen floats in OpenGL column-major order; identity by default.
struct Matrix4f {
    float m[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

    static constexpr Matrix4f identity() { return Matrix4f(); }
    constexpr float& operator[](int k) { return m[k]; }
    constexpr float operator[](int k) const { return m[k]; }
    const float* data() const { return m; }
    float* data() { return m; }
};

inline constexpr double kDegreesToRadians = 0.017453292519943295;

// Rotation by `angle` radians about the unit axis.
inline Matrix3d axisAngleMatrix(double angle, const Vector3d& axis)
{
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    return { c + t * x * x, t * x * y - s * z, t * x * z + s * y, //
        t * x * y + s * z, c + t * y * y, t * y * z - s * x, //
        t * x * z - s * y, t * y * z + s * x, c + t * z * z };
}

// Rotation about +x by an angle in radians.
inline Matrix3d rotationMatrixXRadians(double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    return { 1, 0, 0, 0, c, -s, 0, s, c };
}

// Rotation about +x by an angle in degrees.
inline Matrix3d rotationMatrixX(double degrees)
{
    return rotationMatrixXRadians(degrees * kDegreesToRadians);
}

// Orbit plane to reference frame, Rz(node) * Rx(inclination) * Rz(perihelion); radians.
inline Matrix3d orbitRotation(double node, double inclination, double perihelion)
{
    const double cN = std::cos(node), sN = std::sin(node);
    const double ci = std::cos(inclination), si = std::sin(inclination);
    const double cw = std::cos(perihelion), sw = std::sin(perihelion);
    return { cN * cw - sN * ci * sw, -cN * sw - sN * ci * cw, sN * si, //
        sN * cw + cN * ci * sw, cN * ci * cw - sN * sw, -cN * si, //
        si * sw, si * cw, ci };
}

// orbitRotation with the three angles in degrees.
inline Matrix3d orbitRotationDegrees(double node, double inclination, double perihelion)
{
    return orbitRotation(
        node * kDegreesToRadians, inclination * kDegreesToRadians, perihelion * kDegreesToRadians);
}

// The column-major 4 x 4 matrix m (a model-view) applied to the point p, with its translation.
inline Vector3d transformPoint(const double m[16], const Vector3d& p)
{
    return { m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
        m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] };
}

// The way back through a column-major model-view (eye space = A x + t for a model point x): A's
// inverse, whose rows are the cross products of A's columns over its determinant. Empty when A
// cannot be inverted.
struct ModelviewInverse {
    Vector3d rows[3];
    // The model direction (or difference of points) of an eye-space one.
    Vector3d direction(const Vector3d& v) const { return { rows[0].dot(v), rows[1].dot(v), rows[2].dot(v) }; }
    // The model point at the eye-space point p; the eye itself at the origin.
    Vector3d point(const double m[16], const Vector3d& p) const
    {
        return direction(p - Vector3d(m[12], m[13], m[14]));
    }
};

inline std::optional<ModelviewInverse> modelviewInverse(const double m[16])
{
    const Vector3d c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]);
    const double det = c0.dot(c1.cross(c2));
    if (!(std::abs(det) > 0.0) || !std::isfinite(det))
        return std::nullopt;
    return ModelviewInverse { { c1.cross(c2) / det, c2.cross(c0) / det, c0.cross(c1) / det } };
}

// The least and the most that the 3 x 3 part of a column-major 4 x 4 matrix (a model-view)
// stretches a length: its smallest and largest singular values. Both are the scale of a turn times
// a uniform scale; a view squeezed across (the wide planetarium sky) has them apart, so that a
// length turned from eye units into model units divides by `least` to be sure to reach as far, and
// one turned the other way multiplies by `most`.
struct MatrixStretch {
    double least = 0.0;
    double most = 0.0;
};

inline MatrixStretch matrixStretch(const double m[16])
{
    // The eigenvalues of the symmetric B = A^T A (trigonometric solution of its cubic).
    double b[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            b[i][j] = m[4 * i] * m[4 * j] + m[4 * i + 1] * m[4 * j + 1] + m[4 * i + 2] * m[4 * j + 2];
    const double q = (b[0][0] + b[1][1] + b[2][2]) / 3.0;
    const double off = b[0][1] * b[0][1] + b[0][2] * b[0][2] + b[1][2] * b[1][2];
    double low, high;
    const double p2 = (b[0][0] - q) * (b[0][0] - q) + (b[1][1] - q) * (b[1][1] - q)
        + (b[2][2] - q) * (b[2][2] - q) + 2.0 * off;
    if (!(p2 > 1e-24 * q * q)) {
        low = high = q;
    } else {
        const double p = std::sqrt(p2 / 6.0);
        double c[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                c[i][j] = (b[i][j] - (i == j ? q : 0.0)) / p;
        const double det = c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1])
            - c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0])
            + c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0]);
        const double r = det / 2.0;
        const double phi = std::acos(r <= -1.0 ? -1.0 : (r >= 1.0 ? 1.0 : r)) / 3.0;
        high = q + 2.0 * p * std::cos(phi);
        low = q + 2.0 * p * std::cos(phi + 2.0 * M_PI / 3.0);
    }
    return { std::sqrt(low > 0.0 ? low : 0.0), std::sqrt(high > 0.0 ? high : 0.0) };
}
