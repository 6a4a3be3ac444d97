#include <scripting/Stars.h>

#include <core/DeepSkyFlags.h>
#include <core/SceneState.h>
#include <core/ValueDomains.h>
#include <deepsky/StarCatalog.h>
#include <foundation/InterpCallback.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <cmath>
#include <iterator>

namespace vln {

namespace {

// The texts of the markings by marking byte.
constexpr const char* markingNames[] = { "None", "Binary", "ExoPlanets" };

StarCatalog& catalog()
{
    return StarCatalog::instance();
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
    appendStateLine(text, "Stars.brightness = %g;", double(getBrightness()));
    return text;
}

bool Stars::bit(uint8_t bit) const
{
    return (sceneState().starFlags & bit) != 0;
}

void Stars::setBit(uint8_t bit, bool on)
{
    changeAndRedraw(this->bit(bit), on, [&] { setStarFlags(withBit(sceneState().starFlags, bit, on)); });
}

void Stars::toggleBit(uint8_t bit)
{
    setStarFlags(uint8_t(sceneState().starFlags ^ bit));
    requestContainerRedraw();
}

bool Stars::getVisible() const
{
    return bit(STAR_VISIBLE);
}

void Stars::setVisible(bool on)
{
    setBit(STAR_VISIBLE, on);
}

void Stars::toggle()
{
    toggleBit(STAR_VISIBLE);
}

bool Stars::getLabels() const
{
    return bit(STAR_LABELS);
}

void Stars::setLabels(bool on)
{
    setBit(STAR_LABELS, on);
}

void Stars::toggleLabels()
{
    toggleBit(STAR_LABELS);
}

bool Stars::getSelectedLabels() const
{
    return bit(STAR_SELECTED_LABELS);
}

void Stars::setSelectedLabels(bool on)
{
    setBit(STAR_SELECTED_LABELS, on);
}

void Stars::toggleSelectedLabels()
{
    toggleBit(STAR_SELECTED_LABELS);
}

bool Stars::getBayerLabels() const
{
    return bit(STAR_BAYER_LABELS);
}

void Stars::setBayerLabels(bool on)
{
    setBit(STAR_BAYER_LABELS, on);
}

void Stars::toggleBayerLabels()
{
    toggleBit(STAR_BAYER_LABELS);
}

bool Stars::getFlamsteedLabels() const
{
    return bit(STAR_FLAMSTEED_LABELS);
}

void Stars::setFlamsteedLabels(bool on)
{
    setBit(STAR_FLAMSTEED_LABELS, on);
}

void Stars::toggleFlamsteedLabels()
{
    toggleBit(STAR_FLAMSTEED_LABELS);
}

bool Stars::getHipLabels() const
{
    return bit(STAR_HIP_LABELS);
}

void Stars::setHipLabels(bool on)
{
    setBit(STAR_HIP_LABELS, on);
}

void Stars::toggleHipLabels()
{
    toggleBit(STAR_HIP_LABELS);
}

std::string Stars::getMarkingType() const
{
    const uint8_t marking = sceneState().starMarking;
    return marking < std::size(markingNames) ? markingNames[marking] : markingNames[STAR_MARKING_NONE];
}

void Stars::setMarkingType(const std::string& name)
{
    if (name == getMarkingType())
        return;
    uint8_t marking = STAR_MARKING_NONE;
    for (uint8_t i = 0; i < std::size(markingNames); ++i)
        if (name == markingNames[i])
            marking = i;
    setStarMarkingType(marking);
    requestContainerRedraw();
}

void Stars::toggleMarkingType()
{
    const std::string present = getMarkingType();
    size_t i = 0;
    while (present != markingNames[i])
        ++i;
    setMarkingType(markingNames[(i + 1) % std::size(markingNames)]);
}

float Stars::getBrightness() const
{
    return catalog().brightness();
}

void Stars::setBrightness(float brightness)
{
    // The scheduler's own calls come during its update, when nothing is removed: a move does not
    // stop itself.
    juvInterp::InterpManager::instance().remove(
        new juvInterp::CBFuncMem1<Stars>(this, &Stars::setBrightness), true);
    if (setStarBrightness(brightness))
        requestContainerRedraw();
}

void Stars::setBrightnessTo(float brightness, double duration)
{
    // A move ends at a brightness its setter takes.
    if (brightness == getBrightness() || !checkedFloat(domains::starBrightness, brightness))
        return;
    auto* move = new juvInterp::Smooth1(brightness, duration, juvInterp::LOOP_STOP);
    move->start(new juvInterp::CBFuncMem1<Stars>(this, &Stars::setBrightness), getBrightness());
}

void Stars::setBrightnessTo(juvInterp::Interp1* interpolator)
{
    if (!interpolator || !checkedFloat(domains::starBrightness, interpolator->endValues()[0]))
        return;
    interpolator->start(new juvInterp::CBFuncMem1<Stars>(this, &Stars::setBrightness), getBrightness());
}

void Stars::scaleBrightness(float factor)
{
    if (scaleStarBrightness(factor))
        requestContainerRedraw();
}

void Stars::brighten()
{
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

void Stars::select(const std::string& list)
{
    catalog().select(list);
    requestContainerRedraw();
}

void Stars::deselect(const std::string& list)
{
    catalog().deselect(list);
    requestContainerRedraw();
}

bool Stars::isSelected(const std::string& hip) const
{
    return catalog().isSelectedText(hip);
}

} // namespace vln
