/*
 * Defines the five lists' traits and the BodyList template's members, then instantiates the
 * template for each list. The satellite, asteroid, TNO and comet traits keep their list-wide
 * switches as scene display flags of their class and pass member marks to their catalogues. The
 * spacecraft traits use the spacecraft list's own three flags and set member marks one spacecraft
 * at a time. BodyList routes each Lua property through setSwitch or toggleSwitch, and getState
 * writes the list-wide lines before the traits' member script.
 */
#include <scripting/BodyList.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <foundation/TextUtil.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>

namespace vln {

namespace {

MinorBodyCatalog& minorBodies()
{
    // Asteroids and TNOs both read and change this one catalogue, each through its own calls.
    return solarSystemModel().minorBodies;
}

SpacecraftList& spacecraft()
{
    return solarSystemModel().spacecraft;
}

// Every spacecraft the list text names gets the mark, through the scene state's by-index setter
// (mirrored) for each one whose mark changes. Pieces apply in order; "All" stands for every one.
void markSpacecraft(std::string_view list, bool shown)
{
    SpacecraftList& craft = spacecraft();
    // Pieces apply in order, so a later piece can undo an earlier one, as in "All" followed by a
    // hide of a single name.
    for (const std::string_view piece : ListPieces(list)) {
        const bool all = piece == "All";
        // With "All", i walks from 0 to count()-1. Otherwise i goes from one index indexOf finds
        // for the piece to the next one found after it. The loop stops once i falls outside
        // 0..count()-1, so every spacecraft the piece matches is changed.
        for (int i = all ? 0 : craft.indexOf(piece); i >= 0 && i < craft.count();
             i = all ? i + 1 : craft.indexOf(piece, i + 1)) {
            // Only a mark that differs calls the setter, so spacecraft that already have the mark
            // send no mirrored update.
            if ((craft.spacecraftAt(i)->visible != 0) != shown)
                setSpacecraftShown(i, shown);
        }
    }
}

} // namespace

// --- The lists ---

bool SatelliteListTraits::flag(uint8_t bit)
{
    // The bit is one of the DISPLAY_* bits BodyList passes, tested within the satellite class's
    // flags.
    return testDisplayFlag(DISPLAY_CLASS_SATELLITES, bit);
}

void SatelliteListTraits::setFlag(uint8_t bit, bool on)
{
    setDisplayFlag(DISPLAY_CLASS_SATELLITES, bit, on);
}

void SatelliteListTraits::show(std::string_view list)
{
    solarSystemModel().satellites.show(list);
}

void SatelliteListTraits::hide(std::string_view list)
{
    solarSystemModel().satellites.hide(list);
}

bool SatelliteListTraits::isVisible(const std::string& key)
{
    return solarSystemModel().satellites.isVisibleByName(key);
}

std::string SatelliteListTraits::memberScript()
{
    return solarSystemModel().satellites.visibilityScript();
}

bool SpacecraftListTraits::flag(uint8_t bit)
{
    // BodyList passes only VISIBLE, LABELS or ORBITS here, because this list has no selectedOnly.
    // The default branch therefore serves ORBITS as the trajectories switch.
    switch (bit) {
    case DISPLAY_VISIBLE:
        return spacecraft().visible();
    case DISPLAY_LABELS:
        return spacecraft().labelsVisible();
    default:
        return spacecraft().trajectoriesVisible();
    }
}

void SpacecraftListTraits::setFlag(uint8_t bit, bool on)
{
    // The same mapping as flag: any bit other than VISIBLE or LABELS sets the trajectories switch.
    switch (bit) {
    case DISPLAY_VISIBLE:
        spacecraft().setVisible(on);
        break;
    case DISPLAY_LABELS:
        spacecraft().setLabelsVisible(on);
        break;
    default:
        spacecraft().setTrajectoriesVisible(on);
    }
}

void SpacecraftListTraits::show(std::string_view list)
{
    // Unlike the other lists, spacecraft marks are set here one by one rather than by the
    // catalogue.
    markSpacecraft(list, true);
}

void SpacecraftListTraits::hide(std::string_view list)
{
    markSpacecraft(list, false);
}

bool SpacecraftListTraits::isVisible(const std::string& key)
{
    return spacecraft().isVisibleByName(key);
}

std::string SpacecraftListTraits::memberScript()
{
    return spacecraft().visibilityScript();
}

bool AsteroidListTraits::flag(uint8_t bit)
{
    return testDisplayFlag(DISPLAY_CLASS_ASTEROIDS, bit);
}

void AsteroidListTraits::setFlag(uint8_t bit, bool on)
{
    setDisplayFlag(DISPLAY_CLASS_ASTEROIDS, bit, on);
}

void AsteroidListTraits::show(std::string_view list)
{
    // The asteroid calls of the shared minor-body catalogue, so TNO marks are left alone.
    minorBodies().showAsteroids(list);
}

void AsteroidListTraits::hide(std::string_view list)
{
    minorBodies().hideAsteroids(list);
}

bool AsteroidListTraits::isVisible(const std::string& key)
{
    return minorBodies().isAsteroidVisible(key);
}

std::string AsteroidListTraits::memberScript()
{
    return minorBodies().asteroidVisibilityScript();
}

bool TnoListTraits::flag(uint8_t bit)
{
    return testDisplayFlag(DISPLAY_CLASS_TNOS, bit);
}

void TnoListTraits::setFlag(uint8_t bit, bool on)
{
    setDisplayFlag(DISPLAY_CLASS_TNOS, bit, on);
}

void TnoListTraits::show(std::string_view list)
{
    minorBodies().showTnos(list);
}

void TnoListTraits::hide(std::string_view list)
{
    minorBodies().hideTnos(list);
}

bool TnoListTraits::isVisible(const std::string& key)
{
    return minorBodies().isTnoVisible(key);
}

std::string TnoListTraits::memberScript()
{
    return minorBodies().tnoVisibilityScript();
}

bool CometListTraits::flag(uint8_t bit)
{
    return testDisplayFlag(DISPLAY_CLASS_COMETS, bit);
}

void CometListTraits::setFlag(uint8_t bit, bool on)
{
    setDisplayFlag(DISPLAY_CLASS_COMETS, bit, on);
}

void CometListTraits::show(std::string_view list)
{
    solarSystemModel().comets.show(list);
}

void CometListTraits::hide(std::string_view list)
{
    solarSystemModel().comets.hide(list);
}

bool CometListTraits::isVisible(const std::string& key)
{
    return solarSystemModel().comets.isVisibleByName(key);
}

std::string CometListTraits::memberScript()
{
    return solarSystemModel().comets.visibilityScript();
}

// --- The container ---

template <class Traits> std::string BodyList<Traits>::getState()
{
    // For TNObjects this writes five lines (visible, labels, orbits, selectedOnly, oort); for
    // Spacecrafts it writes only the first three.
    std::string text;
    StateContainer::appendStateLine(text, "%s.visible = %s;", Traits::name, boolText(getVisible()));
    StateContainer::appendStateLine(text, "%s.labels = %s;", Traits::name, boolText(getLabels()));
    StateContainer::appendStateLine(text, "%s.orbits = %s;", Traits::name, boolText(getOrbits()));
    // if constexpr keeps lists without the switch from compiling a call to their constrained
    // getter.
    if constexpr (Traits::hasSelectedOnly)
        StateContainer::appendStateLine(
            text, "%s.selectedOnly = %s;", Traits::name, boolText(getSelectedOnly()));
    if constexpr (Traits::hasOort)
        StateContainer::appendStateLine(text, "%s.oort = %s;", Traits::name, boolText(getOort()));
    // The member lines follow the list-wide ones in the same script.
    return text + Traits::memberScript();
}

template <class Traits> bool BodyList<Traits>::getVisible() const
{
    return Traits::flag(DISPLAY_VISIBLE);
}

template <class Traits> void BodyList<Traits>::setVisible(bool on)
{
    setSwitch(DISPLAY_VISIBLE, on);
}

template <class Traits> void BodyList<Traits>::toggle()
{
    toggleSwitch(DISPLAY_VISIBLE);
}

template <class Traits> bool BodyList<Traits>::getLabels() const
{
    return Traits::flag(DISPLAY_LABELS);
}

template <class Traits> void BodyList<Traits>::setLabels(bool on)
{
    setSwitch(DISPLAY_LABELS, on);
}

template <class Traits> void BodyList<Traits>::toggleLabels()
{
    toggleSwitch(DISPLAY_LABELS);
}

template <class Traits> bool BodyList<Traits>::getOrbits() const
{
    return Traits::flag(DISPLAY_ORBITS);
}

template <class Traits> void BodyList<Traits>::setOrbits(bool on)
{
    setSwitch(DISPLAY_ORBITS, on);
}

template <class Traits> void BodyList<Traits>::toggleOrbits()
{
    toggleSwitch(DISPLAY_ORBITS);
}

template <class Traits> bool BodyList<Traits>::getSelectedOnly() const requires Traits::hasSelectedOnly
{
    return Traits::flag(DISPLAY_SELECTED_ONLY);
}

template <class Traits> void BodyList<Traits>::setSelectedOnly(bool on) requires Traits::hasSelectedOnly
{
    setSwitch(DISPLAY_SELECTED_ONLY, on);
}

template <class Traits> void BodyList<Traits>::toggleSelectedOnly() requires Traits::hasSelectedOnly
{
    toggleSwitch(DISPLAY_SELECTED_ONLY);
}

template <class Traits> bool BodyList<Traits>::oortVisible()
{
    // The Oort cloud is a scene-state field rather than a display flag, so it bypasses
    // Traits::flag.
    return sceneState().oortCloudVisible;
}

template <class Traits> bool BodyList<Traits>::getOort() const requires Traits::hasOort
{
    return oortVisible();
}

template <class Traits> void BodyList<Traits>::setOort(bool on) requires Traits::hasOort
{
    // A value equal to the present one changes nothing and draws nothing; the lambda captures on
    // by reference and runs only within this call.
    changeAndRedraw(oortVisible(), on, [&] { setOortCloudVisible(on); });
}

template <class Traits> void BodyList<Traits>::toggleOort() requires Traits::hasOort
{
    // A toggle skips the comparison: it always flips the field and always requests a redraw.
    setOortCloudVisible(!oortVisible());
    requestContainerRedraw();
}

template <class Traits> void BodyList<Traits>::show(std::string_view list)
{
    // The traits change every matched member first, then one redraw follows for the whole list
    // text.
    Traits::show(list);
    requestContainerRedraw();
}

template <class Traits> void BodyList<Traits>::hide(std::string_view list)
{
    Traits::hide(list);
    requestContainerRedraw();
}

template <class Traits> bool BodyList<Traits>::isVisible(const std::string& key) const
{
    return Traits::isVisible(key);
}

template <class Traits> void BodyList<Traits>::setSwitch(uint8_t bit, bool on)
{
    // The present value is read through the same Traits as the write. For spacecraft,
    // setLabels(true) with labels already on does nothing.
    changeAndRedraw(Traits::flag(bit), on, [&] { Traits::setFlag(bit, on); });
}

template <class Traits> void BodyList<Traits>::toggleSwitch(uint8_t bit)
{
    // The flag is read, then written flipped: labels on becomes setFlag(DISPLAY_LABELS, false),
    // then a redraw.
    Traits::setFlag(bit, !Traits::flag(bit));
    requestContainerRedraw();
}

// The member definitions live only in this file, so these five instantiations are the only
// BodyList types other files can use. A new list needs its own line here.
template class BodyList<SatelliteListTraits>;
template class BodyList<SpacecraftListTraits>;
template class BodyList<AsteroidListTraits>;
template class BodyList<TnoListTraits>;
template class BodyList<CometListTraits>;

} // namespace vln
