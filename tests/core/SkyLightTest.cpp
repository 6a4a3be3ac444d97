// The light of a lit planetarium sky: the loss of the eye's threshold it stands for, where it is
// looked up on the dome's grid, and how a point's name fades with it.

#include <core/render/SkyLight.h>

#include <gtest/gtest.h>

#include <cmath>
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
    std::vector<float> loss;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i)
            loss.push_back(gridLoss(j, i));
    SkyLight sky;
    EXPECT_FALSE(sky.lit());
    EXPECT_EQ(sky.lossAt(skyDirection(30.0, 0.0)), 0.0f) << "dark";
    sky.set(loss, kRows, kColumns, Vector3d(0, 1, 0), Vector3d(0, 0, 1), Vector3d(1, 0, 0));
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
    for (const Case& c : cases)
        EXPECT_NEAR(sky.lossAt(skyDirection(c.altitude, c.azimuth)), c.loss, 1e-4)
            << c.altitude << " " << c.azimuth;
    // A grid that does not hold rows x columns leaves the sky dark.
    loss.pop_back();
    sky.set(loss, kRows, kColumns, Vector3d(0, 1, 0), Vector3d(0, 0, 1), Vector3d(1, 0, 0));
    EXPECT_FALSE(sky.lit());
    EXPECT_EQ(sky.lossAt(skyDirection(30.0, 0.0)), 0.0f);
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
}

} // namespace
