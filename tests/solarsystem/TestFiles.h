// Small fixture files for the solar-system tests, written into a temporary folder.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace sstest {

class FixtureFolder {
public:
    bool isValid() const { return m_dir.isValid(); }
    // The path of name in the folder (sub-folders are made).
    std::string path(const std::string& name) const
    {
        const std::string p = m_dir.path().toStdString() + "/" + name;
        QDir().mkpath(QString::fromStdString(p.substr(0, p.rfind('/'))));
        return p;
    }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string folder() const { return m_dir.path().toStdString() + "/"; }

private:
    QTemporaryDir m_dir;
};

// Little-endian bytes of a value.
template <typename T> void appendLittleEndian(std::string& out, T value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// A spacecraft trajectory file: records of four little-endian doubles (time, then x, y, z).
inline std::string trajectoryBytes(const std::vector<std::array<double, 4>>& samples)
{
    std::string out;
    for (const auto& s : samples)
        for (double v : s)
            appendLittleEndian(out, v);
    return out;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace sstest
