/*
 * Connects the flight-path recorder to the scene. Editing commands turn the current view into
 * keyframes and back, and playback hands interpolated views to the frame countdown. A recording
 * writes one movie frame per drawn frame: renderPathFrame draws into one lazily made offscreen
 * framebuffer, which is read back and saved as an AVI frame, numbered TGA or PNG files, six stereo
 * views or cube faces, by the type fixed at start. The shared MovieOutput holds the writer,
 * bitmap, image and buffer from startMovieRecording until endRecording releases them. takeFrame is
 * the frame loop's entry and gives recording precedence over playback.
 */
#include <core/recorder/PathMovie.h>

#include <core/frame/FrameDrawing.h>
#include <core/host/ConsoleLine.h>
#include <core/host/TranslatedText.h>
#include <core/model/DisplayOptions.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneRedraw.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/recorder/CubeCapture.h>
#include <core/render/RenderContext.h>
#include <foundation/AviWriter.h>
#include <foundation/DibBitmap.h>
#include <foundation/Image.h>
#include <foundation/gl/GlHelpers.h>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// What a recording owns: the AVI writer and its frame bitmap, the read-back image and the
// offscreen buffer (made with the first frame, when the view's context is current).
struct MovieOutput {
    // Set from the settings at start; only values from MOVIE_AVI to MOVIE_CUBIC are accepted.
    int type = MOVIE_AVI;
    // The movie size chosen at start; the offscreen buffer, the read-back and every saved frame
    // use it.
    int width = 0;
    int height = 0;
    std::string baseName;
    std::string fileName; // of the AVI
    std::unique_ptr<AviWriter> avi;
    DibBitmap dib;
    Image image;
    std::unique_ptr<QOpenGLFramebufferObject> buffer;

    // The AVI takes its file name when the movie ended whole (its path played to the end, or a
    // stop); one that did not is given up, and a file of that name stays as it was.
    void release(bool whole)
    {
        // A close failure of a whole movie is reported; a given-up movie is dropped without a
        // close.
        if (avi && whole && !avi->close())
            reportFailedMovieWrite(fileName, avi->fileError());
        avi.reset();
        dib.freeSection();
        image.release();
        // The buffer's GL names go only while a context is current.
        if (buffer && QOpenGLContext::currentContext())
            buffer.reset();
        else
            (void)buffer.release();
    }
};

MovieOutput& movie()
{
    // The single recording's state, shared by every function in this file.
    static MovieOutput output;
    return output;
}

bool pathModeOn()
{
    return pathPlaybackState().pathMode != 0;
}

bool edited(bool done)
{
    // The redraw is requested whether or not the command did anything; the result is passed
    // through unchanged.
    requestSceneRedraw();
    return done;
}

// Ends the recording: whole without a reason, given up with one.
void endRecording(const char* why)
{
    if (why)
        std::fprintf(stderr, "Movie: %s; the recording ends\n", why);
    // Recording stops before the outputs are released, so no later frame tries to write into them.
    flightPath().stopRecording();
    movie().release(why == nullptr);
}

// Renders the path frame at t into the bound buffer, reads it back and saves it.
bool renderAndSave(double t, const std::string& file, bool png)
{
    MovieOutput& out = movie();
    renderPathFrame(t, out.width, out.height);
    // A read-back failure is not reported here; the caller ends the recording with a reason.
    if (!readFramebufferRect(out.image, 0, 0, out.width, out.height))
        return false;
    const bool saved = png ? out.image.savePng(file) : out.image.saveTga(file);
    // errno is taken as the reason for the failed save.
    if (!saved)
        reportFailedMovieWrite(file, errno);
    return saved;
}

bool writeFrameOfType(MovieOutput& out, double t, int64_t frame)
{
    ScreenConfig& screen = screenConfig();
    switch (out.type) {
    case MOVIE_AVI: {
        renderPathFrame(t, out.width, out.height);
        // The image is converted into the bitmap layout the AVI writer takes, then written with
        // the movie frame number.
        if (!readFramebufferRect(out.image, 0, 0, out.width, out.height)
            || !copyImageToDib(out.image, out.dib))
            return false;
        return out.avi && out.avi->writeFrame(long(frame), out.dib.bits());
    }
    case MOVIE_TARGA:
    case MOVIE_PNG: {
        const bool png = out.type == MOVIE_PNG;
        return renderAndSave(t, movieFrameFileName(out.baseName, frame, png ? "png" : "tga"), png);
    }
    case MOVIE_TARGA6:
    case MOVIE_PNG6: {
        const bool png = out.type == MOVIE_PNG6;
        // The screen pose and eye offset are saved so the six renders can change them and the view
        // comes back as it was.
        const Quaterniond orientation = screen.screenOrientation();
        const Vector3d position = screen.screenPosition();
        const float e = screen.eyeOffsetX();
        bool ok = true;
        static constexpr struct {
            double angle;
            char letter;
        } directions[] = { { -45.0, 'L' }, { 0.0, 'C' }, { 45.0, 'R' } };
        // Three screen angles times two eyes give six images per movie frame; for base "m",
        // direction C, the left eye, frame 7 and PNG, the file is m_CL_00007.png.
        for (const auto& d : directions) {
            for (const char eye : { 'L', 'R' }) {
                // After a failure the remaining renders are skipped, but the pose below is still
                // restored.
                if (!ok)
                    break;
                screen.setScreenAngle(d.angle, 0.0);
                // The eye offset keeps its size and takes its sign from the eye, negative for the
                // left.
                screen.setEyeOffsetX(eye == 'L' ? -std::abs(e) : std::abs(e));
                ok = renderAndSave(
                    t, stereoFrameFileName(out.baseName, d.letter, eye, frame, png ? "png" : "tga"), png);
            }
        }
        screen.setScreenPose(orientation, position);
        screen.setEyeOffsetX(e);
        return ok;
    }
    case MOVIE_CUBIC:
        // The cube capture renders each face through this callback at the requested time.
        return captureCubeMovieFrame(out.baseName, t, frame, out.width, out.height,
            [&](double time) { renderPathFrame(time, out.width, out.height); });
    default:
        return false;
    }
}

} // namespace

Keyframe currentPathView()
{
    // Only the view fields are filled; interval, type and fix keep their defaults.
    Keyframe k;
    k.target = currentFrameView().lookPosition;
    k.camera = viewpoint().position();
    k.orientation = viewpoint().orientation();
    k.zoom = float(viewParameters().zoom());
    k.starBrightness = sceneServices().stars->brightness();
    return k;
}

void applyPathView(const Keyframe& view)
{
    setFreeTargetPosition(view.target.x, view.target.y, view.target.z);
    viewpoint().setOrientation(view.orientation);
    setStarBrightness(view.starBrightness);
    setZoom(view.zoom);
    // Called last, after every part of the view has been set.
    mirrorView();
}

bool storeKeyframe()
{
    if (!pathModeOn())
        return false;
    bool applyNext = false;
    FlightPath& r = flightPath();
    // Storing may ask for the next keyframe's view to be applied; that happens after the store so
    // the view matches the new selection.
    const bool done = r.store(currentPathView(), &applyNext);
    if (applyNext)
        applyPathView(r.keyframe(r.selected()));
    return edited(done);
}

bool insertKeyframe()
{
    return pathModeOn() && edited(flightPath().insert(currentPathView()));
}

bool deleteKeyframe()
{
    return pathModeOn() && edited(flightPath().remove());
}

bool selectKeyframe(int k)
{
    return pathModeOn() && edited(flightPath().select(k));
}

bool applyCurrentKeyframe()
{
    if (!pathModeOn())
        return false;
    const FlightPath& r = flightPath();
    // The working slot of an empty list holds no view yet.
    if (r.count() == 0)
        return edited(false);
    applyPathView(r.keyframe(r.selected()));
    return edited(true);
}

bool changePathInterval(int delta)
{
    return pathModeOn() && edited(flightPath().changeInterval(delta));
}

bool cycleInterpolationType()
{
    if (!pathModeOn())
        return false;
    flightPath().cycleType();
    return edited(true);
}

bool clearPath()
{
    if (!pathModeOn())
        return false;
    flightPath().clear();
    return edited(true);
}

bool readPath(const std::string& fileName)
{
    double jd = 0.0;
    std::string error;
    if (!flightPath().readFile(fileName, jd, error)) {
        // The failure text comes from readFile; the path keeps its keyframes.
        std::fprintf(stderr, "Path: %s %s; the path is unchanged\n", fileName.c_str(), error.c_str());
        return false;
    }
    setPendingTime(jd);
    requestSceneRedraw();
    return true;
}

bool writePath(const std::string& fileName)
{
    const FlightPath& r = flightPath();
    // An empty path writes nothing and reports nothing.
    if (r.count() == 0)
        return false;
    if (!r.writeFile(fileName, simulationTime())) {
        reportFailedWrite(fileName, errno, translatedText("Message", "The flight path could not be saved."));
        return false;
    }
    return true;
}

bool startPathPlayback()
{
    FlightPath& r = flightPath();
    if (!r.startPlayback(screenConfig().geometry()))
        return false;
    // While playing, countdown mode 6 runs to the segment's last frame index. When the start
    // leaves no playback running, the view at time 0 is shown instead.
    if (r.isPlaying())
        setFrameCountdown(6, r.segmentFrameCount() - 1, 1);
    else
        applyPathView(r.interpolateView(0.0, screenConfig().geometry()));
    requestSceneRedraw();
    return true;
}

void stopPathPlayback()
{
    flightPath().stopPlayback();
    // Only a countdown in the playback mode is cleared, so any other countdown is left alone.
    if (frameCountdown().mode == 6)
        setFrameCountdown(0, 0, 1);
}

bool startMovieRecording(int width, int height)
{
    FlightPath& r = flightPath();
    // A running recording is ended whole first, even when the new one is then refused.
    if (r.isRecording())
        endRecording(nullptr);
    MovieOutput& out = movie();
    const Settings::MakeMovie& s = settings().makeMovie;
    if (r.count() == 0 || width <= 0 || height <= 0)
        return false;
    out.type = s.type;
    out.width = width;
    out.height = height;
    out.baseName = s.baseFileName;
    out.fileName = s.fileName;
    // An unknown type is refused before any file is opened.
    if (out.type < MOVIE_AVI || out.type > MOVIE_CUBIC) {
        std::fprintf(stderr, "Movie: unknown movie type %d\n", out.type);
        return false;
    }
    if (out.type == MOVIE_AVI) {
        // One writer per recording: the compressor is chosen afresh.
        out.avi = std::make_unique<AviWriter>();
        // The chain stops at the first failing step; the bitmap, file, stream, compressor choice
        // and format must all succeed.
        const bool opened = out.dib.create(width, height, 24) && out.avi->open(s.fileName.c_str())
            && out.avi->createVideoStream(width, height, 1, 30) && out.avi->chooseCompression()
            && out.avi->setFormat(out.dib.header());
        if (!opened) {
            // Only a file-level error is reported with its code; every failure prints that the
            // movie did not start.
            if (out.avi->fileError() != 0)
                reportFailedMovieWrite(s.fileName, out.avi->fileError());
            std::fprintf(stderr, "Movie: %s is not started\n", s.fileName.c_str());
            out.release(false);
            return false;
        }
    }
    // When the recorder refuses to start, an opened AVI is dropped without a close.
    if (!r.startRecording(screenConfig().geometry())) {
        out.release(false);
        return false;
    }
    requestSceneRedraw();
    return true;
}

void stopMovieRecording()
{
    if (flightPath().isRecording())
        endRecording(nullptr);
}

void renderPathFrame(double t, int width, int height)
{
    // The view is applied through the mirrored setters before the frame view is set up from it.
    applyPathView(flightPath().interpolateView(t, screenConfig().geometry()));
    RenderContext& ctx = frameContext();
    setupFrameView(ctx, width, height, currentFrameView());
    clearFrame(width, height);
    drawScene(ctx);
}

bool writeMovieFrame()
{
    FlightPath& r = flightPath();
    MovieOutput& out = movie();
    if (!r.isRecording())
        return false;
    // With no current context nothing can be drawn, so the recording ends given up.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        endRecording("no drawing context");
        return false;
    }
    // The framebuffer the view draws into (a new buffer object is left bound when it is made).
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    GLint previous = 0;
    // The binding and viewport read here are restored after the frame, so the view's own
    // framebuffer is left as it was.
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The buffer is made once per recording at the movie size and then reused; release clears it.
    if (!out.buffer) {
        out.buffer = std::make_unique<QOpenGLFramebufferObject>(
            out.width, out.height, QOpenGLFramebufferObject::CombinedDepthStencil);
        // Qt's own record of the bound buffer goes back to the context's default.
        out.buffer->release();
        if (!out.buffer->isValid()) {
            gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
            endRecording("the offscreen buffer cannot be made");
            return false;
        }
    }
    GLint viewport[4];
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport is set to the movie size for rendering into the buffer.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, out.buffer->handle());
    glViewport(0, 0, out.width, out.height);
    const bool written = writeFrameOfType(out, r.recordingTime(), r.movieFrame());
    // The last drawn image is shown in the view.
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, out.buffer->handle());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previous));
    // The buffer is scaled into the view's viewport with linear filtering, so the view shows each
    // frame whatever its size.
    gl->glBlitFramebuffer(0, 0, out.width, out.height, viewport[0], viewport[1], viewport[0] + viewport[2],
        viewport[1] + viewport[3], GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // The blit and restore happen before this check, so the view's state is restored even when the
    // frame failed.
    if (!written) {
        if (out.avi && out.avi->fileError() != 0)
            reportFailedMovieWrite(out.fileName, out.avi->fileError());
        endRecording("a frame cannot be written");
        return false;
    }
    // When no frame is left, the recording ends whole and the AVI takes its file name.
    if (!r.advanceRecording())
        endRecording(nullptr);
    return true;
}

std::string movieFrameFileName(const std::string& baseName, int64_t frame, const char* extension)
{
    char name[48];
    // Frame 7 gives "00007.tga", while 123456 keeps all six digits, since the width is a minimum.
    std::snprintf(name, sizeof name, "%05" PRId64 ".%s", frame, extension);
    return baseName + name;
}

std::string stereoFrameFileName(
    const std::string& baseName, char direction, char eye, int64_t frame, const char* extension)
{
    char name[48];
    std::snprintf(name, sizeof name, "_%c%c_%05" PRId64 ".%s", direction, eye, frame, extension);
    return baseName + name;
}

int PathFrameServices::segmentFrameCount() const
{
    // The three segment calls forward to the shared path.
    return flightPath().segmentFrameCount();
}

void PathFrameServices::setFrameIndex(int index)
{
    flightPath().setFrameIndex(index);
}

bool PathFrameServices::nextSegment()
{
    return flightPath().nextSegment();
}

bool PathFrameServices::takeFrame(int width, int height)
{
    FlightPath& r = flightPath();
    // Recording takes precedence over playback.
    if (r.isRecording()) {
        // Each drawn frame writes one movie frame: the next one is asked for at once.
        if (writeMovieFrame() && r.isRecording())
            requestSceneRedraw();
        // A failed write has already ended the recording, so no redraw is requested then; the
        // result is true either way, telling the caller the frame was taken.
        return true;
    }
    if (r.isPlaying()) {
        renderPathFrame(r.playbackTime(), width, height);
        return true;
    }
    // False when the recorder has nothing to draw.
    return false;
}

PathFrameServices& pathFrameServices()
{
    static PathFrameServices services;
    return services;
}
