// BlackTexelMask: the cells it calls black are those no sample over them can take a lit texel in,
// at any level, across the seam and the poles; a sphere drawn with it adds the same picture.
#include <foundation/Frustum.h>
#include <foundation/gl/BlackTexelMask.h>
#include <foundation/gl/GlHelpers.h>

#include "tests/support/GlFixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class BlackTexelMaskGl : public kvtest::GlFixture { };

// A texture of `width` x `height` with every level down to 1 x 1 black, except texel (x, y) of
// `level` (row 0 at v 0), which is dim red.
GLuint oneLitTexel(int width, int height, int level, int x, int y)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<GLubyte> texels;
    for (int l = 0, w = width, h = height;; ++l, w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
        texels.assign(std::size_t(w) * std::size_t(h) * 3, 0);
        if (l == level)
            texels[std::size_t(y * w + x) * 3] = 1;
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        if (w == 1 && h == 1)
            break;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture;
}

TEST_F(BlackTexelMaskGl, CellsReachTheTexelsTheirSamplesTake)
{
    // 64 x 32 texels (7 levels); cells of 30 degrees: 12 columns (5.33 texels each) by 6 rows.
    struct Case {
        const char* what;
        int level, x, y; // the lit texel
        int row, column; // a cell (row 0 at the north pole)
        int firstLit; // expected for that cell
    };
    const Case cases[] = {
        { "inside its cell", 0, 8, 16, 2, 1, 0 },
        { "cells away", 0, 8, 16, 0, 6, 7 },
        // Texel 16 begins at u 0.25, where column 2 ends: bilinear samples at its edge blend it in.
        { "past the cell's edge", 0, 16, 16, 2, 2, 0 },
        { "its own cell", 0, 16, 16, 2, 3, 0 },
        { "two cells away", 0, 16, 16, 2, 1, 7 },
        { "across the seam", 0, 0, 16, 2, 11, 0 },
        // Row 0 (v 0) wraps to the top row of the texture under GL_REPEAT.
        { "across the pole", 0, 40, 0, 0, 7, 0 },
        { "at its own pole", 0, 40, 0, 5, 7, 0 },
        { "the middle, not near a pole", 0, 40, 0, 2, 7, 7 },
        // Level 3 is 8 x 4: texel (2, 2) spans u 0.25..0.375 and v 0.5..0.75.
        { "only at a coarser level", 3, 2, 2, 1, 3, 3 },
        { "the coarser texel's margin", 3, 2, 2, 0, 5, 3 },
        { "the last level covers all", 6, 0, 0, 5, 0, 6 },
    };
    render(8, 8, [&] {
        for (const Case& c : cases) {
            const GLuint texture = oneLitTexel(64, 32, c.level, c.x, c.y);
            BlackTexelMask mask;
            kvtest::expectStateKept("reading the mask", [&] { mask.follow(texture); });
            ASSERT_EQ(mask.texture(), texture) << c.what;
            ASSERT_EQ(mask.levels(), 7) << c.what;
            const std::vector<std::uint8_t>& cells = mask.firstLitLevels(30);
            ASSERT_EQ(cells.size(), 72u) << c.what;
            EXPECT_EQ(int(cells[std::size_t(c.row * 12 + c.column)]), c.firstLit) << c.what;
            EXPECT_TRUE(mask.firstLitLevels(7).empty()) << "a step that does not divide 180";
            glBindTexture(GL_TEXTURE_2D, 0);
            glDeleteTextures(1, &texture);
        }
    });
}

TEST_F(BlackTexelMaskGl, FollowsThePictureOfItsTexture)
{
    render(8, 8, [&] {
        BlackTexelMask mask;
        mask.follow(0);
        EXPECT_EQ(mask.texture(), 0u);
        EXPECT_TRUE(mask.firstLitLevels(30).empty());
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        mask.follow(texture);
        EXPECT_EQ(mask.texture(), 0u) << "no image yet";
        // A picture arrives (a stand-in), then a larger one under the same name.
        const std::vector<GLubyte> black(32 * 16 * 3, 0), lit(64 * 32 * 3, 200);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 32, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, black.data());
        mask.follow(texture);
        ASSERT_EQ(mask.texture(), texture);
        EXPECT_EQ(mask.levels(), 1) << "a texture without mipmaps";
        EXPECT_EQ(int(mask.firstLitLevels(30)[0]), 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 32, 0, GL_RGB, GL_UNSIGNED_BYTE, lit.data());
        mask.follow(texture);
        EXPECT_EQ(int(mask.firstLitLevels(30)[0]), 0);
        // One channel: black where its luminance is 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 32, 32, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, black.data());
        mask.follow(texture);
        if (mask.texture() == texture)
            EXPECT_EQ(int(mask.firstLitLevels(30)[0]), 1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    });
}

// A map of lights: black but for a few small clusters, with the utility library's mipmaps
// (rounded means, so the clusters fade out of the coarse levels).
GLuint sparseLights()
{
    constexpr int kW = 256, kH = 128;
    std::vector<GLubyte> texels(kW * kH * 3, 0);
    const int clusters[][2] = { { 20, 70 }, { 100, 40 }, { 130, 90 }, { 200, 64 }, { 255, 10 }, { 60, 127 },
        { 170, 20 }, { 230, 100 }, { 40, 30 }, { 150, 60 }, { 90, 100 }, { 10, 50 } };
    for (const auto& c : clusters)
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int x = (c[0] + dx + kW) % kW, y = std::clamp(c[1] + dy, 0, kH - 1);
                const GLubyte v = GLubyte(255 - 30 * (std::abs(dx) + std::abs(dy)));
                GLubyte* t = &texels[std::size_t(y * kW + x) * 3];
                t[0] = v;
                t[1] = GLubyte(v * 3 / 4);
                t[2] = GLubyte(v / 3);
            }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// The sphere drawn additively with the mask leaves the cells out and gives the same picture as
// without it, near (magnified), far (minified through the mipmaps) and at the limb.
TEST_F(BlackTexelMaskGl, MaskedSphereAddsTheSamePicture)
{
    struct Case {
        double distance; // of the centre, in radii
        double tilt; // degrees, the pole toward the eye
        bool invertNormals;
    };
    const Case cases[]
        = { { 1.3, 20.0, false }, { 1.6, 10.0, true }, { 4.0, 80.0, false }, { 30.0, 40.0, false } };
    constexpr int kSize = 320;
    for (const Case& c : cases) {
        const std::string name = "black_texel_mask_" + std::to_string(int(c.distance * 10));
        QImage shots[2];
        int blackCells = 0; // black at level 0 at least
        for (const bool masked : { false, true }) {
            shots[masked] = render(kSize, kSize, [&] {
                kvtest::KeptGlState kept;
                kvtest::frameUnitSphere(c.distance, 0.1f);
                // A grey floor: the layer is added to what lies below it.
                glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                const GLuint texture = sparseLights();
                glEnable(GL_TEXTURE_2D);
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                glEnable(GL_CULL_FACE);
                glCullFace(c.invertNormals ? GL_FRONT : GL_BACK);
                glColor3f(0.9f, 0.8f, 1.0f);
                {
                    GlMatrixScope matrix(GL_MODELVIEW);
                    glTranslated(0.0, 0.0, -c.distance);
                    glRotated(-c.tilt, 1.0, 0.0, 0.0);
                    glRotated(25.0, 0.0, 0.0, 1.0);
                    BlackTexelMask mask;
                    drawTexturedSphereByApparentSize(c.invertNormals, masked ? &mask : nullptr);
                    if (masked) {
                        GLfloat m[16];
                        glGetFloatv(GL_MODELVIEW_MATRIX, m);
                        const int step = sphereStepForApparentSize(
                            double(m[12]) * m[12] + double(m[13]) * m[13] + double(m[14]) * m[14], 1.0,
                            false);
                        for (const std::uint8_t level : mask.firstLitLevels(step))
                            blackCells += level > 0;
                    }
                }
                glBindTexture(GL_TEXTURE_2D, 0);
                glDeleteTextures(1, &texture);
            });
        }
        savePng(shots[1], QString::fromStdString(name));
        int differing = 0, lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const QColor a = pixel(shots[0], x, y), b = pixel(shots[1], x, y);
                differing += a != b;
                lit += a.red() > 80;
            }
        EXPECT_EQ(differing, 0) << name;
        EXPECT_GT(lit, 0) << name << ": some lights are in view";
        EXPECT_GT(blackCells, 0) << name << ": the map has black cells";
    }
}

// The cells a mask calls black are not drawn: a mask read from a black picture, kept over a lit
// one of the same size (it reads a texture again only when its size changes), leaves them all out.
TEST_F(BlackTexelMaskGl, BlackCellsAreNotDrawn)
{
    const QImage shot = render(64, 64, [&] {
        kvtest::KeptGlState kept;
        Frustum f;
        f.set(-0.1f, 0.1f, -0.1f, 0.1f, 0.1f, 100.0f);
        applyFrustum(f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        const std::vector<GLubyte> black(64 * 32 * 3, 0), lit(64 * 32 * 3, 200);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 32, 0, GL_RGB, GL_UNSIGNED_BYTE, black.data());
        BlackTexelMask mask;
        mask.follow(texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 32, GL_RGB, GL_UNSIGNED_BYTE, lit.data());
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        {
            GlMatrixScope matrix(GL_MODELVIEW);
            glTranslated(0.0, 0.0, -3.0);
            drawTexturedSphereByApparentSize(false, &mask);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
    });
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            lit += pixel(shot, x, y).red() > 0;
    EXPECT_EQ(lit, 0);
}

} // namespace
