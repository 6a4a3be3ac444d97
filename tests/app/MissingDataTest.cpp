// What the start-up could not load is said: every catalogue or definition file that is missing,
// empty or holds no usable record gives one console line naming the file and what the view lacks,
// and the same line reaches the splash screen.
#include <app/SceneAssembly.h>
#include <core/frame/Core.h>
#include <core/frame/ProcessState.h>
#include <core/host/DataNotices.h>
#include <core/host/Script.h>
#include <core/host/ShellServices.h>
#include <core/host/StartupSteps.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/NgcCatalog.h>
#include <deepsky/OurGalaxyModel.h>
#include <deepsky/StarCatalog.h>
#include <foundation/FolderPath.h>
#include <shell/AppStartup.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/SolarSystemModel.h>
#include <tests/support/TemporaryWorkingDirectory.h>
#include <tests/support/WidgetTestApp.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

class SplashRecorder : public ShellServices {
public:
    void showDataNotice(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

FolderPath here()
{
    FolderPath folder;
    folder.set(".");
    return folder;
}

struct Loader {
    const char* file; // in the working folder, as the reader names it
    std::function<void()> load;
    const char* lack;
};

std::vector<Loader> loaders()
{
    return {
        { "hip.dat", [] { StarCatalog().load("hip.dat"); }, "the sky has no stars" },
        { "star_names.dat", [] { StarCatalog().loadNames("star_names.dat"); }, "the stars have no names" },
        { "exoplanets_list.dat", [] { StarCatalog().loadExoplanetHosts("exoplanets_list.dat"); },
            "no star is marked as an exoplanet host" },
        { "mp.dat", [] { solarSystemModel().minorBodies.loadBinary("mp.dat", false); },
            "the Solar System has no asteroids" },
        { "TNO.dat", [] { solarSystemModel().minorBodies.loadBinary("TNO.dat", true); },
            "the Solar System has no trans-Neptunian objects" },
        { "comets.dat", [] { solarSystemModel().comets.loadTable("comets.dat"); },
            "the Solar System has no comets" },
        { "ssystem.dat", [] { solarSystemModel().system.load("ssystem.dat"); },
            "the view has no Sun, no planets and no ground to stand on" },
        { "NBG.dat", [] { GalaxyCatalog().loadNearbyFiles("NBG.dat", "nearby_galaxy_names.dat"); },
            "the sky has no nearby galaxies" },
        { "./SDSS_GAL.dat", [] { GalaxyCatalog().loadSdssGalaxies(here()); },
            "the sky has no distant galaxies" },
        { "./SDSS_QSO.dat", [] { GalaxyCatalog().loadSdssQuasars(here()); }, "the sky has no quasars" },
        // The start-up reads both survey files on worker threads from main on: what was read
        // there says the same.
        { "./SDSS_GAL.dat",
            [] {
                GalaxyCatalog catalog;
                catalog.prefetchSurveys(here());
                catalog.loadSdssGalaxies(here());
            },
            "the sky has no distant galaxies" },
        { "./SDSS_QSO.dat",
            [] {
                GalaxyCatalog catalog;
                catalog.prefetchSurveys(here());
                catalog.loadSdssQuasars(here());
            },
            "the sky has no quasars" },
        { "globular_cluster.dat", [] { GlobularClusterSet().loadFile("globular_cluster.dat"); },
            "the sky has no globular clusters" },
        { "GC_model.dat", [] { ClusterModel().loadFile("GC_model.dat", 1.0f, DeepSkyModel().glare); },
            "the globular cluster M13 has no stars of its own" },
        { "ourgalaxy_model.dat", [] { OurGalaxyModel().loadFile("ourgalaxy_model.dat"); },
            "the Galaxy is drawn without its maps and stars" },
        { "ngc.dat", [] { NgcCatalog().load("ngc.dat"); }, "the sky has no NGC/IC objects" },
        { "constellation_HIP.dat",
            [] {
                StarCatalog stars;
                ConstellationSet(stars).loadFile("constellation_HIP.dat");
            },
            "the sky has no constellations" },
    };
}

} // namespace

TEST(MissingData, EachFileSaysWhatTheViewLacks)
{
    // The file as it is found: none at all, no byte, a few bytes that hold no record (a short
    // binary record, a text line that is no record; a reader that finds a count beyond the end
    // says that instead), or a FIFO in its place, which no reader opens (it would wait for a
    // writer that never comes).
    const char* const fifo = "FIFO";
    const struct {
        const char* bytes; // null: no file
        const char* why; // null: any reason
    } states[] = { { nullptr, "is missing" }, { "", "is empty" }, { "x\n", nullptr },
        { fifo, "is not a regular file" } };
    for (const Loader& loader : loaders()) {
        for (const auto& state : states) {
            kvtest::TemporaryWorkingDirectory dir;
            resetProcessState();
            solarSystemModel().system.reset();
            solarSystemModel().minorBodies.clear();
            solarSystemModel().comets.clear();
            SplashRecorder splash;
            installShellServices(&splash);
            if (state.bytes == fifo) {
                ASSERT_EQ(::mkfifo(loader.file, 0600), 0);
            } else if (state.bytes) {
                std::ofstream(loader.file, std::ios::binary) << state.bytes;
            }
            testing::internal::CaptureStderr();
            loader.load();
            const std::string console = testing::internal::GetCapturedStderr();
            const std::string head = std::string(loader.file) + " ";
            const std::string tail = std::string(": ") + loader.lack;
            SCOPED_TRACE(head + (state.why ? state.why : "(junk)") + tail);
            ASSERT_EQ(dataNotices().size(), 1u);
            const std::string& line = dataNotices().front();
            EXPECT_EQ(line.rfind(head, 0), 0u) << line;
            EXPECT_TRUE(line.ends_with(tail)) << line;
            if (state.why)
                EXPECT_EQ(line, head + state.why + tail);
            else
                EXPECT_TRUE(line.find("holds no usable record") != std::string::npos
                    || line.find("is malformed") != std::string::npos)
                    << line;
            EXPECT_EQ(splash.lines, std::vector<std::string> { line });
            EXPECT_NE(console.find(line + "\n"), std::string::npos) << console;
            installShellServices(nullptr);
        }
    }
    solarSystemModel().system.reset();
    solarSystemModel().minorBodies.clear();
    solarSystemModel().comets.clear();
    resetProcessState();
}

// The start-up as the program runs it, up to its catalogues, with runtime/'s files but a FIFO in
// place of the NGC/IC file and of the settings file: it goes on (opening either would wait for a
// writer for good), says the data notice of the one and the console line of the other, and loads
// the catalogues around them.
TEST(MissingData, TheStartupGoesOnPastFifosInPlaceOfItsFiles)
{
    QApplication* app = kvtest::widgetApplication();
    ASSERT_NE(app, nullptr);
    kvtest::TemporaryWorkingDirectory dir;
    const QDir runtime(QStringLiteral(KIVORA_RUNTIME_DIR));
    for (const QString& entry : runtime.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != QLatin1String("data") && !entry.endsWith(QLatin1String(".ini"))) {
            ASSERT_TRUE(QFile::link(runtime.filePath(entry), entry));
        }
    }
    ASSERT_TRUE(QDir().mkdir("data"));
    const QDir data(runtime.filePath("data"));
    for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != QLatin1String("ngc.dat")) {
            ASSERT_TRUE(QFile::link(data.filePath(entry), "data/" + entry));
        }
    }
    ASSERT_EQ(::mkfifo("data/ngc.dat", 0600), 0);
    ASSERT_EQ(::mkfifo("kivora.ini", 0600), 0);
    resetProcessState();
    SplashRecorder splash;
    installShellServices(&splash);

    testing::internal::CaptureStderr();
    startEarlyReads();
    EXPECT_EQ(setUpApplication(*app, "en_US"), "_us") << "the language of the system";
    assembleProgram();
    Core::readStartupSettings();
    runStartupSteps(StartupStage::LoadData);
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_EQ(dataNotices(),
        std::vector<std::string> { "./data/ngc.dat is not a regular file: the sky has no NGC/IC objects" });
    EXPECT_NE(
        console.find("kivora.ini is not a regular file; every setting takes its default"), std::string::npos)
        << console;
    EXPECT_GT(deepSkyModel().stars.count(), 0);
    EXPECT_GT(deepSkyModel().constellations.count(), 0) << "read right after the NGC/IC objects";

    disassembleProgram();
    clearStartupSteps();
    installShellServices(nullptr);
    Script::shutdown();
    resetProcessState();
}

// A file with a usable record says nothing.
TEST(MissingData, AUsableFileIsQuiet)
{
    kvtest::TemporaryWorkingDirectory dir;
    resetProcessState();
    solarSystemModel().comets.clear();
    // The name after "/" up to column 38, q e i w node from column 48, the perihelion date in
    // columns 100-107 and its day fraction from column 108.
    std::string line(112, ' ');
    const auto put
        = [&](std::size_t column, const std::string& text) { line.replace(column, text.size(), text); };
    put(4, "C/2020 F3");
    put(48, "0.294 0.999 128.9 37.3 61.0");
    put(100, "20200703.68");
    std::ofstream("comets.dat") << line << "\n";
    solarSystemModel().comets.loadTable("comets.dat");
    EXPECT_EQ(solarSystemModel().comets.count(), 1);
    EXPECT_TRUE(dataNotices().empty());
    solarSystemModel().comets.clear();
}
