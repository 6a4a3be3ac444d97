#pragma once
// Three-component vectors: Vector3d (positions and directions, in the unit the caller names),
// Vector3f (colours, vertices, normals, screen-space values) and Vector3i (index triples).
//
// Plain value types with inline operations. Results are new values unless the operation is an
// in-place one (+=, -=, *=, /=, set). Division by a scalar multiplies by its reciprocal.
// normalized() does not test for the zero vector: callers never pass one.

#include <cmath>
#include <cstdint>

template <typename T> struct Vector3 {
    T x = 0;
    T y = 0;
    T z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(T x_, T y_, T z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }
    // From the other precision (double to float narrows each component).
    template <typename U>
    constexpr explicit Vector3(const Vector3<U>& o)
        : x(static_cast<T>(o.x))
        , y(static_cast<T>(o.y))
        , z(static_cast<T>(o.z))
    {
    }

    constexpr void set(T x_, T y_, T z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }

    constexpr T dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vector3 cross(const Vector3& o) const
    {
        return { y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x };
    }
    // Component-wise product.
    constexpr Vector3 cwiseProduct(const Vector3& o) const { return { x * o.x, y * o.y, z * o.z }; }
    constexpr T lengthSquared() const { return dot(*this); }
    T length() const { return std::sqrt(dot(*this)); }
    // v * (1 / sqrt(v.v)); undefined for the zero vector.
    Vector3 normalized() const { return *this * (T(1) / std::sqrt(dot(*this))); }

    constexpr Vector3 operator-() const { return { -x, -y, -z }; }
    constexpr Vector3 operator+(const Vector3& o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vector3 operator-(const Vector3& o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vector3 operator*(T s) const { return { x * s, y * s, z * s }; }
    constexpr Vector3 operator/(T s) const { return *this * (T(1) / s); }
    constexpr Vector3& operator+=(const Vector3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(T s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(T s) { return *this *= (T(1) / s); }
    constexpr bool operator==(const Vector3& o) const = default;
    friend constexpr Vector3 operator*(T s, const Vector3& v) { return v * s; }
};

template <typename T> constexpr T dot(const Vector3<T>& a, const Vector3<T>& b)
{
    return a.dot(b);
}

template <typename T> constexpr Vector3<T> cross(const Vector3<T>& a, const Vector3<T>& b)
{
    return a.cross(b);
}

using Vector3d = Vector3<double>;
using Vector3f = Vector3<float>;

// A unit vector perpendicular to v (v not zero): the component of smallest magnitude is dropped and
// the other two are swapped with one sign changed, (0, z, -y) when |x| is not greater than |y| and
// |z|, else (-z, 0, x) when |y| <= |z|, else (y, -x, 0); then normalised.
template <typename T> Vector3<T> perpendicularUnit(const Vector3<T>& v)
{
    const T ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    Vector3<T> p;
    if (ax <= ay && ax <= az)
        p = { 0, v.z, -v.y };
    else if (ay <= az)
        p = { -v.z, 0, v.x };
    else
        p = { v.y, -v.x, 0 };
    return p.normalized();
}

// Integer triple (triangle index triples of meshes).
struct Vector3i {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(std::int32_t a_, std::int32_t b_, std::int32_t c_)
        : a(a_)
        , b(b_)
        , c(c_)
    {
    }
    constexpr bool operator==(const Vector3i& o) const = default;
};
