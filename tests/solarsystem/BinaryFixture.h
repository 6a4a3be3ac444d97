/*
 * Builds binary test files one value at a time: each chained call appends an integer or a float's
 * exact bit pattern to a byte buffer. Tests can edit the buffer directly, for example to add or
 * cut bytes, and then write it out whole with save.
 */
#pragma once
// Little-endian binary fixtures for the readers of the atmosphere table and the topography files.
#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sstest {

class ByteWriter {
public:
    ByteWriter& i16(int16_t v) { return put(uint16_t(v), 2); }
    ByteWriter& i32(int32_t v) { return put(uint32_t(v), 4); }
    ByteWriter& f32(float v) { return put(std::bit_cast<uint32_t>(v), 4); }
    ByteWriter& f64(double v) { return put(std::bit_cast<uint64_t>(v), 8); }
    const std::vector<unsigned char>& bytes() const { return m_bytes; }
    std::vector<unsigned char>& bytes() { return m_bytes; }
    void save(const std::string& path) const
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(m_bytes.data()), std::streamsize(m_bytes.size()));
    }

private:
    // Takes the low n bytes of v, lowest first, so files are little-endian on any host; i16 and
    // i32 first turn negatives into their two's-complement unsigned form.
    ByteWriter& put(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back((unsigned char)(v >> (8 * i)));
        return *this;
    }
    std::vector<unsigned char> m_bytes;
};

} // namespace sstest
