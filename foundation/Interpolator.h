#pragma once
// juvInterp interpolators: moves of a value, of three or four values, or of a quaternion from its
// present value to a new one over a duration, handed once a frame to a target callback.
//
// An interpolator is made with its end value(s), duration (seconds) and loop mode; the setter it
// animates starts it with a target callback (ownership passes to the interpolator) and the
// present value(s). start() registers it with the scheduler (InterpManager), which owns it from
// then on, updates it once a frame with the script clock and deletes it, with its callback, when
// it ends, is finished, cancelled, or replaced by another interpolator for an equal target.
//
// Kinds: Linear (p), Smooth (0.5 - 0.5 cos(pi p), the cosine ease) and OneShot (the start value
// until the end, then the end value), for 1, 3 and 4 values and quaternions; the quaternion kinds
// interpolate spherically along the shorter arc. The bases Interp1, Interp3, Interp4 and
// InterpQuat made by themselves do nothing. GUI thread only.

#include <foundation/InterpCallback.h>

#include <array>

namespace juvInterp {

// Loop modes.
constexpr int LOOP_STOP = 0; // run once, then end
constexpr int LOOP_LOOP = 1; // start again at every duration
constexpr int LOOP_SWING = 2; // there and back, each way in one duration

class InterpManager;

class InterpBase {
public:
    InterpBase() = default;
    InterpBase(const InterpBase&) = delete;
    InterpBase& operator=(const InterpBase&) = delete;
    // Deletes the target callback. An interpolator deleted while the scheduler holds it is
    // taken out of the scheduler first.
    virtual ~InterpBase();

    // Hands the value at scheduler time `now` (seconds) to the target; nothing without a target.
    virtual void update(double now);
    // Hands the end value to the target and ends the interpolator at the end of the scheduler's
    // current or next update; nothing without a target.
    virtual void finish();

    // Any integer is kept; modes other than the three above make the progress the raw elapsed
    // time in seconds, and such an interpolator never ends by itself.
    void setLoop(int loop) { m_loop = loop; }
    int getLoop() const { return m_loop; }
    double getDuration() const { return m_duration; }
    double getStartTime() const { return m_startTime; }
    CBFuncBase* getTarget() const { return m_target; }

    // Normalised progress at scheduler time `now`:
    // - duration 0: 1 (LOOP_STOP: the interpolator is also marked to end);
    // - LOOP_STOP: 0 before the start, elapsed / duration, and 1 past the end, where the
    //   interpolator is marked to end (at exactly the end it is not yet marked);
    // - LOOP_LOOP: fmod(elapsed, duration) / duration;
    // - LOOP_SWING: 0 to 1 and back to 0 in every two durations;
    // - other modes: the elapsed time.
    double progress(double now);

protected:
    InterpBase(double duration, int loop)
        : m_duration(duration)
        , m_loop(loop)
    {
    }
    // Binds the target (deleting a different previous one), takes the scheduler's clock as the
    // start time and registers with the scheduler.
    void start(CBFuncBase* target);
    // Asks the scheduler to end this interpolator at the end of its current or next update.
    void markToEnd();

private:
    friend class InterpManager;
    double m_duration = 1.0;
    double m_startTime = 0.0;
    int m_loop = LOOP_STOP;
    CBFuncBase* m_target = nullptr;
    bool m_scheduled = false; // held by the scheduler
};

// Spherical interpolation of two quaternions of four components each (any consistent order) at
// t, along the shorter arc (q1 is negated when the dot product is negative); linear when the two
// are within 1e-5 of each other. The result is not normalised.
void slerpQuat(double t, const double* q0, const double* q1, double* out);

namespace detail {

enum class Shape { None, Linear, Smooth, OneShot };

// The values, shape and update common to the interpolators of N components.
template <int N, class Target> class InterpValues : public InterpBase {
public:
    using Values = std::array<double, N>;
    static constexpr int kValues = N;

    void update(double now) override;
    void finish() override;

    const Values& startValues() const { return m_from; }
    const Values& endValues() const { return m_to; }

protected:
    InterpValues() = default;
    InterpValues(Shape shape, const Values& end, double duration, int loop)
        : InterpBase(duration, loop)
        , m_shape(shape)
        , m_to(end)
    {
    }
    // The start of the kinds: keeps the start values and registers with the scheduler. An
    // interpolator without a shape (a bare base class) does nothing and frees the callback.
    void begin(Target* target, const Values& from);
    // The value at progress p (below 1); the quaternion kinds interpolate spherically.
    Values valueAt(double p) const;
    void send(const Values& v);

    Shape m_shape = Shape::None;
    bool m_spherical = false;
    Values m_from {};
    Values m_to {};
    Values m_delta {};
};

} // namespace detail

class Interp1 : public detail::InterpValues<1, CBFuncBase1> {
public:
    Interp1() = default;
    virtual void start(CBFuncBase1* target, double value) { begin(target, { value }); }

protected:
    using InterpValues::InterpValues;
};

class Interp3 : public detail::InterpValues<3, CBFuncBase3> {
public:
    Interp3() = default;
    virtual void start(CBFuncBase3* target, double x, double y, double z) { begin(target, { x, y, z }); }

protected:
    using InterpValues::InterpValues;
};

class Interp4 : public detail::InterpValues<4, CBFuncBase4> {
public:
    Interp4() = default;
    virtual void start(CBFuncBase4* target, double x, double y, double z, double w)
    {
        begin(target, { x, y, z, w });
    }

protected:
    using InterpValues::InterpValues;
};

// The four components are kept and handed on in the order given; start and end values must use
// the same order (the scripting interface gives x, y, z, w).
class InterpQuat : public detail::InterpValues<4, CBFuncBaseQuat> {
public:
    InterpQuat() { m_spherical = true; }
    virtual void start(CBFuncBaseQuat* target, double a, double b, double c, double d)
    {
        begin(target, { a, b, c, d });
    }

protected:
    InterpQuat(detail::Shape shape, const Values& end, double duration, int loop)
        : InterpValues(shape, end, duration, loop)
    {
        m_spherical = true;
    }
};

namespace detail {

// A kind: one of the bases with a shape. Arguments: end value(s), duration in seconds, loop mode.
template <class Base, Shape S> class InterpKind final : public Base {
public:
    InterpKind(double end, double duration, int loop = LOOP_STOP) requires(Base::kValues == 1)
        : Base(S, { end }, duration, loop)
    {
    }
    InterpKind(double x, double y, double z, double duration, int loop = LOOP_STOP) requires(
        Base::kValues == 3)
        : Base(S, { x, y, z }, duration, loop)
    {
    }
    InterpKind(double x, double y, double z, double w, double duration, int loop = LOOP_STOP) requires(
        Base::kValues == 4)
        : Base(S, { x, y, z, w }, duration, loop)
    {
    }
};

} // namespace detail

using Linear1 = detail::InterpKind<Interp1, detail::Shape::Linear>;
using Smooth1 = detail::InterpKind<Interp1, detail::Shape::Smooth>;
using OneShot1 = detail::InterpKind<Interp1, detail::Shape::OneShot>;
using Linear3 = detail::InterpKind<Interp3, detail::Shape::Linear>;
using Smooth3 = detail::InterpKind<Interp3, detail::Shape::Smooth>;
using OneShot3 = detail::InterpKind<Interp3, detail::Shape::OneShot>;
using Linear4 = detail::InterpKind<Interp4, detail::Shape::Linear>;
using Smooth4 = detail::InterpKind<Interp4, detail::Shape::Smooth>;
using OneShot4 = detail::InterpKind<Interp4, detail::Shape::OneShot>;
// Quaternion kinds: the end quaternion in the component order of the start values (x, y, z, w
// from scripts).
using LinearQuat = detail::InterpKind<InterpQuat, detail::Shape::Linear>;
using SmoothQuat = detail::InterpKind<InterpQuat, detail::Shape::Smooth>;
using OneShotQuat = detail::InterpKind<InterpQuat, detail::Shape::OneShot>;

} // namespace juvInterp
