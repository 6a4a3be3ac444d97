#include <foundation/SaveFile.h>

#include <foundation/RegularFile.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int maxLinkHops = 40;

// The shortest name any file system takes (POSIX's _POSIX_NAME_MAX): a temporary name is never
// longer than the final one or than this.
constexpr std::size_t shortestNameMax = 14;

// What a write ends in: nothing yet, or a regular file whose permissions and owner the new one
// takes over.
struct FinalFile {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The file a write of `path` ends in: its symbolic links followed, the last of a dangling chain
// included. False with errno when the path names something other than a regular file or nothing.
bool finalTarget(const std::string& path, std::string& target, FinalFile& file)
{
    target = path;
    file = {};
    for (int hops = 0; hops <= maxLinkHops; ++hops) {
        struct stat info { };
        if (::lstat(target.c_str(), &info) != 0)
            return errno == ENOENT; // made by the rename; a missing folder fails when the file is made
        if (S_ISREG(info.st_mode)) {
            file = { true, mode_t(info.st_mode & 07777), info.st_uid, info.st_gid };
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

// The folder of a file's path ("." for a bare name).
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a new temporary file beside `target`, open for writing, with the permissions `mode` less
// the umask (applied by the system as it makes the file); -1 with errno when it cannot. Its name,
// put in `temp`, is the final name with its end replaced by a dot and six random letters, so it is
// no longer than the final name (or than the shortest limit of any file system): a file system that
// takes the final name takes it too.
int makeTemporaryFile(const std::string& target, mode_t mode, std::string& temp)
{
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::size_t randomLetters = 6;
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t nameLength = target.size() - nameStart;
    const std::size_t kept = std::max(nameLength, shortestNameMax) - (randomLetters + 1);
    const std::string stem = target.substr(0, nameStart + std::min(nameLength, kept)) + ".";
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temp = stem;
        for (std::size_t i = 0; i < randomLetters; ++i)
            temp += letters[::arc4random_uniform(std::uint32_t(letters.size()))];
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1; // errno EEXIST
}

// Gives the new file of `fd` the permissions of the file it replaces and, when the program runs as
// root (only root may give a file away), its owner and group; the owner first, since a change of
// owner may drop the set-user-ID and set-group-ID bits. False with errno when either fails.
bool takeOverModeAndOwner(int fd, const FinalFile& file)
{
    if (::geteuid() == 0 && ::fchown(fd, file.owner, file.group) != 0)
        return false;
    return ::fchmod(fd, file.mode) == 0;
}

// Syncs a file's data, or a folder's names, to the disk. A file system that cannot sync says
// EINVAL, and what it holds is then as lasting as it gets.
bool syncToDisk(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// Syncs the folder `folder`, so that a name made or renamed in it lasts; false with errno when it
// cannot. A folder the program may write in but not read cannot be opened to be synced: its names
// are then as lasting as it gets.
bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES;
    const bool synced = syncToDisk(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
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
    FinalFile finalFile;
    if (!finalTarget(path, target, finalFile))
        return false;
    // A new file gets what the umask leaves of 0666, as any program's new file: the system applies
    // the umask as it makes the file, so it is never read (the process's umask is shared by its
    // threads, and reading it means setting it). One that replaces a file is made for its owner
    // alone and given that file's permissions and owner once written (finish), so that no one else
    // can open it before it has them.
    std::string temp;
    const int fd = makeTemporaryFile(target, finalFile.exists ? 0600 : 0666, temp);
    if (fd < 0)
        return false;
    m_target = std::move(target);
    m_temporary = std::move(temp);
    m_descriptor = fd;
    m_replaces = finalFile.exists;
    m_mode = finalFile.mode;
    m_owner = finalFile.owner;
    m_group = finalFile.group;
    return true;
}

bool PendingSave::finish()
{
    if (m_descriptor < 0) {
        errno = EBADF;
        return false;
    }
    int error = 0;
    if (m_replaces && !takeOverModeAndOwner(m_descriptor, FinalFile { true, m_mode, m_owner, m_group }))
        error = errno;
    // On the disk before it takes the old file's place.
    if (error == 0 && !syncToDisk(m_descriptor))
        error = errno;
    // After EINTR the descriptor is closed all the same.
    if (::close(m_descriptor) != 0 && errno != EINTR && error == 0)
        error = errno;
    m_descriptor = -1;
    if (error == 0 && !stillWritable(m_target))
        error = errno;
    if (error == 0 && std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        abandon();
        errno = error;
        return false;
    }
    // The new file has its name: nothing is left to remove. The rename lasts only once the folder
    // is synced: before, a power loss may bring the old file back.
    const std::string folder = folderOf(m_target);
    m_temporary.clear();
    m_target.clear();
    return syncFolder(folder);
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
    const int fd = openRegularFile(from, std::size_t(-1));
    if (fd < 0)
        return false;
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
    // O_EXCL refuses any name that is there, a link too (dangling or not): nothing is followed. The
    // umask is applied to 0666 as the file is made.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
    // Written is not yet kept: the file's bytes, and then its name in the folder, go to the disk
    // before the file is reported made.
    if (reason == 0 && !syncToDisk(fd))
        reason = errno;
    // A write the file system only reports at close (a network share) fails here; after EINTR the
    // descriptor is closed all the same.
    if (::close(fd) != 0 && errno != EINTR && reason == 0)
        reason = errno;
    if (reason == 0 && !syncFolder(folderOf(path)))
        reason = errno;
    if (reason == 0)
        return true;
    ::unlink(path.c_str());
    return fail(reason);
}
