// An eclipse shadow drawn on a white globe seen from its sunward side: the dark patch alone, the
// orange outlines with the red centre alone, and both, and an umbra with light in it; the state
// (point size included) restored.

#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/EclipseShadowDraw.h>

#include <core/render/RenderContext.h>
#include <foundation/gl/GlHelpers.h>

#include "tests/support/GlFixture.h"

#include <GL/gl.h>

namespace {

constexpr int kSize = 256;
// Scene units: the Sun (radius 5) at the origin, the receiver (radius 1) at x = 1000, the occulter
// (radius 0.3) at x = 990 a little off the axis, the eye 4 units sunward of the receiver looking at
// it with +z up.
const Vector3d kReceiver(1000, 0, 0);
const Vector3d kOcculter(990, 0.2, 0.1);
const Vector3d kEye(996, 0, 0);
// Eye axes in the scene: right, up, towards the viewer.
const Matrix3d kEyeRotation(0, -1, 0, 0, 0, 1, -1, 0, 0);

RenderContext eyeContext()
{
    RenderContext ctx;
    ctx.viewMatrix = kEyeRotation;
    ctx.viewTranslation = -(kEyeRotation * kEye);
    ctx.frustum.set(-0.5f, 0.5f, -0.5f, 0.5f, 1.0f, 100.0f);
    return ctx;
}

// The receiver's model frame as the drawer expects it: the scene offset from the receiver's centre
// in eye axes, undoing the drawer's half turn about z.
void loadReceiverFrame()
{
    const Vector3d t = kEyeRotation * (kReceiver - kEye);
    const double m[16] = { kEyeRotation(0, 0), kEyeRotation(1, 0), kEyeRotation(2, 0), 0, kEyeRotation(0, 1),
        kEyeRotation(1, 1), kEyeRotation(2, 1), 0, kEyeRotation(0, 2), kEyeRotation(1, 2), kEyeRotation(2, 2),
        0, t.x, t.y, t.z, 1 };
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m);
    glRotatef(-180.0f, 0.0f, 0.0f, 1.0f);
}

// Where a scene point lands in the image (top row first).
QPoint project(const Vector3d& p)
{
    const Vector3d e = kEyeRotation * (p - kEye);
    return { int(kSize / 2 + e.x / -e.z / 0.5 * kSize / 2), int(kSize / 2 - e.y / -e.z / 0.5 * kSize / 2) };
}

bool isOrange(const QColor& c)
{
    return c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
}

} // namespace

class EclipseShadowGl : public kvtest::GlFixture {
protected:
    QImage drawShadow(bool region, bool outlines, const char* name, const Vector3f& umbraLight = Vector3f())
    {
        const QImage image = render(kSize, kSize, [&] {
            kvtest::KeptGlState kept;
            applyFrustum(eyeContext().frustum);
            loadReceiverFrame();
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            glColor3f(1, 1, 1);
            drawSphere(5, false, false);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glPointSize(1.0f);
            kvtest::expectStateKept(name, [&] {
                drawEclipseShadow(eyeContext(), m_buffers, kReceiver, 1.0, { 0, 0, 1 }, 0.0, kOcculter, 0.3,
                    { 0, 0, 0 }, 5.0, Matrix3d(), 0.001, 30, 30, region, outlines, umbraLight);
            });
        });
        savePng(image, name);
        return image;
    }

    EclipseShadowBuffers m_buffers; // the test's own samples and outlines
};

TEST_F(EclipseShadowGl, PatchAndOutlines)
{
    // The axis meets the sunward surface near (999.03, 0.20, 0.10); the umbra's radius there is
    // about 0.25, the penumbra's 0.35.
    const QPoint axis = project({ 999.03, 0.2018, 0.1009 });
    const QPoint lit = project({ 999.2, -0.5, -0.2 });

    const QImage patch = drawShadow(true, false, "eclipse-shadow-patch");
    EXPECT_LT(pixel(patch, axis.x(), axis.y()).red(), 10) << "the umbra is black";
    EXPECT_GT(pixel(patch, lit.x(), lit.y()).red(), 245) << "sunlit ground stays white";
    const QPoint halfway = project({ 999.0, 0.2018 - 0.3, 0.1009 });
    const int penumbral = pixel(patch, halfway.x(), halfway.y()).red();
    EXPECT_GT(penumbral, 30) << "the penumbra is partly dark";
    EXPECT_LT(penumbral, 230);
    int orange = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            orange += isOrange(pixel(patch, x, y));
    EXPECT_EQ(orange, 0);

    const QImage lines = drawShadow(false, true, "eclipse-shadow-outlines");
    int dark = 0;
    orange = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const QColor c = pixel(lines, x, y);
            orange += isOrange(c);
            dark += c.red() < 100 && (x - 128) * (x - 128) + (y - 128) * (y - 128) < 40 * 40;
        }
    EXPECT_GT(orange, 150) << "two orange rings";
    EXPECT_EQ(dark, 0) << "no patch without its switch";
    const QColor centre = pixel(lines, axis.x(), axis.y());
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60) << "the red centre point";

    const QImage both = drawShadow(true, true, "eclipse-shadow-both");
    EXPECT_GT(pixel(both, axis.x(), axis.y()).red(), 200) << "the centre point over the umbra";

    // An umbra with light in it (a planet's air) keeps that share of each colour.
    const QImage lightInUmbra
        = drawShadow(true, false, "eclipse-shadow-light-in-umbra", { 0.5f, 0.2f, 0.1f });
    const QColor umbra = pixel(lightInUmbra, axis.x(), axis.y());
    EXPECT_NEAR(umbra.red(), 128, 4);
    EXPECT_NEAR(umbra.green(), 51, 4);
    EXPECT_NEAR(umbra.blue(), 26, 4);
    EXPECT_GT(pixel(lightInUmbra, lit.x(), lit.y()).red(), 245) << "sunlit ground stays white";
    const QColor between = pixel(lightInUmbra, halfway.x(), halfway.y());
    EXPECT_GT(between.blue(), umbra.blue());
    EXPECT_LT(between.blue(), 230) << "the penumbra darkens";
}
