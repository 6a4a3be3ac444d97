// libFuzzer target of the star files: the bytes as the binary star file, as the star name file and
// as the exoplanet host list, read into one catalogue in that order, as the start-up reads them.
#include <core/host/DataNotices.h>
#include <deepsky/StarCatalog.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    clearDataNotices(); // the last run's: the program keeps every notice for the splash screen
    const std::string path = fuzz::inputFile(data, size);
    StarCatalog catalog;
    catalog.load(path);
    catalog.loadNames(path);
    catalog.loadExoplanetHosts(path);
    return 0;
}
