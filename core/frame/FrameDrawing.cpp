#include <core/frame/FrameDrawing.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/registries/PickRegistry.h>
#include <core/render/TextLine.h>
#include <foundation/Image.h>
#include <foundation/gl/FramebufferCopy.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

namespace {

// The overlays of the scene drawing and of the composition, in their order.
constexpr DrawPass kSceneOverlays[] = { DrawPass::FrameRate, DrawPass::DateTime, DrawPass::ApplicationTitle,
    DrawPass::VersionInfo, DrawPass::DebugInfo, DrawPass::InfoPanel, DrawPass::PathInfo,
    DrawPass::NetworkWait, DrawPass::Help };
constexpr DrawPass kCompositionOverlays[] = { DrawPass::ScreenModeOverlay, DrawPass::Subtitle,
    DrawPass::ScreenMenu, DrawPass::SelectionPanel, DrawPass::Fade };

// The two images of the grey anaglyph: A the frame just read, B the anaglyph being built (kept
// between frames: reallocated only when the view's size changes).
struct AnaglyphBuffers {
    Image read;
    Image built;
    // B on its way to the view: written there by a framebuffer copy.
    FramebufferCopy shown;
};

AnaglyphBuffers& anaglyphBuffers()
{
    static AnaglyphBuffers buffers;
    return buffers;
}

// Without the grey anaglyph its buffers (some 11 MB at 1280 x 720) are given back.
void releaseAnaglyphBuffers()
{
    AnaglyphBuffers& buffers = anaglyphBuffers();
    if (buffers.read.empty() && buffers.built.empty())
        return;
    buffers.read.release();
    buffers.built.release();
    buffers.shown.release();
}

// Keeps the eye offset of the screen and puts it back when it ends.
class EyeOffsetKeeper {
public:
    EyeOffsetKeeper()
        : m_position(screenConfig().screenPosition())
        , m_offset(screenConfig().eyeOffsetX())
    {
    }
    ~EyeOffsetKeeper()
    {
        screenConfig().setScreenPosition(m_position);
        screenConfig().setEyeOffsetX(m_offset);
    }
    EyeOffsetKeeper(const EyeOffsetKeeper&) = delete;
    EyeOffsetKeeper& operator=(const EyeOffsetKeeper&) = delete;

private:
    Vector3d m_position;
    float m_offset;
};

void setEye(char eye)
{
    ScreenConfig& screen = screenConfig();
    screen.setStereoEye(screen.stereoSeparation(), eye);
}

// Both images hold four bytes a pixel: A is read in the window's own order (blue, green, red,
// alpha: no conversion on the read), B is built in the order drawn (red, green, blue, alpha).
constexpr int kAnaglyphChannels = 4;

// The left eye's frame: its luminance into the red bytes of B (alpha 255).
void grabFramebuffer()
{
    AnaglyphBuffers& buffers = anaglyphBuffers();
    if (!readFramebufferBgra(buffers.read))
        return;
    const int w = buffers.read.width(), h = buffers.read.height();
    if (!buffers.built.allocate(w, h, kAnaglyphChannels))
        return;
    const uint8_t* in = buffers.read.data();
    uint8_t* out = buffers.built.data();
    for (int i = 0, n = w * h; i < n; ++i, in += kAnaglyphChannels, out += kAnaglyphChannels) {
        out[0] = anaglyphLuminance(in[2], in[1], in[0]);
        out[3] = 255;
    }
}

// The right eye's frame: its luminance into the green and blue bytes of B, then B over the view.
void drawFramebuffer()
{
    AnaglyphBuffers& buffers = anaglyphBuffers();
    if (!readFramebufferBgra(buffers.read) || buffers.read.width() != buffers.built.width()
        || buffers.read.height() != buffers.built.height())
        return;
    const int w = buffers.read.width(), h = buffers.read.height();
    const uint8_t* in = buffers.read.data();
    uint8_t* out = buffers.built.data();
    for (int i = 0, n = w * h; i < n; ++i, in += kAnaglyphChannels, out += kAnaglyphChannels)
        out[1] = out[2] = anaglyphLuminance(in[2], in[1], in[0]);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (buffers.shown.load(viewport[0], viewport[1], w, h, buffers.built.data()) && buffers.shown.restore())
        return;
    GlClientAttribScope pixels(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    Overlay2DScope overlay;
    glRasterPos2i(0, h - 1);
    glPixelZoom(1.0f, 1.0f);
    glDrawPixels(w, h, GL_RGBA, GL_UNSIGNED_BYTE, buffers.built.data());
}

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

SelectModeGuard::SelectModeGuard()
    : m_mode(PickRegistry::instance().selectMode())
{
    PickRegistry::instance().setSelectMode(SELECT_NONE);
}

SelectModeGuard::~SelectModeGuard()
{
    PickRegistry::instance().setSelectMode(m_mode);
}

void drawFrame(const RenderContext& ctx, int width, int height)
{
    switch (displayOptions().stereoOutputType) {
    case 1:
        drawAnaglyphPair(ctx, width, height);
        break;
    case 2:
        releaseAnaglyphBuffers();
        drawColorAnaglyphPair(ctx, width, height);
        break;
    default:
        releaseAnaglyphBuffers();
        PickRegistry::instance().clear();
        clearFrame(width, height);
        composeFrame(ctx);
        break;
    }
}

void drawAnaglyphPair(const RenderContext& ctx, int width, int height)
{
    EyeOffsetKeeper eyes;
    PickRegistry::instance().clear();
    clearFrame(width, height);
    setEye('L');
    composeFrame(ctx);
    grabFramebuffer();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SelectModeGuard noPicking;
    setEye('R');
    composeFrame(ctx);
    drawFramebuffer();
}

void drawColorAnaglyphPair(const RenderContext& ctx, int width, int height)
{
    EyeOffsetKeeper eyes;
    // The colour mask is the caller's again afterwards: alpha left unwritten would make the view
    // (and every later frame's clear) transparent.
    GlAttribScope mask(GL_COLOR_BUFFER_BIT);
    PickRegistry::instance().clear();
    clearFrame(width, height);
    setEye('L');
    glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
    composeFrame(ctx);
    glClear(GL_DEPTH_BUFFER_BIT);
    {
        SelectModeGuard noPicking;
        setEye('R');
        glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_FALSE);
        composeFrame(ctx);
    }
}

void composeFrame(const RenderContext& ctx)
{
    if (displayOptions().eyeRestriction && screenConfig().eyeChannel() != 'R')
        return;
    drawScene(ctx);
    for (DrawPass pass : kCompositionOverlays)
        drawPasses().draw(pass, ctx);
}

void drawScene(RenderContext ctx)
{
    GlAttribScope depth(GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_MODELVIEW);
    // The screen-fixed frame, then the view matrix of the camera's orientation.
    loadOverlayFrame();
    multiplyMatrix3dGL(ctx.camera.orientation().toMatrix().transposed());

    ctx.useNearFrustum();
    drawnContext() = ctx;
    loadProjection(ctx);

    if (screenModes().cameraMode == CAMERA_HIPPARCOS)
        drawSpaceScene(ctx);
    else
        drawScenePass(DrawPass::Planetarium, true, ctx);

    ctx.useNearFrustum();
    loadProjection(ctx);
    for (DrawPass pass : kSceneOverlays)
        drawPasses().draw(pass, ctx);
}

void drawSpaceScene(const RenderContext& ctx)
{
    GlMatrixScope matrix(GL_MODELVIEW);
    const GLfloat sun[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
    glScaled(ctx.scale, ctx.scale, ctx.scale);
    sceneServices().stars->prepareFrame(ctx, 1.0f);
    drawScenePass(DrawPass::SpaceFar, false, ctx);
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
    glGetDoublev(GL_MODELVIEW_MATRIX, passContext.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, passContext.projection);
    glGetIntegerv(GL_VIEWPORT, passContext.viewport);
    drawPasses().draw(pass, passContext);
}
