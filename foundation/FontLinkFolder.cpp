#include <foundation/FontLinkFolder.h>

#include <foundation/RegularFile.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view folderPrefix = "kivoraQt-fonts-";

// The objects whose private folder is open, for the removal at exit. Never destroyed: the exit
// handler may run after static objects are gone.
std::vector<FontLinkFolder*>& liveFolders()
{
    static auto* folders = new std::vector<FontLinkFolder*>;
    return *folders;
}

// The private folder's name for the fonts folder of real path `fonts`: the same at every start.
std::string folderName(const std::string& fonts)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : fonts) {
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(folderPrefix) + std::to_string(::geteuid()) + "-" + hex;
}

// The names in the folder open as `fd` (the descriptor stays open), "." and ".." left out.
std::vector<std::string> namesIn(int fd)
{
    std::vector<std::string> names;
    const int listed = ::dup(fd);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// The target of the link `name` in the folder open as `fd`; empty when it is no link.
std::string linkTarget(int fd, const std::string& name)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(fd, name.c_str(), target, sizeof target);
    return length > 0 && std::size_t(length) < sizeof target ? std::string(target, std::size_t(length))
                                                             : std::string();
}

// Removes the private folder open as `fd`, locked for this process alone: its entries (links,
// never followed), then the folder, the entry `name` of the folder open as `parent`.
void removeFolder(int parent, const std::string& name, int fd)
{
    for (const std::string& entry : namesIn(fd))
        ::unlinkat(fd, entry.c_str(), 0);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// Removes the private folders of this user in `parent` that no process holds: those of runs that
// crashed.
void removeLeftovers(const std::string& parent)
{
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return;
    const std::string mine = std::string(folderPrefix) + std::to_string(::geteuid()) + "-";
    for (const std::string& name : namesIn(parentFd)) {
        if (name.rfind(mine, 0) != 0)
            continue;
        const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info { };
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            removeFolder(parentFd, name, fd);
        ::close(fd);
    }
    ::close(parentFd);
}

// Opens the private folder `path` (made when it is not there) with a shared lock; -1, with the
// reason in `why`, when it cannot be made, or is not a folder of this user's alone. Nothing waits
// for the lock long: a process that removes the folder holds it alone for a moment; one that holds
// it longer than lockWait (anything but this program) leaves the folder unused.
int openLocked(const std::string& path, std::string& why)
{
    const auto failed = [&why](std::string reason) {
        why = std::move(reason);
        return -1;
    };
    constexpr auto lockWait = std::chrono::seconds(1);
    const auto start = std::chrono::steady_clock::now();
    // A process that removes the folder holds it locked alone: when the lock comes, the folder may
    // be gone, and is made again.
    constexpr int attempts = 10;
    for (int removed = 0; removed < attempts;) {
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return failed(std::string("cannot be made (") + std::strerror(errno) + ")");
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            ++removed;
            continue;
        }
        if (fd < 0 && (errno == ENOTDIR || errno == ELOOP))
            return failed("is not a folder");
        if (fd < 0)
            return failed(std::string("cannot be opened (") + std::strerror(errno) + ")");
        struct stat info { };
        std::string reason;
        bool held = false; // another process holds it alone
        if (::fstat(fd, &info) != 0)
            reason = std::string("cannot be read (") + std::strerror(errno) + ")";
        else if (info.st_uid != ::geteuid())
            reason = "is another user's";
        else if ((info.st_mode & 077) != 0)
            reason = "is open to other users";
        else if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
            held = errno == EWOULDBLOCK || errno == EINTR;
            reason = std::string("cannot be locked (") + std::strerror(errno) + ")";
        } else if (::fstat(fd, &info) != 0)
            reason = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (held) {
            ::close(fd);
            if (std::chrono::steady_clock::now() - start >= lockWait)
                return failed("cannot be locked: another program holds it");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (!reason.empty()) {
            ::close(fd);
            return failed(std::move(reason));
        }
        if (info.st_nlink > 0)
            return fd;
        ::close(fd);
        ++removed;
    }
    return failed("was removed at every try");
}

} // namespace

FontLinkFolder::FontLinkFolder(std::string parent)
    : parent_(std::move(parent))
{
    if (parent_.empty()) {
        const char* temporary = std::getenv("TMPDIR");
        parent_ = temporary && *temporary ? temporary : "/tmp";
    }
}

FontLinkFolder::~FontLinkFolder()
{
    remove();
}

bool FontLinkFolder::make(const std::string& fonts, const std::function<void(const std::string&)>& notice)
{
    remove();
    const auto unused = [&](const std::string& why) {
        if (notice)
            notice("smoothed text takes no font from " + fonts + ": " + why);
        return false;
    };
    char real[PATH_MAX];
    if (!::realpath(fonts.c_str(), real))
        return unused(std::string("it cannot be listed (") + std::strerror(errno) + ")");
    const std::string fontsFolder = real;
    const int fontsFd = ::open(fontsFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fontsFd < 0)
        return unused(std::string("it cannot be listed (") + std::strerror(errno) + ")");
    std::vector<std::string> names = namesIn(fontsFd);
    ::close(fontsFd);
    std::sort(names.begin(), names.end());

    removeLeftovers(parent_);
    const std::string folder = parent_ + "/" + folderName(fontsFolder);
    std::string why;
    lock_ = openLocked(folder, why);
    if (lock_ < 0)
        return unused("its private folder " + folder + " " + why);
    path_ = folder;
    owner_ = ::getpid();
    liveFolders().push_back(this);
    // Also at a quick exit (a quit during the start-up ends the process that way).
    static const bool removedAtExit = std::atexit(&FontLinkFolder::removeAtExit) == 0
        && std::at_quick_exit(&FontLinkFolder::removeAtExit) == 0;
    (void)removedAtExit;

    // The link of each regular file, by its name.
    std::map<std::string, std::string> links;
    for (const std::string& name : names) {
        if (name.front() == '.')
            continue;
        const std::string file = fontsFolder + "/" + name;
        if (isRegularFile(file))
            links.emplace(name, file);
        else if (notice)
            notice(fonts + "/" + name + " is not a regular file: no font is read from it");
    }
    // What is already right stays as it is, so that the folder, and the library's cache of it,
    // change only when the fonts folder did. Another program reading the folder meanwhile finds a
    // link to a checked file, or none.
    for (const std::string& name : namesIn(lock_)) {
        const auto link = links.find(name);
        if (link != links.end() && linkTarget(lock_, name) == link->second)
            links.erase(link);
        else
            ::unlinkat(lock_, name.c_str(), 0);
    }
    for (const auto& [name, file] : links)
        ::symlinkat(file.c_str(), lock_, name.c_str());
    return true;
}

void FontLinkFolder::remove()
{
    if (lock_ < 0)
        return;
    // The last process that holds the folder removes it; a child process (forked, not yet another
    // program) leaves its parent's folder alone.
    if (::getpid() == owner_ && ::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
        const std::size_t slash = path_.rfind('/');
        const int parentFd = ::open(path_.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parentFd >= 0) {
            removeFolder(parentFd, path_.substr(slash + 1), lock_);
            ::close(parentFd);
        }
    }
    ::close(lock_);
    lock_ = -1;
    path_.clear();
    std::vector<FontLinkFolder*>& live = liveFolders();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void FontLinkFolder::removeAtExit()
{
    // Each removal takes itself off the list.
    while (!liveFolders().empty())
        liveFolders().back()->remove();
}
