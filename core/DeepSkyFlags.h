#pragma once
// The bits of the star and constellation display bytes and the values of the star marking byte,
// which the scene state keeps (SceneState::starFlags, constellationFlags, starMarking) and the
// deep-sky drawers and labels read.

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
