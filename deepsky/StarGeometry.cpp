/*
 * Computes the eye-space and pixel sizes of star sprites, marker squares and pick squares, the
 * boost and fade factors that follow the view width, and the window position of an eye-space
 * point. A sprite is built by eyeFacingFrame, then spriteHalfSize, then appendSpriteQuad, which
 * writes four textured corners per star into a vertex array the caller owns and refills.
 * projectEyePoint maps an eye point to window pixels. No function keeps state between calls.
 */
#include <deepsky/StarGeometry.h>

#include <core/model/ScreenConfig.h>
#include <foundation/Billboard.h>
#include <foundation/Frustum.h>

#include <cmath>

double spriteHalfSize(double distance, float size, const ScreenGeometry& screen)
{
    // Scaling by distance over ScreenZ keeps the on-screen size fixed: with ScreenW 360 and size
    // 9, a star at ScreenZ gets 360 x 9 / 900 = 3.6, and one twice as far gets 7.2.
    return distance / double(screen.screenZ) * double(screen.screenW) * double(size) / 900.0;
}

double markerHalfSize(double distance, float size, const ScreenGeometry& screen)
{
    const double w = double(screen.screenW);
    // Only the first term grows with distance; the fixed second term keeps a floor. With distance
    // = ScreenZ, ScreenW 360 and size 10: 0.3 x 360 x 10 / 180 = 6, plus 4, gives 10.
    return distance / double(screen.screenZ) * 0.3 * w * double(size) / 180.0 + 2.0 * w / 180.0;
}

float pickHalfSize(int viewportHeight, float size, float screenW)
{
    // For example, viewport height 600, size 5 and ScreenW 360 give 600 x 5 x 1 / 600 = 5 pixels.
    return float(viewportHeight) * size * (screenW / 360.0f) / 600.0f;
}

float spaceBrightnessBoost(float viewWidth)
{
    // The negated test also returns 1 for NaN. At 500 the log is 0, so the boost joins 1 without a
    // step; at 5000, l = 4 and the boost is 17.
    if (!(viewWidth > 500.0f))
        return 1.0f;
    const float l = 4.0f * std::log10(0.002f * viewWidth);
    return 1.0f + l * l;
}

float groundMarkerAlpha(float viewWidth)
{
    // For example, 3000 gives 0.5 and 4000 gives 0.
    return viewWidth > 2000.0f ? 1.0f - (viewWidth - 2000.0f) * 0.0005f : 1.0f;
}

float binaryMarkerLineWidth(float pixelSize)
{
    // The width is inverse to the pixel size, and the exoplanet width is three times this one.
    return 0.5f / (pixelSize * 1000.0f);
}

float exoplanetMarkerLineWidth(float pixelSize)
{
    return 1.5f / (pixelSize * 1000.0f);
}

EyeFacingFrame eyeFacingFrame(const Vector3d& eyePoint, const ScreenPoseSetting& pose)
{
    // Column-major identity translated to the point. After billboardMatrix, its first and second
    // columns are read back as the frame's right and up axes.
    double m[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, eyePoint.x, eyePoint.y, eyePoint.z, 1 };
    EyeFacingFrame f;
    f.distance = billboardMatrix(Vector3d(0, 0, 0), m, pose);
    f.right = Vector3d(m[0], m[1], m[2]);
    f.up = Vector3d(m[4], m[5], m[6]);
    return f;
}

bool appendSpriteQuad(std::vector<float>& out, const Vector3d& e, float size, int cls, int classes,
    const ScreenPoseSetting& pose, const ScreenGeometry& screen)
{
    const EyeFacingFrame f = eyeFacingFrame(e, pose);
    // On a non-finite frame nothing is appended, so `out` keeps whole quads of 20 floats.
    if (!(std::isfinite(f.distance) && std::isfinite(f.right.x) && std::isfinite(f.up.x)))
        return false;
    const double q = spriteHalfSize(f.distance, size, screen);
    const Vector3d r = f.right * q;
    const Vector3d u = f.up * q;
    // The texture strip is cut into `classes` equal cells: for example, cls 2 of 8 spans u 0.25 to
    // 0.375.
    const float u0 = float(cls) / float(classes);
    const float u1 = float(cls + 1) / float(classes);
    const auto corner = [&out](const Vector3d& p, float s, float t) {
        out.insert(out.end(), { float(p.x), float(p.y), float(p.z), s, t });
    };
    // The corners run top-right, top-left, bottom-left, bottom-right, with v 1 on the top edge.
    corner(e + r + u, u1, 1.0f);
    corner(e - r + u, u0, 1.0f);
    corner(e - r - u, u0, 0.0f);
    corner(e + r - u, u1, 0.0f);
    return true;
}

bool projectEyePoint(
    const Vector3d& e, const double projection[16], const int32_t viewport[4], double& x, double& y)
{
    const double* p = projection;
    const double cx = p[0] * e.x + p[4] * e.y + p[8] * e.z + p[12];
    const double cy = p[1] * e.x + p[5] * e.y + p[9] * e.z + p[13];
    const double cw = p[3] * e.x + p[7] * e.y + p[11] * e.z + p[15];
    // A clip w of 0 means the point lies in the eye's plane, and the divide below would fail.
    if (cw == 0.0)
        return false;
    // Normalised device coordinates -1..1 are mapped onto the viewport: in a viewport of 0, 0,
    // 800, 600, ndc x 0 gives 400.
    x = double(viewport[0]) + double(viewport[2]) * (cx / cw + 1.0) / 2.0;
    y = double(viewport[1]) + double(viewport[3]) * (cy / cw + 1.0) / 2.0;
    return true;
}
