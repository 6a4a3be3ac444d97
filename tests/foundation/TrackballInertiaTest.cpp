// Virtual trackball and inertia filters.

#include <foundation/InertiaFilter.h>
#include <foundation/Trackball.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

Trackball makeBall()
{
    Trackball b;
    b.setWindowSize(800, 600);
    b.setCenter(400, 300);
    b.setRadius(1);
    b.setGain(1);
    return b;
}

bool isIdentity(const Quaternionf& q)
{
    return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}

} // namespace

TEST(Trackball, ProjectionMeetsTheSheetAtRadiusOverRootTwo)
{
    const Trackball b = makeBall();
    EXPECT_NEAR(b.project(400, 300).z, 1.0f, 1e-6f); // centre: top of the sphere
    // u = d exactly at the boundary: both branches give z = r / sqrt(2).
    const float d = static_cast<float>(1.0 / std::sqrt(2.0));
    const float x = 400 + d * 400;
    const Vector3f p = b.project(x, 300);
    EXPECT_NEAR(p.z, d, 1e-5f);
    EXPECT_NEAR(b.project(400 + (d - 1e-4f) * 400, 300).z, d, 1e-3f); // sphere side, continuous
    // Far outside the ball z tends to 0: long drags turn about an axis in the screen plane.
    EXPECT_LT(b.project(400 + 400 * 100, 300).z, 0.01f);
    // Window y grows downward, ball v upward.
    EXPECT_GT(b.project(400, 100).y, 0.0f);
}

TEST(Trackball, DragRotations)
{
    Trackball b = makeBall();
    b.begin(400, 300);
    EXPECT_TRUE(isIdentity(b.drag(400, 300))) << "no movement";

    // Straight right from the centre: a turn about +y, with a positive angle.
    const Quaternionf right = b.drag(500, 300);
    EXPECT_NEAR(right.x, 0, 1e-6f);
    EXPECT_NEAR(right.z, 0, 1e-6f);
    EXPECT_GT(right.y, 0);
    EXPECT_NEAR(right.norm(), 1, 1e-6f);
    // Straight up on the screen: a turn about -x.
    const Quaternionf up = b.drag(400, 200);
    EXPECT_LT(up.x, 0);
    EXPECT_NEAR(up.y, 0, 1e-6f);

    // The start is kept: every result is relative to the press.
    const Quaternionf again = b.drag(500, 300);
    EXPECT_EQ(again, right);

    // Angle = |p - start| / (2 r) * gain.
    b.setGain(2);
    const Quaternionf doubled = b.drag(500, 300);
    const float a1 = 2 * std::acos(right.w), a2 = 2 * std::acos(doubled.w);
    EXPECT_NEAR(a2, 2 * a1, 1e-5f);
}

TEST(Trackball, ZeroSizeOrRadiusGivesIdentity)
{
    struct Case {
        float w, h, r;
    };
    for (const Case& c :
        { Case { 0, 600, 1 }, Case { 800, 0, 1 }, Case { 800, 600, 0 }, Case { 800, 600, -1 } }) {
        Trackball b;
        b.setWindowSize(c.w, c.h);
        b.setCenter(400, 300);
        b.setRadius(c.r);
        b.begin(100, 100);
        const Quaternionf q = b.drag(700, 500);
        EXPECT_TRUE(isIdentity(q)) << c.w << " x " << c.h << " radius " << c.r;
    }
}

TEST(InertiaFilter, DecaysCapsTheStepAndApproachesInputOverFriction)
{
    // Zoom-lever defaults: mass 2, friction 10, 0.1 s: the velocity halves each step.
    InertiaFilter f { 8, 2, 10, 0 };
    EXPECT_FLOAT_EQ(f.update(0.1f, 0), 4);
    EXPECT_FLOAT_EQ(f.delta, 0.4f);
    EXPECT_FLOAT_EQ(f.update(0.15f, 0), 2) << "0.15 s is taken as 0.1 s";
    EXPECT_FLOAT_EQ(f.update(1.0f, 0), 1) << "a 1-second frame must not overshoot";
    EXPECT_FLOAT_EQ(f.delta, 0.1f);

    // A released input coasts to rest.
    InertiaFilter coast { 0, 2, 10, 0 };
    for (int i = 0; i < 30; ++i)
        coast.update(0.016f, 5);
    const float moving = coast.velocity;
    EXPECT_GT(moving, 0);
    for (int i = 0; i < 500; ++i)
        coast.update(0.016f, 0);
    EXPECT_LT(std::abs(coast.velocity), 1e-3f * moving);

    // Constant input u drives the velocity towards u / friction.
    InertiaFilter steady { 0, 2, 8, 0 };
    for (int i = 0; i < 300; ++i)
        steady.update(0.016f, 4);
    EXPECT_NEAR(steady.velocity, 0.5f, 1e-4f);

    // A mass of 0 (a bad settings value) must not produce an infinite velocity.
    InertiaFilter massless { 1, 0, 10, 0 };
    EXPECT_FLOAT_EQ(massless.update(0.016f, 5), 1);
}

TEST(InertiaFilter3, TurnsAboutTheInputAxisAndComesToRest)
{
    InertiaFilter3 f; // at rest, mass 1, friction 0
    EXPECT_EQ(f.update(0.016f, 0, 0, 0), 0);
    EXPECT_EQ(f.rotation, Quaternionf::identity());

    struct Case {
        float dx, dy, dz;
        Vector3f axis; // expected unit axis of the step's rotation
    };
    const Case cases[] = {
        { 1, 0, 0, { 0, 1, 0 } }, // dx only: about +y
        { 0, 1, 0, { -1, 0, 0 } }, // dy only: about -x
        { 0, 0, 1, { 0, 0, 1 } },
    };
    for (const Case& c : cases) {
        InertiaFilter3 g { 0, 0, 0, 2, 1.5f, {} };
        const float angle = g.update(0.05f, c.dx, c.dy, c.dz);
        ASSERT_GT(angle, 0);
        const float s = std::sin(angle / 2);
        EXPECT_NEAR(g.rotation.x / s, c.axis.x, 1e-5f);
        EXPECT_NEAR(g.rotation.y / s, c.axis.y, 1e-5f);
        EXPECT_NEAR(g.rotation.z / s, c.axis.z, 1e-5f);
    }

    // Space-trackball defaults (mass 2, friction 1.5): spin up, release, coast to rest. A long
    // frame in between must not make the velocity grow.
    InertiaFilter3 ball { 0, 0, 0, 2, 1.5f, {} };
    for (int i = 0; i < 60; ++i)
        ball.update(0.016f, 2, 0, 0);
    const float spin = std::hypot(ball.vx, ball.vy, ball.vz);
    ball.update(1.0f, 0, 0, 0);
    const float afterLongFrame = std::hypot(ball.vx, ball.vy, ball.vz);
    EXPECT_LT(afterLongFrame, spin);
    EXPECT_GT(afterLongFrame, 0);
    int frames = 0;
    while (ball.update(0.016f, 0, 0, 0) > 0 && frames < 10000)
        ++frames;
    EXPECT_LT(frames, 10000) << "never came to rest";
    EXPECT_EQ(ball.rotation, Quaternionf::identity());
}
