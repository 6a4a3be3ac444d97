#include <core/model/Viewpoint.h>

#include <cmath>

bool Viewpoint::setOrientation(const Quaterniond& q)
{
    const double n = q.norm();
    if (!std::isfinite(n) || n == 0.0)
        return false;
    // A quaternion that is a unit one within float precision (an orientation saved as floats and
    // read back) is kept as given, so that it reads back as the same floats; dividing by a norm
    // that differs from 1 in the eighth digit could move a component by one float step.
    m_orientation = std::abs(n - 1.0) <= 1e-6 ? q : q.divide(n);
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
