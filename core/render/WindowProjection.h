#pragma once
// Projection of points to window coordinates and back, with the OpenGL matrices a drawing pass
// captured (column-major doubles, as glGetDoublev gives them) and its viewport {x, y, width,
// height}: the formulas of gluProject and gluUnProject, without a GL context.
//
// Window x and y are pixels with y counted upward from the bottom of the viewport; window depth
// runs 0 at the near plane to 1 at the far plane.

#include <foundation/Vector3.h>

#include <cstdint>

struct WindowPoint {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
    double clipW = 1.0; // w of the clip coordinates: positive in front of the eye
};

// Projects the point p (in the frame of `modelview`). False when its clip w is 0 (the point is in
// the eye's plane), as gluProject; `out` is then untouched.
bool projectToWindow(const Vector3d& p, const double modelview[16], const double projection[16],
    const int32_t viewport[4], WindowPoint& out);

// The point (in the frame of `modelview`) that projects to the window point. False when the
// matrices are singular or the clip w of the result is 0.
bool unprojectFromWindow(const WindowPoint& w, const double modelview[16], const double projection[16],
    const int32_t viewport[4], Vector3d& out);

// Projected, in front of the eye (clip w > 0) and nearer than the far plane (window depth < 1).
inline bool isInFront(bool projected, const WindowPoint& w)
{
    return projected && w.clipW > 0.0 && w.depth < 1.0;
}
