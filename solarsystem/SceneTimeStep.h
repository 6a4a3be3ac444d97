#pragma once
// The time step below which a catalogue does not move its bodies again: 0.01 s of simulated time,
// and the set of bodies that the minor bodies, the comets and the spacecraft move with it.

#include <foundation/DateTime.h>

#include <cmath>
#include <memory>
#include <vector>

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

// Bodies that each move to the scene time through their updatePosition(JD); held by value or, where
// a record must keep its address, by unique_ptr. The catalogues derive from it.
template <class Element> class TimeSteppedBodies {
public:
    // Every body's position at jd.
    void updatePositions(JD jd)
    {
        for (Element& b : m_bodies)
            body(b).updatePosition(jd);
        m_time.moved(jd);
    }
    // updatePositions unless the time moved by less than 0.01 s since the last update and force is
    // off.
    void setSceneTime(JD jd, bool force)
    {
        if (m_time.due(jd, force))
            updatePositions(jd);
    }
    int count() const { return int(m_bodies.size()); }
    const std::vector<Element>& bodies() const { return m_bodies; }

protected:
    // No bodies; the next update unconditional.
    void clearBodies()
    {
        m_bodies.clear();
        m_time.reset();
    }

    std::vector<Element> m_bodies;

private:
    template <class T> static T& body(T& b) { return b; }
    template <class T> static T& body(std::unique_ptr<T>& b) { return *b; }

    SceneTimeStep m_time;
};
