// The one rule of every file the program writes: a regular file or a new one is written whole and
// renamed into place, a link to one keeps pointing at it; a FIFO, a folder or a device node, named
// directly or through a link, is refused with its reason and left as it was, even when it takes the
// file's place while the file is written.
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
#include <unistd.h>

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

} // namespace
