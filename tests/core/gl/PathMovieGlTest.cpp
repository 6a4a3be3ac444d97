// Movies of a flight path recorded offscreen (files in a temporary working folder, the last frame of
// each written to test-output as a PNG for a person to look at): every movie type writes its files
// the right way up and of the view's size, the AVI reads back with libavformat, the screen pose,
// view rotation and working folder are as before, and an unwritable folder ends the recording. The
// cube faces look where their names say; the path and its information overlay are drawn, the
// information as plain text ("L_ref" as written).
#include "tests/core/SceneTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/FrameDrawing.h>
#include <core/host/ShellServices.h>
#include <core/model/PathPlayback.h>
#include <core/model/ScreenModes.h>
#include <core/recorder/CubeCapture.h>
#include <core/recorder/PathDrawing.h>
#include <core/recorder/PathMovie.h>
#include <core/render/RenderContext.h>
#include <foundation/AviWriter.h>
#include <foundation/Image.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextRenderer.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QDir>
#include <QFile>
#include <QOpenGLContext>

#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>

namespace {

constexpr int W = 64, H = 48;

// The top half red, the bottom half blue, whatever the view.
class HalvesDrawer : public Drawer {
public:
    void draw(const RenderContext&) override
    {
        GlAttribScope attrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        GlMatrixScope projection(GL_PROJECTION);
        GlMatrixScope modelview(GL_MODELVIEW);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glColor3f(1, 0, 0);
        glRectf(-1, 0, 1, 1);
        glColor3f(0, 0, 1);
        glRectf(-1, -1, 1, 0);
    }
};

Keyframe key(Vector3d target, double zoom, int interval)
{
    Keyframe k;
    k.target = target;
    k.zoom = float(zoom);
    k.interval = interval;
    return k;
}

// A saved frame: decodable, W x H, red on top and blue below.
void expectFrame(const std::string& file)
{
    Image image;
    ASSERT_TRUE(image.load(file)) << file;
    EXPECT_EQ(image.width(), W) << file;
    EXPECT_EQ(image.height(), H) << file;
    // Rows are stored bottom first.
    EXPECT_EQ(image.byteAt(W / 2, H - 2, 0), 255) << file;
    EXPECT_EQ(image.byteAt(W / 2, H - 2, 2), 0) << file;
    EXPECT_EQ(image.byteAt(W / 2, 1, 2), 255) << file;
    EXPECT_EQ(image.byteAt(W / 2, 1, 0), 0) << file;
}

struct AviInfo {
    int packets = 0;
    int width = 0;
    int height = 0;
};

AviInfo readAvi(const std::string& path)
{
    AviInfo info;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0)
        return info;
    if (avformat_find_stream_info(fmt, nullptr) >= 0 && fmt->nb_streams == 1) {
        info.width = fmt->streams[0]->codecpar->width;
        info.height = fmt->streams[0]->codecpar->height;
        AVPacket* pkt = av_packet_alloc();
        while (av_read_frame(fmt, pkt) >= 0) {
            info.packets += pkt->size > 0;
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
    }
    avformat_close_input(&fmt);
    return info;
}

class PathMovieGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        flightPath() = FlightPath();
        SceneServices services = sceneServices();
        services.path = &pathFrameServices();
        setSceneServices(services);
        drawPasses().add(DrawPass::FrameRate, &halves);
        AviWriter::setDefaultCompressorChooser([](const std::vector<std::string>&, std::string& chosen) {
            chosen = "rawvideo";
            return true;
        });
    }
    void TearDown() override
    {
        makeCurrent();
        stopMovieRecording();
        drawPasses().remove(&halves);
        AviWriter::setDefaultCompressorChooser(nullptr);
        flightPath() = FlightPath();
        resetProcessState();
    }

    // Records the two-keyframe path (three frames) as this type; the last frame as shown in the view.
    QImage record(int type, int* frames)
    {
        settings().makeMovie.type = type;
        flightPath().setKeyframes({ key({ 0, 0, 0 }, 1e-5, 3), key({ 1e-5, 0, 0 }, 2e-5, 3) });
        *frames = 0;
        if (!startMovieRecording(W, H))
            return {};
        return render(W, H, [&] {
            while (flightPath().isRecording() && *frames < 10) {
                pathFrameServices().takeFrame(W, H);
                ++*frames;
            }
        });
    }

    HalvesDrawer halves;
};

TEST_F(PathMovieGl, EveryMovieTypeWritesItsFiles)
{
    kvtest::TemporaryWorkingDirectory folder;
    ASSERT_TRUE(folder.isValid());
    const QString cwd = QDir::currentPath();
    ScreenConfig& screen = screenConfig();
    const Quaterniond rotation = Quaterniond::fromAxisAngle(0.3, Vector3d(0, 1, 0));
    const Quaterniond pose = Quaterniond::fromAxisAngle(-0.2, Vector3d(1, 0, 0));
    screen.setViewRotation(rotation);
    screen.setScreenPose(pose, Vector3d(1, 2, 3));
    screen.setEyeOffsetX(3.2f);

    const struct {
        int type;
        std::vector<std::string> files; // of frame 2
    } cases[] = {
        { MOVIE_TARGA, { "mv_C_00002.tga" } },
        { MOVIE_PNG, { "mv_C_00002.png" } },
        { MOVIE_TARGA6,
            { "mv_C__LL_00002.tga", "mv_C__LR_00002.tga", "mv_C__CL_00002.tga", "mv_C__CR_00002.tga",
                "mv_C__RL_00002.tga", "mv_C__RR_00002.tga" } },
        { MOVIE_PNG6, { "mv_C__LL_00002.png", "mv_C__CR_00002.png", "mv_C__RR_00002.png" } },
        { MOVIE_CUBIC,
            { "cubic_movie/CTR_R/mv_C__CTR_R_00002.tga", "cubic_movie/LFT_L/mv_C__LFT_L_00002.tga",
                "cubic_movie/BCK_R/mv_C__BCK_R_00002.tga" } },
    };
    for (const auto& c : cases) {
        int frames = 0;
        const QImage shown = record(c.type, &frames);
        EXPECT_EQ(frames, 3) << c.type;
        EXPECT_FALSE(flightPath().isRecording());
        for (const std::string& file : c.files)
            expectFrame(file);
        // The view shows the last frame.
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(pixel(shown, W / 2, 1).red(), 255) << c.type;
        EXPECT_EQ(pixel(shown, W / 2, H - 2).blue(), 255) << c.type;
        if (c.type == MOVIE_CUBIC)
            savePng(shown, "path-movie-cube");
        EXPECT_EQ(QDir::currentPath(), cwd);
        EXPECT_EQ(screen.viewRotation().y, rotation.y) << c.type;
        EXPECT_EQ(screen.screenOrientation().x, screenConfig().screenOrientation().x);
        EXPECT_NEAR(screen.screenOrientation().x, pose.x, 1e-15) << c.type;
        EXPECT_EQ(screen.screenPosition(), Vector3d(1, 2, 3)) << c.type;
        EXPECT_EQ(screen.eyeOffsetX(), 3.2f) << c.type;
    }
    int cubeFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("cubic_movie"))
        cubeFiles += entry.is_regular_file() && entry.path().string().ends_with("_00001.tga");
    EXPECT_EQ(cubeFiles, 12);
    EXPECT_FALSE(std::filesystem::exists("mv_C_00003.tga"));

    int frames = 0;
    record(MOVIE_AVI, &frames);
    EXPECT_EQ(frames, 3);
    const AviInfo avi = readAvi("movie.avi");
    EXPECT_EQ(avi.packets, 3);
    EXPECT_EQ(avi.width, W);
    EXPECT_EQ(avi.height, H);
}

TEST_F(PathMovieGl, PlayedFramesAreMirroredAndDrawnAtTheirViews)
{
    RecordingSender sender;
    setMirrorSender(&sender);
    flightPath().setKeyframes(
        { key({ 0, 0, 0 }, 1e-5, 3), key({ 1e-5, 0, 0 }, 4e-5, 3), key({ 0, 0, 0 }, 1e-5, 3) });
    ASSERT_TRUE(startPathPlayback());
    sender.messages.clear();
    std::vector<double> zooms;
    render(W, H, [&] {
        while (flightPath().isPlaying() && zooms.size() < 10) {
            EXPECT_TRUE(pathFrameServices().takeFrame(W, H));
            zooms.push_back(viewParameters().zoom());
            pathPlaybackStep();
        }
        EXPECT_FALSE(pathFrameServices().takeFrame(W, H));
    });
    setMirrorSender(nullptr);
    // The countdown draws frames 0 and 1 of each segment of three (the step that reaches the last
    // one moves on to the next segment); the zoom is interpolated in log space.
    const double expected[] = { 1e-5, 1e-5 * std::cbrt(4.0), 4e-5, 4e-5 / std::cbrt(4.0) };
    ASSERT_EQ(zooms.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(zooms[i], expected[i], 1e-6 * expected[i]) << i;
    int views = 0, vectors = 0;
    for (const std::string& m : sender.messages) {
        views += m == "camera";
        vectors += m.starts_with("vector 0 ");
    }
    EXPECT_EQ(views, 4);
    EXPECT_EQ(vectors, 4);
}

TEST_F(PathMovieGl, UnwritableFoldersEndTheRecording)
{
    kvtest::TemporaryWorkingDirectory folder;
    ASSERT_TRUE(folder.isValid());
    // A file where the cube folder belongs.
    std::FILE* f = std::fopen("cubic_movie", "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    int frames = 0;
    record(MOVIE_CUBIC, &frames);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(flightPath().isRecording());
    EXPECT_EQ(screenConfig().viewRotation().w, 1.0);

    settings().makeMovie.baseFileName = "missing/mv_";
    record(MOVIE_PNG, &frames);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(flightPath().isRecording());

    // An AVI that cannot be made, or no compressor chosen, starts nothing.
    settings().makeMovie.type = MOVIE_AVI;
    settings().makeMovie.fileName = "missing/movie.avi";
    EXPECT_FALSE(startMovieRecording(W, H));
    settings().makeMovie.fileName = "movie.avi";
    AviWriter::setDefaultCompressorChooser(
        [](const std::vector<std::string>&, std::string&) { return false; });
    EXPECT_FALSE(startMovieRecording(W, H));
    EXPECT_FALSE(flightPath().isRecording());
}

// While it lives, the view's notices (those of failed saves) are kept here.
class NoticeView : public ShellServices {
public:
    NoticeView() { installShellServices(this); }
    ~NoticeView() override { installShellServices(nullptr); }
    NoticeView(const NoticeView&) = delete;
    NoticeView& operator=(const NoticeView&) = delete;
    void showNotice(const std::string& text) override { notices.push_back(text); }
    std::vector<std::string> notices;
};

// An AVI movie takes the place of the file of its name only when its recording ends whole. One
// whose compressor choice is cancelled, whose start is refused, or that fails on the way leaves the
// old movie byte for byte and no file beside it; a refusal and a failure are reported with their
// reason as every failed save is.
TEST_F(PathMovieGl, AMovieTakesTheNameOfAnOldOneOnlyWhenItEndsWhole)
{
    kvtest::TemporaryWorkingDirectory folder;
    ASSERT_TRUE(folder.isValid());
    NoticeView view;
    const std::string old = "the last movie\n";
    enum class Left { OldMovie, Fifo, NewMovie };
    const struct {
        const char* name;
        bool cancel;
        bool fifo; // a FIFO in place of the old movie
        rlim_t sizeLimit; // 0: none
        int failedFrame; // drawn without a context; -1: none
        bool started;
        Left left;
        const char* reason; // of the report; null: none
    } cases[] = {
        { "compressor choice cancelled", true, false, 0, -1, false, Left::OldMovie, nullptr },
        { "start refused", false, true, 0, -1, false, Left::Fifo,
            "movie.avi cannot be written (not a regular file)" },
        { "a frame failed", false, false, 0, 2, true, Left::OldMovie, nullptr },
        { "a write failed", false, false, 16384, -1, true, Left::OldMovie,
            "movie.avi cannot be written (File too large)" },
        { "whole", false, false, 0, -1, true, Left::NewMovie, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove("movie.avi");
        if (c.fifo)
            ASSERT_EQ(::mkfifo("movie.avi", 0600), 0);
        else
            std::ofstream("movie.avi", std::ios::binary) << old;
        view.notices.clear();
        AviWriter::setDefaultCompressorChooser([&c](const std::vector<std::string>&, std::string& chosen) {
            chosen = "rawvideo";
            return !c.cancel;
        });
        settings().makeMovie.type = MOVIE_AVI;
        flightPath().setKeyframes({ key({ 0, 0, 0 }, 1e-5, 6), key({ 1e-5, 0, 0 }, 2e-5, 6) });
        std::optional<kvtest::FileSizeLimit> limit;
        if (c.sizeLimit != 0) {
            ASSERT_TRUE(limit.emplace(c.sizeLimit).isSet());
        }
        EXPECT_EQ(startMovieRecording(W, H), c.started);
        render(W, H, [&] {
            for (int frames = 0; flightPath().isRecording() && frames < 20; ++frames) {
                if (frames == c.failedFrame)
                    context()->doneCurrent();
                pathFrameServices().takeFrame(W, H);
                makeCurrent();
            }
        });
        limit.reset();
        EXPECT_FALSE(flightPath().isRecording());

        EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList { "movie.avi" })
            << "nothing beside the movie";
        struct stat info { };
        ASSERT_EQ(::lstat("movie.avi", &info), 0);
        switch (c.left) {
        case Left::OldMovie:
            EXPECT_EQ(kvtest::fileBytes("movie.avi"), old) << "the old movie as it was";
            break;
        case Left::Fifo:
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
            break;
        case Left::NewMovie:
            EXPECT_EQ(readAvi("movie.avi").packets, 6);
            break;
        }
        if (c.reason) {
            ASSERT_EQ(view.notices.size(), 1u);
            EXPECT_NE(view.notices[0].find(std::string(c.reason) + "; any file there is unchanged"),
                std::string::npos)
                << view.notices[0];
        } else {
            EXPECT_TRUE(view.notices.empty());
        }
    }
}

TEST_F(PathMovieGl, CubeFacesLookWhereTheirNamesSay)
{
    EXPECT_EQ(cubeFaceFileName("mv_C_", cubeFaces()[4], 'R', 7), "cubic_movie/CTR_R/mv_C__CTR_R_00007.tga");
    kvtest::TemporaryWorkingDirectory folder;
    ASSERT_TRUE(folder.isValid());
    // A cube of coloured walls around the viewer: +x red, -x green, +y blue, -y yellow, +z magenta;
    // the -z wall white above the horizon and grey below it.
    const auto drawWalls = [](double) {
        RenderContext ctx;
        FrameView view;
        renderFrameContext(ctx, Viewpoint(), W, W, view, screenConfig(), viewParameters());
        GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT);
        applyFrustum(ctx.frustum);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        const auto wall = [&](Vector3d centre, Vector3d a, Vector3d b, float r, float g, float bl) {
            glColor3f(r, g, bl);
            glBegin(GL_QUADS);
            for (const auto& [s, t] : { std::pair { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } }) {
                const Vector3d p = ctx.toEyeSpace((centre + a * double(s) + b * double(t)) * 1000.0);
                glVertex3d(p.x, p.y, p.z);
            }
            glEnd();
        };
        const Vector3d X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
        wall(X, Y, Z, 1, 0, 0);
        wall(X * -1.0, Y, Z, 0, 1, 0);
        wall(Y, X, Z, 0, 0, 1);
        wall(Y * -1.0, X, Z, 1, 1, 0);
        wall(Z, X, Y, 1, 0, 1);
        wall(Z * -1.0 + Y * 0.5, X, Y * 0.5, 1, 1, 1);
        wall(Z * -1.0 - Y * 0.5, X, Y * 0.5, 0.5f, 0.5f, 0.5f);
    };
    const Quaterniond before = screenConfig().viewRotation();
    bool ok = false;
    const QImage shown = render(W, W, [&] { ok = captureCubeMovieFrame("cube", 0.0, 3, W, W, drawWalls); });
    ASSERT_TRUE(ok);
    savePng(shown, "path-cube-last-face");
    const struct {
        int face;
        int r, g, b;
    } centres[] = { { 0, 0, 255, 0 }, { 1, 255, 0, 0 }, { 2, 0, 0, 255 }, { 3, 255, 255, 0 },
        { 4, 127, 127, 127 }, { 5, 255, 0, 255 } };
    for (const auto& c : centres) {
        for (const char eye : { 'L', 'R' }) {
            Image image;
            const std::string file = cubeFaceFileName("cube", cubeFaces()[size_t(c.face)], eye, 3);
            ASSERT_TRUE(image.load(file)) << file;
            ASSERT_EQ(image.width(), W);
            EXPECT_NEAR(image.byteAt(W / 2, W / 2, 0), c.r, 1) << file;
            EXPECT_NEAR(image.byteAt(W / 2, W / 2, 1), c.g, 1) << file;
            EXPECT_NEAR(image.byteAt(W / 2, W / 2, 2), c.b, 1) << file;
        }
    }
    // The dome tilt looks 20 degrees down: in the front face the horizon lies in the upper part,
    // white above it (the image's top row) and grey below.
    Image front;
    ASSERT_TRUE(front.load(cubeFaceFileName("cube", cubeFaces()[4], 'L', 3)));
    EXPECT_EQ(front.byteAt(W / 2, W - 1, 0), 255);
    EXPECT_NEAR(front.byteAt(W / 2, W / 2 + 4, 0), 127, 1);
    EXPECT_EQ(screenConfig().viewRotation().w, before.w);
}

TEST_F(PathMovieGl, ThePathAndItsInformation)
{
    drawPasses().remove(&halves);
    registerPathDrawers();
    screenModes().cameraMode = CAMERA_HIPPARCOS;
    const double zoom = 1e-5;
    ASSERT_TRUE(viewParameters().setZoomDistance(zoom));
    // Targets further away than the view's target, seen from a smaller zoom: their cameras lie
    // between the view's camera and the targets.
    Keyframe a = key({ -0.3 * zoom, 0.15 * zoom, -zoom }, zoom / 2, 6);
    Keyframe b = key({ 0.0, -0.1 * zoom, -zoom }, zoom / 2, 6);
    Keyframe c = key({ 0.3 * zoom, 0.15 * zoom, -zoom }, zoom / 2, 6);
    b.type = PATH_CUBIC;
    flightPath().setKeyframes({ a, b, c });
    const auto frame = [&](const char* name) {
        const QImage image = render(320, 240, [&] {
            drawPasses().createResources();
            RenderContext& ctx = frameContext();
            setupFrameView(ctx, 320, 240, currentFrameView());
            clearFrame(320, 240);
            drawScene(ctx);
        });
        savePng(image, name);
        return image;
    };
    const auto count = [](const QImage& image, auto test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += test(QColor(image.pixel(x, y)));
        return n;
    };
    const auto yellow = [](QColor p) { return p.red() > 200 && p.green() > 200 && p.blue() < 60; };
    const auto green = [](QColor p) { return p.red() < 60 && p.green() > 200 && p.blue() < 60; };
    const auto red = [](QColor p) { return p.red() > 200 && p.green() < 60 && p.blue() < 60; };
    const auto info
        = [](QColor p) { return p.green() > 40 && p.green() > p.blue() && p.green() > p.red() + 20; };

    const QImage off = frame("path-off");
    EXPECT_EQ(count(off, yellow) + count(off, green) + count(off, red), 0);
    setPathMode(1);
    const QImage on = frame("path-on");
    EXPECT_GT(count(on, yellow), 100);
    EXPECT_GT(count(on, green), 100);
    // Three keyframe markers of 7 x 7 pixels (and the origin, off screen here).
    EXPECT_GE(count(on, red), 2 * 49);
    // The information overlay: green text in the lower middle.
    const QImage text = on.copy(0, 120, 320, 120);
    EXPECT_GT(count(text, info), 20);
    unregisterPathDrawers();
}

// The information's "Scale = ... L_ref = ..." line is plain text: the label markup would take
// "_r" for a subscript r, so a different subscript size would change the picture. It does not.
TEST_F(PathMovieGl, PathInformationShowsLRefAsWritten)
{
    drawPasses().remove(&halves);
    registerPathDrawers();
    screenModes().cameraMode = CAMERA_HIPPARCOS;
    ASSERT_TRUE(viewParameters().setZoomDistance(1e-5));
    flightPath().setKeyframes({ key({ 0.0, 0.0, -1e-5 }, 5e-6, 6) });
    setPathMode(1);
    ASSERT_NE(pathInfoLines()[3].find("L_ref = "), std::string::npos);
    TextRenderer& font = TextRenderer::instance();
    const auto frame = [&](float subscript, const char* name) {
        font.setSubscriptScale(subscript);
        const QImage image = render(480, 240, [&] {
            drawPasses().createResources();
            RenderContext& ctx = frameContext();
            setupFrameView(ctx, 480, 240, currentFrameView());
            clearFrame(480, 240);
            drawScene(ctx);
        });
        savePng(image, name);
        return image;
    };
    const QImage small = frame(0.6f, "path-info-lref");
    const QImage large = frame(2.0f, "path-info-lref-large-subscript");
    font.setSubscriptScale(0.6f);
    EXPECT_TRUE(small == large) << "the line is drawn without markup";
    int lit = 0;
    for (int y = 120; y < 240; ++y)
        for (int x = 0; x < 480; ++x)
            lit += QColor(small.pixel(x, y)).green() > 60;
    EXPECT_GT(lit, 100) << "the information is drawn";
    unregisterPathDrawers();
}

} // namespace
