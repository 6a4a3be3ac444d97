// Checks of the committed start-up script scripts/init.lua, the sample tour and the links of the
// UI pages (ui/*.html) against a stand-in of the scripting interface (lua/vln_stub.lua), which
// knows every container, class, property, method and constant by its Lua name and fails on any
// other. The scripts run in a Lua state with the libraries the program opens (no io, os or
// package).

#include "SkyDataFiles.h"

#include <foundation/Cp932.h>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <regex>

namespace {

const std::string kRuntime = KIVORA_RUNTIME_DIR;
const std::string kStub = std::string(KIVORA_SOURCE_DIR) + "/tests/data/lua/vln_stub.lua";

struct Recorded {
    std::string where, text;
};

class StubInterface {
public:
    explicit StubInterface(const std::string& language)
        : L(luaL_newstate())
    {
        for (lua_CFunction open :
            { luaopen_base, luaopen_table, luaopen_string, luaopen_math, luaopen_debug }) {
            lua_pushcfunction(L, open);
            lua_call(L, 0, 0);
        }
        if (luaL_dofile(L, kStub.c_str()) != 0)
            throw std::runtime_error(lua_tostring(L, -1));
        lua_setglobal(L, "__stub");
        // The media lists' lengths, as the program reads them at start-up; the charts and title
        // kinds are fixed.
        std::string counts = "__stub.counts = { Charts = 3, Titles = 4";
        for (const auto& [list, file] :
            { std::pair { "Images", "images.dat" }, { "Movies", "movies.dat" }, { "Audio", "audio.dat" } })
            counts += std::string(", ") + list + " = "
                + std::to_string(skydata::readLines(kRuntime + "/media/" + file).size());
        EXPECT_EQ(run(counts + " }"), "");
        EXPECT_EQ(run("__stub.install('" + language + "')"), "");
    }
    ~StubInterface() { lua_close(L); }

    // Runs a chunk; the error text, or "" on success.
    std::string run(const std::string& chunk, const std::string& name = "chunk")
    {
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), name.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return error;
        }
        return "";
    }

    std::string runFile(const std::string& path)
    {
        if (luaL_dofile(L, path.c_str()) != 0) {
            std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return error;
        }
        return "";
    }

    // Entries of __stub.<list>: tables {where, text} or plain strings.
    std::vector<Recorded> list(const char* name)
    {
        std::vector<Recorded> out;
        lua_getglobal(L, "__stub");
        lua_getfield(L, -1, name);
        const int n = int(lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_istable(L, -1)) {
                lua_getfield(L, -1, "where");
                lua_getfield(L, -2, "text");
                out.push_back({ lua_tostring(L, -2), lua_tostring(L, -1) });
                lua_pop(L, 2);
            } else {
                out.push_back({ "", lua_tostring(L, -1) });
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 2);
        return out;
    }

    // Every recorded command and check expression must compile and run against the stand-in.
    void expectRecordedChunksRun()
    {
        for (const auto& c : list("commands"))
            EXPECT_EQ(run(c.text, c.where), "") << c.where << ": " << c.text;
        for (const auto& c : list("checks"))
            EXPECT_EQ(run("__g_bResult = " + c.text, c.where), "") << c.where << ": check " << c.text;
    }

private:
    lua_State* L;
};

std::string readFile(const std::string& path)
{
    const auto bytes = skydata::readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(StartupScript, ScriptsArePlainAsciiAndCompile)
{
    for (const char* name : { "scripts/init.lua", "scripts/tour.lua" }) {
        SCOPED_TRACE(name);
        const std::string text = readFile(kRuntime + "/" + name);
        for (unsigned char c : text)
            ASSERT_LT(c, 0x80) << "Japanese goes in as CP932 decimal escapes";
        lua_State* L = luaL_newstate();
        EXPECT_EQ(luaL_loadbuffer(L, text.data(), text.size(), name), 0) << lua_tostring(L, -1);
        lua_close(L);
    }
}

TEST(StartupScript, BuildsMenusBindingsAndOnScreenMenuInBothLanguages)
{
    std::vector<std::string> englishTitles;
    for (const std::string language : { "", "_jp" }) {
        SCOPED_TRACE("vln.LANGUAGE = '" + language + "'");
        StubInterface lua(language);
        ASSERT_EQ(lua.runFile(kRuntime + "/scripts/init.lua"), "");
        for (const auto& key : lua.list("badKeys"))
            ADD_FAILURE() << "no binding table accepts the key text '" << key.text << "'";
        const auto commands = lua.list("commands");
        EXPECT_GT(commands.size(), 150u);
        int bindings = 0, screen = 0;
        for (const auto& c : commands) {
            bindings += c.where.rfind("binding", 0) == 0;
            screen += c.where == "on-screen menu";
        }
        EXPECT_GE(bindings, 20) << "keys for navigation, time and help";
        EXPECT_GE(screen, 10) << "on-screen menu entries";
        EXPECT_GT(lua.list("checks").size(), 50u);
        lua.expectRecordedChunksRun();

        const auto titles = lua.list("titles");
        int japanese = 0;
        for (const auto& t : titles) {
            const std::string utf8 = cp932ToUtf8(t.text);
            EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "not CP932: " << t.text;
            japanese += std::any_of(t.text.begin(), t.text.end(), [](char c) { return c & 0x80; });
        }
        if (language.empty()) {
            EXPECT_EQ(japanese, 0);
            for (const auto& t : titles)
                englishTitles.push_back(t.text);
        } else {
            ASSERT_EQ(titles.size(), englishTitles.size()) << "the same entries in both languages";
            EXPECT_GT(japanese, int(titles.size()) * 9 / 10);
        }
    }
}

TEST(StartupScript, SampleTourRunsAgainstTheInterface)
{
    StubInterface lua("");
    EXPECT_EQ(lua.runFile(kRuntime + "/scripts/tour.lua"), "");
}

TEST(StartupScript, UiPageLinksAreLuaChunksThatRun)
{
    // A link's text after "vlnp://", less trailing slashes, runs as Lua exactly as written: the
    // browser unescapes nothing, so the chunks use single quotes and no blanks.
    static const std::regex link(R"re(href="vlnp://([^"]*)")re");
    ASSERT_TRUE(std::filesystem::is_regular_file(kRuntime + "/ui/index.html"))
        << "the UI browser's home page";
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRuntime + "/ui")) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string html = readFile(entry.path().string());
        StubInterface lua("");
        int links = 0;
        for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
            std::string chunk = (*it)[1];
            while (!chunk.empty() && chunk.back() == '/')
                chunk.pop_back();
            ++links;
            EXPECT_EQ(chunk.find_first_of(" \t%"), std::string::npos) << chunk;
            EXPECT_EQ(lua.run(chunk, "link"), "") << chunk;
        }
        EXPECT_GE(links, 4);
    }
    EXPECT_GE(pages, 8) << "English and Japanese pages";
}
