// The assembled program with the default data (runtime/), started once per test process as the
// entry point starts it, as the master of one slave on 127.0.0.1 (the core's test driver): scripts
// that fly, land, take off and set the time, the state script that replays them, the slave that
// follows, the places file, and the tool windows on the real containers and catalogues.
#include "tests/gui/gl/GuiTestSupport.h"
#include "tests/shell/gl/ViewTestApplication.h"
#include "tests/support/FifoReaderWatch.h"
#include "tests/support/UnwritableFolder.h"

#include <app/SceneAssembly.h>
#include <core/host/Script.h>
#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewParameters.h>
#include <core/registries/CameraTarget.h>
#include <core/registries/PickRegistry.h>
#include <core/registries/TargetRegistry.h>
#include <core/render/DrawPasses.h>
#include <core/sync/NetSync.h>
#include <deepsky/DeepSkyModel.h>
#include <deepsky/GalaxyCatalog.h>
#include <deepsky/GlobularClusters.h>
#include <deepsky/OurGalaxyModel.h>
#include <foundation/ColorScience.h>
#include <foundation/DateTime.h>
#include <foundation/FormatString.h>
#include <foundation/LuaQuote.h>
#include <foundation/gl/TextureCache.h>
#include <gui/QOptionSettingDialog.h>
#include <gui/QPlaceSettingDialog.h>
#include <gui/QScriptEditorWindow.h>
#include <gui/QScriptOutputWindow.h>
#include <gui/QTargetBrowserDialog.h>
#include <gui/ToolStatements.h>
#include <shell/AppStartup.h>
#include <shell/QKivoraMainWindow.h>
#include <shell/QKivoraNotice.h>
#include <shell/QKivoraWidget.h>
#include <solarsystem/PlaceList.h>
#include <solarsystem/PlanetMagnitude.h>
#include <solarsystem/SolarSystemModel.h>

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include <sys/stat.h>

using namespace guitest;

namespace {

// A few frames of the frame loop.
void runFrames(int count)
{
    QKivoraWidget* view = mainWindow->findChild<QKivoraWidget*>();
    for (int i = 0; i < count; ++i) {
        view->renderNow();
        QCoreApplication::processEvents();
    }
}

// The program, its working folder (runtime/'s entries linked, with settings that make it the
// master of one slave) and the slave process.
struct Program {
    QTemporaryDir folder;
    QProcess slave;
    QKivoraMainWindow* window = nullptr;
    bool started = false;
};

Program& program()
{
    static Program* p = [] {
        auto* made = new Program;
        const QDir runtime(QString::fromLatin1(KIVORA_RUNTIME_DIR));
        for (const QString& entry : runtime.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (!entry.endsWith(QLatin1String(".ini")))
                QFile::link(runtime.filePath(entry), made->folder.filePath(entry));
        }
        // The program lives until the process ends; its folder goes then (registered after the
        // Qt statics the folder's removal uses, so it runs before they go). The links are removed,
        // never what they name.
        std::atexit([] { program().folder.remove(); });
        made->slave.start(QString::fromLatin1(KIVORA_SYNC_DRIVER), { QStringLiteral("slave") });
        if (!made->slave.waitForReadyRead(kvtest::kHangGuardMs))
            return made;
        const QString first = QString::fromLatin1(made->slave.readLine()).trimmed();
        if (!first.startsWith(QLatin1String("port ")))
            return made;
        std::ofstream(made->folder.filePath("kivora.ini").toStdString()) << "[Network]\nControler=1\n";
        std::ofstream(made->folder.filePath("servers.dat").toStdString())
            << "127.0.0.1 " << first.mid(5).toStdString() << "\n";
        QDir::setCurrent(made->folder.path());

        static int argc = 1;
        static char name[] = "kivoraQt";
        static char* argv[] = { name, nullptr };
        setOpenGLDefaults();
        auto* app = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        setUpApplication(*app, "en_US");
        setNetworkLaunch(parseNetworkArguments({ "--network", "--network-wait", "30" }));
        assembleProgram();
        made->window = new QKivoraMainWindow;
        QKivoraWidget* view = made->window->findChild<QKivoraWidget*>();
        bool drawn = false;
        QObject::connect(view, &QKivoraWidget::frameSwapped, [&drawn] { drawn = true; });
        made->window->show();
        made->started = processUntil([&drawn] { return drawn; });
        QObject::disconnect(view, &QKivoraWidget::frameSwapped, nullptr, nullptr);
        return made;
    }();
    return *p;
}

class RunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program().started) << "the program did not draw its first frame"; }

    static std::string eval(const std::string& chunk) { return Script::instance()->eval(chunk); }
    static std::string text(const char* expression) { return readLuaString(expression).value_or("<none>"); }
};

// The slave's scene state ("key value" lines) once the master has quit.
std::map<std::string, std::string> slaveState(QProcess& slave)
{
    std::map<std::string, std::string> state;
    if (!slave.waitForFinished(kvtest::kHangGuardMs))
        return state;
    std::istringstream lines(slave.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            state[line.substr(0, space)] = line.substr(space + 1);
    }
    return state;
}

TEST_F(RunningProgramTest, ScriptFliesLandsTakesOffSetsTimeAndReplays)
{
    ASSERT_EQ(eval("Time.realtime = false; Time.speed = 0; Camera:forceMode(vln.HIPPARCOS)"), "");
    ASSERT_EQ(sceneState().cameraMode, CAMERA_HIPPARCOS);

    // A flight that frames the target: the target changes at once, the camera arrives after the
    // duration, near enough to land.
    ASSERT_EQ(eval("Camera.zoomMode = vln.ZOOM_ALWAYS; Camera:setTargetTo('Planet.Mars', 0.5)"), "");
    EXPECT_TRUE(processUntil([] {
        return !isCameraInterpolating() && !sceneServices().camera->isTargetMoving();
    })) << "the flight to Mars ends";
    EXPECT_EQ(text("Camera.target"), "Planet.Mars");

    // Landing and take-off, each an animated mode change.
    ASSERT_EQ(eval("Camera:setModeTo(vln.PLANETARIUM, 0.5)"), "");
    EXPECT_TRUE(processUntil([] { return sceneState().cameraMode == CAMERA_PLANETARIUM; }))
        << "the camera lands; zoom " << viewParameters().zoom() << " pc, target scale "
        << readLuaNumber("Camera.targetScale").value_or(-1) << " take-off scale "
        << readLuaNumber("Camera.takeoffScale").value_or(-1);
    EXPECT_EQ(readLuaNumber("Camera.mode"), double(CAMERA_PLANETARIUM));
    EXPECT_TRUE(processUntil([] { return !isCameraInterpolating(); })) << "the landing ends";
    ASSERT_EQ(eval("Camera:setModeTo(vln.HIPPARCOS, 0.5)"), "");
    EXPECT_TRUE(processUntil([] {
        return sceneState().cameraMode == CAMERA_HIPPARCOS && !isCameraInterpolating();
    })) << "the take-off ends in free flight";

    // The time, read back at once and after frames have applied it.
    ASSERT_EQ(eval("Time:setTime(2031, 7, 14, 21, 5, 9)"), "");
    EXPECT_EQ(readLuaNumber("Time.year"), 2031.0);
    runFrames(3);
    EXPECT_EQ(readLuaNumber("Time.hour"), 21.0);
    EXPECT_NEAR(simulationTime(), julianDayFromDate(2031, 7, 14, 21, 5, 9), 1e-9);

    // The state script replays the scene: saved, changed, restored, saved again the same.
    const std::optional<std::string> saved = readLuaString("State:get()");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("Camera.target = \"Planet.Mars\";"), std::string::npos) << *saved;
    EXPECT_NE(saved->find("Time:setTime(2031, 7, 14, 21, 5, 9);"), std::string::npos) << *saved;
    ASSERT_EQ(eval("Camera.target = 'Planet.Earth'; Camera.zoom = 1; Time:setTime(2000, 1, 1, 0, 0, 0); "
                   "Planets.orbits = not Planets.orbits"),
        "");
    runFrames(3);
    ASSERT_EQ(eval("State:set(" + luaQuote(*saved) + ")"), "");
    runFrames(3);
    EXPECT_EQ(readLuaString("State:get()"), saved);
    EXPECT_EQ(cameraTarget().targetName(), "Planet.Mars");

    // A runaway chunk is stopped; what it set before has taken effect here and on the slave alike (the
    // zoom compared below), and the program draws on.
    const double limit = Script::instance()->timeLimit();
    Script::instance()->setTimeLimit(0.5);
    const std::string stopped = eval("Camera.zoom = 2; while true do end");
    Script::instance()->setTimeLimit(limit);
    EXPECT_NE(stopped.find("stopped after running for 0.5 s"), std::string::npos) << stopped;
    EXPECT_EQ(readLuaNumber("Camera.zoom"), 2.0);
    runFrames(3);

    // The slave followed every step; it prints its state when the master quits.
    const double zoom = viewParameters().zoom();
    const double jd = nextFrameTime();
    mirrorCommand(SyncCommand::Quit);
    stopNetworkLink();
    std::map<std::string, std::string> slave = slaveState(program().slave);
    ASSERT_FALSE(slave.empty()) << "the slave printed no state";
    EXPECT_EQ(slave["target"].substr(0, 11), "Planet.Mars");
    // "time T pending 0|1 P ...": the time its next frame would show.
    double clock = 0.0, pending = 0.0, slaveZoom = 0.0;
    int hasPending = 0;
    std::sscanf(slave["time"].c_str(), "%lf pending %d %lf", &clock, &hasPending, &pending);
    std::sscanf(slave["zoom"].c_str(), "%lf", &slaveZoom);
    EXPECT_NEAR(hasPending ? pending : clock, jd, 1e-9);
    EXPECT_DOUBLE_EQ(slaveZoom, zoom);
    EXPECT_NE(slave["camera"].find("land"), std::string::npos) << slave["camera"];
    EXPECT_NE(slave["camera"].find("takeoff"), std::string::npos) << slave["camera"];
}

TEST_F(RunningProgramTest, PlacesFileLoadsThroughPlaces)
{
    // The file the start-up ran: the user's places when saved, else the default ones.
    const std::string file = QFile::exists("data/places.dat") ? "data/places.dat" : "data/defaultplaces.dat";
    std::ifstream in(file);
    const std::regex addPlace(R"re(^Places:addPlace\("([^"]+)")re");
    const std::regex addLandscape(R"re(^Places:addLandscape\("([^"]+\.[^"]+)", "([^"]+)")re");
    int places = 0;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, addPlace)) {
            ++places;
            EXPECT_NE(solarSystemModel().places.findPlace(m[1]), nullptr) << line;
        } else if (std::regex_search(line, m, addLandscape)) {
            EXPECT_NE(solarSystemModel().places.findLandscape(m[1].str() + "." + m[2].str()), nullptr)
                << line;
        }
    }
    EXPECT_GT(places, 5) << file;
    EXPECT_EQ(solarSystemModel().places.placeCount(), places);
    EXPECT_NE(text("State:get()").find("Places.pointer = "), std::string::npos);
}

TEST_F(RunningProgramTest, ToolWindowsOpenOnTheRealContainers)
{
    ASSERT_EQ(
        eval("Camera.target = 'Planet.Earth'; Camera:forceMode(vln.PLANETARIUM); Camera.duration = 6.4; "
             "Camera.takeoffScale = 1.0; Satellites:show('Moon')"),
        "");
    runFrames(2);
    const std::optional<std::string> before = readLuaString("State:get()");
    StatementRecorder recorder;

    // Showing the windows runs nothing and changes nothing.
    for (ToolId id : { ToolId::OptionSetting, ToolId::TargetBrowser, ToolId::PlaceSetting }) {
        mainWindow->show(id);
        EXPECT_TRUE(mainWindow->isVisible(id)) << int(id);
    }
    QApplication::processEvents();
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(readLuaString("State:get()"), before);

    // The option window reads the containers back and its controls run their statements.
    auto* options = dynamic_cast<QOptionSettingDialog*>(mainWindow->tool(ToolId::OptionSetting));
    ASSERT_NE(options, nullptr);
    auto* duration = options->findChild<QDoubleSpinBox*>("durationSpinBox");
    auto* takeoff = options->findChild<QDoubleSpinBox*>("takeoffScaleSpinBox");
    ASSERT_TRUE(duration && takeoff);
    EXPECT_DOUBLE_EQ(duration->value(), 6.4);
    EXPECT_DOUBLE_EQ(takeoff->value(), 1.5) << "a value below the control's range shows its end";
    EXPECT_EQ(readLuaNumber("Camera.takeoffScale"), 1.0);
    duration->setValue(2.5);
    EXPECT_EQ(recorder.take(), std::vector<std::string> { "Camera.duration=2.5;" });
    EXPECT_EQ(readLuaNumber("Camera.duration"), 2.5);
    saveScreenshot(options, "running-option-window.png");

    // The target browser holds the default catalogues; a check box shows and hides through Lua.
    auto* browser = dynamic_cast<QTargetBrowserDialog*>(mainWindow->tool(ToolId::TargetBrowser));
    ASSERT_NE(browser, nullptr);
    auto* tree = browser->findChild<QTreeWidget*>("treeWidget");
    ASSERT_NE(tree, nullptr);
    const auto entry = [tree](const char* key) {
        const QList<QTreeWidgetItem*> found
            = tree->findItems(QString::fromLatin1(key), Qt::MatchExactly | Qt::MatchRecursive, 1);
        return found.isEmpty() ? nullptr : found.front();
    };
    for (const char* key : { "Planet.Mars", "Satellite.Moon", "Star.Sirius", "Comet.Halley" })
        EXPECT_NE(entry(key), nullptr) << key;
    QTreeWidgetItem* moon = entry("Satellite.Moon");
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->checkState(0), Qt::Checked);
    moon->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(recorder.take(), std::vector<std::string> { "Satellites:hide('Moon');" });
    EXPECT_EQ(readLuaBool("Satellites:isVisible('Moon')"), false);
    moon->setCheckState(0, Qt::Checked);
    EXPECT_EQ(readLuaBool("Satellites:isVisible('Moon')"), true);
    recorder.take();
    saveScreenshot(browser, "running-target-browser.png");

    // The place window lists the Earth's places; a click moves the camera to one.
    auto* places = dynamic_cast<QPlaceSettingDialog*>(mainWindow->tool(ToolId::PlaceSetting));
    ASSERT_NE(places, nullptr);
    auto* list = places->findChild<QListWidget*>("listWidget");
    ASSERT_NE(list, nullptr);
    int earthPlaces = 0;
    for (int i = 0; i < solarSystemModel().places.placeCount(); ++i)
        earthPlaces += solarSystemModel().places.placeAt(i)->key.rfind("Planet.Earth.", 0) == 0;
    EXPECT_EQ(list->count(), earthPlaces);
    ASSERT_GT(list->count(), 1);
    list->setCurrentRow(1);
    EXPECT_EQ(cameraTarget().targetName(), places->currentKey());
    EXPECT_EQ(cameraTarget().targetName().rfind("Planet.Earth.", 0), 0u) << cameraTarget().targetName();
    saveScreenshot(places, "running-place-window.png");

    // The landscape editor opens from it with the Earth's landscapes.
    int landscapes = -1;
    int earthLandscapes = 0;
    for (int i = 0; i < solarSystemModel().places.landscapeCount(); ++i)
        earthLandscapes += solarSystemModel().places.landscapeAt(i)->key.rfind("Planet.Earth.", 0) == 0;
    places->findChild<QToolButton*>("landscapeButton")->click();
    QWidget* editor = QApplication::activeModalWidget();
    ASSERT_NE(editor, nullptr) << "the landscape editor is open, holding nothing";
    if (auto* rows = editor->findChild<QListWidget*>("listWidget"))
        landscapes = rows->count();
    saveScreenshot(editor, "running-landscape-editor.png");
    editor->close();
    EXPECT_EQ(landscapes, earthLandscapes) << "the Earth's own landscapes";
    EXPECT_GT(earthLandscapes, 0);
}

// The action of the main window's menus with that text (the start-up script builds them); null when none.
QAction* menuAction(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction* found = menuAction(action->menu()->actions(), text))
                return found;
    }
    return nullptr;
}

// "Keep as Start State" from the File menu into a state folder that cannot be written: a notice over
// the view names the file, no box opens, and the menu's road returns at once.
TEST_F(RunningProgramTest, AFailedKeepOfTheStartStateShowsANoticeAndNoBox)
{
    QAction* keep = menuAction(mainWindow->menuBar()->actions(), QStringLiteral("Keep as Start State"));
    ASSERT_NE(keep, nullptr) << "the File menu of the start-up script";
    // A state folder of the test's own in place of the link to runtime/'s, for as long as it runs.
    const QString runtimeState
        = QDir(QString::fromLatin1(KIVORA_RUNTIME_DIR)).filePath(QStringLiteral("state"));
    ASSERT_TRUE(QFile::remove(QStringLiteral("state")));
    struct PutBack {
        QString target;
        ~PutBack()
        {
            QDir(QStringLiteral("state")).removeRecursively();
            QFile::link(target, QStringLiteral("state"));
        }
    } putBack { runtimeState };
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("state")));

    QString box;
    QPointer<QTimer> watch = kvtest::whenModalShown([&box](QWidget* modal) {
        box = QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(": ")
            + modal->windowTitle();
        modal->close();
    });
    {
        const kvtest::UnwritableFolder unwritable(QStringLiteral("state"));
        ASSERT_TRUE(unwritable.isValid());
        keep->trigger();
    }
    delete watch;
    EXPECT_EQ(box, QString()) << "a box opened";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible() && qobject_cast<QMessageBox*>(window)) << "a message box is shown";
    const auto* notice = mainWindow->view()->findChild<QKivoraNotice*>();
    ASSERT_NE(notice, nullptr) << "no notice was shown";
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("The start state could not be kept.")))
        << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains(QStringLiteral("state/init.lua cannot be written")))
        << notice->text().toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("state/init.lua")));
}

// A script typed in the console that waits in a loop runs in the view's wait loop until the
// console's Stop or the editor's Run (its stop while a script runs) ends it at its wait, without an
// error line; the next line runs at once.
TEST_F(RunningProgramTest, StopAndRunEndAWaitingLoopOfTheConsole)
{
    auto* editor = dynamic_cast<QScriptEditorWindow*>(mainWindow->tool(ToolId::ScriptEditor));
    ASSERT_NE(editor, nullptr);
    QScriptOutputWindow* console = editor->console();
    auto* stop = console->findChild<QToolButton*>("stopButton");
    auto* entry = console->findChild<QLineEdit*>("scriptEdit");
    QAction* run = editor->findChild<QAction*>("actionRun");
    ASSERT_TRUE(stop && entry && run);
    const std::pair<const char*, std::function<void()>> stops[] = {
        { "Stop", [stop] { stop->click(); } },
        { "Run", [run] { run->trigger(); } },
    };
    for (const auto& [name, stopIt] : stops) {
        SCOPED_TRACE(name);
        bool shownRunning = false;
        bool hung = false;
        double stoppedAt = 0.0;
        QElapsedTimer guard;
        guard.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&, stopIt = stopIt] {
            stoppedAt = readLuaNumber("n").value_or(0.0);
            if (stoppedAt >= 2.0) {
                poll.stop();
                shownRunning = stop->isEnabled() && run->isChecked();
                stopIt();
            } else if (guard.elapsed() > kvtest::kHangGuardMs) {
                hung = true;
                Script::instance()->abort();
            }
        });
        poll.start(10);
        const qsizetype before = console->text().size();
        entry->setText("n = 0 while true do n = n + 1 waitTime(0.05) end");
        console->runLine();
        ASSERT_FALSE(hung) << "the loop did not end";
        EXPECT_TRUE(shownRunning);
        EXPECT_EQ(readLuaNumber("n"), stoppedAt) << "it ended at the wait it was in";
        EXPECT_FALSE(console->text().mid(before).contains("error: "))
            << console->text().mid(before).toStdString();
        EXPECT_FALSE(stop->isEnabled());
        EXPECT_FALSE(run->isChecked());

        entry->setText("waitFrame(1) after = n n = nil");
        console->runLine();
        EXPECT_EQ(readLuaNumber("after"), stoppedAt);
    }
}

// The survey galaxies and quasars, the model of the Galaxy and the star model of M13 are not in the
// start-up scene (on the ground): they load once its first frame is drawn, and are in for the first
// frame in free flight.
TEST_F(RunningProgramTest, TheSpaceCataloguesAreInForAFrameInSpace)
{
    ASSERT_EQ(eval("Camera:forceMode(vln.HIPPARCOS)"), "");
    runFrames(1);
    EXPECT_GT(deepSkyModel().galaxies.sdssCount(), 100000);
    EXPECT_GT(deepSkyModel().clusterModel.starCount(), 10000);
    for (int k = 0; k < kGalaxyStarLists; ++k)
        EXPECT_FALSE(deepSkyModel().ourGalaxy.starList(k).empty()) << k;
    EXPECT_GT(deepSkyModel().ourGalaxy.brightnessAt(kGalaxyMapSize / 2, kGalaxyMapSize / 2), 0);
    ASSERT_EQ(eval("Camera:forceMode(vln.PLANETARIUM)"), "");
}

// The frame the view draws now, written to the test output as `name`.png. Pictures the view asks for are read
// on the texture cache's worker and uploaded a few a frame: frames are drawn until every one is in (however
// many a loaded machine takes).
QImage drawnFrame(const char* name)
{
    runFrames(3);
    EXPECT_TRUE(kvtest::pollUntil([] { return TextureCache::instance().pendingRequests() == 0; },
        [] {
            runFrames(1);
            return true;
        }))
        << "pictures still asked for: " << TextureCache::instance().pendingRequests();
    QKivoraWidget* view = mainWindow->findChild<QKivoraWidget*>();
    const QImage frame = view->grabFramebuffer();
    frame.save(QStringLiteral(KIVORA_TEST_OUTPUT "/%1.png").arg(QLatin1String(name)));
    return frame;
}

int brightestChannel(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return std::max({ c.red(), c.green(), c.blue() });
}

TEST_F(RunningProgramTest, GroundViewShowsSkyAndLandscapeAtEveryFieldOfView)
{
    // The home place on a winter night looking east along the horizon: above the frame's middle
    // row the sky with its stars, the Milky Way and the names, below it the landscape seen from
    // inside, at every width the ground view takes, as at 60 degrees; and the stars stay when the
    // view is raised (the eye, behind the sky's centre, then sinks towards the ground).
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Time:setLocalTime(2026, 12, 13, 21, 0, 0); Camera.azimuth = 270; Camera.altitude = 0"),
        "");
    for (const int fov : { 60, 100, 150, 180 }) {
        ASSERT_EQ(eval("Camera.fov = " + std::to_string(fov)), "");
        ASSERT_FLOAT_EQ(viewParameters().fieldOfView(), float(fov));
        const QImage frame = drawnFrame(("running-ground-fov-" + std::to_string(fov)).c_str());
        ASSERT_FALSE(frame.isNull());
        const int w = frame.width(), h = frame.height();
        // Star cores and label ink above the horizon; the panorama's lit ground below it.
        int bright = 0, lit = 0, ground = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int c = brightestChannel(frame, x, y);
                if (y < h / 2 - h / 20) {
                    bright += c >= 180;
                    lit += c >= 40;
                } else if (y > h / 2 + h / 20) {
                    ground += c >= 2;
                }
            }
        std::printf("%d degrees: %d bright and %d lit pixels in the sky, %d of the ground lit\n", fov, bright,
            lit, ground);
        EXPECT_GT(bright, 150) << fov << " degrees: stars and names";
        EXPECT_GT(lit, w * h / 100) << fov << " degrees: the Milky Way";
        EXPECT_GT(ground, w * h / 3) << fov << " degrees: the landscape from inside";
        // Raised to the start-up altitude the eye stays inside the ground: the upper quarter
        // still shows the stars.
        ASSERT_EQ(eval("Camera.altitude = 22.5"), "");
        const QImage raised = drawnFrame(("running-ground-fov-" + std::to_string(fov) + "-raised").c_str());
        int stars = 0;
        for (int y = 0; y < h / 4; ++y)
            for (int x = 0; x < w; ++x)
                stars += brightestChannel(raised, x, y) >= 180;
        std::printf("%d degrees, 22.5 high: %d bright pixels in the upper quarter\n", fov, stars);
        EXPECT_GT(stars, 50) << fov << " degrees, 22.5 high";
        ASSERT_EQ(eval("Camera.altitude = 0"), "");
    }
    ASSERT_EQ(eval("Camera.fov = 45"), "");
}

TEST_F(RunningProgramTest, FullMoonOutshinesTheStarsOfItsSky)
{
    // Full Moon on 2024-01-25 at 17:54 UT; at the home place (Tokyo, 02:54 local time) it stands
    // high in the west on a dark sky. The view turned to it: its disc is brighter than any star of
    // the frame, and a glare surrounds it.
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Time:setTime(2024, 1, 25, 17, 54, 0)"),
        "");
    runFrames(3); // the landing and the time reach the bodies
    ASSERT_EQ(eval("Camera.fov = 20; Camera:look('Satellite.Moon')"), "");
    const QImage frame = drawnFrame("running-full-moon");
    ASSERT_FALSE(frame.isNull());
    const int w = frame.width(), h = frame.height();
    // Brightness of a 3 x 3 patch: a star's core against the Moon's lit face.
    const auto patch = [&](int x, int y) {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = frame.pixelColor(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                sum += c.red() + c.green() + c.blue();
            }
        return sum / 9;
    };
    int moon = 0, star = 0, glare = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const double r = std::hypot(x - w / 2.0, y - h / 2.0);
            if (r < h / 30.0)
                moon = std::max(moon, patch(x, y));
            else if (r > h / 6.0)
                star = std::max(star, patch(x, y));
            else if (r > h / 24.0 && r < h / 16.0)
                glare += brightestChannel(frame, x, y) >= 30;
        }
    std::printf("brightest patch: the Moon %d, a star %d of 765; %d glare pixels\n", moon, star, glare);
    EXPECT_GT(moon, star);
    EXPECT_GT(moon, 600);
    EXPECT_GT(glare, 100);

    // Seen closely its face keeps the picture's dark seas and bright highlands.
    ASSERT_EQ(eval("Camera.fov = 2; Camera:look('Satellite.Moon')"), "");
    const QImage close = drawnFrame("running-full-moon-close");
    int dark = 0, bright = 0, disc = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (std::hypot(x - w / 2.0, y - h / 2.0) > h / 13.0)
                continue;
            const int c = brightestChannel(close, x, y);
            ++disc;
            dark += c < 190;
            bright += c > 235;
        }
    std::printf("the Moon's face close: %d pixels, %d dark, %d bright\n", disc, dark, bright);
    EXPECT_GT(dark, disc / 10);
    EXPECT_GT(bright, disc / 10);
    ASSERT_EQ(eval("Camera.fov = 45"), "");
}

// What the frame's pick registry holds for planet `index`: its squares (point and disc) and its
// label's rectangle.
struct PlanetPicks {
    std::vector<PickEntry> squares;
    std::optional<PickEntry> label;
};

PlanetPicks planetPicks(int index)
{
    PlanetPicks picks;
    const PickRegistry& registry = PickRegistry::instance();
    for (int i = 0; i < registry.entryCount(); ++i) {
        const PickEntry& e = registry.entryAt(i);
        if (e.kind != TARGET_PLANET || e.index != index)
            continue;
        if (e.width == e.height)
            picks.squares.push_back(e);
        else
            picks.label = e;
    }
    return picks;
}

// The pixels of the rectangle (clipped to the image) that pass the test.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& test)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixelColor(x, y));
    return n;
}

// A glare sprite's white core, a label's ink in the name colour (#00BFFF) and in the selection's
// (#FF8000).
bool whiteCore(const QColor& c)
{
    return std::min({ c.red(), c.green(), c.blue() }) >= 150;
}
bool nameInk(const QColor& c)
{
    return c.blue() >= 120 && c.blue() > c.red() + 80;
}
bool selectedInk(const QColor& c)
{
    return c.red() >= 150 && c.red() > c.blue() + 80;
}

// The centre of the white core that reaches within 3 pixels of `near` (pixel k spans k .. k + 1),
// none when none does.
std::optional<QPointF> coreCentre(const QImage& image, QPoint near)
{
    std::optional<QPoint> start;
    for (int d = 0; d <= 3 && !start; ++d)
        for (int y = near.y() - d; y <= near.y() + d && !start; ++y)
            for (int x = near.x() - d; x <= near.x() + d && !start; ++x)
                if (image.rect().contains(x, y) && whiteCore(image.pixelColor(x, y)))
                    start = QPoint(x, y);
    if (!start)
        return std::nullopt;
    std::vector<QPoint> todo { *start };
    std::set<std::pair<int, int>> seen { { start->x(), start->y() } };
    double sx = 0.0, sy = 0.0;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        sx += p.x() + 0.5;
        sy += p.y() + 0.5;
        for (const QPoint& n : { p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1) })
            if (image.rect().contains(n) && whiteCore(image.pixelColor(n))
                && seen.insert({ n.x(), n.y() }).second)
                todo.push_back(n);
    }
    return QPointF(sx / double(seen.size()), sy / double(seen.size()));
}

// A point's light about its centre: how many pixels of its row are lit (brightest channel at least
// 100 of 255, above the Milky Way's) in one run through the centre, and the red over the blue of all
// the light within `radius` of the centre (the whole sprite: its colour whatever its size).
struct PointLight {
    int width = 0;
    double redOverBlue = 0.0;
};

PointLight pointLight(const QImage& image, QPointF centre, double radius)
{
    const auto lit
        = [&](int x, int y) { return image.rect().contains(x, y) && brightestChannel(image, x, y) >= 100; };
    const int cx = int(std::floor(centre.x())), cy = int(std::floor(centre.y()));
    PointLight light;
    int left = cx, right = cx;
    while (lit(left - 1, cy))
        --left;
    while (lit(right + 1, cy))
        ++right;
    light.width = lit(cx, cy) ? right - left + 1 : 0;
    double red = 0.0, blue = 0.0;
    for (int y = int(cy - radius); y <= int(cy + radius); ++y)
        for (int x = int(cx - radius); x <= int(cx + radius); ++x)
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) <= radius
                && image.rect().contains(x, y)) {
                const QColor c = image.pixelColor(x, y);
                red += c.red();
                blue += c.blue();
            }
    light.redOverBlue = blue > 0.0 ? red / blue : 0.0;
    return light;
}

QRect pickRect(const PickEntry& e)
{
    return QRect(
        int(std::floor(e.x)), int(std::floor(e.y)), int(std::ceil(e.width)), int(std::ceil(e.height)));
}

// How far a point stands out of the sky: the brightest channel within 3 pixels of its centre over
// the sky's (the median brightest channel of the ring 40 to 48 pixels out, beyond a glow and a
// name).
int peakAboveSky(const QImage& image, QPointF centre)
{
    int peak = 0;
    std::vector<int> sky;
    for (int y = int(centre.y()) - 49; y <= int(centre.y()) + 49; ++y)
        for (int x = int(centre.x()) - 49; x <= int(centre.x()) + 49; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (r <= 3.0)
                peak = std::max(peak, brightestChannel(image, x, y));
            else if (r >= 40.0 && r < 48.0)
                sky.push_back(brightestChannel(image, x, y));
        }
    if (sky.empty())
        return peak;
    std::nth_element(sky.begin(), sky.begin() + std::ptrdiff_t(sky.size() / 2), sky.end());
    return peak - sky[sky.size() / 2];
}

QPointF pickCentre(const PickEntry& e)
{
    return QPointF(e.x + e.width / 2.0, e.y + e.height / 2.0);
}

TEST_F(RunningProgramTest, PlanetsShineAndAreNamedOnTheGroundSky)
{
    // The home place (runtime/'s [Landing]: 139.541245 E, 35.672501 N; local time UT + 9 hours).
    // Where ERFA puts the planets, azimuth from north through east and altitude in degrees,
    // tools/reference/make_planet_reference.py (eraPlan94 and eraEpv00 with light time, through
    // eraAtco13 without refraction, from the Earth's centre). The view turned there (the scripts'
    // azimuth runs from north through west: 360 minus ERFA's) shows the planet at its centre. What
    // the program leaves out (no Delta T: the planets move less than an arcsecond in 69 s; the
    // observer on a sphere and no parallax: 20 arcseconds at most, Venus's; no aberration and no
    // light time: under 40 arcseconds) is a small part of a pixel of the 45-degree view (over 3
    // arcminutes): the point's centre is within a pixel of the view's.
    struct Sight {
        const char* time;
        const char* planet;
        double azimuth, altitude;
    };
    const Sight sights[] = {
        { "2026, 12, 16, 20, 0, 0", "Saturn", 214.407, 49.919 },
        { "2026, 12, 17, 4, 0, 0", "Jupiter", 181.187, 67.652 }, // beside Regulus
        { "2026, 12, 17, 4, 0, 0", "Venus", 112.790, 10.333 }, // at dawn, over the east-south-east
    };
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Planets.labels = true; Stars.labels = false; Camera.fov = 45"),
        "");
    const auto turnTo = [](const Sight& s) {
        ASSERT_EQ(eval(std::string("Time:setLocalTime(") + s.time + ")"), "");
        runFrames(3); // the time reaches the bodies
        ASSERT_EQ(eval(formatString(
                      "Camera.azimuth = %.3f; Camera.altitude = %.3f", 360.0 - s.azimuth, s.altitude)),
            "");
    };
    std::map<std::string, PointLight> lights; // each planet's point at the view's centre
    for (const Sight& s : sights) {
        SCOPED_TRACE(s.planet);
        const int index = solarSystemModel().planets.indexOf(s.planet);
        ASSERT_GE(index, 0);
        turnTo(s);
        const std::string name = std::string("running-planet-") + s.planet;
        const QImage frame = drawnFrame(name.c_str());
        ASSERT_FALSE(frame.isNull());
        const double cx = frame.width() / 2.0, cy = frame.height() / 2.0;
        const QRect centre(int(cx) - 3, int(cy) - 3, 6, 6);
        // The point: the centre of its white core (pixel k spans k .. k + 1).
        const std::optional<QPointF> point = coreCentre(frame, QPoint(int(cx), int(cy)));
        ASSERT_TRUE(point) << "no bright point at the view's centre";
        lights[s.planet] = pointLight(frame, *point, 10.0);
        std::printf("%s: a point centred at (%.2f, %.2f), the view's centre (%.1f, %.1f)\n", s.planet,
            point->x(), point->y(), cx, cy);
        EXPECT_NEAR(point->x(), cx, 1.0);
        EXPECT_NEAR(point->y(), cy, 1.0);
        // Picked as the planet there, by its point and by its name up and to the right of it.
        EXPECT_EQ(
            PickRegistry::instance().findAt(float(cx), float(cy)).name(), std::string("Planet.") + s.planet);
        const PlanetPicks picks = planetPicks(index);
        ASSERT_TRUE(picks.label) << "no label";
        const QRect label = pickRect(*picks.label);
        EXPECT_GT(label.left(), cx - 3.0);
        EXPECT_LT(label.left(), cx + 60.0);
        EXPECT_LT(label.bottom(), cy + 3.0);
        EXPECT_GT(label.bottom(), cy - 60.0);
        const int ink = countPixels(frame, label, nameInk);
        EXPECT_GT(ink, 15) << "the name's ink";
        const QPoint onLabel = label.center();
        EXPECT_EQ(PickRegistry::instance().findAt(float(onLabel.x()), float(onLabel.y())).name(),
            std::string("Planet.") + s.planet);
        // Selected, the name takes the selection's colour.
        PickRegistry::instance().pickAt(float(cx), float(cy));
        EXPECT_TRUE(PickRegistry::instance().isSelected(TARGET_PLANET, index));
        const QImage selected = drawnFrame((name + "-selected").c_str());
        EXPECT_GT(countPixels(selected, label, selectedInk), ink / 2);
        PickRegistry::instance().select(TargetRef());
        // No name with the planet labels off; nothing with the planets off.
        ASSERT_EQ(eval("Planets.labels = false"), "");
        const QImage unnamed = drawnFrame((name + "-no-label").c_str());
        EXPECT_FALSE(planetPicks(index).label);
        EXPECT_EQ(countPixels(unnamed, label, nameInk), 0);
        EXPECT_TRUE(coreCentre(unnamed, QPoint(int(cx), int(cy))));
        ASSERT_EQ(eval("Planets.labels = true; Planets.visible = false"), "");
        const QImage none = drawnFrame((name + "-hidden").c_str());
        EXPECT_TRUE(planetPicks(index).squares.empty());
        EXPECT_EQ(countPixels(none, centre, whiteCore), 0);
        EXPECT_EQ(countPixels(none, label, nameInk), 0);
        ASSERT_EQ(eval("Planets.visible = true"), "");
    }

    // Venus at dawn, brighter than every star, is a point no wider than that of Sirius, the
    // brightest star, turned to in the same view. Mars (B-V 1.36) shines redder than Jupiter
    // (0.83), as the stars of their colour indices do (points of one colour differ by under a tenth
    // here).
    ASSERT_EQ(eval("Camera:look('Star.Sirius')"), "");
    const QImage sirius = drawnFrame("running-sirius-at-dawn");
    const std::optional<QPointF> siriusCore
        = coreCentre(sirius, QPoint(sirius.width() / 2, sirius.height() / 2));
    ASSERT_TRUE(siriusCore);
    const PointLight siriusLight = pointLight(sirius, *siriusCore, 10.0);
    std::printf("points across: Venus %d pixels, Sirius %d\n", lights["Venus"].width, siriusLight.width);
    EXPECT_LE(lights["Venus"].width, siriusLight.width + 1);
    turnTo({ "2026, 12, 17, 4, 0, 0", "Mars", 157.483, 64.287 });
    // Its point has no white core: measured about the view's centre, where each planet above stood.
    const QImage mars = drawnFrame("running-planet-Mars");
    const PointLight red = pointLight(mars, QPointF(mars.width() / 2.0, mars.height() / 2.0), 10.0);
    std::printf("red over blue: Mars %.3f, Jupiter %.3f, Venus %.3f, Sirius %.3f\n", red.redOverBlue,
        lights["Jupiter"].redOverBlue, lights["Venus"].redOverBlue, siriusLight.redOverBlue);
    EXPECT_GT(red.redOverBlue, 1.4 * lights["Jupiter"].redOverBlue);

    // Saturn, 39 degrees below the horizon at 04:00 (azimuth 307.114), draws neither point nor name
    // and is picked nowhere: what the view shows below the horizon is the ground's.
    ASSERT_EQ(
        eval(formatString("Camera.fov = 100; Camera.azimuth = %.3f; Camera.altitude = 0", 360.0 - 307.114)),
        "");
    const QImage below = drawnFrame("running-planet-Saturn-below-the-horizon");
    const PlanetPicks saturnBelow = planetPicks(solarSystemModel().planets.indexOf("Saturn"));
    EXPECT_TRUE(saturnBelow.squares.empty());
    EXPECT_FALSE(saturnBelow.label);
    const QRect ground(0, below.height() / 2 + 2, below.width(), below.height() / 2 - 2);
    EXPECT_EQ(countPixels(below, ground, whiteCore), 0);
    EXPECT_EQ(countPixels(below, ground, nameInk), 0);
    ASSERT_EQ(eval("Camera.fov = 45"), "");

    // At a 0.1-degree field Saturn's disc with its ring shows lit near the centre (what the program
    // leaves out moves it by some 10 arcseconds, 20 pixels here), named, with no point over it.
    turnTo(sights[0]);
    ASSERT_EQ(eval("Camera.fov = 0.1"), "");
    const QImage close = drawnFrame("running-planet-Saturn-0.1-degrees");
    const QRect disc(close.width() / 2 - 60, close.height() / 2 - 60, 121, 121);
    const int lit
        = countPixels(close, disc, [](const QColor& c) { return std::min(c.red(), c.green()) >= 100; });
    std::printf("Saturn at 0.1 degrees: %d lit pixels\n", lit);
    EXPECT_GT(lit, 150);
    const PlanetPicks saturn = planetPicks(solarSystemModel().planets.indexOf("Saturn"));
    EXPECT_TRUE(saturn.label);
    EXPECT_EQ(saturn.squares.size(), 1u) << "the disc's square alone";
    ASSERT_EQ(eval("Camera.fov = 45"), "");

    // The whole sky at 04:00: Venus and Jupiter are its largest points, as large as the largest
    // star's (Sirius's, V -1.46) and no larger than a star of magnitude -1.5 would be.
    ASSERT_EQ(eval("Time:setLocalTime(2026, 12, 17, 4, 0, 0)"), "");
    runFrames(3);
    ASSERT_EQ(eval("Camera.fov = 180; Camera.azimuth = 180; Camera.altitude = 90"), "");
    drawnFrame("running-planets-whole-sky");
    float star = 0.0f;
    const PickRegistry& registry = PickRegistry::instance();
    for (int i = 0; i < registry.entryCount(); ++i)
        if (const PickEntry& e = registry.entryAt(i); e.kind == TARGET_STAR && e.width == e.height)
            star = std::max(star, e.width); // the squares of the sprites, not the labels
    for (const char* planet : { "Venus", "Jupiter" }) {
        float point = 0.0f;
        for (const PickEntry& e : planetPicks(solarSystemModel().planets.indexOf(planet)).squares)
            point = std::max(point, e.width);
        std::printf("%s's point %.1f pixels across, the largest star's %.1f\n", planet, point, star);
        EXPECT_GE(point, star) << planet;
        EXPECT_LE(point, 1.03f * star) << planet;
    }

    // By day (at 10:00, 38 degrees high in the south-south-west) the sky's light leaves Venus a
    // faint point, dimmed as a star of its magnitude is there, and no star at all.
    turnTo({ "2026, 12, 17, 10, 0, 0", "Venus", 207.898, 38.054 });
    ASSERT_EQ(eval("Camera.fov = 45"), "");
    const QImage day = drawnFrame("running-planet-Venus-by-day");
    const int faint = peakAboveSky(day, QPointF(day.width() / 2.0, day.height() / 2.0));
    std::printf("Venus by day: %d over the sky\n", faint);
    EXPECT_GT(faint, 10);
    EXPECT_LT(faint, 100);
    int starsByDay = 0;
    for (int i = 0; i < registry.entryCount(); ++i)
        starsByDay += registry.entryAt(i).kind == TARGET_STAR;
    EXPECT_EQ(starsByDay, 0);
    ASSERT_EQ(eval("Stars.labels = true"), "");
}

// A FIFO in the fonts folder: with text smoothing on, the program draws Jupiter's name smoothed from
// the regular fonts there (the seed fonts it copies in), never opens the FIFO, and one console line
// names it.
TEST_F(RunningProgramTest, SmoothedLabelsNeverOpenAFifoInTheFontsFolder)
{
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("fonts")));
    ASSERT_EQ(::mkfifo("fonts/waits.ttf", 0600), 0);
    kvtest::FifoReaderWatch watch("fonts/waits.ttf");
    auto* editor = dynamic_cast<QScriptEditorWindow*>(mainWindow->tool(ToolId::ScriptEditor));
    ASSERT_NE(editor, nullptr);
    const qsizetype before = editor->console()->text().size();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Planets.labels = true; Stars.labels = false; Camera.fov = 45;"
             "Time:setLocalTime(2026, 12, 17, 4, 0, 0)"),
        "");
    runFrames(3); // the time reaches the bodies
    // Jupiter at the view's centre (see PlanetsShineAndAreNamedOnTheGroundSky).
    ASSERT_EQ(eval("Camera.azimuth = 178.813; Camera.altitude = 67.652; Renderer.textSmooth = true"), "");
    const QImage frame = drawnFrame("running-smoothed-label-fifo-in-fonts");
    ASSERT_EQ(eval("Renderer.textSmooth = false; Stars.labels = true"), "");

    const PlanetPicks picks = planetPicks(solarSystemModel().planets.indexOf("Jupiter"));
    ASSERT_TRUE(picks.label) << "no label";
    EXPECT_GT(countPixels(frame, pickRect(*picks.label), nameInk), 15) << "the name's ink";
    EXPECT_FALSE(watch.stop()) << "the FIFO was opened";
    EXPECT_EQ(editor->console()->text().mid(before).count(
                  QStringLiteral("fonts/waits.ttf is not a regular file: no font is read from it")),
        1)
        << editor->console()->text().mid(before).toStdString();
}

// The median of each channel's values (red, green, blue; 0 where there are none), which it reorders.
std::array<double, 3> channelMedians(std::array<std::vector<int>, 3>& channels)
{
    std::array<double, 3> median {};
    for (std::size_t k = 0; k < 3; ++k) {
        std::vector<int>& v = channels[k];
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        median[k] = v.empty() ? 0.0 : v[v.size() / 2];
    }
    return median;
}

// What a point adds to the sky about its centre: its light within 32 pixels (red, green and blue
// above the sky's, the median of the ring 40 to 48 pixels out), how many pixels of its row through
// the centre its white core spans, and the red over the blue above the sky of its rim, the ring
// from the core's edge out to twice the core's radius (where a sprite ends and a glow begins).
struct SkyGlow {
    double light = 0.0;
    int coreWidth = 0;
    double rimRedOverBlue = 0.0;
};

SkyGlow skyGlow(const QImage& image, QPointF centre)
{
    constexpr double kReach = 32.0, kSkyFrom = 40.0, kSkyTo = 48.0;
    const auto within
        = [&](double from, double to, const std::function<void(double r, const QColor&)>& take) {
              for (int y = int(centre.y() - to) - 1; y <= int(centre.y() + to) + 1; ++y)
                  for (int x = int(centre.x() - to) - 1; x <= int(centre.x() + to) + 1; ++x) {
                      const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                      if (r >= from && r < to && image.rect().contains(x, y))
                          take(r, image.pixelColor(x, y));
                  }
          };
    std::array<std::vector<int>, 3> skyPixels;
    within(kSkyFrom, kSkyTo, [&](double, const QColor& c) {
        skyPixels[0].push_back(c.red());
        skyPixels[1].push_back(c.green());
        skyPixels[2].push_back(c.blue());
    });
    const std::array<double, 3> sky = channelMedians(skyPixels);
    SkyGlow glow;
    const int cx = int(std::floor(centre.x())), cy = int(std::floor(centre.y()));
    for (int x = cx; image.rect().contains(x, cy) && whiteCore(image.pixelColor(x, cy)); ++x)
        ++glow.coreWidth;
    for (int x = cx - 1; image.rect().contains(x, cy) && whiteCore(image.pixelColor(x, cy)); --x)
        ++glow.coreWidth;
    const double core = glow.coreWidth / 2.0;
    double red = 0.0, blue = 0.0;
    within(0.0, kReach, [&](double r, const QColor& c) {
        glow.light += c.red() - sky[0] + c.green() - sky[1] + c.blue() - sky[2];
        if (r >= core && r < 2.0 * core) {
            red += c.red() - sky[0];
            blue += c.blue() - sky[2];
        }
    });
    glow.rimRedOverBlue = red / std::max(blue, 1.0);
    return glow;
}

TEST_F(RunningProgramTest, VenusOutshinesSiriusAndJupiterWithAGlowOfItsColour)
{
    // Before dawn on 2026-12-17 at the home place (04:00 local time; the Sun 32.6 degrees below the
    // horizon) Venus (about V -4.7), Jupiter (-2.4) and Sirius (-1.46) all stand above the horizon:
    // Venus at azimuth 112.790, altitude 10.333, Jupiter at 181.187, 67.652, Sirius at 229.8, 20.4
    // (tools/reference/make_planet_reference.py: ERFA, as in PlanetsShineAndAreNamedOnTheGroundSky).
    // At a 60-degree field Venus gives at least 2.5 times Sirius's light and 1.8 times Jupiter's
    // (the sky: 19 and 8 times; a star's sprite shows far less than its share) as a glow around a
    // core no wider than Sirius's, and the rim where its core gives way to its glow keeps the colour
    // of its colour index (B-V 0.82, cream): red over blue within twice that of the colour the stars
    // of that index are drawn in.
    // No names near the points.
    const std::string names
        = text("string.format('Planets.labels = %s; Stars.labels = %s; Comets.labels = %s; "
               "Constels.labels = %s', tostring(Planets.labels), tostring(Stars.labels), "
               "tostring(Comets.labels), tostring(Constels.labels))");
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Planets.labels = false; Stars.labels = false; Comets.labels = false;"
             "Constels.labels = false; Camera.fov = 60; Time:setLocalTime(2026, 12, 17, 4, 0, 0)"),
        "");
    runFrames(3); // the time reaches the bodies
    const Vector3f hue = linearToSrgb(blackbodyHue(colorIndexTemperature(float(*planetColorIndex("Venus")))));
    const double ruleRedOverBlue = double(hue.x) / double(hue.z);
    struct Sight {
        const char* name;
        const char* turn; // the scripts' azimuth runs from north through west: 360 minus ERFA's
    };
    const Sight sights[] = {
        { "Venus", "Camera.azimuth = 247.210; Camera.altitude = 10.333" },
        { "Jupiter", "Camera.azimuth = 178.813; Camera.altitude = 67.652" },
        { "Sirius", "Camera:look('Star.Sirius')" },
    };
    std::map<std::string, SkyGlow> glows;
    for (const Sight& s : sights) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(eval(s.turn), "");
        const QImage frame = drawnFrame((std::string("running-glow-") + s.name).c_str());
        const std::optional<QPointF> core = coreCentre(frame, QPoint(frame.width() / 2, frame.height() / 2));
        ASSERT_TRUE(core) << "no bright point at the view's centre";
        glows[s.name] = skyGlow(frame, *core);
        std::printf("%s: light %.0f, core %d pixels across, rim red over blue %.2f (the rule's %.2f)\n",
            s.name, glows[s.name].light, glows[s.name].coreWidth, glows[s.name].rimRedOverBlue,
            ruleRedOverBlue);
    }
    const SkyGlow &venus = glows["Venus"], &jupiter = glows["Jupiter"], &sirius = glows["Sirius"];
    EXPECT_GE(venus.light, 2.5 * sirius.light);
    EXPECT_GE(venus.light, 1.8 * jupiter.light);
    EXPECT_GT(jupiter.light, sirius.light);
    EXPECT_LE(venus.coreWidth, sirius.coreWidth + 1);
    EXPECT_LE(venus.rimRedOverBlue, 2.0 * ruleRedOverBlue);
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, VenusStaysTheBrightestPointOfTheDawnSky)
{
    // At dawn on 2026-12-17 at the home place, looking south-east (compass azimuth 140, altitude
    // 32) at a 60-degree field: Venus (V -4.7) low in the south-east, Spica (0.98) above it and
    // Arcturus (-0.05) high in the view. The sky brightens, and every point is dimmed by its light
    // where it stands by one rule: the brightest point, Venus, stays the brightest and named while
    // the stars fade, though the sky is brighter at its place than at theirs. With the dome laid
    // over every point alike, Venus stood some 95 over the sky at 06:20 against Arcturus's 189 and
    // was gone with its name at 06:25, while Arcturus and Spica were still drawn and named.
    const std::string names
        = text("string.format('Planets.labels = %s; Stars.labels = %s; Comets.labels = %s', "
               "tostring(Planets.labels), tostring(Stars.labels), tostring(Comets.labels))");
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Planets.labels = true; Stars.labels = true; Comets.labels = false;"
             "Camera.fov = 60; Camera.azimuth = 220; Camera.altitude = 32"),
        "");
    const int venus = solarSystemModel().planets.indexOf("Venus");
    ASSERT_GE(venus, 0);
    for (const char* time : { "6, 20", "6, 25" }) {
        SCOPED_TRACE(time);
        ASSERT_EQ(eval(std::string("Time:setLocalTime(2026, 12, 17, ") + time + ", 0)"), "");
        runFrames(3); // the time reaches the bodies
        std::string name = std::string("running-dawn-") + time;
        name.replace(name.find(", "), 2, "-");
        const QImage frame = drawnFrame(name.c_str());
        ASSERT_FALSE(frame.isNull());
        // Venus's point (its largest square: the point's, not the disc's) and every star drawn.
        const PlanetPicks picks = planetPicks(venus);
        const PickEntry* point = nullptr;
        for (const PickEntry& e : picks.squares)
            if (!point || e.width > point->width)
                point = &e;
        ASSERT_NE(point, nullptr) << "Venus is not drawn";
        const int venusPeak = peakAboveSky(frame, pickCentre(*point));
        int brightestStar = 0;
        int brightestHip = 0;
        int arcturus = -1;
        const PickRegistry& registry = PickRegistry::instance();
        for (int i = 0; i < registry.entryCount(); ++i) {
            const PickEntry& e = registry.entryAt(i);
            if (e.kind != TARGET_STAR || e.width != e.height)
                continue; // the sprites' squares, not the names
            const int peak = peakAboveSky(frame, pickCentre(e));
            if (e.index == 69673)
                arcturus = peak;
            if (peak > brightestStar) {
                brightestStar = peak;
                brightestHip = e.index;
            }
        }
        std::printf("%s: Venus %d over the sky, Arcturus %d, the brightest star %d (HIP %d)\n", time,
            venusPeak, arcturus, brightestStar, brightestHip);
        EXPECT_GT(venusPeak, 150);
        EXPECT_GT(venusPeak, arcturus + 40);
        EXPECT_GT(venusPeak, brightestStar + 40);
        // Named, beside its point.
        ASSERT_TRUE(picks.label) << "Venus is not named";
        EXPECT_GT(countPixels(frame, pickRect(*picks.label), nameInk), 15) << "the name's ink";
    }
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

// The light of what stands at `centre` over the sky about it: the sum, over the pixels within
// `reach`, of their brightest channel above the sky's (the median of a ring from `skyFrom` to 8
// pixels farther), and the most of it one pixel has.
struct LightAboveSky {
    double sum = 0.0;
    int peak = 0;
    int sky = 0;
};

LightAboveSky lightAboveSky(const QImage& image, QPointF centre, double reach, double skyFrom)
{
    std::vector<int> ring;
    std::vector<std::pair<double, int>> inside;
    const int span = int(skyFrom) + 10;
    for (int y = int(centre.y()) - span; y <= int(centre.y()) + span; ++y)
        for (int x = int(centre.x()) - span; x <= int(centre.x()) + span; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (r <= reach)
                inside.push_back({ r, brightestChannel(image, x, y) });
            else if (r >= skyFrom && r < skyFrom + 8.0)
                ring.push_back(brightestChannel(image, x, y));
        }
    LightAboveSky light;
    if (!ring.empty()) {
        std::nth_element(ring.begin(), ring.begin() + std::ptrdiff_t(ring.size() / 2), ring.end());
        light.sky = ring[ring.size() / 2];
    }
    for (const auto& [r, c] : inside) {
        light.sum += std::max(c - light.sky, 0);
        light.peak = std::max(light.peak, c - light.sky);
    }
    return light;
}

// The names that would stand by the points, off; the statement that puts them back.
std::string namesOff()
{
    const std::string names
        = readLuaString("string.format('Planets.labels = %s; Stars.labels = %s; Satellites.labels = %s; "
                        "Comets.labels = %s; Constels.labels = %s', tostring(Planets.labels), "
                        "tostring(Stars.labels), tostring(Satellites.labels), tostring(Comets.labels), "
                        "tostring(Constels.labels))")
              .value_or("");
    Script::instance()->eval("Planets.labels = false; Stars.labels = false; Satellites.labels = false; "
                             "Comets.labels = false; Constels.labels = false");
    return names;
}

TEST_F(RunningProgramTest, TheMoonShinesOnTheDaySkyAndIsTheBrightestOfTheDusk)
{
    // At the home place on 2026-12-17 15:00 the first-quarter Moon stands 39 degrees up in the
    // south-east with the Sun 14 degrees up: its lit half is plainly brighter than the day sky
    // about it, a few pixels at a 60-degree field and a half disc at 5. At dusk (2026-12-16 17:00,
    // the Sun 6.3 degrees down, and 17:30) it is the brightest thing of the sky. With the dome laid
    // over the discs nothing of it showed by day and a dark dot at dusk.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Satellites.visible = true; Time:setLocalTime(2026, 12, 17, 15, 0, 0)"),
        "");
    runFrames(3); // the time reaches the bodies
    struct Field {
        double fov, reach, skyFrom;
        int litPixels; // pixels of the Moon at least 40 above the sky
    };
    for (const Field& f : { Field { 60.0, 6.0, 20.0, 2 }, Field { 5.0, 45.0, 60.0, 500 } }) {
        SCOPED_TRACE(f.fov);
        ASSERT_EQ(eval("Camera.fov = " + std::to_string(f.fov) + "; Camera:look('Satellite.Moon')"), "");
        const QImage frame = drawnFrame(("running-moon-by-day-" + std::to_string(int(f.fov))).c_str());
        const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
        const LightAboveSky moon = lightAboveSky(frame, centre, f.reach, f.skyFrom);
        const int lit = countPixels(frame,
            QRect(int(centre.x() - f.reach), int(centre.y() - f.reach), int(2 * f.reach), int(2 * f.reach)),
            [&](const QColor& c) {
                return std::max({ c.red(), c.green(), c.blue() }) >= moon.sky + 40;
            });
        std::printf("the Moon by day at %.0f degrees: %d over the sky (%d) at most, %d lit pixels\n", f.fov,
            moon.peak, moon.sky, lit);
        EXPECT_GT(moon.sky, 100) << "a day sky";
        EXPECT_GT(moon.peak, 60);
        EXPECT_GE(lit, f.litPixels);
    }
    ASSERT_EQ(eval("Camera.fov = 60"), "");
    for (const char* time : { "2026, 12, 16, 17, 0, 0", "2026, 12, 16, 17, 30, 0" }) {
        SCOPED_TRACE(time);
        ASSERT_EQ(eval(std::string("Time:setLocalTime(") + time + ")"), "");
        runFrames(3);
        ASSERT_EQ(eval("Camera:look('Satellite.Moon')"), "");
        const QImage frame = drawnFrame("running-moon-at-dusk");
        const LightAboveSky moon
            = lightAboveSky(frame, QPointF(frame.width() / 2.0, frame.height() / 2.0), 12.0, 40.0);
        double brightestStar = 0.0;
        const PickRegistry& registry = PickRegistry::instance();
        for (int i = 0; i < registry.entryCount(); ++i) {
            const PickEntry& e = registry.entryAt(i);
            if ((e.kind == TARGET_STAR || e.kind == TARGET_PLANET) && e.width == e.height)
                brightestStar = std::max(brightestStar, lightAboveSky(frame, pickCentre(e), 12.0, 40.0).sum);
        }
        std::printf("the Moon at dusk: light %.0f, peak %d over the sky (%d); the brightest point %.0f\n",
            moon.sum, moon.peak, moon.sky, brightestStar);
        EXPECT_GT(moon.peak, 150);
        EXPECT_GT(moon.sum, 2.0 * brightestStar);
    }
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, TheDaySkyHasItsColourAtEveryField)
{
    // 2026-12-17 10:00, toward Venus (azimuth 207.898, altitude 38.054: ERFA, as in
    // PlanetsShineAndAreNamedOnTheGroundSky): above Venus the sky has the blue it has at a 5-degree
    // field at 1 and 0.2 as well (the dome lay behind the eye there and the sky was black), and at
    // 0.1 Venus is a lit crescent on it.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Time:setLocalTime(2026, 12, 17, 10, 0, 0)"),
        "");
    runFrames(3);
    std::optional<QColor> atFive;
    for (const char* fov : { "5", "1", "0.2" }) {
        SCOPED_TRACE(fov);
        ASSERT_EQ(
            eval(std::string("Camera.fov = ") + fov + "; Camera.azimuth = 152.102; Camera.altitude = 38.054"),
            "");
        const QImage frame = drawnFrame((std::string("running-day-sky-") + fov).c_str());
        // The mean of the patch a quarter of the view above the middle.
        int r = 0, g = 0, b = 0, n = 0;
        for (int y = frame.height() / 4 - 5; y <= frame.height() / 4 + 5; ++y)
            for (int x = frame.width() / 2 - 5; x <= frame.width() / 2 + 5; ++x, ++n) {
                const QColor c = frame.pixelColor(x, y);
                r += c.red();
                g += c.green();
                b += c.blue();
            }
        const QColor sky(r / n, g / n, b / n);
        std::printf("the day sky at %s degrees: %d %d %d\n", fov, sky.red(), sky.green(), sky.blue());
        EXPECT_GT(sky.blue(), sky.red() + 30) << "blue";
        if (!atFive) {
            atFive = sky;
            continue;
        }
        EXPECT_NEAR(sky.red(), atFive->red(), 6);
        EXPECT_NEAR(sky.green(), atFive->green(), 6);
        EXPECT_NEAR(sky.blue(), atFive->blue(), 6);
    }
    ASSERT_EQ(eval("Camera.fov = 0.1; Camera.azimuth = 152.102; Camera.altitude = 38.054"), "");
    const QImage crescent = drawnFrame("running-venus-by-day-0.1");
    // Its lit pixels: whiter than the blue sky (red well above the sky's).
    const QColor sky = crescent.pixelColor(crescent.width() / 2, crescent.height() / 4);
    const int lit
        = countPixels(crescent, QRect(crescent.width() / 2 - 70, crescent.height() / 2 - 70, 140, 140),
            [&](const QColor& c) { return c.red() >= sky.red() + 60; });
    std::printf("Venus by day at 0.1 degrees: %d lit pixels on the sky's %d %d %d\n", lit, sky.red(),
        sky.green(), sky.blue());
    EXPECT_GT(lit, 200);
    EXPECT_GT(sky.blue(), sky.red() + 30);
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, VenusMagnifiedByDayShowsNoUnlitPixelsOnItsLimb)
{
    // Toward Venus at 2026-12-17 10:00 (as in TheDaySkyHasItsColourAtEveryField) at the narrowest
    // fields: its dark side takes the day sky's light over all of it, its limb included (black
    // dots lay along the dark limb where the sphere of the sky's light, drawn unturned, missed
    // pixels of the turned globe). The date's line at the bottom is left out.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Time:setLocalTime(2026, 12, 17, 10, 0, 0)"),
        "");
    runFrames(3);
    for (const char* fov : { "0.02", "0.01" }) {
        SCOPED_TRACE(fov);
        ASSERT_EQ(
            eval(std::string("Camera.fov = ") + fov + "; Camera.azimuth = 152.102; Camera.altitude = 38.054"),
            "");
        const QImage frame = drawnFrame((std::string("running-venus-limb-") + fov).c_str());
        ASSERT_FALSE(frame.isNull());
        const QRect above(0, 0, frame.width(), frame.height() * 85 / 100);
        const int lit = countPixels(frame, above, [](const QColor& c) { return c.red() >= 200; });
        const int black = countPixels(frame, above, [](const QColor& c) {
            return std::max({ c.red(), c.green(), c.blue() }) < 40;
        });
        std::printf("Venus at %s degrees: %d lit and %d black pixels\n", fov, lit, black);
        EXPECT_GT(lit, 2000) << "its lit side in the view";
        EXPECT_EQ(black, 0);
    }
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, TheMoonFillsANarrowViewWithItsDisc)
{
    // Aimed at the middle of the Moon's disc, a field narrower than the disc shows its lit and
    // textured face (by day the first-quarter Moon of 2026-12-17 15:00, the full Moon of
    // 2026-12-24 00:00 at night; the sphere of the disc stood around the eye there and nothing, or
    // a flat grey, was drawn).
    const std::string names = namesOff();
    struct Case {
        const char* time;
        const char* body;
        const char* aim;
        const char* fov;
        int leastMean; // the middle patch's mean red: the disc's whiter light over the blue sky
        int leastSpread; // its spread of brightness: the surface's texture
    };
    for (const Case& c :
        { Case { "2026, 12, 17, 15, 0, 0", "Moon", "Camera:look('Satellite.Moon')", "0.1", 125, 8 },
            Case { "2026, 12, 24, 0, 0, 0", "Moon", "Camera:look('Satellite.Moon')", "0.05", 150, 8 } }) {
        SCOPED_TRACE(std::string(c.body) + " " + c.time + " " + c.fov);
        ASSERT_EQ(
            eval(std::string("Time.realtime = false; Time.speed = 0; Camera:jumpToHome();"
                             "Camera:forceMode(vln.PLANETARIUM); Planets.visible = true; Time:setLocalTime(")
                + c.time + ")"),
            "");
        runFrames(3);
        ASSERT_EQ(eval(std::string("Camera.fov = ") + c.fov + "; " + c.aim), "");
        const QImage frame = drawnFrame((std::string("running-disc-") + c.body + "-" + c.fov).c_str());
        ASSERT_FALSE(frame.isNull());
        // A patch a sixth of the view across about the middle (the first-quarter Moon's lit half
        // lies to one side of its middle: the patch is taken on the brighter side).
        const int w = frame.width(), h = frame.height(), side = std::min(w, h) / 6;
        double best = 0.0, spread = 0.0;
        for (const int dx : { -side, 0, side }) {
            double sum = 0.0;
            int n = 0;
            for (int y = h / 2 - side / 2; y < h / 2 + side / 2; ++y)
                for (int x = w / 2 + dx - side / 2; x < w / 2 + dx + side / 2; ++x, ++n) {
                    const QColor p = frame.pixelColor(x, y);
                    sum += p.red();
                }
            const double mean = sum / n;
            best = std::max(best, mean);
        }
        // The spread over the whole view: the surface's detail.
        {
            double sum = 0.0, squares = 0.0;
            for (int y = 0; y < h * 4 / 5; ++y)
                for (int x = 0; x < w; ++x) {
                    const double v = brightestChannel(frame, x, y);
                    sum += v;
                    squares += v * v;
                }
            const double n = double(w) * (h * 4 / 5);
            spread = std::sqrt(std::max(0.0, squares / n - sum / n * (sum / n)));
        }
        std::printf("%s at %s, %s degrees: mean %.1f, spread %.1f\n", c.body, c.time, c.fov, best, spread);
        EXPECT_GT(best, c.leastMean);
        EXPECT_GT(spread, c.leastSpread);
    }
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

// The row shift that best lays `lower` (the view aimed lower) on `upper` in a band down the middle
// (above the date's line), and the mean difference of the pixels laid on each other there.
std::pair<int, double> bestRowShift(const QImage& upper, const QImage& lower)
{
    const int w = upper.width(), bottom = upper.height() * 4 / 5;
    std::pair<int, double> best { 0, 1e9 };
    for (int shift = 0; shift < bottom / 2; ++shift) {
        double sum = 0.0;
        int n = 0;
        for (int y = shift; y < bottom; y += 2)
            for (int x = w / 2 - 64; x < w / 2 + 64; x += 2, ++n)
                sum += std::abs(brightestChannel(upper, x, y) - brightestChannel(lower, x, y - shift));
        if (sum / n < best.second)
            best = { shift, sum / n };
    }
    return best;
}

TEST_F(RunningProgramTest, TheFullMoonShowsItsSurfaceInANarrowViewAtNight)
{
    // 2026-12-24 00:00, the full Moon 77 degrees up. At field 0.02 aimed at its middle the view is
    // its bright highlands with their craters, not flat white (shown doubled, as a small disc is,
    // 96 % of the view was white). Aimed across its upper limb (altitude 77.25, ERFA: eraMoon98
    // seen from the place, no refraction) and 0.02 degrees lower, the same surface shows as bright
    // in both views, darkening towards the limb.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Satellites.visible = true; Time:setLocalTime(2026, 12, 24, 0, 0, 0); Camera.fov = 1"),
        "");
    runFrames(3);
    ASSERT_EQ(eval("Camera:look('Satellite.Moon')"), "");
    runFrames(3);
    ASSERT_EQ(eval("Camera.fov = 0.02"), "");
    const QImage middle = drawnFrame("running-full-moon-0.02");
    ASSERT_FALSE(middle.isNull());
    const int w = middle.width(), bottom = middle.height() * 4 / 5;
    double sum = 0.0, squares = 0.0;
    int white = 0;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = brightestChannel(middle, x, y);
            sum += v;
            squares += double(v) * v;
            white += v >= 250;
        }
    const double n = double(w) * bottom, mean = sum / n;
    const double spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
    std::printf(
        "full Moon at 0.02: mean %.1f, spread %.1f, white %.1f %%\n", mean, spread, 100.0 * white / n);
    EXPECT_GT(mean, 150.0) << "its bright face";
    EXPECT_LT(white, n / 100) << "flat white";
    EXPECT_GT(spread, 8.0) << "its texture";

    ASSERT_EQ(eval("Camera.fov = 0.05; Camera.altitude = 77.25"), "");
    const QImage limb = drawnFrame("running-full-moon-limb");
    ASSERT_EQ(eval("Camera.altitude = 77.23"), "");
    const QImage below = drawnFrame("running-full-moon-below-limb");
    ASSERT_FALSE(limb.isNull() || below.isNull());
    const auto [shift, difference] = bestRowShift(limb, below);
    std::printf(
        "aimed 0.02 degrees lower: the surface %d rows higher, %.2f levels apart\n", shift, difference);
    EXPECT_GT(shift, limb.height() / 10) << "the surface moved with the aim";
    EXPECT_LT(difference, 3.0);
    ASSERT_EQ(eval("Camera.fov = 45; Camera.altitude = 22.5; " + names), "");
}

TEST_F(RunningProgramTest, TheGroundStandsInANarrowViewOfTheHorizon)
{
    // The home place's landscape on the horizon at a 1-degree field: below the middle row (below the
    // horizon) the landscape by day toward its hills (compass 250), where the horizon's pale sky
    // was; and at night toward the setting Moon, 0.2 degrees below the horizon at compass 273.13 at
    // 23:57:27 (ERFA: eraMoon98 seen from the place, no refraction), nothing of the Moon or a star
    // on the ground, where the sky showed through it. The date's line at the bottom is left out.
    const std::string names = namesOff();
    struct View {
        std::string time;
        double azimuth;
    };
    for (const View& v :
        { View { "2026, 12, 17, 12, 0, 0", 110.0 }, View { "2026, 12, 17, 23, 57, 27", 86.87 } }) {
        SCOPED_TRACE(v.time);
        ASSERT_EQ(eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome();"
                       "Camera:forceMode(vln.PLANETARIUM); Satellites.visible = true; Time:setLocalTime("
                      + v.time + "); Camera.fov = 1; Camera.azimuth = " + std::to_string(v.azimuth)
                      + "; Camera.altitude = 0"),
            "");
        const QImage frame = drawnFrame(("running-narrow-ground-" + v.time.substr(14, 2)).c_str());
        ASSERT_FALSE(frame.isNull());
        const QRect below(0, frame.height() / 2 + 2, frame.width(), frame.height() * 3 / 10);
        const int pale = countPixels(frame, below, [](const QColor& c) {
            return std::min({ c.red(), c.green(), c.blue() }) > 150;
        });
        const int bright = countPixels(frame, below, [](const QColor& c) {
            return std::max({ c.red(), c.green(), c.blue() }) >= 120;
        });
        std::printf("below the horizon at 1 degree, %s: %d pale and %d bright pixels of %d\n", v.time.c_str(),
            pale, bright, below.width() * below.height());
        EXPECT_EQ(pale, 0) << "the sky";
        EXPECT_EQ(bright, 0) << "the Moon or stars";
    }
    ASSERT_EQ(eval("Camera.fov = 45; Camera.altitude = 22.5; " + names), "");
}

TEST_F(RunningProgramTest, TheMilkyWayAndThePicturesStayInANarrowView)
{
    // Toward Deneb in the Milky Way's Cygnus cloud (ERFA: eraAtco13 from the catalogue place, no
    // refraction) at night, 2026-12-17 20:00 (compass 306.259, altitude 30.908), and in twilight at
    // 18:00 (the Sun 17.7 degrees down; compass 300.338, altitude 51.453): the sky's median
    // brightest channel at fields 0.3, 0.1 and 0.01 is within a factor 2 of the 1-degree view's
    // (60 at night and 44 by twilight; at 0.1 and 0.01 it was 0 at night and the dome's 13 by
    // twilight: the sphere's flat facets lay behind the eye). And at night the Cygnus picture's
    // lines alone cross the view at 0.3 and 0.1, where there were none. The date's line at the
    // bottom is left out.
    const std::string names = namesOff();
    const std::string type = text("Milkyway.type");
    const std::string stars = text("tostring(Stars.visible)");
    const std::string illusts = text("tostring(Constels.illusts)");
    const auto sky = [](const QImage& frame, const std::function<bool(const QColor&)>& count) {
        std::vector<int> channel;
        int counted = 0;
        for (int y = 0; y < frame.height() * 85 / 100; ++y)
            for (int x = 0; x < frame.width(); ++x) {
                channel.push_back(brightestChannel(frame, x, y));
                counted += count && count(frame.pixelColor(x, y));
            }
        std::nth_element(
            channel.begin(), channel.begin() + std::ptrdiff_t(channel.size() / 2), channel.end());
        return std::pair { channel[channel.size() / 2], counted };
    };
    struct View {
        std::string time;
        double azimuth, altitude;
    };
    for (const View& v : { View { "20, 0, 0", 53.741, 30.908 }, View { "18, 0, 0", 59.662, 51.453 } }) {
        SCOPED_TRACE(v.time);
        ASSERT_EQ(eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); "
                       "Camera:forceMode(vln.PLANETARIUM);"
                       "Milkyway.type = 'Normal'; Stars.visible = true; Constels.illusts = false;"
                       "Time:setLocalTime(2026, 12, 17, "
                      + v.time + "); Camera.azimuth = " + std::to_string(v.azimuth)
                      + "; Camera.altitude = " + std::to_string(v.altitude)),
            "");
        int wide = 0;
        for (const double fov : { 1.0, 0.3, 0.1, 0.01 }) {
            ASSERT_EQ(eval("Camera.fov = " + std::to_string(fov)), "");
            const QImage frame = drawnFrame(("running-narrow-milky-way-" + std::to_string(fov)).c_str());
            ASSERT_FALSE(frame.isNull());
            const int median = sky(frame, nullptr).first;
            std::printf(
                "the Milky Way toward Deneb at %s, %g degrees: median %d\n", v.time.c_str(), fov, median);
            if (fov == 1.0)
                wide = median;
            ASSERT_GT(wide, 20);
            EXPECT_GE(2 * median, wide) << fov;
            EXPECT_LE(median, 2 * wide) << fov;
        }
    }
    ASSERT_EQ(
        eval("Time:setLocalTime(2026, 12, 17, 20, 0, 0); Camera.azimuth = 53.741; Camera.altitude = 30.908;"
             "Milkyway.type = 'None'; Stars.visible = false; Constels.illusts = true"),
        "");
    for (const double fov : { 0.3, 0.1 }) {
        ASSERT_EQ(eval("Camera.fov = " + std::to_string(fov)), "");
        const QImage frame = drawnFrame(("running-narrow-picture-" + std::to_string(fov)).c_str());
        ASSERT_FALSE(frame.isNull());
        const int lines = sky(frame, [](const QColor& c) {
            return std::max({ c.red(), c.green(), c.blue() }) >= 20;
        }).second;
        std::printf("the Cygnus picture at %g degrees: %d pixels\n", fov, lines);
        EXPECT_GT(lines, frame.width()) << fov;
    }
    ASSERT_EQ(eval("Camera.fov = 45; Camera.altitude = 22.5; Milkyway.type = '" + type
                  + "'; Stars.visible = " + stars + "; Constels.illusts = " + illusts + "; " + names),
        "");
}

// The ground view at the home place with the planets shown, the clock stopped at 2026-12-17 12:00.
constexpr const char* kNoonAtHome
    = "Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
      "Planets.visible = true; Time:setLocalTime(2026, 12, 17, 12, 0, 0)";

TEST_F(RunningProgramTest, TheSunKeepsItsPlaceOffTheMiddleOfANarrowView)
{
    // 2026-12-17 12:00 at the home place the Sun's centre stands at compass 185.944, altitude
    // 30.744, its disc 0.2709 degrees in radius (ERFA: eraEpv00 through eraAtco13, no
    // refraction). Aimed with its upper limb a quarter of the field above the view's middle, the
    // limb shows on the same row at every field, as the stars about it do: off the middle of a
    // narrow view a disc stood askew to the sky and showed lower (by 0.019 degrees at 0.5, 0.054
    // at 0.2, out of the view at 0.05), so that a view aimed just inside its limb lost it.
    const std::string names = namesOff();
    ASSERT_EQ(eval(kNoonAtHome), "");
    runFrames(3);
    const double limb = 30.744 + 0.2709;
    std::optional<int> atFive;
    for (const double fov : { 5.0, 1.0, 0.5, 0.2, 0.05 }) {
        SCOPED_TRACE(fov);
        ASSERT_EQ(eval("Camera.fov = " + std::to_string(fov)
                      + "; Camera.azimuth = 174.056; Camera.altitude = " + std::to_string(limb - 0.25 * fov)),
            "");
        const QImage frame = drawnFrame(("running-sun-limb-" + std::to_string(fov)).c_str());
        ASSERT_FALSE(frame.isNull());
        // The first row from the top whose middle pixel is the disc's (red well above the blue
        // sky's 130).
        int row = -1;
        for (int y = 0; y < frame.height() / 2 && row < 0; ++y)
            if (frame.pixelColor(frame.width() / 2, y).red() >= 200)
                row = y;
        std::printf("the Sun's upper limb at %g degrees: row %d\n", fov, row);
        ASSERT_GE(row, 0) << "the Sun in the upper half";
        if (!atFive)
            atFive = row;
        // Within 3 pixels, and 0.003 degrees: the program's Sun stands about 5 arcseconds above
        // ERFA's, nothing at 5 degrees but 14 pixels at 0.05.
        const double degreesPerPixel = 0.25 * fov / (frame.height() / 2.0 - *atFive);
        EXPECT_NEAR(row, *atFive, 3.0 + 0.003 / degreesPerPixel);
    }
    ASSERT_EQ(eval("Camera.fov = 45; Camera.altitude = 22.5; " + names), "");
}

TEST_F(RunningProgramTest, TheDaySkyHasNoHoleAtTheNarrowestFields)
{
    // 2026-12-17 12:00 at the home place: beside the Sun (its centre at compass 185.944, altitude
    // 30.744, radius 0.2709: ERFA), just above its upper limb, and toward compass 0. The day sky
    // covers the view at the least fields: cells of the sky's light fell beyond the far plane there
    // and left black holes. The date's line at the bottom is left out.
    const std::string names = namesOff();
    ASSERT_EQ(eval(kNoonAtHome), "");
    runFrames(3);
    const struct {
        double azimuth, altitude;
    } views[] = { { 170.0, 31.0 }, { 174.056, 31.02 }, { 0.0, 20.0 } };
    for (const auto& v : views)
        for (const char* fov : { "0.02", "0.01" }) {
            SCOPED_TRACE(std::to_string(v.azimuth) + " " + std::to_string(v.altitude) + " " + fov);
            ASSERT_EQ(eval(std::string("Camera.fov = ") + fov + "; Camera.azimuth = "
                          + std::to_string(v.azimuth) + "; Camera.altitude = " + std::to_string(v.altitude)),
                "");
            const QImage frame = drawnFrame(("running-narrow-day-sky-" + std::to_string(int(v.azimuth)) + "-"
                + std::to_string(int(v.altitude)) + "-" + fov)
                                                .c_str());
            ASSERT_FALSE(frame.isNull());
            const QRect above(0, 0, frame.width(), frame.height() * 85 / 100);
            const int black = countPixels(frame, above, [](const QColor& c) {
                return std::max({ c.red(), c.green(), c.blue() }) < 8;
            });
            std::printf(
                "the day sky at %g, %g, field %s: %d black pixels\n", v.azimuth, v.altitude, fov, black);
            EXPECT_EQ(black, 0);
        }
    ASSERT_EQ(eval("Camera.fov = 45; Camera.altitude = 22.5; " + names), "");
}

TEST_F(RunningProgramTest, TheMilkyWayFadesAsTheSkyBrightens)
{
    // 2026-12-16 17:00 looking west-south-west 25 degrees up (the Sun 6.3 degrees down): what the
    // Milky Way adds to the frame is a small part of what it adds to the same view without the
    // atmosphere (it was 56 per cent), as the faint stars about it are gone; at 18:30 (19.6 degrees
    // down, the sky all but dark) it adds nearly all.
    const std::string names = namesOff();
    const std::string type = text("Milkyway.type");
    const std::string atmosphere = text("tostring(Planets.atmosphere)");
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Camera.fov = 60; Camera.azimuth = 112.5; Camera.altitude = 25"),
        "");
    // The sum over the frame of what the Milky Way adds.
    const auto milkyWay = [&](const char* time, bool air) {
        EXPECT_EQ(eval(std::string("Time:setLocalTime(") + time
                      + "); Planets.atmosphere = " + (air ? "vln.ATMOS_MULTIPLE" : "vln.ATMOS_NONE")),
            "");
        runFrames(3);
        EXPECT_EQ(eval("Milkyway.type = 'None'"), "");
        const QImage without = drawnFrame("running-milky-way-none");
        EXPECT_EQ(eval("Milkyway.type = 'Normal'"), "");
        const QImage with = drawnFrame("running-milky-way");
        double added = 0.0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                added += std::max(brightestChannel(with, x, y) - brightestChannel(without, x, y), 0);
        return added;
    };
    const double dusk = milkyWay("2026, 12, 16, 17, 0, 0", true),
                 duskWithoutAir = milkyWay("2026, 12, 16, 17, 0, 0", false);
    const double night = milkyWay("2026, 12, 16, 18, 30, 0", true),
                 nightWithoutAir = milkyWay("2026, 12, 16, 18, 30, 0", false);
    std::printf("the Milky Way's light: %.0f at 17:00 (%.0f without the air), %.0f at 18:30 (%.0f)\n", dusk,
        duskWithoutAir, night, nightWithoutAir);
    ASSERT_GT(duskWithoutAir, 1e5);
    EXPECT_LT(dusk, 0.05 * duskWithoutAir);
    EXPECT_GT(night, 0.8 * nightWithoutAir);
    ASSERT_EQ(eval("Camera.fov = 45; Milkyway.type = '" + type + "'; Planets.atmosphere = " + atmosphere
                  + "; " + names),
        "");
}

TEST_F(RunningProgramTest, VenusKeepsItsColourInTheDawnSky)
{
    // At dawn on 2026-12-17 (06:00, the Sun 9 degrees down, and 06:20, 5.4 down) looking
    // south-east (compass azimuth 140, altitude 32) at a 60-degree field: the core of Venus's
    // point, dimmed by the sky, has the red over blue it has in the same view without the
    // atmosphere, within a tenth (it was 1.70 against 1.28: a small orange dot, where the point
    // is white).
    const std::string names = namesOff();
    const std::string atmosphere = text("tostring(Planets.atmosphere)");
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Planets.visible = true; Camera.fov = 60; Camera.azimuth = 220; Camera.altitude = 32"),
        "");
    const int venus = solarSystemModel().planets.indexOf("Venus");
    ASSERT_GE(venus, 0);
    // The red over blue of the light the point's core (within 1.5 pixels of its centre) adds to the
    // sky about it.
    const auto core = [&](const char* time, bool air) {
        EXPECT_EQ(eval(std::string("Time:setLocalTime(") + time
                      + "); Planets.atmosphere = " + (air ? "vln.ATMOS_MULTIPLE" : "vln.ATMOS_NONE")),
            "");
        runFrames(3);
        const QImage frame = drawnFrame(air ? "running-venus-dawn-hue" : "running-venus-dawn-hue-no-air");
        const PlanetPicks picks = planetPicks(venus);
        const PickEntry* point = nullptr;
        for (const PickEntry& e : picks.squares)
            if (!point || e.width > point->width)
                point = &e;
        if (!point) {
            ADD_FAILURE() << "Venus is not drawn";
            return 0.0;
        }
        const QPointF c = pickCentre(*point);
        std::array<std::vector<int>, 3> ring;
        double red = 0.0, blue = 0.0;
        for (int y = int(c.y()) - 20; y <= int(c.y()) + 20; ++y)
            for (int x = int(c.x()) - 20; x <= int(c.x()) + 20; ++x) {
                const double r = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y());
                const QColor p = frame.pixelColor(x, y);
                if (r >= 14.0 && r < 20.0) {
                    ring[0].push_back(p.red());
                    ring[2].push_back(p.blue());
                }
            }
        for (auto& v : ring)
            if (!v.empty())
                std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        const int skyRed = ring[0].empty() ? 0 : ring[0][ring[0].size() / 2];
        const int skyBlue = ring[2].empty() ? 0 : ring[2][ring[2].size() / 2];
        for (int y = int(c.y()) - 2; y <= int(c.y()) + 2; ++y)
            for (int x = int(c.x()) - 2; x <= int(c.x()) + 2; ++x)
                if (std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y()) <= 1.5) {
                    const QColor p = frame.pixelColor(x, y);
                    red += p.red() - skyRed;
                    blue += p.blue() - skyBlue;
                }
        return red / std::max(blue, 1.0);
    };
    for (const char* time : { "2026, 12, 17, 6, 0, 0", "2026, 12, 17, 6, 20, 0" }) {
        SCOPED_TRACE(time);
        const double dawn = core(time, true), dark = core(time, false);
        std::printf("Venus's core, red over blue: %.2f in the dawn sky, %.2f without the air\n", dawn, dark);
        EXPECT_NEAR(dawn, dark, 0.1);
    }
    ASSERT_EQ(eval("Camera.fov = 45; Planets.atmosphere = " + atmosphere + "; " + names), "");
}

TEST_F(RunningProgramTest, TheSkyIsLitInCivilTwilight)
{
    // 2026-12-16 16:45 at the home place, the Sun 3.5 degrees down at azimuth 243.8 (ERFA): the
    // sky 25 degrees above the sunset point is plainly lit, at least 50 grey levels at the view's
    // centre (it was 28).
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Camera.fov = 60; Camera.azimuth = 116.2; Camera.altitude = 25; "
             "Time:setLocalTime(2026, 12, 16, 16, 45, 0)"),
        "");
    runFrames(3);
    const QImage frame = drawnFrame("running-sky-after-sunset");
    const auto mean = [&](int cx, int cy) {
        int r = 0, g = 0, b = 0, n = 0;
        for (int y = cy - 5; y <= cy + 5; ++y)
            for (int x = cx - 5; x <= cx + 5; ++x, ++n) {
                const QColor c = frame.pixelColor(x, y);
                r += c.red();
                g += c.green();
                b += c.blue();
            }
        return QColor(r / n, g / n, b / n);
    };
    const QColor centre = mean(frame.width() / 2, frame.height() / 2);
    std::printf(
        "the sky 25 degrees above the sunset: %d %d %d\n", centre.red(), centre.green(), centre.blue());
    EXPECT_GE((centre.red() + centre.green() + centre.blue()) / 3, 50);
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, TheMoonAtNightIsItsDiscAndItsGlare)
{
    // 2026-12-17 20:00 at the home place, the first-quarter Moon 43 degrees up: in the dark its half
    // disc in its white glare at the default field. The point of a star of its magnitude that
    // carries its light over a lit sky was drawn over it at night too: a white ball in an orange
    // halo (2,445 pixels 40 levels over the sky within 45 pixels at 45 degrees, 258 of them white).
    // The glare, which carries more light than the brightest planet's point, lights some 1,650 of
    // them, in white.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Satellites.visible = true; Time:setLocalTime(2026, 12, 17, 20, 0, 0)"),
        "");
    runFrames(3);
    struct Field {
        int fov;
        int mostLit, mostWhite;
    };
    for (const Field& f : { Field { 45, 2000, 40 } }) {
        SCOPED_TRACE(f.fov);
        ASSERT_EQ(eval("Camera.fov = " + std::to_string(f.fov) + "; Camera:look('Satellite.Moon')"), "");
        const QImage frame = drawnFrame(("running-moon-at-night-" + std::to_string(f.fov)).c_str());
        const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
        const int sky = lightAboveSky(frame, centre, 45.0, 60.0).sky;
        const QRect area(int(centre.x()) - 45, int(centre.y()) - 45, 90, 90);
        const int lit = countPixels(frame, area, [&](const QColor& c) {
            return std::max({ c.red(), c.green(), c.blue() }) >= sky + 40;
        });
        const int white = countPixels(frame, area, [](const QColor& c) {
            return std::min({ c.red(), c.green(), c.blue() }) >= 250;
        });
        const int orange = countPixels(frame, area, [&](const QColor& c) {
            return std::max({ c.red(), c.green(), c.blue() }) >= sky + 40 && c.red() >= c.blue() + 30;
        });
        std::printf("the Moon at night at %d degrees: %d pixels 40 over the sky (%d), %d white, %d orange\n",
            f.fov, lit, sky, white, orange);
        EXPECT_GT(lit, 0) << "the Moon is drawn";
        EXPECT_LE(lit, f.mostLit);
        EXPECT_LE(white, f.mostWhite);
        EXPECT_LE(orange, lit / 20) << "a white glare";
    }
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

// The most light (lightAboveSky within 32 pixels) the brightest stars and planets of the frame
// carry: those of the `count` largest pick squares (a square is as large as the sprite drawn)
// farther than 64 pixels from `away` (beyond the Moon's glare).
double brightestPointBeside(const QImage& frame, QPointF away, int count)
{
    std::vector<PickEntry> points;
    const PickRegistry& registry = PickRegistry::instance();
    for (int i = 0; i < registry.entryCount(); ++i) {
        const PickEntry& e = registry.entryAt(i);
        const QPointF at = pickCentre(e);
        if ((e.kind == TARGET_STAR || e.kind == TARGET_PLANET) && e.width == e.height
            && std::hypot(at.x() - away.x(), at.y() - away.y()) > 64.0)
            points.push_back(e);
    }
    const auto larger = [](const PickEntry& a, const PickEntry& b) { return a.width > b.width; };
    std::sort(points.begin(), points.end(), larger);
    double most = 0.0;
    for (std::size_t i = 0; i < points.size() && i < std::size_t(count); ++i)
        most = std::max(most, lightAboveSky(frame, pickCentre(points[i]), 32.0, 40.0).sum);
    return most;
}

TEST_F(RunningProgramTest, TheMoonOutshinesTheStarsAtTheWideFields)
{
    // The Moon's light shows as the eye's glare round its disc, as large on the screen as its light
    // makes it at every field (light within 32 pixels over the sky about it). The full Moon
    // (2026-12-24 00:00 at the home place, 77 degrees up) carries well over Sirius's light at fields
    // 90 and 45; at any phase, in the dark and in twilight, it carries more than the brightest star
    // or planet of its view. Drawn at its true size with a glare that grew with the magnification,
    // the full Moon gave less than Sirius's light and the young Moon at 45 degrees next to nothing;
    // with a glare held fainter than a point of its magnitude, a crescent or a quarter carried less
    // than Venus or Jupiter beside it.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Satellites.visible = true; Planets.visible = true; Time:setLocalTime(2026, 12, 24, 0, 0, 0)"),
        "");
    runFrames(3);
    for (const int fov : { 90, 45 }) {
        SCOPED_TRACE(fov);
        const auto light = [&](const std::string& body) {
            EXPECT_EQ(eval("Camera.fov = " + std::to_string(fov) + "; Camera:look('" + body + "')"), "");
            const QImage frame = drawnFrame(("running-moon-light-" + std::to_string(fov)).c_str());
            return lightAboveSky(frame, QPointF(frame.width() / 2.0, frame.height() / 2.0), 32.0, 40.0).sum;
        };
        const double moon = light("Satellite.Moon"), sirius = light("Star.Sirius");
        std::printf("field %d: the full Moon's light %.0f, Sirius's %.0f\n", fov, moon, sirius);
        EXPECT_GT(moon, 1.5 * sirius);
    }
    // The Moon beside the brightest points of its sky at the home place (ERFA: the Moon's lit
    // fraction and altitude, the Sun's altitude, the separation from the planet).
    struct Sight {
        const char* what;
        const char* time;
        int fov;
    };
    const Sight sights[] = {
        // The young Moon at dusk, a tenth lit, 14 degrees up (the Sun 12.2 and 18.0 down).
        { "young Moon at dusk", "2026, 12, 12, 17, 30, 0", 45 },
        { "young Moon at dusk", "2026, 12, 12, 18, 0, 0", 45 },
        // 0.15 lit, 31 degrees up, 7.7 degrees from Venus (the Sun 4.3 down).
        { "young Moon at dusk beside Venus", "2026, 6, 18, 19, 20, 0", 45 },
        // 0.08 lit, 11 degrees up, 16.7 degrees from Venus (the Sun 10.5 down).
        { "old crescent at dawn beside Venus", "2027, 1, 5, 6, 0, 0", 45 },
        // 0.43 lit, 43 degrees up, 8.2 degrees from Jupiter (the Sun 28.6 down).
        { "quarter Moon beside Jupiter", "2026, 4, 23, 21, 0, 0", 45 },
    };
    for (const Sight& sight : sights) {
        SCOPED_TRACE(std::string(sight.what) + " at " + sight.time + ", field " + std::to_string(sight.fov));
        ASSERT_EQ(eval(std::string("Time:setLocalTime(") + sight.time + ")"), "");
        runFrames(3);
        ASSERT_EQ(eval("Camera.fov = " + std::to_string(sight.fov) + "; Camera:look('Satellite.Moon')"), "");
        const QImage frame = drawnFrame("running-moon-beside-the-brightest");
        const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
        const LightAboveSky moon = lightAboveSky(frame, centre, 32.0, 40.0);
        const double brightest = brightestPointBeside(frame, centre, 5);
        std::printf("%s at field %d: light %.0f, peak %d over the sky (%d); the brightest point %.0f\n",
            sight.what, sight.fov, moon.sum, moon.peak, moon.sky, brightest);
        EXPECT_GT(moon.peak, 100);
        EXPECT_GT(moon.sum, 1.5 * brightest);
    }
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, TheMoonAtAWideFieldIsAGlowThatStaysAtNightfall)
{
    // 2026-12-16 at the home place, the first-quarter Moon 44 degrees up, at field 120: over the
    // last of the twilight (18:39, the Sun 25.4 degrees down by ERFA) and in the dark a minute later
    // (25.6 down, where the sky's light ends) the same glow round its disc, brighter than the
    // stars and planets about it, with no white ball. Over a lit sky its point carried its light
    // as a white ball of some 190 white pixels, which went out with the sky's light, leaving an
    // eighth of that light on a dark sky.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Satellites.visible = true; Planets.visible = true"),
        "");
    std::vector<double> lights;
    for (const char* time : { "2026, 12, 16, 18, 39, 0", "2026, 12, 16, 18, 40, 0" }) {
        SCOPED_TRACE(time);
        ASSERT_EQ(eval(std::string("Time:setLocalTime(") + time + ")"), "");
        runFrames(3);
        ASSERT_EQ(eval("Camera.fov = 120; Camera:look('Satellite.Moon')"), "");
        const QImage frame = drawnFrame("running-moon-at-nightfall-120");
        const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
        const double moon = lightAboveSky(frame, centre, 32.0, 40.0).sum;
        const double brightest = brightestPointBeside(frame, centre, 5);
        const int white = countPixels(
            frame, QRect(int(centre.x()) - 45, int(centre.y()) - 45, 90, 90), [](const QColor& c) {
                return std::min({ c.red(), c.green(), c.blue() }) >= 250;
            });
        std::printf("the Moon at field 120: light %.0f, %d white pixels; the brightest point %.0f\n", moon,
            white, brightest);
        EXPECT_LE(white, 40);
        EXPECT_GT(moon, brightest);
        lights.push_back(moon);
    }
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_NEAR(lights[1], lights[0], 0.1 * lights[0]) << "a step as the sky's light ends";
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, TheSkyBesideTheMagnifiedMoonHasNoEdgeOfGlare)
{
    // Aimed across the full Moon's upper limb (2026-12-24 00:00 at the home place) at field 0.3,
    // the sky above the limb is even: no row or column of it (the median of its upper two fifths)
    // steps from the next. The glare was a fan of eight Moon radii on the sky, which the far plane
    // cut at that magnification: a grey band with a straight edge across the view, 57 levels over
    // the sky above it.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Satellites.visible = true; Time:setLocalTime(2026, 12, 24, 0, 0, 0)"),
        "");
    runFrames(3);
    ASSERT_EQ(
        eval("Camera.fov = 0.3; Camera:look('Satellite.Moon'); Camera.altitude = Camera.altitude + 0.28"),
        "");
    const QImage frame = drawnFrame("running-moon-limb-0.3");
    const int w = frame.width(), h = frame.height() * 2 / 5;
    const auto median = [](std::vector<int> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    std::vector<int> rows, columns;
    for (int y = 0; y < h; ++y) {
        std::vector<int> row;
        for (int x = 0; x < w; ++x)
            row.push_back(brightestChannel(frame, x, y));
        rows.push_back(median(row));
    }
    for (int x = 0; x < w; ++x) {
        std::vector<int> column;
        for (int y = 0; y < h; ++y)
            column.push_back(brightestChannel(frame, x, y));
        columns.push_back(median(column));
    }
    const auto largestStep = [](const std::vector<int>& v) {
        int step = 0;
        for (std::size_t i = 1; i < v.size(); ++i)
            step = std::max(step, std::abs(v[i] - v[i - 1]));
        return step;
    };
    std::printf("the sky above the limb at field 0.3: rows step %d at most, columns %d\n", largestStep(rows),
        largestStep(columns));
    EXPECT_LE(largestStep(rows), 4);
    EXPECT_LE(largestStep(columns), 4);
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, TheSkyDarkensAndTheStarsComeOutSteadilyThroughNauticalTwilight)
{
    // 2026-12-16 at the home place toward the rising Milky Way (compass 65, altitude 20, field 60),
    // the Sun (ERFA) 10.0 degrees down at 17:20, 13.9 at 17:40, 17.7 at 18:00 and 21.6 at 18:20: no
    // patch of the sky is darker than the same sky without the air (the night sky the twilight's
    // light is added to), and the stars drawn grow in number as the Sun goes down. The dome laid
    // opaque over the night sky made it 1 1 3 at 17:30 against 12 19 34 at 18:20, and hid the faint
    // stars.
    const std::string names = namesOff();
    const std::string atmosphere = text("tostring(Planets.atmosphere)");
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Camera.fov = 60; Camera.azimuth = 295; Camera.altitude = 20"),
        "");
    // The sky of each of the 4 x 2 patches of the view's upper half (the median of its pixels'
    // brightest channel: the stars' few pixels left out), and the stars drawn.
    struct Sky {
        std::array<int, 8> patches {};
        int stars = 0;
    };
    const auto look = [&](const std::string& time, bool air) {
        EXPECT_EQ(eval("Time:setLocalTime(2026, 12, 16, " + time
                      + ", 0); Planets.atmosphere = " + (air ? "vln.ATMOS_MULTIPLE" : "vln.ATMOS_NONE")),
            "");
        runFrames(3);
        const QImage frame
            = drawnFrame(air ? "running-nautical-twilight" : "running-nautical-twilight-no-air");
        Sky sky;
        const int w = frame.width() / 4, h = frame.height() / 4;
        for (int k = 0; k < 8; ++k) {
            std::vector<int> patch;
            for (int y = (k / 4) * h; y < (k / 4 + 1) * h; ++y)
                for (int x = (k % 4) * w; x < (k % 4 + 1) * w; ++x)
                    patch.push_back(brightestChannel(frame, x, y));
            std::nth_element(patch.begin(), patch.begin() + std::ptrdiff_t(patch.size() / 2), patch.end());
            sky.patches[std::size_t(k)] = patch[patch.size() / 2];
        }
        const PickRegistry& registry = PickRegistry::instance();
        for (int i = 0; i < registry.entryCount(); ++i)
            sky.stars += registry.entryAt(i).kind == TARGET_STAR;
        return sky;
    };
    int stars = 0;
    for (const char* time : { "17, 20", "17, 40", "18, 0", "18, 20" }) {
        SCOPED_TRACE(time);
        const Sky night = look(time, false);
        const Sky twilight = look(time, true);
        std::printf(
            "the sky at %s: %d stars (%d without the air), patches", time, twilight.stars, night.stars);
        for (std::size_t k = 0; k < 8; ++k) {
            std::printf(" %d/%d", twilight.patches[k], night.patches[k]);
            EXPECT_GE(twilight.patches[k], night.patches[k] - 1) << "patch " << k;
        }
        std::printf("\n");
        EXPECT_GE(twilight.stars, stars) << "fewer stars than a while before";
        stars = twilight.stars;
    }
    EXPECT_GT(stars, 1000);
    ASSERT_EQ(eval("Camera.fov = 45; Planets.atmosphere = " + atmosphere + "; " + names), "");
}

TEST_F(RunningProgramTest, DeepTwilightBrightensAndDarkensSteadilyInOneHue)
{
    // At the home place toward the zenith and toward compass 65 (altitude 20), field 60, every 3
    // minutes while the Sun (ERFA) rises from 18.3 to 12.0 degrees down (2026-12-17 05:12 to 05:45)
    // and sets from 11.9 to 18.3 down (2026-12-16 17:30 to 18:03): the view (the median of each
    // channel) brightens at every step of the dawn and darkens at every step of the dusk, and keeps
    // the hue it had the step before. The dim dome was drawn in the hue of the few steps its light
    // took in the sRGB table, or a grey where it took none: the zenith went from 14 17 17 to 0 0 21
    // in six minutes of the dawn, compass 65 from 2 2 21 to 15 18 18 in three of the dusk.
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Camera.fov = 60"),
        "");
    const auto medianColour = [](const QImage& frame) {
        std::array<std::vector<int>, 3> channels;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QColor c = frame.pixelColor(x, y);
                channels[0].push_back(c.red());
                channels[1].push_back(c.green());
                channels[2].push_back(c.blue());
            }
        return channelMedians(channels);
    };
    const auto luma
        = [](const std::array<double, 3>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; };
    struct Twilight {
        const char* name;
        int day, hour, first, last; // the minutes of the hour
        bool rising;
    };
    for (const char* view :
        { "Camera.azimuth = 0; Camera.altitude = 89.9", "Camera.azimuth = 295; Camera.altitude = 20" })
        for (const Twilight& t :
            { Twilight { "dawn", 17, 5, 12, 45, true }, Twilight { "dusk", 16, 17, 30, 63, false } }) {
            SCOPED_TRACE(std::string(view) + ", " + t.name);
            ASSERT_EQ(eval(view), "");
            std::printf("%s, %s:", view, t.name);
            std::optional<std::array<double, 3>> last;
            for (int minute = t.first; minute <= t.last; minute += 3) {
                ASSERT_EQ(
                    eval("Time:setLocalTime(2026, 12, " + std::to_string(t.day) + ", "
                        + std::to_string(t.hour + minute / 60) + ", " + std::to_string(minute % 60) + ", 0)"),
                    "");
                const std::array<double, 3> sky = medianColour(drawnFrame("running-deep-twilight"));
                std::printf(" %g %g %g", sky[0], sky[1], sky[2]);
                if (last) {
                    const double brighter = luma(sky) - luma(*last);
                    EXPECT_GE(t.rising ? brighter : -brighter, -1.5) << "at minute " << minute;
                    // The last colour brought to this one's brightest channel: each channel within
                    // a few levels of this one's.
                    const double scale = std::max({ sky[0], sky[1], sky[2] })
                        / std::max({ (*last)[0], (*last)[1], (*last)[2], 1.0 });
                    for (std::size_t k = 0; k < 3; ++k)
                        EXPECT_NEAR(sky[k], (*last)[k] * scale, 3.0)
                            << "channel " << k << " at minute " << minute;
                }
                last = sky;
            }
            std::printf("\n");
        }
    ASSERT_EQ(eval("Camera.fov = 45; " + names), "");
}

TEST_F(RunningProgramTest, TheFiguresShowAtDuskWhereTheirStarsDo)
{
    // 2026-12-16 17:00 at the home place, the Sun 6.3 degrees down (ERFA), looking west-north-west
    // (compass 290, altitude 35, field 60) at the Summer Triangle: Vega and Altair are drawn, and so
    // are the figure lines, the boundaries and the names the operator turned on (the dome hid them
    // all from sunset until the Sun was 10 degrees down, while the grid was drawn over it).
    const std::string names = namesOff();
    const std::string figures = text("string.format('Constels.lines = %s; Constels.bounds = %s', "
                                     "tostring(Constels.lines), tostring(Constels.bounds))");
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Camera.fov = 60; Camera.azimuth = 70; Camera.altitude = 35; Constels.lines = false; "
             "Constels.bounds = false; Time:setLocalTime(2026, 12, 16, 17, 0, 0)"),
        "");
    runFrames(3);
    const QImage none = drawnFrame("running-figures-at-dusk-none");
    // Pixels the figure adds at least 8 levels to.
    const auto added = [&](const QImage& with) {
        int n = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                n += brightestChannel(with, x, y) >= brightestChannel(none, x, y) + 8;
        return n;
    };
    for (const char* figure : { "lines", "bounds", "labels" }) {
        SCOPED_TRACE(figure);
        ASSERT_EQ(eval(std::string("Constels.") + figure + " = true"), "");
        const int pixels = added(drawnFrame((std::string("running-figures-at-dusk-") + figure).c_str()));
        ASSERT_EQ(eval(std::string("Constels.") + figure + " = false"), "");
        std::printf("the constellation %s at dusk: %d pixels\n", figure, pixels);
        EXPECT_GT(pixels, 100);
    }
    ASSERT_EQ(eval("Camera.fov = 45; " + figures + "; " + names), "");
}

TEST_F(RunningProgramTest, ATotalSolarEclipseDarkensTheSky)
{
    // Burgos on 2026-08-12, looking at Venus east of the Sun, which stands 8 degrees up at azimuth
    // 283 in the totality (the program's 18:27:50 to 18:29:25 UT; ERFA's 18:28:49 to 18:30:34) and
    // 19 degrees up an hour before: the sky beside Venus, a day sky before, is several times darker
    // in the totality, a deep twilight's in which the brightest stars show (not the night's
    // thousands), and the landscape is dark too. The dome was the day sky's whatever the Moon hid of
    // the Sun (135 against 143, no star).
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Places:addPlace('Planet.Earth.Burgos', 'Burgos', -3.70, 42.34); Camera.target = "
             "'Planet.Earth.Burgos'; Planets.visible = true; Satellites.visible = true; Camera.fov = 60"),
        "");
    struct Sky {
        int brightness; // the mean of the three channels over a patch above and beside Venus
        int stars; // stars drawn
        int ground; // the mean brightest channel of the landscape in the view's bottom rows
    };
    const auto skyAt = [&](const char* time, const char* name) {
        EXPECT_EQ(eval(std::string("Time:setTime(2026, 8, 12, ") + time + ")"), "");
        runFrames(3); // the time reaches the bodies
        EXPECT_EQ(eval("Camera:look('Planet.Venus')"), "");
        const QImage frame = drawnFrame(name);
        const QRect patch(frame.width() / 4 - 10, frame.height() / 4 - 10, 20, 20);
        int sum = 0;
        for (int y = patch.top(); y <= patch.bottom(); ++y)
            for (int x = patch.left(); x <= patch.right(); ++x) {
                const QColor c = frame.pixelColor(x, y);
                sum += c.red() + c.green() + c.blue();
            }
        const PickRegistry& registry = PickRegistry::instance();
        int stars = 0;
        for (int i = 0; i < registry.entryCount(); ++i)
            stars += registry.entryAt(i).kind == TARGET_STAR;
        long ground = 0;
        for (int y = frame.height() - 12; y < frame.height() - 2; ++y)
            for (int x = 0; x < 200; ++x)
                ground += brightestChannel(frame, x, y);
        const Sky sky { sum / (3 * patch.width() * patch.height()), stars, int(ground / 2000) };
        std::printf("%s: the sky %d, %d stars, the ground %d\n", time, sky.brightness, sky.stars, sky.ground);
        return sky;
    };
    const Sky before = skyAt("17, 30, 0", "running-eclipse-before");
    const Sky total = skyAt("18, 29, 10", "running-eclipse-total");
    EXPECT_GT(before.brightness, 100) << "a day sky";
    EXPECT_GE(before.brightness, 5 * total.brightness);
    EXPECT_EQ(before.stars, 0);
    // The brightest stars, not a night's thousands.
    EXPECT_GE(total.stars, 5);
    EXPECT_LE(total.stars, 300);
    EXPECT_GE(before.ground, 3 * total.ground) << "the landscape lit in the totality";
    // Aimed at the Moon at a 2-degree field (218 pixels a degree): the Sun, 0.2631 degrees in
    // radius, stands behind the Moon, 0.2719 (ERFA: 366118 km, 0.006 degrees apart), and no bright
    // ring of it shows around the Moon's dark disc (thousands of pixels while it was drawn 1/0.92
    // times as large and more).
    ASSERT_EQ(eval("Camera.fov = 2; Camera:look('Satellite.Moon')"), "");
    const QImage totality = drawnFrame("running-eclipse-total-2");
    const QPoint middle(totality.width() / 2, totality.height() / 2);
    const int ring
        = countPixels(totality, QRect(middle - QPoint(120, 120), QSize(240, 240)), [](const QColor& c) {
              return std::max({ c.red(), c.green(), c.blue() }) > 100;
          });
    std::printf("the totality at 2 degrees: %d bright pixels around the Moon\n", ring);
    EXPECT_EQ(ring, 0);
    ASSERT_EQ(eval("Camera:jumpToHome(); Camera.fov = 45; " + names), "");
    solarSystemModel().places.removePlace("Planet.Earth.Burgos");
}

TEST_F(RunningProgramTest, TheEclipsedMoonIsDimAndRedAmongTheStars)
{
    // The total lunar eclipse of 2026-03-03 from the home place at field 1, the Moon 35 degrees up.
    // At 20:35 (11:35 UT; ERFA: the Moon 0.36 degrees from the shadow's axis, the umbra 0.69 in
    // radius) its disc is seen, dim and red, and the sky beside it is the night's: it was a black
    // disc (red 0) in the full Moon's glare, the sky beside it up to 51. At 19:00 (10:00 UT, the Moon
    // 0.89 from the axis, some 0.4 of its light left) its sunlit part stays bright beside the red of
    // the umbra, which was black (no red pixel). (The disc, half the view across, is shown at the
    // gain of a Moon that fills the view: its brightest highlands below white.)
    const std::string names = namesOff();
    ASSERT_EQ(
        eval("Time.realtime = false; Time.speed = 0; Camera:jumpToHome(); Camera:forceMode(vln.PLANETARIUM);"
             "Satellites.visible = true; Camera.fov = 1"),
        "");
    const auto moonAt = [&](const char* time, const char* name) {
        EXPECT_EQ(eval(std::string("Time:setLocalTime(2026, 3, 3, ") + time + ")"), "");
        runFrames(3); // the time reaches the bodies
        EXPECT_EQ(eval("Camera:look('Satellite.Moon')"), "");
        return drawnFrame(name);
    };

    const QImage total = moonAt("20, 35, 0", "running-lunar-eclipse-total");
    const int side = total.height() / 10;
    const QRect middle(total.width() / 2 - side / 2, total.height() / 2 - side / 2, side, side);
    long red = 0, blue = 0, brightest = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QColor c = total.pixelColor(x, y);
            red += c.red();
            blue += c.blue();
            brightest = std::max<long>(brightest, std::max({ c.red(), c.green(), c.blue() }));
        }
    const long pixels = long(side) * side;
    int corners = 0;
    for (const QPoint& corner : { QPoint(0, 0), QPoint(total.width() - 20, 0) })
        for (int y = corner.y(); y < corner.y() + 20; ++y)
            for (int x = corner.x(); x < corner.x() + 20; ++x)
                corners = std::max(corners, brightestChannel(total, x, y));
    std::printf("the eclipsed Moon: red %ld, blue %ld, brightest %ld; the sky beside it up to %d\n",
        red / pixels, blue / pixels, brightest, corners);
    EXPECT_GE(red / pixels, 20) << "the disc is seen";
    EXPECT_GE(red, 2 * blue) << "red";
    EXPECT_LT(brightest, 150) << "dim";
    EXPECT_LE(corners, 12) << "the sky beside it dark";

    // At field 45 the totally eclipsed Moon, some 2.7 magnitudes, is a glow of the umbra's copper
    // that outshines the stars about it. Its glare was the full Moon's white, drawn for a fainter
    // Moon than the brightest star as nothing.
    {
        ASSERT_EQ(eval("Camera.fov = 45; Camera:look('Satellite.Moon')"), "");
        const QImage wide = drawnFrame("running-lunar-eclipse-total-45");
        const QPointF centre(wide.width() / 2.0, wide.height() / 2.0);
        const LightAboveSky moon = lightAboveSky(wide, centre, 32.0, 40.0);
        const double brightest = brightestPointBeside(wide, centre, 5);
        long glowRed = 0, glowBlue = 0;
        for (int y = int(centre.y()) - 32; y <= int(centre.y()) + 32; ++y)
            for (int x = int(centre.x()) - 32; x <= int(centre.x()) + 32; ++x) {
                const QColor c = wide.pixelColor(x, y);
                glowRed += c.red();
                glowBlue += c.blue();
            }
        std::printf(
            "the eclipsed Moon at 45 degrees: light %.0f, the brightest point %.0f; red %ld, blue %ld\n",
            moon.sum, brightest, glowRed, glowBlue);
        EXPECT_GT(moon.sum, 1.5 * brightest);
        EXPECT_GE(glowRed, 3 * glowBlue) << "copper";
        ASSERT_EQ(eval("Camera.fov = 1"), "");
    }

    const QImage partial = moonAt("19, 0, 0", "running-lunar-eclipse-partial");
    const QRect disc(partial.width() / 2 - 2 * side, partial.height() / 2 - 2 * side, 4 * side, 4 * side);
    const int bright = countPixels(partial, disc, [](const QColor& c) {
        return std::min({ c.red(), c.green(), c.blue() }) >= 120;
    });
    const int shadowed = countPixels(
        partial, disc, [](const QColor& c) { return c.red() >= 20 && c.red() >= 2 * c.blue(); });
    std::printf("the partly eclipsed Moon: %d bright pixels, %d red\n", bright, shadowed);
    EXPECT_GT(bright, 0) << "its sunlit part";
    EXPECT_GT(shadowed, 0) << "the umbra";
    ASSERT_EQ(eval("Camera:jumpToHome(); Camera.fov = 45; " + names), "");
}

// Every drawer of the assembled scene leaves the GL state as it found it, so that none changes the
// drawing of the drawers after it: with everything switched on, in free flight near the Earth and
// across the Solar System, among the stars and on the ground by night and by day, no drawer of any
// pass (nor of the frames the tests before drew) left a change behind (the passes check each
// drawer in a debug build).
TEST_F(RunningProgramTest, EveryDrawerLeavesTheGlStateAsItFoundIt)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the passes check their drawers in a debug build";
#endif
    ASSERT_EQ(
        eval(
            "Time.realtime = false; Time.speed = 0; Time:setTime(2024, 3, 20, 12, 0, 0); "
            "Planets.visible = true; Planets.labels = true; Planets.orbits = true; Planets.axes = true; "
            "Planets.clouds = true; Planets.cityLights = true; Planets.shadows = true; "
            "Satellites.visible = true; Satellites.labels = true; Satellites.orbits = true; "
            "Stars.visible = true; Stars.labels = true; Stars.bayerLabels = true; Stars.markingType = "
            "'Binary'; "
            "Constels.lines = true; Constels.bounds = true; Constels.labels = true; Constels.illusts = true; "
            "Galaxies.ourGalaxy = true; Galaxies.GCs = true; Galaxies.NGCs = true; "
            "Galaxies.nearbyGalaxies = true; Galaxies.SDSS = true; Galaxies.QSOs = true; "
            "Grids.equatorial = true; Grids.ecliptic = true; Grids.galactic = true; "
            "Grids.horizontal = true; Grids.circleScales = true; Grids.squareScales = true; "
            "Places.labels = true; Places.pointer = true; Places.landscape = true; "
            "System.FPSInfo = true; System.applicationInfo = true; System.versionInfo = true; "
            "System.debugInfo = true"),
        "");
    const char* const scenes[] = {
        "Camera:forceMode(vln.HIPPARCOS); Camera.target = 'Planet.Earth'; Camera.zoom = 1e-9",
        "Camera.target = 'Planet.Saturn'; Camera.zoom = 1e-8",
        "Camera.target = 'Planet.Earth'; Camera.zoom = 1e-4",
        "Camera.target = 'Star.Sirius'; Camera.zoom = 50",
        "Camera.target = 'Planet.Earth'; Camera:forceMode(vln.PLANETARIUM); Time:setTime(2024, 3, 20, 22, 0, "
        "0)",
        "Time:setTime(2024, 6, 21, 3, 0, 0)",
    };
    for (const char* scene : scenes) {
        ASSERT_EQ(eval(scene), "") << scene;
        runFrames(3);
    }
    std::string leaks;
    for (const std::string& leak : drawPasses().stateLeaks())
        leaks += leak + "\n";
    EXPECT_EQ(leaks, "");
}

} // namespace
