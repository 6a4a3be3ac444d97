/*
 * Keeps the four scale factors in one function-local static, each 1 at start, and builds a
 * PlanetScale from them on every read, deriving the Moon distance factor there.
 */
#include <solarsystem/PlanetScale.h>

namespace {

struct StoredScale {
    float planetSpace = 1.0f;
    float sunSpace = 1.0f;
    float planetPlanetarium = 1.0f;
    float sunMoonPlanetarium = 1.0f;
};

StoredScale& stored()
{
    static StoredScale scale;
    return scale;
}

} // namespace

PlanetScale planetScale()
{
    const StoredScale& s = stored();
    // For example, planetSpace 40 gives 40 × 0.05 = 2, while planetSpace exactly 1 keeps 1.
    const float moonDistance = s.planetSpace == 1.0f ? 1.0f : s.planetSpace * 0.05f;
    return { s.planetSpace, s.sunSpace, moonDistance, s.planetPlanetarium, s.sunMoonPlanetarium };
}

void storePlanetScale(float planetSpace, float sunSpace, float planetPlanetarium, float sunMoonPlanetarium)
{
    stored() = { planetSpace, sunSpace, planetPlanetarium, sunMoonPlanetarium };
}
