// Star drawing rendered offscreen: the batched sprites against the one-by-one sprite, brightness
// thresholds with their pick squares, the committed catalogue in free flight near the Sun and on
// the planetarium sky at the landing place, the marking overlays, the labels and the GL state the
// drawing leaves. Every picture is written to the test output folder.

#include <deepsky/GlareTable.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarDrawer.h>
#include <deepsky/StarGeometry.h>
#include <deepsky/StarSprites.h>

#include "../StarFixtures.h"
#include "StarViews.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/ProcessState.h>
#include <core/model/ColorSettings.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <foundation/Matrix.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

using namespace startest;

namespace {

using kvtest::GlFixture;

// The committed catalogue with its names and hosts, loaded once.
StarCatalog& committed()
{
    static StarCatalog* catalog = [] {
        auto* c = new StarCatalog;
        EXPECT_TRUE(c->load(runtimeData("hip.dat")));
        EXPECT_TRUE(c->loadNames(runtimeData("star_names.dat")));
        EXPECT_TRUE(c->loadExoplanetHosts(runtimeData("exoplanets_list.dat")));
        return c;
    }();
    return *catalog;
}

QColor pixelAt(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

int brightness(const QColor& c)
{
    return std::max({ c.red(), c.green(), c.blue() });
}

// Share of pixels whose brightest channel is below `level`.
double darkShare(const QImage& image, int level)
{
    long dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += brightness(pixelAt(image, x, y)) < level;
    return double(dark) / double(image.width() * image.height());
}

// Pixels that are plainly green (binary markers) or yellow (exoplanet markers).
int countPixels(const QImage& image, bool yellow)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = pixelAt(image, x, y);
            if (yellow ? c.red() > 150 && c.green() > 130 && c.blue() < 60
                       : c.green() > 100 && c.red() < 60 && c.blue() < 60)
                ++n;
        }
    return n;
}

// The brightest pixel within r pixels of (x, y from the top).
int brightestNear(const QImage& image, float x, float y, int r)
{
    int best = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height())
                best = std::max(best, brightness(pixelAt(image, px, py)));
        }
    return best;
}

// The free-flight view of the Sun's neighbourhood 50 pc across, Sirius a little off the centre.
RenderContext sunNeighbourhood(int width, int height)
{
    const Vector3d sirius = committed().positionByHip(32349);
    const Vector3d north(0, 0, 1);
    const Vector3d aside = sirius.normalized().cross(north).normalized();
    return freeFlightContext(width, height, 50.0, sirius.normalized() + aside * 0.3, north);
}

// The planetarium sky at the landing place with Sirius on the meridian (local sidereal time = its
// right ascension), looking south at the start-up altitude with the 45-degree field.
RenderContext landingSky(int width, int height)
{
    viewParameters().setFieldOfView(45.0);
    return planetariumContext(width, height, Vector3d(double(AU_PC), 0, 0), settings().landing.latitude,
        101.2872, 180.0, viewParameters().viewAltitude());
}

class StarDrawing : public GlFixture {
protected:
    void TearDown() override { resetProcessState(); }
};

// The texture and sprite lists of a catalogue that lives to the end of the program (in the
// fixture's one context).
void ensureGraphics(StarCatalog& catalog)
{
    if (catalog.textureId() != 0)
        return;
    createStarTexture(catalog, dstest::glare(), 1);
    buildStarSpriteLists(catalog, dstest::glare());
}

TEST_F(StarDrawing, BatchedSpritesMatchSpritesDrawnOneByOne)
{
    // Three bright stars of different colours ahead of the eye (RA 0, Dec 0 is the scene's +x).
    kvtest::TemporaryWorkingDirectory folder;
    writeFile("hip.dat",
        hipFileBytes({ { .hip = 1, .ra = 0.0f, .dec = 0.0f, .parallax = 20.0f, .v = 2.0f, .bv = 1.6f },
            { .hip = 2, .ra = 3.0f, .dec = 1.0f, .parallax = 50.0f, .v = 0.5f, .bv = 0.0f },
            { .hip = 3, .ra = -4.0f, .dec = -2.0f, .parallax = 2.0f, .v = 2.0f, .bv = -0.3f } }));
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    const RenderContext frame = freeFlightContext(320, 240, 50.0, { 1, 0, 0 }, { 0, 0, 1 }, { 30, 0, 0 });
    int drawn = 0;
    const QImage batched = render(320, 240, [&] {
        createStarTexture(catalog, dstest::glare(), 1);
        buildStarSpriteLists(catalog, dstest::glare());
        drawn = drawSpaceView(catalog, frame, false);
    });
    const QImage single = render(320, 240, [&] {
        kvtest::KeptGlState kept;
        double m[16];
        spacePassModelview(frame, m);
        catalog.prepareFrame(frame, 1.0f);
        for (bool far : { true, false }) {
            RenderContext pass = frame;
            beginPass(pass, far, m);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, catalog.textureId());
            for (int i = 0; i < catalog.count(); ++i) {
                const StarRecord& s = catalog.starAt(i);
                if (s.drawState != (far ? STAR_FAR : STAR_NEAR))
                    continue;
                const float p[3] = { float(s.eyeOffset.x), float(s.eyeOffset.y), float(s.eyeOffset.z) };
                drawStarSprite(pass, p, s.spriteSize, dstest::glare().classOf(s.temperature), m,
                    catalog.spriteListBase());
            }
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        releaseStarGraphics(catalog, dstest::glare());
    });
    savePng(batched, "stars-batched");
    savePng(single, "stars-one-by-one");
    EXPECT_EQ(drawn, 3);
    int lit = 0, worst = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const QColor a = pixel(batched, x, y), b = pixel(single, x, y);
            lit += brightness(a) > 50;
            worst = std::max({ worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                std::abs(a.blue() - b.blue()) });
        }
    EXPECT_GT(lit, 100);
    EXPECT_LE(worst, 2);
}

TEST_F(StarDrawing, BrightnessDecidesPickSquaresAndSprites)
{
    // Luminosity 1 at 100 pc straight ahead of an eye at the Sun... the camera sits behind its
    // target, so each star's V is chosen for the brightness wanted at the eye's true distance.
    const RenderContext frame = freeFlightContext(320, 240, 50.0, { 1, 0, 0 }, { 0, 0, 1 }, { 40, 0, 0 });
    const Vector3d eye = frame.eyePosition();
    struct Want {
        int32_t hip;
        float ra, brightness;
        bool counted;
    } wants[] = { { 1, -4.0f, 0.075f, false }, { 2, 0.0f, 0.085f, true }, { 3, 4.0f, 100.0f, true } };
    std::vector<HipLine> lines;
    for (const auto& w : wants) {
        const double d = 100.0;
        const double a = w.ra * M_PI / 180.0;
        const Vector3d p = equatorialToEclipticMatrix * Vector3d(std::cos(a), std::sin(a), 0) * d;
        const double eyeDistance = (p - eye).length();
        // 1e5 x 10^(-0.4 (V + 5 - 5 log10 d)) / D^2 = brightness
        const double v = -2.5 * std::log10(double(w.brightness) * eyeDistance * eyeDistance / 1e5) - 5.0
            + 5.0 * std::log10(d);
        lines.push_back({ .hip = w.hip,
            .ra = w.ra,
            .dec = 0.0f,
            .parallax = 10.0f,
            .parallaxError = 0.1f,
            .v = float(v) });
    }
    kvtest::TemporaryWorkingDirectory folder;
    writeFile("hip.dat", hipFileBytes(lines));
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));

    StarPicks picks;
    int drawn = 0;
    const QImage image = render(320, 240, [&] {
        createStarTexture(catalog, dstest::glare(), 1);
        drawn = drawSpaceView(catalog, frame, false);
        releaseStarGraphics(catalog, dstest::glare());
    });
    savePng(image, "stars-thresholds");
    for (const auto& w : wants)
        EXPECT_NEAR(catalog.starByHip(w.hip).apparentBrightness, w.brightness, 1e-3f * w.brightness);
    EXPECT_EQ(drawn, 2);
    const auto squares = picks.squares();
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0].hip, 2);
    EXPECT_EQ(squares[1].hip, 3);
    // Half-size: viewport height x size x (ScreenW / 360) / 600.
    const float screenW = screenConfig().geometry().screenW;
    EXPECT_FLOAT_EQ(squares[0].halfSize, pickHalfSize(240, std::sqrt(0.085f), screenW));
    EXPECT_NEAR(squares[1].halfSize, pickHalfSize(240, std::pow(100.0f, 0.38f), screenW), 1e-3f);
    // The 0.085 star is picked but too small for a sprite; the bright one shows at its square.
    EXPECT_LT(brightestNear(image, squares[0].x, squares[0].y, 2), 10);
    EXPECT_GT(brightestNear(image, squares[1].x, squares[1].y, 1), 100);
    EXPECT_LT(squares[1].x, squares[0].x); // larger right ascension lies to the left seen from inside
}

TEST_F(StarDrawing, FreeFlightNearTheSunShowsTheCatalogue)
{
    StarCatalog& catalog = committed();
    catalog.updateLabels(STAR_LABELS | STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS, 0);
    const RenderContext frame = sunNeighbourhood(640, 360);
    StarPicks picks;
    picks.select(32349);
    int drawn = 0;
    const QImage image = render(640, 360, [&] {
        ensureGraphics(catalog);
        drawn = drawSpaceView(catalog, frame, true);
    });
    savePng(image, "stars-free-flight");

    // Sirius: picked, drawn bright where its square is, labelled in the selection colour.
    const auto sirius = picks.square(32349);
    ASSERT_TRUE(sirius);
    EXPECT_EQ(catalog.starByHip(32349).drawState, STAR_NEAR);
    EXPECT_NEAR(sirius->halfSize,
        pickHalfSize(360, catalog.starByHip(32349).spriteSize, screenConfig().geometry().screenW), 1e-3f);
    EXPECT_GT(brightestNear(image, sirius->x, sirius->y, 1), 240);
    EXPECT_GT(drawn, 1000);
    const auto squares = picks.squares();
    EXPECT_EQ(int(squares.size()), drawn);
    // Stars of both passes are drawn.
    int near = 0, far = 0;
    for (const auto& s : squares) {
        const uint8_t state = catalog.starByHip(s.hip).drawState;
        near += state == STAR_NEAR;
        far += state == STAR_FAR;
    }
    EXPECT_GT(near, 100);
    EXPECT_GT(far, 100);
    // A dark sky between the stars (and the labels' antialiased glyphs).
    EXPECT_GT(darkShare(image, 40), 0.85);

    // Sirius has its name and its designation, each with its label rectangle up and to the right
    // of the star, drawn in the selection colour (#FF8000).
    const StarLabelTexts siriusLabels = catalog.labelsOf(catalog.indexByHip(32349));
    EXPECT_STREQ(siriusLabels.nameLabel, "Sirius");
    EXPECT_STREQ(siriusLabels.designationLabel,
        "9\x83\xbf"
        "CMa");
    const auto labels = picks.labelRects(32349);
    ASSERT_GE(labels.size(), 2u);
    int orange = 0;
    for (const PickEntry& r : labels) {
        EXPECT_GT(r.x + r.width, sirius->x);
        EXPECT_LT(r.y, sirius->y);
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) {
                    const QColor c = pixelAt(image, x, y);
                    // Antialiased glyph edges mix the colour with the sky: orange by its hue.
                    orange += c.red() > 120 && c.green() > c.red() * 0.3 && c.green() < c.red() * 0.75
                        && c.blue() < c.red() * 0.3;
                }
    }
    EXPECT_GT(orange, 20);
    // Rigil Kentaurus lies too close to the Sun for a view 50 pc across: no label.
    EXPECT_TRUE(picks.labelRects(71683).empty());
    catalog.updateLabels(sceneState().starFlags, sceneState().constellationFlags);
}

// The far pass leaves out the sprites wholly inside the sky a planet of the near pass hides: the same
// pixels outside that cone, fewer lit inside it, every star still picked.
TEST_F(StarDrawing, SpritesInTheHiddenSkyAreLeftOut)
{
    StarCatalog& catalog = committed();
    const RenderContext frame = sunNeighbourhood(640, 360);
    const EyeCone cone = EyeCone::around(Vector3d(0.1, 0.05, -1.0), 0.25);
    RenderContext far = frame;
    int drawn[2] = { 0, 0 };
    QImage images[2];
    for (const bool hidden : { false, true }) {
        StarPicks picks;
        images[hidden] = render(640, 360, [&] {
            ensureGraphics(catalog);
            double m[16];
            spacePassModelview(frame, m);
            catalog.prepareFrame(frame, 1.0f);
            far = frame;
            beginPass(far, true, m);
            far.hiddenSky = hidden ? cone : EyeCone();
            drawn[hidden] = StarDrawer(catalog, dstest::glare()).drawStars(far, true);
        });
        EXPECT_EQ(int(picks.squares().size()), drawn[hidden]);
    }
    savePng(images[1], "stars-hidden-sky");
    EXPECT_GT(drawn[0], 100);
    EXPECT_EQ(drawn[1], drawn[0]) << "every star still drawn as far as picking goes";
    int differing = 0, litInside[2] = { 0, 0 };
    const Frustum& f = far.frustum;
    for (int row = 0; row < 360; ++row)
        for (int x = 0; x < 640; ++x) {
            const int y = 359 - row;
            const Vector3d d(f.left + (x + 0.5) / 640.0 * (f.right - f.left),
                f.bottom + (y + 0.5) / 360.0 * (f.top - f.bottom), -f.near);
            if (cone.contains(d)) {
                for (int k = 0; k < 2; ++k)
                    litInside[k] += brightness(pixel(images[k], x, row)) > 30;
            } else {
                differing += pixel(images[0], x, row) != pixel(images[1], x, row);
            }
        }
    EXPECT_EQ(differing, 0) << "outside the hidden sky";
    EXPECT_GT(litInside[0], 20);
    EXPECT_LT(litInside[1], litInside[0] / 2);
}

TEST_F(StarDrawing, EachEyeOfAStereoPairDrawsAsIfDrawnAlone)
{
    // The second update of a pair redoes only the draw states its volume's sides can change.
    const RenderContext frame = sunNeighbourhood(640, 360);
    const auto eyeFrame = [&](char eye) {
        screenConfig().setStereoEye(60.0f, eye);
        RenderContext ctx = frame;
        ctx.useNearFrustum(screenConfig());
        return ctx;
    };
    const RenderContext left = eyeFrame('L'), right = eyeFrame('R');
    ASSERT_NE(left.frustum.left, right.frustum.left);
    const auto draw = [&](StarCatalog& catalog, const RenderContext& ctx, int& drawn) {
        return render(640, 360, [&] {
            ensureGraphics(catalog);
            drawn = drawSpaceView(catalog, ctx, false);
        });
    };
    StarCatalog& paired = committed();
    int pairedDrawn = 0;
    draw(paired, left, pairedDrawn);
    for (const RenderContext* eye : { &right, &left }) {
        const QImage second = draw(paired, *eye, pairedDrawn);
        StarCatalog alone;
        ASSERT_TRUE(alone.load(runtimeData("hip.dat")));
        int aloneDrawn = 0;
        const QImage fresh = draw(alone, *eye, aloneDrawn);
        render(16, 16, [&] { releaseStarGraphics(alone, dstest::glare()); });
        savePng(second, eye == &right ? "stars-stereo-right" : "stars-stereo-left");
        EXPECT_GT(aloneDrawn, 1000);
        EXPECT_EQ(pairedDrawn, aloneDrawn);
        EXPECT_TRUE(second == fresh) << (eye == &right ? "right eye" : "left eye");
        for (int i = 0; i < alone.count(); i += 97)
            EXPECT_EQ(paired.starAt(i).drawState, alone.starAt(i).drawState) << i;
    }
}

TEST_F(StarDrawing, LabelsOutsideTheViewAreSkippedWithoutChangingThePicture)
{
    // The same view 640 and 800 pixels wide: the wider one shows 80 more columns on each side at
    // the same scale, so its middle must equal the narrower picture, labels that start beyond the
    // narrower view's edges and reach into it included.
    StarCatalog& catalog = committed();
    catalog.updateLabels(STAR_LABELS | STAR_BAYER_LABELS, 0);
    const Vector3d sirius = committed().positionByHip(32349).normalized();
    const Vector3d north(0, 0, 1);
    const Vector3d forward = sirius + sirius.cross(north).normalized() * 0.3;
    StarPicks picks;
    const RenderContext narrow = freeFlightContext(640, 360, 50.0, forward, north);
    const QImage a = render(640, 360, [&] {
        ensureGraphics(catalog);
        drawSpaceView(catalog, narrow, true);
    });
    const RenderContext wide = freeFlightContext(800, 360, 50.0, forward, north);
    const QImage b = render(800, 360, [&] { drawSpaceView(catalog, wide, true); });
    savePng(b, "stars-labels-wide");
    const QImage middle = b.copy(80, 0, 640, 360);
    int differing = 0, labelled = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
            // Antialiased glyph edges may move by a fraction of a pixel between the two
            // projections; a label dropped or added changes whole strokes.
            differing += std::abs(brightness(pixelAt(a, x, y)) - brightness(pixelAt(middle, x, y))) > 16;
            labelled += x < 8 && brightness(pixelAt(a, x, y)) > 60;
        }
    EXPECT_LT(differing, 20);
    EXPECT_GT(labelled, 0) << "text reaching in from beyond the left edge";
    catalog.updateLabels(sceneState().starFlags, sceneState().constellationFlags);
}

TEST_F(StarDrawing, MarkingOverlaysDrawSquares)
{
    StarCatalog& catalog = committed();
    const RenderContext frame = sunNeighbourhood(640, 360);
    QImage plain, binaries, hosts;
    plain = render(640, 360, [&] {
        ensureGraphics(catalog);
        drawSpaceView(catalog, frame, false);
    });
    sceneState().starMarking = STAR_MARKING_BINARY;
    binaries = render(640, 360, [&] { drawSpaceView(catalog, frame, false); });
    sceneState().starMarking = STAR_MARKING_EXOPLANETS;
    hosts = render(640, 360, [&] { drawSpaceView(catalog, frame, false); });
    savePng(binaries, "stars-binary-marks");
    savePng(hosts, "stars-exoplanet-marks");
    EXPECT_LT(countPixels(plain, false), 20);
    EXPECT_GT(countPixels(binaries, false), 2000);
    EXPECT_LT(countPixels(plain, true), 20);
    EXPECT_GT(countPixels(hosts, true), 200);
}

TEST_F(StarDrawing, PlanetariumSkyAtTheLandingPlace)
{
    StarCatalog& catalog = committed();
    const RenderContext frame = landingSky(640, 360);
    StarPicks picks;
    int drawn = 0;
    QImage image = render(640, 360, [&] {
        ensureGraphics(catalog);
        drawn = drawPlanetariumView(catalog, frame);
    });
    savePng(image, "stars-planetarium");
    EXPECT_TRUE(catalog.preparedForPlanetarium());
    const auto sirius = picks.square(32349);
    ASSERT_TRUE(sirius);
    EXPECT_EQ(catalog.starByHip(32349).drawState, STAR_FAR);
    EXPECT_GT(brightestNear(image, sirius->x, sirius->y, 1), 240);
    // Sirius on the meridian stands 90 - 35.67 - 16.72 = 37.6 degrees high: above the centre of a
    // view at 22.5 degrees, in the middle column.
    EXPECT_NEAR(sirius->x, 320.0f, 2.0f);
    EXPECT_LT(sirius->y, 180.0f);
    EXPECT_GT(drawn, 300);
    EXPECT_GT(darkShare(image, 40), 0.9);
    // Every star drawn on the sky is at least of size 1 (each a sprite of its own).
    for (const auto& s : picks.squares())
        ASSERT_GT(catalog.starByHip(s.hip).spriteSize, 1.0f);

    sceneState().starMarking = STAR_MARKING_EXOPLANETS;
    const QImage hosts = render(640, 360, [&] { drawPlanetariumView(catalog, frame); });
    savePng(hosts, "stars-planetarium-exoplanet-marks");
    EXPECT_GT(countPixels(hosts, true), 100);
}

// A body of the planetarium sky given Sirius's magnitude and colour index is drawn as Sirius is, a
// little beside it: the same sprite, at its direction, with a pick square of its own of Sirius's
// size. One brighter than the brightest star (Jupiter, Venus at its brightest) is drawn no larger,
// its further light a glow around it that reaches the farther and holds the more light the
// brighter the body. Over a disc of its own the sprite and its glow fade as the disc's radius
// grows from one pixel, and from four on the disc shows alone; a point given a share of its body's
// light is drawn with that share; a magnitude too faint for a star's sprite draws nothing. The drawing leaves
// the GL state as it found it.
TEST_F(StarDrawing, BodiesOnTheSkyAreDrawnAsTheStarOfTheirMagnitude)
{
    StarCatalog& catalog = committed();
    const RenderContext frame = landingSky(640, 360);
    const StarRecord sirius = catalog.starByHip(32349);
    const Vector3d toSirius = (sirius.position - frame.eyePosition()).normalized();
    // Its apparent magnitude from its luminosity and distance: 10^(-0.4 (m + 5)) = L / d^2.
    const float magnitude = float(
        -2.5 * std::log10(double(sirius.luminosity) / (sirius.position - frame.eyePosition()).lengthSquared())
        - 5.0);
    EXPECT_NEAR(magnitude, -1.44, 0.05);
    constexpr int kBody = 7;
    // Its colour index from its temperature, 7300 / (B-V + 0.73).
    const float colorIndex = 7300.0f / sirius.temperature - 0.73f;
    struct Case {
        const char* name;
        float magnitude;
        double discPixels; // the disc's radius
        bool drawn;
        double lightLow, lightHigh; // the light drawn against Sirius's
        float widthLow, widthHigh; // the pick square's width against Sirius's
        double glowLow, glowHigh; // the light beyond the sprite against Sirius's
        double resolvedPixels = 4.0; // the disc's radius from which the point is gone
        float share = 1.0f; // of the body's light the point carries
    };
    // The size of magnitude -1.5, a little brighter than Sirius's, for the brighter ones.
    const Case cases[] = {
        { "bright", magnitude, 0.3, true, 0.9, 1.1, 1.0f, 1.0f, 0.0, 0.02 },
        { "brighter-than-every-star", -2.4f, 0.3, true, 1.1, 1.6, 1.0f, 1.03f, 0.1, 0.6 },
        { "far-brighter-than-every-star", -4.4f, 0.3, true, 1.3, 3.0, 1.0f, 1.03f, 1.0, 4.0 },
        { "disc-fading", magnitude, 2.25, true, 0.25, 0.75, 1.0f, 1.0f, 0.0, 0.02 },
        { "far-brighter-disc-fading", -4.4f, 2.25, true, 1.0, 1.7, 1.0f, 1.03f, 0.05, 1.0 },
        { "disc-alone", magnitude, 4.0, false, 0.0, 0.0, 0.0f, 0.0f, 0.0, 0.0 },
        // A point as bright as the Moon fades out whole, glow and all, as its disc resolves (it
        // stayed at its most light until the fade fell below a quarter of it).
        { "moon-bright-disc-fading", -12.7f, 1.25, true, 1.0, 1.7, 1.0f, 1.03f, 0.05, 1.0, 2.0 },
        { "moon-bright-disc-alone", -12.7f, 2.0, false, 0.0, 0.0, 0.0f, 0.0f, 0.0, 0.0, 2.0 },
        // A point that carries half its body's light (the rest the Moon's glare's) is drawn at half
        // its light.
        { "half-share", magnitude, 0.3, true, 0.25, 0.75, 1.0f, 1.0f, 0.0, 0.02, 4.0, 0.5f },
        { "faint", 9.0f, 0.0, false, 0.0, 0.0, 0.0f, 0.0f, 0.0, 0.0 },
    };
    // The sky without the body, which the glow's light is measured against.
    const QImage sky = render(640, 360, [&] {
        ensureGraphics(catalog);
        drawPlanetariumView(catalog, frame);
    });
    std::map<std::string, int> reaches; // how far out from the body its light shows, pixels
    int spriteReach = 0; // the sprite's half-size and 2 pixels
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StarPicks picks;
        SkyPoint point;
        point.direction = (toSirius + frame.eye.right() * 0.08).normalized();
        point.magnitude = c.magnitude;
        point.colorIndex = colorIndex;
        point.kind = TARGET_PLANET;
        point.index = kBody;
        point.discResolvedPixels = c.resolvedPixels;
        point.share = c.share;
        double reach = 0.0;
        double x = 0.0, y = 0.0; // where the sky transform puts the direction, y from the top
        const QImage image = render(640, 360, [&] {
            ensureGraphics(catalog);
            drawPlanetariumView(catalog, frame);
            const RenderContext pass = beginPlanetariumPass(frame);
            const Vector3d e = transformPoint(pass.modelview, point.direction);
            ASSERT_TRUE(projectEyePoint(e, pass.projection, pass.viewport, x, y));
            y = 360.0 - y;
            point.discRadius = c.discPixels * e.length() * double(pass.pixelSize);
            StarDrawer drawer(catalog, dstest::glare());
            kvtest::expectStateKept("a body's point", [&] { reach = drawer.drawSkyPoint(pass, point); });
        });
        savePng(image, (std::string("stars-body-point-") + c.name).c_str());
        const auto star = picks.square(32349);
        ASSERT_TRUE(star);
        std::optional<PickEntry> body;
        const PickRegistry& registry = PickRegistry::instance();
        for (int i = 0; i < registry.entryCount(); ++i)
            if (registry.entryAt(i).kind == TARGET_PLANET && registry.entryAt(i).index == kBody)
                body = registry.entryAt(i);
        EXPECT_EQ(reach > 0.0, c.drawn);
        EXPECT_EQ(body.has_value(), c.drawn);
        EXPECT_GT(x, star->x + 20.0f); // beside Sirius, clear of its sprite
        if (!c.drawn) {
            EXPECT_LT(brightestNear(image, x, y, 3), 60);
            continue;
        }
        ASSERT_TRUE(body);
        const float width = body->width / (2.0f * star->halfSize + 1.0f);
        EXPECT_GT(width, c.widthLow - 1e-5f);
        EXPECT_LT(width, c.widthHigh + 1e-5f);
        EXPECT_NEAR(body->x + (body->width - 1.0f) / 2.0f, x, 0.5);
        EXPECT_NEAR(body->y + (body->height - 1.0f) / 2.0f, y, 0.5);
        // The same light around both centres (window coordinates: pixel k spans k .. k + 1).
        const int r = int(star->halfSize) + 2;
        const auto light = [&](double cx, double cy) {
            int sum = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    sum += brightness(pixelAt(image, int(std::floor(cx)) + dx, int(std::floor(cy)) + dy));
            return sum;
        };
        const int starLight = light(star->x, star->y), bodyLight = light(x, y);
        spriteReach = r;
        // Beyond the sprite, out to five times its half-size: the light the body adds to the sky,
        // and the farthest one-pixel ring whose pixels it brightens by 4 on the average.
        double glow = 0.0;
        std::map<int, std::pair<int, int>> rings; // added brightness and pixels of each ring
        for (int dy = -5 * r; dy <= 5 * r; ++dy)
            for (int dx = -5 * r; dx <= 5 * r; ++dx) {
                const int px = int(std::floor(x)) + dx, py = int(std::floor(y)) + dy;
                const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
                if (d > 5.0 * r || !image.rect().contains(px, py))
                    continue;
                const int added = brightness(pixelAt(image, px, py)) - brightness(pixelAt(sky, px, py));
                rings[int(d)].first += added;
                ++rings[int(d)].second;
                if (d > r)
                    glow += added;
            }
        int& glowReach = reaches[c.name];
        for (const auto& [ring, sum] : rings)
            if (sum.first >= 4 * sum.second)
                glowReach = ring;
        std::printf("light around Sirius %d, around the body %d; beyond its sprite %.0f, out to %d pixels\n",
            starLight, bodyLight, glow, glowReach);
        EXPECT_GT(bodyLight, c.lightLow * starLight);
        EXPECT_LT(bodyLight, c.lightHigh * starLight);
        EXPECT_GE(glow, c.glowLow * starLight);
        EXPECT_LE(glow, c.glowHigh * starLight);
    }
    EXPECT_LE(reaches["bright"], spriteReach) << "no glow at a star's magnitude";
    EXPECT_GT(reaches["brighter-than-every-star"], reaches["bright"]);
    EXPECT_GT(reaches["far-brighter-than-every-star"], reaches["brighter-than-every-star"]);
}

// The glare of a body far brighter than the brightest star (the Moon), drawn alone in the middle of
// the planetarium sky: it reaches the farther and holds the more light the brighter the body (a
// full Moon's magnitude, a quarter's, a crescent's), the same at the 45-degree field and at 5 (its
// size on the screen is set by the light, not by the sky's magnification); over a magnified disc
// it is far fainter. Whatever the magnitude the sky leaves the body, down to a faint star's, it
// carries at least the light of the point of that magnitude whose light it takes over (as the
// point fades over the resolving disc), and the more the brighter: held fainter than that point,
// a crescent's or a quarter's glare gave less light than Venus's or Jupiter's point. A magnitude
// too faint for a star's sprite gets none. The drawing leaves the GL state as it found it.
TEST_F(StarDrawing, ABodyFarBrighterThanEveryStarHasAGlareOfItsLight)
{
    StarCatalog& catalog = committed();
    struct Glare {
        double light = 0.0; // brightest channel, summed
        int reach = 0; // the farthest one-pixel ring brightened by 4 on the average
        int middle = 0;
    };
    // The glare, or (asPoint) the point of a star of the Moon's colour the glare takes over from.
    const auto glare = [&](double field, float magnitude, double discPixels, bool asPoint = false) {
        viewParameters().setFieldOfView(field);
        const RenderContext frame = planetariumContext(640, 360, Vector3d(double(AU_PC), 0, 0),
            settings().landing.latitude, 101.2872, 180.0, viewParameters().viewAltitude());
        const QImage image = render(640, 360, [&] {
            ensureGraphics(catalog);
            const RenderContext pass = beginPlanetariumPass(frame);
            const Vector3d direction = frame.eye.forward();
            const double disc
                = discPixels * transformPoint(pass.modelview, direction).length() * double(pass.pixelSize);
            SkyPoint body;
            body.direction = direction;
            body.magnitude = magnitude;
            body.colorIndex = 0.92f;
            body.discRadius = disc;
            body.share = asPoint ? 1.0f : 0.0f;
            StarDrawer drawer(catalog, dstest::glare());
            if (asPoint)
                drawer.drawSkyPoint(pass, body);
            else
                kvtest::expectStateKept(
                    "a body's glare", [&] { drawer.drawSkyGlare(pass, body, Vector3f(1.0f, 1.0f, 1.0f)); });
        });
        Glare g;
        std::map<int, std::pair<int, int>> rings;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int b = brightness(pixelAt(image, x, y));
                g.light += b;
                rings[int(std::hypot(x + 0.5 - 320.0, y + 0.5 - 180.0))].first += b;
                ++rings[int(std::hypot(x + 0.5 - 320.0, y + 0.5 - 180.0))].second;
            }
        for (const auto& [ring, sum] : rings)
            if (sum.first >= 4 * sum.second)
                g.reach = ring;
        g.middle = brightness(pixelAt(image, 320, 180));
        std::printf(
            "field %.0f, magnitude %.1f, disc %.0f pixels: %s light %.0f, out to %d pixels, %d in the "
            "middle\n",
            field, double(magnitude), discPixels, asPoint ? "the point's" : "the glare's", g.light, g.reach,
            g.middle);
        return g;
    };
    std::vector<Glare> byLight;
    for (const float magnitude : { -12.7f, -10.1f, -7.3f }) {
        const Glare wide = glare(45.0, magnitude, 0.0), narrow = glare(5.0, magnitude, 0.0);
        EXPECT_NEAR(narrow.light, wide.light, 0.02 * wide.light);
        EXPECT_NEAR(narrow.reach, wide.reach, 1);
        byLight.push_back(wide);
    }
    for (std::size_t i = 1; i < byLight.size(); ++i) {
        EXPECT_LT(byLight[i].light, byLight[i - 1].light);
        EXPECT_LT(byLight[i].reach, byLight[i - 1].reach);
    }
    EXPECT_GT(byLight.back().reach, 10);
    EXPECT_LT(glare(45.0, -10.1f, 150.0).middle, byLight[1].middle / 4);
    double fainter = 0.0;
    for (const float magnitude : { 2.0f, 0.0f, -1.4f, -2.5f, -3.5f, -4.5f, -7.3f }) {
        const double light = glare(45.0, magnitude, 0.0).light;
        EXPECT_GE(light, glare(45.0, magnitude, 0.0, true).light) << magnitude;
        EXPECT_GT(light, fainter) << magnitude;
        fainter = light;
    }
    EXPECT_EQ(glare(45.0, 9.0f, 0.0).light, 0.0);
    viewParameters().setFieldOfView(45.0);
}

TEST_F(StarDrawing, DrawingLeavesTheStateAsItFoundIt)
{
    StarCatalog& catalog = committed();
    const RenderContext frame = sunNeighbourhood(160, 90);
    sceneState().starMarking = STAR_MARKING_BINARY;
    GLuint other = 0;
    render(160, 90, [&] {
        kvtest::KeptGlState kept;
        ensureGraphics(catalog);
        // State unlike the frame's, which the drawing must not put its own in place of.
        glGenTextures(1, &other);
        glBindTexture(GL_TEXTURE_2D, other);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
        glLineWidth(3.0f);
        glPointSize(4.0f);
        glDisableClientState(GL_VERTEX_ARRAY);
        double m[16];
        spacePassModelview(frame, m);
        catalog.prepareFrame(frame, 1.0f);
        RenderContext pass = frame;
        beginPass(pass, false, m);
        kvtest::expectStateKept(
            "the stars", [&] { EXPECT_GT(StarDrawer(catalog, dstest::glare()).drawStars(pass, false), 0); });
        glDeleteTextures(1, &other);
    });
}

TEST_F(StarDrawing, TextureStripAndSpriteLists)
{
    StarCatalog catalog;
    GLint width = 0, height = 0, level1 = 0;
    GLboolean lists = GL_FALSE;
    const QImage image = render(64, 64, [&] {
        kvtest::KeptGlState kept;
        ensureGraphics(catalog);
        glBindTexture(GL_TEXTURE_2D, catalog.textureId());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
        lists = glIsList(catalog.spriteListBase() + 15);
        // The list of the hottest class fills the view with its cell: a blue-white core, a blue rim.
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        glCallList(catalog.spriteListBase() + 15);
        releaseStarGraphics(catalog, dstest::glare());
    });
    savePng(image, "stars-sprite-list-15");
    EXPECT_EQ(width, 2048);
    EXPECT_EQ(height, 128);
    EXPECT_EQ(level1, 1024);
    EXPECT_TRUE(lists);
    EXPECT_GT(brightness(pixel(image, 32, 32)), 250);
    EXPECT_GT(pixel(image, 32, 32).blue(), pixel(image, 32, 32).red() + 60) << "not white";
    const QColor rim = pixel(image, 32 + 20, 32);
    EXPECT_GT(rim.blue(), rim.red());
    EXPECT_LT(brightness(pixel(image, 0, 0)), 5);
}

} // namespace
