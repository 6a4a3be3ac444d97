// The ocean glint drawn for a planet seen from three radii with the Sun behind the eye: the glint
// sits on the texture's longitude seam, so a two-tone mask (water west of 180 degrees, land east)
// lights only the water half, and a plain mask shows no stripe along the seam.
#include "../SolarSystemTestSupport.h"

#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SunGlintDraw.h>

#include <core/render/RenderContext.h>
#include <foundation/gl/BlackTexelMask.h>
#include <foundation/gl/GlHelpers.h>

#include "tests/support/GlFixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>

using namespace sstest;

namespace {

constexpr int kSize = 256;

// The planet's radius in parsecs (6378.14 km, planet factor 1).
double planetRadius()
{
    return solarSystemModel().planets.scaledRadiusAt(0) * double(INV_PC_KM);
}

// A context whose eye is at `eye` (parsecs) looking at the planet centre with the scene's z axis
// up, a view `halfWidth` wide at unit distance (0.5: 53 degrees).
RenderContext lookingAtPlanet(const Vector3d& eye, float halfWidth = 0.5f)
{
    const Vector3d centre = solarSystemModel().planets.planetAt(0)->position();
    const Vector3d z = (eye - centre).normalized();
    const Vector3d y = (Vector3d(0, 0, 1) - z * z.z).normalized();
    const Vector3d x = y.cross(z);
    RenderContext ctx;
    ctx.scale = 1.0 / planetRadius();
    ctx.viewMatrix = Matrix3d(x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z);
    ctx.viewMatrix.scale(ctx.scale);
    ctx.viewTranslation = -(ctx.viewMatrix * eye);
    ctx.frustum.set(-halfWidth, halfWidth, -halfWidth, halfWidth, 1.0f, 1e6f);
    return ctx;
}

// A 2 x 1 mask: texel 0 (u < 0.5) and texel 1.
GLuint maskTexture(unsigned char west, unsigned char east)
{
    const unsigned char texels[6] = { west, west, west, east, east, east };
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

int columnSum(const QImage& image, int x)
{
    int sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += QColor::fromRgba(image.pixel(x, y)).red();
    return sum;
}

} // namespace

class SunGlintGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetModel();
        writeFile("data/orbits/o.dat", planetOrbit(1.0));
        // The first planet of the order (named as the order expects), with the Earth's radius.
        writeFile("data/ssystem.dat",
            "Sun\n{\nPlanet\n{\nName: Mercury\nRadius: 6378.14 1\nOrbit: data/orbits/o.dat\n}\n}\n");
        ASSERT_TRUE(solarSystemModel().system.load("./data/ssystem.dat"));
        // One AU from the Sun along +x; the body frame is the scene frame, so the sub-solar point
        // is at longitude 180.
        solarSystemModel().planets.planetAt(0)->setPosition({ double(AU_PC), 0, 0 });
    }
    void TearDown() override { resetModel(); }

    QImage drawGlint(const RenderContext& ctx, unsigned char west, unsigned char east, const char* name,
        float brightness = 1.0f)
    {
        const QImage image = render(kSize, kSize, [&] {
            kvtest::KeptGlState kept;
            applyFrustum(ctx.frustum);
            glMatrixMode(GL_MODELVIEW);
            const GLuint texture = maskTexture(west, east);
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
            kvtest::expectStateKept(name, [&] {
                drawSunGlint(ctx, solarSystemModel().planets, m_glint, 0, brightness, brightness, brightness);
            });
            glDeleteTextures(1, &texture);
        });
        savePng(image, name);
        return image;
    }

    // The glint `draw` draws for `ctx` over a texture sampled through its mipmaps, which `upload`
    // fills (bound, rows tightly packed), added to the frame with depth writes off.
    QImage drawOverMipmaps(
        const RenderContext& ctx, const std::function<void()>& upload, const std::function<void()>& draw)
    {
        return render(kSize, kSize, [&] {
            kvtest::KeptGlState kept;
            applyFrustum(ctx.frustum);
            glMatrixMode(GL_MODELVIEW);
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            upload();
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
            draw();
            glDeleteTextures(1, &texture);
        });
    }

    kvtest::TemporaryWorkingDirectory m_folder;
    SunGlintBuffers m_glint; // the test's own samples and arrays
};

TEST_F(SunGlintGl, MaskLimitsTheGlintToWaterWithoutASeamStripe)
{
    const double r = planetRadius();
    const Vector3d centre = solarSystemModel().planets.planetAt(0)->position();
    const RenderContext ctx = lookingAtPlanet(centre + Vector3d(-3 * r, 0, 0.3 * r));

    // Screen right is the scene's -y: longitudes just east of -180 (u just above 0, water).
    const QImage masked = drawGlint(ctx, 255, 0, "sun-glint-water-west");
    int water = 0, land = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool lit = pixel(masked, x, y).red() > 20;
            if (x > kSize / 2 + 2)
                water += lit;
            else if (x < kSize / 2 - 2)
                land += lit;
        }
    EXPECT_GT(water, 400);
    EXPECT_EQ(land, 0);

    // A plain mask: the glint is symmetric about the seam and the seam's column is no darker.
    const QImage plain = drawGlint(ctx, 255, 255, "sun-glint-plain");
    const int c = kSize / 2;
    const int seam = std::min(columnSum(plain, c), columnSum(plain, c - 1));
    EXPECT_GT(seam, 0);
    EXPECT_GT(seam, 0.8 * std::max(columnSum(plain, c - 4), columnSum(plain, c + 4)));
    EXPECT_NEAR(columnSum(plain, c - 20), columnSum(plain, c + 19), 0.15 * columnSum(plain, c - 20) + 50);
}

// Triangles on which the mask is magnified take it without mipmaps: the picture is the one every
// triangle drawn with the mask's own filter gives. The mask's level 0 is a red/blue check and its
// smaller levels plain green, so a minified triangle drawn from level 0 would show.
TEST_F(SunGlintGl, LinearFilterWhereMagnifiedKeepsThePicture)
{
    const double r = planetRadius();
    const Vector3d centre = solarSystemModel().planets.planetAt(0)->position();
    for (const double distance : { 1.6, 3.0 }) {
        const RenderContext ctx = lookingAtPlanet(centre + Vector3d(-distance * r, 0, 0.3 * r));
        QImage images[2];
        for (const bool split : { false, true })
            images[split] = drawOverMipmaps(
                ctx,
                [] {
                    for (int level = 0, w = 2048, h = 1024; w >= 1 || h >= 1; ++level, w /= 2, h /= 2) {
                        const int lw = std::max(w, 1), lh = std::max(h, 1);
                        std::vector<unsigned char> texels(std::size_t(lw * lh * 3));
                        for (int i = 0; i < lw * lh; ++i) {
                            const bool odd = ((i % lw) + (i / lw)) % 2 != 0;
                            texels[std::size_t(3 * i)] = level == 0 && odd ? 255 : 0;
                            texels[std::size_t(3 * i + 1)] = level == 0 ? 0 : 255;
                            texels[std::size_t(3 * i + 2)] = level == 0 && !odd ? 255 : 0;
                        }
                        glTexImage2D(
                            GL_TEXTURE_2D, level, GL_RGB, lw, lh, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
                        if (w <= 1 && h <= 1)
                            break;
                    }
                },
                [&] {
                    drawSunGlint(ctx, solarSystemModel().planets, m_glint, 0, 1.0f, 1.0f, 1.0f, split);
                    GLint filter = 0;
                    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
                    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR) << "the filter is restored";
                });
        savePng(images[1], distance < 2.0 ? "sun-glint-filters-near" : "sun-glint-filters-far");
        int lit = 0, differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const QColor a = pixel(images[0], x, y), b = pixel(images[1], x, y);
                lit += a.green() > 20 || a.red() > 20 || a.blue() > 20;
                differing += std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                 std::abs(a.blue() - b.blue()) })
                    > 1;
            }
        EXPECT_GT(lit, 400) << distance;
        EXPECT_EQ(differing, 0) << distance;
    }
}

// With the ocean mask's BlackTexelMask the triangles over land (every texel sampling reaches there
// black, at every level it reaches) are left out: the same picture, fewer triangles. The mask is a
// mipmapped luminance texture, water west of the 180-degree seam and land east of it, so that the
// glint on the seam lies half on each; seen near (magnified) and far (minified).
TEST_F(SunGlintGl, TrianglesOverLandLeftOutKeepThePicture)
{
    const double r = planetRadius();
    const Vector3d centre = solarSystemModel().planets.planetAt(0)->position();
    for (const double distance : { 1.6, 3.0 }) {
        const RenderContext ctx = lookingAtPlanet(centre + Vector3d(-distance * r, 0, 0.3 * r));
        QImage images[2];
        std::size_t triangles[2] = { 0, 0 };
        for (const bool masked : { false, true }) {
            BlackTexelMask mask;
            SunGlintBuffers glint;
            images[masked] = drawOverMipmaps(
                ctx,
                [] {
                    // Water (a ripple of greys, never black) for u below 0.5, land (black) above.
                    std::vector<unsigned char> texels(512 * 256);
                    for (int y = 0; y < 256; ++y)
                        for (int x = 0; x < 512; ++x)
                            texels[std::size_t(y * 512 + x)]
                                = x < 256 ? static_cast<unsigned char>(80 + (x * 7 + y * 3) % 150) : 0;
                    gluBuild2DMipmaps(
                        GL_TEXTURE_2D, GL_LUMINANCE, 512, 256, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels.data());
                },
                [&] {
                    kvtest::expectStateKept("the masked glint", [&] {
                        drawSunGlint(ctx, solarSystemModel().planets, glint, 0, 1.0f, 1.0f, 1.0f, true,
                            masked ? &mask : nullptr);
                    });
                });
            triangles[masked] = glint.arrays.xy.size() / 6;
            if (masked)
                EXPECT_NE(mask.texture(), 0u) << "the luminance texture is read back";
        }
        savePng(images[1], QString("sun-glint-over-land-left-out-%1").arg(distance));
        int lit = 0, differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                lit += pixel(images[0], x, y).red() > 20;
                differing += images[0].pixel(x, y) != images[1].pixel(x, y);
            }
        EXPECT_GT(lit, 400) << distance;
        EXPECT_EQ(differing, 0) << distance;
        EXPECT_LT(triangles[1], triangles[0] * 3 / 4) << distance;
    }
}

// The glint's triangles are made again only when their view or colour changes: a view drawn again
// (from the triangles kept) shows what it showed when they were made; another view, another colour,
// and the first view after them, show their own glint.
TEST_F(SunGlintGl, StillViewDrawsTheSameGlintAgain)
{
    const double r = planetRadius();
    const Vector3d centre = solarSystemModel().planets.planetAt(0)->position();
    const RenderContext near = lookingAtPlanet(centre + Vector3d(-3 * r, 0, 0.3 * r));
    const RenderContext turned = lookingAtPlanet(centre + Vector3d(-3 * r, 0.4 * r, 0.3 * r));
    const QImage made = drawGlint(near, 255, 255, "sun-glint-still-made");
    const QImage kept = drawGlint(near, 255, 255, "sun-glint-still-kept");
    EXPECT_GT(columnSum(made, kSize / 2), 0);
    EXPECT_EQ(kept, made);
    EXPECT_NE(drawGlint(turned, 255, 255, "sun-glint-still-turned"), made);
    EXPECT_EQ(drawGlint(near, 255, 255, "sun-glint-still-back"), made);
    const QImage dimmer = drawGlint(near, 255, 255, "sun-glint-still-dimmer", 0.5f);
    EXPECT_LT(columnSum(dimmer, kSize / 2), 0.6 * columnSum(made, kSize / 2));
}

TEST_F(SunGlintGl, TooSmallOrSunBehindDrawsNothing)
{
    const double r = planetRadius();
    const Vector3d centre = solarSystemModel().planets.planetAt(0)->position();
    // Angular radius just below 0.005 rad (seen through a narrow view), then the eye on the night
    // side.
    const RenderContext far = lookingAtPlanet(centre + Vector3d(-r / std::sin(0.00499), 0, 0), 0.01f);
    const RenderContext night = lookingAtPlanet(centre + Vector3d(3 * r, 0, 0.3 * r));
    const RenderContext close = lookingAtPlanet(centre + Vector3d(-r / std::sin(0.0051), 0, 0), 0.01f);
    for (const auto& [ctx, name] :
        { std::pair { far, "sun-glint-far" }, std::pair { night, "sun-glint-night" } }) {
        const QImage image = drawGlint(ctx, 255, 255, name);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                ASSERT_EQ(pixel(image, x, y).rgb() & 0xffffff, 0u) << name;
    }
    const QImage image = drawGlint(close, 255, 255, "sun-glint-close");
    int lit = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            lit += pixel(image, x, y).red() > 0;
    EXPECT_GT(lit, 0) << "just above 0.005 rad it is drawn";
}
