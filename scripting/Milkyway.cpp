#include <scripting/Milkyway.h>

#include <core/DeepSkyFlags.h>
#include <core/SceneState.h>

#include <iterator>

namespace vln {

namespace {

// The texts of the types by type byte.
constexpr const char* typeNames[] = { "None", "Normal", "Bright", "Infrared" };

} // namespace

std::string Milkyway::getState()
{
    std::string text;
    appendStateLine(text, "Milkyway.type = \"%s\";", getType().c_str());
    return text;
}

std::string Milkyway::getType() const
{
    const uint8_t type = sceneState().milkyWayType;
    return type < std::size(typeNames) ? typeNames[type] : typeNames[MILKY_WAY_NONE];
}

void Milkyway::setType(const std::string& name)
{
    if (name == getType())
        return;
    uint8_t type = MILKY_WAY_NONE;
    for (uint8_t i = 0; i < std::size(typeNames); ++i)
        if (name == typeNames[i])
            type = i;
    setMilkyWayType(type);
    requestContainerRedraw();
}

void Milkyway::toggleType()
{
    const std::string present = getType();
    size_t i = 0;
    while (present != typeNames[i])
        ++i;
    setType(typeNames[(i + 1) % std::size(typeNames)]);
}

} // namespace vln
