/*
 * Stores a viewpoint's normalised orientation with its axes and places it behind targets.
 */
#include <core/Viewpoint.h>

#include <cmath>

bool Viewpoint::setOrientation(const Quaterniond& q)
{
    const double n = q.norm();
    // A zero or non-finite norm is refused, and the previous orientation stays.
    if (!std::isfinite(n) || n == 0.0)
        return false;
    m_orientation = q.divide(n);
    const Axes axes = m_orientation.toAxes();
    m_forward = axes.forward;
    m_up = axes.up;
    m_right = axes.right;
    return true;
}

void Viewpoint::placeBehind(const Vector3d& target, double distance)
{
    m_position = target - m_forward * distance;
}
