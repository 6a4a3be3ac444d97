/*
 * Builds a billboard matrix, makes it the current OpenGL matrix and returns billboardMatrix's
 * result.
 */
#include <foundation/gl/BillboardDraw.h>

#include <GL/gl.h>

double loadBillboardMatrix(const Vector3d& offset, double m[16])
{
    const double distance = billboardMatrix(offset, m, screenPoseSetting());
    glLoadMatrixd(m);
    return distance;
}
