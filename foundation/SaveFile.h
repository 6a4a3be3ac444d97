#pragma once
// Writing a file the program keeps for the user (window places, favourites, places, state files,
// scripts, the settings line, images, the path file, movies): the one way every writer goes.
//
//     if (!saveFile(path, bytes))
//         reportFailedWrite(path, errno, ...);
//
// The rule: the path, its symbolic links followed, names a regular file or nothing. The new content
// is written whole into a temporary file beside that final file and renamed over it, so a failed
// write leaves the old file as it was and a link keeps pointing at the file it named (a dangling
// link gets its file made). A device, a FIFO, a socket or a folder there is refused before anything
// is opened for writing and left exactly as it was: renamed over, a device node would be gone for
// every program of the machine. What the path names is looked at again just before the rename, so
// that one put there meanwhile is not replaced either.
//
// A file written over keeps its permissions (0000 too) and, when the program runs as root, its
// owner and group; a new file gets 0666 less the umask, as any program's. A save is reported done
// only once it lasts: the file is synced before the rename and its folder after it.

#include <foundation/RegularFile.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

// A save refused because the path names no regular file leaves notRegularFileError
// (foundation/RegularFile.h) in errno.
// The text of an errno a save left: the system's, or "not a regular file" for notRegularFileError.
std::string saveErrorText(int error);

// Writes a file by the rule above: `write` fills the temporary file, and the file is renamed into
// place when it returns true and every write, the flush and the close succeeded. False otherwise,
// with nothing at the path changed, the temporary file removed and errno telling why (EIO when
// nothing else does); and false too, the new content in place, when the folder cannot be synced
// after the rename (the save may not outlast a power loss).
bool saveFile(const std::string& path, const std::function<bool(std::FILE*)>& write);
// The same with the file's whole content.
bool saveFile(const std::string& path, std::string_view bytes);
// Writes a copy of the regular file `from` (read through openRegularFile, in pieces, whatever its
// size) into `to` by the same rule; false as saveFile, or when `from` cannot be read.
bool saveCopyOf(const std::string& from, const std::string& to);

// A save whose content a library writes itself, opening a path of its own (the movie writer's
// encoder): begin() makes, by the rule above, a new file beside the final file under a temporary
// name for the library to write; finish() puts it on the disk and renames it over the final file.
// Until then, and for good when it is abandoned (or destroyed unfinished), a file at the path stays
// as it was, byte for byte, and nothing else is left beside it.
class PendingSave {
public:
    PendingSave() = default;
    ~PendingSave() { abandon(); }
    PendingSave(const PendingSave&) = delete;
    PendingSave& operator=(const PendingSave&) = delete;

    // False with errno as saveFile when the path may not be written or the file cannot be made.
    // A save begun before is abandoned first.
    bool begin(const std::string& path);
    // The new file's path and a descriptor open on it, while begun.
    const std::string& temporaryPath() const { return m_temporary; }
    int descriptor() const { return m_descriptor; }
    // False with errno, the new file removed, when it cannot be synced or renamed into place (or
    // was not begun); false too, the new file in place, when its folder cannot be synced after.
    bool finish();
    // Removes the new file; errno is kept.
    void abandon();

private:
    std::string m_target;
    std::string m_temporary;
    int m_descriptor = -1;
    // The regular file the save replaces, if any: the new file is its owner's alone while it is
    // written and takes that file's permissions and owner when finished (written to, a file would
    // lose its set-user-ID bit, and one without write permission could not be reopened to write).
    bool m_replaces = false;
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
};

// Writes `bytes` to a new file at `path` (mode 0666 less the umask), made only when nothing is
// there: neither an existing file nor a symbolic link (one to a file, or a dangling one) is ever
// written through. The file and then its folder are synced before it returns true. False, with
// "cannot write <path>: <reason>" in `error`, when the file is not made, not written whole or not
// synced; a file it made is then removed again.
bool saveNewFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
