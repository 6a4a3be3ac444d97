// The frame's phases and the order of the draw passes: a recording drawer in every pass sees the
// pending time applied before anything is drawn (unless the movie writer or path playback takes the
// frame), the passes of the camera mode in order, and nothing after the overlays but the zoom
// buttons. Drawers make their GL resources once and let them go at shutdown.
#include "tests/core/SceneTestSupport.h"
#include "tests/support/GlFixture.h"

#include <core/frame/Core.h>
#include <core/frame/FrameRate.h>
#include <core/frame/ProcessState.h>
#include <core/host/StartupSteps.h>
#include <core/registries/PickRegistry.h>
#include <core/render/DrawPasses.h>
#include <foundation/gl/GlObjects.h>

#include <functional>

namespace {

using Strings = std::vector<std::string>;

// Every fake service and drawer appends to this one list; paint() clears it and returns it, so a
// frame's events, in order, compare with a single EXPECT_EQ.
Strings journal;

class JournalBodies : public BodyServices {
public:
    // Logs each scene-time call with its Julian day. "forced" marks the start-up's call, which the
    // start-up test expects between the registries step and the containers step.
    void setSceneTime(double jd, bool force) override
    {
        journal.push_back("time " + num(jd) + (force ? " forced" : ""));
    }
};

class JournalPath : public PathServices {
public:
    bool takes = false;
    // When takes is set, the path claims the frame and logs "taken". The frame then draws only the
    // zoom buttons, still at JD 0, because the pending time is not applied.
    bool takeFrame(int, int) override
    {
        if (takes)
            journal.push_back("taken");
        return takes;
    }
};

class OpenMedia : public MediaServices {
public:
    bool open = false;
    // Setting open makes a frame draw nothing, so the movie case expects an empty journal.
    bool isMediaOpen() const override { return open; }
};

// Writes its pass, the time it sees and the near-pass flag of the 3-D passes.
class RecordingDrawer : public Drawer {
public:
    explicit RecordingDrawer(DrawPass pass)
        : m_pass(pass)
    {
    }
    void draw(const RenderContext& ctx) override
    {
        std::string entry = drawPassName(m_pass);
        // The comparison relies on the 3-D passes being numbered first, up to Planetarium; later
        // passes log no flag, as in "FrameRate at 2".
        if (m_pass <= DrawPass::Planetarium)
            entry += ctx.nearPass ? " near" : " far";
        journal.push_back(entry + " at " + num(ctx.jd));
    }

private:
    DrawPass m_pass;
};

class DrawPassesTest : public kvtest::GlFixture {
public:
    // The first test calls SetUp again on the same fixture for each case. So this resets
    // everything a case needs: the fakes go back to their defaults, and one recording drawer is
    // registered for each pass, in pass order.
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        journal.clear();
        media = OpenMedia();
        path = JournalPath();
        drawers.clear();
        // The services are given by position: bodies, media, path and frame fill the second,
        // sixth, seventh and eighth slots, and the other services stay null.
        setSceneServices({ nullptr, &bodies, nullptr, nullptr, nullptr, &media, &path, &frame });
        for (int p = 0; p < DrawPassCount; ++p) {
            drawers.emplace_back(std::make_unique<RecordingDrawer>(DrawPass(p)));
            drawPasses().add(DrawPass(p), drawers.back().get());
        }
    }
    void TearDown() override { resetProcessState(); }

    // Sizes the core to the 64 x 48 render, paints one frame and returns only what that frame
    // logged.
    Strings paint()
    {
        journal.clear();
        render(64, 48, [this] {
            core.resize(64, 48);
            core.paint();
        });
        return journal;
    }

    JournalBodies bodies;
    OpenMedia media;
    JournalPath path;
    FrameServices frame;
    std::vector<std::unique_ptr<RecordingDrawer>> drawers;
    Core core;
};

TEST_F(DrawPassesTest, TimeFirstThenThePassesOfTheCameraModeThenTheOverlaysAndTheZoomButtonsLast)
{
    const Strings overlays = { "FrameRate at 2", "DateTime at 2", "ApplicationTitle at 2", "VersionInfo at 2",
        "DebugInfo at 2", "InfoPanel at 2", "PathInfo at 2", "NetworkWait at 2", "Help at 2",
        "ScreenModeOverlay at 2", "Subtitle at 2", "ScreenMenu at 2", "SelectionPanel at 2", "Fade at 2" };
    // Builds an expected journal: the case's leading entries, then the fourteen overlays in their
    // fixed order, then the trailing entries.
    const auto with = [&](Strings first, Strings last) {
        first.insert(first.end(), overlays.begin(), overlays.end());
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    const struct {
        const char* name;
        std::function<void(DrawPassesTest&)> setUp;
        Strings drawn;
    } cases[] = {
        { "space", [](DrawPassesTest&) { screenModes().cameraMode = CAMERA_HIPPARCOS; },
            with({ "time 2", "SpaceFar far at 2", "SpaceNear near at 2" }, { "ZoomButtons at 2" }) },
        { "ground", [](DrawPassesTest&) {},
            with({ "time 2", "Planetarium near at 2" }, { "ZoomButtons at 2" }) },
        { "path playback takes the frame: the time waits", [](DrawPassesTest& t) { t.path.takes = true; },
            { "taken", "ZoomButtons at 0" } },
        { "another eye of a restricted screen: only the zoom buttons",
            [](DrawPassesTest&) { displayOptions().eyeRestriction = true; },
            { "time 2", "ZoomButtons at 2" } },
        { "a movie is open: nothing but the clearing", [](DrawPassesTest& t) { t.media.open = true; }, {} },
    };
    // Each case runs its own SetUp and TearDown, so its camera mode, eye restriction, path or
    // media does not carry into the next. setJD(2.0) leaves a pending time, which a drawn frame
    // applies as "time 2".
    for (const auto& c : cases) {
        SetUp();
        setJD(2.0);
        c.setUp(*this);
        EXPECT_EQ(paint(), c.drawn) << c.name;
        EXPECT_EQ(frameRateRecord().next, 1) << c.name << ": the frame rate is sampled in every case";
        // The time stays pending exactly when the frame did not apply it: in the path case the
        // journal starts with "taken", and in the movie case it is empty.
        EXPECT_EQ(hasPendingTime(), c.drawn.empty() || c.drawn.front() != "time 2") << c.name;
        TearDown();
    }
}

// A drawer that owns a texture.
class TextureDrawer : public Drawer {
public:
    // made counts createResources calls. name keeps the id after release, so glIsTexture can show
    // that the texture is gone.
    int made = 0;
    GLuint name = 0;
    GlTexture texture;
    void createResources() override
    {
        ++made;
        texture = GlTexture::create();
        glBindTexture(GL_TEXTURE_2D, texture.id());
        glBindTexture(GL_TEXTURE_2D, 0);
        name = texture.id();
    }
    void releaseResources() override { texture.reset(); }
    void draw(const RenderContext&) override { }
};

TEST_F(DrawPassesTest, StartupRunsTheStepsByStageAndDrawersMakeTheirResourcesOnce)
{
    TextureDrawer early, late;
    drawPasses().add(DrawPass::SpaceFar, &early);
    drawPasses().add(DrawPass::SpaceNear, &early);
    // Each step logs its name and whether early had made its resources when the step ran, which
    // shows where in the start-up the GL resources are created.
    const auto step = [&](const char* name) {
        return [&, name] { journal.push_back(std::string(name) + (early.made ? " after" : " before")); };
    };
    // The stages are added out of order. The expected journal runs the LoadData steps first, in
    // the order they were added (stars, then planets), then Registries, then the forced time, then
    // Containers and Scripts.
    addStartupStep(StartupStage::Scripts, "", step("scripts"));
    addStartupStep(StartupStage::Containers, "", step("containers"));
    addStartupStep(StartupStage::LoadData, "Loading star data...", step("stars"));
    addStartupStep(StartupStage::Registries, "", step("targets"));
    addStartupStep(StartupStage::LoadData, "", step("planets"));
    makeCurrent();
    kvtest::KeptGlState viewState;
    core.startup();
    EXPECT_EQ(journal,
        (Strings { "stars before", "planets before", "targets before",
            "time " + num(simulationTime()) + " forced", "containers after", "scripts after" }))
        << "the data and the registries before the initial time and the GL resources, the Lua side after";
    EXPECT_EQ(early.made, 1) << "once, though it draws in two passes";
    EXPECT_TRUE(glIsTexture(early.name));

    // late joins only after start-up, so paint() must create its resources before its first draw.
    drawPasses().add(DrawPass::Fade, &late);
    EXPECT_EQ(late.made, 0);
    paint();
    EXPECT_EQ(late.made, 1) << "a drawer registered after the start-up makes its resources before it draws";

    // Shutdown deletes GL textures, so the context is made current again. Afterwards neither name
    // is a texture, and early was not made a second time.
    makeCurrent();
    core.shutdown();
    EXPECT_FALSE(glIsTexture(early.name));
    EXPECT_FALSE(glIsTexture(late.name));
    EXPECT_EQ(early.made, 1);
}

// A drawer that registers one pick rectangle a frame.
class PickingDrawer : public Drawer {
public:
    // Without the per-frame clear, the count would read 1, 2, 3 over the three frames instead of 1
    // each time.
    void draw(const RenderContext&) override { PickRegistry::instance().add(TARGET_PLANET, 2, 1, 1, 4, 4); }
};

TEST_F(DrawPassesTest, EveryFrameStartsWithoutTheRectanglesOfTheFrameBefore)
{
    PickingDrawer drawer;
    drawPasses().add(DrawPass::Planetarium, &drawer);
    for (int frame = 0; frame < 3; ++frame) {
        paint();
        EXPECT_EQ(PickRegistry::instance().entryCount(), 1) << frame;
    }
    // Taken out before the local drawer is destroyed, so the pass list holds no pointer to it.
    drawPasses().remove(&drawer);
}

} // namespace
