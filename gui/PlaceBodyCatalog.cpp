// The place window's body from the planet and satellite lists (apart from PlaceBody.cpp, whose core
// headers and the solar-system headers do not mix).
#include <gui/PlaceBody.h>

#include <core/registries/TargetRegistry.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>

// The body stays invalid (kind 0) when the index is outside the planet or satellite list. Any
// other kind whose name begins with "TNO.Pluto" maps to the planet with the highest index, count
// minus 1, e.g. index 8 when there are 9 planets.
PlaceBody placeBodyOf(int kind, int index, const std::string& targetName)
{
    PlaceBody body;
    if (kind == TARGET_PLANET) {
        if (const Planet* planet = solarSystemModel().planets.planetAt(unsigned(index))) {
            body = { TARGET_PLANET, index, "Planet." + solarSystemModel().planets.nameAt(unsigned(index)),
                planet->textureFile() };
        }
    } else if (kind == TARGET_SATELLITE) {
        if (const Satellite* satellite = solarSystemModel().satellites.satelliteAt(unsigned(index))) {
            body = { TARGET_SATELLITE, index,
                "Satellite." + solarSystemModel().satellites.nameAt(unsigned(index)),
                satellite->textureFile() };
        }
    } else if (targetName.compare(0, 9, "TNO.Pluto") == 0 && solarSystemModel().planets.count() > 0) {
        const unsigned last = unsigned(solarSystemModel().planets.count() - 1);
        body = { TARGET_PLANET, int(last), "Planet." + solarSystemModel().planets.nameAt(last),
            solarSystemModel().planets.planetAt(last)->textureFile() };
    }
    return body;
}
