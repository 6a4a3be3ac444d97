// Draws committed landscape panoramas as the planetarium pass does (the whole-sphere panorama
// mesh in the horizon frame, turned by the rotation the places file gives) and looks along the
// directions of the compass labels: the home skyline's mountains stand under WSW, the plain under
// E, and the Apollo 17 photographer's shadow, which points away from the Sun (morning Sun about
// 104 degrees in azimuth), lies a little north of W. The pictures go to the test-output folder.

#include "SkyDrawing.h"

#include "../SolarSystemFiles.h"

#include <foundation/gl/GlScopes.h>

#include "tests/support/GlFixture.h"

namespace {

using namespace skydraw;
using kvtest::GlFixture;

// The rotation the places file gives the named landscape.
double rotationOf(const std::string& target, const std::string& name, std::string& file)
{
    for (const auto& line : skydata::readLines(skydata::dataPath("defaultplaces.dat"))) {
        const auto call = ssdata::parseLuaCall(line);
        if (call && call->function == "Places:addLandscape" && call->strings.size() == 3
            && call->strings[0] == target && call->strings[1] == name) {
            file = call->strings[2];
            return call->numbers[2];
        }
    }
    ADD_FAILURE() << "no landscape " << target << " " << name;
    return 0;
}

// Direction of compass label k (0 S, 1 SE, 2 E, 3 NE, 4 N, 5 NW, 6 W, 7 SW; fractions between)
// in the horizon frame: the label is drawn after a turn of 45 k - 90 degrees about the vertical,
// one unit along y.
Vector3d compass(double k)
{
    const double a = (45.0 * k - 90.0) * kDeg;
    return { -std::sin(a), std::cos(a), 0.0 };
}

// The compass position of a true azimuth (degrees from north through east).
double compassOfAzimuth(double azimuthDeg)
{
    return (180.0 - azimuthDeg) / 45.0;
}

// The textured panorama mesh: rows every 10 degrees from the nadir, columns every 5 degrees,
// texture s = 1 - j / 72, t = i / 18 (vertical scale 1, offset 0), turned by the rotation.
void drawPanorama(double rotationDeg)
{
    GlMatrixScope matrix(GL_MODELVIEW);
    glRotated(rotationDeg, 0, 0, 1);
    glBegin(GL_QUADS);
    auto vertex = [](int i, int j) {
        const double p = i * 10 * kDeg, a = j * 5 * kDeg;
        glTexCoord2d(1.0 - j * 0.013888889, i * 0.055555556);
        glVertex3d(std::sin(p) * std::cos(a), std::sin(p) * std::sin(a), -std::cos(p));
    };
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 72; ++j) {
            vertex(i, j);
            vertex(i, j + 1);
            vertex(i + 1, j + 1);
            vertex(i + 1, j);
        }
    glEnd();
}

class LandscapeCompass : public GlFixture {
protected:
    // Looks along compass position k, `altitude` degrees up, with a field of view of fovDeg.
    QImage look(const std::string& file, double rotation, double k, double altitude, double fovDeg,
        const std::string& name)
    {
        const QImage image = render(96, 96, [&] {
            kvtest::KeptGlState kept;
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            const GLuint texture = textureOf(std::string(KIVORA_RUNTIME_DIR) + "/textures/" + file);
            ASSERT_NE(texture, 0u);
            const Vector3d h = compass(k);
            const double c = std::cos(altitude * kDeg), s = std::sin(altitude * kDeg);
            lookAlong({ h.x * c, h.y * c, s }, { 0, 0, 1 }, fovDeg);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(1, 1, 1, 1);
            drawPanorama(rotation);
            glDeleteTextures(1, &texture);
        });
        savePng(image, QString::fromStdString(name));
        return image;
    }

    static bool isSky(const QImage& image, int x, int y)
    {
        const QColor c = pixel(image, x, y);
        return c.blue() > 200 && c.red() < 40 && c.green() < 40;
    }

    static double grey(const QImage& image, int x0, int y0, int half)
    {
        double sum = 0;
        int n = 0;
        for (int y = y0 - half; y <= y0 + half; ++y)
            for (int x = x0 - half; x <= x0 + half; ++x) {
                const QColor c = pixel(image, x, y);
                sum += (c.red() + c.green() + c.blue()) / 3.0;
                ++n;
            }
        return sum / n;
    }
};

TEST_F(LandscapeCompass, HomeMountainsStandUnderTheWestSouthWestLabel)
{
    std::string file;
    const double rotation = rotationOf("Planet.Earth", "Kivora", file);
    // 96 pixels for 8 degrees; the view's centre 1.2 degrees above the horizon.
    const QImage wsw = look(file, rotation, 6.5, 1.2, 8, "landscape_home_wsw");
    const QImage east = look(file, rotation, 2, 1.2, 8, "landscape_home_east");
    int mountain = 0, plain = 0;
    for (int x = 40; x <= 56; ++x) {
        mountain += !isSky(wsw, x, 48);
        plain += !isSky(east, x, 48);
    }
    EXPECT_GT(mountain, 10) << "Fuji and the Tanzawa range rise above 1.2 degrees to the WSW";
    EXPECT_EQ(plain, 0) << "the Kanto plain stays below 1.2 degrees to the east";
    EXPECT_FALSE(isSky(east, 48, 90)) << "ground below the horizon";
}

TEST_F(LandscapeCompass, Apollo17ShadowPointsAwayFromTheMorningSun)
{
    std::string file;
    const double rotation = rotationOf("Satellite.Moon", "Apollo17", file);
    // The shadow's head lies 33 degrees below the horizon, opposite the Sun (about 104 degrees).
    const QImage shadow = look(file, rotation, compassOfAzimuth(284), -33, 20, "landscape_apollo17_shadow");
    const QImage sunward = look(file, rotation, compassOfAzimuth(104), -33, 20, "landscape_apollo17_sunward");
    const QImage side = look(file, rotation, compassOfAzimuth(14), -33, 20, "landscape_apollo17_north");
    // Just above the head the ground is brightest (the opposition surge round the antisolar
    // point); the shadow itself is dark. Neither holds toward the Sun or to the north.
    const double halo = grey(shadow, 48, 22, 14), body = grey(shadow, 46, 68, 10);
    EXPECT_LT(body, 0.35 * halo);
    EXPECT_GT(halo, 1.4 * grey(sunward, 48, 22, 14));
    EXPECT_GT(halo, 1.4 * grey(side, 48, 22, 14));
    EXPECT_GT(grey(sunward, 46, 68, 10), 1.5 * body);
}

} // namespace
