#pragma once
// The drawers of the deep sky, each over its part of one DeepSkyModel. app/SpaceDrawers.cpp
// registers them in the passes, in the order of the passes; the star, constellation and NGC
// services draw the planetarium sky's stars, constellations and NGC objects through `stars`,
// `constellations` and `ngc`. The galaxy drawer draws the Galaxy model and the halos in its depth
// order. GUI thread only.

#include <deepsky/ConstellationDrawer.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/GalaxyDrawer.h>
#include <deepsky/GlobularClusterDrawer.h>
#include <deepsky/HaloDrawer.h>
#include <deepsky/NgcDrawer.h>
#include <deepsky/OurGalaxyDrawer.h>
#include <deepsky/StarDrawer.h>

struct DeepSkyDrawers {
    // The model must outlive the drawers.
    explicit DeepSkyDrawers(DeepSkyModel& sky)
        : model(sky)
        , stars(sky.stars, sky.glare)
        , starLabels(sky.stars)
        , constellations(sky.constellations)
        , ngc(sky.ngc)
        , ourGalaxy(sky.ourGalaxy)
        , halos(sky.halos)
        , galaxies(sky.galaxies, ourGalaxy, halos)
        , quasars(galaxies)
        , clusters(sky.clusters)
        , clusterModel(sky.clusterModel, sky.clusters, sky.stars, sky.glare)
    {
    }
    DeepSkyDrawers(const DeepSkyDrawers&) = delete;
    DeepSkyDrawers& operator=(const DeepSkyDrawers&) = delete;

    DeepSkyModel& model;
    StarDrawer stars; // far and near space passes
    StarLabelDrawer starLabels; // near space pass
    ConstellationDrawer constellations; // far and near space passes
    NgcDrawer ngc; // the planetarium sky, through the NGC services
    OurGalaxyDrawer ourGalaxy; // through `galaxies`
    HaloDrawer halos; // through `galaxies`
    GalaxyDrawer galaxies; // far and near space passes
    QuasarDrawer quasars; // far and near space passes
    OurGalaxyLabelDrawer ourGalaxyLabel; // near space pass
    GlobularClusterDrawer clusters; // near space pass
    ClusterModelDrawer clusterModel; // near space pass
};
