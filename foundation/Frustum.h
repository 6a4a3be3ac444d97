// The OpenGL view volume: the arguments of glFrustum, in eye units. No OpenGL is needed to build
// one; applyFrustum (GlHelpers.h) loads it as the projection.
#pragma once

#include <foundation/Vector3.h>

#include <cstdint>

struct Frustum {
    // Memory order: left, bottom, right, top, near, far.
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float near = 0.0f;
    float far = 0.0f;

    // Arguments in glFrustum order (left, right, bottom, top, near, far).
    void set(float left, float right, float bottom, float top, float near, float far);

    // The off-axis volume through a physical screen seen from an eye. The shorter side of the
    // viewport (width x height pixels) spans screenSize; the screen is screenDistance in front of
    // the eye, which sits eyeOffset to the right of the screen's centre (screenSize, screenDistance
    // and eyeOffset in one length unit). The volume is scaled to the near plane. A viewport with
    // no area is taken as square.
    void setFromScreen(int width, int height, float screenDistance, float screenSize, float near, float far,
        float eyeOffset);
};

// Bits of frustumOutcode: the sides of the view volume a point lies beyond.
inline constexpr uint8_t OUTCODE_LEFT = 1;
inline constexpr uint8_t OUTCODE_RIGHT = 2;
inline constexpr uint8_t OUTCODE_BELOW = 4;
inline constexpr uint8_t OUTCODE_ABOVE = 8;
inline constexpr uint8_t OUTCODE_NEAR = 16;
inline constexpr uint8_t OUTCODE_FAR = 32;
// The four side planes (no depth test).
inline constexpr uint8_t OUTCODE_SIDES = OUTCODE_LEFT | OUTCODE_RIGHT | OUTCODE_BELOW | OUTCODE_ABOVE;

// The sides of the view volume beyond which the eye-space point (x, y) at `depth` in front of the
// eye (minus its eye-space z) lies: LEFT when x near < depth left, RIGHT when x near > depth right,
// BELOW when depth bottom > y near, ABOVE when depth top < y near, NEAR when depth < near, FAR when
// depth > far; 0 inside. A point whose outcode ANDed with another's is not 0 lies on the same
// outer side of one plane.
uint8_t frustumOutcode(const Frustum& frustum, double x, double y, double depth);

// Whether the sphere around the eye-space point lies wholly beyond one plane of the view volume
// (then nothing within it can show): a quick test before the exact one of frustumOutcode.
bool sphereOutsideFrustum(const Frustum& frustum, const Vector3d& centre, double radius);
