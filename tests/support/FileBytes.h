#pragma once
// The whole content of a file as bytes, for a test to compare: "" when it does not open.

#include <fstream>
#include <sstream>
#include <string>

namespace kvtest {

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace kvtest
