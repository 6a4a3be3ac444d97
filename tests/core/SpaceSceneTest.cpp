// The computed parts of the space scene: distance scales, the Milky Way and ecliptic fades, the
// bands of a rounded panel and the window geometry record.
#include <core/frame/ProcessState.h>
#include <core/model/WindowGeometry.h>
#include <core/render/RoundedPanel.h>
#include <core/scene/DistanceScales.h>
#include <core/scene/SpaceScene.h>

#include <gtest/gtest.h>

#include <cmath>

// Radii are compared with EXPECT_EQ, not within a tolerance, so each must reproduce its double
// exactly. The loop starts at 1 so that every entry is compared with the one before it, and the
// table must be strictly increasing.
TEST(DistanceScales, RadiiAreTheFloatUnitsTimesTheFactors)
{
    EXPECT_EQ(kDistanceScales[5].radius, 0.3066014051437378); // "1 l.y."
    EXPECT_STREQ(kDistanceScales[5].name, "1 l.y.");
    EXPECT_EQ(kDistanceScales[0].radius, double(AU_PC));
    // Entry 20 is the widened LY_PC times its factor, multiplied in double, and must equal that
    // product bit for bit.
    EXPECT_EQ(kDistanceScales[20].radius, double(LY_PC) * 1.37e10);
    for (int n = 1; n < DISTANCE_SCALE_COUNT; ++n)
        EXPECT_GT(kDistanceScales[n].radius, kDistanceScales[n - 1].radius) << n;
}

TEST(DistanceScales, FadeRisesFromTheRadiusAndFallsBeyondFourteenRadii)
{
    // Widths are given in multiples of this radius and passed as float products.
    const float r = float(kDistanceScales[5].radius);
    struct Case {
        float widthInRadii;
        float fade;
    };
    // Traced: the fade is 0 up to 1 radius and rises linearly to 1 at 5 radii (3 radii gives (3 -
    // 1) / (5 - 1) = 0.5). It stays 1 through 14 radii, then falls linearly to 0 at 70 (42 radii
    // gives (70 - 42) / (70 - 14) = 0.5) and stays 0 beyond.
    const Case cases[]
        = { { 0.5f, 0 }, { 1, 0 }, { 3, 0.5f }, { 5, 1 }, { 14, 1 }, { 42, 0.5f }, { 70, 0 }, { 100, 0 } };
    for (const Case& c : cases)
        EXPECT_NEAR(scaleFade(c.widthInRadii * r, 5), c.fade, 1e-5) << c.widthInRadii;
    // Indices just outside 0..DISTANCE_SCALE_COUNT - 1 give a fade of 0 rather than reading past
    // the table.
    EXPECT_EQ(scaleFade(1.0f, -1), 0.0f);
    EXPECT_EQ(scaleFade(1.0f, DISTANCE_SCALE_COUNT), 0.0f);
}

TEST(DistanceScales, CirclesLieInTheirPlanes)
{
    std::vector<Vector3d> points;
    // Scale 0 lies in the ecliptic plane: z is exactly 0, and each point is one radius from the
    // origin within 1e-15.
    buildScaleCircle(0, 8, points); // ecliptic
    ASSERT_EQ(points.size(), 8u);
    for (const Vector3d& p : points) {
        EXPECT_NEAR(p.length(), kDistanceScales[0].radius, 1e-15);
        EXPECT_EQ(p.z, 0.0);
    }
    buildScaleCircle(7, 36, points); // galactic: every point is perpendicular to the galactic pole
    // The galactic z axis carried into ecliptic coordinates by GAL_TO_ECL; a point in the galactic
    // plane has zero cosine with it.
    const Vector3d pole = GAL_TO_ECL * Vector3d(0, 0, 1);
    for (const Vector3d& p : points) {
        EXPECT_NEAR(p.length() / kDistanceScales[7].radius, 1.0, 2e-3);
        EXPECT_NEAR(p.dot(pole) / p.length(), 0.0, 2e-3); // the float galactic axes
    }
    // The label point is on the circle at its angle.
    const Vector3d label = scalePosition(0);
    // After the conversion, atan2 gives degrees in (-180, 180]. The label's angle comes out as
    // -130, and adding 360 gives the 230 compared, so a label in the upper half-plane would fail.
    EXPECT_NEAR(std::atan2(label.y, label.x) * 180 / M_PI + 360, 230.0, 1e-4);
    // An index past the table yields no points, and the 36 points left by the previous call are
    // cleared rather than kept.
    buildScaleCircle(99, 8, points);
    EXPECT_TRUE(points.empty());
}

TEST(SpaceScene, MilkyWayFadesOutBetween2000And3000Parsecs)
{
    // Traced: alpha is 1 up to 2000 parsecs and falls linearly to 0 at 3000 (2500 gives (3000 -
    // 2500) / 1000 = 0.5). It stays 0 beyond.
    EXPECT_EQ(milkyWayAlpha(0), 1.0f);
    EXPECT_EQ(milkyWayAlpha(2000), 1.0f);
    EXPECT_NEAR(milkyWayAlpha(2500), 0.5f, 1e-6);
    EXPECT_EQ(milkyWayAlpha(3000), 0.0f);
    EXPECT_EQ(milkyWayAlpha(1e9), 0.0f);
    EXPECT_STREQ(milkyWayPictureName(1), "milkyway.jpg");
    EXPECT_STREQ(milkyWayPictureName(3), "milkyway_IR.jpg");
    EXPECT_EQ(milkyWayPictureName(0), nullptr);
    EXPECT_EQ(milkyWayPictureName(4), nullptr);
}

TEST(SpaceScene, MilkyWayViewIsCopiedWhenSeenAgainAndWrittenBackAfter)
{
    MilkyWayView a;
    a.alpha = 1.0f;
    // b differs from a only in one modelview element and c only in alpha; the steps below show
    // that each counts as a different view.
    MilkyWayView b = a;
    b.modelview[0] = 0.5; // turned
    MilkyWayView c = a;
    c.alpha = 0.5f; // farther from the Sun
    using S = MilkyWayStep;
    MilkyWayViews views;
    // Each row: the view of a frame (or of an eye), the step it gets; `kept` reports the copy made
    // after DrawAndKeep, as the sphere does.
    const struct {
        const MilkyWayView* view;
        S step;
    } frames[] = {
        { &a, S::Draw },
        { &a, S::DrawAndKeep },
        { &a, S::Restore },
        { &a, S::Restore },
        // Turning: every view new, no copy made.
        { &b, S::Draw },
        { &c, S::Draw },
        { &b, S::DrawAndKeep },
        // Two eyes alternating: both kept.
        { &c, S::DrawAndKeep },
        { &b, S::Restore },
        { &c, S::Restore },
        // A third view takes the least recently used slot (b's).
        { &a, S::Draw },
        { &c, S::Restore },
        { &b, S::Draw },
    };
    // Trace: a is new (Draw), is seen again (DrawAndKeep), and is then restored from its copy. b
    // and c are drawn until each is seen again and kept, after which they alternate restoring. a
    // then takes b's slot, the one used longer ago, so c is still restored and b is drawn anew.
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        int slot = -1;
        // step writes the slot it chose into its out-parameter, and that slot must lie in
        // 0..kSlots - 1 on every row.
        EXPECT_EQ(views.step(*frames[i].view, slot), frames[i].step) << "frame " << i;
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, MilkyWayViews::kSlots);
        if (frames[i].step == S::DrawAndKeep)
            views.kept(slot);
    }
    // A new picture (or a lost context): drawn again before anything is copied.
    views.forget();
    int slot = -1;
    // After forget, c goes through Draw and DrawAndKeep again, although it was kept before.
    EXPECT_EQ(views.step(c, slot), S::Draw);
    EXPECT_EQ(views.step(c, slot), S::DrawAndKeep);
}

TEST(SpaceScene, EclipticAlphaRisesFromATenthToAHalf)
{
    // Traced: alpha is 0 at 0.05 and rises linearly from 0.1 to 1 at 0.5 (0.3 gives (0.3 - 0.1) /
    // 0.4 = 0.5). A NaN input gives 0, not NaN.
    EXPECT_EQ(eclipticAlpha(0.05), 0.0f);
    EXPECT_NEAR(eclipticAlpha(0.3), 0.5f, 1e-6);
    EXPECT_EQ(eclipticAlpha(0.5), 1.0f);
    EXPECT_EQ(eclipticAlpha(std::nan("")), 0.0f);
}

TEST(SpaceScene, InactivePanelPaletteIsTheActiveDimmed)
{
    // Colors are reset to their defaults first, so earlier tests cannot change the expected
    // values.
    setDefaultColors();
    EXPECT_FLOAT_EQ(panelPalette(true).colors[3][3], 0.7f);
    EXPECT_FLOAT_EQ(panelPalette(false).colors[0][0], 0.2588f);
    EXPECT_FLOAT_EQ(panelPalette(false).colors[4][2], 0.208f);
    EXPECT_FLOAT_EQ(panelPalette(false).colors[3][3], 0.7f); // alpha kept
}

TEST(RoundedPanel, HighlightBandFollowsTheRow)
{
    struct Case {
        int row;
        float top;
    };
    // Row 0 puts the highlight from -1 down to -2 and row 2 from -3 down to -4, each across x
    // 0..10.
    for (const Case& c : { Case { 0, -1.0f }, Case { 2, -3.0f } }) {
        const std::vector<PanelBand> bands = panelBands(10, 8, 0.5f, c.row, -1.0f);
        int highlighted = 0;
        float covered = 0;
        for (const PanelBand& b : bands) {
            covered += b.top - b.bottom;
            if (b.highlight) {
                ++highlighted;
                EXPECT_FLOAT_EQ(b.top, c.top);
                EXPECT_FLOAT_EQ(b.bottom, c.top - 1);
                EXPECT_FLOAT_EQ(b.x0, 0);
                EXPECT_FLOAT_EQ(b.x1, 10);
            }
        }
        EXPECT_EQ(highlighted, 1);
        EXPECT_FLOAT_EQ(covered, 8.0f) << "the bands tile the panel top to bottom";
    }
}

TEST(WindowGeometry, FromScreen)
{
    const ScreenMetrics screen { 1920, 1080, 4, 20, 18 };
    struct Case {
        const char* what;
        int x, y, w, h, mw, mh;
        bool network;
        WindowGeometry expected;
    };
    // Traced: the width 808 is 800 plus 8, twice the 4 of the screen metrics, and the height 646
    // is 600 plus 20, 18 and 8. The far corner is the origin plus the size minus 1. The margin of
    // 5 moves the margin origin to (5, 15) and widens each side by 5.
    WindowGeometry framed {};
    framed = { 1920, 1080, 10, 20, 10 + 800 + 8 - 1, 20 + 600 + 20 + 18 + 8 - 1, 808, 646, 0, 0, 0, 0, 0, 0,
        0, 0 };
    framed.marginX0 = 5;
    framed.marginY0 = 15;
    framed.marginWidth = 808 + 10;
    framed.marginHeight = 646 + 10;
    framed.offsetLeft = framed.offsetTop = framed.offsetRight = framed.offsetBottom = 5;
    WindowGeometry clipped {};
    // Origin and size are cut to the 1920 by 1080 screen, and the negative margins leave the
    // margin equal to the screen with all offsets 0.
    clipped = { 1920, 1080, 0, 0, 1919, 1079, 1920, 1080, 0, 0, 1920, 1080, 0, 0, 0, 0 };
    WindowGeometry tiny {};
    // No frame is added in network mode, and the width 0 and height -5 both become 1, so the far
    // corner equals the origin.
    tiny = { 1920, 1080, 100, 100, 100, 100, 1, 1, 100, 100, 1, 1, 0, 0, 0, 0 };
    const Case cases[] = {
        { "frame added, margins inside the screen", 10, 20, 800, 600, 5, 5, false, framed },
        { "negative origin and margins, clipped to the screen", -50, -50, 4000, 4000, -3, -3, false,
            clipped },
        { "network mode: no frame; size at least 1", 100, 100, 0, -5, 0, 0, true, tiny },
    };
    // The whole record is compared with operator==, so any field that is off fails the case named
    // in the message.
    for (const Case& c : cases)
        EXPECT_EQ(windowGeometryFromScreen(c.x, c.y, c.w, c.h, c.mw, c.mh, screen, c.network), c.expected)
            << c.what;
}
