#pragma once
// The drawers of the Solar System's planets, satellites, small bodies, orbit lines and places, made
// over one SolarSystemModel: app/SpaceDrawers.cpp registers the pass drawers, the look-ups
// (BodyLookups.cpp, SmallBodyLookups.h) draw the registry's bodies and the Oort cloud through them,
// the planetarium pass (one of them) its sky bodies and the landscape, the charts their globes.

#include <solarsystem/BodyDrawer.h>
#include <solarsystem/OortCloudDrawer.h>
#include <solarsystem/OrbitLineDrawer.h>
#include <solarsystem/PlaceDrawer.h>
#include <solarsystem/PlanetariumPass.h>
#include <solarsystem/SmallBodyDrawers.h>
#include <solarsystem/SpacecraftDrawer.h>

struct SolarSystemModel;

struct SolarSystemDrawers {
    explicit SolarSystemDrawers(const SolarSystemModel& model);
    SolarSystemDrawers(const SolarSystemDrawers&) = delete;
    SolarSystemDrawers& operator=(const SolarSystemDrawers&) = delete;

    MinorBodyDrawer minorBodies;
    CometDrawer comets;
    SmallBodyCloudDrawer smallBodies; // the two clouds above, in the near pass
    TrajectoryDrawer trajectories;
    SpacecraftDrawer spacecraft;
    OrbitLineDrawer orbitLines;
    OortCloudDrawer oortCloud;
    PlaceDrawer places; // the bodies' place labels and the landscape
    BodyDrawer bodies; // the planets and satellites, with their places
    PlanetariumPass planetarium; // the ground view, its planets through `bodies`
};
