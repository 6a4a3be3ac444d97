#pragma once
// The Pointer container (Lua global Pointer): the 3-D pointer, a white square the operator moves
// over the view while the screen mode is the pointer mode. Its position is three numbers kept by
// the scene state: yaw and pitch in degrees from the view axis and a distance in scene units of the
// screen; (0, 0, ScreenZ) is the centre of the screen. Whether it is shown is the screen mode, which
// is not saved; the position is. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <string>

namespace vln {

class Pointer final : public SingleContainer<Pointer> {
public:
    // The new object becomes the instance.
    Pointer() = default;
    ~Pointer() = default;

    // "Pointer:setPos(yaw, pitch, distance);".
    std::string getState() override;

    // Whether the screen mode is the pointer mode.
    bool getVisible() const;
    // From the scene, true shows the pointer at the screen centre; from the pointer mode, false
    // goes back to the scene; each with a redraw. Anything else (another screen mode, the present
    // state) does nothing.
    void setVisible(bool on);
    // Shows the pointer from the scene, hides it from the pointer mode; nothing in other modes.
    void toggle();
    // Yaw and pitch (degrees) and distance; mirrored, then a redraw. Non-finite values are refused.
    void setPos(float yaw, float pitch, float distance);
    // The present position moved by the three amounts, as setPos.
    void addPos(float dYaw, float dPitch, float dDistance);
    // The present position (the values passed in are ignored).
    void getPos(float* yaw, float* pitch, float* distance) const;
};

} // namespace vln
