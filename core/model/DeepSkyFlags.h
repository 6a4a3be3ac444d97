#pragma once
// The bits of the star, constellation and galaxy display bytes and the values of the star marking
// and Milky Way bytes, which the scene state keeps (SceneState::starFlags, constellationFlags,
// galaxyFlags, starMarking, milkyWayType) and the deep-sky drawers and labels read.

#include <cstdint>

// StarFlags.
inline constexpr uint8_t STAR_VISIBLE = 1;
inline constexpr uint8_t STAR_LABELS = 2; // proper names
inline constexpr uint8_t STAR_SELECTED_LABELS = 4; // proper names of selected stars only
inline constexpr uint8_t STAR_BAYER_LABELS = 8;
inline constexpr uint8_t STAR_FLAMSTEED_LABELS = 16;
inline constexpr uint8_t STAR_HIP_LABELS = 32;
// The bits the star label texts depend on.
inline constexpr uint8_t STAR_LABEL_BITS
    = STAR_LABELS | STAR_SELECTED_LABELS | STAR_BAYER_LABELS | STAR_FLAMSTEED_LABELS | STAR_HIP_LABELS;

// StarMarking: what the marking overlay draws squares around.
inline constexpr uint8_t STAR_MARKING_NONE = 0;
inline constexpr uint8_t STAR_MARKING_BINARY = 1;
inline constexpr uint8_t STAR_MARKING_EXOPLANETS = 2;

// ConstellationFlags.
inline constexpr uint8_t CONSTELLATION_LABELS = 1;
inline constexpr uint8_t CONSTELLATION_LINES = 2;
inline constexpr uint8_t CONSTELLATION_ILLUSTS = 4;
inline constexpr uint8_t CONSTELLATION_BOUNDS = 8; // designations then leave out the abbreviation

// GalaxyFlags (SceneState::galaxyFlags).
inline constexpr uint8_t GALAXY_OUR_GALAXY = 1; // the model of the Galaxy
inline constexpr uint8_t GALAXY_GLOBULAR_CLUSTERS = 2;
inline constexpr uint8_t GALAXY_NEARBY_GALAXIES = 4;
inline constexpr uint8_t GALAXY_DISTANT_GALAXIES = 8; // the survey galaxies
inline constexpr uint8_t GALAXY_QUASARS = 16;

// MilkyWayType (SceneState::milkyWayType): which picture the sky sphere shows.
inline constexpr uint8_t MILKY_WAY_NONE = 0;
inline constexpr uint8_t MILKY_WAY_NORMAL = 1;
inline constexpr uint8_t MILKY_WAY_BRIGHT = 2;
inline constexpr uint8_t MILKY_WAY_INFRARED = 3;
