/*
 * Draws one frame: currentFrameView gathers the settings of the view, clearFrame clears the
 * viewport, composeFrame draws the scene and then the composition overlays. drawScene builds the
 * model-view matrix from the screen and camera, draws either the space scene or the planetarium
 * pass, then the scene overlays in the near volume. Each pass gets its own copy of the context
 * with its frustum chosen and the GL matrices and viewport read back after its projection is
 * loaded.
 */
#include <core/FrameDrawing.h>

#include <core/DisplayOptions.h>
#include <core/SceneServices.h>
#include <core/ScreenConfig.h>
#include <core/ScreenModes.h>
#include <core/SimulationClock.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

namespace {

// The overlays of the scene drawing and of the composition, in their order.
constexpr DrawPass kSceneOverlays[] = { DrawPass::FrameRate, DrawPass::DateTime, DrawPass::ApplicationTitle,
    DrawPass::VersionInfo, DrawPass::DebugInfo, DrawPass::InfoPanel, DrawPass::PathInfo,
    DrawPass::NetworkWait, DrawPass::Help };
// Drawn in this order after the scene; Fade comes last of them.
constexpr DrawPass kCompositionOverlays[] = { DrawPass::ScreenModeOverlay, DrawPass::Subtitle,
    DrawPass::ScreenMenu, DrawPass::SelectionPanel, DrawPass::Fade };

// Selects the model-view mode after loading the projection of the context's volume.
void loadProjection(const RenderContext& ctx)
{
    applyFrustum(ctx.frustum);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

FrameView currentFrameView()
{
    FrameView view;
    view.freeFlight = screenModes().cameraMode == CAMERA_HIPPARCOS;
    view.surfaceView = screenModes().landingMode == LANDING_SURFACEVIEW;
    view.jd = simulationTime();
    view.fontScale = displayOptions().screenFontScale;
    sceneServices().camera->describeView(view);
    return view;
}

void clearFrame(int width, int height)
{
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void composeFrame(const RenderContext& ctx)
{
    // With eye restriction only a screen whose eye channel is 'R' draws; any other keeps the
    // cleared frame.
    if (displayOptions().eyeRestriction && screenConfig().eyeChannel() != 'R')
        return;
    drawScene(ctx);
    for (DrawPass pass : kCompositionOverlays)
        drawPasses().draw(pass, ctx);
}

// The context is a copy, so choosing a frustum here leaves the caller's context unchanged.
void drawScene(RenderContext ctx)
{
    double rotation[16];
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The screen's view matrix comes first, then the screen's rotation, then the camera's
    // orientation.
    glMultMatrixd(screenConfig().screenViewMatrix());
    quaternionToMatrix(screenConfig().viewRotation(), rotation);
    glMultMatrixd(rotation);
    quaternionToMatrix(ctx.camera.orientation(), rotation);
    glMultMatrixd(rotation);

    ctx.useNearFrustum();
    // Records the context in its near volume before any pass draws.
    drawnContext() = ctx;
    loadProjection(ctx);

    if (screenModes().cameraMode == CAMERA_HIPPARCOS)
        drawSpaceScene(ctx);
    else
        drawScenePass(DrawPass::Planetarium, true, ctx);

    // The passes loaded their own projections into GL; the near projection is loaded again for the
    // overlays.
    ctx.useNearFrustum();
    loadProjection(ctx);
    for (DrawPass pass : kSceneOverlays)
        drawPasses().draw(pass, ctx);
}

void drawSpaceScene(const RenderContext& ctx)
{
    GlMatrixScope matrix(GL_MODELVIEW);
    // With w of 1 the light is a point at the origin of the model-view at this moment.
    const GLfloat sun[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
    glScaled(ctx.scale, ctx.scale, ctx.scale);
    sceneServices().stars->prepareFrame(ctx, 1.0f);
    drawScenePass(DrawPass::SpaceFar, false, ctx);
    // Clearing depth between the passes keeps far objects' depth from hiding near ones.
    glClear(GL_DEPTH_BUFFER_BIT);
    drawScenePass(DrawPass::SpaceNear, true, ctx);
}

void drawScenePass(DrawPass pass, bool nearVolume, const RenderContext& ctx)
{
    RenderContext passContext = ctx;
    if (nearVolume)
        passContext.useNearFrustum();
    else
        passContext.useFarFrustum();
    loadProjection(passContext);
    // Read after the projection is loaded, so drawers see the matrices and viewport in effect.
    glGetDoublev(GL_MODELVIEW_MATRIX, passContext.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, passContext.projection);
    glGetIntegerv(GL_VIEWPORT, passContext.viewport);
    drawPasses().draw(pass, passContext);
}

void quaternionToMatrix(const Quaterniond& q, double out[16])
{
    const Matrix3d m = q.toMatrix(); // normalises q
    // GL reads the array column by column, so it receives the transpose of m, which for a rotation
    // is its inverse.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            out[row * 4 + col] = m(row, col);
        out[row * 4 + 3] = 0.0;
    }
    out[12] = out[13] = out[14] = 0.0;
    out[15] = 1.0;
}
