// Draws the committed Milky Way picture on the sky sphere the way the space scene does (galactic
// frame, half a turn about its pole, 10-degree sphere, additive blending) and looks at the places
// where the Galaxy's centre and the Large Magellanic Cloud stand, computed here from their
// equatorial coordinates. The pictures go to the test-output folder.

#include "SkyDrawing.h"

#include <foundation/Units.h>
#include <foundation/gl/GlScopes.h>

#include "tests/support/GlFixture.h"

namespace {

using namespace skydraw;
using kvtest::GlFixture;

// Ecliptic J2000 unit vector of an equatorial direction (degrees), obliquity 23.4392911 degrees.
Vector3d eclipticOf(double raDeg, double decDeg)
{
    const double ra = raDeg * kDeg, dec = decDeg * kDeg, eps = 23.4392911 * kDeg;
    const double x = std::cos(dec) * std::cos(ra), y = std::cos(dec) * std::sin(ra), z = std::sin(dec);
    return { x, std::cos(eps) * y + std::sin(eps) * z, -std::sin(eps) * y + std::cos(eps) * z };
}

// Sgr A* (the centre), the north galactic pole (IAU 1958, J2000) and the LMC's centre.
const Vector3d kCentre = eclipticOf(266.41684, -29.00781);
const Vector3d kPole = eclipticOf(192.85948, 27.12825);
const Vector3d kLmc = eclipticOf(80.894, -69.756);

class MilkyWaySphere : public GlFixture {
protected:
    QImage drawSky(const Vector3d& forward, double fovDeg, int size, const std::string& name)
    {
        const QImage image = render(size, size, [&] {
            kvtest::KeptGlState kept;
            const GLuint texture = textureOf(std::string(KIVORA_RUNTIME_DIR) + "/textures/milkyway.jpg");
            ASSERT_NE(texture, 0u);
            lookAlong(forward, kPole, fovDeg);
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDisable(GL_DEPTH_TEST);
            glColor4f(1, 1, 1, 1);
            {
                GlMatrixScope matrix(GL_MODELVIEW);
                // The galactic frame: the columns of the galactic-to-scene rotation.
                const Matrix3d& g = GAL_TO_ECL;
                const double frame[16] = { g.m[0], g.m[3], g.m[6], 0, g.m[1], g.m[4], g.m[7], 0, g.m[2],
                    g.m[5], g.m[8], 0, 0, 0, 0, 1 };
                glMultMatrixd(frame);
                glScaled(10, 10, 10);
                glRotated(180, 0, 0, 1);
                glFrontFace(GL_CW);
                drawSphere(10, false, false);
                glFrontFace(GL_CCW);
            }
            glDeleteTextures(1, &texture);
        });
        savePng(image, QString::fromStdString(name));
        return image;
    }

    static double blockMean(const QImage& image, int cx, int cy, int half)
    {
        double sum = 0;
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                const QColor c = pixel(image, x, y);
                sum += (c.red() + c.green() + c.blue()) / 3.0;
                ++n;
            }
        return sum / n;
    }
};

TEST_F(MilkyWaySphere, GalacticCentreLiesWhereItsCoordinatesPointAndThePlaneRunsAcross)
{
    // 240 pixels for 60 degrees: 4 pixels a degree, the galactic north up.
    const QImage sky = drawSky(kCentre, 60, 240, "milkyway_centre");
    int bestX = 0, bestY = 0;
    double best = -1;
    for (int y = 20; y < 220; y += 4)
        for (int x = 20; x < 220; x += 4) {
            const double m = blockMean(sky, x, y, 6);
            if (m > best) {
                best = m;
                bestX = x;
                bestY = y;
            }
        }
    // The brightest part of the bulge lies in the plane, a few degrees below the centre itself.
    EXPECT_NEAR(bestX, 120, 24) << "brightest block at " << bestX << ", " << bestY;
    EXPECT_NEAR(bestY, 130, 24) << "brightest block at " << bestX << ", " << bestY;
    double band = 0, above = 0, below = 0;
    for (int x = 30; x <= 210; x += 30) {
        band += blockMean(sky, x, 122, 6);
        above += blockMean(sky, x, 30, 6);
        below += blockMean(sky, x, 210, 6);
    }
    EXPECT_GT(band, 3 * above) << "the Milky Way runs across the view, not up and down";
    EXPECT_GT(band, 3 * below);
}

TEST_F(MilkyWaySphere, MagellanicCloudIsOnTheSideItsCoordinatesGiveNotItsMirrorImage)
{
    // The mirror image of the LMC across the plane through the centre and the pole: where a
    // picture with longitude running the wrong way would show it.
    const Vector3d y = normalised(cross(kPole, kCentre));
    const double d = dot(kLmc, y);
    const Vector3d mirror { kLmc.x - 2 * d * y.x, kLmc.y - 2 * d * y.y, kLmc.z - 2 * d * y.z };
    const QImage cloud = drawSky(kLmc, 20, 160, "milkyway_lmc");
    const QImage empty = drawSky(mirror, 20, 160, "milkyway_lmc_mirror");
    const double atCloud = blockMean(cloud, 80, 80, 8);
    double around = 0;
    for (const auto& [dx, dy] : { std::pair { 60, 0 }, { -60, 0 }, { 0, 60 }, { 0, -60 } })
        around += blockMean(cloud, 80 + dx, 80 + dy, 8) / 4;
    EXPECT_GT(atCloud, 2.5 * around);
    EXPECT_GT(atCloud, 3 * blockMean(empty, 80, 80, 8));
}

} // namespace
