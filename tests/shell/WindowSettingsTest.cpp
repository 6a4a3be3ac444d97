// The window places file when programs of one folder write it at the same moment (a theatre's
// control script or a shut-down ends them together), or one after the other, and while something
// else holds the folder's lock.
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/WaitUntil.h"

#include <shell/WindowSettings.h>

#include <gtest/gtest.h>

#include <atomic>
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

// Anything else that holds the folder's lock (a backup run as `flock <folder> ...`) does not hold
// the quit: the store waits a moment, then writes without the lock and says why on the console.
TEST(WindowSettings, AStoreGoesOnWithoutALockHeldByAnotherTool)
{
    kvtest::TemporaryWorkingDirectory dir;
    ASSERT_TRUE(dir.isValid());
    WindowSettings places("ruriziVoda.ini");
    places.load();
    places.setPoint(QStringLiteral("MainWindow"), "pos", QPoint(40, 50));

    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    testing::internal::CaptureStderr();
    std::atomic<bool> ended { false };
    bool stored = false;
    std::thread storing([&] {
        stored = places.store();
        ended = true;
    });
    const bool endedWhileHeld = kvtest::pollUntil([&] { return ended.load(); });
    ::close(folder); // a store that waits without end goes on now
    storing.join();
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(endedWhileHeld) << "the store waits for the tool's lock";
    EXPECT_TRUE(stored);
    EXPECT_EQ(kvtest::fileBytes("ruriziVoda.ini"), "[MainWindow]\npos=@Point(40 50)\n");
    EXPECT_NE(console.find("is locked by another program"), std::string::npos) << console;
}

// Two programs of one folder each write at their quit only the keys whose values they changed, so
// that each keeps the other's moves and shown windows whichever quits first. Every program sets
// every key of its windows at its quit, changed or not; a flag is compared by what it says.
TEST(WindowSettings, TwoProgramsOfAFolderKeepEachOthersChangesInEitherOrder)
{
    const std::string start
        = "[PlaceSetting]\npos=@Point(100 100)\nshown=true\n[TimeSetting]\npos=@Point(200 "
          "200)\n[ScriptOutput]\nshown=0\n";
    for (const bool aFirst : { true, false }) {
        SCOPED_TRACE(aFirst ? "A quits first" : "B quits first");
        kvtest::TemporaryWorkingDirectory dir;
        ASSERT_TRUE(dir.isValid());
        std::ofstream("ruriziVoda.ini") << start;
        WindowSettings a("ruriziVoda.ini");
        WindowSettings b("ruriziVoda.ini");
        a.load();
        b.load();
        const auto quit = [](WindowSettings& places, QPoint placesPos, QPoint timePos, bool console) {
            places.setPoint(QStringLiteral("PlaceSetting"), "pos", placesPos);
            places.setFlag(QStringLiteral("PlaceSetting"), "shown", true);
            places.setPoint(QStringLiteral("TimeSetting"), "pos", timePos);
            places.setFlag(QStringLiteral("ScriptOutput"), "shown", console);
            return places.store();
        };
        // A moves the place window; B moves the time window and shows the console.
        const auto quitA = [&] { return quit(a, QPoint(300, 300), QPoint(200, 200), false); };
        const auto quitB = [&] { return quit(b, QPoint(100, 100), QPoint(400, 400), true); };
        EXPECT_TRUE(aFirst ? quitA() : quitB());
        EXPECT_TRUE(aFirst ? quitB() : quitA());
        EXPECT_EQ(kvtest::fileBytes("ruriziVoda.ini"),
            "[PlaceSetting]\npos=@Point(300 300)\nshown=true\n[TimeSetting]\npos=@Point(400 "
            "400)\n[ScriptOutput]\nshown=true\n");
    }
}

} // namespace
