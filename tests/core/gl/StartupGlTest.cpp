// The start-up sequence: the stages run in order around the core's own steps, each message reaches
// the splash screen translated, the places file is chosen by what exists and the display language,
// and a failing Lua file is reported while the start-up goes on, in an empty folder too.
#include "tests/support/GlFixture.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/frame/Core.h>
#include <core/frame/ProcessState.h>
#include <core/host/Script.h>
#include <core/host/ShellServices.h>
#include <core/host/StartupScripts.h>
#include <core/host/StartupSteps.h>
#include <core/model/WindowGeometry.h>

#include <QDir>
#include <QFile>

#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Shell services that add each splash message to the journal as "splash <text>"; `journal` must be
// set before any progress message arrives, which SetUp does before installing the shell.
class SplashShell : public ShellServices {
public:
    Strings* journal = nullptr;
    void showProgress(const std::string& text) override { journal->push_back("splash " + text); }
};

// Creates the parent folders first so paths such as "data/places.dat" can be written into an empty
// temporary folder; a failed open ends the helper through ASSERT_TRUE without writing.
void writeFile(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class StartupTest : public kvtest::GlFixture {
public:
    // Process state and the script instance are reset before the shell and the Lua output callback
    // are installed, so each test's journal gets only its own splash and Lua messages.
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetProcessState();
        Script::shutdown();
        shell.journal = &journal;
        installShellServices(&shell);
        Script::instance()->setOutputCallback(
            [this](const std::string& text) { journal.push_back("lua " + text); });
    }
    void TearDown() override
    {
        resetProcessState();
        Script::shutdown();
        // The context is made current before the kept view state is released.
        makeCurrent();
        viewState.reset();
    }

    // The context is made current and the view state kept before `core.startup()` runs.
    void startup()
    {
        makeCurrent();
        viewState.emplace();
        core.startup();
    }
    // True when the Lua expression evaluates as true through `evalIf`.
    bool lua(const char* expression) { return Script::instance()->evalIf(expression); }
    // The journal entries that start with `prefix`.
    Strings only(const std::string& prefix) const
    {
        Strings out;
        // `rfind(prefix, 0) == 0` only matches when the entry begins with `prefix`.
        for (const std::string& entry : journal)
            if (entry.rfind(prefix, 0) == 0)
                out.push_back(entry);
        return out;
    }

    Strings journal;
    SplashShell shell;
    Core core;
    // The view's state the start-up sets, kept from the next tests.
    std::optional<kvtest::KeptGlState> viewState;
};

TEST_F(StartupTest, StagesRunInOrderAroundTheCoresOwnSteps)
{
    kvtest::TemporaryWorkingDirectory folder;
    // Makes a step that only records "step <name>", so the journal shows when the core ran it.
    const auto step = [this](const char* name) {
        return [this, name] { journal.push_back(std::string("step ") + name); };
    };
    addStartupStep(StartupStage::Scripts, "", step("network"));
    addStartupStep(StartupStage::Textures, "Creating textures of stars...", step("star texture"));
    // Creating the `vln` table here gives the core somewhere to put the scene units that the Lua
    // checks below read.
    addStartupStep(StartupStage::Containers, "", [this] {
        journal.push_back("step containers");
        Script::instance()->eval("vln = {}");
    });
    addStartupStep(StartupStage::DisplayLists, "", step("sprite lists"));
    addStartupStep(StartupStage::Media, "", step("media lists"));
    addStartupStep(StartupStage::LoadData, "Loading star data...", step("stars"));
    addStartupStep(StartupStage::Registries, "", step("targets"));
    addStartupStep(StartupStage::LoadData, "Loading comet data...", step("comets"));
    startup();

    // Keeps only step and splash entries; the expected order shows the two LoadData steps in the
    // order they were added, then the stages in turn, no splash for an empty message, and the
    // core's own "Making display lists..." and "Completed" messages in between.
    const Strings order = [&] {
        Strings out;
        for (const std::string& e : journal)
            if (e.rfind("step", 0) == 0 || e.rfind("splash", 0) == 0)
                out.push_back(e);
        return out;
    }();
    EXPECT_EQ(order,
        (Strings { "splash Loading star data...", "step stars", "splash Loading comet data...", "step comets",
            "step targets", "step media lists", "splash Making display lists...", "step sprite lists",
            "splash Creating textures of stars...", "step star texture", "splash Completed",
            "step containers", "step network" }));
    EXPECT_TRUE(lua("vln.UNIT_LY > 0.3066 and vln.UNIT_LY < 0.3067")) << "the scene units reach Lua";
    // A relative check: the ratio to 4.8481368e-06 must be within one part in a million of 1.
    EXPECT_TRUE(lua("math.abs(vln.UNIT_AU / 4.8481368e-06 - 1) < 1e-6"));
    // The empty folder has neither places file nor start-up script: both reported, start-up done.
    EXPECT_EQ(only("lua").size(), 2u);
    EXPECT_GT(windowGeometry().width, 0) << "the window geometry comes from the settings";
}

TEST_F(StartupTest, PlacesFileFollowsWhatExistsAndTheLanguage)
{
    struct Case {
        const char* what;
        std::vector<const char*> files;
        const char* language; // [System] Language
        const char* ran;
    };
    // Each case lists the files that exist, the language written to the settings, and the file
    // expected to be chosen.
    const Case cases[] = {
        { "places.dat when it exists", { "data/places.dat", "data/defaultplaces.dat" }, "English",
            "data/places.dat" },
        { "else the default places", { "data/defaultplaces.dat" }, "English", "data/defaultplaces.dat" },
        { "the Japanese places file", { "data/places.dat", "data/places_jp.dat" }, "Japanese",
            "data/places_jp.dat" },
        { "the Japanese default when there is no places file",
            { "data/defaultplaces.dat", "data/defaultplaces_jp.dat" }, "Japanese",
            "data/defaultplaces_jp.dat" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new temporary folder per case keeps one case's files from deciding the next.
        kvtest::TemporaryWorkingDirectory folder;
        writeFile("kivora.ini", (std::string("[System]\nLanguage=") + c.language + "\n").c_str());
        for (const char* file : c.files)
            writeFile(file, (std::string("placesRan = \"") + file + "\"").c_str());
        // The settings are read before `placesFilePath()` so the chosen file follows the case's
        // language.
        Core::readStartupSettings();
        EXPECT_EQ(placesFilePath(), c.ran);
        runPlacesFile();
        EXPECT_TRUE(lua((std::string("placesRan == \"") + c.ran + "\"").c_str()));
    }
}

TEST_F(StartupTest, ALuaErrorIsReportedAndTheStartUpGoesOn)
{
    kvtest::TemporaryWorkingDirectory folder;
    writeFile("data/places.dat", "Places:addPlace(");
    writeFile("scripts/init.lua", "initRan = true");
    addStartupStep(StartupStage::Containers, "", [] { Script::instance()->eval("vln = {}"); });
    startup();
    // The error, and the notice that the file did not load whole.
    const Strings errors = only("lua");
    // ASSERT stops before `errors[1]` is read when fewer than two messages arrived.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("places.dat"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("data/places.dat did not load whole (line 1: "), std::string::npos) << errors[1];
    // `initRan` is only set if the start-up script ran after the places file failed.
    EXPECT_TRUE(lua("initRan")) << "the start-up script still runs";
}

} // namespace
