// Small star files written by the tests, and the committed ones.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace startest {

// One record of the binary star file, as the fixtures give it.
struct HipLine {
    int32_t hip = 0;
    float ra = 0.0f; // degrees
    float dec = 0.0f; // degrees
    float parallax = 10.0f; // mas
    float parallaxError = 1.0f; // mas
    float v = 5.0f;
    float bv = 0.0f;
    uint8_t binary = 0;
    int16_t flamsteed = -1;
    uint8_t bayer = 255;
    int8_t superscript = -1;
    uint8_t constellation = 255;
    char component = ' ';
};

// The 45 bytes of a record, little-endian, field by field; the unused fields are zero.
inline std::string hipRecordBytes(const HipLine& l)
{
    std::string b;
    auto put = [&b](const void* p, std::size_t n) { b.append(static_cast<const char*>(p), n); };
    const float unused = 0.0f;
    const uint8_t zero = 0;
    put(&l.hip, 4);
    for (float f : { l.ra, l.dec, l.parallax, l.parallaxError, unused, unused, l.v, l.bv })
        put(&f, 4);
    put(&zero, 1);
    put(&zero, 1);
    put(&l.binary, 1);
    put(&l.flamsteed, 2);
    put(&l.bayer, 1);
    put(&l.superscript, 1);
    put(&l.constellation, 1);
    put(&l.component, 1);
    return b;
}

inline std::string hipFileBytes(const std::vector<HipLine>& lines)
{
    std::string bytes;
    for (const HipLine& l : lines)
        bytes += hipRecordBytes(l);
    return bytes;
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A name file line: HIP in columns 0-5, the mark in 6, the name from 7, the display name from 28.
inline std::string nameLine(int32_t hip, char mark, const std::string& name, const std::string& display = "")
{
    char head[8];
    std::snprintf(head, sizeof head, "%6d%c", hip, mark);
    std::string line = head + name;
    if (!display.empty()) {
        line.resize(28, ' ');
        line += display;
    }
    return line;
}

inline std::string runtimeData(const std::string& name)
{
    return std::string(KIVORA_RUNTIME_DIR) + "/data/" + name;
}

} // namespace startest
