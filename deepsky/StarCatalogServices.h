#pragma once
// The star catalogue as the core reaches it (StarServices of core/model/SceneServices.h), and the one
// load function start-up calls.

#include <functional>

class StarCatalog;
class StarDrawer;
struct DeepSkyModel;

// After the settings are read: takes [Star] ImagePowIndex, then reads the star files into the
// catalogue in the start-up order, handing each step's splash message (untranslated, context
// "Message") to showMessage first: "Loading star data..." and
// "./data/hip.dat"; "Loading star name data..." and the localised "./data/star_names.dat", then the
// labels for the scene state's star and constellation bits; "Loading exoplanet data..." and
// "exoplanets_list.dat" in the data folder. False when any file is missing or malformed.
bool loadStarCatalog(StarCatalog& catalog, const std::function<void(const char* message)>& showMessage = {});
// Starts reading "./data/hip.dat" into the catalogue on a worker thread (StarCatalog::prefetch), so
// that loadStarCatalog finds it read.
void prefetchStarCatalog(StarCatalog& catalog);

// Installs the model's catalogue as the core's StarServices (start-up, before the catalogues load);
// the planetarium sky's stars are drawn by `drawer`. Both must outlive the installation; installing
// again replaces the services.
void installStarServices(DeepSkyModel& model, StarDrawer& drawer);
