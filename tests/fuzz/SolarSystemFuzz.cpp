// libFuzzer target of the solar-system definition file: the bytes as ssystem.dat (the orbit files
// it names are read from the working folder: tools/fuzz.sh runs it beside runtime's data), then
// every planet and satellite read turned and moved to dates inside and outside the series' span.
#include <core/host/DataNotices.h>
#include <solarsystem/SolarSystemModel.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    clearDataNotices(); // the last run's: the program keeps every notice for the splash screen
    SolarSystem& model = solarSystemModel().system;
    model.reset();
    if (!model.load(fuzz::inputFile(data, size, "ssystem.dat")))
        return 0;
    for (const double jd : { 2451545.0, 2300000.5, 2500000.5 }) {
        model.updateOrientations(jd);
        model.updatePositions(jd, true);
    }
    model.reset();
    return 0;
}
