/*
 * Implements the interpolator base and the value interpolators. start() takes ownership of the
 * target callback and registers with the scheduler at the scheduler's clock. Each update() turns
 * the time into a progress value with progress(), maps it through the shape to values and hands
 * them to the target. The target is called under a DeferGuard, so a callback cannot delete the
 * object while it is calling. slerpQuat() gives the spherical path for four-value interpolators.
 */
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <cmath>

namespace juvInterp {

InterpBase::~InterpBase()
{
    if (m_scheduled)
        InterpManager::instance().detach(this);
    if (InterpLifetimeListener* listener = InterpManager::lifetimeListener())
        listener->destroyed(this);
    delete m_target;
}

void InterpBase::update(double) { }

void InterpBase::finish() { }

void InterpBase::start(CBFuncBase* target)
{
    // Restarting with the same callback keeps it; a different one deletes and replaces the old.
    if (target != m_target) {
        delete m_target;
        m_target = target;
    }
    InterpManager& manager = InterpManager::instance();
    // The start time is the clock of the last scheduler update, not the current wall time.
    m_startTime = manager.getClock();
    manager.add(this);
}

void InterpBase::markToEnd()
{
    if (m_scheduled)
        InterpManager::instance().markToEnd(this);
}

double InterpBase::progress(double now)
{
    if (m_duration == 0.0) {
        // No division by zero: the move is complete at once. A one-time move ends here.
        if (m_loop == LOOP_STOP)
            markToEnd();
        return 1.0;
    }
    const double elapsed = now - m_startTime;
    switch (m_loop) {
    case LOOP_STOP:
        if (elapsed < 0.0)
            return 0.0;
        // Past the end the value clamps to 1 and the interpolator is marked, so update() sends
        // m_to this frame and the scheduler retires it after the walk.
        if (elapsed > m_duration) {
            markToEnd();
            return 1.0;
        }
        return elapsed / m_duration;
    case LOOP_LOOP:
        return std::fmod(elapsed, m_duration) / m_duration;
    // With duration 2: elapsed 5 gives fmod(5, 4) / 2 = 0.5; elapsed 3 gives 1.5, mapped to 2 -
    // 1.5 = 0.5 on the way back.
    case LOOP_SWING: {
        const double r = std::fmod(elapsed, 2.0 * m_duration) / m_duration;
        return r < 1.0 ? r : 2.0 - r;
    }
    default:
        // Any other loop mode returns the raw elapsed seconds, not a fraction.
        return elapsed;
    }
}

void slerpQuat(double t, const double* q0, const double* q1, double* out)
{
    double d = q0[0] * q1[0] + q0[1] * q1[1] + q0[2] * q1[2] + q0[3] * q1[3];
    double sign = 1.0;
    // q and -q are the same rotation; negating q1's weight takes the shorter arc.
    if (d < 0.0) {
        sign = -1.0;
        d = -d;
    }
    double w0, w1;
    // For nearly parallel quaternions sin(theta) nears zero, so plain linear weights replace the
    // division.
    if (1.0 - d > 0.00001) {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        w0 = std::sin((1.0 - t) * theta) / s;
        w1 = std::sin(t * theta) / s;
    } else {
        w0 = 1.0 - t;
        w1 = t;
    }
    w1 *= sign;
    for (int i = 0; i < 4; ++i)
        out[i] = w0 * q0[i] + w1 * q1[i];
}

namespace detail {

template <int N, class Target> void InterpValues<N, Target>::begin(Target* target, const Values& from)
{
    if (m_shape == Shape::None) {
        delete target; // a bare base class is not an interpolator of anything
        return;
    }
    m_from = from;
    if (m_shape != Shape::OneShot) {
        for (int i = 0; i < N; ++i)
            m_delta[i] = m_to[i] - m_from[i];
    }
    InterpBase::start(target);
}

template <int N, class Target>
typename InterpValues<N, Target>::Values InterpValues<N, Target>::valueAt(double p) const
{
    if (m_shape == Shape::OneShot)
        return p < 1.0 ? m_from : m_to;
    // Smooth eases in and out: p = 0.5 gives 0.5 - 0.5 * cos(pi / 2) = 0.5, and p = 0.25 gives
    // about 0.146.
    const double s = m_shape == Shape::Smooth ? 0.5 - 0.5 * std::cos(3.141592653589793 * p) : p;
    Values v;
    if constexpr (N == 4) {
        if (m_spherical) {
            slerpQuat(s, m_from.data(), m_to.data(), v.data());
            return v;
        }
    }
    for (int i = 0; i < N; ++i)
        v[i] = m_from[i] + s * m_delta[i];
    return v;
}

template <int N, class Target> void InterpValues<N, Target>::send(const Values& v)
{
    Target* target = static_cast<Target*>(getTarget());
    if constexpr (N == 1)
        target->invoke(v[0]);
    else if constexpr (N == 3)
        target->invoke(v[0], v[1], v[2]);
    else
        target->invoke(v[0], v[1], v[2], v[3]);
}

template <int N, class Target> void InterpValues<N, Target>::update(double now)
{
    if (m_shape == Shape::None)
        return;
    const double p = progress(now);
    if (getTarget() == nullptr)
        return;
    InterpManager::DeferGuard guard; // the callback may replace or cancel this interpolator
    // At p == 1 the exact end values are sent rather than from + delta, which could differ by
    // rounding.
    send(p == 1.0 ? m_to : valueAt(p));
}

template <int N, class Target> void InterpValues<N, Target>::finish()
{
    if (m_shape == Shape::None || getTarget() == nullptr)
        return;
    // Marked before the callback runs, so that nothing touches this object after it: the
    // callback may restart it (which clears the mark), replace, cancel or even delete it.
    markToEnd();
    InterpManager::DeferGuard guard;
    send(m_to);
}

// The member templates are defined in this file, so every combination in use is instantiated here.
template class InterpValues<1, CBFuncBase1>;
template class InterpValues<3, CBFuncBase3>;
template class InterpValues<4, CBFuncBase4>;
template class InterpValues<4, CBFuncBaseQuat>;

} // namespace detail

} // namespace juvInterp
