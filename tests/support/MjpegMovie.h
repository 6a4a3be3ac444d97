// A generated MJPEG movie for the tests and the benchmark: an AVI of `frames` frames of
// width x height pixels at `fps` frames per second, each filled by the caller.
#pragma once

#include <foundation/AviWriter.h>
#include <foundation/DibBitmap.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kvtest {

// Writes the movie to path; fill(i, pixels) paints frame i into the frame's bytes (bottom-up rows
// of BGR, each row padded to 4 bytes). False when any step failed.
template <class Fill>
bool writeMjpegMovie(const std::string& path, int width, int height, int frames, int fps, Fill&& fill)
{
    AviWriter w;
    w.setCompressor("mjpeg");
    BitmapInfoHeader header;
    header.width = width;
    header.height = height;
    header.bitCount = 24;
    header.sizeImage = uint32_t(AviWriter::frameBytesFor(width, height));
    const auto bytes = header.toBytes();
    bool ok = w.open(path.c_str()) && w.createVideoStream(width, height, 1, fps) && w.chooseCompression()
        && w.setFormat(bytes.data(), bytes.size());
    std::vector<uint8_t> pixels(std::size_t(std::max(0, w.frameBytes())));
    for (int i = 0; ok && i < frames; ++i) {
        fill(i, pixels);
        ok = w.writeFrame(i, pixels.data());
    }
    return w.close() && ok;
}

} // namespace kvtest
