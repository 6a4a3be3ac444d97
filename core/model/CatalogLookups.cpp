/*
 * Keeps one installed-pointer slot per lookup interface and returns either the installed object or
 * a default-constructed fallback whose virtual methods answer "none". The slot and the fallback
 * are function-local statics of a template, so each interface type gets its own pair, created on
 * first use. Installing stores only a raw pointer, so the caller keeps ownership and the object
 * must outlive its installation; resetLookups clears every slot.
 */
#include <core/model/CatalogLookups.h>

namespace {

// The installed implementation of one interface, or null for its default.
template <class T> T*& installed()
{
    // One slot per T, returned by reference so that installLookup can assign to it.
    static T* lookup = nullptr;
    return lookup;
}

template <class T> T& current()
{
    // Constructed on the first call of current<T>, even when an implementation is already
    // installed, and never replaced.
    static T fallback;
    T* lookup = installed<T>();
    // The slot is read on every call, so installing or resetting takes effect at the next lookup;
    // a reference obtained earlier still refers to the old object.
    return lookup ? *lookup : fallback;
}

} // namespace

// clang-format off
PlanetLookup& planetLookup() { return current<PlanetLookup>(); }
SatelliteLookup& satelliteLookup() { return current<SatelliteLookup>(); }
SunLookup& sunLookup() { return current<SunLookup>(); }
MinorBodyLookup& minorBodyLookup() { return current<MinorBodyLookup>(); }
CometLookup& cometLookup() { return current<CometLookup>(); }
SpacecraftLookup& spacecraftLookup() { return current<SpacecraftLookup>(); }
OortCloudLookup& oortCloudLookup() { return current<OortCloudLookup>(); }
StarLookup& starLookup() { return current<StarLookup>(); }
GalaxyLookup& galaxyLookup() { return current<GalaxyLookup>(); }
GlobularClusterLookup& globularClusterLookup() { return current<GlobularClusterLookup>(); }
ConstellationLookup& constellationLookup() { return current<ConstellationLookup>(); }
PlaceLookup& placeLookup() { return current<PlaceLookup>(); }
DistanceScaleLookup& distanceScaleLookup() { return current<DistanceScaleLookup>(); }
NameLabelLookup& nameLabelLookup() { return current<NameLabelLookup>(); }

// Assigning null here brings back the fallback for that interface.
void installLookup(PlanetLookup* lookup) { installed<PlanetLookup>() = lookup; }
void installLookup(SatelliteLookup* lookup) { installed<SatelliteLookup>() = lookup; }
void installLookup(SunLookup* lookup) { installed<SunLookup>() = lookup; }
void installLookup(MinorBodyLookup* lookup) { installed<MinorBodyLookup>() = lookup; }
void installLookup(CometLookup* lookup) { installed<CometLookup>() = lookup; }
void installLookup(SpacecraftLookup* lookup) { installed<SpacecraftLookup>() = lookup; }
void installLookup(OortCloudLookup* lookup) { installed<OortCloudLookup>() = lookup; }
void installLookup(StarLookup* lookup) { installed<StarLookup>() = lookup; }
void installLookup(GalaxyLookup* lookup) { installed<GalaxyLookup>() = lookup; }
void installLookup(GlobularClusterLookup* lookup) { installed<GlobularClusterLookup>() = lookup; }
void installLookup(ConstellationLookup* lookup) { installed<ConstellationLookup>() = lookup; }
void installLookup(PlaceLookup* lookup) { installed<PlaceLookup>() = lookup; }
void installLookup(DistanceScaleLookup* lookup) { installed<DistanceScaleLookup>() = lookup; }
void installLookup(NameLabelLookup* lookup) { installed<NameLabelLookup>() = lookup; }
// clang-format on

void resetLookups()
{
    // The cast chooses the overload; a bare nullptr would be ambiguous among the fourteen
    // installLookup overloads.
    installLookup(static_cast<PlanetLookup*>(nullptr));
    installLookup(static_cast<SatelliteLookup*>(nullptr));
    installLookup(static_cast<SunLookup*>(nullptr));
    installLookup(static_cast<MinorBodyLookup*>(nullptr));
    installLookup(static_cast<CometLookup*>(nullptr));
    installLookup(static_cast<SpacecraftLookup*>(nullptr));
    installLookup(static_cast<OortCloudLookup*>(nullptr));
    installLookup(static_cast<StarLookup*>(nullptr));
    installLookup(static_cast<GalaxyLookup*>(nullptr));
    installLookup(static_cast<GlobularClusterLookup*>(nullptr));
    installLookup(static_cast<ConstellationLookup*>(nullptr));
    installLookup(static_cast<PlaceLookup*>(nullptr));
    installLookup(static_cast<DistanceScaleLookup*>(nullptr));
    installLookup(static_cast<NameLabelLookup*>(nullptr));
}
