// Constellation figures, boundaries, names and pictures and the named NGC objects rendered
// offscreen with the committed data: Orion seen from the Sun at view widths from a micro-parsec to
// ten kiloparsecs, the planetarium sky at the landing place, and the GL state the drawers leave.
// Every picture is written to the test output folder.

#include <deepsky/ConstellationDrawer.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/NgcCatalog.h>
#include <deepsky/NgcDrawer.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarDrawer.h>
#include <deepsky/StarSprites.h>

#include "../DeepSkyTestSupport.h"
#include "StarViews.h"
#include "tests/support/GlFixture.h"

#include <core/frame/ProcessState.h>
#include <core/model/ColorSettings.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <foundation/gl/GlScopes.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace startest;
using kvtest::GlFixture;

namespace {

StarCatalog& stars()
{
    static StarCatalog* catalog = [] {
        auto* c = new StarCatalog;
        EXPECT_TRUE(c->load(dstest::runtimeData("hip.dat")));
        return c;
    }();
    return *catalog;
}

FolderPath runtimeFolder()
{
    FolderPath f;
    f.set(std::string(KIVORA_RUNTIME_DIR) + "/data/");
    return f;
}

// The committed constellations with their English names and pictures.
ConstellationSet& constellations()
{
    static ConstellationSet* set = [] {
        auto* s = new ConstellationSet(stars());
        EXPECT_TRUE(s->loadFile(dstest::runtimeData("constellation_HIP.dat")));
        EXPECT_TRUE(s->loadNames(dstest::runtimeData("constellation_names.dat")));
        EXPECT_TRUE(s->loadIllusts(runtimeFolder()));
        return s;
    }();
    return *set;
}

// Their drawer.
ConstellationDrawer& figures()
{
    static ConstellationDrawer drawer(constellations());
    return drawer;
}

NgcCatalog& ngc()
{
    static NgcCatalog* catalog = [] {
        auto* c = new NgcCatalog;
        EXPECT_TRUE(c->load(dstest::runtimeData("ngc.dat")));
        EXPECT_TRUE(c->loadNames(dstest::runtimeData("names.dat")));
        return c;
    }();
    return *catalog;
}

// Its drawer.
NgcDrawer& ngcSky()
{
    static NgcDrawer drawer(ngc());
    return drawer;
}

// The star texture and sprite lists (in the fixture's one context, kept to the end).
void ensureStarGraphics()
{
    if (stars().spriteListBase() != 0)
        return;
    createStarTexture(stars(), dstest::glare(), 1);
    buildStarSpriteLists(stars(), dstest::glare());
}

// The label rectangles the constellation names registered in the pick registry, by constellation.
std::vector<PickEntry> nameLabels(int constellation)
{
    return dstest::Registries::picks(TARGET_CONSTEL, constellation);
}
std::vector<PickEntry> nameLabels(const char* abbreviation)
{
    return nameLabels(constellations().findAbbreviation(abbreviation));
}

bool near(const QColor& c, const Vector3f& rgb, int tolerance)
{
    return std::abs(c.red() - int(std::lround(rgb.x * 255))) <= tolerance
        && std::abs(c.green() - int(std::lround(rgb.y * 255))) <= tolerance
        && std::abs(c.blue() - int(std::lround(rgb.z * 255))) <= tolerance;
}

int countColour(const QImage& image, const Vector3f& rgb, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(QColor::fromRgba(image.pixel(x, y)), rgb, tolerance);
    return n;
}

int litPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

// Whether a pixel of the colour lies within r pixels of (x, y from the top).
bool colourNear(const QImage& image, double x, double y, const Vector3f& rgb, int r, int tolerance)
{
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height()
                && near(QColor::fromRgba(image.pixel(px, py)), rgb, tolerance))
                return true;
        }
    return false;
}

// Window position (y from the top) of a point of the current pass's model-view.
bool project(const RenderContext& ctx, const Vector3d& p, double& x, double& y)
{
    double depth = 0;
    return dstest::projectToWindow(ctx, p, x, y, depth) && depth > 0;
}

// Orion's figure segments between catalogued stars (consecutive entries of its lines).
std::vector<std::pair<int32_t, int32_t>> orionSegments()
{
    const ConstellationSet& set = constellations();
    std::vector<std::pair<int32_t, int32_t>> segments;
    for (const auto& line : set.constellationAt(set.findAbbreviation("Ori"))->figure)
        for (std::size_t i = 1; i < line.size(); ++i)
            segments.emplace_back(line[i - 1], line[i]);
    return segments;
}

void showOnly(const char* abbreviation)
{
    constellations().hideList("All");
    constellations().showList(abbreviation);
}

constexpr int kWidth = 640, kHeight = 360;

class ConstellationDrawing : public GlFixture {
protected:
    void TearDown() override
    {
        resetProcessState();
        constellations().showList("All");
    }

    // Free flight with the camera target at the Sun, looking at Orion, the view `width` parsecs
    // across; the far pass loaded (`ctx` receives its matrices), then `draw`.
    QImage renderFromTheSun(
        double width, RenderContext& ctx, const std::function<void(const RenderContext&)>& draw)
    {
        return renderFromTheSun(width, { 84.0f, 2.0f }, ctx, draw);
    }
    // The same looking at another point of the sky (right ascension and declination, degrees).
    QImage renderFromTheSun(double width, SkyDirection looking, RenderContext& ctx,
        const std::function<void(const RenderContext&)>& draw)
    {
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        const Vector3d forward = equatorialToEclipticMatrix * looking.unitVector();
        const RenderContext frame = freeFlightContext(kWidth, kHeight, width, forward, { 0, 0, 1 });
        return render(kWidth, kHeight, [&] {
            double m[16];
            spacePassModelview(frame, m);
            ctx = frame;
            beginPass(ctx, true, m);
            draw(ctx);
        });
    }

    // The planetarium sky at the landing place with Orion on the meridian, looking south 45 degrees
    // high; the sky transform loaded and the stars prepared, then `draw`.
    QImage renderSky(RenderContext& ctx, const std::function<void(const RenderContext&)>& draw)
    {
        sceneState().cameraMode = CAMERA_PLANETARIUM;
        viewParameters().setFieldOfView(45.0);
        const RenderContext frame = planetariumContext(
            kWidth, kHeight, Vector3d(double(AU_PC), 0, 0), settings().landing.latitude, 84.0, 180.0, 45.0);
        return render(kWidth, kHeight, [&] {
            ctx = beginPlanetariumPass(frame);
            stars().prepareFramePlanetarium(ctx);
            draw(ctx);
        });
    }
};

} // namespace

TEST_F(ConstellationDrawing, OrionFigureLiesOnItsStarsAtEveryZoom)
{
    showOnly("Ori");
    const Vector3f line = colorByIndex(ColorIndex::ConstellationLine);
    for (double width : { 1e-6, 1.0, 100.0, 10000.0 }) {
        SCOPED_TRACE(width);
        RenderContext ctx;
        const QImage image
            = renderFromTheSun(width, ctx, [](const RenderContext& c) { figures().drawLines(c); });
        savePng(image, QString("constellation-orion-%1pc").arg(width));
        // The figure stars projected as the lines place them: on the sphere just outside the far
        // sphere of the stars, around the eye.
        const double r = 1.001 * 0.5 * double(screenConfig().geometry().farZ) / ctx.scale;
        double longest = 0;
        double ax = 0, ay = 0, bx = 0, by = 0;
        for (const auto& [a, b] : orionSegments()) {
            double x1, y1, x2, y2;
            ASSERT_TRUE(
                project(ctx, (stars().positionByHip(a) - ctx.eyePosition()).normalized() * r, x1, y1));
            ASSERT_TRUE(
                project(ctx, (stars().positionByHip(b) - ctx.eyePosition()).normalized() * r, x2, y2));
            const double l = std::hypot(x2 - x1, y2 - y1);
            if (l > longest) {
                longest = l;
                ax = x1, ay = y1, bx = x2, by = y2;
            }
        }
        EXPECT_GT(longest, 5.0);
        for (double t : { 0.25, 0.5, 0.75 })
            EXPECT_TRUE(colourNear(image, ax + t * (bx - ax), ay + t * (by - ay), line, 1, 3))
                << "no line pixel at " << t << " of the segment (" << ax << ", " << ay << ")-(" << bx << ", "
                << by << ")";
        EXPECT_GT(countColour(image, line, 3), int(longest));
    }

    // Beyond 500 kpc nothing at all.
    constellations().showList("All");
    RenderContext ctx;
    const QImage far = renderFromTheSun(600000.0, ctx, [](const RenderContext& c) {
        figures().drawLines(c);
        figures().drawBounds(c);
        figures().drawLabels(c);
        figures().drawIllusts(c);
    });
    EXPECT_EQ(litPixels(far), 0);
}

TEST_F(ConstellationDrawing, FreeFlightWithEverythingOn)
{
    dstest::Registries registries;
    const int ori = constellations().findAbbreviation("Ori");
    registries.select(TARGET_CONSTEL, ori);
    constellations().hideList("Tau");
    RenderContext ctx;
    const QImage image = renderFromTheSun(10.0, ctx, [](const RenderContext& c) {
        figures().drawBounds(c);
        figures().drawIllusts(c);
        figures().drawLines(c);
        figures().drawLabels(c);
        ensureStarGraphics();
        stars().prepareFrame(c, 1.0f);
        StarDrawer(stars(), dstest::glare()).drawStars(c, true);
    });
    savePng(image, "constellation-free-flight-10pc");

    // The shown constellations in the view are named, each once (Taurus is hidden, the Little
    // Bear out of the view); Orion in the selection colour, the others in the name colour.
    for (const char* abbreviation : { "Ori", "Mon", "Gem", "Lep" })
        EXPECT_EQ(nameLabels(abbreviation).size(), 1u) << abbreviation;
    EXPECT_TRUE(nameLabels("Tau").empty());
    EXPECT_TRUE(nameLabels("UMi").empty());
    int named = 0;
    for (int i = 0; i < constellations().count(); ++i)
        named += !nameLabels(i).empty();
    EXPECT_LT(named, 40);
    const auto colourIn = [&](const PickEntry& r, const Vector3f& rgb) {
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(kHeight, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(kWidth, int(r.x + r.width)); ++x)
                n += near(QColor::fromRgba(image.pixel(x, y)), rgb, 40);
        return n;
    };
    const Vector3f selected = colorByIndex(ColorIndex::Selected);
    const Vector3f normal = colorByIndex(ColorIndex::ConstellationName);
    ASSERT_EQ(nameLabels(ori).size(), 1u);
    EXPECT_GT(colourIn(nameLabels(ori)[0], selected), 10);
    EXPECT_EQ(colourIn(nameLabels(ori)[0], normal), 0);
    ASSERT_EQ(nameLabels("Gem").size(), 1u);
    EXPECT_GT(colourIn(nameLabels("Gem")[0], normal), 10);
    EXPECT_EQ(colourIn(nameLabels("Gem")[0], selected), 0);
    // Boundaries, pictures and lines all show.
    EXPECT_GT(countColour(image, colorByIndex(ColorIndex::ConstellationBoundary), 3), 500);
    EXPECT_GT(countColour(image, Vector3f(0.1f, 0.4f, 0.6f), 3), 500);
    EXPECT_GT(countColour(image, colorByIndex(ColorIndex::ConstellationLine), 3), 200);
}

TEST_F(ConstellationDrawing, PlanetariumSky)
{
    dstest::Registries registries;
    RenderContext ctx;
    // Boundaries at alpha 1 on the ground (the camera stands 1 AU from the Sun).
    const Vector3f boundary = colorByIndex(ColorIndex::ConstellationBoundary);
    const QImage bounds = renderSky(ctx, [](const RenderContext& c) { figures().drawBounds(c); });
    savePng(bounds, "constellation-sky-boundaries");
    EXPECT_GT(countColour(bounds, boundary, 2), 1000);

    // Orion's picture lies over its stars.
    showOnly("Ori");
    const Vector3f ink(0.1f, 0.4f, 0.6f);
    const QImage picture = renderSky(ctx, [](const RenderContext& c) { figures().drawIllusts(c); });
    savePng(picture, "constellation-sky-orion-picture");
    int covered = 0, total = 0;
    std::set<int32_t> seen;
    for (const auto& [a, b] : orionSegments())
        for (int32_t hip : { a, b }) {
            if (!seen.insert(hip).second)
                continue;
            double x, y;
            ASSERT_TRUE(project(ctx, (stars().positionByHip(hip) - ctx.eyePosition()).normalized(), x, y));
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                continue;
            covered += colourNear(picture, x, y, ink, 12, 3);
            ++total;
        }
    EXPECT_GE(total, 15);
    EXPECT_GT(covered, total * 3 / 4) << covered << " of " << total;
    EXPECT_GT(countColour(picture, ink, 3), 500);
    // The figure lines join the stars there too.
    const Vector3f lineColour = colorByIndex(ColorIndex::ConstellationLine);
    const QImage lines = renderSky(ctx, [](const RenderContext& c) { figures().drawLines(c); });
    savePng(lines, "constellation-sky-orion-lines");
    int onLine = 0, segments = 0;
    for (const auto& [a, b] : orionSegments()) {
        double x1, y1, x2, y2;
        ASSERT_TRUE(project(ctx, (stars().positionByHip(a) - ctx.eyePosition()).normalized(), x1, y1));
        ASSERT_TRUE(project(ctx, (stars().positionByHip(b) - ctx.eyePosition()).normalized(), x2, y2));
        const double x = (x1 + x2) / 2, y = (y1 + y2) / 2;
        if (x < 2 || y < 2 || x > kWidth - 3 || y > kHeight - 3)
            continue; // the middle is out of the view
        onLine += colourNear(lines, x, y, lineColour, 1, 3);
        ++segments;
    }
    EXPECT_GE(segments, 15);
    EXPECT_EQ(onLine, segments);

    // A green point at M42, and its label.
    const NgcEntry& m42 = *ngc().findNgc(1976);
    const QImage points = renderSky(ctx, [](const RenderContext& c) { ngcSky().draw(c); });
    savePng(points, "constellation-sky-ngc");
    double x, y;
    ASSERT_TRUE(project(
        ctx, equatorialToEclipticMatrix * SkyDirection { m42.ra, m42.dec }.unitVector() * 0.9955, x, y));
    bool green = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c
                = QColor::fromRgba(points.pixel(int(std::lround(x)) + dx, int(std::lround(y)) + dy));
            green = green || (c.green() > 150 && c.red() < 90 && c.blue() > c.red() && c.blue() < c.green());
        }
    EXPECT_TRUE(green) << "no green point at M42 (" << x << ", " << y << ")";
    // Its label starts at the point and runs to the right, in the colour of the points.
    int labelInk = 0;
    for (int py = int(y) - 12; py <= int(y) + 12; ++py)
        for (int px = int(x) + 3; px <= int(x) + 80; ++px)
            if (px >= 0 && py >= 0 && px < kWidth && py < kHeight) {
                const QColor c = QColor::fromRgba(points.pixel(px, py));
                labelInk += c.green() > 100 && c.red() < c.green() / 2;
            }
    EXPECT_GT(labelInk, 20);

    // The whole sky for a person to look at.
    constellations().showList("All");
    const QImage all = renderSky(ctx, [](const RenderContext& c) {
        figures().drawBounds(c);
        figures().drawIllusts(c);
        figures().drawLines(c);
        ngcSky().draw(c);
        figures().drawLabels(c);
        ensureStarGraphics();
        StarDrawer(stars(), dstest::glare()).drawStars(c, true);
    });
    savePng(all, "constellation-sky-everything");
    EXPECT_FALSE(nameLabels("Ori").empty());
}

TEST_F(ConstellationDrawing, FarFromTheSunTheSkyKeepsItsFiguresOnly)
{
    // An observer beyond 1000 AU: no boundaries and no names; the figure lines stay.
    dstest::Registries registries;
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    const RenderContext frame = planetariumContext(
        kWidth, kHeight, Vector3d(0.01, 0, 0), settings().landing.latitude, 84.0, 180.0, 45.0);
    const QImage image = render(kWidth, kHeight, [&] {
        const RenderContext ctx = beginPlanetariumPass(frame);
        stars().prepareFramePlanetarium(ctx);
        figures().drawBounds(ctx);
        figures().drawLabels(ctx);
    });
    EXPECT_EQ(litPixels(image), 0);
    EXPECT_TRUE(registries.picks().empty());
    const QImage lines = render(kWidth, kHeight, [&] {
        const RenderContext ctx = beginPlanetariumPass(frame);
        stars().prepareFramePlanetarium(ctx);
        figures().drawLines(ctx);
    });
    EXPECT_GT(countColour(lines, colorByIndex(ColorIndex::ConstellationLine), 3), 200);
}

TEST_F(ConstellationDrawing, DrawersLeaveTheStateTheyFound)
{
    RenderContext ctx;
    GLenum error = GL_NO_ERROR;
    renderSky(ctx, [&](const RenderContext& c) {
        kvtest::KeptGlState kept;
        // State unlike the frame's, which the drawers must not put their own in place of.
        glLineWidth(2.5f);
        glPointSize(1.5f);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glEnable(GL_DEPTH_TEST);
        kvtest::expectStateKept("the constellation drawers", [&] {
            figures().drawBounds(c);
            figures().drawIllusts(c);
            figures().drawLines(c);
            ngcSky().draw(c);
            figures().drawLabels(c);
        });
        error = glGetError();
    });
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

namespace {

// The pictures drawn one by one through the matrix chain that places them (the reference for the
// shared array): the equatorial frame turned into the scene frame, moved to the centre at radius R,
// turned from +z to it, scaled and turned in its plane.
void drawPicturesOneByOne(double R)
{
    GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
    glColor4f(0.1f, 0.4f, 0.6f, 1.0f);
    const ConstellationSet& set = constellations();
    for (int i = 0; i < set.illustrationCount(); ++i) {
        const ConstellationIllustration& k = *set.illustrationAt(i);
        const ConstellationRecord* record = set.constellationAt(k.constellation);
        if (!record || !record->visible)
            continue;
        GlMatrixScope matrix(GL_MODELVIEW);
        glRotatef(-23.4f, 1.0f, 0.0f, 0.0f);
        glTranslated(R * k.centre.x, R * k.centre.y, R * k.centre.z);
        glMultMatrixf(k.rotation.toMatrix4().data());
        const double s = 2.0 * R * double(k.scale);
        glScaled(s, s, s);
        glRotatef(k.angle, 0.0f, 0.0f, 1.0f);
        for (const auto& line : k.polylines) {
            glBegin(GL_LINE_STRIP);
            for (const Vector3f& v : line)
                glVertex3f(v.x, v.y, v.z);
            glEnd();
        }
    }
}

// Pixels whose colour differs by more than `levels` in a channel.
int differingPixels(const QImage& a, const QImage& b, int levels)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = QColor::fromRgba(a.pixel(x, y)), q = QColor::fromRgba(b.pixel(x, y));
            n += std::abs(p.red() - q.red()) > levels || std::abs(p.green() - q.green()) > levels
                || std::abs(p.blue() - q.blue()) > levels;
        }
    return n;
}

// The planetarium's ground as the landscape draws it untextured: the black lower half of a sphere
// of radius 0.9025 about the sky's centre, over everything.
void drawGround(const Vector3d& zenith)
{
    const Vector3d z = zenith.normalized();
    const Vector3d x = (std::fabs(z.z) < 0.9 ? Vector3d(0, 0, 1) : Vector3d(1, 0, 0)).cross(z).normalized();
    const Vector3d y = z.cross(x);
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    const double d = M_PI / 180.0;
    const auto vertex = [&](int i, int j) {
        const double p = i * 5.0 * d, a = j * 5.0 * d;
        const Vector3d v
            = (x * (std::sin(p) * std::cos(a)) + y * (std::sin(p) * std::sin(a)) - z * std::cos(p))
            * GroundHorizon::kGroundRadius;
        glVertex3d(v.x, v.y, v.z);
    };
    glBegin(GL_QUADS);
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 72; ++j) {
            vertex(i, j);
            vertex(i, j + 1);
            vertex(i + 1, j + 1);
            vertex(i + 1, j);
        }
    glEnd();
}

} // namespace

TEST_F(ConstellationDrawing, PicturesFromOneArrayMatchThemPlacedOneByOne)
{
    const Vector3f ink(0.1f, 0.4f, 0.6f);
    RenderContext ctx;
    const QImage sky = renderSky(ctx, [](const RenderContext& c) { figures().drawIllusts(c); });
    const QImage skyReference = renderSky(ctx, [](const RenderContext&) { drawPicturesOneByOne(1.0); });
    savePng(sky, "constellation-pictures-sky");
    const int skyInk = countColour(skyReference, ink, 3);
    EXPECT_GT(skyInk, 2000);
    // Lines a rounding apart may move a pixel here and there.
    EXPECT_LT(differingPixels(sky, skyReference, 8), skyInk / 20);

    const QImage space
        = renderFromTheSun(10.0, ctx, [](const RenderContext& c) { figures().drawIllusts(c); });
    const QImage spaceReference = renderFromTheSun(10.0, ctx, [](const RenderContext& c) {
        drawPicturesOneByOne(1.0015 * 0.5 * double(screenConfig().geometry().farZ) / c.scale);
    });
    const int spaceInk = countColour(spaceReference, ink, 3);
    EXPECT_GT(spaceInk, 2000);
    EXPECT_LT(differingPixels(space, spaceReference, 8), spaceInk / 20);
}

// The boundary loops that show, drawn in one call, match every loop drawn on its own.
TEST_F(ConstellationDrawing, BoundariesInOneCallMatchThemDrawnOneByOne)
{
    RenderContext ctx;
    const QImage sky = renderSky(ctx, [](const RenderContext& c) { figures().drawBounds(c); });
    const QImage reference = renderSky(ctx, [](const RenderContext& c) {
        GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glLineWidth(1.0f / (c.pixelSize * 1000.0f));
        const Vector3f colour = colorByIndex(ColorIndex::ConstellationBoundary);
        glColor4f(colour.x, colour.y, colour.z, 1.0f);
        const ConstellationSet& set = constellations();
        for (int i = 0; i < set.count(); ++i) {
            int n = 0;
            const float* v = set.boundaryVertices(i, n);
            if (!v || !set.constellationAt(i)->visible)
                continue;
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < n; ++k)
                glVertex3fv(v + 3 * k);
            glEnd();
        }
    });
    const int ink = countColour(reference, colorByIndex(ColorIndex::ConstellationBoundary), 2);
    EXPECT_GT(ink, 1000);
    // Fewer than one loop's pixels may differ.
    EXPECT_LT(differingPixels(sky, reference, 8), ink / 200);
}

// The ship Argo's artwork is parted among Carina, Puppis and Vela, Ophiuchus' (with the serpent he
// holds) between Ophiuchus and the two halves of Serpens (serh.cab and sert.cab, both read as
// Serpens): each part shows and hides with its own constellation, and the parts together draw the
// whole artwork. (Where each part lies is checked on the data, tests/data.)
TEST_F(ConstellationDrawing, EachPartOfASharedArtworkShowsWithItsConstellation)
{
    const Vector3f ink(0.1f, 0.4f, 0.6f);
    struct Group {
        const char* name;
        SkyDirection looking;
        std::vector<const char*> members;
    } groups[] = {
        { "argo", { 125.0f, -45.0f }, { "Car", "Pup", "Vel" } },
        { "ophiuchus", { 262.0f, 0.0f }, { "Oph", "Ser" } },
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(group.name);
        std::string all;
        for (const char* m : group.members)
            all += std::string(all.empty() ? "" : " ") + m;
        const auto picture = [&](const std::string& shown, RenderContext& ctx) {
            showOnly(shown.c_str());
            return renderFromTheSun(
                1.0, group.looking, ctx, [](const RenderContext& c) { figures().drawIllusts(c); });
        };
        RenderContext ctx;
        const int whole = countColour(picture(all, ctx), ink, 3);
        // To look at: the pictures over their figures and boundaries.
        savePng(renderFromTheSun(1.0, group.looking, ctx,
                    [](const RenderContext& c) {
                        figures().drawBounds(c);
                        figures().drawLines(c);
                        figures().drawIllusts(c);
                    }),
            QString("constellation-parts-%1").arg(group.name));
        int sum = 0;
        for (const char* member : group.members) {
            SCOPED_TRACE(member);
            const int count = countColour(picture(member, ctx), ink, 3);
            EXPECT_GT(count, whole / 10) << "a part of its own";
            sum += count;
        }
        // Lines of neighbouring parts meet at the boundaries: a few pixels are drawn by both.
        EXPECT_NEAR(sum, whole, whole / 20);
    }
}

TEST_F(ConstellationDrawing, TheGroundHidesOnlyWhatItCovers)
{
    // Looking south-east 5 degrees high with a wide field (the eye off the sky's centre): the
    // horizon crosses the view. Everything drawn with and without the ground's culling, then the
    // ground over it: the same picture, with fewer things drawn and picked.
    viewParameters().setFieldOfView(70.0);
    const double latitude = settings().landing.latitude;
    const RenderContext frame
        = planetariumContext(kWidth, kHeight, Vector3d(double(AU_PC), 0, 0), latitude, 84.0, 135.0, 5.0);
    const double phi = latitude * M_PI / 180.0, theta = 84.0 * M_PI / 180.0;
    const Vector3d zenith = equatorialToEclipticMatrix
        * Vector3d(std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi));
    std::size_t picks[2] = {};
    QImage images[2];
    for (int culled = 0; culled < 2; ++culled) {
        dstest::Registries registries;
        images[culled] = render(kWidth, kHeight, [&] {
            RenderContext ctx = beginPlanetariumPass(frame);
            if (culled) {
                ctx.ground = GroundHorizon::fromModelview(zenith, ctx.modelview);
                ASSERT_TRUE(ctx.ground.active);
                ASSERT_GT(ctx.ground.eye.length(), 0.1);
            }
            stars().prepareFramePlanetarium(ctx);
            figures().drawBounds(ctx);
            figures().drawIllusts(ctx);
            figures().drawLines(ctx);
            ngcSky().draw(ctx);
            figures().drawLabels(ctx);
            ensureStarGraphics();
            StarDrawer(stars(), dstest::glare()).drawStars(ctx, true);
            drawGround(zenith);
        });
        picks[culled] = registries.picks().size();
    }
    savePng(images[1], "constellation-sky-ground");
    EXPECT_LT(picks[1], picks[0]);
    EXPECT_GT(litPixels(images[1]), 5000);
    EXPECT_LE(differingPixels(images[0], images[1], 2), 0);
}
