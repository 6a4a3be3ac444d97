/*
 * Draws three chart screens: the planets in a row, eight large trans-Neptunian objects in two rows
 * of four, and five star colours. installCharts registers them as chart drawers 0 to 2. Bodies
 * come through the installed ChartBodies, which is a default instance when none or null is
 * installed. Each drawer saves the GL state it touches and the model-view matrix in scopes, scales
 * the frame by the screen width, and draws lit globes. Each globe's sphere step comes from its
 * on-screen radius, and its label is translated grey text.
 */
#include <core/overlays/Charts.h>

#include <core/overlays/ScreenOverlays.h>

#include <core/host/TranslatedText.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/overlays/ScreenMenu.h>
#include <core/render/LabelFont.h>
#include <core/render/TextLine.h>
#include <foundation/ColorScience.h>
#include <foundation/FormatString.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Starts at a default instance, so chartBodies() always has an object to dereference.
ChartBodies*& installedBodies()
{
    static ChartBodies none;
    static ChartBodies* bodies = &none;
    return bodies;
}

// Every state group the chart drawers change, restored when their scope closes.
constexpr GLbitfield kChartAttribs = GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT
    | GL_TEXTURE_BIT | GL_POLYGON_BIT;

std::string chartText(const char* source)
{
    return translatedText("3DChart", source);
}

// The translation of an integer format; the source when the translation takes other arguments.
std::string chartNumberText(const char* format, int value)
{
    const std::string translated = chartText(format);
    // A translation whose format takes different arguments would mismatch the single int, so the
    // source format is used instead.
    return formatString(sameFormatArguments(format, translated.c_str()) ? translated.c_str() : format, value);
}

// Grey text centred at (x, y), `scale` units tall, unlit and untextured.
void drawChartText(const std::string& text, float x, float y, float scale)
{
    GlAttribScope attribs(GL_ENABLE_BIT | GL_CURRENT_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.8f, 0.8f, 0.8f);
    glTranslatef(x, y, 0.0f);
    glScalef(scale, scale, scale);
    drawTextLine(text, TEXT_LINE_CENTERED, false);
}

// Depth test, normalisation and lighting on, blending off; a white diffuse, grey ambient material.
void beginLitChart()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_BLEND);
    const GLfloat diffuse[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const GLfloat ambient[4] = { 0.5f, 0.5f, 0.5f, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
}

// Light 0 directional from (-0.4, 0, 1) of the current frame.
void lightFromFrontLeft()
{
    const GLfloat direction[4] = { -0.4f, 0.0f, 1.0f, 0.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
}

float screenWidth()
{
    return screenConfig().geometry().screenW;
}

// The on-screen radius in pixels of the unit sphere in the current model-view frame (its largest
// semi-axis), from its centre's distance; 0 when the centre is not in front of the eye.
double unitSphereRadiusPixels()
{
    GLdouble m[16], p[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double radius = 0.0;
    for (int column = 0; column < 3; ++column)
        radius = std::max(radius, std::hypot(m[4 * column], m[4 * column + 1], m[4 * column + 2]));
    const double w = p[3] * m[12] + p[7] * m[13] + p[11] * m[14] + p[15];
    // w is the clip-space w of the frame's origin, and p[5] / w maps eye height to NDC. For
    // example, radius 1, p[5] = 2, w = 10 and a 768-pixel viewport give 1 x 2 / 10 x 0.5 x 768 =
    // 76.8 pixels.
    return w > 0.0 ? radius * std::fabs(p[5]) / w * 0.5 * double(viewport[3]) : 0.0;
}

// The step of the unit sphere about to be drawn in the current frame.
int currentChartSphereStep()
{
    return chartSphereStep(unitSphereRadiusPixels());
}

} // namespace

void installChartBodies(ChartBodies* bodies)
{
    static ChartBodies none;
    installedBodies() = bodies ? bodies : &none;
}

ChartBodies& chartBodies()
{
    return *installedBodies();
}

// ---- Planets ----

std::vector<PlanetChartSlot> planetChartSlots(const ChartBodies& bodies)
{
    // The last planet is left out, so fewer than two planets give an empty row.
    const int shown = bodies.planetCount() - 1;
    std::vector<PlanetChartSlot> slots;
    if (shown <= 0)
        return slots;
    double unit = 0.0;
    for (int i = 0; i < bodies.planetCount(); ++i) {
        if (bodies.planetName(i) == "Saturn")
            unit = bodies.planetScaledRadius(i);
    }
    // Without a Saturn with a positive radius, the largest shown radius is the unit.
    if (!(unit > 0.0)) {
        for (int i = 0; i < shown; ++i)
            unit = std::max(unit, bodies.planetScaledRadius(i));
    }
    double total = 0.0;
    for (int i = 0; i < shown; ++i) {
        PlanetChartSlot slot;
        slot.planet = i;
        slot.scale = unit > 0.0 ? bodies.planetScaledRadius(i) / unit : 0.0;
        const double ring = bodies.planetRingOuterRadius(i);
        const double size = ring > 0.0 ? ring * slot.scale : slot.scale;
        // A ringed planet's width covers its ring. Each slot is at least 1.1 wide for the first
        // four planets and 1.5 for the rest, so small globes keep room for their labels.
        slot.width = std::max(2.0 * size, i < 4 ? 1.1 : 1.5);
        slot.x = total + slot.width * 0.5;
        total += slot.width;
        slots.push_back(slot);
    }
    // Centres the row on 0: widths 1.1 and 1.1 place the slots at 0.55 and 1.65, then, with total
    // 2.2, at -0.55 and 0.55.
    for (PlanetChartSlot& slot : slots)
        slot.x -= total * 0.5;
    return slots;
}

void drawChartPlanets()
{
    ChartBodies& bodies = chartBodies();
    GlAttribScope attribs(kChartAttribs);
    GlMatrixScope matrix(GL_MODELVIEW);
    beginLitChart();
    const float s = settings().configuration.titleWidthRatio * screenWidth();
    glScalef(s, s, s);
    glTranslatef(0.0f, 0.0f, -0.5f);
    glScalef(0.1f, 0.1f, 0.1f);
    lightFromFrontLeft();
    drawChartText(chartText("Planets of Solar System"), 0.0f, 2.4f, 1.0f);
    for (const PlanetChartSlot& slot : planetChartSlots(bodies)) {
        {
            GlMatrixScope globe(GL_MODELVIEW);
            glTranslated(slot.x, 0.0, 0.0);
            glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
            bodies.applyPlanetRotation(slot.planet);
            glScaled(slot.scale, slot.scale, slot.scale);
            // The step is read after the slot's scaling, so a smaller globe gets a coarser sphere.
            bodies.drawPlanetGlobe(slot.planet, currentChartSphereStep());
        }
        drawChartText(bodies.planetDisplayName(slot.planet), float(slot.x), -1.9f, 0.4f);
    }
}

// ---- Trans-Neptunian objects ----

void drawChartTNOs()
{
    ChartBodies& bodies = chartBodies();
    GlAttribScope attribs(kChartAttribs);
    GlMatrixScope matrix(GL_MODELVIEW);
    beginLitChart();
    const float w = screenWidth();
    glScalef(w, w, w);
    glTranslatef(0.0f, 0.0f, -0.56f);
    lightFromFrontLeft();
    glScalef(0.2f, 0.2f, 0.2f);

    const std::string title = chartText("Large Trans-Neptunian Objects");
    // The title's height is 15 divided by its length, so longer translations shrink. The floor of
    // 1 keeps an empty title from dividing by zero.
    drawChartText(title, 0.0f, 3.2f, 15.0f / float(std::max<size_t>(title.size(), 1)));

    int plutoPlanet = -1;
    for (int i = 0; i < bodies.planetCount(); ++i) {
        if (bodies.planetName(i) == "Pluto")
            plutoPlanet = i;
    }
    const double unit = plutoPlanet >= 0 && bodies.planetScaledRadius(plutoPlanet) > 0.0
        ? bodies.planetScaledRadius(plutoPlanet)
        : kPlutoRadiusFallbackKm;
    const int fy9 = bodies.minorBodyIndex(kTnoChartEntries[4].number);
    // k widens the gap between the two rows to 2 + k and lowers the second row's labels by k. An
    // entry-4 size equal to the unit gives k = 0, and rows 2 apart.
    const double k = 1.0 - (fy9 >= 0 ? bodies.minorBodySize(fy9)[0] : 0.0) / unit;

    for (int n = 0; n < 8; ++n) {
        const int row = n / 4;
        // Columns sit at x = -3, -1, 1 and 3.
        const float x = -3.0f + 2.0f * float(n % 4);
        const float y = 1.0f - float(row) * float(2.0 + k);
        const TnoChartEntry& entry = kTnoChartEntries[n];
        const int body = bodies.minorBodyIndex(entry.number);
        if (body >= 0) {
            const std::array<double, 3> size = bodies.minorBodySize(body);
            GlMatrixScope globe(GL_MODELVIEW);
            glTranslatef(x, y, 0.0f);
            // Each axis is scaled by the body's size relative to the unit, times 0.9, so
            // neighbours keep a gap.
            glScaled(size[0] / unit * 0.9, size[1] / unit * 0.9, size[2] / unit * 0.9);
            glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
            const int step = currentChartSphereStep();
            if (std::strcmp(entry.name, "Pluto") == 0 && plutoPlanet >= 0)
                bodies.drawPlanetGlobe(plutoPlanet, step);
            else
                bodies.drawMinorBody(body, step);
        }
        // The name and number are drawn even when the body is not found.
        const float labelY = y - 1.0f - (row == 1 ? float(k) : 0.0f);
        drawChartText(chartText(entry.name), x, labelY, 0.3f);
        // Below the name: the catalogue number in blue-grey at 0.7 of the name's height.
        GlAttribScope colour(GL_CURRENT_BIT | GL_ENABLE_BIT);
        GlMatrixScope number(GL_MODELVIEW);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glTranslatef(x, labelY - 0.3f, 0.0f);
        glScalef(0.3f * 0.7f, 0.3f * 0.7f, 0.3f * 0.7f);
        glColor3f(0.5f, 0.7f, 0.8f);
        drawTextLine(formatString("%d", entry.number), TEXT_LINE_CENTERED, false);
    }
}

// ---- Spheres ----

int chartSphereStep(double radiusPixels)
{
    // Coarsest first; each divides 180.
    static constexpr int kSteps[] = { 30, 20, 18, 15, 12, 10, 9, 6, 5, 4 };
    // A step fits when the middle of an edge lies at most 0.2 pixel inside the outline. At 100
    // pixels, step 10 gives 100 x (1 - cos 5°) ≈ 0.38 and step 9 gives ≈ 0.31, but step 6 gives ≈
    // 0.14, so step 6 is chosen. A radius of 0 gives 30.
    constexpr double kMostPixelsOff = 0.2;
    for (int step : kSteps) {
        // How far the middle of an edge lies inside the outline: r (1 - cos(step / 2)).
        const double off = radiusPixels * (1.0 - std::cos(double(step) * M_PI / 360.0));
        if (off <= kMostPixelsOff)
            return step;
    }
    // Spheres too large for step 4 get 3.
    return 3;
}

// ---- Star colours ----

void drawChartStarColors()
{
    GlAttribScope attribs(kChartAttribs);
    GlMatrixScope matrix(GL_MODELVIEW);
    beginLitChart();
    // Light 2 replaces light 0, and a black ambient leaves the shading to emission and diffuse
    // alone.
    glDisable(GL_DEPTH_TEST);
    const GLfloat black[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT2);
    const float s = settings().configuration.titleWidthRatio * screenWidth();
    glScalef(s, s, s);
    glTranslatef(0.0f, 0.0f, -0.5f);
    glScalef(0.1f, 0.1f, 0.1f);
    drawChartText(chartText("Color and Temperature of Stars"), 0.0f, 3.3f, 1.0f);

    for (int n = 0; n < 5; ++n) {
        const StarChartEntry& star = kStarChartEntries[n];
        // Stars sit at x = -6.2, -3.2, -0.2, 2.8 and 5.8.
        const float x = -6.2f + 3.0f * float(n);
        // The glow and the light add up to the star's colour where the light falls fully: two
        // thirds glow, a third light (the light's 0.99 leaves the colour just short of it), so
        // that the shading never washes the hue out towards white.
        const Vector3f colour = linearToSrgb(blackbodyHue(float(star.kelvin)));
        const Vector3f c = colour * (2.0f / 3.0f);
        const Vector3f d = colour * (1.0f / 3.0f);
        const GLfloat emission[4] = { c.x, c.y, c.z, 1.0f };
        const GLfloat diffuse[4] = { d.x, d.y, d.z, 1.0f };
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        {
            GlMatrixScope sphere(GL_MODELVIEW);
            glTranslatef(x, 0.0f, 0.0f);
            double m[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            loadEyeFacingMatrix(m);
            const GLfloat direction[4] = { 0.0f, 0.0f, -1.0f, 0.0f };
            // The light is set after the eye-facing matrix is loaded, so its direction is taken in
            // that frame and falls the same way on each sphere.
            glLightfv(GL_LIGHT2, GL_POSITION, direction);
            // The eye-facing frame drops the chart's scale: put it back.
            glScalef(s * 0.1f, s * 0.1f, s * 0.1f);
            drawSphere(10, false, false);
        }
        drawChartText(chartNumberText("%d K", star.kelvin), x, 1.5f, 0.5f);
        drawChartText(chartText(star.name), x, -1.5f, 0.4f);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
}

// ---- Chart screen ----

void installCharts()
{
    // The order matches the chart screen's indices 0 to 2.
    setChartDrawer(0, drawChartPlanets);
    setChartDrawer(1, drawChartTNOs);
    setChartDrawer(2, drawChartStarColors);
}
