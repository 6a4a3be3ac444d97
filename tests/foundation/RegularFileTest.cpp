// The reader of the files a path from outside names: what is no regular file (a FIFO, whose open
// would wait for a writer, a folder, a missing path) is refused by what the path names before it
// is opened, as inotify's open events of the folder show; a regular file is opened and read.
#include <foundation/RegularFile.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names in `folder` opened since the last call.
class OpenEvents {
public:
    explicit OpenEvents(const std::string& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN);
    }
    ~OpenEvents()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenEvents(const OpenEvents&) = delete;
    OpenEvents& operator=(const OpenEvents&) = delete;

    bool watching() const { return m_watch >= 0; }
    std::string take()
    {
        std::string names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names += std::string(event->len > 0 ? event->name : ".") + " ";
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd;
    int m_watch = -1;
};

TEST(RegularFile, WhatIsNoRegularFileIsRefusedBeforeItIsOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0700), 0);
    std::ofstream(folder + "/file") << "abc";
    OpenEvents opened(folder);
    ASSERT_TRUE(opened.watching());

    // A refusal also leaves its reason in errno, for the callers that report a failed save.
    const struct {
        const char* name;
        std::size_t limit;
        std::string error; // empty: read
        int number; // errno after a refusal
        const char* opens;
    } cases[] = {
        { "pipe", 100, folder + "/pipe is not a regular file", notRegularFileError, "" },
        { "sub", 100, folder + "/sub is not a regular file", notRegularFileError, "" },
        { "missing", 100, "cannot open " + folder + "/missing: No such file or directory", ENOENT, "" },
        { "file", 2, folder + "/file is larger than 2 bytes", EFBIG, "file " },
        { "file", 100, "", 0, "file " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.limit));
        opened.take();
        std::string bytes = "old";
        std::string error;
        errno = 0;
        EXPECT_EQ(readRegularFile(folder + "/" + c.name, c.limit, bytes, &error), c.error.empty());
        if (!c.error.empty())
            EXPECT_EQ(errno, c.number);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes, c.error.empty() ? "abc" : "");
        // Only the regular file was opened (the check on its descriptor follows the open).
        EXPECT_EQ(opened.take(), c.opens);
    }
}

} // namespace
