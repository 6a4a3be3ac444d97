// A program that runs the core's master/slave link as one instance of a theatre, for the test that
// runs one master and two slaves as separate processes (tests/core/SyncProcessTest.cpp).
//
//   sync_driver slave            listens on 127.0.0.1 at a port the system chooses, prints
//                                "port N", runs the handshake, applies what arrives until the master
//                                quits, then prints the scene state
//   sync_driver master P1 P2 ... connects the slaves on 127.0.0.1 at those ports, runs the handshake
//                                (the view rotation of "base.cfg" in the working folder), plays a
//                                fixed sequence of every setter kind, quits the slaves and prints
//                                the scene state
//
// The scene state is printed as "key value" lines between "state" and "end".
#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/MediaTitles.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/sync/NetSync.h>
#include <core/sync/SyncSlaveLink.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

// A camera target that takes any name.
class DriverCamera : public CameraServices {
public:
    std::string target = "None";
    bool setTarget(const std::string& name) override
    {
        target = name;
        return true;
    }
    void flyTo(const std::string& name, double) override { target = name + " (flown)"; }
    // The landings and take-offs, in order.
    std::string commands;
    void landOnBody(bool, double) override { commands += " land"; }
    void takeOff(bool, double) override { commands += " takeoff"; }
};

DriverCamera camera;

void dump()
{
    const DisplayOptions& d = displayOptions();
    const ScreenModes& s = screenModes();
    const Quaterniond q = viewpoint().orientation();
    const Quaterniond r = screenConfig().viewRotation();
    std::printf("state\n");
    std::printf("stereo %d shadows %d stars %d constellations %d galaxies %d marking %d\n",
        d.stereoOutputType, d.shadowFlags, d.starFlags, d.constellationFlags, d.galaxyFlags, d.starMarking);
    std::printf("grids %d %d %d %d %d headlight %d oort %d milkyway %d\n", d.equatorialGrid, d.eclipticGrid,
        d.horizontalGrid, d.galacticGrid, d.scaleGrids, d.headLight, d.oortCloudVisible, d.milkyWayType);
    std::printf("classes %d %d %d %d %d\n", d.displayFlags[0], d.displayFlags[1], d.displayFlags[2],
        d.displayFlags[3], d.displayFlags[4]);
    std::printf("overlays %d %d %d %d font %.9g\n", d.applicationInfoVisible, d.versionInfoVisible,
        d.debugInfoVisible, d.helpInfoVisible, d.screenFontScale);
    std::printf("screen %d chart %d setup %d menu angle %.9g pointer %.9g %.9g %.9g\n", s.screenMode,
        s.chartIndex, s.setupItem, s.menuAngle, s.pointerPosition.x, s.pointerPosition.y,
        s.pointerPosition.z);
    std::printf("time %.17g pending %d %.17g step %d %.17g\n", simulationTime(), hasPendingTime(),
        pendingTime(), timeStepState().step, timeStepState().length);
    const FrameCountdown& c = frameCountdown();
    std::printf("countdown %d %d %d subtitle %d\n", c.mode, c.total, c.remaining, titleState().subtitleIndex);
    std::printf("fades %.9g %.9g %.9g\n", sceneFades().menu.value, sceneFades().media.value,
        sceneFades().scene.value);
    std::printf("zoom %.17g fov %.9g azimuth %.9g altitude %.9g\n", viewParameters().zoom(),
        viewParameters().fieldOfView(), viewParameters().viewAzimuth(), viewParameters().viewAltitude());
    // A slave normalises the orientation it receives once more, which may move the last bits.
    std::printf("orientation %.12g %.12g %.12g %.12g\n", q.w, q.x, q.y, q.z);
    std::printf("rotation %.17g %.17g %.17g %.17g\n", r.w, r.x, r.y, r.z);
    std::printf("target %s duration %.9g zoom mode %d\n", camera.target.c_str(), camera.duration(),
        camera.zoomMode());
    std::printf("camera%s\n", camera.commands.c_str());
    std::printf("end\n");
    std::fflush(stdout);
}

// Every setter kind, in a fixed order.
void playSequence()
{
    setStereoType(1);
    setStarFlags(31);
    setConstellationFlags(10);
    setGalaxyFlags(7);
    setEclipticGrid(true);
    setHeadLight(true);
    setMilkyWayType(3);
    setTimeStep(6);
    setDisplayFlag(0, 8, false);
    toggleDisplayFlag(4, 1);
    setSubtitleIndex(2);
    setFrameCountdown(3, 120, 2);
    setFieldOfViewMirrored(30.0f);
    setMenuAngle(-30.0f);
    setMenuFade(0.5f);
    setMediaFade(0.25f);
    setSceneFade(0.75f);
    setFontScale(1.25f);
    setZoom(0.001);
    setJD(2461387.75);
    setCameraTarget("Planet.Mars");
    setCameraTargetAnimated("Planet.Jupiter", 5.0, 1);
    setFreeTargetPosition(1.0f, 2.0f, 3.0f);
    setMediaFrame(42);
    setPointerVisible(true);
    setPlanetScale({ 500.0f, 1.0f, 20.0f, 1.0f });
    viewpoint().setOrientation(Quaterniond(0.9, 0.1, 0.3, -0.2));
    mirrorView();
    viewParameters().setViewAzimuth(200.0);
    viewParameters().setViewAltitude(-12.5);
    mirrorViewAngles();
    showChart(2);
    closeChart();
    setTimeStepValue(0.5);
}

int runSlave()
{
    // A slave whose test has gone (failed or killed before it could quit the slaves) ends with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1)
        return 3;
    NetworkConfig config;
    config.port = 0;
    config.listenAddress = "127.0.0.1";
    config.allowedMasters = { "127.0.0.1" };
    if (!startNetworkLink(config))
        return 2;
    std::printf("port %d\n", networkSlavePort());
    std::fflush(stdout);
    finishNetworkHandshake();
    // The frame loop's part: apply what arrives until the master has quit and all is applied.
    SyncSlaveLink* link = networkSlaveLink();
    while (!link->hasEnded() || drainSyncMessages()) {
        drainSyncMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    drainSyncMessages();
    dump();
    stopNetworkLink();
    return 0;
}

int runMaster(int count, char** ports)
{
    NetworkConfig config;
    config.master = true;
    config.waitSeconds = 30.0;
    for (int i = 0; i < count; ++i)
        config.slaves.push_back(ServerAddress { "127.0.0.1", std::atoi(ports[i]) });
    startNetworkLink(config);
    finishNetworkHandshake();
    playSequence();
    mirrorCommand(SyncCommand::Quit);
    stopNetworkLink();
    dump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CameraServices* cameraService = &camera;
    SceneServices services {};
    services.camera = cameraService;
    setSceneServices(services);
    setJD(2461387.5);
    applyPendingTime();
    const std::string role = argc > 1 ? argv[1] : "";
    if (role == "slave")
        return runSlave();
    if (role == "master" && argc > 2)
        return runMaster(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: sync_driver slave | master PORT...\n");
    return 1;
}
