#include <core/render/GroundHorizon.h>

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
    // The sky point x with A x + t = 0 (A the 3 x 3 part, t the shift), by Cramer's rule.
    const double* m = skyModelview;
    const Vector3d c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]);
    const Vector3d t(-m[12], -m[13], -m[14]);
    const double det = c0.dot(c1.cross(c2));
    if (!(std::abs(det) > 0.0) || !std::isfinite(det))
        return {};
    const Vector3d eye(t.dot(c1.cross(c2)) / det, c0.dot(t.cross(c2)) / det, c0.dot(c1.cross(t)) / det);
    return at(zenith, eye);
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
