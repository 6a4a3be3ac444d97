// The benchmark program: starts the whole program in the working folder (runtime/) in a main
// window whose view is 1280 x 720 pixels, prints the time from the process start to the first
// drawn frame, then for each named view of the table the mean and worst milliseconds per frame
// after a warm-up, and the processor time the process spent per frame. Each frame is drawn at once and
// finished (glFinish) before the clock stops; the resident memory after each view follows.
//
//     kivoraBench [--frames N] [--warmup N] [--shot FOLDER] [--memory-map] [--textures] [--heap]
//                 [--outline-glyphs] [VIEW ...]
//
// Each view starts from the scene the start-up left (restoreStartScene), with the wall clock on a
// fixed day, so it draws the same picture alone or in any order. With --shot each view's last frame
// is written as FOLDER/<view>.png (the folder is made when missing); --memory-map prints the
// largest resident mappings at the end, --textures what each texture holds in GL after each view,
// --heap the heap allocator's bytes in use and free per arena after each view, and how much of the
// free part was resident (the pages a trim then hands back: the views after it start trimmed), and
// --outline-glyphs draws the text with outline glyphs instead of the glyph atlas. The command line is
// read first (BenchArguments.h): -h or --help prints the usage with every view, and an option or a
// view it does not know stops it with an error that names it, before anything starts.
// The rss column is followed by the peak resident memory so far, the bytes of all textures of the texture
// cache in GL and the number of the process's threads. The last line gives the resident memory, its
// peak and the process CPU of the measured frames of all views run, in all and per frame.
#include <benchmark/BenchArguments.h>

#include <app/SceneAssembly.h>
#include <core/frame/Core.h>
#include <core/frame/FrameDrawing.h>
#include <core/frame/FrameLoop.h>
#include <core/host/Script.h>
#include <core/host/ShellServices.h>
#include <core/host/StartupSteps.h>
#include <core/model/DeepSkyFlags.h>
#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/MediaTitles.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/overlays/InfoOverlays.h>
#include <core/overlays/ScreenMenu.h>
#include <core/recorder/FlightPath.h>
#include <core/registries/CameraTarget.h>
#include <foundation/DateTime.h>
#include <foundation/ProcessMemory.h>
#include <foundation/Units.h>
#include <foundation/gl/TextRenderer.h>
#include <foundation/gl/TextureCache.h>
#include <shell/AppStartup.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QKivoraWidget.h>
#include <tests/support/MjpegMovie.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;
// The eye's distance from the camera target per parsec of view width in free flight.
constexpr double kEyeDistancePerZoom = 0.25566;

// One named view: how the scene is set for it (after the start-up).
struct BenchView {
    const char* name;
    const char* description;
    std::function<void()> setUp;
    std::function<void()> everyFrame = {}; // before each measured frame, for moving views
};

// The wall clock the program sees (JD, UT): the start-up and "this evening" (the home place's
// 20:00 local time) fall on this day in every run, so the views' pictures do not depend on the
// day the benchmark runs.
double benchWallClock()
{
    return julianDayFromDate(2026, 1, 15, 12, 0, 0.0);
}

// The frame services with 30 keyboard bindings for the help overlay; the input poll, the renderer
// set-up and the speeds go to the services installed before (the zoom buttons are laid out already).
class HelpBindings final : public FrameServices {
public:
    FrameServices* previous = nullptr;

    void dispatchInput() override { previous->dispatchInput(); }
    void setupRenderer() override { previous->setupRenderer(); }
    void setPronunciation(bool on) override { previous->setPronunciation(on); }
    float orientSpeed() const override { return previous->orientSpeed(); }
    float zoomSpeed() const override { return previous->zoomSpeed(); }
    float rollSpeed() const override { return previous->rollSpeed(); }
    int keyShortcutCount() const override { return 30; }
    bool keyShortcut(int index, std::string& key, std::string& description) const override
    {
        key = "Ctrl+Shift+" + std::to_string(index);
        description = "Description of the binding " + std::to_string(index);
        return true;
    }
};

HelpBindings& helpBindings()
{
    static HelpBindings bindings;
    return bindings;
}

// Every camera and scene value a view may change, as the start-up left them: the option state of
// every domain (display flags, overlays, screen and camera modes, landing place, stereo, path
// mode), the time step, the fades, the simulated time, the camera target, zoom, field of view,
// ground view angles, orientation and eye position. Each view starts from these and sets what it
// shows, so it draws the same picture alone or after any other view.
struct StartScene {
    SceneState state;
    TimeStepState timeStep;
    std::optional<SceneFades> fades;
    double time = 0.0; // JD
    std::string target;
    double zoom = 0.0;
    float fieldOfView = 45.0f;
    float azimuth = 180.0f;
    float altitude = 22.5f;
    Quaterniond orientation;
    // The eye (scene frame, parsecs): the camera target measures the terrain under it.
    Vector3d eye;
};

StartScene startScene; // taken once the start-up is over

void captureStartScene()
{
    StartScene& s = startScene;
    s.state = sceneState();
    s.timeStep = timeStepState();
    s.fades = sceneFades();
    s.time = simulationTime();
    s.target = cameraTarget().targetName();
    const ViewParameters& view = viewParameters();
    s.zoom = view.zoom();
    s.fieldOfView = view.fieldOfView();
    s.azimuth = view.viewAzimuth();
    s.altitude = view.viewAltitude();
    s.orientation = viewpoint().orientation();
    s.eye = viewpoint().position();
}

// The start-up scene again, with nothing of the view before left: no media open, no menu level,
// no help bindings of the overlays view, no camera move running.
void restoreStartScene()
{
    const StartScene& s = startScene;
    if (sceneServices().media->isMediaOpen())
        closeMedia();
    while (sceneServices().menu->openLevels() > 0)
        closeMenu();
    SceneServices services = sceneServices();
    if (services.frame == &helpBindings()) {
        services.frame = helpBindings().previous;
        setSceneServices(services);
    }
    finishCameraInterpolation();
    cameraTarget().setTarget(s.target);
    sceneState() = s.state;
    timeStepState() = s.timeStep;
    sceneFades() = *s.fades;
    ViewParameters& view = viewParameters();
    view.setFieldOfView(s.fieldOfView);
    view.setViewAzimuth(s.azimuth);
    view.setViewAltitude(s.altitude);
    viewpoint().setOrientation(s.orientation);
    viewpoint().setPosition(s.eye);
    setZoom(s.zoom);
    setSimulationTime(s.time);
    cameraTarget().update();
}

// Free flight at the start-up target, zoom and orientation (a take-off at once).
void freeFlightAtStart()
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    cameraTarget().setTarget("Planet.Earth");
    viewpoint().setOrientation(startScene.orientation);
    setZoom(startScene.zoom);
    cameraTarget().update();
}

// The start-up scene with the camera turning half a degree per frame: nothing of the last frame's
// view can be kept.
void turnCamera()
{
    const Quaterniond turn = Quaterniond::fromAxisAngle(0.5 * M_PI / 180.0, Vector3d(0.0, 1.0, 0.0));
    viewpoint().setOrientation(viewpoint().orientation() * turn);
    cameraTarget().update();
}

// The Solar System from 60 AU above the ecliptic: every planet textured, orbit lines and labels.
void solarSystemFrom60Au()
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    cameraTarget().setTarget("Other.SolarSystem");
    setZoom(60.0 * double(AU_PC));
    cameraTarget().update();
}

// The Earth filling half the view, seen from its day side a little off the Sun's direction:
// relief, city lights, glint, atmosphere, clouds.
void earthLayers()
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    cameraTarget().setTarget("Planet.Earth");
    const Vector3d earth = cameraTarget().targetPosition.normalized();
    const Vector3d up(0.0, 0.0, 1.0);
    const Vector3d side = up.cross(earth).normalized();
    const Vector3d forward = (earth + side * 0.6).normalized();
    viewpoint().setOrientation(Quaterniond::fromAxes(forward, (up - forward * forward.dot(up)).normalized()));
    setZoom(4.0 * 6378.14 * double(INV_PC_KM));
    cameraTarget().update();
}

// The home place at the start-up time (this evening): the night sky over the landscape with the
// Moon, planets and the altitude grid.
void planetariumAtHome()
{
    sceneServices().camera->jumpToHome();
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    sceneState().horizontalGrid = true;
    cameraTarget().update();
}

// The home place at local solar noon of the June solstice 2024: the daytime sky dome (multiple
// scattering), the Sun, the altitude grid. The time is set after the jump (which sets the evening).
void planetariumAtNoon()
{
    planetariumAtHome();
    const double noonUt = 12.0 - double(settings().landing.longitude) / 15.0; // hours
    setJD(2460482.5 + noonUt / 24.0); // 2024-06-21 0h UT + noon
}

// A menu tree of three levels of eight items (submenus first, then checkable actions).
class BenchMenuNode final : public ScreenMenuNode {
public:
    BenchMenuNode(std::string title, int depth, bool action)
        : m_title(std::move(title))
        , m_action(action)
    {
        if (action || depth == 0)
            return;
        for (int i = 0; i < 8; ++i)
            m_children.push_back(std::make_unique<BenchMenuNode>(
                (i < 2 ? "Submenu " : "Checkable action ") + std::to_string(i), depth - 1, i >= 2));
    }
    std::string menuTitle() const override { return m_title; }
    int menuChildCount() const override { return int(m_children.size()); }
    ScreenMenuNode* menuChild(int i) const override
    {
        return i >= 0 && i < int(m_children.size()) ? m_children[i].get() : nullptr;
    }
    bool menuHasAction() const override { return m_action; }
    bool menuCheckable() const override { return m_action; }
    Check menuChecked() override { return m_title.back() % 2 ? Check::Checked : Check::Unchecked; }
    void menuTrigger() override { }
    int menuCurrentIndex() const override { return m_current; }
    void setMenuCurrentIndex(int i) override { m_current = i; }

private:
    std::string m_title;
    bool m_action;
    int m_current = 0;
    std::vector<std::unique_ptr<BenchMenuNode>> m_children;
};

// Every information overlay, with a help list of 30 bindings.
void allOverlays()
{
    freeFlightAtStart();
    HelpBindings& bindings = helpBindings();
    SceneServices services = sceneServices();
    bindings.previous = services.frame;
    services.frame = &bindings;
    setSceneServices(services);
    setFrameRateSource([] { return 30.0f; });
    SceneState& s = sceneState();
    timeStepState().infoVisible = true;
    s.fpsInfoVisible = s.applicationInfoVisible = s.versionInfoVisible = s.debugInfoVisible = true;
    s.viewInfoVisible = s.helpInfoVisible = true;
}

// Three open levels of the on-screen menu over the start-up scene (overlays off).
void threeMenuLevels()
{
    freeFlightAtStart();
    SceneState& s = sceneState();
    s.fpsInfoVisible = s.applicationInfoVisible = s.versionInfoVisible = s.debugInfoVisible = false;
    s.viewInfoVisible = s.helpInfoVisible = false;
    static BenchMenuNode root("Main menu", 3, false);
    screenMenuStack().setRootSource([] { return &root; });
    openMainMenu();
    enterMenuItem();
    enterMenuItem();
    setMenuFadeValue(1.0f);
}

// The grey anaglyph pair of the start-up scene.
void greyAnaglyph()
{
    freeFlightAtStart();
    displayOptions().stereoOutputType = 1;
}

// The pointer over the start-up scene half faded.
void fadeAndPointer()
{
    freeFlightAtStart();
    setPointerVisible(true);
    setSceneFadeValue(0.5f);
}

// A generated 1280 x 720 MJPEG clip of 10 s playing (each frame a moving bar), in a player that was
// closed once before.
void playingMovie()
{
    const std::string path = "/tmp/kivoraBench-movie.avi";
    if (!std::ifstream(path)) {
        const bool written = kvtest::writeMjpegMovie(
            path + ".part", kViewWidth, kViewHeight, 300, 30, [](int i, std::vector<uint8_t>& pixels) {
                for (int y = 0; y < kViewHeight; ++y)
                    for (int x = 0; x < kViewWidth; ++x) {
                        uint8_t* p = pixels.data() + std::size_t(y) * kViewWidth * 3 + std::size_t(x) * 3;
                        const bool bar = std::abs(x - (i * 4) % kViewWidth) < 40;
                        p[0] = uint8_t(bar ? 255 : y / 3);
                        p[1] = uint8_t(bar ? 255 : x / 5);
                        p[2] = uint8_t(i);
                    }
            });
        if (written)
            std::rename((path + ".part").c_str(), path.c_str());
    }
    // Opened, closed and opened again: the player made anew after a close plays as the first did.
    const auto openMovie = [&path] {
        sceneServices().media->openMediaFile(path);
        QElapsedTimer wait;
        wait.start();
        while (sceneServices().media->mediaFrameLength() == 0 && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    openMovie();
    closeMedia();
    openMovie();
    playMedia();
}

// A flight path of 100 keyframes (a helix around the target, 50 frames apart) drawn with its
// information overlay over the start-up scene (the other overlays off).
void pathOfHundredKeyframes()
{
    freeFlightAtStart();
    SceneState& s = sceneState();
    s.fpsInfoVisible = s.applicationInfoVisible = s.versionInfoVisible = s.debugInfoVisible = false;
    s.viewInfoVisible = s.helpInfoVisible = false;
    timeStepState().infoVisible = false;
    const Vector3d centre = cameraTarget().lookPosition;
    const double zoom = viewParameters().zoom();
    std::vector<Keyframe> keys(100);
    for (size_t i = 0; i < keys.size(); ++i) {
        const double a = 0.25 * double(i);
        keys[i].target = centre + Vector3d(std::cos(a), std::sin(a), 0.02 * double(i) - 1.0) * (0.4 * zoom);
        keys[i].orientation = viewpoint().orientation();
        keys[i].zoom = float(zoom * (0.5 + 0.005 * double(i)));
        keys[i].type = int32_t(i % 3);
    }
    flightPath().setKeyframes(keys);
    flightPath().select(0);
    pathPlaybackState().pathMode = 1;
}

// A chart over the start-up scene.
void chartView(int index)
{
    freeFlightAtStart();
    showChart(uint8_t(index));
}

// The scene without the information overlays and the date line, in free flight at a target seen
// along `forward` (scene frame) from a view width of `zoom` parsecs.
void freeFlightAt(const char* target, double zoom, const Vector3d& forward)
{
    SceneState& s = sceneState();
    s.fpsInfoVisible = s.applicationInfoVisible = s.versionInfoVisible = s.debugInfoVisible = false;
    s.viewInfoVisible = s.helpInfoVisible = false;
    timeStepState().infoVisible = false;
    s.cameraMode = CAMERA_HIPPARCOS;
    cameraTarget().setTarget(target);
    const Vector3d f = forward.normalized();
    const Vector3d helper = std::fabs(f.z) < 0.9 ? Vector3d(0, 0, 1) : Vector3d(1, 0, 0);
    viewpoint().setOrientation(Quaterniond::fromAxes(f, f.cross(helper).cross(f).normalized()));
    setZoom(zoom);
    cameraTarget().update();
}

// The deep-sky and small-body display options the sky views show.
void defaultSkyOptions()
{
    SceneState& s = sceneState();
    setStarFlags(STAR_VISIBLE | STAR_LABELS | STAR_SELECTED_LABELS);
    setConstellationFlags(0);
    s.galaxyFlags = GALAXY_OUR_GALAXY | GALAXY_GLOBULAR_CLUSTERS | GALAXY_NEARBY_GALAXIES
        | GALAXY_DISTANT_GALAXIES | GALAXY_QUASARS;
    s.ngcVisible = false;
    s.horizontalGrid = false;
}

// Free flight among the stars: the eye 50 pc from the Sun, every named star labelled, the galaxies
// behind.
void amongTheStars()
{
    defaultSkyOptions();
    setStarFlags(STAR_VISIBLE | STAR_LABELS);
    freeFlightAt("Sun", 50.0 / kEyeDistancePerZoom, GAL_TO_ECL * Vector3d(0.3, 1.0, -0.2));
}

// The planetarium sky at the home place around midnight: stars, constellation figures,
// boundaries, names and pictures, the NGC/IC points and names.
void constellationSky()
{
    defaultSkyOptions();
    sceneServices().camera->jumpToHome();
    setSimulationTime(2460483.125); // 2024-06-21 15:00 UT: midnight at the home place
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    setConstellationFlags(
        CONSTELLATION_LABELS | CONSTELLATION_LINES | CONSTELLATION_ILLUSTS | CONSTELLATION_BOUNDS);
    sceneState().ngcVisible = true;
    cameraTarget().update();
}

// The largest scale: nearby galaxies, survey galaxies and quasars around the Sun, view width 1e9 pc.
void surveyGalaxies()
{
    defaultSkyOptions();
    freeFlightAt("Sun", 1e9, Vector3d(0.2, 1.0, 0.4));
}

// The Galaxy from outside, the eye 60 kpc from its centre: the model with its dust, the globular
// clusters, the nearby galaxies behind.
void ourGalaxyFromOutside()
{
    defaultSkyOptions();
    freeFlightAt(
        "Other.OurGalaxyCenter", 60000.0 / kEyeDistancePerZoom, GAL_TO_ECL * Vector3d(0.3, 0.4, -1.0));
}

// M87 with its dark-matter halos among the Virgo galaxies.
void virgoHalos()
{
    defaultSkyOptions();
    freeFlightAt("Other.M87", 1.2e6, Vector3d(0.5, -1.0, 0.3));
}

// M13 as target at view width 100 pc: the cluster's star model.
void m13StarModel()
{
    defaultSkyOptions();
    freeFlightAt("Other.M13", 100.0, Vector3d(-0.4, 1.0, -0.6));
}

// The inner Solar System, about 10 AU across the view: both small-body clouds, dwarf planets, the comets with
// their orbit lines and labels, the probe with its trajectory.
void smallBodies()
{
    defaultSkyOptions();
    for (int c : { DISPLAY_CLASS_ASTEROIDS, DISPLAY_CLASS_TNOS, DISPLAY_CLASS_COMETS })
        setDisplayFlags(c, DISPLAY_VISIBLE | DISPLAY_LABELS | DISPLAY_ORBITS);
    setSpacecraftShown(0, true);
    sceneState().oortCloudVisible = true;
    freeFlightAt("Sun", 40.0 * double(AU_PC), Vector3d(0.3, 1.0, -0.8));
}

// The Oort cloud around the Sun, 30,000 AU wide.
void oortCloud()
{
    smallBodies();
    freeFlightAt("Sun", 30000.0 * double(AU_PC), Vector3d(0.3, 1.0, -0.5));
}

// A view set up by Lua statements, as a script would set it (the documentation screenshots).
void luaView(const char* statements)
{
    const std::string error = Script::instance()->eval(statements);
    if (!error.empty())
        std::fprintf(stderr, "view: %s\n", error.c_str());
    cameraTarget().update();
}

// The Earth from some 3,000 km over Tokyo, looking down: the place names of Japan and its
// neighbours and the point under the camera, over the relief, city lights, atmosphere and clouds.
void earthPlaces()
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS, true);
    setPlacePointer(true);
    // A place as the target turns the camera down to it (the horizon there, facing south).
    luaView("Places.labels = true; Camera:setTarget('Planet.Earth.Tokyo');");
    setZoom(2.0 * 6378.14 * double(INV_PC_KM));
    cameraTarget().update();
}

// The views; later drawing work adds its own rows.
const std::vector<BenchView>& views()
{
    static const std::vector<BenchView> table = {
        { "space-start", "the start-up scene in free flight (target Earth, start-up zoom)",
            freeFlightAtStart },
        { "space-turning", "the start-up scene while the camera turns half a degree per frame",
            freeFlightAtStart, turnCamera },
        { "solar-system", "planets from 60 AU, textured, all orbit lines and labels", solarSystemFrom60Au },
        { "earth-layers", "the Earth filling half the view with all its layers", earthLayers },
        { "earth-places", "the Earth from 3,000 km over Tokyo: place names and the point under the camera",
            earthPlaces },
        { "planetarium", "the home place this evening: night sky, landscape, Moon, planets, altitude grid",
            planetariumAtHome },
        { "planetarium-day", "the home place at local noon: sky dome, Sun, landscape, altitude grid",
            planetariumAtNoon },
        { "overlays", "the start-up scene with every information overlay (help of 30 bindings)",
            allOverlays },
        { "menu", "the start-up scene with three open levels of the on-screen menu", threeMenuLevels },
        { "anaglyph", "the grey anaglyph pair of the start-up scene", greyAnaglyph },
        { "fade-pointer", "the start-up scene half faded with the 3-D pointer", fadeAndPointer },
        { "movie", "a generated 1280 x 720 MJPEG clip playing", playingMovie },
        { "path", "the start-up scene with a drawn path of 100 keyframes and its information",
            pathOfHundredKeyframes },
        { "charts", "the 3-D chart of the planets on the chart screen", [] { chartView(0); } },
        { "charts-tno", "the 3-D chart of the trans-Neptunian objects", [] { chartView(1); } },
        { "charts-stars", "the 3-D chart of the star colours", [] { chartView(2); } },
        { "stars", "free flight 50 pc from the Sun: every star, all star names", amongTheStars },
        { "constellations", "the home sky at midnight: figures, boundaries, names, pictures, NGC/IC names",
            constellationSky },
        { "galaxies", "view width 1e9 pc: nearby and survey galaxies, quasars", surveyGalaxies },
        { "our-galaxy", "the Galaxy from 60 kpc: model, dust, globular clusters", ourGalaxyFromOutside },
        { "halos", "M87 at view width 1.2 Mpc with its dark-matter halos", virgoHalos },
        { "m13", "M13 at view width 100 pc: the cluster's star model", m13StarModel },
        { "small-bodies", "the Solar System 10 AU across: belts, dwarf planets, comets with lines, probe",
            smallBodies },
        { "oort", "the Oort cloud 30,000 AU wide", oortCloud },
        { "night-sky", "the home place on a winter night looking east: Orion, Sirius, Procyon, Gemini",
            [] {
                luaView("Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
                        "Time:setLocalTime(2026, 12, 13, 21, 0, 0); Camera.azimuth = 270; Comets.labels = "
                        "false;");
            } },
        { "dawn-sky",
            "the home place at dawn looking south-east: Venus, Arcturus and Spica in the brightening sky, "
            "named",
            [] {
                luaView(
                    "Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
                    "Time:setLocalTime(2026, 12, 17, 6, 20, 0); Camera.azimuth = 220; Camera.altitude = 32;"
                    "Camera.fov = 60; Planets.labels = true; Stars.labels = true; Comets.labels = false;");
            } },
        { "nautical-twilight",
            "the home place at nautical dusk looking west-south-west: Altair, Vega and the stars the "
            "sky's light leaves",
            [] {
                luaView("Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
                        "Time:setLocalTime(2026, 12, 16, 17, 30, 0);"
                        "Camera.azimuth = 112.5; Camera.altitude = 25; Camera.fov = 60;"
                        "Planets.labels = true; Stars.labels = true; Comets.labels = false;");
            } },
        { "full-moon",
            "the home place at midnight under the full Moon, high in the south-west: its glare among the "
            "winter stars",
            [] {
                luaView("Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
                        "Time:setLocalTime(2026, 12, 24, 0, 0, 0); Camera.azimuth = 125.7531;"
                        "Camera.altitude = 76.964; Camera.fov = 45; Comets.labels = false;");
            } },
        { "moon-close", "the same full Moon at a field of 0.1 degrees: its face filling the view",
            [] {
                luaView("Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
                        "Time:setLocalTime(2026, 12, 24, 0, 0, 0); Camera.azimuth = 125.7531;"
                        "Camera.altitude = 76.964; Camera.fov = 0.1;");
            } },
        { "apollo17",
            "the Apollo 17 landing place on the Moon looking south: its panorama, Crux and Carina over it",
            [] {
                luaView("Camera:setTarget('Satellite.Moon.Apollo17'); Camera:forceMode(vln.PLANETARIUM);"
                        "Time:setLocalTime(2026, 12, 14, 20, 0, 0); Camera.azimuth = 180;");
            } },
        { "milky-way",
            "free flight by the Earth in June looking at the Galaxy's centre, its north up: the Milky Way "
            "band",
            [] {
                luaView("Camera:forceMode(vln.HIPPARCOS); Time:setTime(2026, 6, 15, 0, 0, 0);"
                        "Camera:setOrient(-0.320068, 0.591033, 0.630659, 0.387950); Planets.orbits = false;");
            } },
    };
    return table;
}

// Seconds since the process started (from /proc: the start time in clock ticks since boot).
double secondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    // Fields after the command name: state is field 3; the start time is field 22.
    const char* p = text.c_str() + close + 2;
    unsigned long long start = 0;
    for (int field = 3; field < 22; ++field)
        p = std::strchr(p, ' ') + 1;
    start = std::strtoull(p, nullptr, 10);
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return double(now.tv_sec) + now.tv_nsec * 1e-9 - double(start) / ticks;
}

// The resident set size and its peak, from /proc/self/status, as "VmRSS ... VmHWM ...".
std::string memoryLine()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string rss;
    std::string hwm;
    while (std::getline(status, line)) {
        const auto value = [&line] { return line.substr(line.find_first_not_of(" \t", 6)); };
        if (line.rfind("VmRSS:", 0) == 0)
            rss = value();
        else if (line.rfind("VmHWM:", 0) == 0)
            hwm = value();
    }
    return "resident memory " + rss + ", peak " + hwm;
}

// The resident set size in kB.
long residentKb()
{
    return long(residentBytes() / 1024);
}

// The peak resident set size so far in kB (VmHWM), 0 when it cannot be read.
long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The resident part of the process's mappings, largest first (the first `count`), with the sums of
// anonymous and file-backed pages: where the resident memory is.
void printMemoryMap(int count)
{
    struct Mapping {
        std::string line;
        long residentKb = 0;
    };
    std::vector<Mapping> mappings;
    long anonymousKb = 0;
    long fileKb = 0;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find(' ') < 40
            && line.find('-') < line.find(' ')) {
            mappings.push_back({ line, 0 });
        } else if (line.rfind("Rss:", 0) == 0 && !mappings.empty()) {
            mappings.back().residentKb = std::atol(line.c_str() + 4);
            const bool file = mappings.back().line.find(" /") != std::string::npos;
            (file ? fileKb : anonymousKb) += mappings.back().residentKb;
        }
    }
    std::sort(mappings.begin(), mappings.end(),
        [](const Mapping& a, const Mapping& b) { return a.residentKb > b.residentKb; });
    std::printf("resident: %ld kB anonymous, %ld kB file-backed; largest mappings:\n", anonymousKb, fileKb);
    for (int i = 0; i < count && i < int(mappings.size()); ++i)
        std::printf("  %8ld kB  %s\n", mappings[size_t(i)].residentKb, mappings[size_t(i)].line.c_str());
}

// Every texture of the cache: file, size, compressed or not, stand-in or full, bytes in GL.
void printTextures()
{
    for (const TextureCache::TextureInfo& t : TextureCache::instance().textures())
        std::printf("    %-24s %4d x %-4d %-4s %-8s %8zu kB\n", t.file.c_str(), t.width, t.height,
            t.compressed ? "DXT1" : "RGBA", t.standIn ? "stand-in" : "", t.bytes / 1024);
    std::printf("    %zu kB in all\n", TextureCache::instance().textureBytes() / 1024);
}

// The heap allocator's arenas (malloc_info): for each, the bytes it holds from the system and those
// free (freed blocks and the unused top, resident once touched until a trim), the sums and the
// blocks it mapped on their own; then trims the heap and prints how much resident memory that freed.
void printHeapUse()
{
    char* text = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&text, &length);
    if (!stream)
        return;
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string xml(text, length);
    std::free(text);
    // The number in attribute `name` of the first element at or after `from` that starts with `tag`.
    const auto attribute = [&xml](size_t from, const char* tag, const char* name, size_t end) -> long {
        const size_t at = xml.find(tag, from);
        if (at == std::string::npos || at >= end)
            return 0;
        const size_t value = xml.find(std::string(name) + "=\"", at);
        return value == std::string::npos ? 0 : std::atol(xml.c_str() + value + std::strlen(name) + 2);
    };
    long systemSum = 0, freeSum = 0;
    std::string line = "    heap MB (held/free):";
    for (size_t heap = xml.find("<heap nr="); heap != std::string::npos;) {
        const size_t next = xml.find("<heap nr=", heap + 1);
        const size_t end = next == std::string::npos ? xml.size() : next;
        const long freeBytes = attribute(heap, "<total type=\"fast\"", "size", end)
            + attribute(heap, "<total type=\"rest\"", "size", end);
        const long system = attribute(heap, "<system type=\"current\"", "size", end);
        if (system > 0)
            line += " " + std::to_string(system >> 20) + "/" + std::to_string(freeBytes >> 20);
        systemSum += system;
        freeSum += freeBytes;
        heap = next;
    }
    const size_t totals = xml.rfind("<total type=\"mmap\"");
    const long mapped = totals == std::string::npos ? 0 : attribute(totals, "<total", "size", xml.size());
    // How much of the free part is resident: what handing the free pages back releases.
    const long before = residentKb();
    malloc_trim(0);
    std::printf("%s; all %ld MB held, %ld in use, %ld free; own mappings %ld MB; a trim released %ld MB\n",
        line.c_str(), systemSum >> 20, (systemSum - freeSum) >> 20, freeSum >> 20, mapped >> 20,
        (before - residentKb()) / 1024);
}

// Processor time of every thread of the process (the renderer's threads included), in ms: unlike
// the wall clock, it hardly grows when other programs share the cores.
double processCpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Draws one frame now and waits until it is finished; returns its milliseconds.
double timedFrame(QKivoraWidget& view)
{
    const auto start = std::chrono::steady_clock::now();
    view.renderNow();
    view.makeCurrent();
    view.context()->functions()->glFinish();
    view.doneCurrent();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[])
{
    // The command line is read before anything starts: help and errors open no window and read no
    // data.
    std::vector<BenchViewName> viewNames;
    for (const BenchView& v : views())
        viewNames.push_back({ v.name, v.description });
    const BenchCommand command
        = parseBenchArguments(std::vector<std::string>(argv + 1, argv + argc), viewNames);
    if (command.action == BenchCommand::Action::Help) {
        std::fputs(benchUsage(viewNames).c_str(), stdout);
        return 0;
    }
    if (command.action == BenchCommand::Action::Error) {
        std::fputs(benchErrorText(command.error, viewNames).c_str(), stderr);
        return 2;
    }
    const BenchOptions& options = command.options;
    const int frames = options.frames;
    const int warmup = options.warmup;
    const std::string& shotFolder = options.shotFolder;
    const std::vector<std::string>& wanted = options.views;
    if (!shotFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(shotFolder, error);
        if (!std::filesystem::is_directory(shotFolder)) {
            std::fprintf(stderr, "kivoraBench: cannot make the folder %s for --shot%s%s\n",
                shotFolder.c_str(), error ? ": " : "", error ? error.message().c_str() : "");
            return 1;
        }
    }

    const double mainEntered = secondsSinceProcessStart();
    // The steps' ends are read on the monotonic clock: this is the process start on it.
    const double processStartClock = startupClockMs() - mainEntered * 1000.0;
    std::unique_ptr<StartupStepTimer> timer = std::make_unique<StartupStepTimer>("application");
    configureHeapAllocator();
    startEarlyReads();
    setOpenGLDefaults();
    setWallClockSource(benchWallClock);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    timer = std::make_unique<StartupStepTimer>("translations and assembly");
    setUpApplication(app, QLocale::system().name().toStdString());
    assembleProgram();
    const std::string memoryBeforeWindow = memoryLine();
    timer = std::make_unique<StartupStepTimer>("main window");
    auto* window = new QKivoraMainWindow;
    timer.reset();
    QKivoraWidget* view = window->findChild<QKivoraWidget*>();
    if (!view) {
        std::fprintf(stderr, "kivoraBench: the main window has no view\n");
        return 1;
    }
    // The first drawn frame: the first swap after the start-up.
    double firstFrame = -1.0;
    double startupDone = -1.0;
    std::string memoryAfterStartup;
    QObject::connect(view, &QKivoraWidget::initialized, [&] {
        startupDone = secondsSinceProcessStart();
        memoryAfterStartup = memoryLine();
    });
    QObject::connect(view, &QKivoraWidget::frameSwapped, [&] {
        if (firstFrame < 0.0)
            firstFrame = secondsSinceProcessStart();
    });
    timer = std::make_unique<StartupStepTimer>("window shown (the start-up in it)");
    window->show();
    // The layout gives the view its place once the shown window's events are handled.
    QCoreApplication::processEvents();
    window->resize(window->size() + QSize(kViewWidth, kViewHeight) - view->size());
    timer.reset();
    const double shown = secondsSinceProcessStart();
    QElapsedTimer wait;
    wait.start();
    while (firstFrame < 0.0 && wait.elapsed() < 60000)
        app.processEvents(QEventLoop::AllEvents, 10);
    std::printf("first drawn frame: %.0f ms after the process start\n", firstFrame * 1000.0);
    std::printf("start-up steps (wall ms, process CPU ms, resident after, end after the process start), "
                "from %.0f ms at main():\n",
        mainEntered * 1000.0);
    double wallSum = 0.0;
    for (const StartupTiming& t : startupTimings()) {
        std::printf("  %8.1f %8.1f %7ld kB %6.0f ms  %s\n", t.wallMs, t.cpuMs, t.residentKb,
            t.endMs - processStartClock, t.step.c_str());
        wallSum += t.wallMs;
    }
    std::printf("  %8.1f           (sum)\n", wallSum);
    std::printf("before the main window: %s\nafter the start-up: %s\n", memoryBeforeWindow.c_str(),
        memoryAfterStartup.c_str());
    std::printf("window shown at %.0f ms, start-up done at %.0f ms\n", shown * 1000.0, startupDone * 1000.0);
    if (view->width() != kViewWidth || view->height() != kViewHeight)
        std::printf("note: the view is %d x %d pixels\n", view->width(), view->height());

    // The frame loop's own timer stays out of the measurement.
    view->setInteractive(false);
    TextRenderer::instance().setGlyphAtlas(!options.outlineGlyphs);
    // Textures decoded on the cache's worker are uploaded a few per frame: the views are measured
    // once every requested texture is in (the start-up's uploads are not a view's cost).
    int settleFrames = 0;
    while (TextureCache::instance().pendingRequests() > 0 && wait.elapsed() < 120000) {
        timedFrame(*view);
        ++settleFrames;
    }
    std::printf("textures in: %.0f ms after the process start (%d frames), rss %ld MB\n",
        secondsSinceProcessStart() * 1000.0, settleFrames, residentKb() / 1024);
    if (options.textureList)
        printTextures();
    captureStartScene();
    // The process CPU of the measured frames of every view run, summed for the last line.
    double cpuAllViews = 0.0;
    int framesAllViews = 0;
    for (const BenchView& v : views()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), v.name) == wanted.end())
            continue;
        restoreStartScene();
        v.setUp();
        for (int i = 0; i < warmup; ++i)
            timedFrame(*view);
        // Full pictures of the bodies the view draws large are read on the worker: measured once in.
        for (int i = 0; i < 600 && TextureCache::instance().pendingRequests() > 0; ++i)
            timedFrame(*view);
        double total = 0.0;
        double worst = 0.0;
        const double cpuStart = processCpuMilliseconds();
        for (int i = 0; i < frames; ++i) {
            if (v.everyFrame)
                v.everyFrame();
            const double ms = timedFrame(*view);
            total += ms;
            worst = std::max(worst, ms);
        }
        const double cpuTotal = processCpuMilliseconds() - cpuStart;
        const double cpu = cpuTotal / frames;
        cpuAllViews += cpuTotal;
        framesAllViews += frames;
        std::printf("%-16s mean %7.2f ms  worst %7.2f ms  cpu %7.2f ms  rss %4ld MB  peak %4ld MB  tex %3zu "
                    "MB  threads %2d  (%d "
                    "frames; %s)\n",
            v.name, total / frames, worst, cpu, residentKb() / 1024, peakResidentKb() / 1024,
            TextureCache::instance().textureBytes() >> 20, processThreadCount(), frames, v.description);
        if (options.textureList)
            printTextures();
        if (options.heapUse)
            printHeapUse();
        const std::string shot = shotFolder + "/" + v.name + ".png";
        if (!shotFolder.empty() && !view->captureFrame(shot))
            std::fprintf(stderr, "kivoraBench: could not write %s\n", shot.c_str());
    }
    std::printf("%s; process CPU of all views %.0f ms (%d frames, %.2f ms a frame)\n", memoryLine().c_str(),
        cpuAllViews, framesAllViews, framesAllViews > 0 ? cpuAllViews / framesAllViews : 0.0);
    if (options.memoryMap)
        printMemoryMap(12);
    std::fflush(stdout);

    restoreStartScene();
    delete window;
    disassembleProgram();
    Script::shutdown();
    return 0;
}
