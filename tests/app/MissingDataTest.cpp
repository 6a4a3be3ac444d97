// What the start-up could not load is said: every catalogue or definition file that is missing,
// empty or holds no usable record gives one console line naming the file and what the view lacks,
// and the same line reaches the splash screen.
#include <core/frame/ProcessState.h>
#include <core/host/DataNotices.h>
#include <core/host/ShellServices.h>
#include <deepsky/ConstellationSet.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/NgcCatalog.h>
#include <deepsky/OurGalaxyModel.h>
#include <deepsky/StarCatalog.h>
#include <foundation/FolderPath.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/SolarSystemModel.h>
#include <tests/support/TemporaryWorkingDirectory.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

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
    // The file as it is found: none at all, no byte, or a few bytes that hold no record (a short
    // binary record, a text line that is no record; a reader that finds a count beyond the end
    // says that instead).
    const struct {
        const char* bytes; // null: no file
        const char* why; // null: any reason
    } states[] = { { nullptr, "is missing" }, { "", "is empty" }, { "x\n", nullptr } };
    for (const Loader& loader : loaders()) {
        for (const auto& state : states) {
            kvtest::TemporaryWorkingDirectory dir;
            resetProcessState();
            solarSystemModel().system.reset();
            solarSystemModel().minorBodies.clear();
            solarSystemModel().comets.clear();
            SplashRecorder splash;
            installShellServices(&splash);
            if (state.bytes)
                std::ofstream(loader.file, std::ios::binary) << state.bytes;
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
