// libFuzzer target of the element files of the bodies: the bytes through every orbit reader (a
// planet's and a satellite's orbit file, a comet's and a minor body's, the comet table, the minor
// bodies' binary elements and name list, a spacecraft's definition and trajectory), then the
// positions and orbit lines computed from whatever was read.
#include <core/host/DataNotices.h>
#include <core/model/DataFolders.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/Planet.h>
#include <solarsystem/Satellite.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SpacecraftList.h>
#include <solarsystem/SpacecraftModel.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    clearDataNotices(); // the last run's: the program keeps every notice for the splash screen
    const std::string path = fuzz::inputFile(data, size);
    constexpr double jd = 2451545.0;

    Planet planet(0);
    if (planet.readOrbitFile(path))
        planet.computePosition(jd);
    Satellite satellite(2, "Earth");
    if (satellite.readOrbitFile(path))
        satellite.computeOrbitMatrix(jd);

    CometList& comets = solarSystemModel().comets;
    comets.loadOrbitFile(path);
    comets.loadTable(path);
    MinorBodyCatalog& bodies = solarSystemModel().minorBodies;
    bodies.loadOrbitFile(path);
    bodies.readNameList(path);
    bodies.loadBinary(path, size > 0 && (data[0] & 1) != 0);
    Spacecraft craft;
    // The model cache is kept from run to run: it holds each model file of the spacecraft folder a
    // definition names once (a name without a file adds nothing), as the program's does.
    craft.readDefinition(path, dataFolder(DataFolder::Spacecraft), solarSystemModel().models);
    craft.readTrajectory(path);

    comets.updatePositions(jd);
    bodies.updatePositions(jd);
    craft.positionAt(jd);
    std::vector<Vector3d> points;
    if (comets.count() > 0)
        comets.sampleOrbit(comets.count() - 1, points, 200);
    if (bodies.count() > 0)
        bodies.sampleOrbit(bodies.count() - 1, points, 200);

    comets.clear();
    bodies.clear();
    return 0;
}
