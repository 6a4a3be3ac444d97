#pragma once
// The Grids container (Lua global Grids): the four coordinate grids of the sky (equatorial,
// ecliptic, galactic, horizontal) and the two kinds of distance scales (circles and squares), all
// kept by the scene state. A setter that changes a value sets it through the scene state's setter
// (mirrored to the slaves) and requests a redraw; setting the present value does nothing; a toggle
// always changes and redraws. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <string>

namespace vln {

class Grids final : public SingleContainer<Grids> {
public:
    // The new object becomes the instance.
    Grids() = default;
    ~Grids() = default;

    // "Grids.equatorial = true;" and the five other lines.
    std::string getState() override;

    bool getEquatorial() const;
    void setEquatorial(bool on);
    void toggleEquatorial();
    bool getEcliptic() const;
    void setEcliptic(bool on);
    void toggleEcliptic();
    bool getGalactic() const;
    void setGalactic(bool on);
    void toggleGalactic();
    bool getHorizontal() const;
    void setHorizontal(bool on);
    void toggleHorizontal();

    // Bit 1 of the distance-scale byte: circles; bit 2: squares.
    bool getCircleScales() const;
    void setCircleScales(bool on);
    void toggleCircleScales();
    bool getSquareScales() const;
    void setSquareScales(bool on);
    void toggleSquareScales();
};

} // namespace vln
