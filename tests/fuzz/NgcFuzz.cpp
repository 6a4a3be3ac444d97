// libFuzzer target of the NGC/IC files: the bytes as the binary object file and as the name file.
#include <deepsky/NgcCatalog.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::inputFile(data, size);
    static NgcCatalog catalog;
    catalog.load(path);
    catalog.loadNames(path);
    return 0;
}
