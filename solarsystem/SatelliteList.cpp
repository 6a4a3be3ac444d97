/*
 * Keeps the satellites in read order and answers index lookups against the planet list it was
 * built over. add fixes each satellite's index, rotation model and planet list before it is
 * stored, and the per-index accessors return a neutral value when satelliteAt gives null.
 * updatePositions hands Charon to every satellite so that a 'C' reference plane can use its orbit.
 * The visibility functions switch flags by name and write them back out as a Lua script.
 */
#include <solarsystem/SatelliteList.h>

#include <solarsystem/PlanetList.h>

#include <foundation/LuaQuote.h>
#include <foundation/TextUtil.h>

int SatelliteList::add(std::unique_ptr<Satellite> satellite)
{
    const int index = count();
    // indexOf runs before the push, so a later satellite whose name is already in the list gets
    // SatelliteModel::None; only the first of that name gets the model looked up by name.
    const SatelliteModel model = indexOf(satellite->name()) < 0
        ? satelliteModelOfName(satellite->name().c_str())
        : SatelliteModel::None;
    satellite->setIndex(index, model);
    satellite->setPlanets(&m_planets);
    m_bodies.push_back(std::move(satellite));
    return index;
}

bool SatelliteList::planetocentricPositionAt(unsigned i, Vector3d& out) const
{
    const Satellite* s = satelliteAt(i);
    // A null planet from planetAt makes the result false and leaves out unchanged.
    const Planet* parent = s ? m_planets.planetAt(unsigned(s->parent())) : nullptr;
    if (parent)
        out = s->position() - parent->position();
    return parent != nullptr;
}

int SatelliteList::parentAt(unsigned i) const
{
    const Satellite* s = satelliteAt(i);
    return s ? s->parent() : 0;
}

bool SatelliteList::orbitPointAt(unsigned i, double jd, float E, Vector3d& out) const
{
    const Satellite* s = satelliteAt(i);
    if (s)
        out = s->orbitPoint(jd, E);
    return s != nullptr;
}

double SatelliteList::orbitRadiusAt(unsigned i) const
{
    const Satellite* s = satelliteAt(i);
    return s ? s->orbitRadius() : 0.0;
}

int SatelliteList::textureIdAt(unsigned i) const
{
    const Satellite* s = satelliteAt(i);
    return s ? s->textureId() : -1;
}

void SatelliteList::updatePositions(double jd)
{
    // Found once, before the loop, and passed to every satellite; it is null when no satellite is
    // named Charon.
    const Satellite* charon = find("Charon");
    for (auto& s : m_bodies)
        s->update(jd, charon);
}

bool SatelliteList::isVisible(unsigned i) const
{
    const Satellite* s = satelliteAt(i);
    return s && s->isVisible();
}

bool SatelliteList::isVisibleByName(const std::string& name) const
{
    const Satellite* s = find(name);
    return s && s->isVisible();
}

bool SatelliteList::anyVisible() const
{
    for (const auto& s : m_bodies)
        if (s->isVisible())
            return true;
    return false;
}

void SatelliteList::show(std::string_view text)
{
    setVisible(text, true);
}

void SatelliteList::hide(std::string_view text)
{
    setVisible(text, false);
}

void SatelliteList::setVisible(std::string_view text, bool visible)
{
    for (const std::string_view word : ListPieces(text)) {
        for (auto& s : m_bodies)
            if (word == "All" || s->name() == word)
                s->setVisible(visible);
    }
}

std::string SatelliteList::visibilityScript() const
{
    int visibleCount = 0;
    for (const auto& s : m_bodies)
        visibleCount += s->isVisible() ? 1 : 0;
    const int total = count();
    // The exceptions are the visible ones after hiding all, or the hidden ones after showing all.
    const bool hideAll = visibleCount < total - visibleCount;
    std::string script = hideAll ? "Satellites:hide(\"All\");\n" : "Satellites:show(\"All\");\n";
    std::string names;
    int exceptions = 0;
    for (const auto& s : m_bodies) {
        if (s->isVisible() == hideAll) {
            // One blank goes between names, the separator setVisible splits on, so the quoted list
            // reads back as separate words.
            if (exceptions++ > 0)
                names += ' ';
            names += s->name();
        }
    }
    if (exceptions > 0)
        script += (hideAll ? "Satellites:show(" : "Satellites:hide(") + luaQuote(names) + ");\n";
    return script;
}
