// The bodies drawn with the committed data and textures: the Earth lit toward the Sun with its
// lights on the night side, Saturn's ring, the Sun as a sphere with glare and as a point, the
// Earth's sky dome by day, at sunset and at night; the altitude grid over the day sky and the
// landscape's light; a solar eclipse from the ground; Mars alike with its relief and as a plain
// sphere; the place names and the point under the camera on the Earth, and on their meridians on
// Mars with its relief, on a plain planet and on the Moon; every drawer leaves the GL state as it
// found it.
#include "../SolarSystemTestSupport.h"
#include "SpaceView.h"

#include <solarsystem/BodyDrawer.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/BodyLayerBuffers.h>
#include <solarsystem/BodySurface.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/Viewpoint.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/RenderContext.h>
#include <core/render/SkyLight.h>
#include <core/scene/SpaceScene.h>
#include <foundation/EyeCone.h>
#include <foundation/gl/BlackTexelMask.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextureCache.h>

#include "tests/support/GlFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace sstest;

namespace {

constexpr int kSize = 256;
constexpr double kJd = 2460389.5; // 2024-03-20 00:00 UT: Europe and Africa in the night

// An eye at `eye` looking at `target` (scene units), up near the ecliptic north; GL units are
// `unit` scene units. The context and the model-view are set as a space pass sets them.
struct Look {
    RenderContext ctx;
    double scale = 1.0;
    Matrix3d rotation;
    int size = kSize; // pixels, square

    Look(const Vector3d& eye, const Vector3d& target, double unit, int pixels = kSize)
        : size(pixels)
    {
        const Vector3d z = (eye - target).normalized();
        Vector3d up(0.0, 0.0, 1.0);
        if (std::abs(z.dot(up)) > 0.99)
            up = Vector3d(0.0, 1.0, 0.0);
        const Vector3d x = up.cross(z).normalized();
        const Vector3d y = z.cross(x);
        rotation = Matrix3d(x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z);
        scale = 1.0 / unit;
        ctx.scale = scale;
        ctx.viewMatrix = rotation;
        ctx.viewMatrix.scale(scale);
        ctx.viewTranslation = ctx.viewMatrix * eye * -1.0;
        ctx.eye.setPosition(eye);
        ctx.camera.setPosition(eye);
        ctx.frustum.set(-0.25f, 0.25f, -0.25f, 0.25f, 0.5f, 1e6f);
        ctx.pixelSize = 0.001f;
        ctx.viewWidth = float(4.0 * unit);
        ctx.viewportWidth = ctx.viewportHeight = size;
        ctx.viewport[2] = ctx.viewport[3] = size;
    }
    void load()
    {
        applyFrustum(ctx.frustum);
        glMatrixMode(GL_MODELVIEW);
        double m[16] = { 0 };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[c * 4 + r] = ctx.viewMatrix(r, c);
        m[15] = 1.0;
        glLoadMatrixd(m);
        glGetDoublev(GL_MODELVIEW_MATRIX, ctx.modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, ctx.projection);
    }
    // Where a scene point lands in the image (top row first).
    QPoint project(const Vector3d& p) const
    {
        const Vector3d e = ctx.toEyeSpace(p);
        const double k = 0.5 / 0.25 / -e.z;
        return { int(size / 2 + e.x * k * size / 2), int(size / 2 - e.y * k * size / 2) };
    }
};

int brightness(const QColor& c)
{
    return c.red() + c.green() + c.blue();
}

// The colours of the place names of the tests (magenta, cyan) and of the point under the camera.
bool isMagenta(const QColor& c)
{
    return c.red() > 150 && c.blue() > 150 && c.green() < 90;
}
bool isCyan(const QColor& c)
{
    return c.green() > 150 && c.blue() > 150 && c.red() < 90;
}
bool isGreen(const QColor& c)
{
    return c.green() > 200 && c.red() < 90 && c.blue() < 90;
}

// The pixels of a rectangle of the image that pass the test.
int countPixels(const QImage& image, const QRect& area, bool (*test)(const QColor&))
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(QColor::fromRgba(image.pixel(x, y)));
    return n;
}

} // namespace

class BodyDrawingGl : public kvtest::GlFixture {
protected:
    static void SetUpTestSuite()
    {
        kvtest::GlFixture::SetUpTestSuite();
        resetModel();
        ASSERT_TRUE(loadCommittedData(true));
        solarSystemModel().system.updateOrientations(kJd);
        solarSystemModel().system.updatePositions(kJd, true);
        FolderPath textures;
        textures.set(std::string(KIVORA_RUNTIME_DIR) + "/textures");
        setTextureFolder(textures);
    }
    static void TearDownTestSuite()
    {
        resetModel();
        setTextureFolder(FolderPath());
        kvtest::GlFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        makeCurrent();
        lights.emplace();
        initSceneLights();
        if (bodyTextures().sun < 0) {
            loadPlanetTextures(solarSystemModel(), [](const char*) {});
            TextureCache::instance().finishRequests();
        }
    }
    void TearDown() override
    {
        sceneState() = SceneState();
        makeCurrent();
        lights.reset();
    }

    // The scene's lights as the start-up sets them, for the test's length.
    std::optional<kvtest::KeptGlState> lights;

    // The drawers over the test's model, kept for the process: the look-ups installed over them
    // outlive a test.
    static SolarSystemDrawers& drawers()
    {
        static SolarSystemDrawers made(solarSystemModel());
        return made;
    }

    // The Earth and Mars reliefs of the committed data, read now.
    static void loadCommittedTopography()
    {
        startTopographyLoading(solarSystemModel(), std::string(KIVORA_RUNTIME_DIR) + "/data/earth_topo.dat",
            std::string(KIVORA_RUNTIME_DIR) + "/data/mars_topo.dat");
        finishTopographyLoading(solarSystemModel());
    }

    // Draws with the state read before and after.
    QImage draw(Look& look, const std::function<void()>& drawer, const char* name)
    {
        const QImage image = render(look.size, look.size, [&] {
            kvtest::KeptGlState kept;
            look.load();
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            kvtest::expectStateKept(name, drawer);
        });
        savePng(image, name);
        return image;
    }
};

TEST_F(BodyDrawingGl, TexturesArriveFromTheWorker)
{
    EXPECT_GT(bodyTextures().sun, 0);
    EXPECT_EQ(TextureCache::instance().pendingRequests(), 0);
    const Planet& earth = planetNamed("Earth");
    ASSERT_GT(earth.textureId(), 0);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, GLuint(earth.textureId()));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_GT(width, 0);
}

TEST_F(BodyDrawingGl, EarthLitTowardTheSunWithLightsOnlyOnTheNightSide)
{
    const int i = solarSystemModel().planets.indexOf("Earth");
    const Planet& earth = planetNamed("Earth");
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(i)) * INV_PC_KM;
    const Vector3d P = earth.position();
    const Vector3d toSun = (P * -1.0).normalized();
    // From the ecliptic north, half lit: the sunward limb bright, the other dark.
    Look side(P + Vector3d(0.0, 0.0, 4.0 * R), P, R);
    const QImage day = draw(
        side, [&] { drawers().bodies.drawPlanet(side.ctx, i, P - side.ctx.eyePosition(), 1.0); },
        "body-earth-side");
    const QPoint lit = side.project(P + toSun * (0.6 * R));
    const QPoint dark = side.project(P - toSun * (0.6 * R));
    EXPECT_GT(brightness(pixel(day, lit.x(), lit.y())), 90);
    EXPECT_LT(brightness(pixel(day, dark.x(), dark.y())), 60);

    // From the night side: the city lights with the flag, nearly black without.
    Look night(P - toSun * (1.6 * R), P, R);
    const QImage lights = draw(
        night, [&] { drawers().bodies.drawPlanet(night.ctx, i, P - night.ctx.eyePosition(), 1.0); },
        "body-earth-night");
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CITY_LIGHTS, false);
    const QImage none = draw(
        night, [&] { drawers().bodies.drawPlanet(night.ctx, i, P - night.ctx.eyePosition(), 1.0); },
        "body-earth-night-off");
    auto total = [](const QImage& image) {
        long sum = 0;
        for (int y = kSize / 2 - 40; y < kSize / 2 + 40; ++y)
            for (int x = kSize / 2 - 40; x < kSize / 2 + 40; ++x)
                sum += brightness(pixel(image, x, y));
        return sum;
    };
    std::printf("night-side brightness: lights %ld, without %ld\n", total(lights), total(none));
    EXPECT_GT(total(lights), 2 * total(none) + 6400);
}

// Europe at midnight from 0.6 radii above (lon 10, lat 48): the city lights on land show with the
// relief loaded as on the plain sphere (the relief stands above the lights' sea-level sphere there).
TEST_F(BodyDrawingGl, EarthCityLightsOverLandWithTheRelief)
{
    const int i = solarSystemModel().planets.indexOf("Earth");
    const Planet& earth = planetNamed("Earth");
    const Vector3d P = earth.position();
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(i)) * INV_PC_KM;
    Look look(P + surfaceVector(earth.orientation(), 10.0, 48.0) * (1.6 * R), P, R);
    const auto drawEarthNow = [&](const char* name) {
        return draw(
            look, [&] { drawers().bodies.drawPlanet(look.ctx, i, P - look.ctx.eyePosition(), 1.0); }, name);
    };
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CITY_LIGHTS, true);
    solarSystemModel().earthRelief.clear();
    const QImage plain = drawEarthNow("body-earth-lights-plain");
    loadCommittedTopography();
    ASSERT_TRUE(solarSystemModel().earthRelief.isLoaded());
    const QImage relief = drawEarthNow("body-earth-lights-relief");
    // The pixels lit on the plain sphere (the lights' texture is coarse: its cities are a glow) keep
    // most of their brightness with the relief.
    int lit = 0, kept = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int p = brightness(pixel(plain, x, y));
            if (p > 60) {
                ++lit;
                kept += brightness(pixel(relief, x, y)) > p * 7 / 10;
            }
        }
    std::printf("lit pixels: %d on the plain sphere, %d of them with the relief\n", lit, kept);
    EXPECT_GT(lit, 5000);
    EXPECT_GT(kept, lit * 9 / 10);
    // The ground view's sky depends on the relief (the height under the observer): left unloaded,
    // as the tests before found it.
    solarSystemModel().earthRelief.clear();
}

// The Earth's city lights and clouds leave out the cells where their textures are black: the
// Atlantic at night (lights on) and Australia by day (clear sky over the desert) look the same
// drawn with the masks as without them.
TEST_F(BodyDrawingGl, EarthLayersLeftOutWhereBlackDrawTheSamePicture)
{
    const int i = solarSystemModel().planets.indexOf("Earth");
    const Planet& earth = planetNamed("Earth");
    const Vector3d P = earth.position();
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(i)) * INV_PC_KM;
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CITY_LIGHTS, true);
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CLOUDS, true);
    BodyTextures& textures = bodyTextures();
    ASSERT_TRUE(textures.lightsMask && textures.cloudMask);
    const struct {
        const char* name;
        double lon, lat, radii;
    } looks[] = { { "atlantic-night", -15.0, 40.0, 1.6 }, { "australia-day", 135.0, -25.0, 2.5 } };
    for (const auto& l : looks) {
        Look look(P + surfaceVector(earth.orientation(), l.lon, l.lat) * (l.radii * R), P, R);
        QImage images[2];
        for (const bool masked : { true, false }) {
            const std::string name = std::string("body-earth-layers-") + l.name + (masked ? "" : "-unmasked");
            auto lights = masked ? textures.lightsMask : nullptr;
            auto clouds = masked ? textures.cloudMask : nullptr;
            std::swap(lights, textures.lightsMask);
            std::swap(clouds, textures.cloudMask);
            images[masked] = draw(
                look, [&] { drawers().bodies.drawPlanet(look.ctx, i, P - look.ctx.eyePosition(), 1.0); },
                name.c_str());
            std::swap(lights, textures.lightsMask);
            std::swap(clouds, textures.cloudMask);
        }
        int differing = 0, lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                differing += pixel(images[0], x, y) != pixel(images[1], x, y);
                lit += brightness(pixel(images[1], x, y)) > 60;
            }
        EXPECT_EQ(differing, 0) << l.name;
        EXPECT_GT(lit, 500) << l.name;
    }
    // The masks follow their textures and found black cells in them.
    for (BlackTexelMask* mask : { textures.lightsMask.get(), textures.cloudMask.get() }) {
        EXPECT_GT(mask->texture(), 0u);
        int black = 0;
        for (const std::uint8_t level : mask->firstLitLevels(3))
            black += level > 0;
        EXPECT_GT(black, 0);
    }
}

// The sky the far pass leaves out behind the Earth (the cone of its cover's inner sphere) is drawn
// over by the Earth's surface: plain and with its relief, the relief raised 20 times (whose tiles
// beyond the view's edge reach into it), near and far, centred and aside. A frame cleared to magenta
// keeps none of it there but the relief's pinholes. Under 3 degrees across the Earth gives no cover.
TEST_F(BodyDrawingGl, TheSkyLeftOutBehindTheEarthIsDrawnOver)
{
    const int i = solarSystemModel().planets.indexOf("Earth");
    const Planet& earth = planetNamed("Earth");
    const Vector3d P = earth.position();
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(i)) * INV_PC_KM;
    // The surface alone: nothing added over it.
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CITY_LIGHTS, false);
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_CLOUDS, false);
    sceneState().atmosphereMode = ATMOS_NONE;
    const float specular = settings().earth.specular;
    settings().earth.specular = 0.0f;
    loadCommittedTopography();
    ASSERT_TRUE(solarSystemModel().earthRelief.isLoaded());
    const struct {
        const char* name;
        bool relief;
        float amplification;
        double lon, lat, radii,
            aside; // the eye over (lon, lat) at radii, looking `aside` radii off the centre
        int leastHidden; // pixels
    } looks[] = {
        { "plain", false, 1.0f, 30.0, 10.0, 1.6, 0.0, 20000 },
        { "relief-near-aside", true, 1.0f, 140.0, 35.0, 1.1, 0.25, 20000 },
        { "relief-raised", true, 20.0f, 140.0, 35.0, 1.6, 0.0, 15000 },
        { "relief-far", true, 1.0f, -60.0, -20.0, 4.0, 0.0, 2000 },
        { "plain-tiny", false, 1.0f, 0.0, 0.0, 25.0, 0.0, 0 },
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.name);
        TerrainRelief& relief = solarSystemModel().earthRelief;
        if (!l.relief)
            relief.clear();
        else if (!relief.isLoaded()) {
            loadCommittedTopography();
        }
        relief.amplification = l.amplification;
        const Vector3d eye = P + surfaceVector(earth.orientation(), l.lon, l.lat) * (l.radii * R);
        const Vector3d side = (eye - P).cross(Vector3d(0.0, 0.0, 1.0)).normalized();
        Look look(eye, P + side * (l.aside * R), R);
        look.ctx.frustum.set(-0.025f, 0.025f, -0.025f, 0.025f, 0.05f, 1e6f); // the same view, nearer
        const BodyCover cover = drawers().bodies.cover(look.ctx, i, (P - eye).length() * PC_KM);
        if (l.leastHidden == 0) {
            EXPECT_EQ(cover.innerKm, 0.0);
            continue;
        }
        ASSERT_GT(cover.innerKm, 0.0);
        EXPECT_GE(cover.outerKm, cover.innerKm);
        // The cone of the inner sphere in eye space (the model-view has no translation).
        const EyeCone cone
            = EyeCone::ofSphere(look.ctx.viewMatrix * (P - eye), cover.innerKm * INV_PC_KM * look.scale);
        std::vector<CoveredSpan> spans;
        const QImage image = render(look.size, look.size, [&] {
            kvtest::KeptGlState kept;
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            look.load();
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            double projection[16];
            int viewport[4];
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            glGetIntegerv(GL_VIEWPORT, viewport);
            spans = coveredSpans(cone, projection, viewport, 4);
            drawers().bodies.drawPlanet(look.ctx, i, P - eye, 1.0);
        });
        savePng(image, (std::string("body-earth-cover-") + l.name).c_str());
        int hidden = 0, sky = 0;
        for (const CoveredSpan& s : spans)
            for (int y = s.y0; y < s.y1; ++y)
                for (int x = s.x0; x < s.x1; ++x) {
                    ++hidden;
                    const QColor c = pixel(image, x, look.size - 1 - y);
                    sky += c.red() == 255 && c.green() == 0 && c.blue() == 255;
                }
        EXPECT_GE(hidden, l.leastHidden);
        // The relief has pinholes where tiles of different levels meet: a pixel here and there.
        EXPECT_LE(sky, l.relief ? hidden / 5000 : 0) << "pixels of the hidden sky not drawn over";
    }
    solarSystemModel().earthRelief.amplification = 1.0f;
    solarSystemModel().earthRelief.clear();
    settings().earth.specular = specular;
}

TEST_F(BodyDrawingGl, SaturnShowsItsRing)
{
    const int i = solarSystemModel().planets.indexOf("Saturn");
    const Planet& saturn = planetNamed("Saturn");
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(i)) * INV_PC_KM;
    const Vector3d P = saturn.position();
    Look look(P + Vector3d(0.0, 0.0, 8.0 * R), P, R);
    const QImage image = draw(
        look, [&] { drawers().bodies.drawPlanet(look.ctx, i, P - look.ctx.eyePosition(), 1.0); },
        "body-saturn");
    // Beyond the globe, within the ring: lit in some directions.
    int ringPixels = 0;
    for (const Vector3d& d :
        { Vector3d(1, 0, 0), Vector3d(-1, 0, 0), Vector3d(0, 1, 0), Vector3d(0, -1, 0) }) {
        const QPoint p = look.project(P + d * (1.8 * R));
        ringPixels += brightness(pixel(image, p.x(), p.y())) > 60;
        const QPoint out = look.project(P + d * (3.0 * R));
        EXPECT_LT(brightness(pixel(image, out.x(), out.y())), 30);
    }
    EXPECT_GE(ringPixels, 2);
}

TEST_F(BodyDrawingGl, SunAsSphereWithGlareAndAsPoint)
{
    const double R = solarSystemModel().system.sunRadius() * INV_PC_KM;
    Look near(Vector3d(0.0, 0.0, 20.0 * R), Vector3d(), R);
    const QImage sphere = draw(
        near, [&] { drawSun(near.ctx, solarSystemModel().system, near.ctx.eyePosition() * -1.0, 1.0); },
        "body-sun-sphere");
    EXPECT_GT(brightness(pixel(sphere, kSize / 2, kSize / 2)), 500);
    // The glare reaches well beyond the disc (radius 1/20 of the distance, 12 pixels).
    EXPECT_GT(litPixels(sphere, 40), 4 * 3 * 12 * 12);

    Look far(Vector3d(0.0, 0.0, 5000.0 * R), Vector3d(), R);
    far.ctx.viewWidth = 1.0f;
    const QImage point = draw(
        far, [&] { drawSun(far.ctx, solarSystemModel().system, far.ctx.eyePosition() * -1.0, 1.0); },
        "body-sun-point");
    EXPECT_GT(brightness(pixel(point, kSize / 2, kSize / 2)), 300);
    EXPECT_LT(litPixels(point, QRect(0, 0, kSize, kSize / 2 - 30), 100), 1);

    far.ctx.viewWidth = 500000.0f;
    const QImage gone = draw(
        far, [&] { drawSun(far.ctx, solarSystemModel().system, far.ctx.eyePosition() * -1.0, 1.0); },
        "body-sun-gone");
    EXPECT_EQ(litPixels(gone, 10), 0);
}

TEST_F(BodyDrawingGl, SkyDomeBlueAtNoonDarkerAtSunsetNoneAtMidnight)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    // Looking up at the zenith of the dome.
    Look up(Vector3d(), Vector3d(0.0, 0.0, 1.0), 1.0);
    up.ctx.frustum.set(-0.5f, 0.5f, -0.5f, 0.5f, 0.1f, 10.0f);
    SkyDomeCache dome;
    // The horizon frame is the sky frame here.
    auto sky = [&](const Vector3f& sun, const char* name) {
        return draw(
            up,
            [&] {
                const SkyDomeColours* colours = skyDomeColours(solarSystemModel(), dome, sun, false, 1.0f);
                if (!colours)
                    return;
                SkyLight light;
                light.set(colours->magnitudeLoss, colours->colours, kSkyDomeGrid, kSkyDomeGrid,
                    Vector3d(1.0, 0.0, 0.0), Vector3d(0.0, 1.0, 0.0), Vector3d(0.0, 0.0, 1.0));
                ASSERT_TRUE(dome.grid.aim(up.ctx, kDomeShell));
                drawSkyDome(dome.grid, light);
            },
            name);
    };
    const QImage noon = sky(Vector3f(0.0f, 0.6f, 0.8f), "sky-noon");
    const QColor zenith = pixel(noon, kSize / 2, kSize / 2);
    EXPECT_GT(zenith.blue(), zenith.red() + 40);
    const QImage sunset = sky(Vector3f(0.0f, 0.999f, 0.02f).normalized(), "sky-sunset");
    const QColor dusk = pixel(sunset, kSize / 2, kSize / 2);
    EXPECT_LT(brightness(dusk), brightness(zenith));
    const QImage midnight = sky(Vector3f(0.0f, 0.0f, -1.0f), "sky-midnight");
    EXPECT_EQ(litPixels(midnight, 0), 0);
}

// On the ground at the equator: at local noon the altitude grid shows over the blue dome, and
// the landscape, drawn after the grid, gets the full light; at midnight it gets the night's.
TEST_F(BodyDrawingGl, AltitudeGridOverTheDaySkyAndLandscapeLitByTheSun)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    sceneState().atmosphereMode = 1;
    const int earth = solarSystemModel().planets.indexOf("Earth");
    cameraTarget().target = TargetRef(2, "Planet.Earth", earth, 1.0f);
    CoordinateGrids grids;
    PlanetariumPass pass(solarSystemModel(), drawers().bodies);
    PlanetariumSteps& steps = pass.steps();
    std::vector<std::string> drawn;
    float light = -1.0f;
    steps.coordinateSphereList = [&] {
        drawn.push_back("grid");
        return unsigned(grids.gridList());
    };
    steps.landscape = [&](const RenderContext&, float l) {
        drawn.push_back("landscape");
        light = l;
    };
    // Looking south 20 degrees above the horizon (x south, z up in the horizon frame).
    auto sky = [&](double longitude, bool grid, const char* name) {
        sceneState().landingLongitude = float(longitude);
        sceneState().landingLatitude = 0.0f;
        sceneState().horizontalGrid = grid;
        drawn.clear();
        double m[16];
        render(8, 8, [&] {
            grids.createResources();
            glLoadIdentity();
            loadHorizonFrame(solarSystemModel());
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
        });
        const double a = 20.0 * M_PI / 180.0;
        const Vector3d south(m[0], m[1], m[2]), up(m[8], m[9], m[10]);
        Look look(Vector3d(), south * std::cos(a) + up * std::sin(a), 1.0);
        look.ctx.frustum.set(-0.25f, 0.25f, -0.25f, 0.25f, 0.1f, 10.0f);
        // The GL state is not probed here: the grid's labels go through the label font, whose state
        // is not this drawer's.
        const QImage image = render(look.size, look.size, [&] {
            kvtest::KeptGlState kept;
            look.load();
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            pass.drawSky(look.ctx);
        });
        savePng(image, name);
        return image;
    };
    // 2024-03-20 00:00 UT: noon at longitude 180, midnight at 0.
    const QImage plain = sky(180.0, false, "ground-noon");
    const QImage gridded = sky(180.0, true, "ground-noon-grid");
    EXPECT_EQ(drawn, (std::vector<std::string> { "grid", "landscape" }));
    EXPECT_FLOAT_EQ(light, 1.0f);
    const QColor blue = pixel(plain, kSize / 2 + 20, kSize / 4);
    EXPECT_GT(blue.blue(), blue.red() + 40) << "the day sky";
    int lines = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const QColor p = pixel(plain, x, y), g = pixel(gridded, x, y);
            lines += std::abs(p.red() - g.red()) + std::abs(p.green() - g.green()) > 40;
        }
    std::printf("pixels the grid changes over the day sky: %d\n", lines);
    EXPECT_GT(lines, 300);
    sky(0.0, true, "ground-midnight-grid");
    EXPECT_FLOAT_EQ(light, kNightLandscapeLight);
    grids.releaseResources();
    cameraTarget().target = TargetRef();
}

// The Moon covers the Sun for an observer at the shadow's centre on 2024-04-08 18:17 UT; an hour
// earlier the Sun shows whole. The ground view's eye stands at the Earth's centre, from where the
// Moon lies a third of a degree off the Sun: it is drawn as seen from the landing point.
TEST_F(BodyDrawingGl, SolarEclipseSeenFromTheGround)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    sceneState().landingLongitude = -104.1;
    sceneState().landingLatitude = 25.0;
    const Planet& earth = planetNamed("Earth");
    cameraTarget().target
        = TargetRef(TARGET_PLANET, "Planet.Earth", solarSystemModel().planets.indexOf("Earth"), 1.0f);
    PlanetariumPass pass(solarSystemModel(), drawers().bodies);
    auto skyAt = [&](double jd, const char* name) {
        solarSystemModel().system.updateOrientations(jd);
        solarSystemModel().system.updatePositions(jd, true);
        const Vector3d eye = earth.position();
        // A narrow view around the Sun on the unit sky sphere.
        Look look(eye, Vector3d(), 1.0);
        look.ctx.frustum.set(-0.008f, 0.008f, -0.008f, 0.008f, 0.5f, 10.0f);
        look.ctx.pixelSize = 0.032f / kSize;
        return draw(
            look,
            [&] {
                drawSun(look.ctx, solarSystemModel().system, Vector3d(), 1.0);
                pass.drawMoon(look.ctx);
            },
            name);
    };
    const QImage before = skyAt(2460409.2201, "ground-eclipse-before");
    const QImage total = skyAt(2460409.2618, "ground-eclipse-total");
    cameraTarget().target = TargetRef();
    solarSystemModel().system.updateOrientations(kJd);
    solarSystemModel().system.updatePositions(kJd, true);
    // The Sun's disc (about 40 pixels across) bright an hour before; at the maximum the Moon's dark
    // side covers it and only the glare around it stays.
    const int disc = litPixels(before, QRect(kSize / 2 - 20, kSize / 2 - 20, 40, 40), 200);
    const int covered = litPixels(total, QRect(kSize / 2 - 20, kSize / 2 - 20, 40, 40), 200);
    std::printf("bright pixels of the Sun's disc: before %d, at the maximum %d\n", disc, covered);
    EXPECT_GT(disc, 1000);
    EXPECT_LT(covered, disc / 10);
    EXPECT_GT(litPixels(total, 40), 0);
}

// Mars shows the same face in the space view (relief, its texture rolled half a width) and as the
// plain sphere of the ground view and the charts.
TEST_F(BodyDrawingGl, MarsAlikeWithReliefAndAsPlainSphere)
{
    loadCommittedTopography();
    ASSERT_TRUE(solarSystemModel().marsRelief.isLoaded());
    const int i = solarSystemModel().planets.indexOf("Mars");
    const Planet& mars = planetNamed("Mars");
    const Vector3d P = mars.position();
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(i)) * INV_PC_KM;
    // From the Sun's side, a little above the ecliptic, at three radii.
    const Vector3d eye = P + ((P * -1.0).normalized() + Vector3d(0.0, 0.0, 0.3)).normalized() * (3.0 * R);
    Look look(eye, P, R);
    const QImage relief = draw(
        look, [&] { drawers().bodies.drawPlanet(look.ctx, i, P - look.ctx.eyePosition(), 1.0); },
        "body-mars-relief");
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    const QImage plain = draw(
        look, [&] { drawers().bodies.drawPlanet(look.ctx, i, P - look.ctx.eyePosition(), 1.0); },
        "body-mars-plain");
    const QImage globe = draw(
        look,
        [&] {
            GlMatrixScope matrix(GL_MODELVIEW);
            const Vector3d at = P - look.ctx.eyePosition();
            glTranslated(at.x, at.y, at.z);
            sunLightAt(P);
            applyPlanetRotation(solarSystemModel().planets, i);
            glScaled(R, R, R);
            drawers().bodies.drawPlanetGlobe(i);
        },
        "body-mars-globe");
    // The brightness of patches across the disc: the same pattern of dark and light ground in all
    // three (a globe turned by half a turn shows another face and does not correlate).
    auto patches = [](const QImage& image) {
        std::vector<double> values;
        for (int py = -3; py <= 3; ++py)
            for (int px = -3; px <= 3; ++px) {
                const int cx = kSize / 2 + px * 16, cy = kSize / 2 + py * 16;
                int sum = 0;
                for (int y = cy - 3; y <= cy + 3; ++y)
                    for (int x = cx - 3; x <= cx + 3; ++x)
                        sum += brightness(pixel(image, x, y));
                values.push_back(sum);
            }
        return values;
    };
    auto correlation = [](const std::vector<double>& a, const std::vector<double>& b) {
        const double n = double(a.size());
        double ma = 0, mb = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            ma += a[k] / n;
            mb += b[k] / n;
        }
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            ab += (a[k] - ma) * (b[k] - mb);
            aa += (a[k] - ma) * (a[k] - ma);
            bb += (b[k] - mb) * (b[k] - mb);
        }
        return ab / std::sqrt(aa * bb);
    };
    const std::vector<double> withRelief = patches(relief);
    const double plainMatch = correlation(withRelief, patches(plain));
    const double globeMatch = correlation(withRelief, patches(globe));
    std::printf("Mars faces: plain sphere %.3f, chart globe %.3f\n", plainMatch, globeMatch);
    EXPECT_GT(plainMatch, 0.9);
    EXPECT_GT(globeMatch, 0.9);
}

// The Earth filling the view from 0.6 radii above (lon 135, lat 30), its relief loaded: the place
// names stand where their longitude and latitude put them (each label starts at its place and
// reads to the right, whole), a place on the far side shows nothing, and the point under the camera
// has the green cross with its longitude, latitude and height. With the names and the pointer
// switched off, neither shows; the pointer only on the body the camera stands over.
TEST_F(BodyDrawingGl, EarthShowsPlaceNamesAndThePointUnderTheCamera)
{
    loadCommittedTopography();
    ASSERT_TRUE(solarSystemModel().earthRelief.isLoaded());
    const int i = solarSystemModel().planets.indexOf("Earth");
    const Planet& earth = planetNamed("Earth");
    const Vector3d P = earth.position();
    const double R = solarSystemModel().planets.scaledRadiusAt(unsigned(i)) * INV_PC_KM;
    const Vector3d up = surfaceVector(earth.orientation(), 135.0, 30.0);
    const Vector3d eye = P + up * (1.6 * R);
    constexpr int kPixels = 640;
    Look look(eye, P, R, kPixels);
    look.ctx.textScale = 1.4f * 1.2f; // [Font] Size x 1.2, as the frame sets it

    // The places resolve through the test links (the Earth is planet 2 there as in the data).
    LabelLinks links;
    ASSERT_EQ(i, 2);
    PlaceList& places = solarSystemModel().places;
    places.clear();
    places.addLabelGroup("Test", 0.1f, 0.8f, 1.0f, 0.0f, 1.0f, 1.0f); // magenta names
    struct Spot {
        const char* key;
        double longitude, latitude;
    };
    const Spot spots[] = { { "Planet.Earth.North", 128.0, 41.0 }, { "Planet.Earth.South", 142.0, 20.0 } };
    for (const Spot& p : spots)
        ASSERT_EQ(places.addPlace(p.key, "PLACE", float(p.longitude), float(p.latitude), "Test", ""),
            PlaceAddResult::Added);
    // On the far side, straight behind the point under the camera: never drawn (labels are not
    // depth-tested; the far hemisphere is left out).
    places.addLabelGroup("Far", 0.1f, 0.8f, 0.0f, 1.0f, 1.0f, 1.0f); // cyan
    ASSERT_EQ(
        places.addPlace("Planet.Earth.Far", "FAR SIDE", -45.0f, -30.0f, "Far", ""), PlaceAddResult::Added);
    // The camera stands over the Earth: the marker of the point under it.
    installBodyLookups(solarSystemModel(), drawers());
    cameraTarget().target = TargetRef(TARGET_PLANET, "Planet.Earth", i, 1.0f);
    cameraTarget().targetPosition = P;
    viewpoint().setPosition(eye);

    const auto drawEarthNow = [&](const char* name) {
        return draw(
            look, [&] { drawers().bodies.drawPlanet(look.ctx, i, P - look.ctx.eyePosition(), 1.0); }, name);
    };

    const QImage on = drawEarthNow("body-earth-places");
    for (const Spot& p : spots) {
        const QPoint at = look.project(P
            + surfaceVector(earth.orientation(), p.longitude, p.latitude)
                * (R * solarSystemModel().earthRelief.surfacePoint(p.longitude, p.latitude).length()));
        const QRect label(at.x(), at.y() - 16, 70, 22);
        const QRect before(at.x() - 60, at.y() - 16, 50, 22);
        EXPECT_GT(countPixels(on, label, isMagenta), 40) << p.key << " at " << at.x() << ", " << at.y();
        EXPECT_EQ(countPixels(on, before, isMagenta), 0) << p.key << ": the name starts at its place";
    }
    const int c = kPixels / 2;
    EXPECT_GT(countPixels(on, QRect(c - 6, c - 6, 13, 13), isGreen), 12) << "the cross under the camera";
    // "135.0E, 30.0N" and the height below it, to the right of the cross.
    EXPECT_GT(countPixels(on, QRect(c + 15, c - 25, 170, 25), isGreen), 60) << "the coordinates";
    EXPECT_GT(countPixels(on, QRect(c + 15, c, 120, 25), isGreen), 30) << "the height";
    EXPECT_EQ(countPixels(on, on.rect(), isCyan), 0) << "the far side's name";

    places.setLabelsVisible(false);
    sceneState().placePointerVisible = false;
    const QImage off = drawEarthNow("body-earth-places-off");
    EXPECT_EQ(countPixels(off, off.rect(), isMagenta), 0) << "no names";
    EXPECT_EQ(countPixels(off, off.rect(), isGreen), 0) << "no cross";

    // The pointer belongs to the body the camera stands over: not with another target.
    places.setLabelsVisible(true);
    sceneState().placePointerVisible = true;
    cameraTarget().target
        = TargetRef(TARGET_PLANET, "Planet.Mars", solarSystemModel().planets.indexOf("Mars"), 1.0f);
    const QImage other = drawEarthNow("body-earth-places-other-target");
    EXPECT_GT(countPixels(other, other.rect(), isMagenta), 80) << "the names stay";
    EXPECT_EQ(countPixels(other, other.rect(), isGreen), 0) << "no cross";

    places.clear();
    cameraTarget().reset();
    viewpoint().setPosition(Vector3d());
}

// A known place on Mars with its relief, on Venus (a plain sphere: the body frame is turned half
// round about z and the marker turned back) and on the Moon (a satellite: the places are drawn in
// its frame scaled by its radius), seen from 1.8 radii over a point at a middle latitude: the name
// starts at the pixel the place's longitude and latitude put it on in the body's orientation, and
// nowhere else, and the cross of the point under the camera stands on that point (over the body's
// centre) with its coordinates beside it. A name or a cross on a wrong meridian lands on the far
// side (names are left out there) or beside the expected pixel.
TEST_F(BodyDrawingGl, PlaceNamesAndThePointUnderTheCameraOnTheirMeridians)
{
    loadCommittedTopography();
    ASSERT_TRUE(solarSystemModel().marsRelief.isLoaded());
    struct Case {
        const char* body;
        TargetKind kind;
        const char* key;
        const char* text;
        double longitude, latitude; // the place
        double eyeLongitude, eyeLatitude; // the point under the camera
        bool relief; // the surface is the Mars relief
    };
    const Case cases[] = {
        { "Mars", TARGET_PLANET, "Planet.Mars.VallesMarineris", "Valles Marineris", -59.2, -13.9, -50.0,
            -26.0, true },
        { "Venus", TARGET_PLANET, "Planet.Venus.ThetisRegio", "Thetis Regio", 129.9, -11.4, 122.0, -25.0,
            false },
        { "Moon", TARGET_SATELLITE, "Satellite.Moon.Apollo17", "Apollo 17", 30.77, 20.19, 40.0, 33.0, false },
    };
    // The places resolve through the test links (Venus, Mars and the Moon have their indices of the
    // data there).
    LabelLinks links;
    installBodyLookups(solarSystemModel(), drawers());
    PlaceList& places = solarSystemModel().places;
    struct Restore {
        ~Restore()
        {
            solarSystemModel().places.clear();
            cameraTarget().reset();
            viewpoint().setPosition(Vector3d());
        }
    } restore;
    constexpr int kPixels = 640;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const bool planet = c.kind == TARGET_PLANET;
        const int i = planet ? solarSystemModel().planets.indexOf(c.body)
                             : solarSystemModel().satellites.indexOf(c.body);
        ASSERT_GE(i, 0);
        const TurningBody& body = planet ? static_cast<const TurningBody&>(planetNamed(c.body))
                                         : static_cast<const TurningBody&>(satelliteNamed(c.body));
        const double R = (planet ? solarSystemModel().planets.scaledRadiusAt(unsigned(i))
                                 : solarSystemModel().satellites.scaledRadiusAt(unsigned(i)))
            * INV_PC_KM;
        // The surface point at (longitude, latitude) in the scene, on the relief where the body has one.
        const auto surfacePoint = [&](double longitude, double latitude) {
            const double r
                = c.relief ? solarSystemModel().marsRelief.surfacePoint(longitude, latitude).length() : 1.0;
            return body.position() + surfaceVector(body.orientation(), longitude, latitude) * (R * r);
        };
        const Vector3d P = body.position();
        const Vector3d eye = P + surfaceVector(body.orientation(), c.eyeLongitude, c.eyeLatitude) * (1.8 * R);
        Look look(eye, P, R, kPixels);
        look.ctx.textScale = 1.4f * 1.2f;
        places.clear();
        places.addLabelGroup("Test", 0.1f, 0.8f, 1.0f, 0.0f, 1.0f, 1.0f); // magenta names
        ASSERT_EQ(places.addPlace(c.key, c.text, float(c.longitude), float(c.latitude), "Test", ""),
            PlaceAddResult::Added);
        cameraTarget().target
            = TargetRef(c.kind, std::string(planet ? "Planet." : "Satellite.") + c.body, i, 1.0f);
        cameraTarget().targetPosition = P;
        viewpoint().setPosition(eye);

        const QImage image = draw(
            look,
            [&] {
                if (planet)
                    drawers().bodies.drawPlanet(look.ctx, i, P - look.ctx.eyePosition(), 1.0);
                else
                    drawers().bodies.drawSatellite(look.ctx, i, P - look.ctx.eyePosition(), 1.0);
            },
            (std::string("body-places-") + c.body).c_str());

        const QPoint at = look.project(surfacePoint(c.longitude, c.latitude));
        ASSERT_TRUE(QRect(20, 20, kPixels - 180, kPixels - 40).contains(at)) << at.x() << ", " << at.y();
        // The name reads to the right of its place, a little turned away from the middle (its
        // billboard faces the eye).
        const QRect label(at.x() - 2, at.y() - 24, 160, 36);
        const int named = countPixels(image, label, isMagenta);
        EXPECT_GT(named, 60) << "the name at " << at.x() << ", " << at.y();
        EXPECT_EQ(countPixels(image, QRect(at.x() - 60, at.y() - 24, 50, 36), isMagenta), 0)
            << "the name starts at its place";
        EXPECT_EQ(countPixels(image, image.rect(), isMagenta), named) << "no name elsewhere";

        const QPoint under = look.project(surfacePoint(c.eyeLongitude, c.eyeLatitude));
        const QRect cross(under.x() - 6, under.y() - 6, 13, 13);
        EXPECT_GT(countPixels(image, cross, isGreen), 12)
            << "the cross at " << under.x() << ", " << under.y();
        // The coordinates to the right of the cross (and the height below them over a relief).
        const QRect coordinates(under.x() + 15, under.y() - 25, 200, 50);
        EXPECT_GT(countPixels(image, coordinates, isGreen), 60) << "the coordinates";
        EXPECT_EQ(countPixels(image, image.rect(), isGreen),
            countPixels(image, cross, isGreen) + countPixels(image, coordinates, isGreen))
            << "no cross elsewhere";
    }
}
