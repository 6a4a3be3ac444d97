// The place window's body from the planet and satellite lists (apart from PlaceBody.cpp, whose core
// headers and the solar-system headers do not mix).
#include <gui/PlaceBody.h>

#include <core/registries/TargetRegistry.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>

PlaceBody placeBodyOf(int kind, int index, const std::string& targetName)
{
    PlaceBody body;
    if (kind == TARGET_PLANET) {
        if (const Planet* planet = planetList().planetAt(unsigned(index))) {
            body = { TARGET_PLANET, index, "Planet." + planetList().nameAt(unsigned(index)),
                planet->textureFile() };
        }
    } else if (kind == TARGET_SATELLITE) {
        if (const Satellite* satellite = satelliteList().satelliteAt(unsigned(index))) {
            body = { TARGET_SATELLITE, index, "Satellite." + satelliteList().nameAt(unsigned(index)),
                satellite->textureFile() };
        }
    } else if (targetName.compare(0, 9, "TNO.Pluto") == 0 && planetList().count() > 0) {
        const unsigned last = unsigned(planetList().count() - 1);
        body = { TARGET_PLANET, int(last), "Planet." + planetList().nameAt(last),
            planetList().planetAt(last)->textureFile() };
    }
    return body;
}
