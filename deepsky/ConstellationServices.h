#pragma once
// The constellations and the NGC/IC catalogue as the core reaches them (ConstellationServices and
// NgcServices of core/model/SceneServices.h), and the load function of each that start-up calls.

#include <functional>

class ConstellationSet;
class NgcCatalog;
class ConstellationDrawer;
class NgcDrawer;
struct DeepSkyModel;

// After the globular clusters: "Loading NGC data..." to showMessage (untranslated, context
// "Message"), then "./data/ngc.dat" and "./data/names.dat". False when either file is missing.
bool loadNgcCatalog(NgcCatalog& catalog, const std::function<void(const char* message)>& showMessage = {});

// After the NGC/IC catalogue (and the star catalogue, whose stars the figures join): takes [Color]
// ConstellationNameSize; "Loading constellation data..." then "constellation_HIP.dat" in the data
// folder and the localised "./data/constellation_names.dat"; "Loading constellation
// illustration..." then the pictures of "constellations/" in the data folder. False when the
// constellation file is missing or malformed, or no picture is found.
bool loadConstellationSet(
    ConstellationSet& set, const std::function<void(const char* message)>& showMessage = {});

// Installs the model's constellations and NGC/IC catalogue as the core's services (start-up, before
// the catalogues load); the planetarium sky's constellations are drawn by `drawer`, its NGC objects
// by `ngcDrawer`. All must outlive the installation; installing again replaces them.
void installConstellationServices(DeepSkyModel& model, ConstellationDrawer& drawer, NgcDrawer& ngcDrawer);
