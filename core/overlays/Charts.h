#pragma once
// The three 3-D charts of the chart screen (SCREEN_CHART): the planets of the Solar System side by
// side at one scale, the large trans-Neptunian objects at one scale, and five stars in the colours
// of their temperatures. The chart screen draws the chart of the current chart index on the menu
// surface, over the scene (pass ScreenModeOverlay); an index above 2 draws nothing.
//
// The charts reach the bodies through ChartBodies, which the solar system installs; the default
// has no bodies (the charts then show their titles and texts only). GUI thread, context current.

#include <core/render/DrawPasses.h>
#include <foundation/Vector3.h>

#include <array>
#include <string>
#include <vector>

// What the charts ask of the planets and the minor bodies.
class ChartBodies {
public:
    virtual ~ChartBodies() = default;
    // The planet records in list order.
    virtual int planetCount() const { return 0; }
    // Catalogue name ("Saturn") and the text shown for it.
    virtual std::string planetName(int i) const { return {}; }
    virtual std::string planetDisplayName(int i) const { return {}; }
    // Radius times the planet factor of the camera mode, km.
    virtual double planetScaledRadius(int i) const { return 0.0; }
    // Outer ring radius in equatorial radii; 0 without a ring.
    virtual double planetRingOuterRadius(int i) const { return 0.0; }
    // Multiplies the GL matrix by the planet's body-to-scene rotation.
    virtual void applyPlanetRotation(int i) { }
    // The textured, lit unit globe of the planet with its clouds and ring; the spheres with the
    // step in degrees (a divisor of 180).
    virtual void drawPlanetGlobe(int i, int sphereStep) { }
    // The minor body with that minor-planet number, -1 when none.
    virtual int minorBodyIndex(int number) const { return -1; }
    // Its three semi-axes, km (zeros when unknown).
    virtual std::array<double, 3> minorBodySize(int i) const { return {}; }
    // The unit sphere of the body, lit in its B-V colour, with the step in degrees.
    virtual void drawMinorBody(int i, int sphereStep) { }
};

// Installs the bodies (null: none). The object must stay alive while installed.
void installChartBodies(ChartBodies* bodies);
ChartBodies& chartBodies();

// ---- Planets ----
// One planet of the planet chart: its index, its globe's scale (its scaled radius over Saturn's),
// the centre x of its slot and the slot's width, in chart units.
struct PlanetChartSlot {
    int planet = 0;
    double scale = 0.0;
    double x = 0.0;
    double width = 0.0;
};
// Every planet record but the last, left to right in list order: a slot as wide as the planet
// (twice its scale, or its ring's diameter at that scale), at least 1.1 for the first four planets
// and 1.5 for the others; the row centred on x = 0. Scales are relative to the planet named
// "Saturn", or to the largest planet shown when there is none.
std::vector<PlanetChartSlot> planetChartSlots(const ChartBodies& bodies);

// ---- Trans-Neptunian objects ----
struct TnoChartEntry {
    const char* name; // translated in the context "3DChart"
    int number; // minor-planet number
};
// Two rows of four, left to right.
inline constexpr TnoChartEntry kTnoChartEntries[8]
    = { { "Eris", 136199 }, { "Pluto", 134340 }, { "2003 EL61", 136108 }, { "Sedna", 90377 },
          { "2005 FY9", 136472 }, { "Orcus", 90482 }, { "Quaoar", 50000 }, { "Varuna", 20000 } };
// Pluto's radius when there is no planet named "Pluto", km.
inline constexpr double kPlutoRadiusFallbackKm = 1153.0;

// ---- Star colours ----
struct StarChartEntry {
    int kelvin;
    const char* name; // translated in the context "3DChart"
};
inline constexpr StarChartEntry kStarChartEntries[5] = { { 45000, "Zeta Orionis" }, { 29000, "Spica" },
    { 9600, "Vega" }, { 5800, "Sun" }, { 3800, "Betelgeuse" } };
// A sphere's colour is the temperature's blackbodyHue (foundation/ColorScience.h).

// The step in degrees (a divisor of 180, 3 to 30) of a chart sphere whose outline is radiusPixels
// on screen: the coarsest whose edges keep within a fifth of a pixel of the round outline.
int chartSphereStep(double radiusPixels);

// ---- Drawing ----
// Each in the current model-view frame (the menu surface), the GL state restored afterwards.
void drawChartPlanets();
void drawChartTNOs();
void drawChartStarColors();
// Installs the three charts as the chart screen's drawers (0 planets, 1 TNOs, 2 star colours).
void installCharts();
