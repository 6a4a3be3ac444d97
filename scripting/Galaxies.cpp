#include <scripting/Galaxies.h>

#include <core/DeepSkyFlags.h>
#include <core/SceneState.h>

namespace vln {

namespace {

bool bitShown(uint8_t bit)
{
    return (sceneState().galaxyFlags & bit) != 0;
}

void showBit(uint8_t bit, bool on)
{
    changeAndRedraw(bitShown(bit), on, [&] { setGalaxyFlags(withBit(sceneState().galaxyFlags, bit, on)); });
}

void toggleBit(uint8_t bit)
{
    setGalaxyFlags(uint8_t(sceneState().galaxyFlags ^ bit));
    requestContainerRedraw();
}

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
    return bitShown(GALAXY_OUR_GALAXY);
}

void Galaxies::setOurGalaxy(bool on)
{
    showBit(GALAXY_OUR_GALAXY, on);
}

void Galaxies::toggleOurGalaxy()
{
    toggleBit(GALAXY_OUR_GALAXY);
}

bool Galaxies::getGlobularClusters() const
{
    return bitShown(GALAXY_GLOBULAR_CLUSTERS);
}

void Galaxies::setGlobularClusters(bool on)
{
    showBit(GALAXY_GLOBULAR_CLUSTERS, on);
}

void Galaxies::toggleGlobularClusters()
{
    toggleBit(GALAXY_GLOBULAR_CLUSTERS);
}

bool Galaxies::getNGCs() const
{
    return sceneState().ngcVisible;
}

void Galaxies::setNGCs(bool on)
{
    changeAndRedraw(getNGCs(), on, [&] { setNgcVisible(on); });
}

void Galaxies::toggleNGCs()
{
    setNgcVisible(!getNGCs());
    requestContainerRedraw();
}

bool Galaxies::getNearbyGalaxies() const
{
    return bitShown(GALAXY_NEARBY_GALAXIES);
}

void Galaxies::setNearbyGalaxies(bool on)
{
    showBit(GALAXY_NEARBY_GALAXIES, on);
}

void Galaxies::toggleNearbyGalaxies()
{
    toggleBit(GALAXY_NEARBY_GALAXIES);
}

bool Galaxies::getDistantGalaxies() const
{
    return bitShown(GALAXY_DISTANT_GALAXIES);
}

void Galaxies::setDistantGalaxies(bool on)
{
    showBit(GALAXY_DISTANT_GALAXIES, on);
}

void Galaxies::toggleDistantGalaxies()
{
    toggleBit(GALAXY_DISTANT_GALAXIES);
}

bool Galaxies::getQuasars() const
{
    return bitShown(GALAXY_QUASARS);
}

void Galaxies::setQuasars(bool on)
{
    showBit(GALAXY_QUASARS, on);
}

void Galaxies::toggleQuasars()
{
    toggleBit(GALAXY_QUASARS);
}

} // namespace vln
