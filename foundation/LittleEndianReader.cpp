#include <foundation/LittleEndianReader.h>

#include <cstdio>

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t maxSize)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    unsigned char chunk[65536];
    bool ok = true;
    while (true) {
        std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n > maxSize - bytes.size()) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok)
        bytes.clear();
    return ok;
}
