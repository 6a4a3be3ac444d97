// Renders of the overlays, the on-screen menu and the titles through the frame composition (PNG
// files in test-output, looked at by a person): the overlays stay put while the camera turns; a
// three-level menu, and nothing with [Menu] Visible 0; the notice across 0.8 of the width; the
// credit roll rising with the progress; the title picture's aspect and alpha.
#include "tests/core/FakeMenuTree.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/FrameDrawing.h>
#include <core/frame/ProcessState.h>
#include <core/model/DataFolders.h>
#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/MediaTitles.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/overlays/InfoOverlays.h>
#include <core/overlays/ScreenMenu.h>
#include <core/overlays/Titles.h>
#include <core/render/RenderContext.h>
#include <foundation/DateTime.h>
#include <foundation/Image.h>

#include <QRect>

#include <fstream>

namespace {

constexpr int W = 640, H = 360;

class Bindings : public FrameServices {
public:
    int n = 30;
    int keyShortcutCount() const override { return n; }
    bool keyShortcut(int i, std::string& key, std::string& description) const override
    {
        if (i < 0 || i >= n)
            return false;
        key = "Ctrl+" + std::to_string(i);
        description = "Binding number " + std::to_string(i);
        return true;
    }
};

bool lit(QRgb p)
{
    return qRed(p) + qGreen(p) + qBlue(p) > 40;
}

// The box of the lit pixels (empty when none).
QRect litBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (lit(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

int litCount(const QImage& image, QRect area = QRect(0, 0, W, H))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += lit(image.pixel(x, y));
    return n;
}

class OverlaysGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        initDisplayFlags();
        SceneServices services = sceneServices();
        services.frame = &bindings;
        services.menu = &screenMenuStack();
        services.titles = &titleSequence();
        setSceneServices(services);
        registerOverlayDrawers();
        timeStepState().infoVisible = false;
    }
    void TearDown() override
    {
        makeCurrent();
        drawPasses().releaseResources();
        root.reset();
        resetProcessState();
    }
    RenderContext context(const Quaterniond& orientation = Quaterniond(), int w = W, int h = H) const
    {
        RenderContext ctx;
        ctx.viewportWidth = w;
        ctx.viewportHeight = h;
        ctx.textScale = 1.4f * 1.2f;
        ctx.jd = julianDayFromDate(2026, 12, 13, 3, 0, 0.0);
        Viewpoint camera;
        camera.setOrientation(orientation);
        ctx.camera = camera;
        ctx.eye = camera;
        ctx.useNearFrustum();
        return ctx;
    }
    QImage frame(const RenderContext& ctx, const QString& name)
    {
        const QImage image = render(ctx.viewportWidth, ctx.viewportHeight, [&] {
            drawPasses().createResources();
            composeFrame(ctx);
        });
        savePng(image, name);
        return image;
    }

    Bindings bindings;
    std::unique_ptr<FakeMenuNode> root;
};

TEST_F(OverlaysGl, OverlaysStayPutWhileTheCameraTurns)
{
    timeStepState().infoVisible = true;
    setApplicationInfoVisible(true);
    setVersionInfoVisible(true);
    setDebugInfoVisible(true);
    setHelpInfoVisible(true);
    displayOptions().fpsInfoVisible = true;
    setFrameRateSource([] { return 29.5f; });
    screenModes().cameraMode = CAMERA_PLANETARIUM;
    const QImage ahead = frame(context(), "overlays");
    const QImage turned
        = frame(context(Quaterniond::fromAxisAngle(1.0, Vector3d(0, 1, 0))), "overlays-turned");
    EXPECT_GT(litCount(ahead), 3000);
    EXPECT_EQ(ahead, turned);
    // The help list of 30 bindings on the left, the title at the top, the date at the bottom.
    EXPECT_GT(litCount(ahead, QRect(0, 0, W / 4, H)), 500);
    EXPECT_GT(litCount(ahead, QRect(W / 3, 0, W / 3, H / 4)), 200);
}

TEST_F(OverlaysGl, ThreeOpenLevelsAndNothingWhenTheMenuIsNotVisible)
{
    root = std::make_unique<FakeMenuNode>("Main menu");
    FakeMenuNode& view = root->submenu("Display");
    root->leaf("Go home");
    view.leaf("Stars", true, ScreenMenuNode::Check::Checked);
    view.leaf("Failing check", true, ScreenMenuNode::Check::Failed);
    view.submenu("Grids").leaf("Equatorial grid", true);
    screenMenuStack().setRootSource([this] { return root.get(); });
    openMainMenu();
    enterMenuItem();
    setMenuSelection(2);
    enterMenuItem();
    ASSERT_EQ(screenMenuStack().openLevels(), 3);
    setMenuFadeValue(1.0f);
    const QImage menu = frame(context(), "menu-three-levels");
    const QRect box = litBox(menu);
    EXPECT_LT(box.left(), W / 2) << "the menus hang from the upper left";
    EXPECT_LT(box.top(), H / 2);
    EXPECT_GT(litCount(menu), 5000);
    frame(context(), "menu-three-levels");
    EXPECT_EQ(view.children[1]->checks, 2) << "checked each frame";

    settings().menu.visible = false;
    EXPECT_EQ(litCount(frame(context(), "menu-not-visible")), 0);
    closeMenu();
    EXPECT_EQ(screenMenuStack().openLevels(), 2) << "the stack still works";
}

TEST_F(OverlaysGl, TheNoticeSpansEightTenthsOfTheScreenCentred)
{
    // A square view: ScreenW spans its width.
    constexpr int side = 400;
    setDisplayLanguage(DISPLAY_ENGLISH);
    setTitlesVisible(true);
    setTitleKind(1);
    const QRect box = litBox(frame(context(Quaterniond(), side, side), "titles-notice"));
    // The block's measured width is 0.8 of the screen from 0.1 to 0.9; the ink of its widest line
    // ends somewhat short of the measured width.
    EXPECT_NEAR(box.left(), 0.1 * side, 0.03 * side);
    EXPECT_GT(box.right(), 0.75 * side);
    EXPECT_LE(box.right(), 0.9 * side);
    EXPECT_NEAR(box.center().y(), side / 2, side * 0.08);
}

TEST_F(OverlaysGl, TheCreditRollRisesWithTheProgress)
{
    kvtest::TemporaryWorkingDirectory dir;
    setDataFolder(DataFolder::Title, dir.path().toStdString());
    std::ofstream(dir.path().toStdString() + "/credit_roll_E.txt")
        << "\\Center Credits\n\nFirst line\n\nSecond line\n\nThird line\n\nLast line";
    setDisplayLanguage(DISPLAY_ENGLISH);
    openTitles();
    const auto at = [&](int remaining, const char* name) {
        frameCountdown().remaining = remaining;
        return litBox(frame(context(), name));
    };
    const int total = frameCountdown().total;
    const QRect early = at(total * 3 / 4, "titles-roll-early");
    const QRect late = at(total / 4, "titles-roll-late");
    ASSERT_FALSE(early.isEmpty());
    ASSERT_FALSE(late.isEmpty());
    EXPECT_LT(late.top(), early.top() - H / 8) << "the roll moved up";
}

TEST_F(OverlaysGl, TitlePictureFillsTheViewByItsAspectAndFadesIn)
{
    kvtest::TemporaryWorkingDirectory dir;
    setDataFolder(DataFolder::Title, dir.path().toStdString());
    Image picture;
    ASSERT_TRUE(picture.allocate(64, 16, 3));
    for (int i = 0; i < 64 * 16; ++i) {
        picture.data()[i * 3] = 255;
        picture.data()[i * 3 + 1] = 0;
        picture.data()[i * 3 + 2] = 0;
    }
    ASSERT_TRUE(picture.savePng(dir.path().toStdString() + "/title_E.png"));
    settings().title.imageE = "title_E.png";
    setDisplayLanguage(DISPLAY_ENGLISH);
    openTitles();
    selectTitle(1);
    selectTitle(2);
    frameCountdown().remaining = frameCountdown().total / 2;
    const QImage image = frame(context(), "titles-picture-half");
    const QColor centre = pixel(image, W / 2, H / 2);
    // The read-back image takes the frame's alpha for premultiplied: the drawn red is red x alpha.
    EXPECT_NEAR(centre.red() * centre.alpha() / 255, 128, 12) << "alpha one half";
    EXPECT_EQ(centre.green(), 0);
    // A 4:1 picture in the 16:9 view's box fills its width (ScreenW, the view's height, is the
    // box's height of two units after the scale of ScreenW / 2), so
    // the picture spans the view's width and a quarter of that in height.
    const QRect box = litBox(image);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box.width(), W);
    EXPECT_NEAR(box.height(), H * 0.25 * W / H, 6.0);
}

} // namespace
