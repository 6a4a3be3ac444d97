// Whole-folder checks of the committed data: every file under runtime/ is credited in
// runtime/CREDITS.md, and every icon of the compiled-in resources exists and loads.

#include "SkyDataFiles.h"

#include <foundation/Image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Root of the runtime folder, set by the build. Every path below is taken relative to it.
const std::string kRuntime = KIVORA_RUNTIME_DIR;

// Files the program or the build writes into its working folder (see .gitignore).
bool writtenByTheProgramOrTheBuild(const std::string& p)
{
    // The pattern is anchored at both ends and matched against the relative path with '/'
    // separators. So fonts/.* covers the whole fonts tree, while state/[^/]*\.lua only matches
    // files directly in state/.
    static const std::regex written(
        R"(^(fonts/.*|cubic_movie/.*|favorites\.xml(\.bak)?|kivora(_[^/]*)?\.ini|)"
        R"(ruriziVoda\.ini|capture\.png|captured\.png|path\.dat|scripts/option\.lua|)"
        R"(state/[^/]*\.lua|data/places[^/]*\.dat|translations/[^/]*\.qm)$)");
    // A .gitignore file is skipped in any folder.
    return std::regex_match(p, written) || fs::path(p).filename() == ".gitignore";
}

} // namespace

TEST(RuntimeCoverage, EveryFileIsCredited)
{
    std::string credits;
    for (const auto& line : skydata::readLines(kRuntime + "/CREDITS.md"))
        credits += line + "\n";
    // Code spans name files (`data/hip.dat`), folders (`media/`) and patterns (`data/*.cab`).
    std::vector<std::string> spans;
    static const std::regex span("`([^`]+)`");
    for (std::sregex_iterator it(credits.begin(), credits.end(), span), end; it != end; ++it)
        spans.push_back((*it)[1]);
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRuntime)) {
        if (!entry.is_regular_file())
            continue;
        // generic_string gives '/' separators on every platform, the form that the credit spans
        // and the regex use.
        const std::string p = fs::relative(entry.path(), kRuntime).generic_string();
        if (p == "CREDITS.md" || writtenByTheProgramOrTheBuild(p))
            continue;
        ++checked;
        bool credited = false;
        for (const auto& s : spans) {
            // A span ending in '/' credits everything below that folder, so media/ covers
            // media/a/b.png.
            if (s == p || (s.back() == '/' && p.rfind(s, 0) == 0))
                credited = true;
            else if (s.find('*') != std::string::npos) {
                std::string re;
                for (char c : s)
                    re += c == '*' ? std::string("[^/]*")
                                   : (std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c)
                                                                                  : std::string("\\") + c);
                credited = credited || std::regex_match(p, std::regex(re));
            }
        }
        // The texture tables name the body maps by their file names.
        if (!credited && p.rfind("textures/", 0) == 0) {
            const std::string name = fs::path(p).filename().string();
            for (size_t at = credits.find(name); at != std::string::npos; at = credits.find(name, at + 1)) {
                auto wordChar = [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '.'
                        || c == '-';
                };
                // Word characters include '_', '/', '.' and '-', so moon.jpg does not count when
                // it appears only inside new_moon.jpg or moon.jpg.bak.
                const bool startOk = at == 0 || !wordChar(credits[at - 1]);
                const bool endOk = at + name.size() >= credits.size() || !wordChar(credits[at + name.size()]);
                credited = credited || (startOk && endOk);
            }
        }
        EXPECT_TRUE(credited) << p << " is not named in CREDITS.md";
    }
    // A lower bound on the count keeps a wrong or empty runtime folder from passing with nothing
    // checked.
    EXPECT_GT(checked, 200);
}

TEST(RuntimeCoverage, EveryResourceIconExistsAndLoads)
{
    const std::string res = std::string(KIVORA_SOURCE_DIR) + "/res/";
    std::set<std::string> listed;
    static const std::regex file("<file>([^<]+)</file>");
    for (const auto& line : skydata::readLines(res + "resources.qrc")) {
        std::smatch m;
        if (std::regex_search(line, m, file))
            listed.insert(m[1]);
    }
    // The icons the tool windows name (":/kivoraQt/res/<name>.png").
    for (const char* name :
        { "filenew", "fileopen", "filesave", "editundo", "editredo", "editcut", "editcopy", "editpaste",
            "storestate", "storecamera", "toolsplay", "toolsrec", "browser_prev", "browser_forward",
            "browser_stop", "browser_reload", "browser_home", "folderopen", "folderclose", "favorite" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.count(std::string(name) + ".png")) << "not in resources.qrc";
    }
    for (const auto& name : listed) {
        SCOPED_TRACE(name);
        Image image;
        ASSERT_TRUE(image.load(res + name));
        // Splash and application-icon pictures are exempt from the 16 x 16 four-channel size of
        // the tool icons.
        if (name.find("splash") == std::string::npos && name.find("rurizivoda_icon") == std::string::npos) {
            EXPECT_EQ(image.width(), 16);
            EXPECT_EQ(image.height(), 16);
            EXPECT_EQ(image.channels(), 4);
        }
    }
}
