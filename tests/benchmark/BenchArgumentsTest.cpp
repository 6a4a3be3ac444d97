// The benchmark's command line: help, the options with their values, view names, and errors that
// name what is wrong (an unknown option or view, a missing or malformed value); the usage lists every
// option and view, and its command line is the one the README's Benchmark section shows.
#include <benchmark/BenchArguments.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<BenchViewName> kViews = { { "space-start", "the start-up scene" },
    { "earth-places", "the Earth with its place names" }, { "night-sky", "the home sky at night" } };

// The bracketed parts of a command line ("[--frames N]", "[VIEW ...]"), in order.
std::vector<std::string> bracketed(const std::string& line)
{
    std::vector<std::string> parts;
    const std::regex part(R"(\[[^\]]*\])");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), part); it != std::sregex_iterator(); ++it)
        parts.push_back(it->str());
    return parts;
}

} // namespace

TEST(BenchArguments, CommandLines)
{
    using Action = BenchCommand::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        const char* named; // with an error: the argument it names
    };
    const Case cases[] = {
        { {}, Action::Run, nullptr },
        { { "--help" }, Action::Help, nullptr },
        { { "-h" }, Action::Help, nullptr },
        { { "night-sky", "--help" }, Action::Help, nullptr },
        { { "nosuchview" }, Action::Error, "\"nosuchview\"" },
        { { "space-start", "Space-start" }, Action::Error, "\"Space-start\"" },
        { { "--frobnicate" }, Action::Error, "\"--frobnicate\"" },
        { { "-help" }, Action::Error, "\"-help\"" },
        { { "--frames=5" }, Action::Error, "\"--frames=5\"" },
        { { "night-sky", "--frames" }, Action::Error, "--frames" },
        { { "--shot" }, Action::Error, "--shot" },
        { { "--frames", "0" }, Action::Error, "\"0\"" },
        { { "--frames", "12x" }, Action::Error, "\"12x\"" },
        { { "--warmup", "-1" }, Action::Error, "\"-1\"" },
        { { "--warmup", "0", "--frames", "1" }, Action::Run, nullptr },
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments)
            line += " " + a;
        SCOPED_TRACE("kivoraBench" + line);
        const BenchCommand command = parseBenchArguments(c.arguments, kViews);
        EXPECT_EQ(command.action, c.action) << command.error;
        if (c.named) {
            EXPECT_NE(command.error.find(c.named), std::string::npos) << command.error;
        }
    }
    // Every option and the views named, in the order given.
    const BenchCommand all
        = parseBenchArguments({ "--frames", "5", "--warmup", "0", "--shot", "shots", "night-sky",
                                  "--memory-map", "--textures", "--heap", "--outline-glyphs", "space-start" },
            kViews);
    ASSERT_EQ(all.action, Action::Run) << all.error;
    const BenchOptions& o = all.options;
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.warmup, 0);
    EXPECT_EQ(o.shotFolder, "shots");
    EXPECT_TRUE(o.memoryMap && o.textureList && o.heapUse && o.outlineGlyphs);
    EXPECT_EQ(o.views, (std::vector<std::string> { "night-sky", "space-start" }));
    const BenchOptions defaults = parseBenchArguments({}, kViews).options;
    EXPECT_EQ(defaults.frames, 120);
    EXPECT_EQ(defaults.warmup, 20);
    EXPECT_TRUE(defaults.shotFolder.empty() && defaults.views.empty());
    EXPECT_FALSE(defaults.memoryMap || defaults.textureList || defaults.heapUse || defaults.outlineGlyphs);
}

// The usage and the error text list every view; the usage explains every option of its command line,
// and that command line is the README's.
TEST(BenchArguments, UsageListsEveryOptionAndViewAsTheReadmeDoes)
{
    const std::string usage = benchUsage(kViews);
    const std::string error = benchErrorText("unknown view \"x\"", kViews);
    EXPECT_EQ(error.rfind("kivoraBench: unknown view \"x\"\n", 0), 0u) << error;
    for (const BenchViewName& v : kViews) {
        // "  <name>", blanks, then the description to the end of its line.
        const std::size_t line = usage.find("\n  " + v.name + " ");
        ASSERT_NE(line, std::string::npos) << v.name;
        const std::size_t lineEnd = usage.find('\n', line + 1);
        const std::string rest = usage.substr(line + 3 + v.name.size(), lineEnd - line - 3 - v.name.size());
        EXPECT_EQ(rest.substr(rest.find_first_not_of(' ')), v.description);
        EXPECT_NE(error.find(" " + v.name), std::string::npos) << v.name;
    }
    // The command line: the usage's first lines, up to the one that ends in "[VIEW ...]".
    const std::size_t end = usage.find("[VIEW ...]");
    ASSERT_NE(end, std::string::npos);
    const std::vector<std::string> options = bracketed(usage.substr(0, end + 10));
    ASSERT_GE(options.size(), 2u);
    for (const std::string& option : options) {
        if (option == "[VIEW ...]")
            continue;
        const std::string name = option.substr(1, option.find_first_of(" ]") - 1);
        EXPECT_NE(usage.find("\n  " + name), std::string::npos) << name << " is explained";
    }
    EXPECT_NE(usage.find("\n  -h, --help"), std::string::npos);

    std::ifstream readme(KIVORA_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "README.md";
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const std::size_t section = all.find("### Benchmark");
    ASSERT_NE(section, std::string::npos);
    const std::size_t command = all.find("kivoraBench [", section);
    ASSERT_NE(command, std::string::npos);
    EXPECT_EQ(bracketed(all.substr(command, all.find('\n', command) - command)), options)
        << "the README's command line";
}
