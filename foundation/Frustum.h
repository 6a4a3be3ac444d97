// The OpenGL view volume: the arguments of glFrustum, in eye units. No OpenGL is needed to build
// one; applyFrustum (GlHelpers.h) loads it as the projection.
#pragma once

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
