// libFuzzer target of the NGC/IC files: the bytes as the binary object file and as the name file.
#include <core/host/DataNotices.h>
#include <deepsky/NgcCatalog.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    clearDataNotices(); // the last run's: the program keeps every notice for the splash screen
    const std::string path = fuzz::inputFile(data, size);
    static NgcCatalog catalog;
    catalog.load(path);
    catalog.loadNames(path);
    return 0;
}
