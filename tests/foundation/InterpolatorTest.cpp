// Interpolator kinds, progress in each loop mode, quaternion interpolation and target callbacks.

#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace juvInterp;

namespace {

using Values = std::vector<double>;

// Records every value handed to it, through member callbacks of each arity.
struct Sink {
    // Each entry holds the arguments of one call, widened to double.
    std::vector<Values> got;
    void set1(double a) { got.push_back({ a }); }
    void set3(double a, double b, double c) { got.push_back({ a, b, c }); }
    void set4(double a, double b, double c, double d) { got.push_back({ a, b, c, d }); }
    // A double handed to this callback arrives converted to int, as
    // CallbacksConvertValuesForTheirParameterType checks.
    void setInt(int a) { got.push_back({ double(a) }); }
    void setBool(bool a) { got.push_back({ a ? 1.0 : 0.0 }); }
    void setFloat(float a) { got.push_back({ double(a) }); }
    void setQuatF(float a, float b, float c, float d) { got.push_back({ a, b, c, d }); }
    // The value is negated so that calls to this member can be told apart from calls to set1.
    void other1(double a) { got.push_back({ -a }); }
};

class InterpolatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InterpManager::instance().clear();
        InterpManager::instance().update(0.0); // clock at 0; nothing runs
    }
    void TearDown() override { InterpManager::instance().clear(); }
    // Every interpolator measures elapsed time from the shared clock value it was started at.
    static void step(double t) { InterpManager::instance().update(t); }
};

enum class Kind { Linear, Smooth, OneShot };

// Starts an interpolator of `kind` over `dims` values (4q: quaternion) from `from` to `to` over
// 2 s on the sink.
void startKind(Kind kind, int dims, bool quat, const Values& from, const Values& to, Sink& sink)
{
    // With all cases lasting 2 s, progress is t / 2.
    const double d = 2.0;
    if (dims == 1) {
        // The three kinds share one base per arity, picked here by a nested conditional. start
        // registers the interpolator with the manager.
        Interp1* i = kind == Kind::Linear ? static_cast<Interp1*>(new Linear1(to[0], d))
            : kind == Kind::Smooth        ? static_cast<Interp1*>(new Smooth1(to[0], d))
                                          : static_cast<Interp1*>(new OneShot1(to[0], d));
        i->start(new CBFuncMem1<Sink>(&sink, &Sink::set1), from[0]);
    } else if (dims == 3) {
        Interp3* i = kind == Kind::Linear ? static_cast<Interp3*>(new Linear3(to[0], to[1], to[2], d))
            : kind == Kind::Smooth        ? static_cast<Interp3*>(new Smooth3(to[0], to[1], to[2], d))
                                          : static_cast<Interp3*>(new OneShot3(to[0], to[1], to[2], d));
        i->start(new CBFuncMem3<Sink>(&sink, &Sink::set3), from[0], from[1], from[2]);
    } else if (!quat) {
        Interp4* i = kind == Kind::Linear ? static_cast<Interp4*>(new Linear4(to[0], to[1], to[2], to[3], d))
            : kind == Kind::Smooth        ? static_cast<Interp4*>(new Smooth4(to[0], to[1], to[2], to[3], d))
                                   : static_cast<Interp4*>(new OneShot4(to[0], to[1], to[2], to[3], d));
        i->start(new CBFuncMem4<Sink>(&sink, &Sink::set4), from[0], from[1], from[2], from[3]);
    } else {
        InterpQuat* i = kind == Kind::Linear
            ? static_cast<InterpQuat*>(new LinearQuat(to[0], to[1], to[2], to[3], d))
            : kind == Kind::Smooth ? static_cast<InterpQuat*>(new SmoothQuat(to[0], to[1], to[2], to[3], d))
                                   : static_cast<InterpQuat*>(new OneShotQuat(to[0], to[1], to[2], to[3], d));
        // The quaternion kinds take the quaternion callback, here bound to the same double member
        // as the 4-value case.
        i->start(new CBFuncMemQuat<Sink>(&sink, &Sink::set4), from[0], from[1], from[2], from[3]);
    }
}

double ease(double p)
{
    // The cosine ease maps 0 to 0, 0.5 to 0.5 and 1 to 1; at 0.25 it gives about 0.1464.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * p);
}

} // namespace

TEST_F(InterpolatorTest, EachKindAtStartMiddleAndEnd)
{
    struct Case {
        Kind kind;
        int dims;
        std::function<double(double)> shape; // fraction of the way at progress p (p < 1)
    };
    const Case cases[] = {
        { Kind::Linear, 1, [](double p) { return p; } },
        { Kind::Smooth, 1, ease },
        { Kind::OneShot, 1, [](double) { return 0.0; } },
        { Kind::Linear, 3, [](double p) { return p; } },
        { Kind::Smooth, 3, ease },
        { Kind::OneShot, 3, [](double) { return 0.0; } },
        { Kind::Linear, 4, [](double p) { return p; } },
        { Kind::Smooth, 4, ease },
        { Kind::OneShot, 4, [](double) { return 0.0; } },
    };
    const Values from { 1, -2, 3, 10 };
    // The fourth components are used only by the 4-value cases.
    const Values to { 5, 6, -3, 10.5 };
    // These times give progress 0, 0.25, 0.5, 0.75 and 1.
    const double times[] = { 0.0, 0.5, 1.0, 1.5, 2.0 };
    for (const Case& c : cases) {
        SetUp();
        Sink sink;
        startKind(c.kind, c.dims, false, from, to, sink);
        for (double t : times)
            step(t);
        const std::string what = "kind " + std::to_string(int(c.kind)) + " dims " + std::to_string(c.dims);
        ASSERT_EQ(sink.got.size(), std::size(times)) << what;
        for (std::size_t k = 0; k < std::size(times); ++k) {
            const double p = times[k] / 2.0;
            for (int i = 0; i < c.dims; ++i) {
                // For example, Linear with one value at t=0.5 expects 1 + 0.25 * (5 - 1) = 2.
                const double expected = p == 1.0 ? to[i] : from[i] + c.shape(p) * (to[i] - from[i]);
                // At the end the target must be handed exactly, not computed as from + 1 * (to -
                // from), which can round.
                if (p == 1.0)
                    EXPECT_EQ(sink.got[k][i], to[i]) << what << " end value must be exact";
                else
                    EXPECT_NEAR(sink.got[k][i], expected, 1e-12)
                        << what << " t=" << times[k] << " component " << i;
            }
        }
        // The interpolator is past its end, so it hands the exact end value and is deleted during
        // this update.
        step(2.5); // past the end: ends with the exact end value
        EXPECT_EQ(sink.got.back(), Values(to.begin(), to.begin() + c.dims)) << what;
        EXPECT_EQ(InterpManager::instance().runningCount(), 0u) << what;
    }
}

TEST_F(InterpolatorTest, Smooth1HandsFiveAtOneSecondAndTenAtTwo)
{
    Sink sink;
    (new Smooth1(10, 2))->start(new CBFuncMem1<Sink>(&sink, &Sink::set1), 0);
    step(1);
    step(2);
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_NEAR(sink.got[0][0], 5, 1e-12);
    EXPECT_EQ(sink.got[1][0], 10);
    EXPECT_EQ(InterpManager::instance().runningCount(), 1u) << "exactly at the end it is not yet marked";
    // At 2.01 the interpolator is past its end, so it hands 10 again and is removed.
    step(2.01);
    EXPECT_EQ(InterpManager::instance().runningCount(), 0u);
}

namespace {

// Quaternion about the z axis by `deg` degrees, components (w, x, y, z).
Values zTurn(double deg)
{
    // The half angle in radians, since the quaternion for a turn uses cos and sin of half the
    // angle.
    const double h = deg * std::numbers::pi / 360;
    return { std::cos(h), 0, 0, std::sin(h) };
}

double dot4(const Values& a, const Values& b)
{
    // For unit quaternions, |dot| = 1 means the same orientation, whether the two have the same
    // sign or opposite signs.
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

} // namespace

TEST_F(InterpolatorTest, QuaternionKindsFollowTheShorterArcAtUnitLength)
{
    // Linear: equal angle steps; smooth: eased angle; both of unit length.
    for (Kind kind : { Kind::Linear, Kind::Smooth }) {
        SetUp();
        Sink sink;
        // The turn goes from 0° to 120° about z over 2 s. The checks below fall at progress 0.25,
        // 0.5 and 0.75.
        startKind(kind, 4, true, zTurn(0), zTurn(120), sink);
        for (double t : { 0.5, 1.0, 1.5 })
            step(t);
        ASSERT_EQ(sink.got.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const double p = (k + 1) * 0.25;
            const double angle = 120 * (kind == Kind::Linear ? p : ease(p));
            EXPECT_NEAR(std::sqrt(dot4(sink.got[k], sink.got[k])), 1, 1e-12);
            // The absolute value is taken because the returned quaternion may have either sign for
            // the same orientation.
            EXPECT_NEAR(std::abs(dot4(sink.got[k], zTurn(angle))), 1, 1e-12) << "p=" << p;
        }
    }

    // End given as the negated quaternion (same orientation, dot < 0): the path is the same
    // shorter arc, not the long way round.
    {
        SetUp();
        Sink sink;
        Values negEnd = zTurn(120);
        for (double& c : negEnd)
            c = -c;
        startKind(Kind::Linear, 4, true, zTurn(0), negEnd, sink);
        step(1.0);
        ASSERT_EQ(sink.got.size(), 1u);
        // Halfway along the shorter arc to 120° is 60°.
        EXPECT_NEAR(std::abs(dot4(sink.got[0], zTurn(60))), 1, 1e-12);
    }

    // Between q and -q: stays at q all the way.
    {
        SetUp();
        Sink sink;
        const Values q = zTurn(30);
        const Values negQ { -q[0], -q[1], -q[2], -q[3] };
        // q and -q are the same orientation, so the path has zero length and every value must
        // equal q.
        startKind(Kind::Smooth, 4, true, q, negQ, sink);
        for (double t : { 0.4, 1.0, 1.7 })
            step(t);
        for (const Values& v : sink.got)
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(v[i], q[i], 1e-12);
    }

    // One-shot: the start quaternion until the end, then the end one.
    {
        SetUp();
        Sink sink;
        startKind(Kind::OneShot, 4, true, zTurn(10), zTurn(80), sink);
        step(1.9);
        step(2.0);
        ASSERT_EQ(sink.got.size(), 2u);
        // At 1.9 s progress is below 1, so the start quaternion is handed unchanged.
        EXPECT_EQ(sink.got[0], zTurn(10));
        EXPECT_EQ(sink.got[1], zTurn(80));
    }
}

TEST_F(InterpolatorTest, ProgressInEachLoopMode)
{
    struct Case {
        int loop;
        double duration;
        double elapsed;
        double expected;
    };
    // Worked cases: LOOP at 4.5 wraps to 0.5, giving 0.25. SWING at 3.5 is on the way back, giving
    // (4 - 3.5) / 2 = 0.25. SWING at 4.5 wraps to 0.5, giving 0.25.
    const Case cases[] = {
        { LOOP_STOP, 2, -1, 0 }, // clock behind the start: the start value
        { LOOP_STOP, 2, 0.5, 0.25 }, { LOOP_STOP, 2, 2, 1 }, { LOOP_STOP, 2, 7, 1 },
        { LOOP_LOOP, 2, 0.5, 0.25 }, { LOOP_LOOP, 2, 4.5, 0.25 },
        { LOOP_LOOP, 2, -0.5, -0.25 }, // fmod keeps the sign
        { LOOP_SWING, 2, 0.5, 0.25 }, { LOOP_SWING, 2, 2, 1 }, { LOOP_SWING, 2, 3.5, 0.25 },
        { LOOP_SWING, 2, 4.5, 0.25 }, { LOOP_STOP, 0, 5, 1 }, // zero duration: complete, no division by zero
        { LOOP_LOOP, 0, 5, 1 }, { LOOP_SWING, 0, 5, 1 },
        { 7, 2, 3.25, 3.25 }, // unknown mode: the elapsed time
    };
    for (const Case& c : cases) {
        Linear1 i(1, c.duration, c.loop); // not started: start time 0, marks go nowhere
        EXPECT_DOUBLE_EQ(i.progress(c.elapsed), c.expected)
            << "loop " << c.loop << " duration " << c.duration << " elapsed " << c.elapsed;
    }
}

TEST_F(InterpolatorTest, FinishHandsTheEndValueAtOnceAndNeedsATarget)
{
    Sink sink;
    auto* s = new Smooth1(10, 2);
    s->start(new CBFuncMem1<Sink>(&sink, &Sink::set1), 0);
    // finish hands the end value in this call, without waiting for an update.
    s->finish();
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0][0], 10);

    // Made by a script and never started: update and finish do nothing.
    Linear3 loose(1, 2, 3, 1);
    // Never started, this interpolator has no target, so neither update nor finish hands any
    // value.
    loose.update(5);
    loose.finish();
    EXPECT_EQ(loose.getTarget(), nullptr);
}

TEST_F(InterpolatorTest, BareBaseClassesDoNothing)
{
    Sink sink;
    Interp1 base1;
    // The bare base does not register with the manager, so the step below runs nothing.
    base1.start(new CBFuncMem1<Sink>(&sink, &Sink::set1), 3); // the callback is freed, nothing runs
    InterpQuat baseQ;
    baseQ.start(new CBFuncMemQuat<Sink>(&sink, &Sink::set4), 1, 0, 0, 0);
    base1.update(1);
    base1.finish();
    step(1);
    EXPECT_TRUE(sink.got.empty());
    EXPECT_EQ(InterpManager::instance().runningCount(), 0u);
    // A bare base defaults to LOOP_STOP and a duration of 1.
    EXPECT_EQ(base1.getLoop(), LOOP_STOP);
    EXPECT_EQ(base1.getDuration(), 1.0);
}

TEST_F(InterpolatorTest, CallbacksConvertValuesForTheirParameterType)
{
    struct Case {
        std::function<CBFuncBase1*(Sink&)> make;
        double in;
        double expected;
    };
    static bool freeBool = false;
    // int conversion truncates toward zero and saturates at INT_MAX. bool conversion gives true
    // for any nonzero value, NaN included. float conversion rounds to single precision.
    const Case cases[] = {
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::setInt); }, 2.9, 2 },
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::setInt); }, -2.9, -2 },
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::setInt); }, 1e12, 2147483647 }, // saturates
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::setBool); }, 0.0, 0 },
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::setBool); }, -0.5, 1 },
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::setBool); }, std::nan(""), 1 },
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::setFloat); }, 0.1, double(0.1f) },
        { [](Sink& s) { return new CBFuncMem1<Sink>(&s, &Sink::set1); }, 0.1, 0.1 },
    };
    for (const Case& c : cases) {
        Sink sink;
        std::unique_ptr<CBFuncBase1> cb(c.make(sink));
        cb->invoke(c.in);
        ASSERT_EQ(sink.got.size(), 1u);
        EXPECT_EQ(sink.got[0][0], c.expected) << "input " << c.in;
    }

    // Free functions and the float form of the quaternion callbacks.
    std::unique_ptr<CBFunc1> b(newCBFunc1Bool([](bool v) { freeBool = v; }));
    // newCBFunc1Bool converts to bool, so 3 arrives as true.
    b->invoke(3);
    EXPECT_TRUE(freeBool);
    Sink sink;
    CBFuncMemQuat<Sink> q(&sink, &Sink::setQuatF);
    // The doubles are narrowed to float for setQuatF, then widened again by Sink.
    q.invoke(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(sink.got[0], (Values { 0.1f, 0.2f, 0.3f, 0.4f }));
}

namespace {
void freeA(double) { }
void freeB(double) { }
struct OtherSink {
    void set1(double) { }
};
} // namespace

TEST_F(InterpolatorTest, CallbacksAreEqualOnlyForTheSameTarget)
{
    Sink s1, s2;
    // Equality needs the same callback class, object and member.
    const CBFuncMem1<Sink> a(&s1, &Sink::set1);
    struct Case {
        const char* what;
        std::shared_ptr<CBFuncBase> other;
        bool equal;
    };
    OtherSink o;
    const Case cases[] = {
        { "same object and member", std::make_shared<CBFuncMem1<Sink>>(&s1, &Sink::set1), true },
        { "other object", std::make_shared<CBFuncMem1<Sink>>(&s2, &Sink::set1), false },
        { "other member", std::make_shared<CBFuncMem1<Sink>>(&s1, &Sink::other1), false },
        { "other parameter type", std::make_shared<CBFuncMem1<Sink>>(&s1, &Sink::setInt), false },
        { "other instantiation", std::make_shared<CBFuncMem1<OtherSink>>(&o, &OtherSink::set1), false },
        { "free function", std::shared_ptr<CBFuncBase>(newCBFunc1(freeA)), false },
        { "null", nullptr, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.equals(c.other.get()), c.equal) << c.what;

    // Free-function callbacks are equal exactly when they wrap the same function.
    std::unique_ptr<CBFunc1> fa(newCBFunc1(freeA)), fa2(newCBFunc1(freeA)), fb(newCBFunc1(freeB));
    EXPECT_TRUE(fa->equals(fa2.get()));
    EXPECT_FALSE(fa->equals(fb.get()));
}

TEST(SlerpQuat, MatchesAngleInterpolationAndFallsBackToLinearForNearEqualInputs)
{
    const Values q0 = zTurn(0), q1 = zTurn(90);
    double out[4];
    // Halfway between 0° and 90° about z is 45°.
    slerpQuat(0.5, q0.data(), q1.data(), out);
    EXPECT_NEAR(std::abs(dot4(Values(out, out + 4), zTurn(45))), 1, 1e-12);
    // The dot product is cos(0.05°), so 1 - dot ≈ 3.8e-7, which falls below the threshold.
    const Values near = zTurn(0.1); // 1 - dot < 1e-5: linear blend
    slerpQuat(0.5, q0.data(), near.data(), out);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(out[i], 0.5 * q0[i] + 0.5 * near[i]);
}
