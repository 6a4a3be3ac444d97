/*
 * Sets up and runs the link between one master instance and its slaves. Launch options from the
 * command line are stored, then combined with settings into a NetworkConfig. startNetworkLink
 * builds either a master link, which connects to the listed slaves and becomes the mirror sender,
 * or a slave link, which listens for allowed masters. finishNetworkHandshake must follow it: the
 * master sends its view rotation, the Start command and its time, while a slave drains messages
 * until Start arrives. Afterwards drainSyncMessages hands each received message to
 * applySyncMessage, which dispatches it by kind.
 */
#include <core/sync/NetSync.h>

#include <core/host/ShellServices.h>
#include <core/host/TranslatedText.h>
#include <core/model/SceneRedraw.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/sync/MirroredOptions.h>
#include <core/sync/SyncMasterLink.h>
#include <core/sync/SyncSlaveLink.h>
#include <foundation/Socket.h>

#include <QtGlobal>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

// Pause between connection attempts on a master, and between drains while a slave waits for Start.
constexpr int kAttemptIntervalMs = 100;

NetworkLaunch launchOptions;
std::unique_ptr<SyncMasterLink> masterLink;
std::unique_ptr<SyncSlaveLink> slaveLink;
// Set by the master just before it sends Start, and on a slave when Start is received; every start
// and stop of a link clears it.
std::atomic<bool> started { false };
// Keeps drainSyncMessages from re-entering itself.
bool draining = false;

// An empty or "." folder gives the bare name; otherwise one slash is inserted as needed, so both
// "cfg" and "cfg/" with "servers.dat" give "cfg/servers.dat".
std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder == ".")
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The splash message and the console line of a network report.
void report(const std::string& text)
{
    showSplashMessage(text);
    qWarning("Network: %s", text.c_str());
}

void pause(int ms)
{
    // Events are processed before sleeping so the splash text shows and a quit request is seen
    // while waiting.
    shellServices().processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Returns true once every slave is connected. A negative waitSeconds waits with no limit;
// otherwise it gives up after that many seconds, or at once when the program closes, logs the
// missing slaves and returns false.
bool connectSlaves(SyncMasterLink& link, double waitSeconds)
{
    const std::string waiting = translatedText("Message", "Waiting for Network Connection...");
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (link.connectMissing())
            return true;
        const double elapsed
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A program that is closing (a quit while it waited) waits for nobody.
        if ((waitSeconds >= 0.0 && elapsed >= waitSeconds) || shellServices().isClosing()) {
            std::string missing;
            for (const std::string& slave : link.missingSlaves())
                missing += (missing.empty() ? "" : ", ") + slave;
            qWarning("Network: going on without %s", missing.c_str());
            return false;
        }
        std::string text = waiting;
        // The splash lists each still-missing slave on its own line under the waiting text.
        for (const std::string& slave : link.missingSlaves())
            text += "\n" + slave;
        showSplashMessage(text);
        pause(kAttemptIntervalMs);
    }
}

} // namespace

// --- Launch options and configuration ---

NetworkLaunch parseNetworkArguments(const std::vector<std::string>& arguments, std::string* error)
{
    NetworkLaunch launch;
    // Unknown arguments are skipped, and a repeated flag overwrites the earlier one, so the last
    // --network-wait wins.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--network") {
            launch.enabled = true;
        } else if (arguments[i] == "--network-wait") {
            double seconds = -1.0;
            // The ++i consumes the value so it is not read as a flag; a trailing --network-wait
            // gets an empty value and fails.
            const std::string value = i + 1 < arguments.size() ? arguments[++i] : std::string();
            const auto r = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The whole text must parse as a finite number of 0 or more: "2.5" gives 2.5, while
            // "2s", "-1" or "inf" set the error and leave -1, which waits with no limit.
            if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size()
                || !std::isfinite(seconds) || seconds < 0.0) {
                if (error)
                    *error = "--network-wait needs a number of seconds (0 or more), not \"" + value + "\"";
                seconds = -1.0;
            }
            launch.waitSeconds = seconds;
        }
    }
    return launch;
}

void setNetworkLaunch(const NetworkLaunch& launch)
{
    launchOptions = launch;
}

const NetworkLaunch& networkLaunch()
{
    return launchOptions;
}

std::vector<std::string> resolveMasterAddresses(const std::string& text)
{
    std::vector<std::string> addresses;
    std::size_t begin = 0;
    bool any = false;
    while (begin < text.size()) {
        const std::size_t end = text.find_first_of(", \t", begin);
        const std::string host
            = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        begin = end == std::string::npos ? text.size() : end + 1;
        if (host.empty())
            continue;
        any = true;
        const std::vector<std::string> resolved = socketResolveAll(host);
        if (resolved.empty())
            qWarning("Network: master \"%s\" does not resolve; it is not served", host.c_str());
        for (const std::string& a : resolved)
            if (std::find(addresses.begin(), addresses.end(), a) == addresses.end())
                addresses.push_back(a);
    }
    if (!any)
        addresses.push_back("127.0.0.1");
    return addresses;
}

bool networkConfigFromSettings(NetworkConfig& config, const std::string& folder, std::string* error)
{
    Settings::Network& network = settings().network;
    if (!launchOptions.enabled) {
        if (error)
            *error = "network mode is off";
        return false;
    }
    if (network.port < 1 || network.port > 65535) {
        if (error)
            *error = "[Network] Port " + std::to_string(network.port) + " lies outside 1..65535; no link";
        return false;
    }
    // Writes the mode back into the settings, so other code sees networkMode and master. This
    // instance is the master only if controler is 1 and servers.dat can be read; otherwise it is a
    // slave.
    network.networkMode = true;
    network.master = network.controler == 1 && readServerList(joinPath(folder, "servers.dat"));
    config = NetworkConfig();
    config.master = network.master;
    config.port = network.port;
    config.listenAddress = network.listenAddress;
    config.waitSeconds = launchOptions.waitSeconds;
    if (config.master)
        config.slaves = network.servers;
    else
        config.allowedMasters = resolveMasterAddresses(network.masterAddress);
    return true;
}

// --- The handshake ---

void runNetworkHandshake()
{
    // The start-up's script has quit: no link is made.
    if (shellServices().isClosing())
        return;
    NetworkConfig config;
    std::string error;
    if (!networkConfigFromSettings(config, ".", &error)) {
        if (launchOptions.enabled)
            report(error);
        return;
    }
    showSplashMessage(translatedText("Message", "Waiting for Network Connection..."));
    if (startNetworkLink(config))
        finishNetworkHandshake();
}

bool startNetworkLink(const NetworkConfig& config)
{
    // Clears any earlier link first, so at most one link exists.
    stopNetworkLink();
    started = false;
    if (config.master) {
        setNetworkSlave(false);
        masterLink = std::make_unique<SyncMasterLink>(config.slaves);
        // The result is ignored: the master goes on with whichever slaves connected in time.
        connectSlaves(*masterLink, config.waitSeconds);
        // Installed only after connecting, so mirrored setters send nothing before this point.
        setMirrorSender(masterLink.get());
        return true;
    }
    setNetworkSlave(true);
    slaveLink = std::make_unique<SyncSlaveLink>();
    // On failure the slave link is dropped and false is returned, so runNetworkHandshake does not
    // call finishNetworkHandshake.
    if (!slaveLink->start(config.listenAddress, config.port, config.allowedMasters)) {
        slaveLink.reset();
        report("cannot listen on " + config.listenAddress + " port " + std::to_string(config.port)
            + "; starting without a master");
        return false;
    }
    return true;
}

void finishNetworkHandshake()
{
    if (masterLink) {
        // The view rotation of this screen: the identity unless "base.cfg" gives one; the slaves
        // take it, then the start command, then this instance's time.
        screenConfig().setViewRotation(Quaterniond());
        screenConfig().readViewRotationFile("base.cfg");
        setViewRotation(screenConfig().viewRotation());
        started = true;
        mirrorCommand(SyncCommand::Start);
        setJD(nextFrameTime());
        return;
    }
    if (!slaveLink)
        return;
    // Loops until applySyncMessage sees Start, the link ends or the program closes. The final
    // drain applies any messages that came with or after Start.
    while (!started && !slaveLink->hasEnded() && !shellServices().isClosing()) {
        drainSyncMessages();
        if (started)
            break;
        pause(kAttemptIntervalMs);
    }
    drainSyncMessages();
}

void stopNetworkLink()
{
    if (masterLink) {
        // The sender is cleared before the link stops, so no setter sends through a stopping link.
        setMirrorSender(nullptr);
        masterLink->stop();
        masterLink.reset();
    }
    if (slaveLink) {
        slaveLink->stop();
        slaveLink.reset();
        setMasterConnected(false);
    }
    started = false;
}

SyncMasterLink* networkMasterLink()
{
    return masterLink.get();
}

SyncSlaveLink* networkSlaveLink()
{
    return slaveLink.get();
}

int networkSlavePort()
{
    // Returns -1 when there is no slave link.
    return slaveLink ? slaveLink->port() : -1;
}

bool isNetworkStarted()
{
    return started.load();
}

// --- The apply side ---

bool drainSyncMessages()
{
    // A message applied here never waits in a nested loop, but a guard keeps the order in any case.
    if (!slaveLink || draining)
        return false;
    draining = true;
    // Each message is applied in the order received, through applySyncMessage; the return value is
    // the count applied.
    const std::size_t applied = slaveLink->drain(applySyncMessage);
    draining = false;
    // A redraw is requested only when at least one message was applied.
    if (applied)
        requestSceneRedraw();
    return applied != 0;
}

void applySyncMessage(const SyncMessage& m)
{
    using Kind = SyncMessageKind;
    switch (m.kind) {
    case Kind::Command:
        // Start is never passed to applyCommand; it only sets started, which ends the slave's wait
        // in finishNetworkHandshake.
        if (m.id == SyncCommand::Start)
            started = true;
        else
            applyCommand(m.id);
        break;
    case Kind::ByteOption:
        applyByteOption(m.id, m.byte);
        break;
    case Kind::FlagBits:
        applyFlagBits(m.id, m.displayClass, m.byte);
        break;
    case Kind::IntOption:
        applyIntOption(m.id, m.integer);
        break;
    case Kind::FloatOption:
        applyFloatOption(m.id, m.real);
        break;
    case Kind::DoubleOption:
        applyDoubleOption(m.id, m.real64);
        break;
    case Kind::TextOption:
        applyTextOption(m.id, m.text);
        break;
    case Kind::VectorOption:
        applyVectorOption(m.id, m.vector[0], m.vector[1], m.vector[2]);
        break;
    case Kind::Int64Option:
        applyInt64Option(m.id, m.int64);
        break;
    case Kind::RawOption:
        applyRawOption(m.id, m.raw.data(), m.rawSize);
        break;
    case Kind::CameraRecord:
        // The camera target is updated only when setOrientation reports a change.
        if (viewpoint().setOrientation(m.orientation))
            sceneServices().camera->updateTarget();
        break;
    case Kind::AzimuthAltitude:
        viewParameters().setViewAzimuth(m.azimuth);
        viewParameters().setViewAltitude(m.altitude);
        break;
    case Kind::MediaFile:
        sceneServices().media->openMediaFile(m.text);
        break;
    case Kind::ImageFile:
        sceneServices().media->showImageFile(m.id, m.text);
        break;
    case Kind::MediaItem:
        sceneServices().media->addMediaItem(m.id, m.text, m.text2);
        break;
    }
}
