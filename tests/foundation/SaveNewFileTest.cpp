// The writer of new files: it makes the file only where nothing is, so neither an existing file
// nor a link (to a file, or dangling) is written through, and it leaves no part of a file it could
// not write whole.
#include "tests/support/FileBytes.h"
#include <foundation/SaveFile.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What is at a path, links not followed: "none", "file:<bytes>" or "link-><target>".
std::string entry(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0)
        return "none";
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        return "link->" + std::string(target, length > 0 ? std::size_t(length) : 0);
    }
    return "file:" + kvtest::fileBytes(path);
}

// Files cannot grow past `bytes` while it lives (a full disk); SIGXFSZ, which would end the
// process, is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_original);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_original;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_original);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_original {};
    void (*m_signal)(int) = nullptr;
};

TEST(SaveNewFile, MakesOnlyANewFileAndLeavesWhatIsThereAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    const std::string target = folder + "target.txt";
    std::ofstream(target) << "target";

    struct Case {
        const char* name;
        std::string before; // "file:<bytes>", "link-><target>" or "none"
        std::string bytes;
        bool saved;
        std::string after;
        std::string reason; // the end of the error
        rlim_t sizeLimit = RLIM_INFINITY;
    } cases[] = {
        { "new", "none", std::string("a\0b\r\n\x82\xa0", 7), true, std::string("file:a\0b\r\n\x82\xa0", 12),
            "" },
        { "new and empty", "none", "", true, "file:", "" },
        { "existing file", "file:old", "new", false, "file:old", "File exists" },
        { "link to a file", "link->" + target, "new", false, "link->" + target, "File exists" },
        { "dangling link", "link->" + folder + "missing.txt", "new", false, "link->" + folder + "missing.txt",
            "File exists" },
        { "full disk: what was made goes", "none", std::string(64, 'x'), false, "none", "File too large", 8 },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "case" + std::to_string(++number) + ".txt";
        if (c.before.rfind("file:", 0) == 0)
            std::ofstream(path, std::ios::binary) << c.before.substr(5);
        else if (c.before.rfind("link->", 0) == 0)
            ASSERT_EQ(::symlink(c.before.substr(6).c_str(), path.c_str()), 0);
        std::string error = "untouched";
        bool saved = false;
        {
            const FileSizeLimit limit(c.sizeLimit);
            saved = saveNewFile(path, c.bytes, &error);
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(entry(path), c.after);
        EXPECT_EQ(entry(target), "file:target") << "a link's target is never written";
        EXPECT_EQ(entry(folder + "missing.txt"), "none") << "a dangling link's target is never made";
        if (c.saved) {
            EXPECT_EQ(error, "untouched");
            struct stat info { };
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            const mode_t mask = ::umask(0);
            ::umask(mask);
            EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
        } else {
            EXPECT_EQ(error, "cannot write " + path + ": " + c.reason);
        }
    }

    // A folder that is not there: the error names the path; nothing is made and no error is asked for.
    const std::string inMissing = folder + "no-such-folder/file.txt";
    std::string error;
    EXPECT_FALSE(saveNewFile(inMissing, "x", &error));
    EXPECT_EQ(error, "cannot write " + inMissing + ": No such file or directory");
    EXPECT_FALSE(saveNewFile(inMissing, "x"));
}

} // namespace
