#pragma once
// Bounded reading of little-endian binary data held in memory, field by field. Every read checks
// what remains; a read past the end fails and leaves the position unchanged.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class LittleEndianReader {
public:
    LittleEndianReader(const void* data, std::size_t size)
        : m_data(static_cast<const unsigned char*>(data))
        , m_size(size)
    {
    }

    std::size_t remaining() const { return m_size - m_pos; }
    std::size_t position() const { return m_pos; }

    bool readBytes(void* out, std::size_t n)
    {
        if (n > remaining())
            return false;
        if (n > 0)
            std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    bool readUint32(uint32_t& value)
    {
        unsigned char b[4];
        if (!readBytes(b, 4))
            return false;
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool readInt32(int32_t& value)
    {
        uint32_t u;
        if (!readUint32(u))
            return false;
        value = static_cast<int32_t>(u);
        return true;
    }
    bool readDouble(double& value)
    {
        unsigned char b[8];
        if (!readBytes(b, 8))
            return false;
        uint64_t u = 0;
        for (int i = 7; i >= 0; --i)
            u = u << 8 | b[i];
        std::memcpy(&value, &u, sizeof value);
        return true;
    }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Reads a whole file into `bytes`; false when it does not open, cannot be read, or is larger than
// maxSize bytes.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t maxSize);
