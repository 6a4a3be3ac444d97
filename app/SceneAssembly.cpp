#include <app/SceneAssembly.h>

#include <app/SpaceDrawers.h>
#include <core/frame/FrameRate.h>
#include <core/frame/ProcessState.h>
#include <core/host/SceneStateFiles.h>
#include <core/host/ShellServices.h>
#include <core/host/StartupSteps.h>
#include <core/host/TranslatedText.h>
#include <core/media/MediaPlayer.h>
#include <core/model/DataFolders.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneServices.h>
#include <core/model/Settings.h>
#include <core/model/SyncSender.h>
#include <core/overlays/Charts.h>
#include <core/overlays/InfoOverlays.h>
#include <core/overlays/ScreenButtons.h>
#include <core/overlays/ScreenMenu.h>
#include <core/overlays/ScreenOverlays.h>
#include <core/overlays/Subtitles.h>
#include <core/overlays/Titles.h>
#include <core/recorder/PathDrawing.h>
#include <core/recorder/PathMovie.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/NameLabels.h>
#include <core/registries/NavigationCommands.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/DrawPasses.h>
#include <core/scene/DistanceScales.h>
#include <core/scene/SpaceScene.h>
#include <core/sync/NetSync.h>
#include <deepsky/ConstellationServices.h>
#include <deepsky/DarkMatterHalos.h>
#include <deepsky/DeepSkyDrawers.h>
#include <deepsky/DeepSkyLookups.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/OurGalaxyModel.h>
#include <deepsky/StarCatalog.h>
#include <deepsky/StarCatalogServices.h>
#include <foundation/AviWriter.h>
#include <foundation/LocalizedFiles.h>
#include <foundation/MediaModule.h>
#include <foundation/Units.h>
#include <foundation/gl/TextureCache.h>
#include <foundation/qt/CompressorDialog.h>
#include <gui/DesktopToolWindows.h>
#include <scripting/Places.h>
#include <scripting/ScriptingStartup.h>
#include <scripting/StateManager.h>
#include <scripting/widgets/WidgetBindings.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/ToolWindows.h>
#include <solarsystem/AtmosphereScattering.h>
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/ChartBodies.h>
#include <solarsystem/CoreSolarSystemLinks.h>
#include <solarsystem/PlaceLookups.h>
#include <solarsystem/SmallBodyLookups.h>
#include <solarsystem/SolarSystemDrawers.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/SolarSystemServices.h>

#include <future>
#include <memory>
#include <string>

namespace {

DesktopToolWindowFactory& toolWindows()
{
    static DesktopToolWindowFactory factory;
    return factory;
}

// --- The Solar System: its model, the drawers over it, and its links and chart bodies for the core ---
SolarSystemModel& solarSystemOfProgram()
{
    static SolarSystemModel model;
    return model;
}

SolarSystemDrawers& solarSystemDrawers()
{
    static SolarSystemDrawers drawers(solarSystemOfProgram());
    return drawers;
}

SolarSystemLinks& solarSystemCoreLinks()
{
    static const std::unique_ptr<SolarSystemLinks> links = makeCoreSolarSystemLinks(solarSystemOfProgram());
    return *links;
}

SolarSystemChartBodies& solarSystemChartBodies()
{
    static SolarSystemChartBodies bodies(solarSystemOfProgram(), solarSystemDrawers().bodies);
    return bodies;
}

// The deep-sky model (deepsky/DeepSkyModel.h): made on first use, since main's early reads fill it
// before the program is assembled; assembleProgram hands it to the services, look-ups and drawers
// and installs it for the Lua containers and the target browser.
DeepSkyModel& deepSky()
{
    static DeepSkyModel model;
    return model;
}

// Its drawers, registered by registerSpaceDrawers.
DeepSkyDrawers& deepSkyDrawers()
{
    static DeepSkyDrawers drawers(deepSky());
    return drawers;
}

// The progress messages the catalogues show themselves.
void showMessage(const char* source)
{
    showStartupMessage(source);
}

FolderPath dataFolderPath()
{
    return dataFolder(DataFolder::Data);
}

// The three Other targets of the Solar System and the Galaxy.
void addOtherTargets()
{
    TargetRegistry& targets = TargetRegistry::instance();
    targets.addOther("SolarSystem", translatedText("Labels", "Solar System"), 0.00075f, {});
    // 8000 pc along the first axis of the galactic frame: the direction of the galactic centre.
    const Vector3d centre = GAL_TO_ECL * Vector3d(8000.0, 0.0, 0.0);
    targets.addOther("OurGalaxyCenter", translatedText("Labels", "Galactic Center"), 100000.0f, centre);
    targets.addOther("OurGalaxy", translatedText("Labels", "Complete View of Our Galaxy"), 262000.0f, {});
}

// The series ephemeris, read on a worker thread from main on (it depends on nothing the other
// steps make); its own step waits for it and hands it to the solar system, or reads the file itself
// when the settings moved the data folder after the read began.
struct SeriesRead {
    std::string path;
    SeriesEphemeris series;
    bool loaded = false;
};
std::future<SeriesRead>& seriesRead()
{
    static std::future<SeriesRead> read;
    return read;
}

// The star file and the series ephemeris, read on worker threads; a read already under way is not
// started again.
void startCatalogueReads()
{
    prefetchStarCatalog(deepSky().stars);
    if (!seriesRead().valid())
        seriesRead() = std::async(std::launch::async, [path = dataFolderPath().makePath("cf96.dat")] {
            SeriesRead read;
            read.path = path;
            read.loaded = read.series.load(path);
            return read;
        });
}

// The model of the Galaxy, the star model of M13 and the survey galaxies and quasars are drawn only
// in free flight (the space passes), and the start-up scene stands on the Earth: they load once the
// first frame is drawn (the surveys read on worker threads meanwhile), or when a frame in free
// flight or the object counts come first, before those (a drawer ahead of the far pass loads them).
class SpaceData : public Drawer {
public:
    // At each start-up, before its first frame.
    void arm() { m_pending = true; }
    void load()
    {
        if (!m_pending)
            return;
        m_pending = false;
        DeepSkyModel& sky = deepSky();
        GalaxyCatalog& galaxies = sky.galaxies;
        galaxies.prefetchSurveys(dataFolderPath());
        sky.ourGalaxy.load(dataFolderPath());
        sky.clusterModel.load(dataFolderPath(), sky.clusters, sky.glare);
        galaxies.loadSdssGalaxies(dataFolderPath());
        galaxies.loadSdssQuasars(dataFolderPath());
        // Without the view's context the next frame makes the buffers.
        if (shellServices().isContextCurrent())
            deepSkyDrawers().galaxies.uploadSurveys(galaxies);
    }
    void draw(const RenderContext&) override
    {
        load();
        deepSkyDrawers().galaxies.uploadSurveys(deepSky().galaxies);
    }
    std::string name() const override { return "the space catalogues' load"; }

private:
    bool m_pending = false;
};
SpaceData& spaceData()
{
    static SpaceData data;
    return data;
}

// The catalogues and models, in the order of the start-up, each after its progress message.
void addLoadSteps()
{
    constexpr StartupStage load = StartupStage::LoadData;
    addStartupStep(load, "", [] {
        // The Milky Way picture is read on the texture worker while the catalogues load; its
        // texture is made from it at the textures stage.
        TextureCache::instance().prefetch(dataFolder(DataFolder::Textures),
            milkyWayPictureName(displayOptions().milkyWayType), settings().performance.textureReduction);
        // The star file and the series ephemeris are read on worker threads meanwhile too (if
        // main has not started them already); their steps take what was read.
        startCatalogueReads();
        deepSky().galaxies.setDistantGalaxyThinning(settings().performance.distantGalaxyThinning);
        solarSystemOfProgram().places.setLabelSize(settings().color.locationName);
        addOtherTargets();
    });
    // "Loading star data...", "Loading star name data...", "Loading exoplanet data...".
    addStartupStep(load, "", [] { sceneServices().stars->loadCatalog(showMessage); });
    addStartupStep(load, "Loading asteroid data...",
        [] { solarSystemOfProgram().minorBodies.loadBinary(dataFolderPath().makePath("mp.dat"), false); });
    addStartupStep(load, "Loading TNO data...", [] {
        MinorBodyCatalog& bodies = solarSystemOfProgram().minorBodies;
        bodies.loadBinary(dataFolderPath().makePath("TNO.dat"), true);
        bodies.loadFolder(dataFolderPath().dir + "orbits/asteroids/");
    });
    addStartupStep(load, "Loading comet data...", [] { solarSystemOfProgram().comets.loadDefault(); });
    addStartupStep(load, "Loading solar system data...", [] {
        solarSystemOfProgram().system.load(localizedFileName("./data/ssystem.dat"));
        installSolarSystemServices(solarSystemOfProgram());
        installBodyLookups(solarSystemOfProgram(), solarSystemDrawers());
    });
    // The orbit lines of the planets and satellites; the distance scales with their circles.
    addStartupStep(load, "Registering the solar system objects...", [] {
        OrbitLineList& orbitLines = solarSystemOfProgram().orbitLines;
        orbitLines.registerPlanetOrbits();
        orbitLines.registerSatelliteOrbits();
        registerScales();
        orbitLines.registerScaleOrbits();
    });
    addStartupStep(load, "Loading nearby galaxy data...", [] {
        deepSky().galaxies.loadNearby();
        installGalaxyLookup(deepSky().galaxies);
    });
    addStartupStep(load, "Loading globular cluster data...", [] {
        deepSky().clusters.load(dataFolderPath());
        installGlobularClusterLookup(deepSky().clusters);
    });
    // The survey galaxies and quasars, the model of the Galaxy and the star model of M13: after the
    // first frame (SpaceData), read there once.
    drawPasses().add(DrawPass::SpaceFar, &spaceData());
    addStartupStep(load, "", [] { spaceData().arm(); });
    addStartupStep(StartupStage::FirstFrame, "", [] { spaceData().load(); });
    // "Loading NGC data...", then "Loading constellation data..." and "Loading constellation
    // illustration...".
    addStartupStep(load, "", [] {
        if (sceneServices().ngc)
            sceneServices().ngc->loadCatalog(showMessage);
        if (sceneServices().constellations)
            sceneServices().constellations->loadCatalog(showMessage);
    });
    addStartupStep(load, "Initializing Oort cloud...", [] { solarSystemOfProgram().oortCloud.generate(); });
    addStartupStep(load, "Initializing globular cluster...", [] {
        deepSky().clusters.initPoints();
        initHalos(deepSky().halos);
    });
    addStartupStep(load, "Loading CF96 catalogue...", [] {
        const std::string path = dataFolderPath().makePath("cf96.dat");
        SolarSystem& system = solarSystemOfProgram().system;
        if (!seriesRead().valid()) {
            system.loadSeriesEphemeris(path);
            return;
        }
        SeriesRead read = seriesRead().get();
        if (read.path != path) {
            system.loadSeriesEphemeris(path);
            return;
        }
        system.takeSeriesEphemeris(std::move(read.series), read.loaded, path);
    });
    addStartupStep(load, "Loading Earth's atmosphere data...",
        [] { readAtmosphereTable(dataFolderPath().makePath("emmap.dat")); });
    // Both reliefs are read on a worker thread once the first frame is drawn (the reading
    // would slow that frame down); the frames move them in when read.
    addStartupStep(load, "Loading topography of Earth...", [] {});
    addStartupStep(load, "Loading topography of Mars...", [] {});
    addStartupStep(StartupStage::FirstFrame, "", [] {
        startTopographyLoading(solarSystemOfProgram(), dataFolderPath().makePath("earth_topo.dat"),
            dataFolderPath().makePath("mars_topo.dat"));
    });
    // The Sun, planets and satellites, the asteroid-belt label, then the Oort cloud.
    addStartupStep(load, "Loading spacecraft models...", [] {
        SolarSystemModel& model = solarSystemOfProgram();
        model.spacecraft.loadFolder(model.models);
        registerSolarSystemObjects(model);
        model.oortCloud.registerObjects();
    });
}

// The media lists, the movie and sound player (its module is loaded when media is first opened),
// the image screen and the overlays of the frame composition (pointer, charts, selection panel,
// fade).
MediaPlayer& mediaPlayer()
{
    static MediaPlayer player;
    return player;
}

// Made and let go with the application object.
std::unique_ptr<MediaBackend>& mediaBackend()
{
    static std::unique_ptr<MediaBackend> backend;
    return backend;
}

void installMedia()
{
    mediaBackend() = std::make_unique<MediaModuleBackend>();
    MediaPlayer& player = mediaPlayer();
    player.setBackend(mediaBackend().get());
    SceneServices services = sceneServices();
    services.media = &player;
    setSceneServices(services);
    addStartupStep(StartupStage::Media, "", [] {
        const FolderPath folder = dataFolder(DataFolder::Media);
        sceneServices().media->readMediaLists(folder.drive + folder.dir);
    });
    registerScreenOverlays(player);
}

void installOverlayServices()
{
    SceneServices services = sceneServices();
    services.menu = &screenMenuStack();
    services.titles = &titleSequence();
    services.path = &pathFrameServices();
    setSceneServices(services);
    setGalaxyCountSource([] {
        spaceData().load();
        const GalaxyCatalog& galaxies = deepSky().galaxies;
        return GalaxyCounts { galaxies.count(), galaxies.sdssCount() };
    });
    addStartupStep(StartupStage::Registries, "", [] {
        loadCreditRolls();
        loadSubtitles();
    });
}

} // namespace

void startEarlyReads()
{
    // In the default data folder: the settings are not read yet (a step that finds its file moved
    // reads it again there).
    startCatalogueReads();
}

void assembleProgram()
{
    // The shell's side of the foundation: the AVI compressor is chosen in a box of the main window.
    AviWriter::setDefaultCompressorChooser([](const std::vector<std::string>& names, std::string& chosen) {
        return chooseCompressorInDialog(mainWindow, names, chosen);
    });
    // The tool windows (gui/).
    installToolWindowFactory(&toolWindows());

    // The services the subsystems implement for the core: the camera target, the stars, the
    // constellations and the NGC/IC catalogue (the bodies install theirs when they load), and the
    // state files of the main window's dialogs, which go through the scripting layer's state
    // manager.
    installCameraTarget();
    installDeepSkyModel(&deepSky());
    installStarServices(deepSky(), deepSkyDrawers().stars);
    installConstellationServices(deepSky(), deepSkyDrawers().constellations, deepSkyDrawers().ngc);
    installSceneStateFiles(stateManagerFiles());
    // The Solar System's model is the one its tool windows, Lua containers and body drawing reach.
    // The small bodies reach the core's registries, label font and camera through their links,
    // and the core reaches them (types 4, 5, 9, 10 and their targets) through their look-ups.
    installSolarSystemModel(&solarSystemOfProgram());
    installSceneModelsReset();
    setSolarSystemLinks(&solarSystemCoreLinks());
    installSmallBodyLookups(solarSystemOfProgram(), solarSystemDrawers());

    // The start-up steps, in the order of the start-up (core/host/StartupSteps.h).
    addLoadSteps();
    //  - The target registry from the catalogues, the galaxy colours; the camera looks at the Earth.
    addStartupStep(StartupStage::Registries, "", [] {
        TargetRegistry::instance().build();
        buildGalaxyColorTable();
        cameraTarget().setTarget("Planet.Earth");
    });
    //  - The display lists and the textures of the catalogues.
    addStartupStep(StartupStage::DisplayLists, "", [] {
        sceneServices().stars->buildSpriteLists();
        deepSkyDrawers().galaxies.buildClassLists();
        deepSkyDrawers().galaxies.uploadSurveys(deepSky().galaxies);
    });
    addStartupStep(StartupStage::Textures, "Creating textures of stars...",
        [] { sceneServices().stars->createTexture(); });
    addStartupStep(
        StartupStage::Textures, "Loading texture of Milky Way...", [] { milkyWaySphere().chooseTexture(); });
    addStartupStep(StartupStage::Textures, "Loading textures of galaxies...", [] {
        deepSkyDrawers().galaxies.loadClassTexture();
        // Each file is read on the texture cache's worker; the frames upload them as they come.
        loadPlanetTextures(solarSystemOfProgram(), showMessage);
    });
    //  - The Lua side: the state manager, the juvInterp module and the state containers in the
    //    order of the table of scripting/ScriptingStartup.cpp (the order of a saved state's lines).
    installWidgetBindings();
    //    Then the place labels take their size from the settings (the core runs the places file).
    addStartupStep(StartupStage::Containers, "", [] {
        registerScriptingToLua();
        vln::preparePlaces();
        installPlaceLookup(solarSystemOfProgram().places);
    });
    //  - After the places file and the start-up script: the panorama of the first frame is read on
    //    the texture worker while the start-up ends.
    addStartupStep(StartupStage::Scripts, "", [] { solarSystemDrawers().places.prefetchLandscape(); });
    //  - Last, when network mode is on: the master/slave handshake.
    addStartupStep(StartupStage::Network, "", [] { runNetworkHandshake(); });

    // The on-screen menu's stack and the title sequence; the object counts of the version overlay;
    // the credit rolls and the subtitles; the frame rate and the master link the overlays show.
    installOverlayServices();
    setFrameRateSource(frameRate);
    setMasterConnectedSource(isMasterConnected);

    // The drawers of the passes, in the order they draw within each pass (core/render/DrawPasses.h); then
    // the overlays; last, the on-screen time and zoom buttons.
    registerSpaceDrawers(solarSystemOfProgram(), solarSystemDrawers(), deepSkyDrawers());
    registerOverlayDrawers();
    installMedia();
    registerPathDrawers();
    // The 3-D charts of the chart screen, with the planets and minor bodies they show.
    installChartBodies(&solarSystemChartBodies());
    installCharts();
    drawPasses().add(DrawPass::ZoomButtons, &zoomButtonsDrawer());
}

void installSceneModelsReset()
{
    setSceneLibrariesReset([] {
        solarSystemModel().reset();
        deepSkyModel().reset();
    });
}

void disassembleProgram()
{
    mediaPlayer().close();
    mediaPlayer().setBackend(nullptr);
    mediaBackend().reset();
    drawPasses().remove(&zoomButtonsDrawer());
    unregisterPathDrawers();
    installChartBodies(nullptr);
    setSolarSystemLinks(nullptr);
    installSceneStateFiles(nullptr);
    installToolWindowFactory(nullptr);
    AviWriter::setDefaultCompressorChooser(nullptr);
}
