/*
 * Maps the scene state's Milky Way type byte to its name and back for the Lua container. typeNames
 * serves both as the name list and as the order that toggling follows.
 */
#include <scripting/Milkyway.h>

#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>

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
    return nameOfValue(typeNames, sceneState().milkyWayType, MILKY_WAY_NONE);
}

void Milkyway::setType(const std::string& name)
{
    // An unchanged name returns before any set or redraw.
    if (name == getType())
        return;
    const int type = valueOfName(typeNames, name);
    // A name valueOfName cannot find (below 0) selects MILKY_WAY_NONE.
    setMilkyWayType(type < 0 ? MILKY_WAY_NONE : uint8_t(type));
    requestContainerRedraw();
}

void Milkyway::toggleType()
{
    setType(nextName(typeNames, getType()));
}

} // namespace vln
