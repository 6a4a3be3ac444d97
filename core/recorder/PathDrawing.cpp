/*
 * Draws the recorder's flight path into the scene and its text overlay, each through a drawer
 * object whose draw does nothing unless path mode is on. The path drawer samples the interpolated
 * view at every path frame into world-space arrays, cached until the path revision or screen
 * geometry changes. On each call it converts those arrays to eye-relative float vertices and draws
 * lines and points from client arrays. The info drawer formats either the selected keyframe, or
 * the live view while the working slot is selected or playback runs, into lines drawn as centred
 * overlay text.
 */
#include <core/recorder/PathDrawing.h>

#include <core/model/PathPlayback.h>
#include <core/model/ScreenConfig.h>
#include <core/overlays/InfoOverlays.h>
#include <core/recorder/FlightPath.h>
#include <core/recorder/PathMovie.h>
#include <core/render/TextLine.h>
#include <foundation/FormatString.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

// The sampled path: world positions of every path frame, rebuilt only when the keyframes or the
// screen geometry change; the eye-relative vertices are refilled each frame into kept arrays.
class PathDrawer final : public Drawer {
public:
    void draw(const RenderContext& ctx) override
    {
        if (!pathPlaybackState().pathMode)
            return;
        // Goes through the free function, so the single static drawer and its sample cache do the
        // work.
        drawPath(ctx);
    }

    void drawNow(const RenderContext& ctx)
    {
        const FlightPath& recorder = flightPath();
        // One keyframe gives no segment to sample, so nothing is drawn below two.
        if (recorder.count() < 2)
            return;
        sample(recorder);
        const Vector3d& eye = ctx.eyePosition();
        // Refilled on every call because the eye can move even when the cached samples do not.
        toEye(m_targets, eye, m_targetVertices);
        toEye(m_cameras, eye, m_cameraVertices);
        toEye(m_keyCameras, eye, m_keyVertices);
        toEye(m_frameCameras, eye, m_frameVertices);

        // The scopes restore the enable, colour, line, point and blend state and the client
        // vertex-array state when the method returns.
        GlAttribScope attrib(
            GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_COLOR_BUFFER_BIT);
        GlClientAttribScope client(GL_CLIENT_VERTEX_ARRAY_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glLineWidth(1.0f);
        glEnableClientState(GL_VERTEX_ARRAY);
        // Lines come first and points over them: the yellow target strip and points, the green
        // camera strip, the in-between camera points at 5 pixels, then the red keyframe cameras at
        // 7 pixels, drawn last so they stay on top.
        drawArray(m_targetVertices, GL_LINE_STRIP, 1.0f, 1.0f, 0.0f, 0.0f);
        drawArray(m_cameraVertices, GL_LINE_STRIP, 0.0f, 1.0f, 0.0f, 0.0f);
        drawArray(m_targetVertices, GL_POINTS, 1.0f, 1.0f, 0.0f, 5.0f);
        drawArray(m_frameVertices, GL_POINTS, 0.0f, 1.0f, 0.0f, 5.0f);
        drawArray(m_keyVertices, GL_POINTS, 1.0f, 0.0f, 0.0f, 7.0f);
        glDisableClientState(GL_VERTEX_ARRAY);
        // The origin.
        glPointSize(5.0f);
        glColor3f(1.0f, 0.0f, 0.0f);
        glBegin(GL_POINTS);
        // The world origin in the same eye-relative frame as the arrays, so its position is minus
        // the eye.
        glVertex3d(-eye.x, -eye.y, -eye.z);
        glEnd();
    }

private:
    void sample(const FlightPath& recorder)
    {
        const ScreenGeometry& g = screenConfig().geometry();
        // The cache key is the path revision plus the two geometry values the splines are built
        // from; a change in any of them resamples everything.
        if (m_built && m_revision == recorder.revision() && m_screenW == g.screenW && m_objZ == g.objZ)
            return;
        m_built = true;
        m_revision = recorder.revision();
        m_screenW = g.screenW;
        m_objZ = g.objZ;
        m_targets.clear();
        m_cameras.clear();
        m_keyCameras.clear();
        m_frameCameras.clear();
        // A copy, since buildSplines changes the path and the shared recorder is only read here.
        FlightPath path = recorder;
        path.buildSplines(g);
        // Each segment adds its interval's frames, starting at its keyframe; the last keyframe
        // begins no segment and adds no sample of its own.
        for (int segment = 0; segment + 1 < path.count(); ++segment) {
            const Keyframe& k = path.keyframe(segment);
            for (int f = 0; f < k.interval; ++f) {
                const Keyframe v = path.interpolateView(double(k.startTime + f), g);
                m_targets.push_back(v.target);
                m_cameras.push_back(v.camera);
                // Only even frames get a camera marker: with an interval of 5, f = 0 goes to the
                // keyframe list, f = 2 and 4 go to the frame list, and 1 and 3 go to neither.
                if (f % 2 == 0)
                    (f == 0 ? m_keyCameras : m_frameCameras).push_back(v.camera);
            }
        }
    }

    static void toEye(const std::vector<Vector3d>& world, const Vector3d& eye, std::vector<float>& out)
    {
        out.resize(world.size() * 3);
        for (size_t i = 0; i < world.size(); ++i) {
            // The subtraction is done in double before narrowing to float, which keeps detail near
            // the eye when world coordinates are large.
            out[3 * i] = float(world[i].x - eye.x);
            out[3 * i + 1] = float(world[i].y - eye.y);
            out[3 * i + 2] = float(world[i].z - eye.z);
        }
    }

    static void drawArray(
        const std::vector<float>& v, GLenum mode, float r, float g, float b, float pointSize)
    {
        if (v.empty())
            return;
        // A point size of zero keeps the current size, which is what the line strips pass.
        if (pointSize > 0.0f)
            glPointSize(pointSize);
        glColor3f(r, g, b);
        glVertexPointer(3, GL_FLOAT, 0, v.data());
        // Three floats per vertex, so the vertex count is a third of the array length.
        glDrawArrays(mode, 0, GLsizei(v.size() / 3));
    }

    bool m_built = false;
    uint64_t m_revision = 0;
    float m_screenW = 0.0f;
    float m_objZ = 0.0f;
    std::vector<Vector3d> m_targets, m_cameras, m_keyCameras, m_frameCameras;
    std::vector<float> m_targetVertices, m_cameraVertices, m_keyVertices, m_frameVertices;
};

class PathInfoDrawer final : public Drawer {
public:
    void draw(const RenderContext&) override
    {
        if (pathPlaybackState().pathMode)
            drawPathInfo();
    }
};

PathDrawer& pathDrawer()
{
    // One instance for the whole run, so the sample cache survives between frames.
    static PathDrawer drawer;
    return drawer;
}

PathInfoDrawer& pathInfoDrawer()
{
    static PathInfoDrawer drawer;
    return drawer;
}

} // namespace

// The registry's draw only reaches here in path mode; a direct call does not check it.
void drawPath(const RenderContext& ctx)
{
    pathDrawer().drawNow(ctx);
}

std::vector<std::string> pathInfoLines()
{
    const FlightPath& r = flightPath();
    if (r.count() == 0)
        return { "No Frames" };
    // While the working slot is selected or playback runs, the live view is shown with the working
    // interval, type and fix, since no stored keyframe holds them. Otherwise the selected keyframe
    // is shown as stored.
    const bool current = r.workingSlotSelected() || r.isPlaying();
    Keyframe shown = current ? currentPathView() : r.keyframe(r.selected());
    if (current) {
        shown.interval = r.workingInterval();
        shown.type = r.workingType();
        shown.fix = r.workingFix();
    }
    // The interval line gives the shown value and, in brackets, the working interval; the two
    // differ when a stored keyframe is shown.
    std::vector<std::string> lines {
        formatString("Current frame = %d   Frames = %d", r.selected(), r.count()),
        formatString("Target Pos = %.2le %.2le %.2le", shown.target.x, shown.target.y, shown.target.z),
        formatString("Orientation = %.2le %.2le %.2le %.2le", shown.orientation.w, shown.orientation.x,
            shown.orientation.y, shown.orientation.z),
        formatString("Scale = %le pc   L_ref = %le", double(shown.zoom), double(shown.starBrightness)),
        formatString("Interval to next frame = %d [%d]", shown.interval, r.workingInterval()),
        formatString("Type = %s", interpolationTypeName(shown.type)),
        formatString("Fix = %s", fixModeName(shown.fix)),
    };
    // The play line appears only during playback, giving the segment, the frame within it and the
    // segment's frame count.
    if (r.isPlaying())
        lines.push_back(
            formatString("Play Frame = %d - %d/%d", r.playSegment(), r.playFrame(), r.segmentFrameCount()));
    return lines;
}

void drawPathInfo()
{
    const std::vector<std::string> lines = pathInfoLines();
    OverlayTextScope scope;
    // Text is scaled up six times and moved down four units before the first line.
    glScalef(6.0f, 6.0f, 6.0f);
    glTranslatef(0.0f, -4.0f, 0.0f);
    const bool working = flightPath().count() > 0 && flightPath().workingSlotSelected();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only the first line, with the frame counts, takes the blue colour, and only while the
        // working slot is selected; the count check keeps an empty path green.
        if (i == 0 && working)
            glColor4f(0.4f, 0.6f, 0.9f, 0.6f);
        else
            glColor4f(0.4f, 0.9f, 0.4f, 0.6f);
        // The lines are plain text: "L_ref" is shown as it is written, not as L with a subscript.
        drawPlainTextLine(lines[i], TEXT_LINE_CENTERED, true);
    }
}

void registerPathDrawers()
{
    // The path joins the near space pass and the overlay its own pass; unregistering removes both
    // by pointer.
    drawPasses().add(DrawPass::SpaceNear, &pathDrawer());
    drawPasses().add(DrawPass::PathInfo, &pathInfoDrawer());
}

void unregisterPathDrawers()
{
    drawPasses().remove(&pathDrawer());
    drawPasses().remove(&pathInfoDrawer());
}
