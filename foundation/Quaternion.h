#pragma once
// Rotation quaternions, scalar part first: Quaternionf and Quaterniond {w, x, y, z}; identity
// (1, 0, 0, 0). A quaternion q represents the rotation v' = q v q*.
//
// normalize() divides by the norm as it was on entry and does not test for zero. The look-at
// frame (fromAxes) looks along -Z with +Y up: forward f becomes -Z, up u becomes +Y.

#include <foundation/Matrix.h>
#include <foundation/Vector3.h>

#include <cmath>

template <typename T> struct Quaternion {
    T w = 1;
    T x = 0;
    T y = 0;
    T z = 0;

    constexpr Quaternion() = default;
    // Components in storage order (w, x, y, z).
    constexpr Quaternion(T w_, T x_, T y_, T z_)
        : w(w_)
        , x(x_)
        , y(y_)
        , z(z_)
    {
    }
    // From the other precision, component by component.
    template <typename U>
    constexpr explicit Quaternion(const Quaternion<U>& o)
        : w(T(o.w))
        , x(T(o.x))
        , y(T(o.y))
        , z(T(o.z))
    {
    }

    static constexpr Quaternion identity() { return Quaternion(); }
    // Rotation by `angle` radians about the unit axis: (cos(a/2), sin(a/2) axis).
    static Quaternion fromAxisAngle(T angle, const Vector3<T>& axis)
    {
        const T s = std::sin(angle / 2);
        return { std::cos(angle / 2), s * axis.x, s * axis.y, s * axis.z };
    }

    constexpr T normSquared() const { return w * w + x * x + y * y + z * z; }
    T norm() const { return std::sqrt(normSquared()); }
    // In place; divides by the norm on entry (no zero test).
    void normalize()
    {
        const T n = norm();
        w /= n;
        x /= n;
        y /= n;
        z /= n;
    }
    Quaternion normalized() const
    {
        Quaternion q = *this;
        q.normalize();
        return q;
    }
    constexpr Quaternion conjugate() const { return { w, -x, -y, -z }; }
    // Each component times 1/s.
    constexpr Quaternion divide(T s) const
    {
        const T r = T(1) / s;
        return { w * r, x * r, y * r, z * r };
    }
    // Conjugate over the squared norm.
    constexpr Quaternion inverse() const { return conjugate().divide(normSquared()); }
    // Hamilton product this x q.
    constexpr Quaternion multiply(const Quaternion& q) const
    {
        return { w * q.w - x * q.x - y * q.y - z * q.z, //
            w * q.x + x * q.w + y * q.z - z * q.y, //
            w * q.y - x * q.z + y * q.w + z * q.x, //
            w * q.z + x * q.y - y * q.x + z * q.w };
    }
    constexpr Quaternion operator*(const Quaternion& q) const { return multiply(q); }
    constexpr bool operator==(const Quaternion& o) const = default;

    // True when x, y, z and w each differ by at most 1e-7.
    constexpr bool equals(const Quaternion& o) const
    {
        auto within = [](T a, T b) { return !(a - b > T(1e-7) || b - a > T(1e-7)); };
        return within(x, o.x) && within(y, o.y) && within(z, o.z) && within(w, o.w);
    }

    // Rotation matrix of the normalised quaternion, row-major.
    Matrix3<T> toMatrix() const
    {
        const Quaternion n = normalized();
        const T qw = n.w, qx = n.x, qy = n.y, qz = n.z;
        return { 1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy - qw * qz), 2 * (qx * qz + qw * qy), //
            2 * (qx * qy + qw * qz), 1 - 2 * (qx * qx + qz * qz), 2 * (qy * qz - qw * qx), //
            2 * (qx * qz - qw * qy), 2 * (qy * qz + qw * qx), 1 - 2 * (qx * qx + qy * qy) };
    }

    // The rotation as sixteen floats in storage order: the row-major rotation of the normalised
    // quaternion, padded to 4x4. Read by OpenGL as column-major this is the transpose of the
    // rotation (the inverse rotation), which is what the callers load.
    Matrix4f toMatrix4() const
    {
        const Matrix3<T> r = toMatrix();
        Matrix4f out;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out.m[i * 4 + j] = float(r.m[i * 3 + j]);
        return out;
    }

    struct Axes {
        Vector3<T> forward;
        Vector3<T> up;
        Vector3<T> right;
    };
    // The frame of the normalised quaternion: right = first column of its matrix, up = second,
    // forward = negated third. The inverse of fromAxes.
    Axes toAxes() const
    {
        const Matrix3<T> r = toMatrix();
        return { -r.column(2), r.column(1), r.column(0) };
    }

    // Look-at frame: the rotation whose matrix has the columns X = f x u, Y = u, Z = -f. f and u
    // are unit and perpendicular (not checked). The result has w >= 0.
    static Quaternion fromAxes(const Vector3<T>& forward, const Vector3<T>& up)
    {
        const Vector3<T> X = forward.cross(up);
        const Vector3<T>& Y = up;
        const Vector3<T> Z = -forward;
        // R(row, col): columns are X, Y, Z.
        const T r00 = X.x, r01 = Y.x, r02 = Z.x;
        const T r10 = X.y, r11 = Y.y, r12 = Z.y;
        const T r20 = X.z, r21 = Y.z, r22 = Z.z;
        const T trace = r00 + r11 + r22;
        Quaternion q;
        if ((trace + 1) / 4 >= T(0.25)) {
            q.w = std::sqrt((trace + 1) / 4);
            const T k = 4 * q.w;
            q.x = (r21 - r12) / k;
            q.y = (r02 - r20) / k;
            q.z = (r10 - r01) / k;
        } else if (r11 <= r00 && r00 >= r22) {
            q.x = std::sqrt(1 - trace + 2 * r00) / 2;
            if (r21 - r12 < 0)
                q.x = -q.x;
            const T k = 4 * q.x;
            q.w = (r21 - r12) / k;
            q.y = (r01 + r10) / k;
            q.z = (r02 + r20) / k;
        } else if (r11 >= r22) {
            q.y = std::sqrt(1 - trace + 2 * r11) / 2;
            if (r02 - r20 < 0)
                q.y = -q.y;
            const T k = 4 * q.y;
            q.w = (r02 - r20) / k;
            q.x = (r01 + r10) / k;
            q.z = (r12 + r21) / k;
        } else {
            q.z = std::sqrt(1 - trace + 2 * r22) / 2;
            if (r10 - r01 < 0)
                q.z = -q.z;
            const T k = 4 * q.z;
            q.w = (r10 - r01) / k;
            q.x = (r02 + r20) / k;
            q.y = (r12 + r21) / k;
        }
        return q;
    }

    // fromAxes with forward = third column of m and up = the negated second column: for a proper
    // rotation, m followed by a half turn about its own x axis (the camera convention).
    static Quaternion fromMatrix(const Matrix3<T>& m) { return fromAxes(m.column(2), -m.column(1)); }

    // The rotation turning unit vector a onto unit vector b: identity when a.b > 0.99999, a half
    // turn about an axis perpendicular to a when a.b < -0.99999.
    static Quaternion rotationBetween(const Vector3<T>& a, const Vector3<T>& b)
    {
        const T d = a.dot(b);
        if (d > T(0.99999))
            return {};
        if (d < T(-0.99999)) {
            // Cross a with the coordinate axis it is least aligned with.
            const T ax = std::abs(a.x), ay = std::abs(a.y), az = std::abs(a.z);
            const Vector3<T> other = (ax <= ay && ax <= az) ? Vector3<T>(1, 0, 0)
                : (ay <= az)                                ? Vector3<T>(0, 1, 0)
                                                            : Vector3<T>(0, 0, 1);
            const Vector3<T> axis = a.cross(other).normalized();
            return { 0, axis.x, axis.y, axis.z };
        }
        const Vector3<T> axis = a.cross(b).normalized() * std::sqrt((1 - d) / 2);
        return { std::sqrt((1 + d) / 2), axis.x, axis.y, axis.z };
    }
};

using Quaternionf = Quaternion<float>;
using Quaterniond = Quaternion<double>;
