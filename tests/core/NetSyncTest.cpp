// The link as the program runs it: the command line, the role and addresses from the settings, the
// apply side of the kinds that have no mirrored-option row, and the slave's start-up handshake.
#include "SceneTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <core/model/DisplayOptions.h>
#include <core/sync/NetSync.h>
#include <core/sync/SyncMasterLink.h>
#include <core/sync/SyncSlaveLink.h>

#include <QTemporaryDir>

#include <fstream>

namespace {

// Each row runs parseNetworkArguments on its own. The switch enables the link and --network-wait
// sets the wait, in either order. A missing, negative, non-numeric or NaN wait reports an error
// and keeps the wait at -1, with the link still enabled. Near-miss spellings such as "--networks"
// are ignored rather than reported.
TEST(NetSyncLaunch, CommandLineSwitchesTheNetworkOnAndBoundsTheWait)
{
    struct Case {
        std::vector<std::string> arguments;
        bool enabled;
        double wait;
        bool error;
    };
    const Case cases[] = {
        { {}, false, -1.0, false },
        { { "--network" }, true, -1.0, false },
        { { "--network-wait", "2.5", "--network" }, true, 2.5, false },
        { { "--network", "--network-wait", "0" }, true, 0.0, false },
        { { "--network", "--network-wait" }, true, -1.0, true },
        { { "--network", "--network-wait", "-1" }, true, -1.0, true },
        { { "--network", "--network-wait", "abc" }, true, -1.0, true },
        { { "--network", "--network-wait", "nan" }, true, -1.0, true },
        { { "--networks", "-network" }, false, -1.0, false },
    };
    for (const Case& c : cases) {
        std::string error;
        const NetworkLaunch launch = parseNetworkArguments(c.arguments, &error);
        // Failures are tagged with the last argument. "(none)" marks the empty command line, and
        // two rows share the tag "--network".
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(launch.enabled, c.enabled) << name;
        // The comparison is exact. 2.5, 0 and the unset value -1.0 are all exactly representable.
        EXPECT_EQ(launch.waitSeconds, c.wait) << name;
        EXPECT_EQ(!error.empty(), c.error) << name;
    }
}

// Commas and spaces both separate names, and a repeated address is kept once, in order of first
// appearance. Input that is empty or holds only separators yields 127.0.0.1.
TEST(NetSyncLaunch, MasterAddressesResolveOnceAndNeverWiden)
{
    EXPECT_EQ(resolveMasterAddresses(""), std::vector<std::string> { "127.0.0.1" });
    EXPECT_EQ(resolveMasterAddresses(" , "), std::vector<std::string> { "127.0.0.1" });
    EXPECT_EQ(resolveMasterAddresses("10.0.0.2, 127.0.0.1 10.0.0.2"),
        (std::vector<std::string> { "10.0.0.2", "127.0.0.1" }));
    // A name that does not resolve adds nobody (it does not fall back to 127.0.0.1).
    EXPECT_TRUE(resolveMasterAddresses("no-such-master.invalid").empty());
}

// Each test starts with no mirror sender and with the network switched on, with the unset wait of
// -1. TearDown stops any link before switching the network off again, so a listener started by one
// test is gone before the next test.
class NetSyncTest : public SceneFixture {
public:
    void SetUp() override
    {
        SceneFixture::SetUp();
        setMirrorSender(nullptr);
        setNetworkLaunch(NetworkLaunch { true, -1.0 });
    }
    void TearDown() override
    {
        stopNetworkLink();
        setNetworkLaunch(NetworkLaunch());
        SceneFixture::TearDown();
    }
};

TEST_F(NetSyncTest, RoleAndPortComeFromTheSettingsAndTheSlaveList)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString();
    NetworkConfig config;
    std::string error;

    // With the default launch (network off), the settings give no config at all.
    setNetworkLaunch(NetworkLaunch());
    EXPECT_FALSE(networkConfigFromSettings(config, path, &error));
    setNetworkLaunch(NetworkLaunch { true, 3.0 });
    // 0 and 65536 lie just outside 1..65535 on either side, and -5 is negative. Each is refused
    // with an error naming the range.
    for (int port : { 0, 65536, -5 }) {
        settings().network.port = port;
        EXPECT_FALSE(networkConfigFromSettings(config, path, &error)) << port;
        EXPECT_NE(error.find("outside 1..65535"), std::string::npos);
    }
    settings().network.port = 50010;

    // Controler 1 without a slave list: a slave, serving the configured masters.
    settings().network.controler = 1;
    settings().network.masterAddress = "127.0.0.1";
    ASSERT_TRUE(networkConfigFromSettings(config, path));
    EXPECT_FALSE(config.master);
    EXPECT_EQ(config.port, 50010);
    EXPECT_EQ(config.allowedMasters, std::vector<std::string> { "127.0.0.1" });

    // Once servers.dat holds host-and-port lines, the same controler 1 settings make a master. The
    // role is also written back to settings().network.master, and the wait of 3.0 comes from the
    // launch set above.
    std::ofstream(path + "/servers.dat") << "10.0.0.5 50004\nscreen2 50005\n";
    ASSERT_TRUE(networkConfigFromSettings(config, path));
    EXPECT_TRUE(config.master);
    EXPECT_TRUE(settings().network.master);
    ASSERT_EQ(config.slaves.size(), 2u);
    EXPECT_EQ(config.slaves[1].host, "screen2");
    EXPECT_EQ(config.waitSeconds, 3.0);

    // Controler 0 stays a slave even when the slave list is present.
    settings().network.controler = 0;
    ASSERT_TRUE(networkConfigFromSettings(config, path));
    EXPECT_FALSE(config.master);
}

// These fakes record what applying a message reaches: camera target updates, media calls logged as
// text, and submenu entries.
class CountingCamera : public FakeCamera {
public:
    int updates = 0;
    void updateTarget() override { ++updates; }
};

class RecordingMedia : public FakeMedia {
public:
    void openMediaFile(const std::string& path) override { calls.push_back("open " + path); }
    void showImageFile(int index, const std::string& path) override
    {
        calls.push_back("show " + num(index) + " " + path);
    }
    void addMediaItem(int kind, const std::string& a, const std::string& b) override
    {
        calls.push_back("item " + num(kind) + " " + a + "|" + b);
    }
};

class SubmenuMenu : public FakeMenu {
public:
    int submenuEnters = 0;
    void enterSubmenu() override { ++submenuEnters; }
};

TEST_F(NetSyncTest, TheKindsWithoutAnOptionRowReachTheirServices)
{
    CountingCamera countingCamera;
    RecordingMedia recordingMedia;
    SubmenuMenu submenuMenu;
    // Only the camera, menu and media slots are filled; every other service is null.
    setSceneServices(
        { nullptr, nullptr, &countingCamera, &submenuMenu, nullptr, &recordingMedia, nullptr, nullptr });
    // One menu level is open, so the end of the test can show that the submenu command left the
    // depth unchanged.
    submenuMenu.levels = 1;

    SyncFrame f;
    // apply requires the encoder to succeed, decodes the frame's payload back into a message and
    // then applies it. Every step below therefore crosses the encode and decode round trip before
    // applySyncMessage sees it.
    auto apply = [&](bool encoded) {
        ASSERT_TRUE(encoded);
        SyncMessage m;
        ASSERT_EQ(decodeSyncPayload(f.payload(), m), SyncDecode::Valid);
        applySyncMessage(m);
    };
    // The quaternion (0, 0, 2, 0) has length 2, so normalising it gives a y of 1. Applying it
    // updates the camera's target exactly once.
    apply(encodeCameraRecord(f, Quaterniond(0.0, 0.0, 2.0, 0.0)));
    EXPECT_DOUBLE_EQ(viewpoint().orientation().y, 1.0); // normalised
    EXPECT_EQ(countingCamera.updates, 1);
    // An azimuth of 200 is kept as sent. An altitude of -10 is clamped to 0.
    apply(encodeAzimuthAltitude(f, 200.0f, -10.0f));
    EXPECT_EQ(viewParameters().viewAzimuth(), 200.0f);
    EXPECT_EQ(viewParameters().viewAltitude(), 0.0f) << "clamped to the ground view's 0 .. 90";
    apply(encodeMediaFile(f, 2, "screen1.mpg"));
    apply(encodeImageFile(f, 4, "screen1.png"));
    apply(encodeMediaItem(f, 1, "Picture", "Caption"));
    EXPECT_EQ(recordingMedia.calls,
        (std::vector<std::string> { "open screen1.mpg", "show 4 screen1.png", "item 1 Picture|Caption" }));
    // Command 9 only follows the master into a submenu: nothing is triggered.
    apply(encodeCommand(f, SyncCommand::EnterMenuItem));
    // EnterMenuItem calls enterSubmenu once, yet the menu depth stays at 1.
    EXPECT_EQ(submenuMenu.submenuEnters, 1);
    EXPECT_EQ(submenuMenu.levels, 1);
}

// Listening on port 0 lets the system pick a free port, which networkSlavePort reads back. The
// slave counts as not started until the Start command is handled.
TEST_F(NetSyncTest, ASlaveHandshakeAppliesWhatArrivesUntilTheStartCommand)
{
    NetworkConfig config;
    config.port = 0;
    config.listenAddress = "127.0.0.1";
    config.allowedMasters = { "127.0.0.1" };
    ASSERT_TRUE(startNetworkLink(config));
    EXPECT_TRUE(isNetworkSlave());
    ASSERT_GT(networkSlavePort(), 0);
    EXPECT_FALSE(isNetworkStarted());

    // The master sends the view rotation before Start, and the Julian day and head light after it.
    SyncMasterLink master({ ServerAddress { "127.0.0.1", networkSlavePort() } });
    ASSERT_TRUE(master.connectMissing());
    const double rotation[4] = { 0.0, 0.0, 0.0, 1.0 };
    master.sendRawOption(SyncOption::ViewRotation, rotation, sizeof rotation);
    master.sendCommand(SyncCommand::Start);
    master.sendDoubleOption(SyncOption::JulianDay, 2461387.5);
    master.sendByteOption(SyncOption::HeadLight, 1);

    // The handshake applies the rotation (0, 0, 0, 1), so z becomes 1 and a redraw follows. The
    // head light is polled through drainSyncMessages until it turns on, and the Julian day lands
    // as the pending time.
    finishNetworkHandshake();
    EXPECT_TRUE(isNetworkStarted());
    EXPECT_DOUBLE_EQ(screenConfig().viewRotation().z, 1.0);
    EXPECT_GT(redraws, 0);
    EXPECT_TRUE(kvtest::pollUntil([] { return displayOptions().headLight; }, drainSyncMessages))
        << "the head light from the master";
    EXPECT_DOUBLE_EQ(pendingTime(), 2461387.5);
}

// holder takes a free port first, so a second listener on that port cannot bind. startNetworkLink
// then fails and leaves no slave link.
TEST_F(NetSyncTest, ASlaveThatCannotListenStartsWithoutWaiting)
{
    SyncSlaveLink holder;
    ASSERT_TRUE(holder.start("127.0.0.1", 0, {}));
    NetworkConfig config;
    config.port = holder.port();
    config.listenAddress = "127.0.0.1";
    // SO_REUSEADDR does not let a second listener take a port in use.
    EXPECT_FALSE(startNetworkLink(config));
    EXPECT_EQ(networkSlaveLink(), nullptr);
    // With no slave link, the handshake does not wait and the link stays unstarted.
    finishNetworkHandshake(); // returns at once
    EXPECT_FALSE(isNetworkStarted());
}

} // namespace
