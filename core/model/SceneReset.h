#pragma once
// The scene reset and the planet-scale presets it sets.

#include <array>

// The planet-scale presets (planetSpace, sunSpace, planetPlanetarium, sunMoonPlanetarium) that the
// setup screen steps through and the scene reset sets: true sizes; enlarged (show modes 0, 2, 4);
// the show of show mode 1; and larger still.
enum PlanetScalePreset : int {
    PLANET_SCALE_TRUE = 0,
    PLANET_SCALE_ENLARGED = 1,
    PLANET_SCALE_SHOW = 2,
    PLANET_SCALE_LARGEST = 3,
};
const std::array<std::array<float, 4>, 4>& planetScalePresets();

// The scene reset: home, default view, time, display flags and options, then the show mode's
// presets; every change through its setter, so the slaves follow. Requests a redraw.
void resetView();
