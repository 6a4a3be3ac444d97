// Loading a billboard matrix into OpenGL: a quad turned edge-on faces the viewer afterwards.

#include <foundation/gl/BillboardDraw.h>

#include <tests/support/GlFixture.h>

#include <GL/gl.h>
#include <GL/glu.h>

using kvtest::GlFixture;

class BillboardGl : public GlFixture { };

TEST_F(BillboardGl, EdgeOnQuadTurnsToFaceTheEye)
{
    double loaded[16] = {};
    double expected[16] = {};
    double distance = 0;
    const QImage image = render(64, 64, [&] {
        kvtest::KeptGlState kept;
        glMatrixMode(GL_PROJECTION);
        gluPerspective(60.0, 1.0, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glTranslated(1.0, 0.5, -10.0);
        glRotated(90.0, 0.0, 1.0, 0.0); // the quad below is now seen edge-on
        double m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; ++i)
            expected[i] = m[i];
        billboardMatrix({ 0, 0, 0 }, expected, ScreenPoseSetting {});
        distance = loadBillboardMatrix({ 0, 0, 0 }, m);
        glGetDoublev(GL_MODELVIEW_MATRIX, loaded);
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS);
        glVertex3d(-1, -1, 0);
        glVertex3d(1, -1, 0);
        glVertex3d(1, 1, 0);
        glVertex3d(-1, 1, 0);
        glEnd();
    });
    GlFixture::savePng(image, "billboard_edge_on_quad");
    EXPECT_NEAR(distance, std::sqrt(1.0 + 0.25 + 100.0), 1e-12);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(loaded[i], expected[i], 1e-6) << i; // GL keeps floats
    // The quad covers the projected point (1, 0.5, -10): x = 32 + 32 * 0.1732, y = 32 - 32 * 0.0866.
    const QColor centre = GlFixture::pixel(image, 37, 29);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 50);
    // and is about 2 units wide: 11 pixels at this distance; well outside it stays clear.
    EXPECT_LT(GlFixture::pixel(image, 50, 29).red(), 50);
    EXPECT_LT(GlFixture::pixel(image, 37, 10).red(), 50);
}
