// The one rule of every file the program writes: a regular file or a new one is written whole and
// renamed into place, a link to one keeps pointing at it; a FIFO, a folder or a device node, named
// directly or through a link, is refused with its reason and left as it was, even when it takes the
// file's place while the file is written. A new file has the permissions the umask leaves, a file
// written over keeps its own (and its owner), a name as long as the system takes can be saved, and
// a save is on the disk, its folder's name included, before it is reported.
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Every fsync of this program while a test watches (the one definition of fsync in the program
// takes the place of the C library's): what was synced and what the watched path named then.
struct SyncRecord {
    dev_t device;
    ino_t node;
    bool folder;
    ino_t watchedNode; // 0 when nothing was there
};
std::vector<SyncRecord>* syncLog = nullptr;
std::string syncWatched;

extern "C" int fsync(int fd)
{
    struct stat info { };
    if (syncLog && ::fstat(fd, &info) == 0) {
        struct stat watched { };
        const bool there = ::lstat(syncWatched.c_str(), &watched) == 0;
        syncLog->push_back({ info.st_dev, info.st_ino, S_ISDIR(info.st_mode), there ? watched.st_ino : 0 });
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

std::string contentOf(const std::string& path)
{
    std::string bytes;
    readRegularFile(path, 1024, bytes);
    return bytes;
}

std::string namesIn(const std::string& folder)
{
    std::string names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names += name + " ";
        }
        ::closedir(dir);
    }
    return names;
}

struct stat lstatOf(const std::string& path)
{
    struct stat info { };
    ::lstat(path.c_str(), &info);
    return info;
}

TEST(SaveFile, WritesARegularOrNewFileThroughLinksAndRefusesAnythingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";

    // Each case makes what "file" names in a folder of its own, saves "new" there and checks the result.
    struct Case {
        const char* name;
        std::function<bool(const std::string& in)> make; // false: the case cannot be made here
        const char* written; // the file that gets "new"; null: refused
    } cases[] = {
        { "regular file", [](const std::string& in) { return bool(std::ofstream(in + "file") << "old"); },
            "file" },
        { "new file", [](const std::string&) { return true; }, "file" },
        { "link to a regular file",
            [](const std::string& in) {
                return bool(std::ofstream(in + "target") << "old")
                    && ::symlink("target", (in + "file").c_str()) == 0;
            },
            "target" },
        { "dangling link",
            [](const std::string& in) { return ::symlink("target", (in + "file").c_str()) == 0; }, "target" },
        { "link to a FIFO",
            [](const std::string& in) {
                return ::mkfifo((in + "pipe").c_str(), 0600) == 0
                    && ::symlink("pipe", (in + "file").c_str()) == 0;
            },
            nullptr },
        { "link to a folder",
            [](const std::string& in) {
                return ::mkdir((in + "sub").c_str(), 0700) == 0
                    && ::symlink("sub", (in + "file").c_str()) == 0;
            },
            nullptr },
        { "FIFO", [](const std::string& in) { return ::mkfifo((in + "file").c_str(), 0600) == 0; }, nullptr },
        // Last: made only where the test may make device nodes (as root). The numbers of /dev/null,
        // in the test's own folder.
        { "device node",
            [](const std::string& in) {
                struct stat null { };
                return ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode)
                    && ::mknod((in + "file").c_str(), S_IFCHR | 0600, null.st_rdev) == 0;
            },
            nullptr },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = folder + std::to_string(++number) + "/";
        ASSERT_EQ(::mkdir(in.c_str(), 0700), 0);
        if (!c.make(in)) {
            ASSERT_STREQ(c.name, "device node");
            GTEST_SKIP() << "no device node can be made here (not root): that case is not run";
        }
        const std::string path = in + "file";
        const struct stat before = lstatOf(path);
        const std::string namesBefore = namesIn(in);
        struct stat named { };
        const bool wasThere = ::stat(path.c_str(), &named) == 0;

        {
            // The same rule for a file a library writes itself, under the temporary name.
            PendingSave pending;
            EXPECT_EQ(pending.begin(path), c.written != nullptr);
        }
        errno = 0;
        const bool saved = saveFile(path, std::string_view("new"));
        const int error = errno;
        EXPECT_EQ(saved, c.written != nullptr);
        if (c.written) {
            EXPECT_EQ(contentOf(in + c.written), "new");
            // A link stays the link it was.
            if (S_ISLNK(before.st_mode))
                EXPECT_TRUE(S_ISLNK(lstatOf(path).st_mode));
            continue;
        }
        EXPECT_EQ(error, notRegularFileError);
        EXPECT_EQ(saveErrorText(error), "not a regular file");
        // Everything as it was: the link, what it names (the same node) and no file left beside it.
        const struct stat after = lstatOf(path);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        struct stat namedAfter { };
        ASSERT_TRUE(wasThere && ::stat(path.c_str(), &namedAfter) == 0);
        EXPECT_EQ(namedAfter.st_mode, named.st_mode);
        EXPECT_EQ(namedAfter.st_ino, named.st_ino);
        EXPECT_EQ(namedAfter.st_rdev, named.st_rdev);
        EXPECT_EQ(namesIn(in), namesBefore);
    }
}

// A FIFO put in the file's place while the new content is written is not renamed over.
TEST(SaveFile, WhatTakesTheFilesPlaceMeanwhileIsLeftAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/file";
    std::ofstream(path) << "old";

    errno = 0;
    const bool saved = saveFile(path, [&path](std::FILE* file) {
        return std::fputs("new", file) >= 0 && ::unlink(path.c_str()) == 0
            && ::mkfifo(path.c_str(), 0600) == 0;
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(errno, notRegularFileError);
    EXPECT_TRUE(S_ISFIFO(lstatOf(path).st_mode));
    EXPECT_EQ(namesIn(dir.path().toStdString()), "file ") << "the file written beside it is removed";
}

// What `save` leaves at `path`: the file's permissions (and owner) when it is saved under `mask`.
struct SavedFile {
    bool saved = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::string bytes;
    std::string names; // of the folder, after the save
};

SavedFile saveUnderUmask(mode_t mask, const std::string& path, const std::function<bool()>& save)
{
    const mode_t original = ::umask(mask);
    SavedFile result;
    result.saved = save();
    ::umask(original);
    const struct stat info = lstatOf(path);
    result.mode = info.st_mode & 07777;
    result.owner = info.st_uid;
    result.group = info.st_gid;
    ::chmod(path.c_str(), 0600); // readable again, whatever it was saved with
    result.bytes = contentOf(path);
    result.names = namesIn(path.substr(0, path.rfind('/')));
    return result;
}

TEST(SaveFile, ANewFileFollowsTheUmaskAndAFileWrittenOverKeepsItsModeAndOwner)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const bool root = ::geteuid() == 0;
    const std::string longName = std::string(251, 'n') + ".lua"; // 255 bytes, the longest name
    struct Case {
        const char* name;
        std::string file;
        int before; // the permissions of the file there; -1: none
        mode_t umask;
        mode_t after;
        bool newFileHelper = false; // saveNewFile instead of saveFile
    } cases[] = {
        { "new, umask 077", "a", -1, 077, 0600 },
        { "new, umask 022", "b", -1, 022, 0644 },
        { "new, umask 0", "c", -1, 0, 0666 },
        { "over 0000", "d", 0000, 022, 0000 },
        { "over 0640, umask 077", "e", 0640, 077, 0640 },
        { "over 0666, umask 077", "f", 0666, 077, 0666 },
        { "over 04751", "g", 04751, 022, 04751 },
        { "new, 255-byte name", longName, -1, 022, 0644 },
        { "over a file of a 255-byte name", longName, 0604, 022, 0604 },
        { "new file helper, umask 077", "h", -1, 077, 0600, true },
        { "new file helper, umask 0", "i", -1, 0, 0666, true },
        { "new file helper, 255-byte name", longName, -1, 022, 0644, true },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = dir.path().toStdString() + "/" + std::to_string(++number);
        ASSERT_EQ(::mkdir(in.c_str(), 0700), 0);
        const std::string path = in + "/" + c.file;
        // Given away (as root) to an owner and group the test does not run as.
        const uid_t owner = root ? 4321 : ::geteuid();
        const gid_t group = root ? 4322 : ::getegid();
        if (c.before >= 0) {
            std::ofstream(path) << "old";
            ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
            ASSERT_EQ(::chmod(path.c_str(), mode_t(c.before)), 0);
        }
        const SavedFile saved = saveUnderUmask(c.umask, path, [&] {
            return c.newFileHelper ? saveNewFile(path, "new") : saveFile(path, std::string_view("new"));
        });
        EXPECT_TRUE(saved.saved);
        EXPECT_EQ(saved.bytes, "new");
        EXPECT_EQ(saved.mode, c.after) << std::oct << saved.mode;
        EXPECT_EQ(saved.names, c.file + " ") << "nothing left beside it";
        if (c.before >= 0) {
            EXPECT_EQ(saved.owner, owner);
            EXPECT_EQ(saved.group, group);
        }
    }
}

TEST(SaveFile, EverySaveIsOnTheDiskWithItsNameBeforeItIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    struct stat folderInfo { };
    ASSERT_EQ(::stat(folder.c_str(), &folderInfo), 0);
    struct Case {
        const char* name;
        std::string path;
        std::function<bool(const std::string&)> save;
    } cases[] = {
        { "new file", folder + "/file",
            [](const std::string& path) { return saveFile(path, std::string_view("new")); } },
        { "written over", folder + "/file",
            [](const std::string& path) { return saveFile(path, std::string_view("newer")); } },
        { "new file helper", folder + "/kept",
            [](const std::string& path) { return saveNewFile(path, "kept"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SyncRecord> log;
        syncLog = &log;
        syncWatched = c.path;
        const bool saved = c.save(c.path);
        syncLog = nullptr;
        ASSERT_TRUE(saved);
        const struct stat file = lstatOf(c.path);
        // The file's bytes, then the folder with the file's name in it.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_FALSE(log[0].folder);
        EXPECT_EQ(log[0].node, file.st_ino) << "the file itself";
        EXPECT_TRUE(log[1].folder);
        EXPECT_EQ(log[1].device, folderInfo.st_dev);
        EXPECT_EQ(log[1].node, folderInfo.st_ino) << "the file's folder";
        EXPECT_EQ(log[1].watchedNode, file.st_ino) << "synced once the file has its name";
    }
}

} // namespace
