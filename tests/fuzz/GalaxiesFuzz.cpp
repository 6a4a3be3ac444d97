// libFuzzer target of the nearby-galaxy files: the bytes as the 27-byte galaxy records and as their
// name file.
#include <core/host/DataNotices.h>
#include <core/registries/TargetRegistry.h>
#include <deepsky/GalaxyCatalog.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    clearDataNotices(); // the last run's: the program keeps every notice for the splash screen
    const std::string path = fuzz::inputFile(data, size);
    static GalaxyCatalog catalog;
    catalog.clear();
    TargetRegistry::instance().clear(); // the named galaxies the last run added
    catalog.readNearbyRecords(path);
    catalog.readNearbyNames(path);
    return 0;
}
