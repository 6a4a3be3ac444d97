#pragma once
// Decoded video frames in the YUV 4:2:0 layouts decoders hand over (three planes, or a luma plane
// and an interleaved chroma plane), converted to RGBA in one pass, bottom row first: the rows the
// video texture takes (foundation/Image.h's order). Pure code, any thread.

#include <cstdint>

// The colour matrix of the frame: ITU-R BT.601 or BT.709 in limited range (luma 16..235, chroma
// 16..240) or in full range (0..255, as JPEG pictures).
enum class YuvMatrix : uint8_t { Bt601, Bt709, FullRangeBt601, FullRangeBt709 };

struct YuvPlanes {
    const uint8_t* y = nullptr;
    int yStride = 0; // bytes a row
    // The first chroma samples of the rows: separate planes (chromaStep 1), or both in one
    // interleaved plane (chromaStep 2, u and v pointing at the first byte of their own channel).
    const uint8_t* u = nullptr;
    const uint8_t* v = nullptr;
    int chromaStride = 0;
    int chromaStep = 1;
};

// Writes width x height RGBA pixels (alpha 255, width * 4 bytes a row) to out, the frame's top row
// last. Each chroma sample covers two by two pixels; an odd last column or row takes the sample of
// its pair. Nothing for a size below 1.
void yuv420ToRgba(const YuvPlanes& planes, int width, int height, YuvMatrix matrix, uint8_t* out);
