#include <foundation/LittleEndianReader.h>

#include <cstdio>

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::size_t maxSize)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // Room for the whole file at once when its size is known (the loop still bounds what it reads).
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0 && std::size_t(size) <= maxSize)
            bytes.reserve(std::size_t(size));
        std::rewind(f);
    }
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
