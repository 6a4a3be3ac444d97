// The window places file when programs of one folder write it at the same moment (a theatre's
// control script or a shut-down ends them together).
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/WaitUntil.h"

#include <shell/WindowSettings.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether the kernel lists a lock request waiting on the file or folder with this inode.
bool lockWaitsOn(ino_t inode)
{
    std::ifstream locks("/proc/locks");
    const std::string inodeField = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(inodeField) != std::string::npos)
            return true;
    }
    return false;
}

// A store waits while another program of the folder stores (it holds the folder's lock), then
// writes its groups over what the other has written: neither loses the other's.
TEST(WindowSettings, StoresOfOneFolderTakeTurns)
{
    kvtest::TemporaryWorkingDirectory dir;
    ASSERT_TRUE(dir.isValid());
    WindowSettings places("ruriziVoda.ini");
    places.load();
    places.setPoint(QStringLiteral("MainWindow"), "pos", QPoint(40, 50));

    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    struct stat info { };
    ASSERT_EQ(::fstat(folder, &info), 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0) << "the other program's turn";
    bool stored = false;
    std::thread storing([&] { stored = places.store(); });
    const bool waited = kvtest::pollUntil([&] { return lockWaitsOn(info.st_ino); });
    std::ofstream("ruriziVoda.ini") << "[TimeSetting]\nshown=true\n"; // the other program's write
    ::close(folder);
    storing.join();
    EXPECT_TRUE(waited) << "the store did not wait for the folder's lock";
    EXPECT_TRUE(stored);
    EXPECT_EQ(
        kvtest::fileBytes("ruriziVoda.ini"), "[TimeSetting]\nshown=true\n[MainWindow]\npos=@Point(40 50)\n");
}

} // namespace
