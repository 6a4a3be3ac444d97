// Renders of the frame composition's own elements (PNG files in test-output, looked at by a
// person): the video in its rectangle, both anaglyphs and picking in the left eye only, the fade
// quad, the pointer, the image screen with its caption, the information panel and the selection
// panel.
#include "tests/support/GlFixture.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/FrameDrawing.h>
#include <core/frame/ProcessState.h>
#include <core/media/MediaPlayer.h>
#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/WindowGeometry.h>
#include <core/overlays/ScreenOverlays.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/DrawPasses.h>
#include <core/render/RenderContext.h>
#include <foundation/Image.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>
#include <QRect>

#include <fstream>
#include <sstream>

namespace {

// Every render, the scene's rectangles and the window geometry use this size; the pixel positions
// the tests check assume 640 x 360.
constexpr int W = 640, H = 360;

// A backend whose latest frame the test sets.
class StillBackend : public MediaBackend {
public:
    // Kept so the test can call mediaFrameReady itself, since this backend never produces frames.
    Listener* listener = nullptr;
    Image frame;
    void setListener(Listener* l) override { listener = l; }
    void open(const std::string&) override { }
    void close() override { }
    void play() override { }
    void pause() override { }
    void seek(int64_t) override { }
    int64_t positionMs() const override { return 0; }
    int64_t durationMs() const override { return 0; }
    bool hasVideo() const override { return true; }
    bool hasAudioOutput() const override { return false; }
    // Returns the image the test filled, as the frame the player draws.
    const Image& latestFrame() const override { return frame; }
};

// The scene: the whole view in a colour that tells the eye (left, right, none), with a white
// square in the top left corner; it notes whether each pass may pick.
class EyeScene : public Drawer {
public:
    // One entry per draw, recording whether the registry was selecting then. Its length counts the
    // passes drawn: two for an anaglyph, one for a mono frame.
    std::vector<bool> picking;
    bool plain = false; // one colour for every eye
    uint8_t plainColor[3] { 255, 0, 0 };
    void draw(const RenderContext&) override
    {
        picking.push_back(PickRegistry::instance().isSelecting());
        // Scopes the colour changes below to this draw, so later passes do not start in white.
        GlAttribScope colour(GL_CURRENT_BIT);
        Overlay2DScope overlay;
        const float eye = screenConfig().eyeOffsetX();
        // Grey by eye: left 200, right 50, no offset 100. An anaglyph that puts the left eye in
        // red and the right eye in green and blue therefore reads 200, 50, 50.
        if (plain)
            glColor3ub(plainColor[0], plainColor[1], plainColor[2]);
        else if (eye < 0.0f)
            glColor3ub(200, 200, 200);
        else if (eye > 0.0f)
            glColor3ub(50, 50, 50);
        else
            glColor3ub(100, 100, 100);
        glRectf(0.0f, 0.0f, float(W), float(H));
        glColor3ub(255, 255, 255);
        glRectf(0.0f, 0.0f, 40.0f, 30.0f);
    }
};

// A scene that needs the whole framebuffer: a shaded backdrop, a blue square that moves with the
// eye, a yellow one behind it drawn later (hidden where the blue one is only with a depth buffer)
// and a half-transparent red bar across both, all lopsided so that rows or channels put in the
// wrong order show.
class DepthEyeScene : public Drawer {
public:
    void draw(const RenderContext&) override
    {
        // Scopes every state change below, including both matrices, to this draw, so the overlays
        // drawn after it start from the state they had.
        GlAttribScope state(
            GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT);
        GlMatrixScope projection(GL_PROJECTION);
        GlMatrixScope modelview(GL_MODELVIEW);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, W, 0.0, H, -1.0, 1.0); // z = -depth
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        // The backdrop at z = -0.9 lies at depth 0.9, the farthest. With GL_LESS, the blue square
        // at depth 0 beats the yellow one at 0.5 even though the blue is drawn first.
        glDepthFunc(GL_LESS);
        glShadeModel(GL_SMOOTH);
        glBegin(GL_QUADS);
        glColor3ub(250, 10, 30);
        glVertex3f(0.0f, 0.0f, -0.9f);
        glColor3ub(20, 240, 60);
        glVertex3f(float(W), 0.0f, -0.9f);
        glColor3ub(30, 20, 250);
        glVertex3f(float(W), float(H), -0.9f);
        glColor3ub(200, 200, 90);
        glVertex3f(0.0f, float(H), -0.9f);
        glEnd();
        // 20 pixels per unit of eye offset. With the offsets of -3 and +3 that the tests set, the
        // blue square starts at 90 or 210.
        const float x = 150.0f + 20.0f * screenConfig().eyeOffsetX();
        glColor3ub(0, 0, 255);
        glRectf(x, 200.0f, x + 120.0f, 300.0f); // depth 0
        glColor3ub(255, 255, 0);
        glBegin(GL_QUADS); // depth 0.5, behind the blue square
        glVertex3f(x + 60.0f, 150.0f, -0.5f);
        glVertex3f(x + 250.0f, 150.0f, -0.5f);
        glVertex3f(x + 250.0f, 250.0f, -0.5f);
        glVertex3f(x + 60.0f, 250.0f, -0.5f);
        glEnd();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended at alpha 128, so the frame's alpha drops below 1 along the bar (y 60 to 90),
        // which is the case shown() corrects.
        glColor4ub(255, 0, 0, 128);
        glRectf(0.0f, 60.0f, float(W), 90.0f);
    }
};

class MediaGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        player.setBackend(&backend);
        // The player takes over the media service, and the other services stay as they are. The
        // planetarium camera mode makes the Planetarium pass, where the eye scene is registered,
        // the 3-D pass that frames draw.
        SceneServices services = sceneServices();
        services.media = &player;
        setSceneServices(services);
        drawPasses().add(DrawPass::Planetarium, &scene);
        registerScreenOverlays(player);
        screenModes().cameraMode = CAMERA_PLANETARIUM;
        windowGeometry().width = W;
        windowGeometry().height = H;
    }
    void TearDown() override
    {
        // Releasing the drawers' resources deletes GL objects, so the context is made current
        // first. The pass list is emptied because its drawers belong to this fixture.
        makeCurrent();
        drawPasses().releaseResources();
        drawPasses().clear();
        player.setBackend(nullptr);
        resetProcessState();
    }
    RenderContext context() const
    {
        RenderContext ctx;
        ctx.viewportWidth = W;
        ctx.viewportHeight = H;
        ctx.useNearFrustum();
        return ctx;
    }
    QImage frame(const QString& name)
    {
        const RenderContext ctx = context();
        const QImage image = render(W, H, [&] {
            // Resources are created inside render, in the context the frame is drawn in. The raw
            // image is saved, and the shown colours are returned.
            drawPasses().createResources();
            drawFrame(ctx, W, H);
        });
        savePng(image, name);
        return shown(image);
    }
    // The colours as the view shows them: the read-back divides by the frame's alpha, which
    // blending leaves below 1.
    static QImage shown(const QImage& image)
    {
        QImage out(image.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int a = qAlpha(p);
                // Multiplies each channel by alpha: a read-back green of 200 with alpha 128 shows
                // as 200 * 128 / 255 = 100.
                out.setPixel(x, y, qRgb(qRed(p) * a / 255, qGreen(p) * a / 255, qBlue(p) * a / 255));
            }
        return out;
    }
    static void expectColor(const QImage& image, int x, int y, int r, int g, int b, const char* what)
    {
        const QColor c = pixel(image, x, y);
        EXPECT_NEAR(c.red(), r, 2) << what;
        EXPECT_NEAR(c.green(), g, 2) << what;
        EXPECT_NEAR(c.blue(), b, 2) << what;
    }

    StillBackend backend;
    MediaPlayer player;
    EyeScene scene;
    DepthEyeScene depthScene; // registered by the test that draws it
};

TEST_F(MediaGl, VideoFillsItsRectangleWithBlackBars)
{
    // Four bytes a pixel in red, green, blue, alpha order, as the expected colours show: byte 1
    // gives the green top half and byte 2 the blue bottom half.
    ASSERT_TRUE(backend.frame.allocate(64, 48, 4));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // Bottom half blue, top half green (rows are stored bottom first).
            uint8_t* p = backend.frame.data() + (y * 64 + x) * 4;
            p[0] = 0, p[1] = y < 24 ? 0 : 200, p[2] = y < 24 ? 200 : 0, p[3] = 255;
        }
    player.openMediaFile("still.avi");
    // Tells the player a frame is ready, which this backend never does on its own.
    backend.listener->mediaFrameReady();
    const auto draw = [&](const QString& name) {
        const QImage image = render(W, H, [&] {
            clearFrame(W, H);
            EXPECT_TRUE(player.drawVideo(W, H));
        });
        savePng(image, name);
        return shown(image);
    };
    // 64 x 48 in 640 x 360: 480 x 360 from x = 80.
    const QImage opaque = draw("media-video");
    expectColor(opaque, 40, 180, 0, 0, 0, "left bar");
    expectColor(opaque, 600, 180, 0, 0, 0, "right bar");
    expectColor(opaque, 320, 60, 0, 200, 0, "top half");
    expectColor(opaque, 320, 300, 0, 0, 200, "bottom half");
    // x = 82 lies two pixels inside the picture's left edge at 80.
    expectColor(opaque, 82, 60, 0, 200, 0, "left edge");

    // The green of 200 is drawn at alpha 0.5, and shown() turns it into 100.
    settings().movie.mode = true; // the movie fade is the video's alpha
    setMediaFadeValue(0.5f);
    const QImage faded = draw("media-video-fade");
    expectColor(faded, 320, 60, 0, 100, 0, "half faded");
    settings().movie.mode = false;
    // The frame's texture stays while the video is open and goes once it is closed.
    const auto textures = [&] {
        // Counts texture names 1 to 255 after letting the player free a closed video's texture;
        // closing the video must take exactly one away.
        int count = 0;
        render(W, H, [&] {
            player.releaseClosedVideo();
            for (GLuint id = 1; id < 256; ++id)
                count += glIsTexture(id) ? 1 : 0;
        });
        return count;
    };
    const int open = textures();
    player.close();
    EXPECT_FALSE(player.drawVideo(W, H));
    EXPECT_EQ(textures(), open - 1);
}

TEST_F(MediaGl, GreyAnaglyphKeepsPlaceAndLuminance)
{
    scene.plain = true;
    // Type 1 is the grey anaglyph. Plain red 255, 0, 0 has luminance 299 * 255 / 1000 = 76 in
    // every channel.
    displayOptions().stereoOutputType = 1;
    screenConfig().setStereoEye(6.0f, 'C');
    const QImage red = frame("media-anaglyph-grey");
    expectColor(red, 320, 200, 76, 76, 76, "red seen by both eyes");
    expectColor(red, 10, 10, 255, 255, 255, "white stays, top left");
    // (45, 35) is just outside the 40 x 30 white square, so the square keeps its place in both
    // eyes.
    expectColor(red, 45, 35, 76, 76, 76, "beside the square");
    EXPECT_EQ(screenConfig().eyeOffsetX(), 0.0f) << "the eye offset is restored";

    // Now the eyes differ: the left eye's grey 200 keeps luminance 200 and fills red, and the
    // right eye's 50 fills green and blue.
    scene.plain = false;
    const QImage eyes = frame("media-anaglyph-grey-eyes");
    expectColor(eyes, 320, 200, 200, 50, 50, "left eye in red, right eye in green and blue");
}

TEST(GreyAnaglyph, LuminanceIsTheDivisionByAThousand)
{
    int wrong = 0;
    // All 16,777,216 triples. The integer division truncates, so 255, 0, 0 gives 76245 / 1000 =
    // 76.
    for (uint32_t r = 0; r < 256; ++r)
        for (uint32_t g = 0; g < 256; ++g)
            for (uint32_t b = 0; b < 256; ++b)
                wrong += anaglyphLuminance(r, g, b) != (299 * r + 587 * g + 114 * b) / 1000;
    EXPECT_EQ(wrong, 0);
}

TEST_F(MediaGl, GreyAnaglyphDrawnOffscreenIsTheViewsPicture)
{
    // The depth scene replaces the flat one because only it shows whether the offscreen target
    // keeps depth testing, row order and blending.
    drawPasses().remove(&scene);
    drawPasses().add(DrawPass::Planetarium, &depthScene);
    displayOptions().stereoOutputType = 1;
    screenConfig().setStereoEye(6.0f, 'C');
    const RenderContext ctx = context();
    // Records which target drawAnaglyphPair reports it used, so each call must use the one asked
    // for.
    const auto draw = [&](AnaglyphTarget target, const char* name) {
        AnaglyphTarget used = AnaglyphTarget::View;
        const QImage image = render(W, H, [&] {
            drawPasses().createResources();
            used = drawAnaglyphPair(ctx, W, H, target);
        });
        EXPECT_EQ(used, target) << name;
        savePng(image, name);
        return image;
    };
    const QImage view = draw(AnaglyphTarget::View, "media-anaglyph-in-the-view");
    const QImage offscreen = draw(AnaglyphTarget::Offscreen, "media-anaglyph-offscreen");
    // Twice: the second frame draws into the copy kept from the first.
    const QImage again = draw(AnaglyphTarget::Offscreen, "media-anaglyph-offscreen-again");
    // Every pixel of both offscreen frames must equal the in-view frame bit for bit.
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            differing += offscreen.pixel(x, y) != view.pixel(x, y) || again.pixel(x, y) != view.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The picture is the scene's, depth test and all. Left eye (offset -3): blue square x 90..210,
    // yellow 150..340; right eye (+3): blue 210..330, yellow 270..460; both y 200..300 and
    // 150..250 (the image's rows run top first). Blue gives 29, yellow 225.
    const QImage shownOffscreen = shown(offscreen);
    // Blue 0, 0, 255 has luminance 114 * 255 / 1000 = 29, and yellow 255, 255, 0 has 886 * 255 /
    // 1000 = 225. At x 180 the left eye sees blue and the right eye only its backdrop; at x 300
    // the left eye sees yellow and the right eye blue.
    const QColor leftOverlap = pixel(shownOffscreen, 180, H - 1 - 225);
    EXPECT_NEAR(leftOverlap.red(), 29, 2) << "the left eye's blue square before its yellow one";
    EXPECT_GT(leftOverlap.green(), 60) << "the right eye's backdrop";
    expectColor(shownOffscreen, 300, H - 1 - 225, 225, 29, 29, "left yellow, right blue before its yellow");
    // The pair restores the zero eye offset after drawing both eyes.
    EXPECT_EQ(screenConfig().eyeOffsetX(), 0.0f);
}

TEST_F(MediaGl, ColourAnaglyphMonoAndPickingInTheLeftEyeOnly)
{
    struct Case {
        uint8_t type;
        int r, g, b;
        std::vector<bool> picking;
    };
    // Types 1 and 2 draw two eyes, with picking only in the first (left) one, and give the mix
    // 200, 50, 50. Types 0 and 3 draw one mono pass in the no-offset grey 100.
    const Case cases[] = {
        { 2, 200, 50, 50, { true, false } },
        { 1, 200, 50, 50, { true, false } },
        { 0, 100, 100, 100, { true } },
        { 3, 100, 100, 100, { true } },
    };
    for (const Case& c : cases) {
        displayOptions().stereoOutputType = c.type;
        scene.picking.clear();
        PickRegistry::instance().setSelectMode(SELECT_MOUSEOVER);
        const QImage image = frame(QString("media-stereo-%1").arg(c.type));
        expectColor(image, 320, 200, c.r, c.g, c.b, std::to_string(c.type).c_str());
        EXPECT_EQ(scene.picking, c.picking) << int(c.type);
        // The frame leaves the registry in the select mode it had before.
        EXPECT_EQ(PickRegistry::instance().selectMode(), SELECT_MOUSEOVER);
    }
    // SelectModeGuard sets SELECT_NONE for its scope and puts the earlier mode back when the scope
    // is left by an exception.
    EXPECT_THROW(
        {
            SelectModeGuard guard;
            EXPECT_EQ(PickRegistry::instance().selectMode(), SELECT_NONE);
            throw std::runtime_error("pass failed");
        },
        std::runtime_error);
    EXPECT_EQ(PickRegistry::instance().selectMode(), SELECT_MOUSEOVER);
}

TEST_F(MediaGl, FadeQuadDarkensByOneMinusTheFade)
{
    scene.plain = true;
    scene.plainColor[1] = scene.plainColor[2] = 255;
    struct Case {
        float fade;
        int value;
    };
    // A white scene, so the read-back equals 255 times the fade: 0.25 gives 63.75, checked as 64
    // within 2; 1 leaves white, and 0 gives black.
    for (const Case& c : { Case { 0.25f, 64 }, Case { 1.0f, 255 }, Case { 0.0f, 0 } }) {
        setSceneFadeValue(c.fade);
        const QImage image = frame(QString("media-fade-%1").arg(c.fade));
        expectColor(image, 320, 200, c.value, c.value, c.value, "fade");
    }
}

TEST_F(MediaGl, PointerIsASquareAheadOfTheScreen)
{
    scene.plain = true;
    // A black scene, so only the green pointer lights pixels.
    scene.plainColor[0] = 0;
    screenModes().screenMode = SCREEN_POINTER;
    screenModes().pointerPosition = Vector3f(0.0f, 0.0f, screenConfig().geometry().screenZ);
    const QImage image = frame("media-pointer");
    QRect box;
    // The search starts at x 50 and y 40 to leave out the scene's white 40 x 30 square, whose
    // green would join the box.
    for (int y = 40; y < H; ++y)
        for (int x = 50; x < W; ++x)
            if (qGreen(image.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.center().x(), W / 2, 2);
    EXPECT_NEAR(box.center().y(), H / 2, 2);
    EXPECT_NEAR(box.width(), box.height(), 2) << "a square";
    expectColor(image, W / 2, H / 2, 0, 0, 0, "only its outline");

    screenModes().pointerPosition = Vector3f(20.0f, 0.0f, screenConfig().geometry().screenZ);
    const QImage turned = frame("media-pointer-turned");
    int rightLit = 0;
    for (int y = 0; y < H; ++y)
        for (int x = W / 2 + 20; x < W; ++x)
            rightLit += qGreen(turned.pixel(x, y)) > 128;
    EXPECT_GT(rightLit, 10) << "a yaw of 20 degrees moves it right";
}

TEST_F(MediaGl, ImageScreenShowsThePictureWithItsCaption)
{
    // The picture and the list file are written into a temporary working folder, which "." below
    // refers to.
    kvtest::TemporaryWorkingDirectory dir;
    Image picture;
    ASSERT_TRUE(picture.allocate(64, 48, 3));
    for (int i = 0; i < 64 * 48; ++i)
        picture.setRgb(i % 64, i / 64, 40, 160, 240);
    ASSERT_TRUE(picture.savePng("sky.png"));
    {
        // The temporary stream is closed at the end of this statement, so sky.txt is complete
        // before the list is parsed.
        std::ofstream("sky.txt") << "sky.png";
    }
    std::istringstream list("sky.txt sky.txt Image Sky A_caption_above\n");
    FolderPath here;
    here.set(".");
    parseMediaList(list, here, player.list(MediaList::Images), kMaxMediaItems);
    scene.plain = true;
    scene.plainColor[0] = 0;
    ASSERT_TRUE(showImageItem(0));
    const QImage image = frame("media-image-screen");
    // Sampled 20 pixels below the centre, inside the picture and away from its caption above.
    expectColor(image, W / 2, H / 2 + 20, 40, 160, 240, "the picture in the middle");
    int caption = 0;
    // Scans the top quarter across the middle half. The black scene has red 0 there, and the white
    // square lies left of W / 4, so the count is the caption's.
    for (int y = 0; y < H / 4; ++y)
        for (int x = W / 4; x < 3 * W / 4; ++x)
            caption += qRed(image.pixel(x, y)) > 100;
    EXPECT_GT(caption, 30) << "a grey caption above the picture";
}

TEST_F(MediaGl, TextPanelLinesAfterTheFirstAreSmaller)
{
    // Empty lines are dropped, so three lines remain from four.
    EXPECT_EQ(panelLines("Mars\n\nPlanet\nDistance 1.5 AU\n"),
        (std::vector<std::string> { "Mars", "Planet", "Distance 1.5 AU" }));
    const auto rows = [&](const std::vector<std::string>& lines, const QString& name) {
        const QImage image = render(W, H, [&] {
            GlAttribScope blending(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            // 32 x 18 units over 640 x 360 gives 20 pixels a unit, with y 0 at the top and -18 at
            // the bottom.
            glOrtho(0, 32, -18, 0, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            drawTextPanel(lines, 1.0f, 1.0f, 0.0f, 0.8f, 0.75f);
        });
        savePng(image, name);
        // Width of the lit text in each of the first three rows of the panel (20 pixels a unit).
        std::vector<int> widths;
        for (int row = 0; row < 3; ++row) {
            int right = 0;
            // Each band is 20 pixels high, starting at y 30 for the first line (30 to 49). Its
            // rightmost pixel with red and green above 220 gives that line's width.
            for (int y = 20 * (row + 1) + 10; y < 20 * (row + 2) + 10; ++y)
                for (int x = 0; x < W; ++x)
                    if (qRed(image.pixel(x, y)) > 220 && qGreen(image.pixel(x, y)) > 220)
                        right = std::max(right, x);
            widths.push_back(right);
        }
        return widths;
    };
    const std::vector<int> w = rows({ "MMMMMMMM", "MMMMMMMM", "MMMMMMMM" }, "media-text-panel");
    ASSERT_GT(w[0], 40);
    // The same text on each line, so the second line is narrower only through its smaller scale,
    // and the third matches it.
    EXPECT_LT(w[1], w[0]) << "the second line at 0.8";
    EXPECT_NEAR(w[1], w[2], 3);
}

TEST_F(MediaGl, TheSelectionPanelStandsLowerLeftOnlyWhileSomethingIsSelected)
{
    scene.plain = true;
    scene.plainColor[0] = 0;
    // Lit pixels in each quarter of the black view (the scene's square is in the upper left one).
    const auto litQuarters = [&](const QString& name) {
        const QImage image = frame(name);
        // Quarter index: 0 upper left, 1 upper right, 2 lower left, 3 lower right. A channel sum
        // above 60 counts as lit.
        std::vector<int> lit(4);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y)) > 60)
                    ++lit[(y < H / 2 ? 0 : 2) + (x < W / 2 ? 0 : 1)];
        return lit;
    };
    const std::vector<int> none = litQuarters("media-selection-none");
    EXPECT_EQ(none[2], 0);
    PickRegistry::instance().select(TargetRef(TARGET_SUN, "Sun", 0, 1.0f));
    const std::vector<int> lit = litQuarters("media-selection-panel");
    EXPECT_GT(lit[2], 2000) << "the panel in the lower left";
    // The other quarters must not change, so the panel stays within the lower left.
    EXPECT_EQ(lit[0], none[0]);
    EXPECT_EQ(lit[1], none[1]);
    EXPECT_EQ(lit[3], none[3]);
}

} // namespace
