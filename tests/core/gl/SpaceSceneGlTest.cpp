// Renders of the core's space-scene parts (PNG files in test-output, looked at by a person):
// the coordinate grid with its labels, a generated Milky Way picture, the ecliptic axes and square,
// the square scale and a rounded panel with a highlighted row. The checks are coarse.
// The framebuffer parameter call is declared only on request.
#define GL_GLEXT_PROTOTYPES 1
#include "tests/support/GlFixture.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/ProcessState.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/ViewParameters.h>
#include <core/render/RenderContext.h>
#include <core/render/RoundedPanel.h>
#include <core/scene/DistanceScales.h>
#include <core/scene/SpaceScene.h>
#include <foundation/FolderPath.h>
#include <foundation/Image.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/TextureCache.h>

#include <QDir>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <functional>

namespace {

// Pixels whose colour is near `rgb` (each channel within tolerance).
int countNear(const QImage& image, QColor rgb, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - rgb.red()) <= tolerance && std::abs(c.green() - rgb.green()) <= tolerance
                && std::abs(c.blue() - rgb.blue()) <= tolerance)
                ++n;
        }
    return n;
}

bool close(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
        && std::abs(a.blue() - b.blue()) <= 2;
}

int countLit(const QImage& image)
{
    return image.width() * image.height() - countNear(image, Qt::black, 8);
}

class SpaceSceneGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        initDisplayFlags();
        ctx.pixelSize = 0.002f;
        ctx.textScale = 1.2f;
    }
    void TearDown() override
    {
        makeCurrent();
        milkyWaySphere().releaseResources();
        grids.releaseResources();
        setTextureFolder(FolderPath());
        resetProcessState();
    }
    // A perspective of +-1 at distance 1, looking along -z.
    static void perspective()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Writes a 64 x 32 picture, texel (x, y) of colour(x, y), as textures/<name> in the working
    // directory, whose textures folder becomes the texture cache's.
    static void writePicture(const char* name, const std::function<QColor(int x, int y)>& colour)
    {
        QDir().mkpath("textures");
        FolderPath textures;
        textures.set((QDir::currentPath() + "/textures").toStdString());
        Image picture;
        ASSERT_TRUE(picture.allocate(64, 32, 3));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const QColor c = colour(x, y);
                uint8_t* p = picture.data() + (y * 64 + x) * 3;
                p[0] = uint8_t(c.red());
                p[1] = uint8_t(c.green());
                p[2] = uint8_t(c.blue());
            }
        ASSERT_TRUE(picture.save(textures.makePath(name)));
        setTextureFolder(textures);
    }

    RenderContext ctx;
    CoordinateGrids grids;
};

TEST_F(SpaceSceneGl, GroundGridWithLabels)
{
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    const QImage image = render(320, 320, [&] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.05, 0.05, -0.05, 0.05, 0.1, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(80, 0, 1, 0); // looking towards 0h, a little west of it
        grids.createResources();
        grids.drawEquatorialGrid(ctx);
    });
    savePng(image, "space_scene_equatorial_grid");
    const int lit = countLit(image);
    EXPECT_GT(lit, 1000) << "meridians, parallels and labels";
    EXPECT_LT(lit, 320 * 320 / 2) << "lines, not a filled sphere";
    EXPECT_GT(countNear(image, QColor(102, 82, 82), 30), 100) << "the grid colour, 80% over black";
}

TEST_F(SpaceSceneGl, MilkyWayPictureAndWhatIsNotDrawn)
{
    kvtest::TemporaryWorkingDirectory folder;
    writePicture("milkyway.jpg", [](int, int) { return QColor(40, 90, 200); });

    const auto draw = [&](uint8_t type) {
        displayOptions().milkyWayType = type;
        milkyWaySphere().markForReload();
        return render(160, 160, [&] {
            perspective();
            milkyWaySphere().drawPlanetarium(ctx);
        });
    };
    const QImage shown = draw(1);
    savePng(shown, "space_scene_milky_way");
    EXPECT_NE(milkyWaySphere().texture(), 0u);
    EXPECT_GT(countNear(shown, QColor(40, 90, 200), 20), 160 * 160 * 9 / 10) << "the picture all round";
    // In space, half faded (2500 pc from the Sun) on the cleared frame: the picture at half its
    // brightness all round, in every direction the sphere is seen from its centre.
    ctx.eye.setPosition(Vector3d(2500.0, 0.0, 0.0));
    for (double turn : { 0.0, 90.0, 180.0, 270.0 }) {
        const QImage faded = render(160, 160, [&] {
            perspective();
            glRotated(turn, 0.3, 1.0, 0.2);
            const double r = viewParameters().halfScreenPerViewScale();
            ASSERT_GT(r, 0.0);
            glScaled(10.0 / r, 10.0 / r, 10.0 / r);
            milkyWaySphere().draw(ctx);
        });
        EXPECT_GT(countNear(faded, QColor(20, 45, 100), 12), 160 * 160 * 9 / 10) << "turned " << turn;
        if (turn == 0.0)
            savePng(faded, "space_scene_milky_way_faded");
    }
    ctx.eye.setPosition(Vector3d());
    EXPECT_EQ(countLit(draw(2)), 0) << "a picture that does not load: nothing, never a white sphere";
    EXPECT_EQ(milkyWaySphere().texture(), 0u);
    EXPECT_EQ(countLit(draw(0)), 0) << "type 0: none";
    EXPECT_EQ(countLit(draw(7)), 0) << "an unknown type: none";
}

// The sphere in space and on the ground is drawn, then copied, then written back from its copy
// while its view stays; a new alpha (in space), a turn or a new picture draws it again.
TEST_F(SpaceSceneGl, MilkyWayCopiedWhileItsViewStays)
{
    kvtest::TemporaryWorkingDirectory folder;
    // Two pictures of a colour each, with a brighter band across, so that a turn shows.
    const auto write = [&](const char* name, int r, int g, int b) {
        writePicture(name, [&](int, int y) {
            const int k = y >= 12 && y < 20 ? 2 : 1;
            return QColor(r * k, g * k, b * k);
        });
    };
    write("milkyway.jpg", 20, 45, 100);
    write("milkyway2.jpg", 100, 40, 20);

    for (const bool ground : { false, true }) {
        SCOPED_TRACE(ground ? "on the ground" : "in space");
        displayOptions().milkyWayType = 1;
        milkyWaySphere().markForReload();
        const auto frame = [&](double turn) {
            return render(160, 160, [&] {
                perspective();
                glRotated(turn, 0.3, 1.0, 0.2);
                if (ground) {
                    milkyWaySphere().drawPlanetarium(ctx);
                    return;
                }
                const double r = viewParameters().halfScreenPerViewScale();
                ASSERT_GT(r, 0.0);
                glScaled(10.0 / r, 10.0 / r, 10.0 / r);
                milkyWaySphere().draw(ctx);
            });
        };
        const QImage drawn = frame(30.0);
        savePng(drawn, ground ? "space_scene_milky_way_copied_ground" : "space_scene_milky_way_copied");
        EXPECT_GT(countNear(drawn, QColor(20, 45, 100), 12), 160 * 20) << "the picture";
        EXPECT_GT(countNear(drawn, QColor(40, 90, 200), 12), 800) << "its band";
        EXPECT_EQ(frame(30.0), drawn) << "drawn again and copied";
        EXPECT_EQ(frame(30.0), drawn) << "written back from the copy";
        EXPECT_EQ(frame(30.0), drawn);

        EXPECT_NE(frame(75.0), drawn) << "turned: drawn anew";
        if (!ground) {
            // 2500 pc from the Sun: half as bright, not the copy of the bright picture.
            ctx.eye.setPosition(Vector3d(2500.0, 0.0, 0.0));
            for (int i = 0; i < 3; ++i)
                EXPECT_GT(countNear(frame(30.0), QColor(10, 22, 50), 6), 160 * 20)
                    << "half-faded frame " << i;
            ctx.eye.setPosition(Vector3d());
        }
        EXPECT_EQ(frame(30.0), drawn) << "back: its copy or drawn again, the same picture";
        // Another picture: drawn from it, in every frame after.
        displayOptions().milkyWayType = 2;
        milkyWaySphere().markForReload();
        for (int i = 0; i < 3; ++i) {
            const QImage other = frame(30.0);
            EXPECT_GT(countNear(other, QColor(100, 40, 20), 12), 160 * 20) << "the new picture, frame " << i;
            EXPECT_EQ(countNear(other, QColor(20, 45, 100), 12), 0) << "never the old copy, frame " << i;
        }
    }
}

// With the sky behind a planet of the near pass hidden, the Milky Way's copy is written back around
// it: the same pixels elsewhere, those of the hidden sky left as they were (black here). In the row
// order of the frame buffer and in the other (the window's, where the driver has it).
TEST_F(SpaceSceneGl, MilkyWayCopyWrittenBackAroundTheHiddenSky)
{
    kvtest::TemporaryWorkingDirectory folder;
    writePicture("milkyway.jpg", [](int x, int y) { return QColor(4 * x, 8 * y, 90); });
    displayOptions().milkyWayType = 1;

    constexpr int kSize = 160;
    for (const bool topFirst : { false, true }) {
        if (topFirst && !glExtensionAvailable("GL_MESA_framebuffer_flip_y"))
            continue;
        SCOPED_TRACE(topFirst ? "rows top first" : "rows bottom first");
        milkyWaySphere().markForReload();
        std::vector<CoveredSpan> spans;
        const auto frame = [&] {
            return render(kSize, kSize, [&] {
                if (topFirst)
                    glFramebufferParameteri(GL_DRAW_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
                perspective();
                glRotated(30.0, 0.3, 1.0, 0.2);
                const double r = viewParameters().halfScreenPerViewScale();
                glScaled(10.0 / r, 10.0 / r, 10.0 / r);
                double projection[16];
                int viewport[4];
                glGetDoublev(GL_PROJECTION_MATRIX, projection);
                glGetIntegerv(GL_VIEWPORT, viewport);
                spans = coveredSpans(ctx.hiddenSky, projection, viewport, 16);
                milkyWaySphere().draw(ctx);
            });
        };
        ctx.hiddenSky = EyeCone();
        const QImage drawn = frame();
        ASSERT_EQ(frame(), drawn) << "drawn again and copied";
        ctx.hiddenSky = EyeCone::around(Vector3d(0.2, -0.1, -1.0), 0.45);
        for (int i = 0; i < 2; ++i) {
            const QImage around = frame();
            ASSERT_FALSE(spans.empty());
            savePng(
                around, topFirst ? "space_scene_milky_way_around_top_first" : "space_scene_milky_way_around");
            int hidden = 0, differing = 0;
            for (int row = 0; row < kSize; ++row)
                for (int x = 0; x < kSize; ++x) {
                    const int y = kSize - 1 - row; // window rows from the bottom
                    bool inSpan = false;
                    for (const CoveredSpan& s : spans)
                        inSpan = inSpan || (y >= s.y0 && y < s.y1 && x >= s.x0 && x < s.x1);
                    if (inSpan) {
                        ++hidden;
                        differing += pixel(around, x, row) != QColor(Qt::black);
                    } else {
                        differing += pixel(around, x, row) != pixel(drawn, x, row);
                    }
                }
            EXPECT_GT(hidden, 3000) << "frame " << i;
            EXPECT_EQ(differing, 0) << "frame " << i;
        }
        ctx.hiddenSky = EyeCone();
        EXPECT_EQ(frame(), drawn) << "the whole copy again";
    }
}

TEST_F(SpaceSceneGl, EclipticAxesAndSquareAroundTheSun)
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    displayOptions().eclipticGrid = true;
    const double au = double(AU_PC);
    ctx.eye.setPosition(Vector3d(20 * au, 0, 300 * au)); // above the ecliptic, off the Sun
    ctx.scale = 10.0 / (300 * au);
    ctx.viewWidth = float(100 * au);
    EclipticReference ecliptic;
    const QImage image = render(240, 240, [&] {
        perspective();
        glScaled(ctx.scale, ctx.scale, ctx.scale);
        ecliptic.draw(ctx);
    });
    savePng(image, "space_scene_ecliptic");
    // The Sun is 8 pixels left of the centre; the square (200 AU) spans a third of the view.
    EXPECT_GT(countNear(image, QColor(204, 204, 0), 40), 150) << "the axes";
    const QColor fill = pixel(image, 95, 95);
    EXPECT_GT(fill.red(), 15) << "the faint square";
    EXPECT_LT(fill.red(), 40);
    EXPECT_EQ(pixel(image, 5, 5), QColor(Qt::black)) << "beyond 100 AU";

    ctx.viewWidth = float(2000 * au); // e = 0.05: nothing
    EXPECT_EQ(countLit(render(64, 64,
                  [&] {
                      perspective();
                      glScaled(ctx.scale, ctx.scale, ctx.scale);
                      ecliptic.draw(ctx);
                  })),
        0);
}

TEST_F(SpaceSceneGl, SquareScaleAroundTheTarget)
{
    const double metre = 1.0 / PC_M;
    const double D = 1e6 * metre; // the target 1000 km away
    ctx.eye.setPosition(Vector3d(0, 0, D));
    ctx.lookPosition = Vector3d(0, 0, 0);
    ctx.scale = 10.0 / D;
    const QImage image = render(320, 320, [&] {
        perspective();
        glScaled(ctx.scale, ctx.scale, ctx.scale);
        drawScales(ctx);
    });
    savePng(image, "space_scene_square_scale");
    // Squares of 100 km (side 1 GL unit at distance 10: 16 pixels) and 1000 km (160 pixels).
    EXPECT_GT(countLit(image), 600);
    int rowLit = 0;
    for (int x = 0; x < 320; ++x)
        if (countLit(image.copy(x, 80, 1, 1)) > 0)
            ++rowLit;
    EXPECT_GT(rowLit, 100) << "the top edge of the 1000 km square at y = 80";
    EXPECT_EQ(countLit(image.copy(0, 0, 40, 40)), 0) << "the 10,000 km square is beyond 5 x the distance";
}

TEST_F(SpaceSceneGl, PanelWithAHighlightedRow)
{
    Settings::Menu& menu = settings().menu;
    menu.bgColor1 = { 0.2f, 0.2f, 0.8f };
    menu.bgColor2 = { 0.2f, 0.2f, 0.8f };
    menu.hlColor1 = { 0.9f, 0.6f, 0.1f };
    menu.hlColor2 = { 0.9f, 0.6f, 0.1f };
    menu.bdColor = { 1, 1, 1 };
    menu.bdWidth = 2;
    const auto draw = [&](float alpha) {
        return render(200, 160, [&] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-1, 11, -9, 1, -1, 1); // 200 x 160 pixels for 12 x 10 units
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            drawRoundedPanel(10, 8, 1, alpha, 2, -1); // the band from y = -3 to -4
        });
    };
    const QImage image = draw(1);
    savePng(image, "space_scene_rounded_panel");
    const auto at
        = [&](float x, float y) { return pixel(image, int((x + 1) / 12 * 200), int((1 - y) / 10 * 160)); };
    EXPECT_TRUE(close(at(5, -3.5f), QColor(230, 153, 26))) << "the highlighted row";
    EXPECT_TRUE(close(at(5, -2.5f), QColor(51, 51, 204))) << "the row above";
    EXPECT_TRUE(close(at(5, -4.5f), QColor(51, 51, 204))) << "the row below";
    EXPECT_EQ(at(0.05f, -0.05f), QColor(Qt::black)) << "outside the rounded corner";
    EXPECT_EQ(countLit(draw(0)), 0) << "alpha 0: nothing visible";
}

} // namespace
