// The per-frame star values in the space and planetarium views, and the sizes, fades and line
// widths the drawing takes from them.

#include <deepsky/StarCatalog.h>
#include <deepsky/StarGeometry.h>

#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <core/render/RenderContext.h>
#include <foundation/Frustum.h>

#include "StarFixtures.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Free flight with the eye at `eye` looking along -z of the scene frame, showing `viewWidth`
// parsecs at the target.
RenderContext spaceContext(double viewWidth, const Vector3d& eye = {}, const Vector3d& forward = { 0, 0, -1 },
    const Vector3d& up = { 0, 1, 0 })
{
    // The scale is scaledScreenWidth divided by the view width. A narrower view therefore gives
    // more eye units per parsec, and ctx.scale reads this back.
    Viewpoint camera;
    camera.setScale(viewParameters().scaledScreenWidth() / viewWidth);
    camera.setPosition(eye);
    camera.setOrientation(Quaterniond::fromAxes(forward, up));
    RenderContext ctx;
    // Every context built here uses an 800 by 600 frame and a default FrameView.
    renderFrameContext(ctx, camera, 800, 600, FrameView {}, screenConfig(), viewParameters());
    return ctx;
}

StarRecord starAt(const Vector3d& position, float luminosity = 1.0f)
{
    StarRecord s;
    s.position = position;
    s.setLuminosity(luminosity);
    return s;
}

// The far radius is given in parsecs and stored squared.
StarFrameInput input(const Vector3d& eye, float k, float farRadius)
{
    StarFrameInput in;
    in.eye = eye;
    in.brightnessScale = k;
    in.farRadiusSquared = farRadius * farRadius;
    return in;
}

TEST(StarFrame, SpaceUpdateSortsStarsIntoPasses)
{
    // 50 pc across: 48.3 eye units per parsec, far sphere 2.07e6 pc.
    const RenderContext ctx = spaceContext(50.0);
    const double perParsec = ctx.scale;
    // The far sphere is half of 2e8 eye units, converted to parsecs with this view's scale.
    const float far = float(0.5 * 2e8 / perParsec);
    const StarFrameInput in = input({}, 100000.0f, far);
    struct Case {
        const char* what;
        Vector3d position;
        uint8_t state;
    } cases[] = {
        { "in front of the near plane", { 0, 0, -0.5 }, STAR_HIDDEN },
        { "behind the eye", { 0, 0, 10 }, STAR_HIDDEN },
        { "near", { 0, 0, -1 }, STAR_NEAR },
        { "just before the mid plane", { 0, 0, -24999.0 / perParsec }, STAR_NEAR },
        { "at the mid plane", { 0, 0, -25000.0 / perParsec }, STAR_FAR },
        { "far", { 0, 0, -1000 }, STAR_FAR },
        { "beside the view", { 1000, 0, -100 }, STAR_HIDDEN },
        { "above the view", { 0, 1000, -100 }, STAR_HIDDEN },
    };
    // Each case starts from drawState 99, so an update that left the state alone would fail.
    for (const auto& c : cases) {
        StarRecord s = starAt(c.position);
        s.drawState = 99;
        s.updateSpace(ctx, in);
        EXPECT_EQ(s.drawState, c.state) << c.what;
        // The offset is current for every star, hidden ones included: markers never lag.
        EXPECT_EQ(s.eyeOffset, c.position) << c.what;
        // distanceSquared is taken from the true position.
        EXPECT_FLOAT_EQ(s.distanceSquared, float(c.position.lengthSquared())) << c.what;
    }
    // The offset follows the eye.
    StarRecord s = starAt({ 0, 0, -1 });
    s.updateSpace(ctx, in);
    s.updateSpace(spaceContext(50.0, { 0, 0, -0.9 }), input({ 0, 0, -0.9 }, 100000.0f, far));
    EXPECT_EQ(s.drawState, STAR_HIDDEN);
    EXPECT_NEAR(s.eyeOffset.z, -0.1, 1e-12);
}

// The star is at 10000 pc with a far radius of 1000. Its offset is shortened to 1000, but
// distanceSquared stays 1e8. Brightness is luminosity × k / d², here 100 × 1e5 / 1e8 = 0.1.
TEST(StarFrame, FarStarsArePulledInButKeepTheirBrightness)
{
    const RenderContext ctx = spaceContext(50.0);
    const float far = 1000.0f;
    StarRecord s = starAt({ 0, 0, -10000 }, 100.0f);
    s.updateSpace(ctx, input({}, 100000.0f, far));
    EXPECT_EQ(s.drawState, STAR_FAR);
    EXPECT_NEAR(s.eyeOffset.length(), 1000.0, 1e-3);
    EXPECT_FLOAT_EQ(s.distanceSquared, 1e8f);
    EXPECT_FLOAT_EQ(s.apparentBrightness, 100.0f * 100000.0f / 1e8f);
    // Within the sphere nothing moves.
    StarRecord inside = starAt({ 0, 0, -999 });
    inside.updateSpace(ctx, input({}, 100000.0f, far));
    EXPECT_EQ(inside.eyeOffset, Vector3d(0, 0, -999));
}

TEST(StarFrame, SpriteSizeFollowsTheBrightness)
{
    // Luminosity 1 at d parsecs with k = 100000: brightness 1e5 / d^2.
    const RenderContext ctx = spaceContext(50.0);
    struct Case {
        float brightness;
        float spaceSize, groundSize;
    } cases[] = {
        { 100.0f, std::pow(100.0f, 0.38f), std::pow(100.0f, 0.38f) }, // 5.75
        { 0.08f, std::sqrt(0.08f), 1.0f },
        { 1.0f, 1.0f, 1.0f },
        { 1.01f, std::pow(1.01f, 0.38f), std::pow(1.01f, 0.38f) },
    };
    EXPECT_NEAR(std::pow(100.0f, 0.38f), 5.75f, 0.01f);
    for (const auto& c : cases) {
        // The distance is chosen so that 1e5 / d² equals the case's brightness. For 100 that is
        // about 31.6 pc.
        const double d = std::sqrt(100000.0 / c.brightness);
        StarRecord s = starAt({ 0, 0, -d });
        // A far radius of 1e7 pc keeps every case inside the sphere. The farthest star, for 0.08,
        // is about 1118 pc.
        s.updateSpace(ctx, input({}, 100000.0f, 1e7f));
        EXPECT_NEAR(s.apparentBrightness, c.brightness, 1e-4f * c.brightness);
        EXPECT_NEAR(s.spriteSize, c.spaceSize, 1e-4f) << c.brightness;

        RenderContext sky = ctx;
        sky.useFarFrustum(screenConfig());
        // A diagonal transform scales unit directions to 1e8 eye units with no rotation.
        const double m[16] = { 1e8, 0, 0, 0, 0, 1e8, 0, 0, 0, 0, 1e8, 0, 0, 0, 0, 1 };
        StarRecord g = starAt({ 0, 0, -d });
        // A zero far radius is passed, and the planetarium update still places the star in the far
        // pass.
        g.updatePlanetarium(sky, m, input({}, 100000.0f, 0.0f));
        EXPECT_EQ(g.drawState, STAR_FAR);
        EXPECT_NEAR(g.spriteSize, c.groundSize, 1e-4f) << c.brightness;
    }
}

// A parallax of 10 mas puts the star at 100 pc. At scale 1 its apparent brightness is 10. The
// result is divided by the scale argument (2 gives 5) and by the catalogue brightness (4 gives
// 2.5).
TEST(StarFrame, FrameScalesTheBrightness)
{
    // Luminosity 1 at 100 pc on the x axis (RA 0, Dec 0), the eye at the Sun looking at it.
    kvtest::TemporaryWorkingDirectory folder;
    startest::writeFile("hip.dat", startest::hipRecordBytes({ .hip = 1, .parallax = 10.0f, .v = 5.0f }));
    StarCatalog catalog;
    ASSERT_TRUE(catalog.load("hip.dat"));
    auto brightnessAt = [&](double viewWidth, float scale) {
        catalog.prepareFrame(spaceContext(viewWidth, {}, { 1, 0, 0 }, { 0, 0, 1 }), scale);
        EXPECT_EQ(catalog.starAt(0).drawState, STAR_NEAR);
        return catalog.starAt(0).apparentBrightness;
    };
    EXPECT_FLOAT_EQ(brightnessAt(50.0, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(brightnessAt(50.0, 2.0f), 5.0f);
    catalog.setBrightness(4.0f);
    EXPECT_FLOAT_EQ(brightnessAt(50.0, 1.0f), 2.5f);
    // Zoomed out past 500 pc the stars brighten by 1 + (4 log10(0.002 w))^2.
    catalog.setBrightness(1.0f);
    // At 5000 pc, 0.002 × 5000 = 10, log10 gives 1, times 4 is 4, squared is 16, plus 1 is 17. So
    // 10 × 17 = 170.
    EXPECT_FLOAT_EQ(brightnessAt(5000.0, 1.0f), 170.0f);
    // A space frame leaves the catalogue prepared for space, not for the planetarium.
    EXPECT_FALSE(catalog.preparedForPlanetarium());

    // At exactly 500, 0.002 × 500 = 1 and log10 gives 0, so the boost is exactly 1.
    EXPECT_EQ(spaceBrightnessBoost(500.0f), 1.0f);
    EXPECT_FLOAT_EQ(spaceBrightnessBoost(5000.0f), 17.0f);
    // At 50000, 0.002 × 50000 = 100, log10 gives 2, 4 × 2 = 8, 8² = 64, plus 1 is 65.
    EXPECT_FLOAT_EQ(spaceBrightnessBoost(50000.0f), 1.0f + 64.0f);
    // A NaN width gets no boost.
    EXPECT_EQ(spaceBrightnessBoost(std::nanf("")), 1.0f);
}

TEST(StarFrame, PlanetariumUpdateGivesDirections)
{
    // The sky transform of a view along -z: the unit sphere scaled to 1e8 eye units.
    RenderContext ctx = spaceContext(50.0);
    ctx.useFarFrustum(screenConfig());
    const double m[16] = { 1e8, 0, 0, 0, 0, 1e8, 0, 0, 0, 0, 1e8, 0, 0, 0, 0, 1 };
    const Vector3d eye(1, 2, 3);
    const StarFrameInput in = input(eye, 100000.0f, 0.0f);

    // The offset (0.3, 0, -4) × 10 is (3, 0, -40), whose squared length is 9 + 1600 = 1609. The x
    // of the unit direction is 3 / sqrt(1609), the same as 0.3 / sqrt(16.09).
    StarRecord ahead = starAt(eye + Vector3d(0.3, 0, -4) * 10.0, 4.0f);
    ahead.updatePlanetarium(ctx, m, in);
    EXPECT_EQ(ahead.drawState, STAR_FAR);
    // In the planetarium the offset is a unit direction, not a distance.
    EXPECT_NEAR(ahead.eyeOffset.length(), 1.0, 1e-12);
    EXPECT_NEAR(ahead.eyeOffset.x, 0.3 / std::sqrt(16.09), 1e-12);
    EXPECT_FLOAT_EQ(ahead.distanceSquared, 1609.0f);
    EXPECT_FLOAT_EQ(ahead.apparentBrightness, 4.0f / 1609.0f * 100000.0f);

    // Beside the view and behind the observer: hidden, the direction current, the old size kept.
    for (const Vector3d& d : { Vector3d(10, 0, -1), Vector3d(0, 0, 5) }) {
        StarRecord s = starAt(eye + d);
        // A preset size of 3 shows that a hidden star keeps the size of its last shown frame.
        s.spriteSize = 3.0f;
        s.updatePlanetarium(ctx, m, in);
        EXPECT_EQ(s.drawState, STAR_HIDDEN);
        EXPECT_NEAR((s.eyeOffset - d.normalized()).length(), 0.0, 1e-12);
        EXPECT_EQ(s.spriteSize, 3.0f);
    }
    // A star at the observer's place has no direction.
    StarRecord here = starAt(eye);
    here.updatePlanetarium(ctx, m, in);
    EXPECT_EQ(here.drawState, STAR_HIDDEN);
}

TEST(StarGeometry, SizesFadesAndWidths)
{
    ScreenGeometry g;
    g.screenZ = 217.3f;
    g.screenW = 180.0f;
    // At the screen distance a sprite spans 2 x size x ScreenW / 900, whatever the distance scale.
    EXPECT_NEAR(spriteHalfSize(217.3, 5.0f, g), 1.0, 1e-7);
    EXPECT_NEAR(spriteHalfSize(2173.0, 5.0f, g), 10.0, 1e-6);
    // Size 1 at the screen distance gives 0.3 + 2. Size 0 gives 2 even at ten times the distance.
    EXPECT_NEAR(markerHalfSize(217.3, 1.0f, g), 0.3 + 2.0, 1e-7);
    EXPECT_NEAR(markerHalfSize(2173.0, 0.0f, g), 2.0, 1e-9);
    // The result is the first argument × size × (screenW / 360) / 600. Here that is 600 × 1 × 0.5
    // / 600 = 0.5.
    EXPECT_FLOAT_EQ(pickHalfSize(600, 1.0f, 180.0f), 0.5f);
    EXPECT_FLOAT_EQ(pickHalfSize(720, 5.75f, 217.3f), 720.0f * 5.75f * (217.3f / 360.0f) / 600.0f);

    // Alpha stays 1 up to a width of 2000, falls linearly to 0 at 4000, and is not clamped below 0
    // beyond that.
    struct Case {
        float viewWidth, alpha;
    } fades[] = { { 0.0f, 1.0f }, { 2000.0f, 1.0f }, { 3000.0f, 0.5f }, { 4000.0f, 0.0f } };
    for (const auto& c : fades)
        EXPECT_FLOAT_EQ(groundMarkerAlpha(c.viewWidth), c.alpha) << c.viewWidth;
    EXPECT_LT(groundMarkerAlpha(4001.0f), 0.0f);

    // Spheres against a volume of x and y from -1 to 1 at the near plane 1 (90 degrees), depth to 100.
    Frustum f;
    // With a near plane at 1 and sides at ±1 the field is 90 degrees, so the side planes are x =
    // ±depth and y = ±depth. A centre at (0, -11.5, -10) is 1.5 / sqrt 2 ≈ 1.06 outside, beyond
    // radius 1. A centre at (0, 11, -10) is 0.71, within radius 1.
    f.set(-1, 1, -1, 1, 1, 100);
    struct Sphere {
        Vector3d centre;
        double radius;
        bool outside;
    } spheres[] = {
        { { 0, 0, -10 }, 1, false }, { { 12, 0, -10 }, 1, true },
        { { 12, 0, -10 }, 1.5, false }, // 2 / sqrt 2 = 1.41 from the plane x = depth
        { { 0, -11.5, -10 }, 1, true }, { { 0, 11, -10 }, 1, false }, { { 0, 0, -0.5 }, 0.4, true },
        { { 0, 0, -0.5 }, 0.6, false }, { { 0, 0, -101 }, 0.9, true },
        { { 0, 0, 10 }, 1, true }, // behind the eye
    };
    // The near plane is 0.5 from (0, 0, -0.5), so radius 0.4 is outside and radius 0.6 is not. The
    // centre at -101 is 1 beyond the far plane, so radius 0.9 is outside.
    for (const auto& c : spheres)
        EXPECT_EQ(sphereOutsideFrustum(f, c.centre, c.radius), c.outside)
            << c.centre.x << " " << c.centre.y << " " << c.centre.z << " r " << c.radius;

    EXPECT_FLOAT_EQ(binaryMarkerLineWidth(1.0f / 720.0f), 0.36f);
    // At the same input the exoplanet marker line is three times the binary one.
    EXPECT_FLOAT_EQ(exoplanetMarkerLineWidth(1.0f / 720.0f), 1.08f);
}

} // namespace

TEST(StarFrame, RepeatedUpdatesFollowEveryInputOfTheView)
{
    // Stars all around the Sun; each update of one catalogue must leave what an update of a
    // fresh one for the same view leaves, whatever came before (an unchanged view is not redone).
    kvtest::TemporaryWorkingDirectory folder;
    // The formulas spread 400 stars over RA, Dec from -80 to 79, parallaxes of 5 to 44 mas and V
    // from -1 to 7. This puts stars on every side of the Sun.
    std::vector<startest::HipLine> lines;
    for (int i = 0; i < 400; ++i)
        lines.push_back({ .hip = i + 1,
            .ra = float(i * 37 % 360),
            .dec = float(i * 13 % 160 - 80),
            .parallax = 5.0f + float(i % 40),
            .v = float(i % 9) - 1.0f });
    startest::writeFile("hip.dat", startest::hipFileBytes(lines));
    StarCatalog repeated;
    ASSERT_TRUE(repeated.load("hip.dat"));

    const double sky[16] = { 1e8, 0, 0, 0, 0, 1e8, 0, 0, 0, 0, 1e8, 0, 0, 0, 0, 1 };
    // This is the same 1e8 scale with x and z exchanged and one sign flipped, a quarter turn of
    // the sky.
    const double turned[16] = { 0, 0, 1e8, 0, 0, 1e8, 0, 0, -1e8, 0, 0, 0, 0, 0, 0, 1 };
    // The context is switched to the far frustum and its left and right are narrowed by the volume
    // factor. Its modelview is replaced by m, and the ground horizon is added on request.
    const auto planetarium = [&](const double m[16], bool ground, float volume) {
        RenderContext ctx = spaceContext(50.0);
        ctx.useFarFrustum(screenConfig());
        ctx.frustum.left *= volume;
        ctx.frustum.right *= volume;
        std::copy(m, m + 16, ctx.modelview);
        if (ground)
            ctx.ground = GroundHorizon::at({ 0, 1, 0 }, {});
        return ctx;
    };
    struct Step {
        const char* what;
        bool space;
        RenderContext ctx;
        float brightness = 1.0f;
    };
    // Each step changes one input from the step before, including exact repeats. This lets a
    // catalogue that skips or reuses work for an unchanged view be caught.
    const Step steps[] = {
        { "space", true, spaceContext(50.0) },
        { "space again", true, spaceContext(50.0) },
        { "space, brighter", true, spaceContext(50.0), 2.0f },
        { "space, the eye moved", true, spaceContext(50.0, { 1, 0, 0 }) },
        { "sky", false, planetarium(sky, false, 1.0f) },
        { "sky again", false, planetarium(sky, false, 1.0f) },
        { "sky turned", false, planetarium(turned, false, 1.0f) },
        { "sky, a narrower volume", false, planetarium(turned, false, 0.5f) },
        { "sky with the ground", false, planetarium(turned, true, 0.5f) },
        { "sky, brighter", false, planetarium(turned, true, 0.5f), 2.0f },
        { "space after the sky", true, spaceContext(50.0, { 1, 0, 0 }) },
    };
    int shown = 0;
    for (const Step& step : steps) {
        // A catalogue loaded afresh for each step is the reference for that view alone.
        StarCatalog fresh;
        ASSERT_TRUE(fresh.load("hip.dat"));
        for (StarCatalog* c : { &repeated, &fresh }) {
            c->setBrightness(step.brightness);
            if (step.space)
                c->prepareFrame(step.ctx, 1.0f);
            else
                c->prepareFramePlanetarium(step.ctx);
        }
        // The flag follows the kind of the most recent prepare.
        EXPECT_EQ(repeated.preparedForPlanetarium(), !step.space) << step.what;
        for (int i = 0; i < fresh.count(); ++i) {
            const StarRecord &a = repeated.starAt(i), &b = fresh.starAt(i);
            shown += b.drawState != STAR_HIDDEN;
            ASSERT_EQ(a.drawState, b.drawState) << step.what << ", star " << i;
            // Hidden stars are compared only by state, because a hidden star may keep values from
            // an earlier frame.
            if (b.drawState == STAR_HIDDEN)
                continue;
            ASSERT_EQ(a.eyeOffset, b.eyeOffset) << step.what << ", star " << i;
            ASSERT_EQ(a.apparentBrightness, b.apparentBrightness) << step.what << ", star " << i;
            ASSERT_EQ(a.spriteSize, b.spriteSize) << step.what << ", star " << i;
        }
    }
    // The count is summed over all 11 steps (4400 checks). It ensures that enough stars were drawn
    // for the comparisons to mean something.
    EXPECT_GT(shown, 200);
}
