// The benchmark program: starts the whole program in the working folder (runtime/) in a main
// window whose view is 1280 x 720 pixels, prints the time from the process start to the first
// drawn frame, then for each named view of the table the mean and worst milliseconds per frame
// after a warm-up, and the processor time the process spent per frame. Each frame is drawn at once and
// finished (glFinish) before the clock stops.
//
//     kivoraBench [--frames N] [--warmup N] [--shot FOLDER] [VIEW ...]
//
// With --shot each view's last frame is written as FOLDER/<view>.png.
#include <app/SceneAssembly.h>
#include <core/CameraTarget.h>
#include <core/Core.h>
#include <core/Fades.h>
#include <core/FrameLoop.h>
#include <core/InfoOverlays.h>
#include <core/SceneServices.h>
#include <core/SceneState.h>
#include <core/ScreenMenu.h>
#include <core/Script.h>
#include <core/ShellServices.h>
#include <core/SimulationClock.h>
#include <core/ViewCommands.h>
#include <core/ViewParameters.h>
#include <core/Viewpoint.h>
#include <foundation/Units.h>
#include <foundation/gl/TextRenderer.h>
#include <gui/UIBrowserPage.h>
#include <shell/AppStartup.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QKivoraWidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QOpenGLFunctions>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;

// One named view: how the scene is set for it (after the start-up).
struct BenchView {
    const char* name;
    const char* description;
    std::function<void()> setUp;
};

// The zoom and orientation after the start-up, restored by the views that show the start-up scene.
struct StartView {
    double zoom = 0.0;
    Quaterniond orientation;
};

StartView& startView()
{
    static StartView view;
    return view;
}

// Free flight at the start-up target, zoom and orientation (a take-off at once).
void freeFlightAtStart()
{
    sceneState().cameraMode = CAMERA_HIPPARCOS;
    cameraTarget().setTarget("Planet.Earth");
    viewpoint().setOrientation(startView().orientation);
    setZoom(startView().zoom);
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

// The home place at local noon: the sky dome with multiple scattering, the Sun, Moon, planets and
// the altitude grid.
void planetariumAtNoon()
{
    setSimulationTime(2460482.625); // 2024-06-21 03:00 UT
    sceneServices().camera->jumpToHome();
    sceneState().cameraMode = CAMERA_PLANETARIUM;
    sceneState().horizontalGrid = true;
    cameraTarget().update();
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
    static HelpBindings bindings;
    SceneServices services = sceneServices();
    if (services.frame != &bindings) {
        bindings.previous = services.frame;
        services.frame = &bindings;
        setSceneServices(services);
    }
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

// The views; later drawing work adds its own rows.
const std::vector<BenchView>& views()
{
    static const std::vector<BenchView> table = {
        { "space-start", "the start-up scene in free flight (target Earth, start-up zoom)",
            freeFlightAtStart },
        { "solar-system", "planets from 60 AU, textured, all orbit lines and labels", solarSystemFrom60Au },
        { "earth-layers", "the Earth filling half the view with all its layers", earthLayers },
        { "planetarium", "the home place by day: sky dome, Sun, Moon, planets, altitude grid",
            planetariumAtNoon },
        { "overlays", "the start-up scene with every information overlay (help of 30 bindings)",
            allOverlays },
        { "menu", "the start-up scene with three open levels of the on-screen menu", threeMenuLevels },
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
    int frames = 120;
    int warmup = 20;
    std::string shotFolder;
    bool outlineGlyphs = false;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--warmup" && i + 1 < argc)
            warmup = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--shot" && i + 1 < argc)
            shotFolder = argv[++i];
        else if (arg == "--outline-glyphs")
            outlineGlyphs = true;
        else
            wanted.push_back(arg);
    }

    setOpenGLDefaults();
    prepareUIBrowser();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    setUpApplication(app, QLocale::system().name().toStdString());
    assembleProgram();

    auto* window = new QKivoraMainWindow;
    QKivoraWidget* view = window->findChild<QKivoraWidget*>();
    if (!view) {
        std::fprintf(stderr, "kivoraBench: the main window has no view\n");
        return 1;
    }
    // The first drawn frame: the first composition after the start-up.
    double firstFrame = -1.0;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, [&] {
        if (firstFrame < 0.0)
            firstFrame = secondsSinceProcessStart();
    });
    window->show();
    window->resize(window->size() + QSize(kViewWidth, kViewHeight) - view->size());
    QElapsedTimer wait;
    wait.start();
    while (firstFrame < 0.0 && wait.elapsed() < 60000)
        app.processEvents(QEventLoop::AllEvents, 10);
    std::printf("first drawn frame: %.0f ms after the process start\n", firstFrame * 1000.0);
    if (view->width() != kViewWidth || view->height() != kViewHeight)
        std::printf("note: the view is %d x %d pixels\n", view->width(), view->height());

    // The frame loop's own timer stays out of the measurement.
    view->setInteractive(false);
    startView() = { viewParameters().zoom(), viewpoint().orientation() };
    TextRenderer::instance().setGlyphAtlas(!outlineGlyphs);
    for (const BenchView& v : views()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), v.name) == wanted.end())
            continue;
        v.setUp();
        for (int i = 0; i < warmup; ++i)
            timedFrame(*view);
        double total = 0.0;
        double worst = 0.0;
        const double cpuStart = processCpuMilliseconds();
        for (int i = 0; i < frames; ++i) {
            const double ms = timedFrame(*view);
            total += ms;
            worst = std::max(worst, ms);
        }
        const double cpu = (processCpuMilliseconds() - cpuStart) / frames;
        std::printf("%-16s mean %7.2f ms  worst %7.2f ms  cpu %7.2f ms  (%d frames; %s)\n", v.name,
            total / frames, worst, cpu, frames, v.description);
        if (!shotFolder.empty())
            view->captureFrame(shotFolder + "/" + v.name + ".png");
    }
    std::fflush(stdout);

    delete window;
    disassembleProgram();
    Script::shutdown();
    return 0;
}
