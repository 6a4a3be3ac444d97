// The light of a lit planetarium sky: the loss of the eye's threshold it stands for, where it is
// looked up on the dome's grid, and how a point's name fades with it.

#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <core/render/RenderContext.h>
#include <core/render/SkyLight.h>
#include <core/render/SkyScreenGrid.h>
#include <foundation/Matrix.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr int kRows = 7; // zenith angles 0, 15, ... 90
constexpr int kColumns = 9; // azimuths 0, 45, ... 360

// The loss the test's grid holds at a grid point: 1/10 of the zenith angle plus a term of the
// azimuth that comes round to itself at 360 degrees.
float gridLoss(int row, int column)
{
    static const float around[kColumns] = { 0.0f, 0.1f, 0.3f, 0.2f, 0.5f, 0.4f, 0.6f, 0.7f, 0.0f };
    return float(row) * 1.5f + around[column];
}

// The direction at (altitude, azimuth) of a horizon frame whose axes x, y and zenith are the sky
// frame's y, z and x: a frame the lookup must turn into.
Vector3d skyDirection(double altitudeDeg, double azimuthDeg)
{
    const double h = altitudeDeg * M_PI / 180.0, a = azimuthDeg * M_PI / 180.0;
    const double x = std::cos(h) * std::cos(a), y = std::cos(h) * std::sin(a), up = std::sin(h);
    return { up, x, y };
}

TEST(SkyLight, LooksTheLossUpWhereTheDirectionStandsInTheHorizonFrame)
{
    // The dome's colour at each grid point follows the loss: red and alpha the loss / 10.
    std::vector<float> loss;
    std::vector<SkyColour> colours;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            loss.push_back(gridLoss(j, i));
            colours.push_back({ gridLoss(j, i) / 10.0f, 0.5f, 1.0f, gridLoss(j, i) / 10.0f });
        }
    SkyLight sky;
    EXPECT_FALSE(sky.lit());
    EXPECT_EQ(sky.lossAt(skyDirection(30.0, 0.0)), 0.0f) << "dark";
    EXPECT_EQ(sky.lightAt(skyDirection(30.0, 0.0)), 1.0f) << "dark";
    EXPECT_EQ(sky.colourAt(skyDirection(30.0, 0.0)).alpha, 0.0f) << "dark";
    sky.set(loss, colours, kRows, kColumns, Vector3d(0, 1, 0), Vector3d(0, 0, 1), Vector3d(1, 0, 0));
    ASSERT_TRUE(sky.lit());
    EXPECT_FLOAT_EQ(sky.leastLoss(), 0.0f);
    struct Case {
        double altitude, azimuth;
        float loss;
    };
    const Case cases[] = {
        { 90.0, 0.0, 0.0f }, // the zenith
        { 45.0, 90.0, 4.5f + 0.3f }, // on a grid point
        { 52.5, 67.5, 3.75f + 0.2f }, // between four: their mean
        { 0.0, 180.0, 9.0f + 0.5f }, // the horizon
        { -30.0, 180.0, 9.0f + 0.5f }, // below it, the horizon's
        { 30.0, 337.5, 6.0f + 0.35f }, // between the last column and the first
        { 30.0, -22.5, 6.0f + 0.35f },
    };
    for (const Case& c : cases) {
        const Vector3d d = skyDirection(c.altitude, c.azimuth);
        EXPECT_NEAR(sky.lossAt(d), c.loss, 1e-4) << c.altitude << " " << c.azimuth;
        EXPECT_NEAR(sky.lightAt(d), std::pow(10.0f, -0.4f * c.loss), 1e-4) << c.altitude << " " << c.azimuth;
        const SkyColour colour = sky.colourAt(d);
        EXPECT_NEAR(colour.red, c.loss / 10.0f, 1e-4) << c.altitude << " " << c.azimuth;
        EXPECT_NEAR(colour.alpha, c.loss / 10.0f, 1e-4) << c.altitude << " " << c.azimuth;
        EXPECT_FLOAT_EQ(colour.blue, 1.0f);
    }
    // A grid that does not hold rows x columns, in loss or colour, leaves the sky dark.
    loss.pop_back();
    sky.set(loss, colours, kRows, kColumns, Vector3d(0, 1, 0), Vector3d(0, 0, 1), Vector3d(1, 0, 0));
    EXPECT_FALSE(sky.lit());
    EXPECT_EQ(sky.lossAt(skyDirection(30.0, 0.0)), 0.0f);
    loss.push_back(0.0f);
    colours.pop_back();
    sky.set(loss, colours, kRows, kColumns, Vector3d(0, 1, 0), Vector3d(0, 0, 1), Vector3d(1, 0, 0));
    EXPECT_FALSE(sky.lit());
}

TEST(SkyLight, TheSkyTakesMagnitudesOffThePointsAndTheirNames)
{
    // The loss grows with the sky's luminance (cd/m^2), from nothing in the dark.
    const float luminances[] = { 0.0f, 1e-4f, 0.01f, 1.0f, 24.0f, 1000.0f };
    const float losses[] = { 0.0f, 1.06f, 3.76f, 4.68f, 6.68f, 10.22f };
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(skyMagnitudeLoss(luminances[k]), losses[k], 0.01f) << luminances[k];
    EXPECT_EQ(skyMagnitudeLoss(-1.0f), 0.0f);
    EXPECT_NEAR(dimmedByLoss(100.0f, 5.0f), 1.0f, 1e-5f);

    // Names: whole in the dark whatever the magnitude; a point's name goes as the point is drawn
    // as a star of magnitude 6.5, fading over the 2 magnitudes before; the name of a point fainter
    // than that goes over the first half magnitude of loss.
    struct Case {
        float magnitude, loss, fade;
    };
    const Case cases[] = {
        { -4.7f, 0.0f, 1.0f },
        { 9.0f, 0.0f, 1.0f },
        { -4.7f, 6.4f, 1.0f }, // Venus at dawn
        { -4.7f, 10.2f, 0.5f },
        { -0.05f, 5.55f, 0.5f },
        { -0.05f, 6.55f, 0.0f },
        { 9.0f, 0.25f, 0.5f },
        { 9.0f, 0.5f, 0.0f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(skyLabelFade(c.magnitude, c.loss), c.fade, 1e-5f) << c.magnitude << " " << c.loss;

    // The Moon's glare: whole while the Moon drawn fainter by the loss still outshines Venus at its
    // brightest, none once it is drawn as the brightest star.
    const float glare[][2] = { { -12.7f, 1.0f }, { -10.8f + 4.0f, 1.0f }, { -3.0f, 0.5f }, { -1.5f, 0.0f },
        { -10.0f + 10.5f, 0.0f }, { NAN, 0.0f } };
    for (const auto& g : glare)
        EXPECT_NEAR(skyGlareShare(g[0]), g[1], 1e-5f) << g[0];
}

// The sky laid over the view from the eye of a planetarium sky (the sky frame the unit sphere, seen
// from the eye the field's offset behind its centre through the screen's frustum): at every field
// the grid meets the dome's sphere ahead of the eye, its middle looks along the view's axis and the
// middle of its left edge shows the sky half the field from the axis (the frustum alone up to 80
// degrees; beyond, the sky is squeezed across the view), so that the dome's colour in a direction
// does not depend on the field.
TEST(SkyScreenGrid, MeetsTheDomeAheadOfTheEyeAtEveryField)
{
    ScreenConfig screen;
    ViewParameters params(screen);
    const float edge = float(std::tan(std::numbers::pi / 8.0));
    for (double fov : { 0.1, 1.0, 5.0, 20.0, 45.0, 60.0, 80.0, 120.0, 180.0 }) {
        SCOPED_TRACE(fov);
        ASSERT_TRUE(params.setFieldOfView(fov));
        RenderContext ctx;
        ctx.frustum.set(-edge, edge, -edge, edge, 1.0f, 10.0f);
        // Eye space: x and y squeezed by the widening, the sky's centre the offset ahead along -z
        // (back along the forward axis by minus the offset), scaled by the sky's radius.
        const double D = params.skyRadius(), k = params.skyWidening();
        const double m[16] = { D / k, 0, 0, 0, 0, D / k, 0, 0, 0, 0, D, 0, 0, 0, params.skyOffset(), 1 };
        std::copy(m, m + 16, ctx.modelview);
        const double radius = params.skyShellRadius(0.95);
        SkyScreenGrid grid;
        ASSERT_TRUE(grid.aim(ctx, radius));
        constexpr int n = SkyScreenGrid::kCells + 1;
        ASSERT_EQ(grid.points().size(), std::size_t(n * n));
        // Eye space, each vertex on its ray through the near rectangle.
        const std::optional<ModelviewInverse> back = modelviewInverse(ctx.modelview);
        ASSERT_TRUE(back);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const Vector3d& p = grid.points()[std::size_t(j * n + i)];
                EXPECT_NEAR(back->point(ctx.modelview, p).length(), radius, 1e-9);
                ASSERT_LT(p.z, 0.0) << "ahead of the eye";
                EXPECT_NEAR(p.x / -p.z, -edge + 2.0 * edge * i / SkyScreenGrid::kCells, 1e-12);
                EXPECT_NEAR(p.y / -p.z, -edge + 2.0 * edge * j / SkyScreenGrid::kCells, 1e-12);
            }
        const Vector3d middle = grid.directions()[std::size_t((n / 2) * n + n / 2)];
        EXPECT_NEAR(middle.z, -1.0, 1e-9);
        if (fov <= 80.0) {
            const Vector3d left = grid.directions()[std::size_t((n / 2) * n)];
            EXPECT_NEAR(std::acos(-left.z) * 180.0 / M_PI, fov / 2.0, fov * 0.01);
        }
    }
}

} // namespace
