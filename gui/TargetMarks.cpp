// The target browser's reader of the loaded catalogues (apart from the dialog, whose core headers
// and the solar-system headers do not mix).
#include <gui/QTargetBrowserDialog.h>

#include <core/registries/TargetRegistry.h>
#include <deepsky/DeepSkyModel.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>

// Satellites and spacecraft are looked up by `name` and every other kind by `index`; the argument
// the kind does not use is ignored.
bool TargetMarks::isMarked(int kind, int32_t index, const std::string& name) const
{
    switch (kind) {
    case TARGET_SATELLITE:
        return solarSystemModel().satellites.isVisibleByName(name);
    case TARGET_SPACECRAFT:
        return solarSystemModel().spacecraft.isVisibleByName(name);
    case TARGET_ASTEROID:
        return solarSystemModel().minorBodies.isAsteroidNumberVisible(index);
    case TARGET_TNO:
        return solarSystemModel().minorBodies.isTnoNumberVisible(index);
    case TARGET_COMET: {
        const CometList& comets = solarSystemModel().comets;
        // Comets and constellations are bounds-checked here: a negative index or one at or past
        // `count()` gives false.
        return index >= 0 && index < comets.count() && comets.isVisible(index);
    }
    case TARGET_STAR:
        return deepSkyModel().stars.isSelected(index);
    case TARGET_CONSTEL: {
        const ConstellationSet& set = deepSkyModel().constellations;
        // The index is turned into the constellation's abbreviation first, and any nonzero result
        // counts as marked.
        return index >= 0 && index < set.count() && set.isVisible(set.abbrevAt(index)) != 0;
    }
    }
    // Any kind not handled above is never marked.
    return false;
}

bool TargetMarks::anyMarked(int kind) const
{
    switch (kind) {
    case TARGET_SATELLITE:
        return solarSystemModel().satellites.anyVisible();
    case TARGET_SPACECRAFT:
        return solarSystemModel().spacecraft.anyVisible();
    case TARGET_ASTEROID:
        return solarSystemModel().minorBodies.anyAsteroidVisible();
    case TARGET_TNO:
        return solarSystemModel().minorBodies.anyTnoVisible();
    case TARGET_COMET:
        return solarSystemModel().comets.anyVisible();
    case TARGET_STAR:
        return deepSkyModel().stars.anySelected();
    case TARGET_CONSTEL:
        return deepSkyModel().constellations.anyVisible();
    }
    return false;
}

int TargetMarks::planetOf(int satellite) const
{
    // Returns -1 when `satelliteAt` finds no satellite; otherwise the satellite's parent planet.
    const Satellite* s = solarSystemModel().satellites.satelliteAt(unsigned(satellite));
    return s ? s->parent() : -1;
}
