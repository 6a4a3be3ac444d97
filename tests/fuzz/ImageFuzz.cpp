// libFuzzer target of the image readers: the bytes as a file with the extension FUZZ_EXTENSION
// ("png", "jpg", "bmp" or "tga"), read whole and, for a JPEG, also at a reduced size; an image
// that reads is sampled and written back as a 24-bit bitmap in memory.
#include <foundation/DibBitmap.h>
#include <foundation/Image.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::inputFile(data, size, std::string("input.") + FUZZ_EXTENSION);
    Image image;
    if (image.load(path, size > 0 ? 1 << (data[0] % 4) : 1)) {
        image.byteAt(image.width() - 1, image.height() - 1, image.channels() - 1);
        DibBitmap dib;
        copyImageToDib(image, dib);
    }
    return 0;
}
