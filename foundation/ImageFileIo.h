// Small file helpers shared by the image and bitmap readers and writers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace imageio {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

inline std::uint16_t readLe16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}
inline std::uint32_t readLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
}
inline void writeLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void writeLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// True when count blocks of blockBytes fit in limit bytes (all three >= 0), computed without
// overflow: sizes read from a file can be as large as their fields allow.
inline bool fitsIn(std::int64_t blockBytes, std::int64_t count, std::int64_t limit)
{
    return count == 0 || blockBytes <= limit / count;
}

// The part of the file-name component after its last dot, as written ("" when there is none).
std::string extension(const std::string& path);
// The same in lower case.
std::string lowerExtension(const std::string& path);

// Bytes from the current position to the end of the file (0 when it cannot be told).
std::int64_t remainingBytes(std::FILE* file);

} // namespace imageio
