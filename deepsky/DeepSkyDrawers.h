#pragma once
// The drawers of the deep sky, each over its part of one DeepSkyModel. app/SpaceDrawers.cpp
// registers them in the passes, in the order of the passes; the star, constellation and NGC
// services draw the planetarium sky's stars, constellations and NGC objects through `stars`,
// `constellations` and `ngc`. GUI thread only.

#include <deepsky/ConstellationDrawer.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/NgcDrawer.h>
#include <deepsky/StarDrawer.h>

struct DeepSkyDrawers {
    // The model must outlive the drawers.
    explicit DeepSkyDrawers(DeepSkyModel& sky)
        : model(sky)
        , stars(sky.stars, sky.glare)
        , starLabels(sky.stars)
        , constellations(sky.constellations)
        , ngc(sky.ngc)
    {
    }
    DeepSkyDrawers(const DeepSkyDrawers&) = delete;
    DeepSkyDrawers& operator=(const DeepSkyDrawers&) = delete;

    DeepSkyModel& model;
    StarDrawer stars; // far and near space passes
    StarLabelDrawer starLabels; // near space pass
    ConstellationDrawer constellations; // far and near space passes
    NgcDrawer ngc; // the planetarium sky, through the NGC services
};
