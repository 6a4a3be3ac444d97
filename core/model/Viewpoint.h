#pragma once
// The observer's pose: position and orientation in the scene frame (ecliptic J2000, parsecs), the
// scale of the frame (GL units per parsec) and the forward, up and right axes of the orientation.
// The axes are derived whenever the orientation is set, never set on their own.

#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

class Viewpoint {
public:
    using Axes = Quaterniond::Axes; // forward, up, right

    const Vector3d& position() const { return m_position; }
    // A copy of the orientation (normalised).
    Quaterniond orientation() const { return m_orientation; }
    double scale() const { return m_scale; }
    // Viewing direction: minus the third column of the orientation's rotation matrix.
    const Vector3d& forward() const { return m_forward; }
    // Second column.
    const Vector3d& up() const { return m_up; }
    // First column.
    const Vector3d& right() const { return m_right; }
    // The three axes: forward, up, right.
    Axes basis() const { return { m_forward, m_up, m_right }; }

    void setPosition(const Vector3d& position) { m_position = position; }
    void setScale(double scale) { m_scale = scale; }
    // Normalises q and derives the axes. A quaternion without a finite, non-zero norm is refused
    // (false) and the pose is kept.
    bool setOrientation(const Quaterniond& q);
    // position = target - distance x forward.
    void placeBehind(const Vector3d& target, double distance);
    // Whole-record copy.
    void assign(const Viewpoint& other) { *this = other; }

private:
    Vector3d m_position;
    Quaterniond m_orientation;
    double m_scale = 1.0;
    Vector3d m_forward { 0, 0, -1 };
    Vector3d m_up { 0, 1, 0 };
    Vector3d m_right { 1, 0, 0 };
};

// The camera: the one process-wide viewpoint (GUI thread), a member of the scene model
// (ProcessState.h).
Viewpoint& viewpoint();
