#include <scripting/Constels.h>

#include <core/DeepSkyFlags.h>
#include <core/SceneState.h>
#include <deepsky/ConstellationSet.h>

namespace vln {

std::string Constels::getState()
{
    std::string text;
    appendStateLine(text, "Constels.labels = %s;", boolText(getLabels()));
    appendStateLine(text, "Constels.lines = %s;", boolText(getLines()));
    appendStateLine(text, "Constels.illusts = %s;", boolText(getIllusts()));
    appendStateLine(text, "Constels.bounds = %s;", boolText(getBounds()));
    return text + ConstellationSet::instance().visibilityScript();
}

bool Constels::bit(uint8_t bit) const
{
    return (sceneState().constellationFlags & bit) != 0;
}

void Constels::setBit(uint8_t bit, bool on)
{
    changeAndRedraw(this->bit(bit), on,
        [&] { setConstellationFlags(withBit(sceneState().constellationFlags, bit, on)); });
}

void Constels::toggleBit(uint8_t bit)
{
    setConstellationFlags(uint8_t(sceneState().constellationFlags ^ bit));
    requestContainerRedraw();
}

bool Constels::getLabels() const
{
    return bit(CONSTELLATION_LABELS);
}

void Constels::setLabels(bool on)
{
    setBit(CONSTELLATION_LABELS, on);
}

void Constels::toggleLabels()
{
    toggleBit(CONSTELLATION_LABELS);
}

bool Constels::getLines() const
{
    return bit(CONSTELLATION_LINES);
}

void Constels::setLines(bool on)
{
    setBit(CONSTELLATION_LINES, on);
}

void Constels::toggleLines()
{
    toggleBit(CONSTELLATION_LINES);
}

bool Constels::getIllusts() const
{
    return bit(CONSTELLATION_ILLUSTS);
}

void Constels::setIllusts(bool on)
{
    setBit(CONSTELLATION_ILLUSTS, on);
}

void Constels::toggleIllusts()
{
    toggleBit(CONSTELLATION_ILLUSTS);
}

bool Constels::getBounds() const
{
    return bit(CONSTELLATION_BOUNDS);
}

void Constels::setBounds(bool on)
{
    setBit(CONSTELLATION_BOUNDS, on);
}

void Constels::toggleBounds()
{
    toggleBit(CONSTELLATION_BOUNDS);
}

void Constels::show(const std::string& list)
{
    ConstellationSet::instance().showList(list);
    requestContainerRedraw();
}

void Constels::hide(const std::string& list)
{
    ConstellationSet::instance().hideList(list);
    requestContainerRedraw();
}

bool Constels::isVisible(const std::string& abbreviation) const
{
    return ConstellationSet::instance().isVisible(abbreviation) != 0;
}

} // namespace vln
