/*
 * Implements the Constels container over two stores. The four drawing switches are bits of the
 * scene state's constellation byte, reached through a FlagByte whose set compares first and whose
 * toggle always writes and redraws. Per-constellation visibility lives in the deep-sky model's
 * constellation set. getState lists the switches and then appends that set's own visibility
 * script, so replaying it restores both.
 */
#include <scripting/Constels.h>

#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <deepsky/DeepSkyModel.h>

namespace vln {

namespace {

// Both members are function pointers: a capture-free lambda reading the byte and the setter that
// mirrors it. That is why the object can be constexpr.
constexpr FlagByte constellationFlags { [] { return sceneState().constellationFlags; },
    setConstellationFlags };

// Scripts make the container: it reaches the set of the model app/ installed.
ConstellationSet& constellations()
{
    return deepSkyModel().constellations;
}

} // namespace

std::string Constels::getState()
{
    std::string text;
    appendStateLine(text, "Constels.labels = %s;", boolText(getLabels()));
    appendStateLine(text, "Constels.lines = %s;", boolText(getLines()));
    appendStateLine(text, "Constels.illusts = %s;", boolText(getIllusts()));
    appendStateLine(text, "Constels.bounds = %s;", boolText(getBounds()));
    // The visibility lines come from the constellation set itself and follow the four switch
    // lines.
    return text + constellations().visibilityScript();
}

bool Constels::getLabels() const
{
    return constellationFlags.isOn(CONSTELLATION_LABELS);
}

void Constels::setLabels(bool on)
{
    constellationFlags.set(CONSTELLATION_LABELS, on);
}

void Constels::toggleLabels()
{
    constellationFlags.toggle(CONSTELLATION_LABELS);
}

bool Constels::getLines() const
{
    return constellationFlags.isOn(CONSTELLATION_LINES);
}

void Constels::setLines(bool on)
{
    constellationFlags.set(CONSTELLATION_LINES, on);
}

void Constels::toggleLines()
{
    constellationFlags.toggle(CONSTELLATION_LINES);
}

bool Constels::getIllusts() const
{
    return constellationFlags.isOn(CONSTELLATION_ILLUSTS);
}

void Constels::setIllusts(bool on)
{
    constellationFlags.set(CONSTELLATION_ILLUSTS, on);
}

void Constels::toggleIllusts()
{
    constellationFlags.toggle(CONSTELLATION_ILLUSTS);
}

bool Constels::getBounds() const
{
    return constellationFlags.isOn(CONSTELLATION_BOUNDS);
}

void Constels::setBounds(bool on)
{
    constellationFlags.set(CONSTELLATION_BOUNDS, on);
}

void Constels::toggleBounds()
{
    constellationFlags.toggle(CONSTELLATION_BOUNDS);
}

void Constels::show(std::string_view list)
{
    constellations().showList(list);
    // The redraw is requested whatever the list contained.
    requestContainerRedraw();
}

void Constels::hide(std::string_view list)
{
    constellations().hideList(list);
    requestContainerRedraw();
}

bool Constels::isVisible(const std::string& abbreviation) const
{
    // The set's answer is read as nonzero for shown.
    return constellations().isVisible(abbreviation) != 0;
}

} // namespace vln
