// The offscreen fixture itself: a lit sphere is drawn and coarse pixels are checked.
#include "tests/support/GlFixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

class GlFixtureTest : public kvtest::GlFixture { };

TEST_F(GlFixtureTest, DrawsLitSphere)
{
    const QImage image = render(128, 128, [] {
        kvtest::KeptGlState kept;
        glMatrixMode(GL_PROJECTION);
        glOrtho(-1.5, 1.5, -1.5, 1.5, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat lightDir[] = { 0.0f, 0.0f, 1.0f, 0.0f }; // from the viewer
        const GLfloat white[] = { 1.0f, 1.0f, 1.0f, 1.0f };
        glLightfv(GL_LIGHT0, GL_POSITION, lightDir);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        const GLfloat material[] = { 0.9f, 0.6f, 0.2f, 1.0f };
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, material);
        GLUquadric* quadric = gluNewQuadric();
        gluQuadricNormals(quadric, GLU_SMOOTH);
        gluSphere(quadric, 1.0, 48, 24);
        gluDeleteQuadric(quadric);
    });
    savePng(image, QStringLiteral("fixture_lit_sphere"));

    const QColor centre = pixel(image, 64, 64);
    EXPECT_GT(centre.red(), 180) << "centre of the sphere should face the light";
    EXPECT_GT(centre.green(), 100);
    EXPECT_LT(centre.blue(), 120);
    for (auto [x, y] : { std::pair { 1, 1 }, { 126, 1 }, { 1, 126 }, { 126, 126 } }) {
        const QColor c = pixel(image, x, y);
        EXPECT_EQ(c.red() + c.green() + c.blue(), 0) << "corner " << x << "," << y << " should be background";
    }
    // The limb is darker than the centre (lighting, not a flat disc).
    const QColor limb = pixel(image, 64 + 40, 64);
    EXPECT_LT(limb.red(), centre.red());
}

} // namespace

namespace {

class GlFixtureOrientationTest : public kvtest::GlFixture { };

// The image comes back top row first: a quad in the upper half of the view is at the top.
TEST_F(GlFixtureOrientationTest, TopOfViewIsTopOfImage)
{
    const QImage image = render(64, 32, [] {
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(-1.0f, 0.0f);
        glVertex2f(1.0f, 0.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
    });
    EXPECT_EQ(pixel(image, 32, 2).red(), 255);
    EXPECT_EQ(pixel(image, 32, 29).red(), 0);
}

} // namespace
