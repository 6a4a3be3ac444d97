#pragma once
// The part of the planet and satellite lists that is the same for both: records of one kind of
// turning body (Planet or Satellite, TurningBody.h) in the order they were added, found by index or
// by name. Index arguments are unsigned; an index out of range gives the neutral result each
// look-up names.

#include <foundation/Vector3.h>

#include <memory>
#include <string>
#include <vector>

template <typename Body> class BodyList {
public:
    // Empties the list (tests and reloading).
    void clear() { m_bodies.clear(); }

    int count() const { return int(m_bodies.size()); }
    // The first body whose name equals the text exactly; -1 when none.
    int indexOf(const std::string& name) const
    {
        for (size_t i = 0; i < m_bodies.size(); ++i)
            if (m_bodies[i]->name() == name)
                return int(i);
        return -1;
    }
    Body* find(const std::string& name) { return bodyAt(unsigned(indexOf(name))); }
    const Body* find(const std::string& name) const { return bodyAt(unsigned(indexOf(name))); }
    // Null out of range.
    Body* bodyAt(unsigned i) { return i < m_bodies.size() ? m_bodies[i].get() : nullptr; }
    const Body* bodyAt(unsigned i) const { return i < m_bodies.size() ? m_bodies[i].get() : nullptr; }
    // Empty out of range.
    std::string nameAt(unsigned i) const
    {
        const Body* b = bodyAt(i);
        return b ? b->name() : std::string();
    }
    std::string displayNameAt(unsigned i) const
    {
        const Body* b = bodyAt(i);
        return b ? b->displayName() : std::string();
    }
    // The stored heliocentric position (parsecs, ecliptic J2000); false, `out` untouched, out of
    // range.
    bool positionAt(unsigned i, Vector3d& out) const
    {
        const Body* b = bodyAt(i);
        if (b)
            out = b->position();
        return b != nullptr;
    }
    // Ignored out of range.
    void setPositionAt(unsigned i, const Vector3d& position)
    {
        if (Body* b = bodyAt(i))
            b->setPosition(position);
    }
    // Radius (km) scaled for the camera mode (the body's scaledRadius); 0 out of range.
    double scaledRadiusAt(unsigned i) const
    {
        const Body* b = bodyAt(i);
        return b ? b->scaledRadius() : 0.0;
    }

    // Orientation of every body at jd, in order.
    void updateOrientations(double jd)
    {
        for (auto& b : m_bodies)
            b->updateOrientation(jd);
    }

protected:
    std::vector<std::unique_ptr<Body>> m_bodies;
};
