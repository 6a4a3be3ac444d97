// What the UI browser makes of addresses, apart from the web engine: Lua links and their chunks,
// the pages `navigate` opens, and which pages count as the program's own (the "ui" folder).
#include "tests/gui/UIBrowserTestApp.h"
#include "tests/support/TemporaryWorkingDirectory.h"
#include <gui/UIBrowserLinks.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(UIBrowserLinks, ChunkIsTheLinkTextLessSchemeAndTrailingSlashes)
{
    struct Case {
        const char* address;
        bool isLink;
        std::string chunk;
    } cases[] = {
        { "vlnp://Camera:lookTo(\"Star.Sirius\")///", true, "Camera:lookTo(\"Star.Sirius\")" },
        { "vlnp://", true, "" },
        { "vlnp:////", true, "" },
        { "vlnp://x = 'a%20b#c:d' -- /x/", true, "x = 'a%20b#c:d' -- /x" },
        { "vlnp://print('\xe3\x81\x82\xc3\xa9')", true, "print('\x82\xa0?')" }, // hiragana a, e acute
        { "VLNP://print(1)", false, "" },
        { "vlnp:/print(1)", false, "" },
        { " vlnp://print(1)", false, "" },
    };
    for (const Case& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(isLuaLink(address), c.isLink) << c.address;
        if (c.isLink) {
            EXPECT_EQ(luaLinkChunk(address), c.chunk) << c.address;
        }
    }
}

TEST(UIBrowserLinks, NavigateOpensPathsBelowTheWorkingFolderAndWebAddressesAsTheyAre)
{
    kvtest::TemporaryWorkingDirectory dir;
    ASSERT_TRUE(dir.isValid());
    const QString here = QDir::currentPath();
    struct Case {
        const char* address;
        QUrl expected;
    } cases[] = {
        { "ui/index.html", QUrl::fromLocalFile(here + "/ui/index.html") },
        { "https://example.org/a b", QUrl("https://example.org/a b") },
        { "http://127.0.0.1:8080/", QUrl("http://127.0.0.1:8080/") },
        { "httpfoo/x", QUrl("httpfoo/x") },
        { "Https://example.org/", QUrl::fromLocalFile(here + "/Https://example.org/") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(navigationUrl(c.address).toString(), c.expected.toString()) << c.address;

    // What the user types or keeps as a favourite is read as a user means it: an existing file
    // below the working folder, else a web address.
    QDir().mkpath("ui");
    QFile page("ui/index.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    EXPECT_EQ(
        userInputUrl("ui/index.html").toString(), QUrl::fromLocalFile(here + "/ui/index.html").toString());
    EXPECT_EQ(userInputUrl("example.org").toString(), "http://example.org");
}

TEST(UIBrowserLinks, OnlyLocalFilesInTheUiFolderAreOurPages)
{
    kvtest::TemporaryWorkingDirectory dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath("ui/sub");
    QDir().mkpath("ui-other");
    for (const char* name : { "ui/index.html", "ui/sub/page.html", "ui-other/index.html", "outside.html" }) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(QDir::current().filePath("outside.html"), "ui/link.html"));
    const QString here = QDir::currentPath();
    struct Case {
        QUrl url;
        bool ours;
    } cases[] = {
        { QUrl::fromLocalFile(here + "/ui/index.html"), true },
        { QUrl::fromLocalFile(here + "/ui/sub/page.html"), true },
        { QUrl::fromLocalFile(here + "/ui/sub/../index.html"), true },
        { QUrl::fromLocalFile(here + "/ui/../outside.html"), false },
        { QUrl::fromLocalFile(here + "/ui/link.html"), false }, // a link out of the folder
        { QUrl::fromLocalFile(here + "/ui-other/index.html"), false },
        { QUrl::fromLocalFile(here + "/ui/missing.html"), false },
        { QUrl::fromLocalFile(here + "/ui"), false },
        { QUrl("http://127.0.0.1/ui/index.html"), false },
        { QUrl("file://remote.example/" + here + "/ui/index.html"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUiPage(c.url), c.ours) << c.url.toString().toStdString();
}

} // namespace
