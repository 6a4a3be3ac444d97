// The interpolation scheduler: ownership, replacement, cancellation and ending, also when target
// callbacks change the running set in the middle of an update. Run under ASan: a wrong delete
// shows up as a use after free or a leak.

#include <foundation/InterpManager.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace juvInterp;

namespace {

// A scene value that interpolators drive; `hook` runs after each value is received.
struct Target {
    std::vector<double> got;
    // The hook runs after the value is recorded, so `got` always holds the value even when the
    // hook removes, finishes, replaces or deletes the interpolator that is driving this target.
    std::function<void(double)> hook;
    void set(double v)
    {
        got.push_back(v);
        if (hook)
            hook(v);
    }
};

// Makes a new member callback on `t.set`. Two probes for the same target compare equal because
// they share the callback class, the object and the member. That equality is how the manager finds
// the interpolator running for a target. The tests pass these probes to start, remove, removeLater
// and isRunning without freeing them; around finish and find they free the probe themselves.
CBFuncMem1<Target>* probeOf(Target& t)
{
    return new CBFuncMem1<Target>(&t, &Target::set);
}

// `start` receives the callback and the value at the manager's current clock. For example,
// "restarted at clock 1 from 4" followed by step(2) gives 4 + (10 - 4) * 0.5 = 7.
void startOn(Interp1* interp, Target& t, double from)
{
    interp->start(probeOf(t), from);
}

InterpManager& manager()
{
    // Every test shares this one scheduler, so each scenario resets it through SetUp and TearDown.
    return InterpManager::instance();
}

// finish() and find() leave the probe to the caller.
void finishOn(Target& t)
{
    // The probe is only compared during finish, so it is freed when this function returns.
    std::unique_ptr<CBFuncBase> probe(probeOf(t));
    manager().finish(probe.get());
}

struct Context {
    Target a;
    Target b;
    std::vector<bool> ran;
    // Stores whether update ran anything. In the first scenario, t=4 comes after the interpolator
    // ended at t=3, so that step records false.
    void step(double t) { ran.push_back(manager().update(t)); }
};

struct Scenario {
    const char* name;
    std::function<void(Context&)> run;
    std::vector<double> expectA;
    std::vector<double> expectB;
    std::vector<bool> expectRan;
    // runningCount is read after `run`, so interpolators that ended during the last update are no
    // longer counted.
    std::size_t expectRunning;
};

} // namespace

class InterpManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager().clear();
        // The clock is set to 0 with nothing running, so every scenario starts its interpolators
        // at clock 0.
        manager().update(0.0);
    }
    void TearDown() override { manager().clear(); }
};

TEST_F(InterpManagerTest, Scenarios)
{
    const Scenario scenarios[] = {
        { "start and run to the end",
            [](Context& c) {
                // Linear1(10, 2) goes to 10 over 2 s. At t=1 it hands 5. At t=2 it hands exactly
                // 10 and is not yet marked. At t=3 it is past the end, so it hands 10 again and
                // ends. At t=4 nothing runs.
                startOn(new Linear1(10, 2), c.a, 0);
                for (double t : { 1, 2, 3, 4 })
                    c.step(t);
            },
            { 5, 10, 10 }, {}, { true, true, true, false }, 0 },
        { "clock behind the start hands the start value",
            [](Context& c) {
                startOn(new Linear1(10, 2), c.a, 4);
                // The clock is 1 s behind the start, so progress is 0 and the start value 4 is
                // handed. The interpolator keeps running.
                c.step(-1);
            },
            { 4 }, {}, { true }, 1 },
        { "second start for the same target replaces the first",
            [](Context& c) {
                startOn(new Smooth1(10, 2), c.a, 0);
                // Callback equality ignores the interpolator's kind, so the Smooth1 is replaced.
                // The Linear1 to 20 then gives 20 * 0.5 = 10 at t=1.
                startOn(new Linear1(20, 2), c.a, 0); // other kind, same callback class, object, member
                c.step(1);
            },
            { 10 }, {}, { true }, 1 },
        { "different targets run side by side",
            [](Context& c) {
                startOn(new Linear1(10, 2), c.a, 0);
                startOn(new Linear1(-10, 4), c.b, 0);
                c.step(2);
                // b moves by -10 over 4 s: -5 at t=2 and -7.5 at t=3. a is past its end at t=3 and
                // ends, which leaves one running.
                c.step(3);
            },
            { 10, 10 }, { -5, -7.5 }, { true, true }, 1 },
        { "starting a running interpolator again keeps it",
            [](Context& c) {
                auto* i = new Linear1(10, 2);
                startOn(i, c.a, 0);
                c.step(1);
                // The same interpolator on the same target is restarted, not replaced; replacing
                // it would delete it.
                startOn(i, c.a, 4); // restarted at clock 1 from 4
                c.step(2);
            },
            { 5, 7 }, {}, { true, true }, 1 },
        { "restart clears a pending end",
            [](Context& c) {
                auto* i = new Linear1(10, 2);
                startOn(i, c.a, 0);
                // finish hands 10 at once and marks the end. The restart clears that mark, so the
                // interpolator runs again: 5 at t=1, 10 at t=2, and it keeps running.
                i->finish(); // hands 10, marked
                startOn(i, c.a, 0);
                c.step(1);
                c.step(2);
            },
            { 10, 5, 10 }, {}, { true, true }, 1 },
        { "remove between updates deletes at once",
            [](Context& c) {
                startOn(new Linear1(10, 2), c.a, 0);
                c.step(1);
                // Between updates, remove deletes at once, so the next update has nothing to run.
                manager().remove(probeOf(c.a), true);
                c.step(2);
            },
            { 5 }, {}, { true, false }, 0 },
        { "remove from the interpolator's own callback is ignored",
            [](Context& c) {
                // The remove arrives while the interpolator is inside its own callback and has no
                // effect. The interpolator runs on and ends at t=3 past its end.
                c.a.hook = [&c](double) { manager().remove(probeOf(c.a), true); };
                startOn(new Linear1(10, 2), c.a, 0);
                for (double t : { 1, 2, 3 })
                    c.step(t);
            },
            { 5, 10, 10 }, {}, { true, true, true }, 0 },
        { "finish between updates: end value now, one more update, then deleted",
            [](Context& c) {
                startOn(new Linear1(10, 2), c.a, 0);
                c.step(1);
                // finish hands 10 at once. The interpolator is still updated at t=1.5 with
                // progress 0.75, giving 7.5, and is then deleted, so t=1.6 runs nothing.
                finishOn(c.a);
                c.step(1.5);
                c.step(1.6);
            },
            { 5, 10, 7.5 }, {}, { true, true, false }, 0 },
        { "finish from the interpolator's own callback",
            [](Context& c) {
                c.a.hook = [&c](double) {
                    // Clearing the hook first stops the 10 that finish hands from calling finish
                    // again. The interpolator is deleted at the end of the t=1 update.
                    c.a.hook = nullptr;
                    finishOn(c.a);
                };
                startOn(new Linear1(10, 2), c.a, 0);
                c.step(1);
                c.step(1.5);
            },
            { 5, 10 }, {}, { true, false }, 0 },
        { "finish of another interpolator from a callback",
            [](Context& c) {
                c.a.hook = [&c](double) {
                    c.a.hook = nullptr;
                    // b gets 100 at once, and the same walk still visits b at clock 1, giving 50.
                    // b is then deleted, so only a remains.
                    finishOn(c.b);
                };
                startOn(new Linear1(10, 2), c.a, 0);
                startOn(new Linear1(100, 2), c.b, 0);
                c.step(1);
                c.step(1.5);
            },
            { 5, 7.5 }, { 100, 50 }, { true, true }, 1 },
        { "a callback replaces an interpolator the walk has still to visit",
            [](Context& c) {
                c.a.hook = [&c](double) {
                    c.a.hook = nullptr;
                    // The replacement starts at clock 1 from 100 and goes to 200 over 2 s, giving
                    // 150 at t=2. The replaced interpolator is never visited at t=1.
                    startOn(new Linear1(200, 2), c.b, 100); // replaces b's, started at clock 1
                };
                startOn(new Linear1(10, 2), c.a, 0);
                startOn(new Linear1(-10, 2), c.b, 0); // visited after a's
                c.step(1);
                c.step(2);
            },
            { 5, 10 }, { 150 }, { true, true }, 2 },
        { "a callback replaces its own interpolator",
            [](Context& c) {
                c.a.hook = [&c](double v) {
                    c.a.hook = nullptr;
                    // The new Linear1 starts at clock 1 from 5 and goes to 0 over 1 s. It hands
                    // exactly 0 at t=2, then ends past its end at t=3.
                    startOn(new Linear1(0, 1), c.a, v);
                };
                startOn(new Linear1(10, 2), c.a, 0);
                for (double t : { 1, 2, 3 })
                    c.step(t);
            },
            { 5, 0, 0 }, {}, { true, true, true }, 0 },
        { "a callback replaces its own interpolator while it is being finished",
            [](Context& c) {
                c.a.hook = [&c](double v) {
                    c.a.hook = nullptr;
                    startOn(new Linear1(0, 1), c.a, v);
                };
                startOn(new Linear1(10, 2), c.a, 0);
                // The replacement starts at clock 0 from 10 and goes to 0 over 1 s, giving 5 at
                // t=0.5.
                finishOn(c.a); // hands 10; the hook replaces the finishing interpolator
                c.step(0.5);
            },
            { 10, 5 }, {}, { true }, 1 },
        { "loop mode starts again and never ends",
            [](Context& c) {
                startOn(new Linear1(10, 2, LOOP_LOOP), c.a, 0);
                // With looping, elapsed wraps modulo 2: t=2 gives 0, t=3 gives 5, and t=9 wraps to
                // 1, giving 5.
                for (double t : { 1, 2, 3, 9 })
                    c.step(t);
            },
            { 5, 0, 5, 5 }, {}, { true, true, true, true }, 1 },
        { "swing mode goes there and back",
            [](Context& c) {
                startOn(new Linear1(10, 2, LOOP_SWING), c.a, 0);
                // Swing runs forward for 2 s and back for 2 s: 5, 10, 5, 0, then 5 again at t=5.
                for (double t : { 1, 2, 3, 4, 5 })
                    c.step(t);
            },
            { 5, 10, 5, 0, 5 }, {}, { true, true, true, true, true }, 1 },
        { "zero duration hands the end value once and ends",
            [](Context& c) {
                // Zero duration means progress is 1 at once. The end value is handed at t=1 and
                // the interpolator ends, so t=2 runs nothing.
                startOn(new Smooth1(10, 0), c.a, 0);
                c.step(1);
                c.step(2);
            },
            { 10 }, {}, { true, false }, 0 },
        { "zero duration in loop modes keeps the end value",
            [](Context& c) {
                startOn(new Smooth1(10, 0, LOOP_LOOP), c.a, 0);
                startOn(new Linear1(-1, 0, LOOP_SWING), c.b, 0);
                // In the loop modes, zero duration reports progress 1 on every update without
                // ending, so both targets keep getting their end values.
                c.step(1);
                c.step(2);
            },
            { 10, 10 }, { -1, -1 }, { true, true }, 2 },
        { "the owner deletes the interpolator from its callback during an update",
            [](Context& c) {
                auto* i = new Linear1(10, 2);
                // The deleted interpolator leaves the scheduler, as the lifetime test shows, so
                // the walk must not touch it again and t=2 has nothing to run.
                c.a.hook = [i](double) { delete i; }; // a script deleting its own object
                startOn(i, c.a, 0);
                c.step(1);
                c.step(2);
            },
            { 5 }, {}, { true, false }, 0 },
        { "the owner deletes the interpolator from its callback while it is being finished",
            [](Context& c) {
                auto* i = new Linear1(10, 2);
                c.a.hook = [i](double) { delete i; };
                startOn(i, c.a, 0);
                // finish hands 10 and the hook deletes the interpolator during that call, so
                // nothing is left for the next update.
                finishOn(c.a);
                c.step(1);
            },
            { 10 }, {}, { false }, 0 },
        { "a callback restarts the interpolator that is being finished: the restart wins",
            [](Context& c) {
                auto* i = new Linear1(10, 2);
                // The restart clears the end mark that finish set. It starts at clock 0 from 0, so
                // t=1 gives 5, and t=3 is past the end, giving 10 and ending the run.
                c.a.hook = [&c, i](double) {
                    Linear1* self = i;
                    Target& a = c.a;
                    // Clearing the hook destroys this lambda together with its captures, so only
                    // the local copies above may be used after this line.
                    a.hook = nullptr; // ends this closure: use only the copies below
                    self->start(probeOf(a), 0); // restarted at clock 0, from 0
                };
                startOn(i, c.a, 4);
                finishOn(c.a);
                c.step(1);
                c.step(3);
            },
            { 10, 5, 10 }, {}, { true, true }, 0 },
        { "cancel during an update is deferred to its end",
            [](Context& c) {
                auto* i = new Linear1(10, 2);
                // A cancel made inside the update removes the interpolator only when that update
                // finishes. It therefore still hands 5 at t=1, and t=2 runs nothing.
                c.a.hook = [i](double) { manager().cancel(i); };
                startOn(i, c.a, 0);
                c.step(1);
                c.step(2);
            },
            { 5 }, {}, { true, false }, 0 },
    };
    for (const Scenario& s : scenarios) {
        // All scenarios run inside one test, so the singleton is reset by hand before each one.
        SetUp();
        Context c;
        s.run(c);
        EXPECT_EQ(c.a.got, s.expectA) << s.name;
        EXPECT_EQ(c.b.got, s.expectB) << s.name;
        EXPECT_EQ(c.ran, s.expectRan) << s.name;
        EXPECT_EQ(manager().runningCount(), s.expectRunning) << s.name;
        // TearDown runs before `c` goes out of scope, so no running interpolator keeps a callback
        // into a destroyed Target.
        TearDown();
    }
}

TEST_F(InterpManagerTest, LookupsByProbe)
{
    Target a, b;
    // A null probe finds nothing.
    EXPECT_EQ(manager().find(nullptr), nullptr);
    EXPECT_FALSE(manager().isRunning(probeOf(a))); // deletes the probe (ASan checks the leak)
    auto* i = new Linear1(1, 1);
    startOn(i, a, 0);
    std::unique_ptr<CBFuncBase> probe(probeOf(a));
    // find returns the interpolator whose callback equals the probe.
    EXPECT_EQ(manager().find(probe.get()), i);
    EXPECT_TRUE(manager().isRunning(probeOf(a)));
    EXPECT_FALSE(manager().isRunning(probeOf(b)));
    // holds checks by interpolator pointer, not by callback.
    EXPECT_TRUE(manager().holds(i));

    // removeLater marks; the interpolator is updated once more, then deleted.
    manager().removeLater(probeOf(a), true);
    // Linear1(1, 1) hands 0.5 at t=0.5 and is then deleted at the end of this update.
    EXPECT_TRUE(manager().update(0.5));
    EXPECT_EQ(a.got, std::vector<double> { 0.5 });
    EXPECT_FALSE(manager().isRunning(probeOf(a)));
    // A null callback and a null interpolator must both be accepted without effect.
    manager().remove(nullptr, false);
    manager().add(nullptr);
}

namespace {

// Adoptions are kept in order; destructions are kept as a set because only membership is checked.
struct Listener : InterpLifetimeListener {
    std::vector<InterpBase*> adoptedList;
    std::set<InterpBase*> destroyedSet;
    void adopted(InterpBase* i) override { adoptedList.push_back(i); }
    void destroyed(InterpBase* i) override { destroyedSet.insert(i); }
};

} // namespace

TEST_F(InterpManagerTest, LifetimeHooksForAScriptingLayer)
{
    Listener listener;
    // The listener is static, so it is reset to null at the end of the test before `listener` is
    // destroyed.
    InterpManager::setLifetimeListener(&listener);
    Target a, b;

    auto* first = new Linear1(1, 1);
    startOn(first, a, 0);
    startOn(first, a, 0); // a second start adopts nothing new
    EXPECT_EQ(listener.adoptedList, std::vector<InterpBase*> { first });

    auto* second = new Smooth1(1, 1);
    startOn(second, a, 0); // replaces and deletes `first`
    EXPECT_TRUE(listener.destroyedSet.count(first));

    // An adopted interpolator deleted by someone else leaves the scheduler instead of dangling.
    auto* other = new Linear1(5, 1);
    startOn(other, b, 0);
    // Deleting the interpolator reports `destroyed` and takes it out of the scheduler without
    // going through an update.
    delete other;
    EXPECT_TRUE(listener.destroyedSet.count(other));
    EXPECT_FALSE(manager().holds(other));
    // `second`, a Smooth1(1, 1), is past its end at t=2, so it hands its end value and is deleted
    // during this update.
    EXPECT_TRUE(manager().update(2)); // `second` ends; `other` is not touched
    EXPECT_TRUE(b.got.empty());
    EXPECT_TRUE(listener.destroyedSet.count(second));
    EXPECT_EQ(manager().runningCount(), 0u);

    // Not adopted: a script's own interpolator is only reported when it is deleted.
    {
        Linear1 local(1, 1);
    }
    // Three adoptions were reported: `first`, `second` and `other`. The stack-local one was never
    // started, so it only appears in `destroyed`.
    EXPECT_EQ(listener.adoptedList.size(), 3u);
    InterpManager::setLifetimeListener(nullptr);
}

TEST_F(InterpManagerTest, NestedUpdateFromACallbackDoesNothing)
{
    Target a;
    bool nestedResult = true;
    // The nested call returns false and does not move the clock, so the clock stays at 1 and only
    // 5 is delivered.
    a.hook = [&](double) { nestedResult = manager().update(100); };
    startOn(new Linear1(10, 2), a, 0);
    manager().update(1);
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(a.got, std::vector<double> { 5 });
    EXPECT_EQ(manager().getClock(), 1);
}
