// The textures of the planets and satellites (kept apart: the bodies' headers and the core's
// catalogue look-ups each define a LonLat).
#include <app/SceneAssembly.h>

#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>

void loadBodyTextures()
{
    planetList().loadTextures();
    satelliteList().loadTextures();
}
