#include <foundation/SaveFile.h>

#include <foundation/RegularFile.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int maxLinkHops = 40;

// The file a write of `path` ends in: its symbolic links followed, the last of a dangling chain
// included. False with errno when the path names something other than a regular file or nothing.
// `mode` receives the permission bits of a file that is there (0 when none is).
bool finalTarget(const std::string& path, std::string& target, mode_t& mode)
{
    target = path;
    mode = 0;
    for (int hops = 0; hops <= maxLinkHops; ++hops) {
        struct stat info { };
        if (::lstat(target.c_str(), &info) != 0)
            return errno == ENOENT; // made by the rename; a missing folder fails when the file is made
        if (S_ISREG(info.st_mode)) {
            mode = info.st_mode & 07777;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            errno = notRegularFileError;
            return false;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link);
        if (length < 0)
            return false;
        if (length == 0 || std::size_t(length) >= sizeof link) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string named(link, std::size_t(length));
        // A relative link names a path in the folder of the link itself.
        const std::size_t slash = target.rfind('/');
        target = named.front() == '/' || slash == std::string::npos ? named
                                                                    : target.substr(0, slash + 1) + named;
    }
    errno = ELOOP;
    return false;
}

// Whether what `target` names now is still a regular file or nothing: a folder, a device or a link
// put there since the first look is not renamed over.
bool stillWritable(const std::string& target)
{
    struct stat info { };
    if (::lstat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    if (S_ISREG(info.st_mode))
        return true;
    errno = notRegularFileError;
    return false;
}

} // namespace

std::string saveErrorText(int error)
{
    return error == notRegularFileError ? "not a regular file" : std::strerror(error);
}

bool PendingSave::begin(const std::string& path)
{
    abandon();
    std::string target;
    mode_t mode = 0;
    if (!finalTarget(path, target, mode))
        return false;
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // A file written over keeps its permissions.
    ::fchmod(fd, mode != 0 ? mode : 0644);
    m_target = std::move(target);
    m_temporary = std::move(temp);
    m_descriptor = fd;
    return true;
}

bool PendingSave::finish()
{
    if (m_descriptor < 0) {
        errno = EBADF;
        return false;
    }
    int error = 0;
    // On the disk before it takes the old file's place (a file system that cannot sync says EINVAL).
    if (::fsync(m_descriptor) != 0 && errno != EINVAL)
        error = errno;
    // After EINTR the descriptor is closed all the same.
    if (::close(m_descriptor) != 0 && errno != EINTR && error == 0)
        error = errno;
    m_descriptor = -1;
    if (error == 0 && !stillWritable(m_target))
        error = errno;
    if (error == 0 && std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error == 0) {
        m_temporary.clear();
        m_target.clear();
        return true;
    }
    abandon();
    errno = error;
    return false;
}

void PendingSave::abandon()
{
    const int error = errno;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_target.clear();
    errno = error;
}

bool saveFile(const std::string& path, const std::function<bool(std::FILE*)>& write)
{
    PendingSave save;
    if (!save.begin(path))
        return false;
    // The stream writes through a descriptor of its own; the save's stays open for its sync.
    const int fd = ::fcntl(save.descriptor(), F_DUPFD_CLOEXEC, 0);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        save.abandon();
        errno = error;
        return false;
    }
    // The first failure's errno is what the caller is told.
    int error = 0;
    errno = 0;
    bool ok = write(file);
    if (!ok)
        error = errno;
    if (ok && std::fflush(file) != 0) {
        ok = false;
        error = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !save.finish()) {
        ok = false;
        error = errno;
    }
    if (ok)
        return true;
    save.abandon();
    errno = error != 0 ? error : EIO;
    return false;
}

bool saveFile(const std::string& path, std::string_view bytes)
{
    return saveFile(path, [bytes](std::FILE* file) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

bool saveCopyOf(const std::string& from, const std::string& to)
{
    struct stat info { };
    if (::stat(from.c_str(), &info) != 0)
        return false;
    const int fd = openRegularFile(from, std::size_t(-1));
    if (fd < 0) {
        errno = notRegularFileError;
        return false;
    }
    const bool copied = saveFile(to, [fd](std::FILE* file) {
        char piece[65536];
        for (;;) {
            const ssize_t got = ::read(fd, piece, sizeof piece);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got == 0;
            if (std::fwrite(piece, 1, std::size_t(got), file) != std::size_t(got))
                return false;
        }
    });
    const int error = errno;
    ::close(fd);
    errno = error;
    return copied;
}

bool saveNewFile(const std::string& path, std::string_view bytes, std::string* error)
{
    const auto fail = [&](int reason) {
        if (error)
            *error = "cannot write " + path + ": " + std::strerror(reason);
        return false;
    };
    // O_EXCL refuses any name that is there, a link too (dangling or not): nothing is followed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(errno);
    std::size_t done = 0;
    int reason = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            reason = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += std::size_t(wrote);
    }
    // A write the file system only reports at close (a network share) fails here; after EINTR the
    // descriptor is closed all the same.
    if (::close(fd) != 0 && errno != EINTR && reason == 0)
        reason = errno;
    if (reason == 0)
        return true;
    ::unlink(path.c_str());
    return fail(reason);
}
