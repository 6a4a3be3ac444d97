/*
 * Reproduces the gluProject and gluUnProject mappings on captured column-major matrices.
 * Projection takes a point to eye and clip coordinates, divides by w and maps the normalised cube
 * into the viewport. Unprojection inverts projection times model-view with a local Gauss-Jordan
 * routine and runs the viewport mapping backwards.
 */
#include <core/render/WindowProjection.h>

#include <cmath>

namespace {

// r = a x b, column-major 4x4.
void multiply(const double a[16], const double b[16], double r[16])
{
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
}

// r = m v, column-major m.
void transform(const double m[16], const double v[4], double r[4])
{
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
}

// Inverse by Gauss-Jordan elimination with partial pivoting; false when singular.
bool invert(const double m[16], double inv[16])
{
    double a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            // Each row of a holds a row of m beside a row of the identity; the elimination turns
            // the left half into the identity and the right half into the inverse.
            a[row][c] = m[c * 4 + row];
            a[row][c + 4] = row == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        // Taking the largest magnitude in the column limits rounding; only an exactly zero pivot
        // counts as singular.
        int pivot = c;
        for (int row = c + 1; row < 4; ++row)
            if (std::fabs(a[row][c]) > std::fabs(a[pivot][c]))
                pivot = row;
        if (a[pivot][c] == 0.0)
            return false;
        if (pivot != c)
            for (int k = 0; k < 8; ++k)
                std::swap(a[c][k], a[pivot][k]);
        const double d = a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] /= d;
        // Clearing the column above the pivot as well as below means no back substitution is
        // needed.
        for (int row = 0; row < 4; ++row)
            if (row != c && a[row][c] != 0.0) {
                const double f = a[row][c];
                for (int k = 0; k < 8; ++k)
                    a[row][k] -= f * a[c][k];
            }
    }
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            inv[c * 4 + row] = a[row][c + 4];
    return true;
}

} // namespace

bool projectToWindow(const Vector3d& p, const double modelview[16], const double projection[16],
    const int32_t viewport[4], WindowPoint& out)
{
    const double object[4] = { p.x, p.y, p.z, 1.0 };
    double eye[4];
    double clip[4];
    transform(modelview, object, eye);
    transform(projection, eye, clip);
    if (clip[3] == 0.0)
        return false;
    const double nx = clip[0] / clip[3];
    const double ny = clip[1] / clip[3];
    const double nz = clip[2] / clip[3];
    // With viewport {0, 0, 800, 600}, nx = 0 gives x = 400 and ny = -1 gives y = 0; depth maps nz
    // from -1..1 to 0..1.
    out.x = viewport[0] + (1.0 + nx) * viewport[2] * 0.5;
    out.y = viewport[1] + (1.0 + ny) * viewport[3] * 0.5;
    out.depth = (1.0 + nz) * 0.5;
    out.clipW = clip[3];
    return true;
}

bool unprojectFromWindow(const WindowPoint& w, const double modelview[16], const double projection[16],
    const int32_t viewport[4], Vector3d& out)
{
    // A zero width or height would divide by zero in the window-to-NDC step below.
    if (viewport[2] == 0 || viewport[3] == 0)
        return false;
    double pm[16];
    double inverse[16];
    // Projection times model-view, so its inverse takes clip coordinates straight back to the
    // model-view's frame.
    multiply(projection, modelview, pm);
    if (!invert(pm, inverse))
        return false;
    const double ndc[4] = { (w.x - viewport[0]) * 2.0 / viewport[2] - 1.0,
        (w.y - viewport[1]) * 2.0 / viewport[3] - 1.0, w.depth * 2.0 - 1.0, 1.0 };
    double object[4];
    transform(inverse, ndc, object);
    if (object[3] == 0.0)
        return false;
    out = Vector3d(object[0] / object[3], object[1] / object[3], object[2] / object[3]);
    return true;
}
