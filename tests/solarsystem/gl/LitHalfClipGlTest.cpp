// clipSphereToLitHalf: a lit, textured sphere drawn additively over black gives the same picture
// with the clip as without it, for either half, near and far (the sphere's cells, hence the band
// kept past the terminator, grow with the distance: 3 degrees at 2.5 radii, 30 at 200); with an ambient the
// clip is not used.
#include <solarsystem/BodyDrawing.h>

#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include "tests/support/GlFixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 256;

class LitHalfClipGl : public kvtest::GlFixture { };

struct Case {
    LitHalf half;
    double distance; // sphere radii from the eye
    float ambient; // the material's ambient
    bool clipped; // whether the clip plane is used
};

TEST_F(LitHalfClipGl, ClippedSphereDrawsTheSamePicture)
{
    const Case cases[] = {
        { LitHalf::Sunward, 2.5, 0.0f, true },
        { LitHalf::Sunward, 200.0, 0.0f, true },
        { LitHalf::Away, 2.5, 0.0f, true },
        { LitHalf::Away, 200.0, 0.0f, true },
        // The dark half is not black with an ambient: nothing may be clipped.
        { LitHalf::Sunward, 2.5, 0.3f, false },
        { LitHalf::Away, 2.5, 0.3f, false },
    };
    for (const Case& c : cases) {
        const bool inverted = c.half == LitHalf::Away;
        const std::string name = std::string("lit-half-clip-") + (inverted ? "away-" : "sunward-")
            + std::to_string(int(c.distance)) + (c.ambient > 0.0f ? "-ambient" : "");
        QImage images[2];
        for (const bool clip : { false, true })
            images[clip] = render(kSize, kSize, [&] {
                kvtest::KeptGlState kept;
                kvtest::frameUnitSphere(c.distance, 0.5f);
                // The light from the right, a little from behind the sphere and from above: the
                // terminator crosses the disc.
                const GLfloat light[4] = { 1.0f, 0.4f, -0.5f, 0.0f };
                const GLfloat white[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
                const GLfloat black[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
                const GLfloat ambient[4] = { c.ambient, c.ambient, c.ambient, 1.0f };
                glLightfv(GL_LIGHT0, GL_POSITION, light);
                glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
                glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
                glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
                glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
                glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
                glEnable(GL_NORMALIZE);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                // A texture of bright and mid-grey cells.
                std::vector<unsigned char> texels(64 * 32 * 3);
                for (int i = 0; i < 64 * 32; ++i)
                    std::fill_n(texels.begin() + 3 * i, 3, ((i % 64) / 4 + (i / 64) / 4) % 2 ? 255 : 120);
                GLuint texture = 0;
                glGenTextures(1, &texture);
                glBindTexture(GL_TEXTURE_2D, texture);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 32, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glEnable(GL_TEXTURE_2D);
                {
                    GlMatrixScope matrix(GL_MODELVIEW);
                    glTranslated(0.0, 0.0, -c.distance);
                    glRotated(70.0, 1.0, 0.2, 0.0);
                    GlAttribScope state(GL_ENABLE_BIT | GL_TRANSFORM_BIT);
                    if (clip) {
                        clipSphereToLitHalf(c.half);
                        EXPECT_EQ(glIsEnabled(GL_CLIP_PLANE0) == GL_TRUE, c.clipped) << name;
                    }
                    if (inverted)
                        drawSphereByApparentSize(false, true);
                    else
                        drawTexturedSphereByApparentSize(false);
                }
                glDeleteTextures(1, &texture);
            });
        savePng(images[1], QString::fromStdString(name));
        int lit = 0, dark = 0, differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const QColor a = pixel(images[0], x, y), b = pixel(images[1], x, y);
                const bool inDisc = std::hypot(x - kSize / 2 + 0.5, y - kSize / 2 + 0.5) < 0.35 * kSize;
                lit += a.red() > 20;
                dark += inDisc && a.red() < 10;
                differing += std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                 std::abs(a.blue() - b.blue()) })
                    > 1;
            }
        EXPECT_GT(lit, 2000) << name;
        if (c.ambient == 0.0f)
            EXPECT_GT(dark, 2000) << name << ": the terminator crosses the disc";
        EXPECT_EQ(differing, 0) << name;
    }
}

} // namespace
