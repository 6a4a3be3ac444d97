#pragma once
// The size factors of the Sun, the planets and the Moon that scripts set (vln::Planets::setScale).
// The four set values are floats, 1 at start; the Earth-Moon distance factor is derived from the
// planets' factor in space. Changing them goes through BodyServices::setPlanetScale, which moves the
// scene again (SolarSystemServices.h).

struct PlanetScale {
    double planetSpace; // planet and Moon radius factor in the space view
    double sunSpace; // the Sun's size factor in the space view
    double moonDistance; // 1 when planetSpace is 1, else planetSpace x 0.05 (float product)
    double planetPlanetarium; // planet radius factor in the planetarium view
    double sunMoonPlanetarium; // the Sun's disc and the Moon in the planetarium view
};

// The current factors, built from the four stored floats.
PlanetScale planetScale();
// Stores the four factors without moving anything.
void storePlanetScale(float planetSpace, float sunSpace, float planetPlanetarium, float sunMoonPlanetarium);
