// The private folder the font library is handed: a link to each regular file of the fonts folder
// and nothing else, a line for each entry left out, brought up to date at each start; one for each
// fonts folder, shared by the programs that use it, gone with the last of them, at exit too, and
// for a run that crashed, at the next start.
#include "tests/support/WaitUntil.h"
#include <foundation/FontLinkFolder.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names in a folder, sorted, joined by spaces.
std::string namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

bool exists(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

class FontLinkFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::mkdir(fonts.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(parent.c_str(), 0700), 0);
        std::ofstream(fonts + "/a.ttf") << "font a";
    }

    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string fonts = root + "/fonts";
    const std::string parent = root + "/tmp";
    std::vector<std::string> lines;
    const std::function<void(const std::string&)> leftOut
        = [this](const std::string& line) { lines.push_back(line); };
};

TEST_F(FontLinkFolderTest, LinksTheRegularFilesOnlyAndNamesEveryOtherEntry)
{
    std::ofstream(root + "/elsewhere.ttf") << "font b";
    ASSERT_EQ(::symlink("../elsewhere.ttf", (fonts + "/b.ttf").c_str()), 0);
    std::ofstream(fonts + "/.hidden.ttf") << "passed over, as the library does";
    ASSERT_EQ(::mkfifo((fonts + "/fifo.ttf").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("fifo.ttf", (fonts + "/fifo-link.ttf").c_str()), 0);
    ASSERT_EQ(::mkdir((fonts + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("nowhere.ttf", (fonts + "/dangling.ttf").c_str()), 0);

    FontLinkFolder links(parent);
    ASSERT_TRUE(links.make(fonts, leftOut));
    const std::string made = links.path();
    const std::string prefix = parent + "/kivoraQt-fonts-" + std::to_string(::geteuid()) + "-";
    ASSERT_EQ(made.rfind(prefix, 0), 0u) << made;
    EXPECT_EQ(made.size(), prefix.size() + 16);
    struct stat info { };
    ASSERT_EQ(::lstat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const auto expectLinks = [&](const std::string& names) {
        EXPECT_EQ(namesIn(made), names);
        std::string name;
        for (std::istringstream in(names); in >> name;) {
            char target[4096] = {};
            ASSERT_GT(::readlink((made + "/" + name).c_str(), target, sizeof target - 1), 0);
            EXPECT_EQ(std::string(target), fonts + "/" + name) << "an absolute link to the checked entry";
        }
    };
    expectLinks("a.ttf b.ttf");
    const auto leftOutLine = [&](const char* name) {
        return fonts + "/" + name + " is not a regular file: no font is read from it";
    };
    EXPECT_EQ(lines,
        (std::vector<std::string> { leftOutLine("dangling.ttf"), leftOutLine("fifo-link.ttf"),
            leftOutLine("fifo.ttf"), leftOutLine("sub") }));

    // Made again: the same folder, brought up to date with what the fonts folder holds now.
    ASSERT_EQ(::unlink((fonts + "/a.ttf").c_str()), 0);
    ASSERT_EQ(::mkfifo((fonts + "/a.ttf").c_str(), 0600), 0);
    std::ofstream(fonts + "/c.ttf") << "font c";
    ASSERT_EQ(::unlink((fonts + "/fifo-link.ttf").c_str()), 0);
    ASSERT_EQ(::symlink("c.ttf", (fonts + "/fifo-link.ttf").c_str()), 0);
    lines.clear();
    ASSERT_TRUE(links.make(fonts, leftOut));
    EXPECT_EQ(links.path(), made);
    expectLinks("b.ttf c.ttf fifo-link.ttf");
    EXPECT_EQ(lines,
        (std::vector<std::string> { leftOutLine("a.ttf"), leftOutLine("dangling.ttf"),
            leftOutLine("fifo.ttf"), leftOutLine("sub") }));

    // A fonts folder that cannot be listed: no private folder.
    FontLinkFolder none(parent);
    EXPECT_FALSE(none.make(root + "/no-such-folder", leftOut));
    EXPECT_TRUE(none.path().empty());
    EXPECT_EQ(namesIn(parent), made.substr(parent.size() + 1));
}

TEST_F(FontLinkFolderTest, IsSharedAndGoesWithTheLastOwnerAtExitOrAfterACrash)
{
    // What a crashed run leaves: a private folder with a link in it that no process holds.
    const std::string crashed = parent + "/kivoraQt-fonts-" + std::to_string(::geteuid()) + "-crashed";
    ASSERT_EQ(::mkdir(crashed.c_str(), 0700), 0);
    ASSERT_EQ(::symlink((fonts + "/a.ttf").c_str(), (crashed + "/a.ttf").c_str()), 0);
    const std::string unrelated = parent + "/kivoraQt-other";
    ASSERT_EQ(::mkdir(unrelated.c_str(), 0700), 0);

    auto first = std::make_unique<FontLinkFolder>(parent);
    ASSERT_TRUE(first->make(fonts, leftOut));
    const std::string shared = first->path();
    const std::string sharedName = shared.substr(parent.size() + 1);
    EXPECT_FALSE(exists(crashed)) << "removed by the next start";
    EXPECT_EQ(namesIn(parent), sharedName + " kivoraQt-other");
    {
        FontLinkFolder second(parent);
        ASSERT_TRUE(second.make(fonts, leftOut));
        EXPECT_EQ(second.path(), shared) << "one folder for one fonts folder";
    }
    EXPECT_EQ(namesIn(shared), "a.ttf") << "kept while another holds it";
    first.reset();
    EXPECT_EQ(namesIn(parent), "kivoraQt-other") << "gone with the last";
    EXPECT_TRUE(lines.empty());

    // A folder of that name that others may enter is not used (held, so not taken for a leftover).
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    const int holder = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);
    FontLinkFolder notAlone(parent);
    EXPECT_FALSE(notAlone.make(fonts, leftOut));
    EXPECT_TRUE(notAlone.path().empty());
    EXPECT_EQ(namesIn(shared), "");
    ::close(holder);
    ASSERT_EQ(::rmdir(shared.c_str()), 0);

    // A process that exits removes its folder; one it forked leaves its parent's.
    const std::string otherFonts = root + "/other-fonts";
    ASSERT_EQ(::mkdir(otherFonts.c_str(), 0700), 0);
    FontLinkFolder kept(parent);
    ASSERT_TRUE(kept.make(fonts, leftOut));
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            FontLinkFolder exiting(parent);
            std::exit(exiting.make(otherFonts, {}) && exists(exiting.path()) && exiting.path() != kept.path()
                    ? 0
                    : 2);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_EQ(namesIn(parent), sharedName + " kivoraQt-other");
    EXPECT_EQ(namesIn(kept.path()), "a.ttf");
}

// When no private folder can be used, smoothed text takes no font from the fonts folder: one line
// says so and why, each time (whatever holds the name is left as it is).
TEST_F(FontLinkFolderTest, OneLineSaysWhyWhenThePrivateFolderCannotBeUsed)
{
    std::string name;
    {
        FontLinkFolder made(parent);
        ASSERT_TRUE(made.make(fonts, leftOut));
        name = made.path();
    }
    ASSERT_FALSE(exists(name));
    const std::string otherFolder = root + "/other";
    ASSERT_EQ(::mkdir(otherFolder.c_str(), 0700), 0);
    const struct {
        const char* name;
        std::function<bool()> take; // takes the name
        bool asRoot; // possible only as root
        int hold; // how the holder below locks what takes the name
        std::string fonts;
        std::string parent;
        std::string why;
    } cases[] = {
        { "another user's folder",
            [&] { return ::mkdir(name.c_str(), 0700) == 0 && ::chown(name.c_str(), 65534, 65534) == 0; },
            true, LOCK_SH, fonts, parent, "its private folder " + name + " is another user's" },
        { "a folder others may enter", [&] { return ::mkdir(name.c_str(), 0755) == 0; }, false, LOCK_SH,
            fonts, parent, "its private folder " + name + " is open to other users" },
        // Another program that holds it alone (`flock <folder> ...`) is not waited for.
        { "a folder another program holds", [&] { return ::mkdir(name.c_str(), 0700) == 0; }, false, LOCK_EX,
            fonts, parent, "its private folder " + name + " cannot be locked: another program holds it" },
        { "a file", [&] { return bool(std::ofstream(name) << "taken"); }, false, LOCK_SH, fonts, parent,
            "its private folder " + name + " is not a folder" },
        { "a link to a folder", [&] { return ::symlink(otherFolder.c_str(), name.c_str()) == 0; }, false,
            LOCK_SH, fonts, parent, "its private folder " + name + " is not a folder" },
        { "no temporary folder", [] { return true; }, false, LOCK_SH, fonts, root + "/no-tmp",
            "its private folder " + root + "/no-tmp" + name.substr(parent.size())
                + " cannot be made (No such file or directory)" },
        { "no fonts folder", [] { return true; }, false, LOCK_SH, root + "/no-fonts", parent,
            "it cannot be listed (No such file or directory)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asRoot && ::geteuid() != 0)
            continue;
        ASSERT_TRUE(c.take()) << "the name could not be taken";
        // What holds the name, held, so that it is not taken for a crashed run's folder.
        const int holder = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (holder >= 0)
            ::flock(holder, c.hold);
        lines.clear();
        FontLinkFolder links(c.parent);
        {
            const kvtest::HangGuard guard("making the private folder beside " + std::string(c.name));
            EXPECT_FALSE(links.make(c.fonts, leftOut));
        }
        EXPECT_TRUE(links.path().empty());
        EXPECT_EQ(
            lines, std::vector<std::string> { "smoothed text takes no font from " + c.fonts + ": " + c.why });
        if (holder >= 0)
            ::close(holder);
        ::unlink(name.c_str());
        ::rmdir(name.c_str());
        EXPECT_FALSE(exists(name));
    }
}

} // namespace
