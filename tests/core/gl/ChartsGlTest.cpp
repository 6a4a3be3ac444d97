// The 3-D charts: the planet row's layout (a table), and renders of the planet and the star-colour
// charts with stand-in bodies (PNG files in test-output, looked at by a person; coarse checks).
#include "tests/support/GlFixture.h"

#include <core/frame/ProcessState.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/overlays/Charts.h>
#include <core/scene/SpaceScene.h>
#include <foundation/ColorScience.h>
#include <foundation/gl/GlHelpers.h>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct FakePlanet {
    const char* name;
    double radiusKm;
    double ring;
};

// Planets drawn as untextured lit spheres; remembers which globes were drawn.
class FakeBodies : public ChartBodies {
public:
    std::vector<FakePlanet> planets;
    std::vector<int> drawn;

    int planetCount() const override { return int(planets.size()); }
    std::string planetName(int i) const override { return planets[size_t(i)].name; }
    std::string planetDisplayName(int i) const override { return planets[size_t(i)].name; }
    double planetScaledRadius(int i) const override { return planets[size_t(i)].radiusKm; }
    double planetRingOuterRadius(int i) const override { return planets[size_t(i)].ring; }
    void drawPlanetGlobe(int i, int sphereStep) override
    {
        drawn.push_back(i);
        drawSphere(sphereStep, false, false);
    }
};

TEST(ChartLayout, PlanetSlotsLeaveOutTheLastRecordAndAreCentred)
{
    struct Case {
        const char* what;
        std::vector<FakePlanet> planets;
        std::vector<double> widths; // expected, left to right
        std::vector<double> scales;
    };
    const std::vector<Case> cases = {
        { "Saturn's ring sets its slot; small planets get 1.1, then 1.5",
            { { "A", 600, 0 }, { "B", 6000, 0 }, { "C", 6000, 0 }, { "D", 3000, 0 }, { "Jupiter", 72000, 0 },
                { "Saturn", 60000, 2.3 }, { "G", 6000, 0 }, { "Last", 60000, 0 } },
            { 1.1, 1.1, 1.1, 1.1, 2.4, 4.6, 1.5 }, { 0.01, 0.1, 0.1, 0.05, 1.2, 1.0, 0.1 } },
        { "no Saturn: scales relative to the largest shown planet",
            { { "A", 1000, 0 }, { "B", 4000, 0 }, { "Last", 8000, 0 } }, { 1.1, 2.0 }, { 0.25, 1.0 } },
        { "one record: nothing shown", { { "Only", 1000, 0 } }, {}, {} },
    };
    for (const Case& c : cases) {
        FakeBodies bodies;
        bodies.planets = c.planets;
        const std::vector<PlanetChartSlot> row = planetChartSlots(bodies);
        ASSERT_EQ(row.size(), c.widths.size()) << c.what;
        double total = 0.0;
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i].planet, int(i)) << c.what;
            EXPECT_NEAR(row[i].width, c.widths[i], 1e-9) << c.what << " slot " << i;
            EXPECT_NEAR(row[i].scale, c.scales[i], 1e-9) << c.what << " slot " << i;
            if (i > 0)
                EXPECT_NEAR(row[i].x - row[i - 1].x, (row[i].width + row[i - 1].width) / 2, 1e-9);
            total += row[i].width;
        }
        if (!row.empty())
            EXPECT_NEAR(row.front().x - row.front().width / 2, -total / 2, 1e-9) << c.what << ": centred";
    }
}

TEST(ChartLayout, StarColoursAreNormalisedToTheirBrightestChannel)
{
    for (const StarChartEntry& star : kStarChartEntries) {
        const Vector3f c = blackbodyHue(float(star.kelvin));
        EXPECT_NEAR(std::max({ c.x, c.y, c.z }), 1.0f, 1e-5f) << star.name;
    }
    const Vector3f hot = blackbodyHue(45000.0f);
    const Vector3f cool = blackbodyHue(3800.0f);
    EXPECT_GT(hot.z, hot.x);
    EXPECT_GT(cool.x, cool.z);
}

class ChartsGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        installChartBodies(&bodies);
    }
    void TearDown() override
    {
        installChartBodies(nullptr);
        resetProcessState();
    }
    // Looking along -z with +-1.5 x +-0.84375 at distance 1 (a 16:9 view).
    static void perspective()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1.5, 1.5, -0.84375, 0.84375, 1.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The pixel of chart point (x, y) (units of the 0.1-scaled frame at z = -0.5 of the screen
    // width) in a w x h image.
    static QPoint pixelOf(double x, double y, int w, int h)
    {
        const double d = 0.5; // distance in screen widths; one chart unit is 0.1 of them
        return QPoint(int(std::lround(w / 2.0 + x * 0.1 / d / 1.5 * w / 2.0)),
            int(std::lround(h / 2.0 - y * 0.1 / d / 0.84375 * h / 2.0)));
    }

    FakeBodies bodies;
};

TEST_F(ChartsGl, PlanetChartDrawsEveryPlanetButTheLast)
{
    bodies.planets = { { "Mercury", 2440, 0 }, { "Venus", 6052, 0 }, { "Earth", 6378, 0 },
        { "Mars", 3397, 0 }, { "Jupiter", 71492, 0 }, { "Saturn", 60268, 2.3 }, { "Uranus", 25559, 0 },
        { "Neptune", 24764, 0 }, { "Pluto", 1153, 0 } };
    const QImage image = render(480, 270, [&] {
        perspective();
        drawChartPlanets();
    });
    savePng(image, "charts_planets");
    EXPECT_EQ(bodies.drawn, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    for (const PlanetChartSlot& slot : planetChartSlots(bodies)) {
        if (slot.scale < 0.2)
            continue; // the small ones are a few pixels
        const QPoint p = pixelOf(slot.x, 0.0, image.width(), image.height());
        EXPECT_GT(qGray(image.pixel(p)), 60)
            << bodies.planets[size_t(slot.planet)].name << " lit at its slot";
    }
    int titlePixels = 0;
    for (int y = pixelOf(0, 3.0, 480, 270).y(); y < pixelOf(0, 1.9, 480, 270).y(); ++y)
        for (int x = 0; x < image.width(); ++x)
            titlePixels += qGray(image.pixel(x, y)) > 100;
    EXPECT_GT(titlePixels, 100) << "the title above the row";
}

TEST_F(ChartsGl, StarChartColoursRunFromBlueToOrange)
{
    const QImage image = render(480, 270, [&] {
        kvtest::KeptGlState kept;
        perspective();
        initSceneLights(); // light 2 as the program sets it
        kvtest::expectStateKept("the star colour chart", [] { drawChartStarColors(); });
    });
    savePng(image, "charts_star_colors");
    const QColor hot = pixel(image, pixelOf(-6.2, 0, 480, 270).x(), pixelOf(-6.2, 0, 480, 270).y());
    const QColor cool = pixel(image, pixelOf(5.8, 0, 480, 270).x(), pixelOf(5.8, 0, 480, 270).y());
    EXPECT_GT(hot.blue(), hot.red() + 10) << "45000 K";
    EXPECT_GT(cool.red(), cool.blue() + 30) << "3800 K";
    EXPECT_GT(qGray(cool.rgb()), 100) << "lit by its emission";
    EXPECT_EQ(pixel(image, 5, 5), QColor(Qt::black));

    // The light shades each sphere but never lifts it past the colour of its temperature: the
    // brightest pixel of each is that colour (within the light's 0.99 and a step of 8 bits), so
    // that the hue stays; Vega reads blue-white and the Sun a little yellow, not one white.
    QColor brightest[5];
    for (int n = 0; n < 5; ++n) {
        const StarChartEntry& star = kStarChartEntries[n];
        const QPoint centre = pixelOf(-6.2 + 3.0 * n, 0, 480, 270);
        for (int y = centre.y() - 25; y <= centre.y() + 25; ++y)
            for (int x = centre.x() - 25; x <= centre.x() + 25; ++x) {
                const QColor c = pixel(image, x, y);
                if (c.red() + c.green() + c.blue()
                    > brightest[n].red() + brightest[n].green() + brightest[n].blue())
                    brightest[n] = c;
            }
        const Vector3f expected = linearToSrgb(blackbodyHue(float(star.kelvin))) * 255.0f;
        EXPECT_NEAR(brightest[n].red(), expected.x, 4.0) << star.name << " " << star.kelvin << " K";
        EXPECT_NEAR(brightest[n].green(), expected.y, 4.0) << star.name << " " << star.kelvin << " K";
        EXPECT_NEAR(brightest[n].blue(), expected.z, 4.0) << star.name << " " << star.kelvin << " K";
    }
    const QColor vega = brightest[2], sun = brightest[3];
    EXPECT_GT(vega.blue() - vega.red(), 30) << "Vega blue-white";
    EXPECT_GT(sun.red() - sun.blue(), 10) << "the Sun a little yellow";
    EXPECT_GT(brightest[4].red() - brightest[4].blue(), 80) << "Betelgeuse orange";
}

} // namespace

TEST(ChartLayout, SphereStepKeepsTheOutlineWithinAFifthOfAPixel)
{
    // From a dot to a globe filling the view, and sizes that are no number: a step dividing 180,
    // coarser for smaller spheres, its edges never more than 0.2 pixels inside the outline (the
    // finest step, 3, for anything larger).
    int previous = 30;
    for (double r : { 0.0, 1.0, 4.0, 20.0, 50.0, 75.0, 150.0, 400.0, 2000.0 }) {
        const int step = chartSphereStep(r);
        EXPECT_EQ(180 % step, 0) << r;
        EXPECT_LE(step, previous) << r;
        if (step > 3)
            EXPECT_LE(r * (1.0 - std::cos(step * M_PI / 360.0)), 0.2) << r;
        previous = step;
    }
    EXPECT_EQ(chartSphereStep(0.0), 30);
    EXPECT_EQ(chartSphereStep(2000.0), 3);
    EXPECT_EQ(chartSphereStep(std::nan("")), 3);
}
