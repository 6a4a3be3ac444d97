#pragma once
// The Stars container (Lua global Stars): whether stars are drawn, the five kinds of star labels,
// the marking overlay (binaries or exoplanet hosts), the overall brightness, set at once or moved
// smoothly, and the selection of named stars. The display bits and the marking are kept by the
// scene state (mirrored), the brightness reference and the selection marks by the star catalogue.
// GUI thread only.

#include <scripting/ContainerSupport.h>

#include <string>
#include <string_view>

namespace juvInterp {
class Interp1;
}

namespace vln {

class Stars final : public SingleContainer<Stars> {
public:
    // The new object becomes the instance.
    Stars() = default;
    ~Stars() = default;

    // The switches, with the selection script after bayerLabels, then the marking and the
    // brightness.
    std::string getState() override;

    // Star display bits: a change goes through the scene state (mirrored; a label bit rebuilds the
    // label texts) and redraws; the present value does nothing; a toggle always changes.
    bool getVisible() const;
    void setVisible(bool on);
    void toggle();
    bool getLabels() const;
    void setLabels(bool on);
    void toggleLabels();
    bool getSelectedLabels() const;
    void setSelectedLabels(bool on);
    void toggleSelectedLabels();
    bool getBayerLabels() const;
    void setBayerLabels(bool on);
    void toggleBayerLabels();
    bool getFlamsteedLabels() const;
    void setFlamsteedLabels(bool on);
    void toggleFlamsteedLabels();
    bool getHipLabels() const;
    void setHipLabels(bool on);
    void toggleHipLabels();

    // "Binary", "ExoPlanets", or "None" for any other marking byte.
    std::string getMarkingType() const;
    // Another text than the present one: "Binary" and "ExoPlanets" (exact case) select their
    // marking and any other text none, through the scene state (mirrored), then a redraw.
    void setMarkingType(const std::string& name);
    // None, Binary, ExoPlanets, None, ...
    void toggleMarkingType();

    // The brightness reference (larger is fainter; 1 at start).
    float getBrightness() const;
    // Stops a running brightness move, then sets the brightness through the scene state
    // (mirrored) and redraws. A value that is not positive and finite is refused.
    void setBrightness(float brightness);
    // A cosine-eased move from the present brightness to the value over the duration (seconds):
    // setBrightness once a frame. Nothing when the value is the present one or is not positive
    // and finite.
    void setBrightnessTo(float brightness, double duration = 0.0);
    // Runs the script's own interpolator on the brightness from the present value; nothing for
    // null or when its end value is not positive and finite.
    void setBrightnessTo(juvInterp::Interp1* interpolator);
    // Half a magnitude brighter or fainter (the reference times 10^-0.2 or 10^0.2), and back to 1;
    // each mirrored and redrawn, none of them stops a running move.
    void brighten();
    void darken();
    void defaultBrightness();

    // Named stars by blank-separated HIP numbers, or "All"; then a redraw.
    void select(std::string_view list);
    void deselect(std::string_view list);
    // Whether the first named star of the HIP number in the text is selected.
    bool isSelected(const std::string& hip) const;

private:
    void scaleBrightness(float factor);
};

} // namespace vln
