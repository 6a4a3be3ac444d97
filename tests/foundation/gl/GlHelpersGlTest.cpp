#include <foundation/Image.h>
#include <foundation/gl/GLContext.h>
#include <foundation/gl/GlHelpers.h>

#include "tests/support/GlFixture.h"

#include <GL/glu.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kvtest::GlFixture;

class GlHelpers : public GlFixture {
protected:
    // Draws and reads the frame back through readFramebuffer (bottom row first, as OpenGL
    // gives it), saving it upright for a person to look at.
    Image grab(int width, int height, const std::function<void()>& draw, const std::string& name)
    {
        Image frame;
        render(width, height, [&] {
            draw();
            readFramebuffer(frame);
        });
        EXPECT_TRUE(frame.savePng(std::string(KIVORA_TEST_OUTPUT) + "/" + name + ".png"));
        return frame;
    }

    // Pixel at x, with y counted from the top of the window.
    static QColor at(const Image& frame, int x, int yFromTop)
    {
        const int y = frame.height() - 1 - yFromTop;
        return QColor(frame.byteAt(x, y, 0), frame.byteAt(x, y, 1), frame.byteAt(x, y, 2));
    }
};

// Projection through a square window of half-width `half` on the near plane, modelview identity.
void lookThrough(float half, float near)
{
    Frustum f;
    f.set(-half, half, -half, half, near, 10);
    applyFrustum(f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Colour of a texel column u (longitude) and row v: blue for u < 0.5, red for 0.5..0.75, green
// above; full intensity in the northern half (v > 0.5), half in the southern.
Image longitudeTexture()
{
    Image image;
    EXPECT_TRUE(image.allocate(64, 32, 3));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t level = y >= 16 ? 255 : 128;
            const int band = x < 32 ? 2 : (x < 48 ? 0 : 1);
            for (int c = 0; c < 3; ++c)
                image.data()[(x + y * 64) * 3 + c] = c == band ? level : 0;
        }
    return image;
}

TEST_F(GlHelpers, TexturedSphereShowsItsTextureUpright)
{
    GLuint texture = 0;
    int step = -1;
    const Image shot = grab(
        256, 256,
        [&] {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            ASSERT_TRUE(uploadImageTexture(GL_TEXTURE_2D, longitudeTexture(), 1));
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_DEPTH_TEST);
            glColor3f(1, 1, 1);
            Frustum f;
            f.set(-1, 1, -1, 1, 1, 10);
            applyFrustum(f);
            GLint mode = 0;
            glGetIntegerv(GL_MATRIX_MODE, &mode);
            EXPECT_EQ(mode, GL_PROJECTION);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glTranslatef(0, 0, -2.2f);
            glRotatef(-90, 1, 0, 0); // pole up
            GLfloat m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            step = sphereStepForApparentSize(m[12] * m[12] + m[13] * m[13] + m[14] * m[14], 1.0, false);
            drawSphereByApparentSize(false, false);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_DEPTH_TEST);
            glDeleteTextures(1, &texture);
        },
        "foundation_textured_sphere");
    EXPECT_EQ(step, 3); // 27 degrees of angular radius: the finest step
    // The sphere's rim is about 65 px from the centre.
    EXPECT_EQ(at(shot, 10, 10), QColor(0, 0, 0));
    EXPECT_EQ(at(shot, 128, 200), QColor(0, 0, 0)); // below the rim
    // Upper left: bright red; upper right: bright green; lower left: dim red.
    const QColor upperLeft = at(shot, 105, 105);
    EXPECT_GT(upperLeft.red(), 200);
    EXPECT_LT(upperLeft.green(), 40);
    const QColor upperRight = at(shot, 151, 105);
    EXPECT_GT(upperRight.green(), 200);
    EXPECT_LT(upperRight.red(), 40);
    const QColor lowerLeft = at(shot, 105, 151);
    EXPECT_GT(lowerLeft.red(), 100);
    EXPECT_LT(lowerLeft.red(), 160);
    // The far side (blue) is hidden.
    for (int y = 70; y < 190; y += 4)
        for (int x = 70; x < 190; x += 4)
            ASSERT_LT(at(shot, x, y).blue(), 40) << x << "," << y;
}

TEST_F(GlHelpers, SphereNormalsAndInsideView)
{
    // Lit from the eye: outward normals light the front, inverted ones leave it dark.
    auto litCentre = [&](bool invert) {
        const QImage shot = render(64, 64, [&] {
            kvtest::KeptGlState kept;
            lookThrough(1, 1);
            const GLfloat light[4] = { 0, 0, 1, 0 };
            glLightfv(GL_LIGHT0, GL_POSITION, light);
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            glEnable(GL_DEPTH_TEST);
            glTranslatef(0, 0, -3);
            drawSphere(10, false, invert);
        });
        return pixel(shot, 32, 32).red();
    };
    EXPECT_GT(litCentre(false), 150);
    EXPECT_LT(litCentre(true), 60);

    // From inside a sphere: drawn only when seen from inside (reverseU).
    auto insideCentre = [&](bool reverseU) {
        const QImage shot = render(64, 64, [&] {
            kvtest::KeptGlState kept;
            lookThrough(0.1f, 0.1f);
            glScalef(3, 3, 3);
            glColor3f(1, 1, 0);
            drawSphereByApparentSize(reverseU, true);
        });
        return pixel(shot, 32, 32);
    };
    EXPECT_EQ(insideCentre(false), QColor(0, 0, 0));
    EXPECT_EQ(insideCentre(true), QColor(255, 255, 0));
}

TEST_F(GlHelpers, FramebufferReadOfAnOddWidthStaysInItsRows)
{
    Image image;
    Image rgba;
    Image whole;
    GLint packAfter = 0;
    render(16, 8, [&] {
        kvtest::KeptGlState kept;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 16, 0, 8, -1, 1);
        glBegin(GL_POINTS);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                glColor3ub(GLubyte(x * 15), GLubyte(y * 30), 77);
                glVertex2f(x + 0.5f, y + 0.5f);
            }
        glEnd();
        // Someone else's pack layout must not shift the rows.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        ASSERT_TRUE(image.allocate(1, 1, 3));
        ASSERT_TRUE(readFramebufferRect(image, 1, 2, 7, 5));
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAfter);
        ASSERT_TRUE(rgba.allocate(1, 1, 4));
        ASSERT_TRUE(readFramebufferRect(rgba, 3, 0, 3, 3));
        ASSERT_TRUE(readFramebuffer(whole));
        EXPECT_FALSE(readFramebufferRect(rgba, 0, 0, 0, 3));
        EXPECT_TRUE(rgba.empty());
        ASSERT_TRUE(rgba.allocate(1, 1, 4));
        ASSERT_TRUE(readFramebufferRect(rgba, 3, 0, 3, 3));
    });
    EXPECT_EQ(packAfter, 4);
    ASSERT_EQ(image.width(), 7);
    ASSERT_EQ(image.height(), 5);
    ASSERT_EQ(image.channels(), 3);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 7; ++i) {
            ASSERT_EQ(image.byteAt(i, j, 0), (i + 1) * 15) << i << "," << j;
            ASSERT_EQ(image.byteAt(i, j, 1), (j + 2) * 30) << i << "," << j;
            ASSERT_EQ(image.byteAt(i, j, 2), 77) << i << "," << j;
        }
    ASSERT_EQ(rgba.channels(), 4);
    EXPECT_EQ(rgba.byteAt(2, 2, 0), 5 * 15);
    EXPECT_EQ(rgba.byteAt(2, 2, 1), 2 * 30);
    EXPECT_EQ(rgba.byteAt(2, 2, 3), 255);
    EXPECT_EQ(whole.width(), 16);
    EXPECT_EQ(whole.height(), 8);
    EXPECT_EQ(whole.channels(), 3);
    EXPECT_EQ(whole.byteAt(15, 7, 1), 7 * 30);
}

TEST_F(GlHelpers, UploadsKeepRowsAndReachPowersOfTwo)
{
    Image small;
    ASSERT_TRUE(small.allocate(2, 2, 3));
    const std::uint8_t texels[12] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    std::memcpy(small.data(), texels, 12);
    Image odd;
    ASSERT_TRUE(odd.allocate(5, 3, 4));
    std::memset(odd.data(), 90, std::size_t(odd.size()));
    std::uint8_t back[12] = {};
    std::uint8_t backOdd[8 * 4 * 4] = {};
    GLint unpackAfter = 0;
    GLint width = 0;
    GLint height = 0;
    GLint levels = 0;
    GLint reducedSize[2] = {};
    GLint fromScaledSize[2] = {};
    GLint fullSize[2] = {};
    render(8, 8, [&] {
        GLuint textures[5];
        glGenTextures(5, textures);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        ASSERT_TRUE(uploadTexture(GL_TEXTURE_2D, small));
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAfter);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);

        glBindTexture(GL_TEXTURE_2D, textures[1]);
        ASSERT_TRUE(uploadTexture(GL_TEXTURE_2D, odd));
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, backOdd);

        // Mipmaps at a reduction: 64 x 32 reduced by 4 is built from 20 x 12, which GLU scales
        // to powers of two; the chain goes down to 1 x 1.
        glBindTexture(GL_TEXTURE_2D, textures[2]);
        ASSERT_TRUE(uploadImageTexture(GL_TEXTURE_2D, longitudeTexture(), 4));
        for (GLint level = 0; level < 12; ++level) {
            GLint w = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
            if (w == 0)
                break;
            levels = level + 1;
        }
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &reducedSize[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &reducedSize[1]);
        // The same chain as from a 20 x 12 picture, not as from the full 64 x 32 one.
        Image scaled;
        ASSERT_TRUE(scaled.allocate(20, 12, 3));
        std::memset(scaled.data(), 0, std::size_t(scaled.size()));
        glBindTexture(GL_TEXTURE_2D, textures[3]);
        ASSERT_TRUE(uploadImageTexture(GL_TEXTURE_2D, scaled, 1));
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &fromScaledSize[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &fromScaledSize[1]);
        glBindTexture(GL_TEXTURE_2D, textures[4]);
        ASSERT_TRUE(uploadImageTexture(GL_TEXTURE_2D, longitudeTexture(), 1));
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &fullSize[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &fullSize[1]);
        EXPECT_FALSE(uploadImageTexture(GL_TEXTURE_2D, Image(), 1));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glDeleteTextures(5, textures);
    });
    EXPECT_EQ(reducedSize[0], fromScaledSize[0]);
    EXPECT_EQ(reducedSize[1], fromScaledSize[1]);
    EXPECT_EQ(fullSize[0], 64);
    EXPECT_EQ(fullSize[1], 32);
    EXPECT_EQ(unpackAfter, 4);
    EXPECT_EQ(std::memcmp(back, texels, 12), 0);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    for (std::uint8_t b : backOdd)
        ASSERT_NEAR(b, 90, 1);
    EXPECT_GE(levels, 5);
}

// The mipmaps built here, whole or from bands of rows, are those of the GL utility library's
// builder texel for texel, one-texel sides included.
TEST_F(GlHelpers, MipmapsAreTheUtilityLibrarysInBandsToo)
{
    struct Case {
        int width, height, channels;
    };
    const Case cases[] = { { 64, 32, 3 }, { 16, 64, 4 }, { 32, 1, 2 }, { 1, 16, 1 }, { 8, 8, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.width) + " x " + std::to_string(c.height) + " x " + std::to_string(c.channels));
        Image picture;
        ASSERT_TRUE(picture.allocate(c.width, c.height, c.channels));
        for (int i = 0; i < picture.size(); ++i)
            picture.data()[i] = std::uint8_t((i * 7919 + (i >> 3) * 104729) % 251);
        std::vector<std::vector<std::uint8_t>> levels[3];
        render(8, 8, [&] {
            GLuint textures[3];
            glGenTextures(3, textures);
            const GLenum format = glFormatForChannels(c.channels);
            glBindTexture(GL_TEXTURE_2D, textures[0]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gluBuild2DMipmaps(
                GL_TEXTURE_2D, c.channels, c.width, c.height, format, GL_UNSIGNED_BYTE, picture.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glBindTexture(GL_TEXTURE_2D, textures[1]);
            EXPECT_TRUE(uploadImageTexture(GL_TEXTURE_2D, picture, 1));
            // In bands of two rows, last band first.
            glBindTexture(GL_TEXTURE_2D, textures[2]);
            MipmapUpload bands(GL_TEXTURE_2D, c.width, c.height, c.channels);
            ASSERT_TRUE(bands.ok());
            const int band = c.height == 1 ? 1 : 2;
            const std::size_t rowBytes = std::size_t(c.width) * std::size_t(c.channels);
            for (int y = c.height - band; y >= 0; y -= band)
                bands.addRows(y, band, picture.data() + std::size_t(y) * rowBytes);
            EXPECT_TRUE(bands.finish());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            for (int t = 0; t < 3; ++t) {
                glBindTexture(GL_TEXTURE_2D, textures[t]);
                for (GLint level = 0;; ++level) {
                    GLint w = 0, h = 0;
                    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
                    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
                    if (w <= 0 || h <= 0)
                        break;
                    levels[t].emplace_back(std::size_t(w) * std::size_t(h) * std::size_t(c.channels));
                    glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, levels[t].back().data());
                }
            }
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glBindTexture(GL_TEXTURE_2D, 0);
            glDeleteTextures(3, textures);
        });
        const std::size_t expectedLevels
            = std::size_t(std::log2(std::max(c.width, c.height))) + 1; // down to 1 x 1
        ASSERT_EQ(levels[0].size(), expectedLevels);
        for (int t = 1; t < 3; ++t) {
            ASSERT_EQ(levels[t].size(), levels[0].size());
            for (std::size_t level = 0; level < levels[0].size(); ++level)
                EXPECT_EQ(levels[t][level], levels[0][level]) << "path " << t << ", level " << level;
        }
    }
}

TEST_F(GlHelpers, TextureParametersRepeatFilterAndBuildMipmaps)
{
    GLuint texture = 0;
    GLint bound = 0, wrapS = 0, wrapT = 0, mag = 0, min = 0, level1 = 0;
    bool uploaded = false;
    render(8, 8, [&] {
        glGenTextures(1, &texture);
        uploaded = applyTextureParameters(texture, longitudeTexture(), 1);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
        glDeleteTextures(1, &texture);
    });
    EXPECT_TRUE(uploaded);
    EXPECT_EQ(GLuint(bound), texture);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_REPEAT);
    EXPECT_EQ(mag, GL_LINEAR);
    EXPECT_EQ(min, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(level1, 32);
}

TEST_F(GlHelpers, OverlayDrawsInWindowPixelsAndRestoresState)
{
    GLfloat projectionBefore[16];
    GLfloat projectionAfter[16];
    GLint modeAfter = 0;
    GLboolean depthAfter = GL_FALSE;
    GLboolean depthInside = GL_TRUE;
    const Image shot = grab(
        64, 32,
        [&] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-2, 2, -2, 2, -5, 5);
            glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
            glMatrixMode(GL_PROJECTION);
            glEnable(GL_DEPTH_TEST);
            {
                Overlay2DScope overlay;
                depthInside = glIsEnabled(GL_DEPTH_TEST);
                glColor3f(1, 1, 1);
                glRectf(0, 0, 16, 8); // top left corner, y down
            }
            glGetIntegerv(GL_MATRIX_MODE, &modeAfter);
            glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
            depthAfter = glIsEnabled(GL_DEPTH_TEST);
            glDisable(GL_DEPTH_TEST);
        },
        "foundation_overlay");
    EXPECT_EQ(at(shot, 4, 2), QColor(255, 255, 255));
    EXPECT_EQ(at(shot, 20, 2), QColor(0, 0, 0));
    EXPECT_EQ(at(shot, 4, 28), QColor(0, 0, 0));
    EXPECT_EQ(depthInside, GL_FALSE);
    EXPECT_EQ(depthAfter, GL_TRUE);
    EXPECT_EQ(modeAfter, GL_MODELVIEW);
    EXPECT_EQ(std::memcmp(projectionBefore, projectionAfter, sizeof projectionBefore), 0);
}

TEST_F(GlHelpers, ContextRecordWithoutAContextDoesNothing)
{
    GLContext record;
    EXPECT_FALSE(record.makeCurrent(nullptr));
    QOffscreenSurface surface;
    surface.setFormat(context()->format());
    surface.create();
    EXPECT_FALSE(record.makeCurrent(&surface));
    EXPECT_EQ(QOpenGLContext::currentContext(), context()); // untouched
    record.setContext(context());
    EXPECT_TRUE(record.makeCurrent(&surface));
    EXPECT_EQ(QOpenGLContext::currentContext(), context());
    makeCurrent(); // back on the fixture's surface before this one goes
}

} // namespace

namespace {

// The projected diameter of a sphere: in perspective from its angular size, in ortho from its
// radius, the view's height from inside, nothing behind the eye.
TEST_F(GlHelpers, ProjectedSphereDiameter)
{
    struct Case {
        bool ortho;
        double z; // of the sphere's centre, eye coordinates
        double scale; // of the modelview
        double radius;
        double expected;
    };
    // 90 degrees of field of view over 100 pixels: 50 pixels per unit of tan(angle).
    const Case cases[] = {
        { false, -10.0, 1.0, 1.0, 100.0 * std::tan(std::asin(0.1)) },
        { false, -10.0, 2.0, 0.5, 100.0 * std::tan(std::asin(0.1)) },
        { false, 10.0, 1.0, 1.0, 0.0 },
        { false, -0.5, 1.0, 1.0, 100.0 },
        { true, -5.0, 1.0, 0.25, 25.0 },
    };
    for (const Case& c : cases) {
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (c.ortho)
            glOrtho(-1.0, 1.0, -1.0, 1.0, 0.1, 100.0);
        else
            glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0.0, 0.0, c.z);
        glScaled(c.scale, c.scale, c.scale);
        EXPECT_NEAR(projectedSphereDiameter(c.radius), c.expected, 1e-6) << c.z << " " << c.ortho;
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
}

} // namespace

namespace {

// A 256 x 128 texture whose level 0 is a fine red and blue check and whose smaller levels are
// plain green: wherever a draw samples the smaller levels the picture turns green.
GLuint checkWithGreenMipmaps()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    std::vector<GLubyte> texels;
    for (int level = 0, w = 256, h = 128; w > 0 || h > 0; ++level, w /= 2, h /= 2) {
        const int width = std::max(w, 1), height = std::max(h, 1);
        texels.assign(std::size_t(width) * std::size_t(height) * 3, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                GLubyte* t = &texels[std::size_t(y * width + x) * 3];
                if (level > 0)
                    t[1] = 255;
                else
                    t[(x + y) % 2 == 0 ? 0 : 2] = 255;
            }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        if (width == 1 && height == 1)
            break;
    }
    return texture;
}

} // namespace

// The sphere drawn with linear minification where its texture is magnified shows the same picture
// as the plain sphere at every size (the green of the smaller levels where they are sampled, the
// check where level 0 is), and gives the texture its filter and binding back.
TEST_F(GlHelpers, TexturedSphereWithLinearCellsKeepsThePicture)
{
    struct Case {
        double distance; // of the centre, in radii
        bool invertNormals;
    };
    const Case cases[] = { { 1.5, false }, { 1.6, true }, { 4.0, false }, { 40.0, false } };
    for (const Case& c : cases) {
        Image shots[2];
        GLint filter = 0, binding = -1;
        for (int k = 0; k < 2; ++k) {
            shots[k] = grab(
                320, 320,
                [&] {
                    const GLuint texture = checkWithGreenMipmaps();
                    glEnable(GL_TEXTURE_2D);
                    glEnable(GL_DEPTH_TEST);
                    glEnable(GL_CULL_FACE);
                    glColor3f(1, 1, 1);
                    lookThrough(0.01f, 0.01f);
                    glTranslated(0.0, 0.0, -c.distance);
                    glRotated(-70.0, 1.0, 0.0, 0.0);
                    glRotated(30.0, 0.0, 0.0, 1.0);
                    if (k == 0)
                        drawSphereByApparentSize(false, c.invertNormals);
                    else
                        drawTexturedSphereByApparentSize(c.invertNormals);
                    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
                    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
                    EXPECT_EQ(GLuint(binding), texture);
                    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
                    glBindTexture(GL_TEXTURE_2D, 0);
                    glDeleteTextures(1, &texture);
                    glDisable(GL_CULL_FACE);
                    glDisable(GL_DEPTH_TEST);
                    glDisable(GL_TEXTURE_2D);
                },
                "sphere_linear_cells_" + std::to_string(int(c.distance * 100))
                    + (k == 0 ? "_plain" : "_split"));
            EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR) << c.distance;
        }
        int differing = 0, checked = 0, green = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 320; ++x) {
                const QColor a = at(shots[0], x, y), b = at(shots[1], x, y);
                differing += std::abs(a.red() - b.red()) > 1 || std::abs(a.green() - b.green()) > 1
                    || std::abs(a.blue() - b.blue()) > 1;
                checked += a.red() + a.blue() > 200 && a.green() < 60;
                green += a.green() > 100;
            }
        EXPECT_EQ(differing, 0) << c.distance << " radii";
        // Close up both filters show: the check in the middle, the green toward the limb.
        if (c.distance < 2.0) {
            EXPECT_GT(checked, 1000) << c.distance;
            EXPECT_GT(green, 100) << c.distance;
        }
    }
}

// The textured sphere leaves out the triangles GL would throw away whole (faces of the culled
// side, triangles beyond a clip plane) and nothing else: its picture is the plain sphere's, under
// either culled side, either winding, a mirrored projection and a clip plane.
TEST_F(GlHelpers, TexturedSphereHandsGlOnlyTheTrianglesItKeeps)
{
    struct Case {
        const char* name;
        GLenum cull; // 0: no culling
        GLenum frontFace;
        bool mirrored; // the projection turns x over
        bool clipped; // a plane through the centre keeps the half facing up and to the right
        double most; // the most triangles drawn, as a share of the sphere's
        double least;
    };
    const Case cases[] = {
        { "unculled", 0, GL_CCW, false, false, 1.0, 1.0 },
        { "back", GL_BACK, GL_CCW, false, false, 0.45, 0.3 },
        { "front", GL_FRONT, GL_CCW, false, false, 0.7, 0.55 },
        { "clockwise", GL_BACK, GL_CW, false, false, 0.7, 0.55 },
        { "mirrored", GL_BACK, GL_CCW, true, false, 0.7, 0.55 },
        { "clipped", GL_BACK, GL_CCW, false, true, 0.3, 0.1 },
    };
    // 4 radii away the sphere is drawn in cells of 3 degrees: 60 bands of 120 cells. The eye sees
    // 37.5 per cent of it, and the faces seen wind counter-clockwise on screen unless the
    // projection turns them over.
    constexpr int kTriangles = 2 * 60 * 120;
    for (const Case& c : cases) {
        Image shots[2];
        int drawn = 0;
        for (int k = 0; k < 2; ++k)
            shots[k] = grab(
                240, 240,
                [&] {
                    const GLuint texture = checkWithGreenMipmaps();
                    glEnable(GL_TEXTURE_2D);
                    glEnable(GL_DEPTH_TEST);
                    if (c.cull != 0) {
                        glEnable(GL_CULL_FACE);
                        glCullFace(c.cull);
                    }
                    glFrontFace(c.frontFace);
                    glColor3f(1, 1, 1);
                    lookThrough(0.004f, 0.01f);
                    if (c.mirrored) {
                        glMatrixMode(GL_PROJECTION);
                        glScaled(-1.0, 1.0, 1.0);
                        glMatrixMode(GL_MODELVIEW);
                    }
                    glTranslated(0.0, 0.0, -4.0);
                    if (c.clipped) {
                        const GLdouble plane[4] = { 1.0, 0.5, 0.3, 0.0 };
                        glClipPlane(GL_CLIP_PLANE0, plane);
                        glEnable(GL_CLIP_PLANE0);
                    }
                    glRotated(-70.0, 1.0, 0.0, 0.0);
                    glRotated(30.0, 0.0, 0.0, 1.0);
                    if (k == 0)
                        drawSphereByApparentSize(false, false);
                    else
                        drawn = drawTexturedSphereByApparentSize(false);
                    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
                    glDisable(GL_CLIP_PLANE0);
                    glFrontFace(GL_CCW);
                    glCullFace(GL_BACK);
                    glDisable(GL_CULL_FACE);
                    glDisable(GL_DEPTH_TEST);
                    glDisable(GL_TEXTURE_2D);
                    glBindTexture(GL_TEXTURE_2D, 0);
                    glDeleteTextures(1, &texture);
                },
                std::string("sphere_discards_") + c.name + (k == 0 ? "_plain" : "_arrays"));
        int differing = 0, lit = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x) {
                const QColor a = at(shots[0], x, y), b = at(shots[1], x, y);
                differing += a != b;
                lit += a.red() + a.green() + a.blue() > 60;
            }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(lit, 5000) << c.name;
        EXPECT_LE(drawn, int(c.most * kTriangles)) << c.name;
        EXPECT_GE(drawn, int(c.least * kTriangles)) << c.name;
    }
}

TEST_F(GlHelpers, ExtensionsAreMatchedByTheirWholeName)
{
    render(4, 4, [&] {
        std::string list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        list.erase(list.find_last_not_of(' ') + 1); // Mesa ends the list with a space
        const std::string first = list.substr(0, list.find(' '));
        const std::string last = list.substr(list.rfind(' ') + 1);
        ASSERT_GT(first.size(), 3u);
        EXPECT_TRUE(glExtensionAvailable(first.c_str()));
        EXPECT_TRUE(glExtensionAvailable(last.c_str()));
        // A name that only begins or ends one in the list is not in it.
        EXPECT_FALSE(glExtensionAvailable(first.substr(0, first.size() - 1).c_str()));
        EXPECT_FALSE(glExtensionAvailable(first.substr(1).c_str()));
        EXPECT_FALSE(glExtensionAvailable(""));
        EXPECT_FALSE(glExtensionAvailable("GL_KIVORA_no_such_extension"));
    });
}
