// The ocean glint's geometry and colour: the mirror point obeys the law of reflection, the water's
// Fresnel reflectance, the intensity cut-offs, the samples and the texture seam rule.
#include <solarsystem/SunGlint.h>

#include <foundation/Random.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

double angleBetween(const Vector3d& a, const Vector3d& b)
{
    return std::acos(std::clamp(a.dot(b) / (a.length() * b.length()), -1.0, 1.0));
}

} // namespace

TEST(SunGlint, MirrorPointFollowsTheLawOfReflection)
{
    const Vector3d centre(5, -2, 1);
    // Eye, centre and Sun on one line: straight below the eye.
    const Vector3d below = mirrorPoint(centre + Vector3d(0, 0, 4), centre, 2.0, centre + Vector3d(0, 0, 1e6));
    EXPECT_NEAR((below - (centre + Vector3d(0, 0, 2))).length(), 0.0, 1e-12);

    randomSeed(11);
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const double radius = randomRange(0.5, 3.0);
        const auto direction = [] {
            const double z = randomRange(-1, 1), a = randomRange(0, 2 * std::numbers::pi);
            return Vector3d(std::sqrt(1 - z * z) * std::cos(a), std::sqrt(1 - z * z) * std::sin(a), z);
        };
        const Vector3d eye = centre + direction() * (radius * randomRange(1.05, 30.0));
        const Vector3d sun = centre + direction() * 1e5;
        const Vector3d e = (eye - centre).normalized(), s = (sun - centre).normalized();
        // A mirror point exists while the Sun is not behind the planet's limb as seen from the eye.
        if (std::acos(e.dot(s)) > std::numbers::pi / 2 + std::acos(radius / (eye - centre).length()) - 0.01)
            continue;
        const Vector3d M = mirrorPoint(eye, centre, radius, sun);
        const Vector3d n = (M - centre).normalized();
        ASSERT_NEAR((M - centre).length(), radius, 1e-9 * radius);
        EXPECT_NEAR(angleBetween(n, eye - M), angleBetween(n, s), 1e-4) << "case " << i;
        EXPECT_NEAR(n.dot(e.cross(s)), 0.0, 1e-9) << "in the plane of the eye and the Sun";
        ++checked;
    }
    EXPECT_GT(checked, 150);
    // An eye inside the sphere does not hang: the point below it.
    const Vector3d inside
        = mirrorPoint(centre + Vector3d(0.5, 0, 0), centre, 2.0, centre + Vector3d(0, 1e5, 0));
    EXPECT_NEAR((inside - (centre + Vector3d(2, 0, 0))).length(), 0.0, 1e-9);
}

TEST(SunGlint, FresnelReflectanceAndColour)
{
    EXPECT_NEAR(waterReflectance(1.0), 0.0200, 0.0001) << "normal incidence";
    EXPECT_NEAR(waterReflectance(0.0), 1.0, 1e-12) << "grazing";
    EXPECT_LT(waterReflectance(1.0), waterReflectance(0.5));

    // Seen from 2 Earth radii with the Sun behind the eye: the reflectance at normal incidence
    // dimmed by twice the vertical optical depth of the atmosphere, most in blue.
    const double R = 6378140.0, pc = 30856775813175964.0;
    const Vector3d centre(1.0 / 206265, 0, 0);
    const Vector3d eye = centre - Vector3d(2 * R / pc, 0, 0);
    const Rgb c = sunGlintColor(eye, centre, { 0, 0, 0 }, R, 10.0, 8000, 2.69e25, 1.0, 30);
    EXPECT_GT(c[0], c[1]);
    EXPECT_GT(c[1], c[2]);
    EXPECT_LT(c[0], 0.0201);
    EXPECT_GT(c[2], 0.0200 * 0.6);
    const Rgb bright = sunGlintColor(eye, centre, { 0, 0, 0 }, R, 10.0, 8000, 2.69e25, 3.0, 30);
    EXPECT_NEAR(bright[2], 3 * c[2], 1e-12);
}

TEST(SunGlint, IntensityCutOffs)
{
    const float shininess = 60;
    const float width = glintWidth(shininess);
    EXPECT_NEAR(width, std::sin(std::acos(std::pow(0.5, 1.0 / 60)) / 2), 1e-7);
    const Vector3d up(0, 0, 1);
    struct Case {
        const char* what;
        Vector3d sun, toEye;
        double expected;
    };
    const double low = width / 4; // a Sun this high above the horizon is weakened by sqrt(1/4)
    const Vector3d lowSun(std::sqrt(1 - low * low), 0, low);
    const Case cases[] = {
        { "mirror direction", Vector3d(0.6, 0, 0.8), Vector3d(-0.6, 0, 0.8), 1.0 },
        { "Sun below the horizon", Vector3d(0.6, 0, -0.8), Vector3d(-0.6, 0, 0.8), 0.0 },
        { "Sun exactly on the horizon", Vector3d(1, 0, 0), Vector3d(-0.6, 0, 0.8), 0.0 },
        { "halfway vector below the surface", Vector3d(0.6, 0, 0.8), Vector3d(0, 0, -1), 0.0 },
        { "off the mirror direction", up, Vector3d(0.6, 0, 0.8),
            std::pow(std::cos(std::atan2(0.6, 1.8)), 60.0) },
        { "low Sun", lowSun, Vector3d(-lowSun.x, 0, lowSun.z), 0.5 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(glintIntensity(up, c.sun, c.toEye, shininess, width), c.expected, 1e-5) << c.what;
}

TEST(SunGlint, TextureSeam)
{
    struct Case {
        float in[3], out[3];
    };
    const Case cases[] = {
        { { 0.95f, 0.02f, 0.97f }, { 0.95f, 1.02f, 0.97f } }, // crosses the seam
        { { 0.05f, 0.02f, 0.93f }, { 1.05f, 1.02f, 0.93f } },
        { { 0.05f, 0.02f, 0.5f }, { 0.05f, 0.02f, 0.5f } }, // near it, not across
        { { 0.92f, 0.1f, 0.5f }, { 0.92f, 0.1f, 0.5f } }, // 0.1 is not below 0.1
    };
    for (const Case& c : cases) {
        float u[3] = { c.in[0], c.in[1], c.in[2] };
        unwrapGlintSeam(u);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(u[i], c.out[i]);
    }
}

// A triangle's texels per pixel: its texture gradient in texels over the pixels per screen-plane
// unit, the longer of the x and y steps, whatever the corners' order.
TEST(SunGlint, TexelsPerPixelOfATriangle)
{
    struct Case {
        const char* what;
        float x[3], y[3], u[3], v[3];
        int width, height;
        double unitX, unitY, expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // One texel per unit on a 100 x 100 texture; 100 pixels per unit.
        { "1:1", { 0, 1, 0 }, { 0, 0, 1 }, { 0, 0.01f, 0 }, { 0, 0, 0.01f }, 100, 100, 100, 100, 0.01 },
        { "corners reversed", { 0, 0, 1 }, { 0, 1, 0 }, { 0, 0, 0.01f }, { 0, 0.01f, 0 }, 100, 100, 100, 100,
            0.01 },
        { "u across 2 texels per pixel", { 0, 1, 0 }, { 0, 0, 1 }, { 0, 1, 0 }, { 0, 0, 0 }, 200, 100, 100,
            100, 2.0 },
        { "v along y, fewer pixels in y", { 0, 1, 0 }, { 0, 0, 1 }, { 0, 0, 0 }, { 0, 0, 0.5f }, 100, 100,
            100, 25, 2.0 },
        { "turned 45 degrees", { 0, 1, -1 }, { 0, 1, 1 }, { 0, 1, 0 }, { 0, 0, 1 }, 100, 100, 100, 100,
            std::sqrt(0.5) },
        { "no area", { 0, 1, 2 }, { 0, 1, 2 }, { 0, 1, 0 }, { 0, 0, 1 }, 100, 100, 100, 100, inf },
    };
    for (const Case& c : cases) {
        const double texels = glintTexelsPerPixel(c.x, c.y, c.u, c.v, c.width, c.height, c.unitX, c.unitY);
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(texels)) << c.what;
        else
            EXPECT_NEAR(texels, c.expected, 1e-6) << c.what;
    }
}

TEST(SunGlint, SamplesGatherAroundTheMirrorPoint)
{
    // A unit planet 3 units in front of the eye (eye space = body frame), the Sun behind the eye
    // and a little above it.
    GlintView view;
    view.eye = Vector3d(0, 0, 3);
    view.sun = Vector3d(0, 0.3, 1).normalized();
    view.radius = 1;
    view.mirror = mirrorPoint(view.eye, {}, 1, view.sun * 1e6);
    view.frustum.set(-0.5f, 0.5f, -0.5f, 0.5f, 1, 100);
    view.screenZ = 217.3f;
    std::vector<GlintPoint> points;
    sampleSunGlint(view, points);
    ASSERT_GT(points.size(), 100u);
    EXPECT_LE(points.size(), 3600u + 1800u);
    // The brightest sample lies where the mirror point projects.
    const GlintPoint* best = &points[0];
    for (const GlintPoint& p : points) {
        EXPECT_GE(p.intensity, 0.001f);
        EXPECT_LE(p.intensity, 1.0f);
        EXPECT_TRUE(p.u >= 0 && p.u <= 1 && p.v >= 0 && p.v <= 1);
        if (p.intensity > best->intensity)
            best = &p;
    }
    const Vector3d m = view.mirror;
    EXPECT_NEAR(best->x, 217.3 * m.x / (3 - m.z), 2.0);
    EXPECT_NEAR(best->y, 217.3 * m.y / (3 - m.z), 2.0);
    EXPECT_GT(best->intensity, 0.95f);

    // The Sun behind the planet lights nothing the eye sees.
    view.sun = Vector3d(0, 0.1, -1).normalized();
    view.mirror = mirrorPoint(view.eye, {}, 1, view.sun * 1e6);
    sampleSunGlint(view, points);
    EXPECT_TRUE(points.empty());
}
