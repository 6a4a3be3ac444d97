#pragma once
// The time step below which a catalogue does not move its bodies again: 0.01 s of simulated time.

#include <foundation/DateTime.h>

#include <cmath>

class SceneTimeStep {
public:
    static constexpr double MINIMUM_STEP = 1.1574074074074074e-7; // 0.01 s, in days

    // True when the bodies should move to jd: forced, never moved yet, or moved by at least the
    // minimum step since the last move.
    bool due(JD jd, bool force) const { return force || !m_moved || !(std::abs(jd - m_last) < MINIMUM_STEP); }
    void moved(JD jd)
    {
        m_last = jd;
        m_moved = true;
    }
    void reset() { m_moved = false; }

private:
    JD m_last = 0.0;
    bool m_moved = false;
};
