#pragma once
// The solar-system model: what the scene holds of the Solar System. One SolarSystemModel owns it;
// app/SceneAssembly.cpp makes it and hands it by reference to the services, look-ups, links and
// drawers it wires. Its members are created in the order below (and destroyed in reverse):
//   planets      PlanetList        the planets, in file order              PlanetList.h
//   satellites   SatelliteList     the natural satellites                  SatelliteList.h
//   system       SolarSystem       the Sun, the series ephemeris, the      SolarSystem.h
//                                  reading and time update of the planets
//                                  and satellites
//   minorBodies  MinorBodyCatalog  asteroids, TNOs, dwarf planets          MinorBodyCatalog.h
//   comets       CometList         the comets                              CometList.h
//   models       ModelCache        the spacecraft's 3DS models             SpacecraftModel.h
//   spacecraft   SpacecraftList    the spacecraft and their trajectories   SpacecraftList.h
//   places       PlaceList         label groups, landscapes, places        PlaceList.h
//   oortCloud    OortCloud         the Oort cloud's points                 OortCloud.h
//   orbitLines   OrbitLineList     the registered orbit lines              OrbitLines.h
//   earthRelief  TerrainRelief     the Earth's and Mars's terrain reliefs  TerrainRelief.h
//   marsRelief   TerrainRelief     (plain spheres until read)
//   readReliefs  future of         both reliefs being read on a worker     TerrainRelief.h
//                ReadReliefs       thread (startTopographyLoading)
// Each member is reached as a field of the model (model.comets, model.planets).
//
// Where a call cannot be handed the model (the Lua containers' static functions, the tool windows),
// it reaches the one the program installed through solarSystemModel(); the drawing and the loading
// are handed it.
//
// Process-wide, outside the model (nothing else of the library lives in a static):
//   the size factors scripts set       planetScale()            PlanetScale.h   back to 1 by reset()
//   the multiple-scattering table      atmosphereTable()        AtmosphereScattering.h  read from
//                                      its file with the settings; a generation number keys the
//                                      caches computed from it
//   the texture names of the Sun and   bodyTextures()           BodyDrawing.h   GL names of the view's
//   the Earth's layers                                          context, requested at start-up
//   the links to the core              setSolarSystemLinks()    SolarSystemLinks.h
//   the adapters that install the model's services and look-ups into the core's hooks
//   (installSolarSystemServices, installBodyLookups, installSmallBodyLookups, installPlaceLookup):
//   they hold references only, are made again by each install, and resetProcessState uninstalls
//   the hooks.
// The drawers' scratch and GL objects are their members (SolarSystemDrawers.h).
// GUI thread only.

#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/OortCloud.h>
#include <solarsystem/OrbitLines.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystem.h>
#include <solarsystem/SpacecraftList.h>
#include <solarsystem/SpacecraftModel.h>
#include <solarsystem/TerrainRelief.h>

#include <future>

struct SolarSystemModel {
    SolarSystemModel() = default;
    SolarSystemModel(const SolarSystemModel&) = delete;
    SolarSystemModel& operator=(const SolarSystemModel&) = delete;

    // Every member back to its start value, in creation order.
    void reset();

    PlanetList planets;
    SatelliteList satellites { planets };
    SolarSystem system { planets, satellites };
    MinorBodyCatalog minorBodies;
    CometList comets;
    ModelCache models;
    SpacecraftList spacecraft;
    PlaceList places;
    OortCloud oortCloud;
    OrbitLineList orbitLines { planets, satellites };
    TerrainRelief earthRelief;
    TerrainRelief marsRelief;
    std::future<ReadReliefs> readReliefs;
};

// The installed model; while none is installed (tests, tools that assemble no program), one made on
// first use.
SolarSystemModel& solarSystemModel();
// Installs the program's model (null: back to the one made on first use). Not owned.
void installSolarSystemModel(SolarSystemModel* model);
