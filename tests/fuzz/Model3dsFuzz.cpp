// libFuzzer target of the 3DS reader (spacecraft models): the bytes as a model file, read and, when
// it reads, centred, scaled and given its normals again.
#include <foundation/Model3ds.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Model3ds model;
    if (!model.readFromMemory(data, size, "fuzz.3ds"))
        return 0;
    model.centre();
    model.scale(2.0f);
    model.computeNormals();
    model.computeBoundingBox();
    return 0;
}
