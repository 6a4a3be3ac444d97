#pragma once
// Virtual trackball: dragging the mouse turns the camera as if a ball under the view were rolled.
// Window points are projected onto a sphere that merges into a hyperbolic sheet (z = r^2 / 2d
// outside r / sqrt(2)), and the way from the press point to the present point becomes a rotation.

#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

// Rotation by `angle` radians about the unit axis: (cos(angle/2), sin(angle/2) * axis), w first.
inline Quaternionf quatFromAxisAngle(float angle, const Vector3f& axis)
{
    return Quaternionf::fromAxisAngle(angle, axis);
}

class Trackball {
public:
    // Window size in pixels.
    void setWindowSize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }
    // The window point of the ball's centre.
    void setCenter(float x, float y)
    {
        m_centerX = x;
        m_centerY = y;
    }
    // Ball radius in units of half the window size.
    void setRadius(float radius) { m_radius = radius; }
    // Factor on the turning angle.
    void setGain(float gain) { m_gain = gain; }

    float width() const { return m_width; }
    float height() const { return m_height; }
    float radius() const { return m_radius; }
    float gain() const { return m_gain; }

    // Starts a drag at the window point (x, y), y growing downward.
    void begin(float x, float y);
    // The rotation from the drag's start to the window point (x, y); the start is kept, so each
    // result is relative to the press. Identity for no movement, and while the window size or
    // the radius is not positive.
    Quaternionf drag(float x, float y) const;

    // The ball point (u, v, z) of a window point.
    Vector3f project(float x, float y) const;

private:
    bool usable() const { return m_width > 0 && m_height > 0 && m_radius > 0; }

    float m_width = 0;
    float m_height = 0;
    float m_centerX = 0;
    float m_centerY = 0;
    float m_radius = 1;
    float m_gain = 1;
    Vector3f m_start;
};
