/*
 * Implements the Galaxies container. Five switches are bits of the scene state's galaxy byte
 * behind a FlagByte. The NGC/IC switch is the separate ngcVisible option, handled by hand with the
 * same compare, write and redraw steps. getState writes six lines under the primary names only, so
 * the GCs, SDSS and QSOs aliases never appear in replayed state.
 */
#include <scripting/Galaxies.h>

#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>

namespace vln {

namespace {

// Reads sceneState().galaxyFlags on every call and writes through setGalaxyFlags, which mirrors
// the byte.
constexpr FlagByte galaxyFlags { [] { return sceneState().galaxyFlags; }, setGalaxyFlags };

} // namespace

std::string Galaxies::getState()
{
    std::string text;
    appendStateLine(text, "Galaxies.ourGalaxy = %s;", boolText(getOurGalaxy()));
    appendStateLine(text, "Galaxies.globularClusters = %s;", boolText(getGlobularClusters()));
    appendStateLine(text, "Galaxies.NGCs = %s;", boolText(getNGCs()));
    appendStateLine(text, "Galaxies.nearbyGalaxies = %s;", boolText(getNearbyGalaxies()));
    appendStateLine(text, "Galaxies.distantGalaxies = %s;", boolText(getDistantGalaxies()));
    appendStateLine(text, "Galaxies.quasars = %s;", boolText(getQuasars()));
    return text;
}

bool Galaxies::getOurGalaxy() const
{
    return galaxyFlags.isOn(GALAXY_OUR_GALAXY);
}

void Galaxies::setOurGalaxy(bool on)
{
    galaxyFlags.set(GALAXY_OUR_GALAXY, on);
}

void Galaxies::toggleOurGalaxy()
{
    galaxyFlags.toggle(GALAXY_OUR_GALAXY);
}

bool Galaxies::getGlobularClusters() const
{
    return galaxyFlags.isOn(GALAXY_GLOBULAR_CLUSTERS);
}

void Galaxies::setGlobularClusters(bool on)
{
    galaxyFlags.set(GALAXY_GLOBULAR_CLUSTERS, on);
}

void Galaxies::toggleGlobularClusters()
{
    galaxyFlags.toggle(GALAXY_GLOBULAR_CLUSTERS);
}

// Not a bit of the galaxy byte, so the FlagByte switches never touch it.
bool Galaxies::getNGCs() const
{
    return sceneState().ngcVisible;
}

void Galaxies::setNGCs(bool on)
{
    // Setting the present value does nothing and requests no redraw.
    changeAndRedraw(getNGCs(), on, [&] { setNgcVisible(on); });
}

void Galaxies::toggleNGCs()
{
    // Writes the negation unconditionally, so the toggle always changes the value and redraws.
    setNgcVisible(!getNGCs());
    requestContainerRedraw();
}

bool Galaxies::getNearbyGalaxies() const
{
    return galaxyFlags.isOn(GALAXY_NEARBY_GALAXIES);
}

void Galaxies::setNearbyGalaxies(bool on)
{
    galaxyFlags.set(GALAXY_NEARBY_GALAXIES, on);
}

void Galaxies::toggleNearbyGalaxies()
{
    galaxyFlags.toggle(GALAXY_NEARBY_GALAXIES);
}

bool Galaxies::getDistantGalaxies() const
{
    return galaxyFlags.isOn(GALAXY_DISTANT_GALAXIES);
}

void Galaxies::setDistantGalaxies(bool on)
{
    galaxyFlags.set(GALAXY_DISTANT_GALAXIES, on);
}

void Galaxies::toggleDistantGalaxies()
{
    galaxyFlags.toggle(GALAXY_DISTANT_GALAXIES);
}

bool Galaxies::getQuasars() const
{
    return galaxyFlags.isOn(GALAXY_QUASARS);
}

void Galaxies::setQuasars(bool on)
{
    galaxyFlags.set(GALAXY_QUASARS, on);
}

void Galaxies::toggleQuasars()
{
    galaxyFlags.toggle(GALAXY_QUASARS);
}

} // namespace vln
