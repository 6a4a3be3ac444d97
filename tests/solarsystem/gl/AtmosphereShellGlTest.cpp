// The atmosphere shell drawn around a dark globe lit from the right: a blue limb and a bright day
// side, nothing on the night side, and the GL state as it was.
#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/AtmosphereShellDraw.h>
#include <solarsystem/BodyLayerBuffers.h>

#include <foundation/gl/GlHelpers.h>

#include "tests/support/GlFixture.h"

#include <GL/gl.h>

#include <algorithm>

using kvtest::GlFixture;

namespace {

constexpr double kR = 6378140.0;

// Draws a dark unit globe at `distance` in front of the eye (a 90-degree view) lit by the Sun
// from `sun` (eye space), then its shell (its grids in `cache`), which must leave the GL state as it
// found it.
void drawGlobeWithShell(
    ShellGridCache& cache, double distance, const GLfloat sun[4], bool multiple, bool skipFaint = true)
{
    Frustum volume;
    volume.set(-0.001, 0.001, -0.001, 0.001, 0.001, 100);
    applyFrustum(volume);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
    glTranslated(0, 0, -distance);
    glEnable(GL_DEPTH_TEST);
    glColor3f(0.1f, 0.1f, 0.1f);
    drawSphere(10, false, false);
    glEnable(GL_CULL_FACE);
    kvtest::expectStateKept(
        "the shell", [&] { drawAtmosphereShell(cache, kR, 8000, 6, 2.69e25, 6, multiple, skipFaint); });
}

// Pixels of the columns x0..x1-1 whose blue exceeds `level`.
int bluePixels(const QImage& image, int x0, int x1, int level)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            n += QColor::fromRgba(image.pixel(x, y)).blue() > level;
    return n;
}

// The largest blue of row y between x0 and x1 - 1.
int bluestInRow(const QImage& image, int y, int x0, int x1)
{
    int b = 0;
    for (int x = x0; x < x1; ++x)
        b = std::max(b, QColor::fromRgba(image.pixel(x, y)).blue());
    return b;
}

} // namespace

class AtmosphereShellGl : public GlFixture {
protected:
    void TearDown() override { releaseAtmosphereTable(); }

    ShellGridCache m_shells; // the test's own grids
};

TEST_F(AtmosphereShellGl, DaySideAndLimbGlowNightSideStaysDark)
{
    ASSERT_TRUE(readAtmosphereTable(std::string(KIVORA_RUNTIME_DIR) + "/data/emmap.dat"));
    const GLfloat sun[4] = { 1, 0, 0.2f, 0 };
    const QImage image = render(400, 400, [&] {
        kvtest::KeptGlState kept;
        drawGlobeWithShell(m_shells, 1.5, sun, true);
    });
    savePng(image, "atmosphere-shell-day-right");

    // The globe spans about 179 pixels either side of the centre, the atmosphere 2 more.
    const QColor centre = pixel(image, 200, 200);
    const QColor day = pixel(image, 340, 200);
    const QColor night = pixel(image, 60, 200);
    EXPECT_GT(day.blue(), 50) << "the day side under the atmosphere";
    EXPECT_GT(day.blue(), day.red());
    EXPECT_LT(night.blue(), 40) << "the night side";
    EXPECT_GT(centre.blue(), night.blue());
    // The limb beyond the globe on the day side glows; on the night side it does not.
    EXPECT_GT(bluestInRow(image, 200, 379, 384), 60);
    EXPECT_LT(bluestInRow(image, 200, 16, 21), 10);
    EXPECT_GT(bluePixels(image, 200, 400, 50), 20 * bluePixels(image, 0, 100, 50) + 10000);
}

// Leaving out the triangles whose corners all add nothing keeps the picture: lit from the side,
// from behind (mostly night, a glowing rim), far (coarser rows) and from inside.
TEST_F(AtmosphereShellGl, FaintTrianglesLeftOutKeepThePicture)
{
    ASSERT_TRUE(readAtmosphereTable(std::string(KIVORA_RUNTIME_DIR) + "/data/emmap.dat"));
    const struct {
        const char* name;
        double distance; // planet radii
        GLfloat sun[4];
        int leastLit; // pixels the shell tints blue
    } cases[] = {
        { "side", 1.5, { 1, 0, 0.2f, 0 }, 15000 },
        { "behind", 1.5, { 1, 0.2f, -0.6f, 0 }, 700 },
        { "far", 60.0, { 1, 0.5f, 0.5f, 0 }, 4 },
        { "inside", 1.0 + 20000 / kR, { 0, 0, 1, 0 }, 39000 },
    };
    for (const auto& c : cases) {
        QImage images[2];
        for (const bool skip : { false, true })
            images[skip] = render(200, 200, [&] {
                kvtest::KeptGlState kept;
                drawGlobeWithShell(m_shells, c.distance, c.sun, true, skip);
            });
        savePng(images[1], QString("atmosphere-shell-faint-left-out-") + c.name);
        int lit = 0, differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb a = images[0].pixel(x, y), b = images[1].pixel(x, y);
                lit += qBlue(a) > qRed(a) + 5; // the globe is grey, the shell blue
                differing += a != b;
            }
        EXPECT_GT(lit, c.leastLit) << c.name;
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST_F(AtmosphereShellGl, SmallOrInsideDrawsNothingOrFillsTheSky)
{
    const GLfloat sun[4] = { 0, 0, 1, 0 };
    // Smaller than 0.005 of its distance: nothing at all.
    const QImage tiny = render(100, 100, [&] {
        kvtest::KeptGlState kept;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        glTranslated(0, 0, -300);
        drawAtmosphereShell(m_shells, kR, 8000, 6, 2.69e25, 6, false);
    });
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(pixel(tiny, x, y).rgb() & 0xffffff, 0u) << x << ", " << y;

    // From 20 km above the sunlit ground looking down: the sky shell is drawn with culling off
    // and the view is filled with scattered light.
    const QImage inside = render(200, 200, [&] {
        kvtest::KeptGlState kept;
        drawGlobeWithShell(m_shells, 1.0 + 20000 / kR, sun, false);
    });
    savePng(inside, "atmosphere-shell-inside");
    EXPECT_EQ(bluePixels(inside, 0, 200, 40), 200 * 200);
}
