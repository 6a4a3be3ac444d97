#pragma once
// The core's look-ups (core/model/CatalogLookups.h) of the deep-sky catalogues: what the target
// registry, the scene objects, the labels and the camera target ask of the stars, the nearby
// galaxies, the globular clusters and the constellations (target kinds 8 to 11).
//
// Each install answers from the catalogue given, which must stay alive while installed; start-up
// installs the model's catalogues (DeepSkyModel.h) as each finishes loading. Installing again moves the
// look-up to another catalogue.

class StarCatalog;
class GalaxyCatalog;
class GlobularClusterSet;
class ConstellationSet;

void installStarLookup(const StarCatalog& stars);
void installGalaxyLookup(const GalaxyCatalog& galaxies);
void installGlobularClusterLookup(const GlobularClusterSet& clusters);
void installConstellationLookup(const ConstellationSet& constellations);
