#pragma once
// Texture coordinates of a direction on a textured sphere whose pole is +z: u follows the
// longitude (atan2(y, x) plus an offset), v runs from 0 at the south pole to 1 at the north pole.
// Pure.

#include <foundation/Vector3.h>

#include <cmath>
#include <numbers>

// u = (atan2(y, x) + offset in radians) brought into [0, 2 pi] (2 pi added once when negative,
// subtracted once when above 2 pi) over 2 pi; v = 1 - atan2(sqrt(x^2 + y^2), z) / pi.
inline void sphereTexCoords(const Vector3d& direction, float& u, float& v, float longitudeOffsetDegrees)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    double a
        = std::atan2(direction.y, direction.x) + double(longitudeOffsetDegrees) * std::numbers::pi / 180.0;
    if (a < 0.0)
        a += twoPi;
    else if (a > twoPi)
        a -= twoPi;
    u = float(a / twoPi);
    v = float(1.0 - std::atan2(std::hypot(direction.x, direction.y), direction.z) / std::numbers::pi);
}
