#pragma once
// Euler-angle conversion for the camera's scripting interface, after Ken Shoemake's conversion in
// Graphics Gems IV.
//
// An axis-order code packs four fields: bit 0 frame (1 = rotating axes), bit 1 repetition (1 =
// the first axis is repeated, as in XYX), bit 2 parity (1 = odd), bits 3-4 the first axis
// (0 x, 1 y, 2 z). The camera uses code 17: first axis z, even parity, no repetition, rotating
// axes.
//
// Every function returns its result by value.

#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

// Four floats with two readings. As Euler angles, x, y, z are the three angles in radians and w
// the order code; as a quaternion, (x, y, z) is the vector part and w the scalar part - not the
// Quaternionf layout (use toQuaternionf / eulerQuatFrom to reorder).
struct EulerAngles {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

inline constexpr int kCameraEulerOrder = 17;

// Euler angles (order code in w) to a quaternion in the EulerAngles layout.
EulerAngles eulerToQuat(EulerAngles angles);
// Quaternion in the EulerAngles layout to Euler angles of the given order (w = the order).
EulerAngles quatToEuler(EulerAngles q, int order);
// Rotation part of a 4x4 matrix, m[row][col], to Euler angles of the given order.
EulerAngles matrixToEuler(const double m[4][4], int order);

// Camera angles in degrees to a quaternion (EulerAngles layout): each angle is reduced by whole
// turns towards zero (-370 becomes -10), converted to radians, the third negated, order 17.
EulerAngles eulerDegreesToQuat(const Vector3f& degrees);
// The inverse: order 17, degrees, the third angle negated.
Vector3f quatToEulerDegrees(EulerAngles q);

constexpr Quaternionf toQuaternionf(const EulerAngles& q)
{
    return { q.w, q.x, q.y, q.z };
}
constexpr EulerAngles eulerQuatFrom(const Quaternionf& q)
{
    return { q.x, q.y, q.z, q.w };
}
