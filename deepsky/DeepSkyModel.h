#pragma once
// The deep-sky model: the stars and everything beyond the Solar System the scene is computed from.
// One DeepSkyModel owns them; app/SceneAssembly.cpp makes it and hands it (by reference) to the
// drawers, the services and the look-ups. Its members are created in the order below (and
// destroyed in reverse):
//   glare          GlareTable          star colour classes, the star texture's picture   GlareTable.h
//   stars          StarCatalog         the stars, names, labels, selection, frame state  StarCatalog.h
//   ngc            NgcCatalog          the NGC/IC objects and their names                NgcCatalog.h
//   galaxies       GalaxyCatalog       nearby galaxies, survey galaxies and quasars      GalaxyCatalog.h
//   clusters       GlobularClusterSet  the globular clusters and their shared ball       GlobularClusters.h
//   clusterModel   ClusterModel        the star-by-star model of M13                     GlobularClusters.h
//   ourGalaxy      OurGalaxyModel      the Galaxy seen from outside: maps, stars, tables OurGalaxyModel.h
//   constellations ConstellationSet    figures, boundaries, pictures, visibility         ConstellationSet.h
//                                      (over `stars`, and `clusters` for NGC 5139)
//   halos          HaloModel           the dark-matter halo clouds of Virgo              DarkMatterHalos.h
//
// Each member is reached as a field (model.stars). The Lua containers made by scripts and the
// target browser, which nothing can hand the model to, reach the one app/ installs through
// deepSkyModel().
//
// Process-wide, outside the model: the adapters that install the model's services into the core's
// hooks (installStarServices, installConstellationServices): they hold references only, are made
// again by each install, and resetProcessState uninstalls the hooks; and the stamp counter of the
// catalogues' loads (nextDataStamp, DeepSkyFiles.h), which only grows. The drawers' scratch and GL
// objects are their members (DeepSkyDrawers.h). GUI thread only.

#include <deepsky/ConstellationSet.h>
#include <deepsky/DarkMatterHalos.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlareTable.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/NgcCatalog.h>
#include <deepsky/OurGalaxyModel.h>
#include <deepsky/StarCatalog.h>

struct DeepSkyModel {
    DeepSkyModel();
    DeepSkyModel(const DeepSkyModel&) = delete;
    DeepSkyModel& operator=(const DeepSkyModel&) = delete;

    // Every member back to its start value (empty catalogues), in creation order. The members hold
    // no GL names: the drawers (DeepSkyDrawers.h) do.
    void reset();

    // The program's table: 16 classes from 2000 K to 40000 K, 255 brightness steps.
    const GlareTable glare { 16, 255, 2000.0f, 40000.0f };
    StarCatalog stars;
    NgcCatalog ngc;
    GalaxyCatalog galaxies;
    GlobularClusterSet clusters;
    ClusterModel clusterModel;
    OurGalaxyModel ourGalaxy;
    ConstellationSet constellations;
    HaloModel halos;
};

// The model app/ installed (installDeepSkyModel), for the callers nothing can hand it to: the Lua
// containers scripts make and the target browser. Until one is installed, an empty model kept for
// the process (a scene nobody assembled has no deep sky).
DeepSkyModel& deepSkyModel();
// Installs the model (null: none); it must outlive its installation.
void installDeepSkyModel(DeepSkyModel* model);
