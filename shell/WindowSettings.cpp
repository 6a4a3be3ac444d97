#include <shell/WindowSettings.h>

#include <core/host/ConsoleLine.h>
#include <foundation/Cp932.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>
#include <shell/AppStartup.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The working folder's windowSettingsFile as an absolute UTF-8 path.
std::string programPath()
{
    return QFile::encodeName(QDir::current().absoluteFilePath(QString::fromLatin1(windowSettingsFile)))
        .toStdString();
}

WindowSettings& programSettings()
{
    static WindowSettings settings { std::string() };
    return settings;
}

// How long a store waits for its folder's lock: another program's store holds it for a read and a
// write, far less; anything that holds it longer (a backup of the folder run under `flock`) is not
// waited for, so that the quit goes on.
constexpr std::chrono::milliseconds lockWaitBound { 1000 };

// A wait for an flock on `fd`, run on a thread of its own so that it can be left: a thread the waiter
// gave up on closes the descriptor (letting go of the lock) once its flock returns.
struct LockWait {
    std::mutex mutex;
    std::condition_variable done;
    int fd = -1;
    bool finished = false; // its flock returned
    bool locked = false;
    bool left = false; // the waiter has gone on without it
};

// Holds the lock of a folder while it lives: flock on the folder itself, which every program
// storing a file of that folder opens alike. A folder that cannot be opened or locked (a file
// system without flock) is not locked, and the store goes on without it; so does a store that has
// waited lockWaitBound for it, which says so on the console.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        int locked = 0;
        while ((locked = ::flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
        if (locked == 0 || errno != EWOULDBLOCK)
            return;
        if (!waitForLock()) {
            consoleLine("warning: " + folder + " is locked by another program for longer than "
                + std::to_string(lockWaitBound.count() / 1000)
                + " s: the window places are written without waiting for it");
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    // Waits for the lock at most lockWaitBound. False when it was not had; the descriptor is then
    // closed, or handed to the waiting thread, which closes it.
    bool waitForLock()
    {
        auto wait = std::make_shared<LockWait>();
        wait->fd = m_fd;
        try {
            std::thread([wait] {
                int locked = 0;
                while ((locked = ::flock(wait->fd, LOCK_EX)) != 0 && errno == EINTR) { }
                const std::lock_guard<std::mutex> hold(wait->mutex);
                wait->finished = true;
                wait->locked = locked == 0;
                if (wait->left)
                    ::close(wait->fd);
                wait->done.notify_one();
            }).detach();
        } catch (const std::system_error&) {
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        std::unique_lock<std::mutex> hold(wait->mutex);
        if (wait->done.wait_for(hold, lockWaitBound, [&wait] { return wait->finished; })) {
            if (wait->locked)
                return true;
            ::close(m_fd);
        } else {
            wait->left = true;
        }
        m_fd = -1;
        return false;
    }

    int m_fd;
};

// The file as it is now, for the keys to be set in; nothing there reads as an empty file. False,
// with the errno of why, when it is there but cannot be read whole: it is then not written over.
bool readNow(const std::string& path, std::string& text, int& error)
{
    if (readRegularFile(path, maxWindowSettingsBytes, text))
        return true;
    error = errno;
    return error == ENOENT; // a dangling link too: the save makes its file
}

// The two whole numbers of "<form>(a b)", as Qt writes a point or a size.
bool parsePair(std::string_view text, std::string_view form, int& a, int& b)
{
    if (text.size() < form.size() + 2 || text.substr(0, form.size()) != form || text[form.size()] != '('
        || text.back() != ')')
        return false;
    std::string_view inner = text.substr(form.size() + 1, text.size() - form.size() - 2);
    const char* end = inner.data() + inner.size();
    const auto first = std::from_chars(inner.data(), end, a);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ')
        return false;
    const char* next = first.ptr;
    while (next != end && *next == ' ')
        ++next;
    const auto second = std::from_chars(next, end, b);
    return second.ec == std::errc() && second.ptr == end;
}

std::string pairText(const char* form, int a, int b)
{
    return std::string(form) + "(" + std::to_string(a) + " " + std::to_string(b) + ")";
}

// A flag as Qt reads it: false for "", "0" and "false" (any case), true for any other value.
bool flagOf(const std::string& value)
{
    const QString text = QString::fromStdString(value);
    return !(text.isEmpty() || text == QLatin1String("0")
        || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

} // namespace

WindowSettings::WindowSettings(std::string path)
    : m_path(std::move(path))
{
}

WindowSettings& WindowSettings::program()
{
    WindowSettings& settings = programSettings();
    const std::string path = programPath();
    if (settings.m_path != path) {
        settings.m_path = path;
        settings.load();
    }
    return settings;
}

WindowSettings& WindowSettings::loadProgram()
{
    WindowSettings& settings = programSettings();
    settings.m_path = programPath();
    settings.load();
    return settings;
}

void WindowSettings::load()
{
    m_set.clear();
    std::string text;
    std::string why;
    const bool read = readRegularFile(m_path, maxWindowSettingsBytes, text, &why);
    m_keep = !read && errno != ENOENT;
    if (m_keep)
        consoleLine(
            "error: " + why + "; the windows take their default places, and the file is kept as it is");
    m_read = std::move(text);
    m_file.parse(m_read);
}

std::optional<std::string> WindowSettings::find(const QString& group, const char* key) const
{
    const std::string name = group.toStdString();
    for (const Entry& entry : m_set) {
        if (entry.group == name && entry.key == key)
            return entry.value;
    }
    return m_file.value(name, key);
}

void WindowSettings::set(const QString& group, const char* key, Kind kind, std::string value, Value as)
{
    const std::string name = group.toStdString();
    if (as == Value::Restored) {
        if (!m_file.value(name, key) && IniFile::setValue(m_read, name, key, value))
            m_file.parse(m_read);
        return;
    }
    for (Entry& entry : m_set) {
        if (entry.group == name && entry.key == key) {
            entry.kind = kind;
            entry.value = std::move(value);
            return;
        }
    }
    m_set.push_back({ name, key, kind, std::move(value) });
}

bool WindowSettings::isUnchanged(const Entry& entry) const
{
    const std::optional<std::string> read = m_file.value(entry.group, entry.key);
    if (!read)
        return false;
    switch (entry.kind) {
    case Kind::Point:
    case Kind::Size: {
        const char* form = entry.kind == Kind::Point ? "@Point" : "@Size";
        int a = 0, b = 0, readA = 0, readB = 0;
        return parsePair(*read, form, readA, readB) && parsePair(entry.value, form, a, b) && a == readA
            && b == readB;
    }
    case Kind::Flag:
        return flagOf(*read) == flagOf(entry.value);
    case Kind::Text:
        break;
    }
    return *read == entry.value;
}

QPoint WindowSettings::point(const QString& group, const char* key, QPoint fallback) const
{
    int x = 0, y = 0;
    const std::optional<std::string> value = find(group, key);
    return value && parsePair(*value, "@Point", x, y) ? QPoint(x, y) : fallback;
}

QSize WindowSettings::size(const QString& group, const char* key, QSize fallback) const
{
    int width = 0, height = 0;
    const std::optional<std::string> value = find(group, key);
    return value && parsePair(*value, "@Size", width, height) ? QSize(width, height) : fallback;
}

bool WindowSettings::flag(const QString& group, const char* key, bool fallback) const
{
    const std::optional<std::string> value = find(group, key);
    return value ? flagOf(*value) : fallback;
}

QString WindowSettings::text(const QString& group, const char* key, const QString& fallback) const
{
    const std::optional<std::string> value = find(group, key);
    return value ? QString::fromStdString(*value) : fallback;
}

void WindowSettings::setPoint(const QString& group, const char* key, QPoint value, Value as)
{
    set(group, key, Kind::Point, pairText("@Point", value.x(), value.y()), as);
}

void WindowSettings::setSize(const QString& group, const char* key, QSize value, Value as)
{
    set(group, key, Kind::Size, pairText("@Size", value.width(), value.height()), as);
}

void WindowSettings::setFlag(const QString& group, const char* key, bool value, Value as)
{
    set(group, key, Kind::Flag, value ? "true" : "false", as);
}

void WindowSettings::setText(const QString& group, const char* key, const QString& value, Value as)
{
    const std::string bytes = value.toStdString();
    if (bytes.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos)
        set(group, key, Kind::Text, bytes, as);
}

bool WindowSettings::store()
{
    if (m_keep)
        return true;
    std::vector<const Entry*> changed;
    for (const Entry& entry : m_set) {
        if (!isUnchanged(entry))
            changed.push_back(&entry);
    }
    if (changed.empty())
        return true;
    const std::string folder = std::filesystem::path(m_path).parent_path().string();
    const FolderLock lock(folder.empty() ? std::string(".") : folder);
    std::string text;
    int error = 0;
    bool stored = readNow(m_path, text, error);
    if (stored) {
        for (const Entry* entry : changed)
            IniFile::setValue(text, entry->group, entry->key, entry->value);
        stored = saveFile(m_path, text);
        error = errno;
    }
    if (!stored) {
        reportFailedWrite(m_path, error,
            qStringToCp932(
                QCoreApplication::translate("ToolWindow", "The window places could not be kept.")));
        return false;
    }
    // What was written is what the next store compares with.
    for (const Entry* entry : changed)
        IniFile::setValue(m_read, entry->group, entry->key, entry->value);
    m_file.parse(m_read);
    return true;
}
