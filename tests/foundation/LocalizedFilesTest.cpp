/*
 * Tests the display-language setting, the joining of folder and file paths, and the choice and
 * listing of data files that have a "_jp" Japanese variant. A guard sets the process-wide display
 * language for one scope and restores the earlier value when it is destroyed, so cases can switch
 * languages without affecting later tests. Files are created empty in temporary directories, so
 * only their names and whether they exist matter to the functions under test.
 */
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/FolderPath.h>
#include <foundation/LocalizedFiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets the display language for one test and puts the old one back.
class LanguageGuard {
public:
    // Reads the current language before changing it, so the destructor can restore it even when an
    // assertion ends the test early.
    explicit LanguageGuard(DisplayLanguage language)
        : m_old(displayLanguage())
    {
        setDisplayLanguage(language);
    }
    ~LanguageGuard() { setDisplayLanguage(m_old); }

private:
    DisplayLanguage m_old;
};

// Creates or truncates an empty file. A failed ASSERT here returns only from this helper, and the
// calling test carries on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// The first check expects the startup default, so it relies on every earlier test having restored
// the language. Codes 3 and -1 are refused and leave the setting unchanged.
TEST(DisplayLanguageSetting, DefaultsToJapaneseAndRefusesBadCodes)
{
    EXPECT_EQ(displayLanguage(), DISPLAY_JAPANESE);
    LanguageGuard guard(DISPLAY_ENGLISH);
    EXPECT_FALSE(setDisplayLanguage(3));
    EXPECT_FALSE(setDisplayLanguage(-1));
    EXPECT_EQ(displayLanguage(), DISPLAY_ENGLISH);
    EXPECT_TRUE(setDisplayLanguage(DISPLAY_JAPANESE_RUBY));
    EXPECT_EQ(displayLanguage(), DISPLAY_JAPANESE_RUBY);
}

// The cases show how the path is built: only the base name of the file is kept, backslashes become
// slashes, a trailing separator is not doubled, an empty folder gives the bare name, and dots in
// folder names are kept as they are.
TEST(FolderPath, SetAndMakePath)
{
    const struct {
        const char* set;
        const char* file;
        const char* path;
    } cases[] = {
        { "./data", "stars.dat", "./data/stars.dat" },
        { "./data/", "other/stars.dat", "./data/stars.dat" },
        { "C:/x/tex", "other/earth.png", "C:/x/tex/earth.png" },
        { "textures\\hires\\", "sub\\moon.png", "textures/hires/moon.png" },
        { "", "a.dat", "a.dat" },
        { "data.v2", "a.b.dat", "data.v2/a.b.dat" },
    };
    for (const auto& c : cases) {
        FolderPath folder;
        folder.set(c.set);
        EXPECT_EQ(folder.makePath(c.file), c.path) << c.set << " + " << c.file;
    }
    // A drive prefix is split off from the directory part, and the directory part keeps a trailing
    // slash.
    FolderPath drive;
    drive.set("C:/x/tex");
    EXPECT_EQ(drive.drive, "C:");
    EXPECT_EQ(drive.dir, "/x/tex/");
}

// The suffix goes before the extension of the file-name part only, so the dot in data.v2 is
// ignored and a name without an extension simply gains "_jp".
TEST(LocalizedFiles, InsertsSuffixIntoFileNamePartOnly)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "data/places.dat", "data/places_jp.dat" },
        { "./data/places.dat", "./data/places_jp.dat" },
        { "data.v2/places", "data.v2/places_jp" },
        { "data\\a.b.dat", "data/a.b_jp.dat" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(japaneseFileName(c.in), c.out) << c.in;

    // The unchecked form follows the language without looking at the disk: English keeps the name,
    // and the ruby variant counts as Japanese.
    LanguageGuard english(DISPLAY_ENGLISH);
    EXPECT_EQ(localizedFileNameUnchecked("data/places.dat"), "data/places.dat");
    setDisplayLanguage(DISPLAY_JAPANESE_RUBY);
    EXPECT_EQ(localizedFileNameUnchecked("data/places.dat"), "data/places_jp.dat");
}

// The _jp file is chosen only if it exists: init_jp.lua was created but places_jp.dat was not, so
// places.dat is returned unchanged.
TEST(LocalizedFiles, ChoosesJapaneseFileWhenItExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = utf8(dir.path());
    touch(dir.filePath("places.dat"));
    touch(dir.filePath("init_jp.lua"));
    const std::string places = base + "/places.dat";
    const std::string init = base + "/init.lua";

    const struct {
        DisplayLanguage language;
        std::string name;
        std::string expected;
    } cases[] = {
        { DISPLAY_JAPANESE, init, base + "/init_jp.lua" },
        { DISPLAY_JAPANESE_RUBY, init, base + "/init_jp.lua" }, { DISPLAY_ENGLISH, init, init },
        { DISPLAY_JAPANESE, places, places }, // no Japanese version
    };
    for (const auto& c : cases) {
        LanguageGuard guard(c.language);
        EXPECT_EQ(localizedFileName(c.name), c.expected) << int(c.language) << ' ' << c.name;
    }
}

TEST(LocalizedFiles, ListsTheDataSetOfTheLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name :
        { "a.dat", "a_jp.dat", "b.dat", "c_x.dat", "d_en.dat", "e.DAT", "e_JP.dat", "note.txt", "f_jp.txt" })
        touch(dir.filePath(name));
    // A directory whose name ends in .dat must not be listed.
    QDir(dir.path()).mkdir("g.dat");

    const struct {
        DisplayLanguage language;
        QStringList expected;
    } cases[] = {
        { DISPLAY_JAPANESE, { "a_jp.dat", "b.dat", "e_JP.dat" } },
        { DISPLAY_JAPANESE_RUBY, { "a_jp.dat", "b.dat", "e_JP.dat" } },
        { DISPLAY_ENGLISH, { "a.dat", "b.dat", "d_en.dat", "e.DAT" } },
    };
    // The extension is accepted with or without its dot, and the folder with or without a trailing
    // slash. In Japanese modes a _jp file replaces its base name and the suffix match ignores case
    // (e_JP.dat replaces e.DAT). English drops _jp files but keeps d_en.dat.
    for (const auto& c : cases) {
        LanguageGuard guard(c.language);
        EXPECT_EQ(listLocalizedFiles(dir.path(), "dat"), c.expected) << int(c.language);
        EXPECT_EQ(listLocalizedFiles(dir.path() + "/", ".dat"), c.expected) << int(c.language);
    }

    // Both an empty folder and a missing one give an empty list.
    QTemporaryDir empty;
    EXPECT_TRUE(listLocalizedFiles(empty.path(), ".dat").isEmpty());
    EXPECT_TRUE(listLocalizedFiles(empty.path() + "/missing", ".dat").isEmpty());
}

} // namespace
