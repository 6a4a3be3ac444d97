#pragma once
// Loading a billboard matrix (foundation/Billboard.h) into OpenGL.

#include <foundation/Billboard.h>

// billboardMatrix with the process-wide setting, then loads m with glLoadMatrixd. Needs a current
// OpenGL context.
double loadBillboardMatrix(const Vector3d& offset, double m[16]);
