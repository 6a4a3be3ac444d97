/*
 * Pointer methods read yaw, pitch and distance from the x, y and z of the scene state's
 * pointerPosition. Visibility switches only between the scene and pointer screen modes, and other
 * modes are left alone. Each accepted change requests a container redraw.
 */
#include <scripting/Pointer.h>

#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>

namespace vln {

std::string Pointer::getState()
{
    const Vector3f& p = sceneState().pointerPosition;
    std::string text;
    appendStateLine(text, "Pointer:setPos(%g, %g, %g);", double(p.x), double(p.y), double(p.z));
    return text;
}

bool Pointer::getVisible() const
{
    return sceneState().screenMode == SCREEN_POINTER;
}

void Pointer::setVisible(bool on)
{
    const uint8_t mode = sceneState().screenMode;
    if ((on && mode == SCREEN_SCENE) || (!on && mode == SCREEN_POINTER)) {
        setPointerVisible(on);
        requestContainerRedraw();
    }
}

void Pointer::toggle()
{
    const uint8_t mode = sceneState().screenMode;
    if (mode == SCREEN_SCENE || mode == SCREEN_POINTER)
        setVisible(mode == SCREEN_SCENE);
}

void Pointer::setPos(float yaw, float pitch, float distance)
{
    // The redraw follows only when setPointerPosition accepts the three values.
    if (setPointerPosition(yaw, pitch, distance))
        requestContainerRedraw();
}

void Pointer::addPos(float dYaw, float dPitch, float dDistance)
{
    const Vector3f& p = sceneState().pointerPosition;
    // Each amount is added to its component, e.g. (10, 5, 2) plus (1, -5, 0) calls setPos(11, 0,
    // 2), which then applies setPos's own check.
    setPos(p.x + dYaw, p.y + dPitch, p.z + dDistance);
}

void Pointer::getPos(float* yaw, float* pitch, float* distance) const
{
    const Vector3f& p = sceneState().pointerPosition;
    *yaw = p.x;
    *pitch = p.y;
    *distance = p.z;
}

} // namespace vln
