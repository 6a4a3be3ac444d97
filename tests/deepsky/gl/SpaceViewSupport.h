// The free-flight view of the deep-sky drawing tests: a render context for a camera target, a
// viewing direction and a view width, and the GL matrices of one pass as the space scene sets them
// (the model-view is the scaled view rotation; drawers place things relative to the eye).
#pragma once

#include <core/model/SceneModel.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/render/RenderContext.h>
#include <foundation/gl/GlHelpers.h>

#include <GL/gl.h>

namespace dstest {

// The context of a frame looking along `forward` at `target` (scene frame, parsecs) with the view
// width `zoom` parsecs; the near pass's volume.
inline RenderContext spaceView(
    const Vector3d& target, const Vector3d& forward, const Vector3d& up, double zoom, int width, int height)
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    viewParameters().setZoomDistance(zoom);
    viewpoint().setOrientation(Quaterniond::fromAxes(forward.normalized(), up.normalized()));
    FrameView view;
    view.freeFlight = true;
    view.lookPosition = target;
    view.targetPosition = target;
    RenderContext ctx;
    setupFrameView(ctx, width, height, view);
    ctx.useNearFrustum();
    return ctx;
}

// Loads the pass's projection and model-view and stores them in the context.
inline void loadPass(RenderContext& ctx)
{
    applyFrustum(ctx.frustum);
    glMatrixMode(GL_MODELVIEW);
    const Matrix3d& r = ctx.viewMatrix;
    const double m[16] = { r(0, 0), r(1, 0), r(2, 0), 0, r(0, 1), r(1, 1), r(2, 1), 0, r(0, 2), r(1, 2),
        r(2, 2), 0, 0, 0, 0, 1 };
    glLoadMatrixd(m);
    glGetDoublev(GL_MODELVIEW_MATRIX, ctx.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, ctx.projection);
    glGetIntegerv(GL_VIEWPORT, ctx.viewport);
}

// Any unit vector perpendicular to v.
inline Vector3d perpendicular(const Vector3d& v)
{
    const Vector3d helper = std::fabs(v.z) < 0.9 ? Vector3d(0, 0, 1) : Vector3d(1, 0, 0);
    return v.cross(helper).normalized();
}

} // namespace dstest
