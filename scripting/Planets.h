#pragma once
// The Planets container (Lua global Planets): the planets' display flags (visible, labels, orbits,
// axes, clouds, city lights), the atmosphere mode, eclipse shadows and their borders, the terrain
// amplification, and the four size factors of the solar-system bodies, also moved smoothly.
//
// A facade without settings of its own: the flags and modes are the core's (mirrored setters), the
// size factors the bodies' (set through the core's mirrored planet-scale setter, so that slaves
// follow). Size factors: s1 planets and satellites in space, s2 the Sun in space, s3 and s4 the
// planetarium view. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <core/model/DisplayOptions.h>

#include <string>

namespace vln {

// Lua constants: the atmosphere modes.
inline constexpr int ATMOS_NONE = 0;
inline constexpr int ATMOS_SINGLE = 1;
inline constexpr int ATMOS_MULTIPLE = 2;

class Planets final : public SingleContainer<Planets> {
public:
    // The new container becomes the instance.
    Planets() = default;
    ~Planets() = default;

    // Eleven lines: the flags, the atmosphere, the size factors and the terrain amplification.
    std::string getState() override;

    // --- Display flags of the planets: a change is mirrored and redrawn ---
    void setVisible(bool on);
    bool getVisible() const;
    void toggle();
    void setLabels(bool on);
    bool getLabels() const;
    void toggleLabels();
    void setOrbits(bool on);
    bool getOrbits() const;
    void toggleOrbits();
    void setAxes(bool on);
    bool getAxes() const;
    void toggleAxes();
    void setClouds(bool on);
    bool getClouds() const;
    void toggleClouds();
    void setCityLights(bool on);
    bool getCityLights() const;
    void toggleCityLights();

    // --- Atmosphere: ATMOS_NONE, ATMOS_SINGLE or ATMOS_MULTIPLE (other values change nothing) ---
    void setAtmosphere(int mode);
    int getAtmosphere() const;
    // SINGLE -> MULTIPLE -> NONE -> SINGLE.
    void toggleAtmosphere();

    // --- Eclipse shadows and their borders ---
    void setShadows(bool on);
    bool getShadows() const;
    void toggleShadows();
    void setShadowBorders(bool on);
    bool getShadowBorders() const;
    void toggleShadowBorders();

    // --- Terrain amplification 1..5 (factor 1, 2, 5, 10, 20); other values change nothing ---
    void setTopoAmplification(float level);
    float getTopoAmplification() const;

    // --- Size factors (positive and finite; others are refused) ---
    // Nothing while a camera move runs; stops a running size move (not when the move itself
    // calls). In space with the Sun or a planet as target, the zoom follows the target's size.
    void setScale(float s1, float s2, float s3, float s4);
    // An eased move of the four factors over `duration` seconds (0: at the next frame); nothing
    // while a camera move runs.
    void setScaleTo(float s1, float s2, float s3, float s4, double duration = 0);
    void getScale(float* s1, float* s2, float* s3, float* s4) const;

private:
    void setFlag(uint8_t bit, bool on);
    void toggleFlag(uint8_t bit);
    void setShadowBit(uint8_t bit, bool on);
};

} // namespace vln
