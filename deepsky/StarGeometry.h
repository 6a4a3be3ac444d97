#pragma once
// The sizes, fades and screen positions of star sprites, marker squares and pick squares: pure
// functions shared by the batched star drawing and the single-sprite drawers. Eye units are those
// of the screen geometry ([Configuration] ScreenZ, ScreenW); sizes are the stars' sprite sizes.

#include <foundation/Frustum.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <vector>

struct ScreenGeometry;
struct ScreenPoseSetting;

// Half-size in eye units of a sprite at eye distance D: D / ScreenZ x ScreenW x size / 900, so that
// a sprite spans 2 x size x ScreenW / 900 at the screen distance whatever its distance.
double spriteHalfSize(double distance, float size, const ScreenGeometry& screen);

// Half-size in eye units of a marker square: D / ScreenZ x 0.3 x ScreenW x size / 180, plus
// 2 x ScreenW / 180.
double markerHalfSize(double distance, float size, const ScreenGeometry& screen);

// Half-size in pixels of a star's pick square: viewport height x size x (ScreenW / 360) / 600.
float pickHalfSize(int viewportHeight, float size, float screenW);

// Brightness boost of zoomed-out space views: 1 + (4 log10(0.002 w))^2 for a view width w above 500
// parsecs, else 1.
float spaceBrightnessBoost(float viewWidth);

// Alpha of the planetarium marking overlay: 1 up to a view width of 2000, then 1 - (w - 2000) x
// 0.0005; below 0 (from 4000 on) the overlay is not drawn.
float groundMarkerAlpha(float viewWidth);

// Line widths of the marker squares for a pixel size (ScreenW / ScreenZ / the shorter viewport side).
float binaryMarkerLineWidth(float pixelSize);
float exoplanetMarkerLineWidth(float pixelSize);

// The eye-facing frame at the eye-space point t (the billboard of loadBillboardMatrix with no
// offset): its right and up axes in eye space and the point's distance from the undisplaced eye.
struct EyeFacingFrame {
    Vector3d right;
    Vector3d up;
    double distance = 0.0;
};
EyeFacingFrame eyeFacingFrame(const Vector3d& eyePoint, const ScreenPoseSetting& pose);

// Appends the four corners of a glare sprite at the eye-space point e to `out` (x, y, z, u, v each,
// in the order and with the strip cell of the sprite display lists: cell `cls` of `classes`),
// half-size spriteHalfSize at the eye-facing frame's distance. Nothing when that frame is not
// finite; false then.
bool appendSpriteQuad(std::vector<float>& out, const Vector3d& e, float size, int cls, int classes,
    const ScreenPoseSetting& pose, const ScreenGeometry& screen);

// gluProject of an eye-space point through the column-major projection and the viewport (x, y,
// width, height): window x and y (y from the bottom). False when the clip w is 0.
bool projectEyePoint(
    const Vector3d& eyePoint, const double projection[16], const int32_t viewport[4], double& x, double& y);
