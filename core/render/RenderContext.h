#pragma once
// The per-frame drawing context handed to every drawer: the time of the frame, the camera and eye
// poses, the camera target's look position, the world-to-eye transform with its scale, the
// viewport and view volume, and the OpenGL matrices of the pass being drawn. A plain value.
//
// World points are in the scene frame (ecliptic J2000, parsecs); eye space is in GL units, looking
// along -z.

#include <core/model/Viewpoint.h>
#include <core/render/GroundHorizon.h>
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/EyeCone.h>
#include <foundation/Frustum.h>
#include <foundation/Matrix.h>
#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <cstdint>

class ScreenConfig;
class SkyLight;
class ViewParameters;

struct RenderContext {
    double jd = 0.0; // time of the frame, JD
    Matrix3d viewMatrix; // world-to-eye rotation, multiplied by scale
    Vector3d viewTranslation; // world-to-eye translation, GL units
    float viewWidth = 0.0f; // ScreenW x 11.111 / scale: parsecs the screen shows at the target
    double scale = 1.0; // GL units per parsec
    // Planetarium sky sphere, GL units; the planetarium pass sets its copy to the GL units per sky
    // unit across the view (the radius over ViewParameters::skyWidening) for labels beside discs.
    float skyRadius = 0.0f;
    float fov = 45.0f; // field of view, degrees
    Viewpoint camera; // camera pose of the frame
    Viewpoint eye; // the camera turned by the screen orientation
    Vector3d lookPosition; // the camera target's look position, parsecs
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    Frustum frustum; // view volume of the current pass
    DisplayLanguage language = DISPLAY_JAPANESE;
    float pixelSize = 0.0f; // ScreenW / ScreenZ / min(viewport sides)
    float textScale = 0.0f; // on-screen font scale x 1.2
    double modelview[16] {}; // captured by the pass
    double projection[16] {}; // captured by the pass
    int32_t viewport[4] {}; // captured by the pass
    uint8_t nearPass = 0; // 1 while the near pass [NearZ, MidZ] is drawn
    // In the far pass: the directions where the near pass draws a planet opaque over everything
    // (the far pass may leave them out); empty otherwise.
    EyeCone hiddenSky;
    GroundHorizon ground; // set by the planetarium pass: what its ground hides
    // Set by the planetarium pass for what it draws over a lit sky (core/render/SkyLight.h): the
    // sky's light, which dims the stars, the bodies' points and their names; null otherwise. Valid
    // while the pass draws.
    const SkyLight* skyLight = nullptr;

    // viewMatrix x p + viewTranslation.
    Vector3d toEyeSpace(const Vector3d& worldPoint) const
    {
        return viewMatrix * worldPoint + viewTranslation;
    }
    // The rotation from eye space to the scene frame (viewMatrix's rotation inverted, no scale).
    Matrix3d eyeToSceneRotation() const
    {
        Matrix3d r = viewMatrix.transposed();
        r.scale(1.0 / scale);
        return r;
    }
    // The scene point at the eye-space origin (parsecs): the eye's position plus the screen
    // position turned into the scene frame and divided by the scale.
    Vector3d eyePoint() const { return eyeToSceneRotation() * viewTranslation * (-1.0 / scale); }

    // frustum = the near volume for the viewport, nearPass = 1.
    void useNearFrustum(const ScreenConfig& screen);
    void useNearFrustum();
    // frustum = the far volume [MidZ, FarZ], nearPass = 0.
    void useFarFrustum(const ScreenConfig& screen);
    void useFarFrustum();

    // Other names the drawers use for these values.
    const Vector3d& eyePosition() const { return eye.position(); }
    const Vector3d& cameraPosition() const { return camera.position(); }
    const Vector3d& targetPosition() const { return lookPosition; }
    // The zoom the scale stands for: ScreenW x 11.111 / scale (the view width, in double).
    double zoom() const;
    // The font factor given when the context was filled, times 1.2.
    float fieldOfViewFactor() const { return textScale; }
};

// What a frame fill needs from the camera target and the scene modes, which are kept elsewhere.
struct FrameView {
    bool freeFlight = true; // camera mode: true in space, false on the ground (planetarium)
    bool surfaceView = false; // landing mode: surface view (true) or horizontal (false)
    Vector3d lookPosition; // the camera target's look position, parsecs
    Vector3d targetPosition; // centre of the target body, parsecs
    bool targetIsBody = false; // the target is a planet or a satellite
    double apparentRadius = 0.0; // the target's apparent radius, parsecs
    // Planetarium mode: the body's view orientation at the landing point for the current view
    // azimuth and altitude.
    Quaterniond groundOrientation;
    double jd = 0.0; // simulation time, JD
    float fontScale = 1.4f; // on-screen font scale
};

// The approach tilt blend 0..1 for an eye at distance d from the centre of a body of apparent
// radius r: 0 from 2r outwards, 1 within 1.002r, an S-curve in the arcsine of 1.002r / d between.
double approachTiltBlend(double distance, double radius);

// Fills ctx for the camera pose: everything but the pass's matrices, viewport and nearPass; the
// frustum is the near volume.
void renderFrameContext(RenderContext& ctx, const Viewpoint& camera, int width, int height,
    const FrameView& view, const ScreenConfig& screen, const ViewParameters& params);

// Places `camera` for the camera mode (space: scale from the zoom and the target ObjZ + ScreenZ in
// front; planetarium: the scale of one kilometre, at the look position with the ground orientation)
// and fills ctx from it. A scale that is not finite and positive (zero screen width) keeps the
// camera's previous one.
void setupFrameView(RenderContext& ctx, int width, int height, const FrameView& view, Viewpoint& camera,
    const ScreenConfig& screen, const ViewParameters& params);
// The same on the process-wide viewpoint, screen and view parameters.
void setupFrameView(RenderContext& ctx, int width, int height, const FrameView& view);

// The frame context, filled before each frame, and the drawn context, the copy stored by the scene
// drawing once it has set its matrices (for picking and overlays).
RenderContext& frameContext();
RenderContext& drawnContext();
