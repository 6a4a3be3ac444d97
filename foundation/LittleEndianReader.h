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
    // Moves past n bytes; false (position unchanged) when fewer remain.
    bool skip(std::size_t n)
    {
        if (n > remaining())
            return false;
        m_pos += n;
        return true;
    }
    bool readUint8(uint8_t& value) { return readBytes(&value, 1); }
    bool readInt8(int8_t& value)
    {
        uint8_t u;
        if (!readUint8(u))
            return false;
        value = static_cast<int8_t>(u);
        return true;
    }
    bool readUint16(uint16_t& value)
    {
        unsigned char b[2];
        if (!readBytes(b, 2))
            return false;
        value = uint16_t(b[0] | b[1] << 8);
        return true;
    }
    bool readInt16(int16_t& value)
    {
        uint16_t u;
        if (!readUint16(u))
            return false;
        value = static_cast<int16_t>(u);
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
    // IEEE single precision; any bit pattern is read, NaN and infinities included.
    bool readFloat(float& value)
    {
        uint32_t u;
        if (!readUint32(u))
            return false;
        std::memcpy(&value, &u, sizeof value);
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

// Reads a whole file into `bytes`; false when it does not open, is no regular file, cannot be read,
// or is larger than maxSize bytes (readRegularFile, foundation/RegularFile.h).
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t maxSize);
