#include "tests/support/GlFixture.h"

#include <GL/gl.h>
#include <QDir>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <clocale>

namespace kvtest {

QOpenGLContext* GlFixture::s_context = nullptr;
QOffscreenSurface* GlFixture::s_surface = nullptr;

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
    }
}

void GlFixture::TearDownTestSuite()
{
    // The context is kept for the next suite of the same program.
}

void GlFixture::SetUp()
{
    ASSERT_NE(s_context, nullptr) << "no OpenGL context (is an X server running?)";
    makeCurrent();
}

QOpenGLContext* GlFixture::context()
{
    return s_context;
}

void GlFixture::makeCurrent()
{
    ASSERT_TRUE(s_context->makeCurrent(s_surface));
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
