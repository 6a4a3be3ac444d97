// The on-screen menu's stack over a fake tree: open, enter, leaves and close with their mirrored
// messages and fades, the slave's enter, items that go while open, the levels' alphas and the
// check column.
#include "FakeMenuTree.h"
#include "SceneTestSupport.h"

#include <core/overlays/ScreenMenu.h>

#include <cmath>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// Builds Main with View (Stars, checkable and checked; Grids, holding Equatorial), Home and Empty.
// It points the scene services' menu at the shared stack and gives the stack this tree's root.
class ScreenMenuTest : public SceneFixture {
public:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Leaves of this tree log to runs, which the step table expects as "run Stars".
        root = std::make_unique<FakeMenuNode>("Main", &runs);
        FakeMenuNode& view = root->submenu("View");
        view.leaf("Stars", true, ScreenMenuNode::Check::Checked);
        view.submenu("Grids").leaf("Equatorial");
        root->leaf("Home");
        root->submenu("Empty"); // a submenu without children runs nothing and opens nothing
        SceneServices services = sceneServices();
        services.menu = &screenMenuStack();
        setSceneServices(services);
        // The source reads root at each call, so once a test resets root the stack finds no root
        // and counts as closed.
        screenMenuStack().setRootSource([this] { return root.get(); });
    }
    void TearDown() override
    {
        root.reset();
        SceneFixture::TearDown();
    }
    // Titles of the open levels, root first and the front level last.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (const ScreenMenuNode* n : screenMenuStack().levels())
            t.push_back(n->menuTitle());
        return t;
    }

    Strings runs;
    std::unique_ptr<FakeMenuNode> root;
};

TEST_F(ScreenMenuTest, OperationsMoveTheStackAndMirrorTheirSteps)
{
    struct Step {
        const char* name;
        std::function<void()> call;
        Strings sent;
        Strings levels;
        Strings ran;
    };
    // The rows run in order, each from the state the row before left. "select" puts View's
    // highlight on 1, so the next enter pushes Grids. Index 2 is refused in View, which has two
    // items, but accepted later in Main, whose third item is Empty.
    const Step steps[] = {
        { "open", [] { openMainMenu(); }, { "cmd 7", "float 3 0" }, { "Main" }, {} },
        { "enter a submenu", [] { enterMenuItem(); }, { "float 3 0", "cmd 9" }, { "Main", "View" }, {} },
        { "enter a leaf runs it, mirrors nothing", [] { enterMenuItem(); }, {}, { "Main", "View" },
            { "run Stars" } },
        { "select", [] { setMenuSelection(1); }, { "byte 42 1" }, { "Main", "View" }, {} },
        { "a bad index is refused", [] { EXPECT_FALSE(setMenuSelection(2)); }, {}, { "Main", "View" }, {} },
        { "enter the third level", [] { enterMenuItem(); }, { "float 3 0", "cmd 9" },
            { "Main", "View", "Grids" }, {} },
        { "close the front", [] { closeMenu(); }, { "cmd 8" }, { "Main", "View" }, {} },
        { "close", [] { closeMenu(); }, { "cmd 8" }, { "Main" }, {} },
        { "select the empty submenu", [] { setMenuSelection(2); }, { "byte 42 2" }, { "Main" }, {} },
        { "an empty submenu opens nothing", [] { enterMenuItem(); }, {}, { "Main" }, {} },
        { "close the last", [] { closeMenu(); }, { "cmd 8" }, {}, {} },
        { "close with none open", [] { closeMenu(); }, {}, {}, {} },
    };
    for (const Step& step : steps) {
        // Cleared before each row, so a row sees only the messages and runs of its own call.
        sender.messages.clear();
        runs.clear();
        step.call();
        EXPECT_EQ(sender.messages, step.sent) << step.name;
        EXPECT_EQ(titles(), step.levels) << step.name;
        EXPECT_EQ(runs, step.ran) << step.name;
        // The mode follows the stack: the menu while any level is open, the scene once none is.
        EXPECT_EQ(sceneState().screenMode, step.levels.empty() ? SCREEN_SCENE : SCREEN_MENU) << step.name;
    }
    // children[0] is View: closing Grids above it left View's highlight on 1.
    EXPECT_EQ(root->children[0]->current, 1) << "a pushed level starts at 0, the highlight stays";
}

TEST_F(ScreenMenuTest, OpeningALevelStartsTheMenuFade)
{
    // A duration of 0.25 s gives a rate of 1 / 0.25 = 4. Opening and entering each restart the
    // value at 0, even though 96 runs with the rate set to 0.
    setMenuFadingDuration(0.25f);
    setMenuFadeValue(1.0f);
    openMainMenu();
    EXPECT_EQ(menuFadeValue(), 0.0f);
    EXPECT_EQ(menuFadeRate(), 4.0f);
    setMenuFadeValue(1.0f);
    setMenuFadeRate(0.0f);
    enterMenuItem();
    EXPECT_EQ(menuFadeValue(), 0.0f);
    EXPECT_EQ(menuFadeRate(), 4.0f);
}

TEST_F(ScreenMenuTest, SlaveEnterPushesSubmenusAndNeverRunsAnAction)
{
    openMainMenu();
    root->current = 1; // "Home", a leaf
    // With a leaf highlighted, this neither runs the leaf nor pushes a level.
    screenMenuStack().enterSubmenu();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(titles(), (Strings { "Main" }));
    root->current = 0;
    screenMenuStack().enterSubmenu();
    EXPECT_EQ(titles(), (Strings { "Main", "View" }));
}

TEST_F(ScreenMenuTest, AnOpenLevelThatGoesClosesWithTheLevelsAboveIt)
{
    openMainMenu();
    enterMenuItem();
    setMenuSelection(1);
    enterMenuItem();
    ASSERT_EQ(titles(), (Strings { "Main", "View", "Grids" }));
    root->children[0]->children.clear(); // the script clears "View": "Grids" goes
    // The stack drops Grids once it leaves View's children, with no close call from the test.
    EXPECT_EQ(titles(), (Strings { "Main", "View" }));
    root->children.erase(root->children.begin()); // "View" itself goes
    EXPECT_EQ(titles(), (Strings { "Main" }));
    EXPECT_EQ(sceneState().screenMode, SCREEN_MENU);
    root.reset();
    EXPECT_TRUE(titles().empty());
    EXPECT_EQ(sceneState().screenMode, SCREEN_SCENE) << "a vanished root counts as closed";
    // Both calls run with no level open and no root. The test asks nothing of them beyond
    // returning.
    closeMenu();
    enterMenuItem();
}

TEST(ScreenMenuAlpha, LevelsBehindDimByFadingRateAndNeverGoNegative)
{
    // FadingRate 3, BehindAlpha 0.4, fade done: the front 1, its parent 0.4, the grandparent 0.4 x 2/3.
    EXPECT_FLOAT_EQ(menuLevelAlpha(2, 3, 1.0f, 0.4f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(menuLevelAlpha(1, 3, 1.0f, 0.4f, 3.0f), 0.4f);
    EXPECT_FLOAT_EQ(menuLevelAlpha(0, 3, 1.0f, 0.4f, 3.0f), 0.4f * 2.0f / 3.0f);
    // At the start of the fade the level behind the new one is still fully shown.
    EXPECT_FLOAT_EQ(menuLevelAlpha(1, 3, 0.0f, 0.4f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(menuLevelAlpha(0, 3, 0.0f, 0.4f, 3.0f), 0.4f);
    // Six levels at the start, middle and end of the fade: every alpha stays within 0 to 1,
    // however many levels dim behind the front.
    for (float u : { 0.0f, 0.5f, 1.0f })
        for (int i = 0; i < 6; ++i) {
            const float a = menuLevelAlpha(i, 6, u, 0.4f, 3.0f);
            EXPECT_GE(a, 0.0f) << i << " at " << u;
            EXPECT_LE(a, 1.0f) << i << " at " << u;
        }
}

TEST(ScreenMenuPanel, CheckColumnOnlyWithACheckableAction)
{
    FakeMenuNode menu("M");
    menu.submenu("A").leaf("x", true);
    menu.leaf("B");
    EXPECT_FALSE(menuHasCheckColumn(menu)) << "a submenu's checkable leaf does not count";
    // C is a checkable leaf directly under M, which turns the column on.
    menu.leaf("C", true);
    EXPECT_TRUE(menuHasCheckColumn(menu));
}

} // namespace
