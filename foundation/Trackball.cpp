/*
 * Projects window points onto the ball and turns the way from the press point, stored by begin, to
 * a later point into a rotation.
 */
#include <foundation/Trackball.h>

#include <cmath>

Vector3f Trackball::project(float x, float y) const
{
    if (!usable())
        return {};
    const float u = (x - m_centerX) / (m_width / 2);
    const float v = -(y - m_centerY) / (m_height / 2);
    const float d = std::sqrt(u * u + v * v);
    const float h = m_radius * static_cast<float>(1.0 / std::sqrt(2.0));
    // At d = h both branches give z = h, since sqrt(r² - r²/2) = r/√2, so the sphere joins the
    // sheet without a step.
    const float z = d < h ? std::sqrt(m_radius * m_radius - d * d) : h * h / d;
    return { u, v, z };
}

void Trackball::begin(float x, float y)
{
    m_start = project(x, y);
}

Quaternionf Trackball::drag(float x, float y) const
{
    if (!usable())
        return {};
    const Vector3f p = project(x, y);
    const Vector3f axis = m_start.cross(p);
    const float length = axis.length();
    if (!(length >= 1e-10f))
        return {};
    const float angle = (p - m_start).length() / (2 * m_radius) * m_gain;
    return quatFromAxisAngle(angle, axis / length);
}
