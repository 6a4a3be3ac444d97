#include <foundation/RegularFile.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts the reason in `error`, when given, and `number` in errno.
void setError(std::string* error, const std::string& text, int number)
{
    if (error)
        *error = text;
    errno = number;
}

// The same for a failed call, whose errno names the reason.
void setSystemError(std::string* error, const char* what, const std::string& path)
{
    const int number = errno;
    setError(error, what + path + ": " + std::strerror(number), number);
}

template <class Bytes>
bool readInto(const std::string& path, std::size_t maxBytes, Bytes& bytes, std::string* error)
{
    bytes.clear();
    std::size_t size = 0;
    const int fd = openRegularFile(path, maxBytes, error, &size);
    if (fd < 0)
        return false;
    bytes.resize(size);
    std::size_t done = 0;
    bool ok = true;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            setSystemError(error, "cannot read ", path);
            ok = false;
            break;
        }
        if (got == 0)
            break; // shrunk since the size was taken
        done += std::size_t(got);
    }
    // Grown since: a byte after the size taken was never checked against the limit.
    char extra = 0;
    if (ok && done == size && ::read(fd, &extra, 1) > 0) {
        setError(error, path + " changed while it was read", EFBIG);
        ok = false;
    }
    const int number = errno;
    ::close(fd);
    errno = number;
    bytes.resize(ok ? done : 0);
    return ok;
}

} // namespace

int openRegularFile(const std::string& path, std::size_t maxBytes, std::string* error, std::size_t* size)
{
    // What the path names is looked at before it is opened, since opening some devices has effects
    // of its own (a tape rewinds, a serial line hangs up).
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        setSystemError(error, "cannot open ", path);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        setError(error, path + " is not a regular file", notRegularFileError);
        return -1;
    }
    // Non-blocking, so that opening a FIFO put in the file's place since does not wait for a
    // writer; the flag is dropped once the opened file is known to be regular (where it changes
    // nothing).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        setSystemError(error, "cannot open ", path);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, path + " is not a regular file", notRegularFileError);
        return -1;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        setError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes", EFBIG);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = std::size_t(info.st_size);
    return fd;
}

std::FILE* fopenRegularFile(const std::string& path, std::size_t maxBytes, std::string* error)
{
    const int fd = openRegularFile(path, maxBytes, error);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        setSystemError(error, "cannot open ", path);
        const int number = errno;
        ::close(fd);
        errno = number;
    }
    return file;
}

bool isRegularFile(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string* error)
{
    return readInto(path, maxBytes, bytes, error);
}

bool readRegularFile(
    const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes, std::string* error)
{
    return readInto(path, maxBytes, bytes, error);
}

bool readRegularFile(
    const std::string& path, std::size_t maxBytes, std::istringstream& in, std::string* error)
{
    std::string bytes;
    const bool read = readInto(path, maxBytes, bytes, error);
    in.str(std::move(bytes));
    in.clear();
    return read;
}
