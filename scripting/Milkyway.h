#pragma once
// The Milkyway container (Lua global Milkyway): which picture of the Milky Way the sky sphere
// shows: "None", "Normal", "Bright" or "Infrared" (the scene state's Milky Way type 0..3). GUI
// thread only.

#include <scripting/ContainerSupport.h>

#include <string>

namespace vln {

class Milkyway final : public SingleContainer<Milkyway> {
public:
    // The new object becomes the instance.
    Milkyway() = default;
    ~Milkyway() = default;

    // "Milkyway.type = \"Normal\";" with the present type.
    std::string getState() override;

    // "Normal", "Bright", "Infrared"; "None" for any other type byte.
    std::string getType() const;
    // The present text does nothing; otherwise "Normal", "Bright" and "Infrared" (exact case)
    // select their picture and any other text none, through the scene state (mirrored), then a
    // redraw.
    void setType(const std::string& name);
    // None, Normal, Bright, Infrared, None, ...
    void toggleType();
};

} // namespace vln
