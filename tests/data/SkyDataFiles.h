#pragma once
// Small test-side readers for the committed star and deep-sky files: whole-file loading and
// little-endian field reads, written from the file layouts (not from the program's loaders).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace skydata {

inline std::string dataPath(const std::string& name)
{
    return std::string(KIVORA_RUNTIME_DIR) + "/data/" + name;
}

inline std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Sequential little-endian reader over a byte buffer; running past the end throws.
class Cursor {
public:
    explicit Cursor(const std::vector<unsigned char>& bytes, size_t offset = 0)
        : m_bytes(bytes)
        , m_pos(offset)
    {
    }

    size_t position() const { return m_pos; }
    size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    template <typename T> T read()
    {
        if (remaining() < sizeof(T))
            throw std::out_of_range("read past the end of the file");
        T value;
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T)); // the build host is little-endian
        m_pos += sizeof(T);
        return value;
    }

    float readFinite()
    {
        const float v = read<float>();
        if (!std::isfinite(v))
            throw std::runtime_error("non-finite float at offset " + std::to_string(m_pos - 4));
        return v;
    }

    std::string readBytes(size_t n)
    {
        if (remaining() < n)
            throw std::out_of_range("string past the end of the file");
        std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), n);
        m_pos += n;
        return s;
    }

private:
    const std::vector<unsigned char>& m_bytes;
    size_t m_pos;
};

// Reads a file of fixed-size records, each parsed by parse(cursor); the file must hold a whole
// number of records.
template <typename Parse> auto readRecords(const std::string& path, size_t recordSize, Parse parse)
{
    const auto bytes = readBytes(path);
    if (bytes.size() % recordSize != 0)
        throw std::runtime_error(path + " is not a whole number of records");
    std::vector<decltype(parse(std::declval<Cursor&>()))> out;
    for (Cursor c(bytes); !c.atEnd();)
        out.push_back(parse(c));
    return out;
}

// Right ascension in [0, 360) and declination in [-90, 90], degrees.
inline void expectOnSky(float ra, float dec)
{
    EXPECT_GE(ra, 0.0f);
    EXPECT_LT(ra, 360.0f);
    EXPECT_GE(dec, -90.0f);
    EXPECT_LE(dec, 90.0f);
}

// One record of hip.dat (45 bytes), the fields in file order.
struct HipRecord {
    int32_t hip;
    float ra, dec, parallax, parallaxError, unused1, unused2, v, bv;
    uint8_t unused3, unused4, binary;
    int16_t flamsteed;
    uint8_t bayer;
    int8_t superscript;
    uint8_t constellation;
    char component;
};

inline constexpr size_t kHipRecordSize = 45;

inline std::vector<HipRecord> readHipFile()
{
    return readRecords(dataPath("hip.dat"), kHipRecordSize, [](Cursor& c) {
        HipRecord r;
        r.hip = c.read<int32_t>();
        r.ra = c.readFinite();
        r.dec = c.readFinite();
        r.parallax = c.readFinite();
        r.parallaxError = c.readFinite();
        r.unused1 = c.readFinite();
        r.unused2 = c.readFinite();
        r.v = c.readFinite();
        r.bv = c.readFinite();
        r.unused3 = c.read<uint8_t>();
        r.unused4 = c.read<uint8_t>();
        r.binary = c.read<uint8_t>();
        r.flamsteed = c.read<int16_t>();
        r.bayer = c.read<uint8_t>();
        r.superscript = c.read<int8_t>();
        r.constellation = c.read<uint8_t>();
        r.component = static_cast<char>(c.read<uint8_t>());
        return r;
    });
}

// The star catalogue's parallax filter: a record is used when 0.575 x parallax is not below the
// magnitude of its error (single precision), and HIP 107259 always.
inline bool passesParallaxFilter(const HipRecord& r)
{
    return r.hip == 107259 || !(0.575f * r.parallax < std::fabs(r.parallaxError));
}

// Angular separation in degrees of two directions given in degrees.
inline double separationDeg(double ra1, double dec1, double ra2, double dec2)
{
    constexpr double d2r = 0.017453292519943295;
    const double c = std::sin(dec1 * d2r) * std::sin(dec2 * d2r)
        + std::cos(dec1 * d2r) * std::cos(dec2 * d2r) * std::cos((ra1 - ra2) * d2r);
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / d2r;
}

// Columns first..last (inclusive) of a fixed-column line with blanks trimmed at both ends.
inline std::string column(const std::string& line, size_t first, size_t last)
{
    if (first >= line.size())
        return {};
    std::string s = line.substr(first, last - first + 1);
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace skydata
