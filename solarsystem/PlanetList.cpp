#include <solarsystem/PlanetList.h>

void PlanetList::add(std::unique_ptr<Planet> planet)
{
    m_planets.push_back(std::move(planet));
}

int PlanetList::indexOf(const std::string& name) const
{
    for (size_t i = 0; i < m_planets.size(); ++i)
        if (m_planets[i]->name() == name)
            return int(i);
    return -1;
}

Planet* PlanetList::find(const std::string& name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : m_planets[size_t(i)].get();
}

const Planet* PlanetList::find(const std::string& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : m_planets[size_t(i)].get();
}

Planet* PlanetList::planetAt(unsigned i)
{
    return i < m_planets.size() ? m_planets[i].get() : nullptr;
}

const Planet* PlanetList::planetAt(unsigned i) const
{
    return i < m_planets.size() ? m_planets[i].get() : nullptr;
}

std::string PlanetList::nameAt(unsigned i) const
{
    const Planet* p = planetAt(i);
    return p ? p->name() : std::string();
}

std::string PlanetList::displayNameAt(unsigned i) const
{
    const Planet* p = planetAt(i);
    return p ? p->displayName() : std::string();
}

bool PlanetList::positionAt(unsigned i, Vector3d& out) const
{
    const Planet* p = planetAt(i);
    if (p)
        out = p->position();
    return p != nullptr;
}

void PlanetList::setPositionAt(unsigned i, const Vector3d& position)
{
    if (Planet* p = planetAt(i))
        p->setPosition(position);
}

double PlanetList::scaledRadiusAt(unsigned i) const
{
    const Planet* p = planetAt(i);
    return p ? p->scaledRadius() : 0.0;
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

void PlanetList::updateOrientations(double jd)
{
    for (auto& p : m_planets)
        p->updateOrientation(jd);
}

void PlanetList::loadTextures()
{
    for (auto& p : m_planets)
        p->loadTextures();
}

PlanetList& planetList()
{
    static PlanetList list;
    return list;
}
