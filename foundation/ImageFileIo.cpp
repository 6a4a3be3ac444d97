#include <foundation/ImageFileIo.h>

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imageio {

std::string extension(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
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
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return 0;
    return end - here;
}

bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write)
{
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    fchmod(fd, 0644);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        errno = error;
        return false;
    }
    // The first failure's errno is what the caller is told.
    int error = 0;
    errno = 0;
    bool ok = write(file);
    if (!ok)
        error = errno;
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        if (std::rename(temp.c_str(), path.c_str()) == 0)
            return true;
        error = errno;
    }
    unlink(temp.c_str());
    errno = error != 0 ? error : EIO;
    return false;
}

} // namespace imageio
