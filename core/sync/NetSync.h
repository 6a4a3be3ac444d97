#pragma once
// The master/slave link of a theatre as the program runs it: one instance is the master, up to twelve
// are slaves, and every change of the scene state made on the master reaches every slave whole and
// in order (core/sync/SyncMasterLink.h, core/sync/SyncSlaveLink.h, core/sync/SyncCodec.h).
//
// Network mode is off unless the command line says "--network". The role is master when [Network]
// Controler is 1 and the slave list "servers.dat" reads, slave otherwise. A slave serves only the
// masters of [Network] MasterAddress (127.0.0.1 when empty) and listens on [Network]
// ListenAddress:Port.
//
// The start-up handshake (runNetworkHandshake, the last step of the start-up):
//   master: connects every slave (an attempt every 100 ms, events processed, the splash naming the
//           missing ones; with "--network-wait SECONDS" it goes on after that long with those
//           connected), mirrors from then on, sends the view rotation of "base.cfg", the start
//           command and its simulation time;
//   slave:  listens, and applies what arrives until the start command has come (a slave that
//           cannot bind its port says so and starts without waiting).
// Received messages are applied on the GUI thread only, by drainSyncMessages at every frame tick
// and wait-loop pass (before the update) and in the handshake's wait.

#include <core/model/Settings.h>
#include <core/sync/SyncCodec.h>

#include <string>
#include <vector>

// What the command line asks of the network.
struct NetworkLaunch {
    bool enabled = false; // "--network"
    double waitSeconds
        = -1.0; // "--network-wait SECONDS": how long a master waits for its slaves; < 0: until all
};
// Reads "--network" and "--network-wait SECONDS" among the arguments (others are left alone). A
// missing, non-numeric or negative SECONDS is reported in *error and leaves the wait unbounded.
NetworkLaunch parseNetworkArguments(const std::vector<std::string>& arguments, std::string* error = nullptr);
// The launch options of this process (set by the entry point before the start-up).
void setNetworkLaunch(const NetworkLaunch& launch);
const NetworkLaunch& networkLaunch();

// What a link starts with.
struct NetworkConfig {
    bool master = false;
    int port = 50004; // 0: a port the system chooses (a slave; for tests)
    std::string listenAddress = "0.0.0.0";
    std::vector<std::string> allowedMasters; // numeric IPv4 addresses a slave serves
    std::vector<ServerAddress> slaves; // a master's slave list
    double waitSeconds = -1.0; // a master's wait for its slaves; < 0: until all are connected
};
// The configuration from the launch options and the settings: false (with the reason in *error)
// when network mode is off or the port lies outside 1..65535. Reads the slave list from
// `folder`/servers.dat when Controler is 1 (it decides the role) and resolves the master
// addresses once (an unresolved name adds nothing).
bool networkConfigFromSettings(
    NetworkConfig& config, const std::string& folder = ".", std::string* error = nullptr);
// The numeric IPv4 addresses of a [Network] MasterAddress text (names and addresses separated by
// commas or blanks); "127.0.0.1" alone when the text is empty.
std::vector<std::string> resolveMasterAddresses(const std::string& text);

// Step 15 of the start-up: when network mode is on, the whole handshake above.
void runNetworkHandshake();
// Its two halves, for programs that drive the link themselves. startNetworkLink: on a master,
// connects the slaves (waiting as configured) and installs the mirror sender; on a slave, marks the
// instance a slave and starts the listener. False when a slave cannot listen (then it says so on
// the splash screen and the console).
bool startNetworkLink(const NetworkConfig& config);
// The rest: on a master the view rotation, the start command and the time; on a slave the wait for
// the start command (nothing when the listener does not run).
void finishNetworkHandshake();
// Ends the link and joins its threads (the master first sends what is queued, briefly); mirroring
// stops. Safe when no link runs.
void stopNetworkLink();

// The running link's parts (null or -1 when none).
class SyncMasterLink* networkMasterLink();
class SyncSlaveLink* networkSlaveLink();
int networkSlavePort();
// The start command has arrived (slave) or been sent (master).
bool isNetworkStarted();

// GUI thread: applies every message the slave's listener has queued, in order; when any was
// applied, requests a redraw. True when any was applied. Nothing without a slave link.
bool drainSyncMessages();
// Applies one decoded message (GUI thread): the apply side of each kind, with mirroring off.
void applySyncMessage(const SyncMessage& message);
