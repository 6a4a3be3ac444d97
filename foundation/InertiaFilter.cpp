/*
 * Advances the inertia filters by one explicit Euler step per call, with the step capped by
 * cappedStep(). The one-value filter accumulates velocity and the step's displacement. The
 * three-value filter turns its angular velocity into an axis-angle rotation for the step.
 */
#include <foundation/InertiaFilter.h>
#include <foundation/Trackball.h>

#include <algorithm>
#include <cmath>

namespace {
float cappedStep(float dt)
{
    return dt > kInertiaMaxStep ? kInertiaMaxStep : dt;
}
} // namespace

float InertiaFilter::update(float dt, float input)
{
    const float t = cappedStep(dt);
    if (mass > 0)
        velocity += (input - friction * velocity) * t / mass;
    delta = t * velocity;
    return velocity;
}

float InertiaFilter3::update(float dt, float dx, float dy, float dz)
{
    const float t = cappedStep(dt);
    if (mass > 0) {
        const float k = 5 / mass;
        vx += k * (-dy - friction * vx) * t;
        vy += k * (dx - friction * vy) * t;
        vz += k * (dz - friction * vz) * t;
    }
    const float s = std::sqrt(vx * vx + vy * vy + vz * vz);
    // Written as a negation so that a NaN speed also falls to rest with the identity rotation,
    // instead of dividing by it below.
    if (!(s >= 0.0001f)) {
        rotation = Quaternionf::identity();
        return 0;
    }
    const float angle = s * t;
    rotation = quatFromAxisAngle(angle, Vector3f(vx / s, vy / s, vz / s));
    return angle;
}
