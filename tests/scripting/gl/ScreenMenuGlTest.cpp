// The on-screen menu built by scripts, drawn through the frame composition while a check expression
// of the level being drawn replaces, clears or deletes the menu (run under AddressSanitizer: a use
// of an item that went ends the program). The frame the check runs in shows the menu as it was
// when the frame began, whole; the next frame shows it as the scripts left it. The frames are
// written to the test output folder.
#include <core/frame/FrameDrawing.h>
#include <core/frame/ProcessState.h>
#include <core/host/Script.h>
#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/overlays/InfoOverlays.h>
#include <core/overlays/ScreenMenu.h>
#include <core/render/DrawPasses.h>
#include <core/render/RenderContext.h>
#include <foundation/DateTime.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <tests/support/GlFixture.h>

#include <string>
#include <vector>

namespace {

constexpr int W = 640, H = 360;

int litCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y)) > 40;
    return n;
}

class ScreenMenuGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        Script::shutdown();
        resetProcessState();
        initDisplayFlags();
        SceneServices services = sceneServices();
        services.menu = &screenMenuStack();
        setSceneServices(services);
        registerOverlayDrawers();
        timeStepState().infoVisible = false;
        static auto* kept = new std::vector<void*>; // the program never frees it either
        kept->push_back(new vln::StateManager());
        registerScriptingToLua();
    }
    void TearDown() override
    {
        Script::shutdown();
        makeCurrent();
        drawPasses().releaseResources();
        resetProcessState();
    }
    void run(const std::string& chunk) { ASSERT_EQ(Script::instance()->eval(chunk), "") << chunk; }
    // One frame of the whole composition, the open levels faded in.
    QImage frame(const std::string& name)
    {
        RenderContext ctx;
        ctx.viewportWidth = W;
        ctx.viewportHeight = H;
        ctx.textScale = 1.4f * 1.2f;
        ctx.jd = julianDayFromDate(2026, 12, 13, 3, 0, 0.0);
        ctx.useNearFrustum();
        setMenuFadeValue(1.0f);
        const QImage image = render(W, H, [&] {
            drawPasses().createResources();
            composeFrame(ctx);
        });
        savePng(image, QString::fromStdString(name));
        return image;
    }
};

// The menu Main / Sky open, Sky's second action checked by an expression that, once armed, first
// does `act` (a submenu and an unchecked action after it).
std::string poisonedMenu(const std::string& act)
{
    return "ScreenMenu.title = 'Main' "
           "sky = ScreenMenu:addMenu('Sky') "
           "ScreenMenu:addAction('Quit', '') "
           "sky:addAction('Stars', '', 'true') "
           "sky:addAction('Poisoned', '', \"(function() if armed then armed = false ran = true "
        + act
        + " end return true end)()\") "
          "sky:addAction('Planets', '', 'false') "
          "sky:addMenu('Grids') "
          "ScreenMenu:enter() ScreenMenu:enter()";
}

TEST_F(ScreenMenuGl, ACheckThatChangesTheMenuBeingDrawnTakesEffectAtTheNextFrame)
{
    struct Case {
        const char* name;
        const char* act; // what the check does, once
        const char* then; // run after the frame the check ran in
        const char* left; // the menu as the scripts leave it, built on a new container and opened
    };
    const Case cases[] = {
        { "replaced",
            "ScreenMenu = vln.ScreenMenu:new() collectgarbage() ScreenMenu.title = 'New' "
            "ScreenMenu:addAction('Fresh', '', 'true')",
            "ScreenMenu:enter()",
            "ScreenMenu.title = 'New' ScreenMenu:addAction('Fresh', '', 'true') ScreenMenu:enter()" },
        { "root-cleared", "ScreenMenu:clear() ScreenMenu:addAction('Rebuilt', '', 'true')", "",
            "ScreenMenu.title = 'Main' ScreenMenu:addAction('Rebuilt', '', 'true') ScreenMenu:enter()" },
        { "level-cleared", "sky:clear() sky:addAction('Rebuilt', '', 'true')", "",
            "ScreenMenu.title = 'Main' local s = ScreenMenu:addMenu('Sky') ScreenMenu:addAction('Quit', '') "
            "s:addAction('Rebuilt', '', 'true') ScreenMenu:enter() ScreenMenu:enter()" },
        { "level-deleted", "sky:delete()", "",
            "ScreenMenu.title = 'Main' ScreenMenu:addAction('Quit', '') ScreenMenu:enter()" },
    };
    const std::string fresh = "ScreenMenu = vln.ScreenMenu:new() collectgarbage() ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("menu-check-") + c.name;
        run(fresh + c.left);
        const QImage left = frame(name + "-left");

        run(fresh + "armed = false ran = false " + poisonedMenu(c.act));
        ASSERT_EQ(screenMenuStack().openLevels(), 2);
        const QImage before = frame(name + "-before");
        EXPECT_GT(litCount(before), 3000) << "two panels";
        run("armed = true");
        const QImage during = frame(name + "-during");
        run("assert(ran)");
        EXPECT_EQ(during, before) << "drawn whole, as it was when the frame began";

        run(c.then);
        const QImage after = frame(name + "-after");
        EXPECT_GT(litCount(after), 500);
        EXPECT_EQ(after, left) << "as the scripts left it";
    }
}

} // namespace
