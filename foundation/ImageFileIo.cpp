/*
 * Extension lookup for file paths, and a count of the unread bytes of an open file, used by the
 * image readers.
 */
#include <foundation/ImageFileIo.h>

#include <cctype>

namespace imageio {

std::string extension(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot inside a directory name does not count: "a.b/c" gives "".
    if (dot == std::string::npos || dot < nameStart)
        return {};
    return path.substr(dot + 1);
}

std::string lowerExtension(const std::string& path)
{
    std::string ext = extension(path);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::int64_t remainingBytes(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    // The read position is put back before returning; a failed seek, or an end before it, gives 0.
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return 0;
    return end - here;
}

} // namespace imageio
