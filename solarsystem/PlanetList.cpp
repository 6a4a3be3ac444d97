/*
 * Holds the planets in add order; a look-up at an index planetAt rejects gives the neutral 0 or
 * false.
 */
#include <solarsystem/PlanetList.h>

void PlanetList::add(std::unique_ptr<Planet> planet)
{
    m_bodies.push_back(std::move(planet));
}

double PlanetList::semiMajorAxisAt(unsigned i) const
{
    const Planet* p = planetAt(i);
    return p ? p->elements().a : 0.0;
}

bool PlanetList::orbitPointAt(unsigned i, float E, Vector3d& out) const
{
    const Planet* p = planetAt(i);
    if (p)
        out = p->orbitPoint(E);
    return p != nullptr;
}
