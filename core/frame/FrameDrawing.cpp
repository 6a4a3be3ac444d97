#include <core/frame/FrameDrawing.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/SceneObjects.h>
#include <core/render/TextLine.h>
#include <foundation/Image.h>
#include <foundation/gl/FramebufferCopy.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <bit>
#include <cstring>
#include <optional>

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
    // Where the eyes are drawn (see drawAnaglyphPair), then B on its way to the view: written
    // there by a framebuffer copy.
    FramebufferCopy shown;
};

AnaglyphBuffers& anaglyphBuffers()
{
    static AnaglyphBuffers buffers;
    return buffers;
}

// Without the grey anaglyph its buffers (some 15 MB at 1280 x 720) are given back.
void releaseAnaglyphBuffers()
{
    AnaglyphBuffers& buffers = anaglyphBuffers();
    if (buffers.read.empty() && buffers.built.empty())
        return;
    buffers.read.release();
    buffers.built.release();
    buffers.shown.release();
}

// The eyes drawn into the offscreen copy while it lives (when it could be bound); the view's own
// framebuffers are bound again when it ends, also by an exception.
class OffscreenEyes {
public:
    OffscreenEyes(FramebufferCopy& target, bool wanted, int width, int height)
        : m_target(target)
        , m_active(wanted && target.beginDrawing(0, 0, width, height))
    {
    }
    ~OffscreenEyes() { end(); }
    OffscreenEyes(const OffscreenEyes&) = delete;
    OffscreenEyes& operator=(const OffscreenEyes&) = delete;
    bool active() const { return m_active; }
    void end() { m_target.endDrawing(); }

private:
    FramebufferCopy& m_target;
    bool m_active;
};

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

// Both images hold four bytes a pixel. A is read in the order the framebuffer keeps: red, green,
// blue, alpha from the offscreen copy, blue, green, red, alpha from the software renderer's window
// (no conversion on either read). B is built in the order drawn (red, green, blue, alpha).
constexpr int kAnaglyphChannels = 4;

// The luminance of each pixel of A (red at byte redByte of its four, blue at 2 - redByte) times
// `spread` (which bytes of B it goes to, as a little-endian word), for each pixel of B: with keep,
// it is added to the bytes of B there (whose `spread` bytes are zero); without, B is the luminance
// bytes over `base`. One word a pixel, so that the loop runs in vector registers.
static_assert(std::endian::native == std::endian::little, "pixels are handled as little-endian words");
void addLuminance(const Image& a, Image& b, int redByte, uint32_t spread, bool keep, uint32_t base)
{
    const int n = a.width() * a.height();
    const uint8_t* in = a.data();
    uint8_t* out = b.data();
    const int rShift = 8 * redByte;
    const int bShift = 16 - rShift;
    for (int i = 0; i < n; ++i) {
        uint32_t p;
        std::memcpy(&p, in + std::size_t(i) * 4, 4);
        const uint32_t luminance
            = anaglyphLuminance((p >> rShift) & 0xFFu, (p >> 8) & 0xFFu, (p >> bShift) & 0xFFu);
        uint32_t q = base;
        if (keep)
            std::memcpy(&q, out + std::size_t(i) * 4, 4);
        q |= luminance * spread;
        std::memcpy(out + std::size_t(i) * 4, &q, 4);
    }
}

// The whole viewport into A: from the offscreen copy as it is kept (red first), from the window
// in its own order (blue first). Returns the byte of the red channel, -1 when nothing was read.
int readEye(Image& read, bool offscreen)
{
    if (!offscreen)
        return readFramebufferBgra(read) ? 2 : -1;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!read.allocate(viewport[2], viewport[3], kAnaglyphChannels))
        return -1;
    return readFramebuffer(read) ? 0 : -1;
}

// The left eye's frame: its luminance into the red bytes of B (alpha 255).
void grabFramebuffer(bool offscreen)
{
    AnaglyphBuffers& buffers = anaglyphBuffers();
    const int redByte = readEye(buffers.read, offscreen);
    if (redByte < 0)
        return;
    if (!buffers.built.allocate(buffers.read.width(), buffers.read.height(), kAnaglyphChannels))
        return;
    addLuminance(buffers.read, buffers.built, redByte, 0x000001u, false, 0xFF000000u);
}

// The right eye's frame: its luminance into the green and blue bytes of B, then B over the view
// (the offscreen copy's drawing ended first).
void drawFramebuffer(OffscreenEyes& eyes)
{
    AnaglyphBuffers& buffers = anaglyphBuffers();
    const int redByte = readEye(buffers.read, eyes.active());
    eyes.end();
    if (redByte < 0 || buffers.read.width() != buffers.built.width()
        || buffers.read.height() != buffers.built.height())
        return;
    const int w = buffers.read.width(), h = buffers.read.height();
    addLuminance(buffers.read, buffers.built, redByte, 0x010100u, true, 0u);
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

AnaglyphTarget drawAnaglyphPair(const RenderContext& ctx, int width, int height, AnaglyphTarget target)
{
    EyeOffsetKeeper eyes;
    PickRegistry::instance().clear();
    OffscreenEyes offscreen(anaglyphBuffers().shown, target == AnaglyphTarget::Offscreen, width, height);
    clearFrame(width, height);
    setEye('L');
    composeFrame(ctx);
    grabFramebuffer(offscreen.active());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SelectModeGuard noPicking;
    setEye('R');
    composeFrame(ctx);
    drawFramebuffer(offscreen);
    return offscreen.active() ? AnaglyphTarget::Offscreen : AnaglyphTarget::View;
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
    if (pass == DrawPass::SpaceFar)
        coverHiddenSky(passContext);
    drawPasses().draw(pass, passContext);
}

void coverHiddenSky(RenderContext& farPass)
{
    RenderContext nearPass = farPass;
    nearPass.useNearFrustum();
    if (const std::optional<EyeSphere> hidden = sphereHidingTheFarPass(farPass, nearPass.frustum))
        farPass.hiddenSky = EyeCone::ofSphere(hidden->centre, hidden->radius);
}
