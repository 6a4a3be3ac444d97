#include <core/render/GroundHorizon.h>

#include <foundation/Matrix.h>

#include <algorithm>
#include <cmath>

GroundHorizon GroundHorizon::at(const Vector3d& zenith, const Vector3d& eye)
{
    GroundHorizon g;
    const double length = zenith.length();
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(eye.length()))
        return g;
    g.zenith = zenith / length;
    g.eye = eye;
    // An eye outside the ground sees its lower half from above or beside: nothing is taken as hidden.
    g.active = eye.length() < kInnerGroundRadius;
    return g;
}

GroundHorizon GroundHorizon::fromModelview(const Vector3d& zenith, const double skyModelview[16])
{
    // The sky point at the eye-space origin.
    const std::optional<ModelviewInverse> inverse = modelviewInverse(skyModelview);
    if (!inverse)
        return {};
    return at(zenith, inverse->point(skyModelview, Vector3d()));
}

bool GroundHorizon::hides(const Vector3d& p, double reach) const
{
    if (!active)
        return false;
    const double length = p.length();
    if (!(length > reach) || !(reach >= 0.0))
        return false;
    return hidesCone(p / length, std::asin(reach / length), length - reach, length + reach);
}

bool GroundHorizon::hidesCone(const Vector3d& axis, double halfAngle, double nearest, double farthest) const
{
    // Every point lies outside the ground, so a line of sight to it leaves the ground between
    // the eye and the point.
    if (!active || !(nearest > kGroundRadius) || !(farthest >= nearest) || !(halfAngle >= 0.0))
        return false;
    // The highest direction of the cone over the horizon plane, then the highest point.
    const double angle = std::acos(std::clamp(axis.dot(zenith), -1.0, 1.0));
    const double highest = std::cos(std::max(angle - halfAngle, 0.0));
    if (!(highest < 0.0))
        return false;
    const double top = nearest * highest;
    if (!(top < -kMargin))
        return false;
    // Such a line leaves the ground at Q = E + s (X - E), s from s0 to 1; Q's height
    // (1 - s) h(E) + s h(X) is largest at one end.
    const double eyeDistance = eye.length();
    const double s0 = (kInnerGroundRadius - eyeDistance) / (farthest + eyeDistance);
    return (1.0 - s0) * eye.dot(zenith) + s0 * top < -kMargin;
}
