// libFuzzer target of the Windows bitmap reader (DibBitmap): the bytes as a BMP file.
#include <foundation/DibBitmap.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    DibBitmap dib;
    dib.loadBmp(fuzz::inputFile(data, size, "input.bmp"));
    return 0;
}
