/*
 * Carries out the Stars container's operations on two stores: the display switches and the marking
 * byte live in the scene state, reached through starFlags and sceneState(), and the brightness
 * reference and the selection marks live in the catalogue of the deep-sky model. Setters that
 * change something ask for a redraw. Timed brightness moves run on the interpolator scheduler.
 * Each step calls moveBrightness, which goes through the instance's setBrightness. A setBrightness
 * called from anywhere else removes such a move first.
 */
#include <scripting/Stars.h>

#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/ValueDomains.h>
#include <deepsky/DeepSkyModel.h>
#include <foundation/InterpCallback.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <cmath>

namespace vln {

namespace {

// The texts of the markings by marking byte.
constexpr const char* markingNames[] = { "None", "Binary", "ExoPlanets" };

// Scripts make the container: it reaches the catalogue of the model app/ installed.
StarCatalog& catalog()
{
    return deepSkyModel().stars;
}

// Each getter, setter and toggle of a display bit reads the byte from the scene state and writes
// it back through setStarFlags, so the container keeps no copy of the bits.
constexpr FlagByte starFlags { [] { return sceneState().starFlags; }, setStarFlags };

// The brightness moves set it through the class's instance, whichever container started them: one
// target for the process, and no move holds a container (one that scripts gave up may go before
// its move ends).
void moveBrightness(float brightness)
{
    Stars::instance()->setBrightness(brightness);
}

} // namespace

std::string Stars::getState()
{
    std::string text;
    appendStateLine(text, "Stars.visible = %s;", boolText(getVisible()));
    appendStateLine(text, "Stars.labels = %s;", boolText(getLabels()));
    appendStateLine(text, "Stars.selectedLabels = %s;", boolText(getSelectedLabels()));
    appendStateLine(text, "Stars.bayerLabels = %s;", boolText(getBayerLabels()));
    text += catalog().selectionScript();
    appendStateLine(text, "Stars.flamsteedLabels = %s;", boolText(getFlamsteedLabels()));
    appendStateLine(text, "Stars.hipLabels = %s;", boolText(getHipLabels()));
    appendStateLine(text, "Stars.markingType = \"%s\";", getMarkingType().c_str());
    // %g keeps six significant digits: a brightness of 1.5848932 is written as 1.58489, so
    // restoring a state can give a slightly different reference.
    appendStateLine(text, "Stars.brightness = %g;", double(getBrightness()));
    return text;
}

bool Stars::getVisible() const
{
    return starFlags.isOn(STAR_VISIBLE);
}

void Stars::setVisible(bool on)
{
    starFlags.set(STAR_VISIBLE, on);
}

void Stars::toggle()
{
    starFlags.toggle(STAR_VISIBLE);
}

bool Stars::getLabels() const
{
    return starFlags.isOn(STAR_LABELS);
}

void Stars::setLabels(bool on)
{
    starFlags.set(STAR_LABELS, on);
}

void Stars::toggleLabels()
{
    starFlags.toggle(STAR_LABELS);
}

bool Stars::getSelectedLabels() const
{
    return starFlags.isOn(STAR_SELECTED_LABELS);
}

void Stars::setSelectedLabels(bool on)
{
    starFlags.set(STAR_SELECTED_LABELS, on);
}

void Stars::toggleSelectedLabels()
{
    starFlags.toggle(STAR_SELECTED_LABELS);
}

bool Stars::getBayerLabels() const
{
    return starFlags.isOn(STAR_BAYER_LABELS);
}

void Stars::setBayerLabels(bool on)
{
    starFlags.set(STAR_BAYER_LABELS, on);
}

void Stars::toggleBayerLabels()
{
    starFlags.toggle(STAR_BAYER_LABELS);
}

bool Stars::getFlamsteedLabels() const
{
    return starFlags.isOn(STAR_FLAMSTEED_LABELS);
}

void Stars::setFlamsteedLabels(bool on)
{
    starFlags.set(STAR_FLAMSTEED_LABELS, on);
}

void Stars::toggleFlamsteedLabels()
{
    starFlags.toggle(STAR_FLAMSTEED_LABELS);
}

bool Stars::getHipLabels() const
{
    return starFlags.isOn(STAR_HIP_LABELS);
}

void Stars::setHipLabels(bool on)
{
    starFlags.set(STAR_HIP_LABELS, on);
}

void Stars::toggleHipLabels()
{
    starFlags.toggle(STAR_HIP_LABELS);
}

std::string Stars::getMarkingType() const
{
    return nameOfValue(markingNames, sceneState().starMarking, STAR_MARKING_NONE);
}

void Stars::setMarkingType(const std::string& name)
{
    // The comparison is by exact text: with no marking, "none" does not match "None", so it goes
    // on, sets none again and redraws.
    if (name == getMarkingType())
        return;
    const int marking = valueOfName(markingNames, name);
    setStarMarkingType(marking < 0 ? STAR_MARKING_NONE : uint8_t(marking));
    requestContainerRedraw();
}

void Stars::toggleMarkingType()
{
    // The present name is always one of the table's texts, because getMarkingType maps unknown
    // bytes to None, so the step never starts from a foreign text.
    setMarkingType(nextName(markingNames, getMarkingType()));
}

float Stars::getBrightness() const
{
    return catalog().brightness();
}

void Stars::setBrightness(float brightness)
{
    // The scheduler's own calls come during its update, when nothing is removed: a move does not
    // stop itself.
    juvInterp::InterpManager::instance().remove(juvInterp::newCBFunc1Float(&moveBrightness), true);
    // The redraw follows only when setStarBrightness returns true, so a refused value draws
    // nothing.
    if (setStarBrightness(brightness))
        requestContainerRedraw();
}

void Stars::setBrightnessTo(float brightness, double duration)
{
    // A move ends at a brightness its setter takes.
    if (brightness == getBrightness() || !checkedFloat(domains::starBrightness, brightness))
        return;
    auto* move = new juvInterp::Smooth1(brightness, duration, juvInterp::LOOP_STOP);
    // The move starts from the present brightness, and each step reaches setBrightness through
    // moveBrightness rather than through this container.
    move->start(juvInterp::newCBFunc1Float(&moveBrightness), getBrightness());
}

void Stars::setBrightnessTo(juvInterp::Interp1* interpolator)
{
    // Only the end value is checked here. Values the script's interpolator passes on the way still
    // go through setBrightness, which refuses any that are not positive and finite.
    if (!interpolator || !checkedFloat(domains::starBrightness, interpolator->endValues()[0]))
        return;
    interpolator->start(juvInterp::newCBFunc1Float(&moveBrightness), getBrightness());
}

void Stars::scaleBrightness(float factor)
{
    if (scaleStarBrightness(factor))
        requestContainerRedraw();
}

void Stars::brighten()
{
    // A factor below 1 makes the reference smaller, which is brighter: 1 becomes about 0.631.
    // Darken takes 1 to about 1.585.
    scaleBrightness(0.6309573f); // 10^-0.2
}

void Stars::darken()
{
    scaleBrightness(1.5848932f); // 10^0.2
}

void Stars::defaultBrightness()
{
    setStarBrightness(1.0f);
    requestContainerRedraw();
}

void Stars::select(std::string_view list)
{
    catalog().select(list);
    // Redraws whether or not the list named any star.
    requestContainerRedraw();
}

void Stars::deselect(std::string_view list)
{
    catalog().deselect(list);
    requestContainerRedraw();
}

bool Stars::isSelected(const std::string& hip) const
{
    return catalog().isSelectedText(hip);
}

} // namespace vln
