/*
 * Evaluates the trapezoidal profile piecewise: acceleration below ramp, cruise until duration
 * minus ramp, then deceleration, with clamping outside the movement.
 */
#include <scripting/Ease.h>

namespace vln {

// For distance 10, duration 4 and ramp 1, acceleration is 10/3. Each ramp covers 5/3 and the
// cruise covers 20/3, which totals 10.
Ease::Ease(float distance, float duration, float ramp)
    : m_distance(distance)
    , m_duration(duration)
    , m_ramp(ramp)
    , m_acceleration(distance / (ramp * (duration - ramp)))
{
}

float Ease::getValue(float t) const
{
    const float a = m_acceleration;
    const float r = m_ramp;
    const float d = m_duration;
    if (t < 0.0f)
        return 0.0f;
    if (t > d)
        return m_distance;
    if (t < r)
        return a * t * t / 2.0f;
    if (t < d - r)
        return a * r * (t - r / 2.0f);
    const float u = t - (d - r);
    // At t = d, u equals r, and the value reduces to a·r·(d − r), which is the whole distance.
    return a * (r * (u + d - 1.5f * r) - u * u / 2.0f);
}

float Ease::getVelocity(float t) const
{
    const float a = m_acceleration;
    if (t < 0.0f || t > m_duration)
        return 0.0f;
    if (t < m_ramp)
        return a * t;
    if (t < m_duration - m_ramp)
        return a * m_ramp;
    return a * (m_duration - t);
}

} // namespace vln
