// The pick registry: rectangle sizes, the order in which rectangles are found, the name
// rectangle, the selection modes, growth of the entry array, and the projections against values
// worked out by hand for a glFrustum(-1, 1, -1, 1, 1, 100) pass on a 200 x 100 viewport.
#include "CatalogFakes.h"

#include <core/render/WindowProjection.h>

#include <limits>

namespace {

// The fixture uses a 200 x 100 viewport and an identity model-view. The projection is the
// column-major glFrustum(-1, 1, -1, 1, 1, 100): element 10 is -(f+n)/(f-n) = -101/99, element 11
// is -1, and element 14 is -2fn/(f-n) = -200/99.
class PickRegistryTest : public CatalogFixture {
public:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        TargetRegistry::instance().build();
        ctx.viewportWidth = 200;
        ctx.viewportHeight = 100;
        const int32_t viewport[4] = { 0, 0, 200, 100 };
        std::copy(viewport, viewport + 4, ctx.viewport);
        std::fill(ctx.modelview, ctx.modelview + 16, 0.0);
        // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix.
        for (int i = 0; i < 4; ++i)
            ctx.modelview[i * 5] = 1.0;
        std::fill(ctx.projection, ctx.projection + 16, 0.0);
        ctx.projection[0] = 1.0;
        ctx.projection[5] = 1.0;
        ctx.projection[10] = -101.0 / 99.0;
        ctx.projection[11] = -1.0;
        ctx.projection[14] = -200.0 / 99.0;
    }
    static PickRegistry& picks() { return PickRegistry::instance(); }
    // ASSERT_LT stops the helper when i is past the entry count. The stored rectangle is then
    // compared to within 1e-3.
    static void expectEntry(int i, int kind, int index, float x, float y, float w, float h)
    {
        ASSERT_LT(i, picks().entryCount());
        const PickEntry& e = picks().entryAt(i);
        EXPECT_EQ(e.kind, kind) << i;
        EXPECT_EQ(e.index, index) << i;
        EXPECT_NEAR(e.x, x, 1e-3) << i;
        EXPECT_NEAR(e.y, y, 1e-3) << i;
        EXPECT_NEAR(e.width, w, 1e-3) << i;
        EXPECT_NEAR(e.height, h, 1e-3) << i;
    }

    RenderContext ctx;
    const float half = screenConfig().geometry().screenW / 180.0f; // pixels per unit of a square's size
};

// add grows each side by one, so 5 x 6 becomes 6 x 7. addSquare centres a square of size s with
// side 2s + 1: size 2 at (40, 50) gives the corner (38, 48) and side 5, and size 0 gives 1 x 1 at
// the point.
TEST_F(PickRegistryTest, RectanglesGrowByOnePixelAndSquaresAreCentred)
{
    picks().add(TARGET_PLANET, 2, 10, 20, 5, 6);
    picks().addSquare(TARGET_PLANET, 3, 40, 50, 0);
    picks().addSquare(TARGET_PLANET, 4, 40, 50, 2);
    expectEntry(0, TARGET_PLANET, 2, 10, 20, 6, 7);
    expectEntry(1, TARGET_PLANET, 3, 40, 50, 1, 1);
    expectEntry(2, TARGET_PLANET, 4, 38, 48, 5, 5);
}

TEST_F(PickRegistryTest, FirstRegisteredWinsAndTheNameRectangleComesLast)
{
    // The two rectangles overlap. (20, 20) lies in both and the first added wins, while (33, 33)
    // lies only in the second.
    picks().add(TARGET_PLANET, 2, 10, 10, 20, 20);
    picks().add(TARGET_PLANET, 3, 15, 15, 20, 20);
    // The name rectangle is searched after every entry, so it only answers at (90, 90). A name
    // with no target leaves the earlier name rectangle in place.
    picks().addByName("Satellite.Moon", 0, 0, 100, 100);
    picks().addByName("Satellite.Nowhere", 0, 0, 100, 100); // no target: the Moon's stays
    EXPECT_EQ(picks().findAt(20, 20).name(), "Planet.Earth");
    EXPECT_EQ(picks().findAt(33, 33).name(), "Planet.Mars");
    EXPECT_EQ(picks().findAt(90, 90).name(), "Satellite.Moon");
    EXPECT_TRUE(picks().findAt(150, 20).isNone());

    // pickAt selects and redraws. clear empties the entries and the name rectangle but keeps the
    // selection. A pick over nothing clears the selection, and selecting the Sun brings the redraw
    // count to 3.
    picks().pickAt(20, 20);
    EXPECT_TRUE(picks().isSelected(TARGET_PLANET, 2));
    EXPECT_EQ(redraws, 1);
    picks().clear();
    EXPECT_EQ(picks().entryCount(), 0);
    EXPECT_TRUE(picks().findAt(90, 90).isNone()) << "the name rectangle is cleared with the frame";
    EXPECT_TRUE(picks().isSelected(TARGET_PLANET, 2)) << "the selection stays";
    picks().pickAt(20, 20);
    EXPECT_TRUE(picks().selection().isNone()) << "picking nothing selects nothing";
    picks().select(TargetRegistry::instance().resolve("Sun"));
    EXPECT_TRUE(picks().isSelected(TARGET_SUN, 0));
    EXPECT_EQ(redraws, 3);
}

TEST_F(PickRegistryTest, SelectModesAndTheHeldButton)
{
    struct Case {
        int mode;
        bool held;
        bool selecting;
    };
    // Selecting is on for MOUSEOVER, for MOUSECLICK only while the button is held, never for NONE,
    // and on for the unknown mode 7.
    const Case cases[] = { { SELECT_NONE, false, false }, { SELECT_NONE, true, false },
        { SELECT_MOUSEOVER, false, true }, { SELECT_MOUSEOVER, true, true },
        { SELECT_MOUSECLICK, false, false }, { SELECT_MOUSECLICK, true, true }, { 7, false, true } };
    EXPECT_EQ(picks().selectMode(), SELECT_MOUSEOVER) << "start";
    for (const Case& c : cases) {
        picks().clear();
        picks().setSelectMode(c.mode);
        c.held ? picks().pressButton() : picks().releaseButton();
        EXPECT_EQ(picks().isSelecting(), c.selecting) << c.mode << " " << c.held;
        picks().add(TARGET_PLANET, 2, 0, 0, 10, 10);
        picks().addSquare(TARGET_PLANET, 2, 5, 5, 1);
        picks().addByName("Planet.Earth", 0, 0, 10, 10);
        // While selecting, add and addSquare each count, giving 2 entries. addByName does not add
        // to the entry count.
        EXPECT_EQ(picks().entryCount(), c.selecting ? 2 : 0);
        // Registered while selecting, then looked up with the mode switched off: nothing.
        picks().setSelectMode(SELECT_MOUSEOVER);
        picks().add(TARGET_PLANET, 2, 0, 0, 10, 10);
        picks().setSelectMode(c.mode);
        EXPECT_EQ(picks().findAt(5, 5).isNone(), !c.selecting);
    }
}

TEST_F(PickRegistryTest, TheEntryArrayGrowsByHalfAndKeepsEveryEntry)
{
    // Capacity starts at 10000. The 10001st entry grows it by half to 15000, and clear does not
    // shrink it.
    EXPECT_EQ(picks().capacity(), 10000u);
    for (int i = 0; i < 10001; ++i)
        picks().add(TARGET_STAR, i, float(i), 0, 1, 1);
    EXPECT_EQ(picks().capacity(), 15000u);
    EXPECT_EQ(picks().entryCount(), 10001);
    // Each 1 x 1 rectangle is stored as 2 x 2 because of the one-pixel growth.
    expectEntry(0, TARGET_STAR, 0, 0, 0, 2, 2);
    expectEntry(10000, TARGET_STAR, 10000, 10000, 0, 2, 2);
    picks().clear();
    EXPECT_EQ(picks().capacity(), 15000u) << "never shrinks";
}

TEST_F(PickRegistryTest, ProjectionsMatchHandComputedValues)
{
    // (0.5, 0.25, -2): clip (0.5, 0.25, 2/99, 2), window (125, 56.25) y up, so 43.75 from the top.
    WindowPoint w;
    ASSERT_TRUE(projectToWindow(Vector3d(0.5, 0.25, -2), ctx.modelview, ctx.projection, ctx.viewport, w));
    EXPECT_NEAR(w.x, 125.0, 1e-9);
    EXPECT_NEAR(w.y, 56.25, 1e-9);
    // The normalised z is (2/99) / 2 = 1/99, which is mapped into 0..1. Unprojecting must then
    // return the original point.
    EXPECT_NEAR(w.depth, (1.0 + 1.0 / 99.0) / 2.0, 1e-12);
    Vector3d back;
    ASSERT_TRUE(unprojectFromWindow(w, ctx.modelview, ctx.projection, ctx.viewport, back));
    EXPECT_NEAR((back - Vector3d(0.5, 0.25, -2)).length(), 0.0, 1e-9);

    // A square of 3 * half pixels is centred on the window point, with y measured from the top:
    // 100 - 56.25 = 43.75.
    picks().addProjectedPoint(TARGET_PLANET, 1, ctx, 0.5, 0.25, -2, 3.0f);
    const float h = 3.0f * half;
    expectEntry(0, TARGET_PLANET, 1, 125 - h, 43.75f - h, 2 * h + 1, 2 * h + 1);

    // One pixel at depth 2 is 0.02 units: a sphere of radius 0.5 covers 25 pixels.
    picks().addProjectedSphere(TARGET_PLANET, 2, ctx, 0, 0, -2, 0.5);
    const float s = 25.0f * half;
    expectEntry(1, TARGET_PLANET, 2, 100 - s, 50 - s, 2 * s + 1, 2 * s + 1);

    // The 40 x 10 box starts 2 pixels right of the point, at 125 + 2 = 127. It sits 2 pixels above
    // the point's top-down y: 43.75 - 10 - 2 = 31.75.
    picks().addProjectedWithContext(TARGET_PLANET, 3, ctx, 0.5, 0.25, -2, 40, 10, 2);
    expectEntry(2, TARGET_PLANET, 3, 127, 31.75f, 41, 11);

    // A label that ends at (0.5, 0.25, -2); (1, 1, 0) of its frame lands at (175, 81.25).
    double m[16];
    std::copy(ctx.modelview, ctx.modelview + 16, m);
    m[12] = 0.5;
    m[13] = 0.25;
    m[14] = -2.0;
    // One frame unit spans 50 pixels across and 25 pixels up. A width of 2 gives 100 pixels ending
    // at x 125, and a height of 0.5 gives 12.5 pixels above 43.75; each side then grows by one.
    picks().addProjectedOriginWith(TARGET_PLANET, 4, ctx, m, 2.0f, 0.5f);
    expectEntry(3, TARGET_PLANET, 4, 25, 31.25f, 101, 13.5f);
    EXPECT_EQ(picks().entryCount(), 4);
}

TEST_F(PickRegistryTest, PointsBehindTheEyeOrBeyondTheFarPlaneRegisterNothing)
{
    struct Case {
        Vector3d p;
        const char* what;
    };
    // All four projection calls refuse each point: w at or below zero, or a depth at or beyond the
    // far plane's.
    const Case cases[] = { { { 0, 0, 2 }, "behind the eye" }, { { 1, 0, 0 }, "in the eye's plane" },
        { { 0, 0, -200 }, "beyond the far plane" }, { { 0, 0, -100 }, "on the far plane" } };
    double m[16];
    std::copy(ctx.modelview, ctx.modelview + 16, m);
    for (const Case& c : cases) {
        picks().addProjectedPoint(TARGET_PLANET, 1, ctx, c.p.x, c.p.y, c.p.z, 1);
        picks().addProjectedSphere(TARGET_PLANET, 1, ctx, c.p.x, c.p.y, c.p.z, 1);
        picks().addProjectedWithContext(TARGET_PLANET, 1, ctx, c.p.x, c.p.y, c.p.z, 5, 5, 0);
        m[12] = c.p.x;
        m[13] = c.p.y;
        m[14] = c.p.z;
        picks().addProjectedOriginWith(TARGET_PLANET, 1, ctx, m, 1, 1);
        EXPECT_EQ(picks().entryCount(), 0) << c.what;
    }
    // A sphere whose pixel length is not positive and finite: infinite radius, or a flattening
    // model-view under which one pixel has no length.
    picks().addProjectedSphere(TARGET_PLANET, 1, ctx, 0, 0, -2, std::numeric_limits<double>::infinity());
    // Zeroing the upper 3 x 4 block maps every point to (0, 0, -2), so one pixel has no length
    // there.
    std::fill(ctx.modelview, ctx.modelview + 12, 0.0);
    ctx.modelview[14] = -2.0;
    picks().addProjectedSphere(TARGET_PLANET, 1, ctx, 0, 0, 0, 1.0);
    EXPECT_EQ(picks().entryCount(), 0);
}

} // namespace
