#pragma once
// The folder the font library is handed in place of a fonts folder. The library scans every entry
// of a folder it is given, and of its sub-folders, and opens each: a FIFO there would keep it
// waiting for a writer for good, and opening a device may have effects of its own. So it is given a
// private folder that holds, for each regular file of the fonts folder, a symbolic link to it, made
// once the entry was checked (isRegularFile of RegularFile.h: links followed, nothing opened). Every
// other entry (a FIFO, a device, a socket, a folder, a link to one of them or to nothing) is left
// out, with one line that names it. Names that start with a dot are passed over, as the library
// passes over them.
//
// What this covers: the library is never handed an entry that was not a regular file when it was
// checked, and sees nothing added to the fonts folder later. What it does not: the library opens
// a font through its link when it needs the font (the first time and again later), so an entry
// replaced by a FIFO after the check is opened as what it is then.
//
// The private folder is made in the temporary folder (TMPDIR, else /tmp), readable by its owner
// only, under one name for each user and fonts folder (kivoraQt-fonts-<uid>-<hash of the fonts
// folder's real path>): the library keeps a cache file of each folder it scans by its name, so a
// new name at each start would leave a new cache file each time. Programs of one user that read
// one fonts folder share it; each holds a shared lock on it while it is in use, and the last one to
// go removes it (at exit too). One that no process holds, left by a run that crashed, is removed
// when a private folder is next made.

#include <functional>
#include <string>

#include <sys/types.h>

class FontLinkFolder {
public:
    // The private folders are made in `parent` (empty: the temporary folder).
    explicit FontLinkFolder(std::string parent = {});
    ~FontLinkFolder();
    FontLinkFolder(const FontLinkFolder&) = delete;
    FontLinkFolder& operator=(const FontLinkFolder&) = delete;

    // Makes the private folder of the folder `fonts`, or brings the one there up to date (a link
    // to each regular file of `fonts` and nothing else), and calls `notice` with one line for each
    // entry left out. False, with path() empty and one line to `notice` that says why, when `fonts`
    // cannot be listed or no private folder can be made or used (one there that is not this
    // user's alone is not used).
    bool make(const std::string& fonts, const std::function<void(const std::string&)>& notice);
    // The private folder; empty before make or when it failed.
    const std::string& path() const { return path_; }

private:
    void remove();
    static void removeAtExit();

    std::string parent_;
    std::string path_;
    int lock_ = -1; // the private folder, opened and locked
    pid_t owner_ = 0; // the process that opened it
};
