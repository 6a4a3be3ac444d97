// The Renderer container against a real OpenGL context: its smoothing flags reach OpenGL through
// the core's paint at the next frame, render() asked for during a paint draws nothing, and setup()
// from a script acts only on the view's context. The frames are written to the test output folder.
#include <core/frame/Core.h>
#include <core/frame/ProcessState.h>
#include <core/host/Script.h>
#include <core/host/ShellServices.h>
#include <core/render/DrawPasses.h>
#include <foundation/gl/GlScopes.h>
#include <scripting/Renderer.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <tests/support/GlFixture.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <functional>
#include <vector>

#include <GL/gl.h>

namespace {

constexpr int side = 64;

// The frame the core paints: a white diagonal line, blended, drawn in the planetarium pass (the
// camera mode the scene starts in) with the state it changes restored, and what was enabled
// meanwhile.
class LineFrame : public Drawer {
public:
    bool lineSmooth = false;
    std::function<void()> duringPaint;
    void draw(const RenderContext&) override
    {
        lineSmooth = glIsEnabled(GL_LINE_SMOOTH);
        {
            GlAttribScope state(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
            GlMatrixScope projection(GL_PROJECTION);
            GlMatrixScope modelview(GL_MODELVIEW);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor3f(1, 1, 1);
            glLineWidth(3);
            glBegin(GL_LINES);
            glVertex2f(-0.9f, -0.7f);
            glVertex2f(0.9f, 0.6f);
            glEnd();
        }
        if (duringPaint)
            duringPaint();
    }
};

// The view: renderNow paints one frame through the core into the fixture's context.
class FixtureView : public ShellServices {
public:
    std::function<void()> paint;
    QOpenGLContext* viewContext = nullptr;
    bool painting = false;
    int renders = 0;
    void renderNow() override
    {
        ++renders;
        painting = true;
        paint();
        painting = false;
    }
    bool isPainting() const override { return painting; }
    bool isContextCurrent() const override { return QOpenGLContext::currentContext() == viewContext; }
};

// Pixels that are neither black nor full white: the soft edges of a smoothed line.
int partialPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int red = qRed(image.pixel(x, y));
            if (red > 20 && red < 235)
                ++count;
        }
    }
    return count;
}

class RendererGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        Script::shutdown();
        resetProcessState();
        drawPasses().add(DrawPass::Planetarium, &frame);
        installShellServices(&view);
        static auto* kept = new std::vector<void*>; // the program never frees these either
        kept->push_back(vln::Renderer::instance());
        kept->push_back(new vln::StateManager());
        registerScriptingToLua();
        view.viewContext = context();
        view.paint = [this] { image = render(side, side, [this] { paintFrame(); }); };
    }
    void TearDown() override
    {
        Script::shutdown();
        resetProcessState();
    }
    void paintFrame()
    {
        core.resize(side, side);
        core.paint();
    }
    bool eval(const std::string& chunk) { return Script::instance()->eval(chunk).empty(); }

    Core core;
    LineFrame frame;
    FixtureView view;
    QImage image;
};

TEST_F(RendererGl, LineSmoothingReachesOpenGlAtTheNextFrame)
{
    ASSERT_TRUE(eval("Renderer.lineSmooth = false"));
    view.renderNow();
    EXPECT_FALSE(frame.lineSmooth);
    savePng(image, QStringLiteral("renderer-line-rough"));
    EXPECT_EQ(partialPixels(image), 0);

    ASSERT_TRUE(eval("Renderer.lineSmooth = true"));
    view.renderNow();
    EXPECT_TRUE(frame.lineSmooth);
    savePng(image, QStringLiteral("renderer-line-smooth"));
    EXPECT_GT(partialPixels(image), 20);
    // The paint leaves the context as it found it.
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(RendererGl, RenderDuringAPaintDrawsNothingButCounts)
{
    int nestedRenders = -1;
    frame.duringPaint = [this, &nestedRenders] {
        frame.duringPaint = nullptr;
        const int before = view.renders;
        EXPECT_TRUE(eval("Renderer:render()"));
        nestedRenders = view.renders - before;
    };
    ASSERT_TRUE(eval("Renderer:resetFrame() Renderer:render()"));
    EXPECT_EQ(view.renders, 1);
    EXPECT_EQ(nestedRenders, 0);
    EXPECT_EQ(vln::Renderer::instance()->getFrame(), 2);
    EXPECT_GT(partialPixels(image), 0) << "the outer frame was drawn (a smoothed line)";
}

TEST_F(RendererGl, SetupFromAScriptActsOnlyOnTheViewsContext)
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext other;
    ASSERT_TRUE(other.create());
    ASSERT_TRUE(other.makeCurrent(&surface));
    ASSERT_TRUE(eval("Renderer.pointSmooth = true Renderer:setup()"));
    EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH)) << "another context is left alone";
    other.doneCurrent();

    makeCurrent();
    // The settings hold for the view's context until they change: kept from the next tests.
    kvtest::KeptGlState kept;
    glDisable(GL_POINT_SMOOTH);
    ASSERT_TRUE(eval("Renderer:setup()"));
    EXPECT_TRUE(glIsEnabled(GL_POINT_SMOOTH));
    ASSERT_TRUE(eval("Renderer.pointSmooth = false Renderer:setup()"));
    EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
}

} // namespace
