#include "tests/support/GlFixture.h"

#include <foundation/gl/GlStateSnapshot.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <QDir>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <clocale>
#include <cmath>

namespace kvtest {

QOpenGLContext* GlFixture::s_context = nullptr;
QOffscreenSurface* GlFixture::s_surface = nullptr;

namespace {

// The state of the fresh context, which every test must leave as it found it.
GlStateSnapshot& defaultState()
{
    static GlStateSnapshot state;
    return state;
}

// Set by GlFixture::SetUp: the test that ends ran on the fixture's context.
bool checkPending = false;

// Puts the fresh context's state back after a test that left it changed, so that one test's leak
// fails that test only: the stacks emptied, then every item of the check set to its initial value
// (a pop cannot be trusted to do it: Mesa 22 forgets changes made inside nested pushes).
void restoreDefaultState()
{
    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    for (; depth > 0; --depth)
        glPopAttrib();
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &depth);
    for (; depth > 0; --depth)
        glPopClientAttrib();
    const struct {
        GLenum mode, depth;
    } stacks[] = { { GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH }, { GL_PROJECTION, GL_PROJECTION_STACK_DEPTH },
        { GL_TEXTURE, GL_TEXTURE_STACK_DEPTH } };
    for (const auto& stack : stacks) {
        glMatrixMode(stack.mode);
        glGetIntegerv(stack.depth, &depth);
        for (; depth > 1; --depth)
            glPopMatrix();
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
    const GLenum off[] = { GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
        GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP,
        GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_FOG, GL_CULL_FACE, GL_ALPHA_TEST, GL_POINT_SMOOTH,
        GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_LINE_STIPPLE, GL_POINT_SPRITE, GL_CLIP_PLANE0, GL_CLIP_PLANE1,
        GL_CLIP_PLANE2, GL_CLIP_PLANE3, GL_CLIP_PLANE4, GL_CLIP_PLANE5, GL_COLOR_MATERIAL, GL_NORMALIZE,
        GL_RESCALE_NORMAL, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE };
    for (GLenum cap : off)
        glDisable(cap);
    glEnable(GL_MULTISAMPLE);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBlendEquation(GL_FUNC_ADD);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPointSize(1.0f);
    glLineWidth(1.0f);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_1D, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (GLenum array : { GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY })
        glDisableClientState(array);
    for (GLenum buffer :
        { GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER })
        glBindBuffer(buffer, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    while (glGetError() != GL_NO_ERROR) { }
}

// After each test that used the fixture: the GL state must be the fresh context's again (the
// view matrices aside, which render() sets for each drawing). A difference fails the test with
// what differs, and the state is put back for the next test.
class StateCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (!checkPending)
            return;
        checkPending = false;
        if (!GlFixture::makeContextCurrent())
            return;
        const std::vector<std::string> changed
            = defaultState().differences(GlStateSnapshot::read(), GlStateSnapshot::ViewMatrices::Ignored);
        if (changed.empty())
            return;
        ADD_FAILURE() << "the test left the GL state changed: " << joinDifferences(changed);
        restoreDefaultState();
    }
};

} // namespace

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "kivora-tests";
    static char* argv[] = { name, nullptr };
    // Lives until the process ends, like the program's own application object.
    new QGuiApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
}

KeptGlState::KeptGlState()
{
    glGetFloatv(GL_CURRENT_COLOR, m_colour);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
}

KeptGlState::~KeptGlState()
{
    glPopClientAttrib();
    glPopAttrib();
    // Mesa 22 can lose the colour the pop restores (foundation/gl/GlScopes.h).
    glColor4fv(m_colour);
}

void frameUnitSphere(double distance, float nearZ)
{
    const double w = double(nearZ) * std::tan(std::asin(1.0 / distance)) * 1.25;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-w, w, -w, w, nearZ, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void expectStateKept(const char* what, const std::function<void()>& draw)
{
    const GlStateSnapshot before = GlStateSnapshot::read();
    draw();
    EXPECT_EQ(joinDifferences(before.differences(GlStateSnapshot::read())), "")
        << what << " left the GL state changed";
}

void GlFixture::SetUpTestSuite()
{
    ensureGuiApplication();
    if (s_context)
        return;
    s_surface = new QOffscreenSurface;
    s_surface->setFormat(QSurfaceFormat::defaultFormat());
    s_surface->create();
    s_context = new QOpenGLContext;
    s_context->setFormat(QSurfaceFormat::defaultFormat());
    if (!s_context->create()) {
        delete s_context;
        s_context = nullptr;
        return;
    }
    makeContextCurrent();
    defaultState() = GlStateSnapshot::read();
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateCheck);
}

void GlFixture::TearDownTestSuite()
{
    // The context is kept for the next suite of the same program.
}

void GlFixture::SetUp()
{
    ASSERT_NE(s_context, nullptr) << "no OpenGL context (is an X server running?)";
    makeCurrent();
    checkPending = true;
}

QOpenGLContext* GlFixture::context()
{
    return s_context;
}

void GlFixture::makeCurrent()
{
    ASSERT_TRUE(makeContextCurrent());
}

bool GlFixture::makeContextCurrent()
{
    return s_context && s_context->makeCurrent(s_surface);
}

QImage GlFixture::render(int width, int height, const std::function<void()>& draw)
{
    makeCurrent();
    QOpenGLFramebufferObjectFormat fboFormat;
    fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(width, height, fboFormat);
    fbo.bind();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    glFinish();
    QImage image = fbo.toImage(true).convertToFormat(QImage::Format_RGBA8888);
    fbo.release();
    return image;
}

QString GlFixture::savePng(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(KIVORA_TEST_OUTPUT));
    const QString path
        = QStringLiteral(KIVORA_TEST_OUTPUT) + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path, "PNG");
    return path;
}

} // namespace kvtest
