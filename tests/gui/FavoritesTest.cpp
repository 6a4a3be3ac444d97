// The favourites file (reader, writer, encodings, failures) and the favourites editor.
#include "tests/gui/UIBrowserTestApp.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/WidgetTestApp.h"
#include <gui/FavoriteEntry.h>
#include <gui/QFavoritesDialog.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {

// A leaf entry: only the name and address are set, every other field keeps FavoriteEntry's
// default, so comparisons with read entries depend on the reader leaving those defaults too.
FavoriteEntry favorite(const QString& name, const QString& address)
{
    FavoriteEntry entry;
    entry.name = name;
    entry.address = address;
    return entry;
}

// A folder entry: isFolder set and the children copied in; the address keeps its default, which
// the writer's output below shows it never writes for a folder.
FavoriteEntry folder(const QString& name, const QList<FavoriteEntry>& children)
{
    FavoriteEntry entry;
    entry.isFolder = true;
    entry.name = name;
    entry.children = children;
    return entry;
}

// One line a node: "F name" for a folder, "name=address" for a favourite, indented two spaces a level.
QString describe(const QList<FavoriteEntry>& entries, int depth = 0)
{
    QString text;
    for (const FavoriteEntry& entry : entries) {
        // Depth 1 gives two spaces, so folder "F" holding "a" with address "1" reads "F F\n
        // a=1\n"; folders recurse with depth + 1, favourites end their own line.
        text += QString(depth * 2, ' ');
        if (entry.isFolder)
            text += "F " + entry.name + "\n" + describe(entry.children, depth + 1);
        else
            text += entry.name + "=" + entry.address + "\n";
    }
    return text;
}

// ASSERT_TRUE in a void helper returns only from this helper; the calling test goes on, already
// marked failed. The QFile destructor closes the file, so the bytes are on disk once this returns.
void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An empty array when the file cannot be opened, so a missing file shows up as a failed comparison
// rather than an error here.
QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects Qt's warnings while alive.
class WarningCatcher {
public:
    // The handler that was active before is kept and put back by the destructor; while a catcher
    // lives, warnings are only collected, not passed on.
    WarningCatcher() { s_previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher() { qInstallMessageHandler(s_previous); }
    // One list for every catcher and every test; nothing here empties it, so SetUp and the cases
    // below clear it before they count.
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            warnings().append(text);
    }
    // Holds the handler that was installed when the latest catcher was made.
    static inline QtMessageHandler s_previous = nullptr;
};

class Favorites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests use relative names and list the current directory, so each needs its own empty
        // temporary working directory; a failed ASSERT here skips the test body.
        ASSERT_TRUE(dir.isValid());
        WarningCatcher::warnings().clear();
    }
    kvtest::TemporaryWorkingDirectory dir;
};

TEST_F(Favorites, NestedFoldersAreWrittenWithFourSpacesALevelAndReadBack)
{
    // Covers an empty folder, four levels of folders, characters the writer must escape, and an
    // address with spaces at both ends.
    const QList<FavoriteEntry> list = {
        folder("Planets",
            { favorite("Mars", "vlnp://Camera:setTarget(\"Mars\")"), favorite("Home", "ui/index.html") }),
        folder("A", { folder("B", { folder("C", { favorite("deep", "x") }), folder("empty", {}) }) }),
        favorite("<&'\">", " spaced "),
    };
    ASSERT_TRUE(writeFavoritesFile("favorites.xml", list));
    // An empty folder is written self-closing; in the name attribute <, & and " are escaped but '
    // and > are not, and the element text is written as given, spaces included.
    EXPECT_EQ(readBytes("favorites.xml").toStdString(),
        "<favorites>\n"
        "    <folder name=\"Planets\">\n"
        "        <favorite name=\"Mars\">vlnp://Camera:setTarget(\"Mars\")</favorite>\n"
        "        <favorite name=\"Home\">ui/index.html</favorite>\n"
        "    </folder>\n"
        "    <folder name=\"A\">\n"
        "        <folder name=\"B\">\n"
        "            <folder name=\"C\">\n"
        "                <favorite name=\"deep\">x</favorite>\n"
        "            </folder>\n"
        "            <folder name=\"empty\"/>\n"
        "        </folder>\n"
        "    </folder>\n"
        "    <favorite name=\"&lt;&amp;'&quot;>\"> spaced </favorite>\n"
        "</favorites>\n");

    QList<FavoriteEntry> read;
    ASSERT_TRUE(readFavoritesFile("favorites.xml", read));
    QList<FavoriteEntry> expected = list;
    // " spaced " comes back as "spaced"; describe gives a readable difference first, then ==
    // compares every field, including those describe does not print.
    expected[2].address = "spaced"; // addresses are read trimmed
    EXPECT_EQ(describe(read), describe(expected));
    EXPECT_TRUE(read == expected);
}

TEST_F(Favorites, ReaderKeepsOnlyFavoritesAndFolders)
{
    struct Case {
        const char* name;
        const char* file;
        const char* expected;
    } cases[] = {
        { "other tags, comments and instructions are skipped",
            "<favorites><!-- note --><?pi data?><other name=\"o\"><favorite name=\"in "
            "other\">x</favorite></other>"
            "<favorite name=\"a\">1</favorite><!-- between --><folder name=\"f\"><bookmark/>"
            "<favorite name=\"b\">2</favorite></folder></favorites>",
            "a=1\nF f\n  b=2\n" },
        { "address trimmed, name not",
            "<favorites><favorite name=\"  n  \">\n   ui/sky.html \r\n </favorite></favorites>",
            "  n  =ui/sky.html\n" },
        { "comment first gives an empty address",
            "<favorites><favorite name=\"c\"><!-- x -->addr</favorite></favorites>", "c=\n" },
        { "no content, no name", "<favorites><favorite/><folder/></favorites>", "=\nF \n" },
        { "declaration and CRLF",
            "<?xml version=\"1.0\"?>\r\n<favorites>\r\n<favorite name=\"d\">y</favorite>\r\n</favorites>",
            "d=y\n" },
    };
    for (const Case& c : cases) {
        writeBytes("favorites.xml", c.file);
        // The list starts with an entry so each case also shows that a successful read replaces
        // the list instead of appending to it.
        QList<FavoriteEntry> read = { favorite("old", "old") };
        ASSERT_TRUE(readFavoritesFile("favorites.xml", read)) << c.name;
        EXPECT_EQ(describe(read).toStdString(), c.expected) << c.name;
    }
}

TEST_F(Favorites, TextOutsideAsciiIsUtf8AndOldCp932FilesStillRead)
{
    const QString moon = QString::fromUtf8("\xe6\x9c\x88"); // the kanji for "moon"
    ASSERT_TRUE(writeFavoritesFile("favorites.xml", { favorite(moon, "vlnp://x='" + moon + "'") }));
    EXPECT_TRUE(readBytes("favorites.xml").contains("\xe6\x9c\x88"));
    QList<FavoriteEntry> read;
    ASSERT_TRUE(readFavoritesFile("favorites.xml", read));
    EXPECT_EQ(describe(read), moon + "=vlnp://x='" + moon + "'\n");

    // The same name in CP932 bytes (0x8C 0x8E), as a file written in the scene's code page holds it.
    writeBytes("favorites.xml", "<favorites><favorite name=\"\x8c\x8e\">a</favorite></favorites>");
    // read still holds the first read's entry; the expected single line shows it was replaced.
    ASSERT_TRUE(readFavoritesFile("favorites.xml", read));
    EXPECT_EQ(describe(read), moon + "=a\n");
}

TEST_F(Favorites, AFileThatDoesNotReadLeavesTheListAndWarns)
{
    // A directory that later stands in for a file that cannot be read and a path that cannot be
    // written.
    QDir().mkdir("folder");
    struct Case {
        const char* name;
        const char* file; // null: no file
        const char* warning;
    } cases[] = {
        { "missing", nullptr, "Line " },
        { "empty", "", "Line " },
        { "malformed", "<favorites><favorite name=\"a\">x</favorites>", "Line 1, column " },
        { "wrong root", "<bookmarks><favorite name=\"a\">x</favorite></bookmarks>",
            "The file is not a favorites file." },
    };
    for (const Case& c : cases) {
        QFile::remove("favorites.xml");
        if (c.file)
            writeBytes("favorites.xml", c.file);
        // A new catcher each case; the list is cleared after it is installed so only this case's
        // warnings count.
        WarningCatcher catcher;
        WarningCatcher::warnings().clear();
        QList<FavoriteEntry> list = { favorite("kept", "k") };
        EXPECT_FALSE(readFavoritesFile("favorites.xml", list)) << c.name;
        EXPECT_EQ(describe(list), "kept=k\n") << c.name;
        // Exactly one warning per failed read, even for a missing file, whose warning also starts
        // with a line position.
        ASSERT_EQ(WarningCatcher::warnings().size(), 1) << c.name;
        EXPECT_TRUE(WarningCatcher::warnings()[0].startsWith(c.warning))
            << WarningCatcher::warnings()[0].toStdString();
    }
    QList<FavoriteEntry> list;
    EXPECT_FALSE(readFavoritesFile("folder", list)) << "a folder is no file";
    // A file larger than any list a person keeps is not read at all, however well formed.
    writeBytes("favorites.xml",
        "<favorites><favorite name=\"a\">x</favorite></favorites>"
            + QByteArray(qsizetype(maxFavoritesFileBytes), ' '));
    EXPECT_FALSE(readFavoritesFile("favorites.xml", list)) << "an oversized file";
    // The list was empty before the call; a refused file leaves it as it was.
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(writeFavoritesFile("folder", { favorite("a", "b") })) << "a failed write says so";
    EXPECT_TRUE(QFileInfo("folder").isDir());
}

// On a full disk (here: files cannot grow past 8 bytes) the write fails, the old file stays whole
// and no temporary file is left; the buffered bytes show the failure only when they are flushed.
TEST_F(Favorites, AFullDiskKeepsTheOldFile)
{
    ASSERT_TRUE(writeFavoritesFile("favorites.xml", { favorite("old", "vlnp://old") }));
    QFile old("favorites.xml");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    rlimit original {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not the end of the process
    rlimit full = original;
    // Every file the writer makes is longer than 8 bytes (the root tag alone is 11), so the new
    // file cannot be written in full.
    full.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const bool written = writeFavoritesFile("favorites.xml", { favorite("new", "vlnp://new") });
    // The limit and the signal are restored right after the write, before any check, so a failing
    // assertion cannot leave later tests with files capped at 8 bytes.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(written);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    // Only the old file remains: whatever the writer made for the failed write is gone.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList { "favorites.xml" });
}

TEST_F(Favorites, FoldersNestedTooDeepAreSkipped)
{
    // One folder more than the limit, named 1, 2, ... from the outside in; every folder also ends
    // with a favourite "f" after its inner folder.
    QByteArray file = "<favorites>";
    for (int i = 0; i < maxFavoriteDepth + 1; ++i)
        file += "<folder name=\"" + QByteArray::number(i + 1) + "\">";
    for (int i = 0; i < maxFavoriteDepth + 1; ++i)
        file += "<favorite name=\"f\">a</favorite></folder>";
    file += "</favorites>";
    writeBytes("favorites.xml", file);
    WarningCatcher catcher;
    QList<FavoriteEntry> list;
    ASSERT_TRUE(readFavoritesFile("favorites.xml", list));
    // Follows the first child down while it is a folder and stops at an empty level or a
    // favourite, so it counts the folders the reader kept on the nested path.
    int depth = 0;
    for (const QList<FavoriteEntry>* level = &list; !level->isEmpty() && level->first().isFolder;
         level = &level->first().children)
        ++depth;
    EXPECT_EQ(depth, maxFavoriteDepth);
    // One warning for the skipped folders.
    EXPECT_EQ(WarningCatcher::warnings().size(), 1);
}

// The editor on a small tree: folder "F" (favourites "a", "b") and the top-level favourite "t".
class FavoritesEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets need the application object before the dialog is made.
        ASSERT_NE(kvtest::widgetApplication(), nullptr);
        dialogHolder = std::make_unique<QFavoritesDialog>();
        QFavoritesDialog& dialog = *dialogHolder;
        dialog.setFavorites({ folder("F", { favorite("a", "1"), favorite("b", "2") }), favorite("t", "3") });
        // The widgets are found by object name; the ASSERT below stops the test when the form
        // lacks any of them.
        tree = dialog.findChild<QTreeWidget*>("treeWidget");
        nameEdit = dialog.findChild<QLineEdit*>("nameEdit");
        addressEdit = dialog.findChild<QLineEdit*>("addressEdit");
        ASSERT_TRUE(tree && nameEdit && addressEdit);
    }
    QTreeWidgetItem* item(const QString& name)
    {
        // The first item anywhere in the tree whose text is exactly the name; nullptr when none
        // matches.
        const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void click(const char* button) { dialogHolder->findChild<QPushButton*>(button)->click(); }
    QList<FavoriteEntry> favorites() const { return dialogHolder->favorites(); }

    std::unique_ptr<QFavoritesDialog> dialogHolder;
    QTreeWidget* tree = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* addressEdit = nullptr;
};

TEST_F(FavoritesEditor, NewItemsGoByTheCurrentItem)
{
    struct Case {
        const char* current; // null: none
        const char* button;
        const char* expected;
    } cases[] = {
        { nullptr, "addFolderButton", "F F\n  a=1\n  b=2\nt=3\nF Folder\n" },
        { "F", "addFolderButton", "F F\n  a=1\n  b=2\n  F Folder\nt=3\n" },
        { "a", "addFolderButton", "F F\n  a=1\n  F Folder\n  b=2\nt=3\n" },
        { "t", "addFavoriteButton", "F F\n  a=1\n  b=2\nt=3\nFavorite=\n" },
        { "F", "addFavoriteButton", "F F\n  a=1\n  b=2\n  Favorite=\nt=3\n" },
    };
    for (const Case& c : cases) {
        // SetUp again for each case makes a new dialog on the same tree; resetting the unique_ptr
        // destroys the previous one, so each case starts from the unedited tree.
        SetUp();
        if (c.current)
            tree->setCurrentItem(item(c.current));
        else
            tree->setCurrentItem(nullptr);
        // No current item appends at the top level; a folder takes the new item as its last child;
        // a favourite gets it right after itself in its own level.
        click(c.button);
        EXPECT_EQ(describe(favorites()).toStdString(), c.expected) << (c.current ? c.current : "none");
        // The new item becomes current and carries the default name of its kind.
        EXPECT_EQ(
            tree->currentItem()->text(0), QString(c.button) == "addFolderButton" ? "Folder" : "Favorite");
    }
}

TEST_F(FavoritesEditor, FieldsFollowTheCurrentItemAndEditIt)
{
    tree->setCurrentItem(item("b"));
    EXPECT_EQ(nameEdit->text(), "b");
    EXPECT_EQ(addressEdit->text(), "2");
    EXPECT_TRUE(addressEdit->isEnabled());
    // The edits reach favorites() at once, with no step to apply them.
    nameEdit->setText("bee");
    addressEdit->setText("ui/sky.html");
    EXPECT_EQ(describe(favorites()), "F F\n  a=1\n  bee=ui/sky.html\nt=3\n");

    tree->setCurrentItem(item("F"));
    EXPECT_EQ(nameEdit->text(), "F");
    EXPECT_EQ(addressEdit->text(), "");
    EXPECT_FALSE(addressEdit->isEnabled()) << "folders have no address";

    // A change to another item (a drop, an in-place edit elsewhere) leaves the fields on the current.
    item("t")->setText(0, "renamed");
    EXPECT_EQ(nameEdit->text(), "F");
    nameEdit->setText("G");
    // The in-place rename of "t" is read back from the tree, and the name field renamed the
    // current folder only.
    EXPECT_EQ(describe(favorites()), "F G\n  a=1\n  bee=ui/sky.html\nrenamed=3\n");
}

TEST_F(FavoritesEditor, RemovingAFolderRemovesEverythingBelowIt)
{
    tree->setCurrentItem(item("a"));
    // Removing a favourite leaves its folder and siblings in place.
    click("removeButton");
    EXPECT_EQ(describe(favorites()), "F F\n  b=2\nt=3\n");
    tree->setCurrentItem(item("F"));
    click("removeButton");
    EXPECT_EQ(describe(favorites()), "t=3\n");
    // After the current folder is removed the fields are left empty.
    EXPECT_EQ(nameEdit->text(), "");
    EXPECT_EQ(addressEdit->text(), "");
    EXPECT_EQ(describe(favorites()), "t=3\n") << "emptying the fields renames nothing";
}

} // namespace
