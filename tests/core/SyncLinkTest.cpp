// The master/slave link over real sockets on 127.0.0.1 (ports the system chooses): a master link and
// slave receivers in one process, and hostile peers reaching a slave's port.
#include "SceneTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <core/model/DisplayOptions.h>
#include <core/model/MediaTitles.h>
#include <core/model/ScreenModes.h>
#include <core/model/ViewCommands.h>
#include <core/sync/SyncMasterLink.h>
#include <core/sync/SyncSlaveLink.h>
#include <foundation/Socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What a slave received, written as RecordingSender writes what a master sent (the per-slave file
// names appear as the one name this slave received).
void replay(const SyncMessage& m, RecordingSender& out)
{
    using Kind = SyncMessageKind;
    switch (m.kind) {
    case Kind::Command:
        return out.sendCommand(m.id);
    case Kind::ByteOption:
        return out.sendByteOption(m.id, m.byte);
    case Kind::FlagBits:
        return out.sendFlagBits(m.id, m.displayClass, m.byte);
    case Kind::IntOption:
        return out.sendIntOption(m.id, m.integer);
    case Kind::FloatOption:
        return out.sendFloatOption(m.id, m.real);
    case Kind::DoubleOption:
        return out.sendDoubleOption(m.id, m.real64);
    case Kind::TextOption:
        return out.sendTextOption(m.id, m.text);
    case Kind::VectorOption:
        return out.sendVectorOption(m.id, m.vector[0], m.vector[1], m.vector[2]);
    case Kind::Int64Option:
        return out.sendInt64Option(m.id, m.int64);
    case Kind::RawOption:
        return out.sendRawOption(m.id, m.raw.data(), m.rawSize);
    case Kind::CameraRecord:
        return out.sendCameraRecord(m.orientation);
    case Kind::AzimuthAltitude:
        return out.sendAzimuthAltitude(m.azimuth, m.altitude);
    case Kind::MediaFile:
        return out.sendMediaFile(m.id, std::span<const std::string>(&m.text, 1));
    case Kind::ImageFile:
        return out.sendImageFile(m.id, std::span<const std::string>(&m.text, 1));
    case Kind::MediaItem:
        return out.sendMediaItem(m.id, m.text, m.text2);
    }
}

// Drains a slave, as fast as its messages come, until `done` holds.
[[nodiscard]] bool drainUntil(SyncSlaveLink& slave, RecordingSender& into, const std::function<bool()>& done)
{
    return kvtest::pollUntil(
        done, [&] { return slave.drain([&](const SyncMessage& m) { replay(m, into); }) > 0; });
}

[[nodiscard]] bool eventually(const std::function<bool()>& done)
{
    return kvtest::pollUntil(done);
}

// A master that sends one message to every slave it has (the tee of the mirrored setters).
class TeeSender : public SyncSender {
public:
    TeeSender(SyncSender& a, SyncSender& b)
        : m_a(a)
        , m_b(b)
    {
    }
    void sendCommand(uint8_t c) override
    {
        both([&](SyncSender& s) { s.sendCommand(c); });
    }
    void sendByteOption(uint8_t id, uint8_t v) override
    {
        both([&](SyncSender& s) { s.sendByteOption(id, v); });
    }
    void sendFlagBits(uint8_t g, uint8_t c, uint8_t f) override
    {
        both([&](SyncSender& s) { s.sendFlagBits(g, c, f); });
    }
    void sendIntOption(uint8_t id, int32_t v) override
    {
        both([&](SyncSender& s) { s.sendIntOption(id, v); });
    }
    void sendFloatOption(uint8_t id, float v) override
    {
        both([&](SyncSender& s) { s.sendFloatOption(id, v); });
    }
    void sendDoubleOption(uint8_t id, double v) override
    {
        both([&](SyncSender& s) { s.sendDoubleOption(id, v); });
    }
    void sendTextOption(uint8_t id, const std::string& t) override
    {
        both([&](SyncSender& s) { s.sendTextOption(id, t); });
    }
    void sendVectorOption(uint8_t id, float x, float y, float z) override
    {
        both([&](SyncSender& s) { s.sendVectorOption(id, x, y, z); });
    }
    void sendInt64Option(uint8_t id, int64_t v) override
    {
        both([&](SyncSender& s) { s.sendInt64Option(id, v); });
    }
    void sendRawOption(uint8_t id, const void* b, std::size_t n) override
    {
        both([&](SyncSender& s) { s.sendRawOption(id, b, n); });
    }
    void sendCameraRecord(const Quaterniond& q) override
    {
        both([&](SyncSender& s) { s.sendCameraRecord(q); });
    }
    void sendAzimuthAltitude(float a, float b) override
    {
        both([&](SyncSender& s) { s.sendAzimuthAltitude(a, b); });
    }
    void sendMediaItem(uint8_t k, const std::string& a, const std::string& b) override
    {
        both([&](SyncSender& s) { s.sendMediaItem(k, a, b); });
    }

private:
    void both(const std::function<void(SyncSender&)>& send)
    {
        send(m_a);
        send(m_b);
    }
    SyncSender& m_a;
    SyncSender& m_b;
};

ServerAddress local(int port)
{
    return ServerAddress { "127.0.0.1", port };
}

// A listening socket on 127.0.0.1 that accepts and then reads nothing (or closes at once).
struct SilentPeer {
    int listening = socketOpenServer(0, "127.0.0.1");
    int port = -1;
    int accepted = -1;
    SilentPeer()
    {
        socketListen(listening);
        port = socketLocalPort(listening);
    }
    ~SilentPeer()
    {
        socketClose(accepted);
        socketClose(listening);
    }
    void accept() { accepted = socketAccept(listening); }
};

using SyncLinkTest = SceneFixture;

TEST_F(SyncLinkTest, EverySetterReachesTwoSlavesDecodedAndInOrder)
{
    SyncSlaveLink slaves[2];
    for (SyncSlaveLink& s : slaves)
        ASSERT_TRUE(s.start("127.0.0.1", 0, { "127.0.0.1" }));
    SyncMasterLink master({ local(slaves[0].port()), local(slaves[1].port()) });
    ASSERT_TRUE(master.connectMissing());
    TeeSender tee(sender, master);
    setMirrorSender(&tee);

    // One setter of every kind, as a show would run them.
    setHeadLight(true);
    setDisplayFlags(1, 7);
    setSubtitleIndex(3);
    setMenuAngle(-30.0f);
    setJD(2461387.25);
    setCameraTarget("Planet.Mars");
    setFreeTargetPosition(1.0f, 2.0f, 3.0f);
    setMediaFrame(123456789012LL);
    setViewRotation(Quaterniond(0.0, 1.0, 0.0, 0.0));
    setPlanetScale({ 500.0f, 1.0f, 20.0f, 1.0f });
    viewpoint().setOrientation(Quaterniond(0.5, 0.5, 0.5, 0.5));
    mirrorView();
    mirrorViewAngles();
    closeChart();
    tee.sendMediaItem(2, "movie", "caption");
    const std::string names[] = { "left.mpg", "right.mpg", "main.mpg" };
    master.sendMediaFile(4, names);
    master.sendImageFile(5, std::span<const std::string>(names).subspan(1));
    setMirrorSender(nullptr);

    ASSERT_EQ(sender.messages.size(), 14u); // one message per setter
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> expected = sender.messages;
        expected.push_back("media file 4 " + names[i]);
        expected.push_back("image file 5 " + names[i + 1]);
        RecordingSender received;
        EXPECT_TRUE(
            drainUntil(slaves[i], received, [&] { return received.messages.size() >= expected.size(); }))
            << "every message at slave " << i;
        EXPECT_EQ(received.messages, expected) << "slave " << i;
    }
    EXPECT_TRUE(slaves[0].isConnected());
    EXPECT_EQ(slaves[0].invalidMessages(), 0u);
}

TEST_F(SyncLinkTest, ASlaveThatStopsReadingIsDroppedWhileTheOtherGetsEverything)
{
    SyncSlaveLink good;
    ASSERT_TRUE(good.start("127.0.0.1", 0, { "127.0.0.1" }));
    SilentPeer stuck;
    SilentPeer closing;
    // The stuck slave is dropped after the stall time (the program's: a slave that reads is never
    // that late, however loaded the machine).
    SyncMasterLink::Limits limits;
    limits.maxQueuedBytes = 1u << 20;
    SyncMasterLink master({ local(good.port()), local(stuck.port), local(closing.port) }, limits);
    ASSERT_TRUE(master.connectMissing());
    stuck.accept();
    closing.accept();
    socketClose(closing.accepted); // gone: sends to it fail, and raise no SIGPIPE
    closing.accepted = -1;

    std::atomic<int> received { 0 };
    std::atomic<bool> inOrder { true };
    std::atomic<bool> stop { false };
    std::thread reader([&] {
        while (!stop) {
            good.drain([&](const SyncMessage& m) {
                if (m.text != std::to_string(received.load()) + std::string(1000, '.'))
                    inOrder = false;
                ++received;
            });
            std::this_thread::sleep_for(1ms);
        }
    });
    // About 12 MB of messages that are never replaced (animated target changes): more than the
    // system buffers of the stuck connection hold. The sender keeps a player's pace: it never runs
    // far ahead of a slave that reads, so that what the good slave has not read yet always fits in
    // its link's queue, and its writer never waits for the reader.
    const int count = 12000;
    for (int i = 0; i < count; ++i) {
        master.sendTextOption(SyncOption::CameraTargetAnimated, std::to_string(i) + std::string(1000, '.'));
        if (i % 50 == 49 && !eventually([&] { return received.load() > i - 100; })) {
            ADD_FAILURE() << "the good slave reads message " << i - 100; // the reader stops below
            break;
        }
    }
    EXPECT_TRUE(eventually([&] { return received.load() == count; })) << "every message at the good slave";
    stop = true;
    reader.join();
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(master.isConnected(0));
    EXPECT_TRUE(master.isDropped(1));
    EXPECT_TRUE(master.isDropped(2));
    // A dropped slave stays dropped.
    EXPECT_TRUE(master.connectMissing());
    EXPECT_TRUE(master.isDropped(1));
}

// A script that sets one mirrored value a million times in a loop, as fast as it can, while the
// slave reads nothing: the values still queued for the slave are replaced by the newest, so the
// queue stays small, the slave keeps its link and ends at the last value; the command sent amid
// them keeps its place. However long the loop takes on this machine, the slave is not dropped for
// reading nothing meanwhile (that is the test above).
TEST_F(SyncLinkTest, AMillionSettingsOfOneOptionKeepTheSlaveAndEndAtTheLast)
{
    SyncSlaveLink slave;
    ASSERT_TRUE(slave.start("127.0.0.1", 0, { "127.0.0.1" }));
    SyncMasterLink::Limits limits;
    limits.stallMs = kvtest::kHangGuardMs;
    SyncMasterLink master({ local(slave.port()) }, limits);
    ASSERT_TRUE(master.connectMissing());
    setMirrorSender(&master);
    setHeadLight(true);
    for (int i = 0; i < 1000000; ++i)
        setFieldOfViewMirrored(10.0 + (i % 1000) * 0.01);
    closeChart();
    setFieldOfViewMirrored(33.0);
    setMirrorSender(nullptr);

    RecordingSender received;
    EXPECT_TRUE(drainUntil(slave, received, [&] {
        return !received.messages.empty() && received.messages.back() == "float 1 33";
    })) << "the message float 1 33";
    EXPECT_TRUE(master.isConnected(0));
    EXPECT_TRUE(slave.isConnected());
    ASSERT_FALSE(received.messages.empty());
    EXPECT_EQ(received.messages.front(), "byte 20 1");
    const auto chart = std::find(received.messages.begin(), received.messages.end(), "cmd 15");
    ASSERT_NE(chart, received.messages.end());
    EXPECT_EQ(received.messages.end() - chart, 2) << "the command, then the last value only";
    EXPECT_EQ(*(chart - 1), "float 1 " + num(float(10.0 + 999 * 0.01)))
        << "the value sent last before the command";
    EXPECT_LT(received.messages.size(), 500000u) << "queued values were replaced";
}

TEST_F(SyncLinkTest, AfterLosingItsMasterASlaveServesTheNextUntilQuit)
{
    SyncSlaveLink slave;
    ASSERT_TRUE(slave.start("127.0.0.1", 0, { "127.0.0.1" }));
    RecordingSender received;
    {
        SyncMasterLink first({ local(slave.port()) });
        ASSERT_TRUE(first.connectMissing());
        first.sendByteOption(SyncOption::HeadLight, 1);
        EXPECT_TRUE(drainUntil(slave, received, [&] { return received.messages.size() == 1; }))
            << "the first master's message";
        EXPECT_TRUE(slave.isConnected());
        EXPECT_TRUE(isMasterConnected());
    }
    // The end of the connection is applied as command 4.
    EXPECT_TRUE(drainUntil(slave, received, [&] { return received.messages.size() == 2; }))
        << "the end of the connection";
    EXPECT_EQ(received.messages.back(), "cmd 4");
    EXPECT_FALSE(slave.isConnected());
    EXPECT_FALSE(isMasterConnected());

    SyncMasterLink second({ local(slave.port()) });
    ASSERT_TRUE(second.connectMissing());
    second.sendByteOption(SyncOption::HeadLight, 0);
    second.sendCommand(SyncCommand::Quit);
    EXPECT_TRUE(drainUntil(slave, received, [&] {
        return slave.hasEnded() && received.messages.size() == 3;
    })) << "the third message and the end of the listener";
    EXPECT_EQ(received.messages.back(), "byte 20 0");
    // Quit ended the listener for good: a master that comes later is not served.
    SyncMasterLink third({ local(slave.port()) });
    EXPECT_FALSE(third.connectMissing());
}

// --- Hostile peers ---

// A raw client of the slave's port, optionally from another local address.
int rawClient(int port, const char* from = nullptr)
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (from) {
        sockaddr_in source {};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from, &source.sin_addr);
        if (::bind(s, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            ::close(s);
            return -1;
        }
    }
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

void sendBytes(int s, const std::vector<uint8_t>& bytes)
{
    socketSend(s, reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

std::vector<uint8_t> countBytes(uint32_t n)
{
    return { uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24) };
}

// The slave closed the connection: a read returns 0 (or fails).
[[nodiscard]] bool closedBySlave(int s)
{
    if (socketWaitReadable(s, kvtest::kHangGuardMs) != 1)
        return false;
    char c;
    return ::recv(s, &c, 1, 0) <= 0;
}

class HostilePeerTest : public SceneFixture {
public:
    void SetUp() override
    {
        SceneFixture::SetUp();
        SyncSlaveLink::Limits limits;
        limits.messageTimeoutMs = 300;
        slave = std::make_unique<SyncSlaveLink>(limits);
        ASSERT_TRUE(slave->start("127.0.0.1", 0, { "127.0.0.1" }));
    }
    // The real master is still served afterwards, and (when `only`) nothing but its message and the
    // ends of connections was queued.
    void expectRealMasterServed(bool only = true)
    {
        SyncMasterLink master({ local(slave->port()) });
        ASSERT_TRUE(master.connectMissing());
        master.sendFloatOption(SyncOption::SceneFade, 0.25f);
        RecordingSender received;
        EXPECT_TRUE(drainUntil(*slave, received, [&] {
            return !received.messages.empty() && received.messages.back() == "float 5 0.25";
        })) << "the real master's message";
        for (const std::string& m : received.messages)
            EXPECT_TRUE(!only || m == "cmd 4" || m == "float 5 0.25") << m;
    }
    std::unique_ptr<SyncSlaveLink> slave;
};

TEST_F(HostilePeerTest, CountsThatCannotBeFramedEndTheConnection)
{
    for (uint32_t count : { 0u, 1025u, 0xFFFFFFFFu }) {
        const int s = rawClient(slave->port());
        ASSERT_GE(s, 0);
        sendBytes(s, countBytes(count));
        EXPECT_TRUE(closedBySlave(s)) << "the slave's close after the count " << count;
        ::close(s);
    }
    EXPECT_EQ(slave->droppedConnections(), 3u);
    expectRealMasterServed();
}

TEST_F(HostilePeerTest, MalformedMessagesAreDroppedAndTheConnectionKept)
{
    const int s = rawClient(slave->port());
    ASSERT_GE(s, 0);
    std::vector<uint8_t> stream;
    auto add = [&](std::vector<uint8_t> payload) {
        const std::vector<uint8_t> count = countBytes(uint32_t(payload.size()));
        stream.insert(stream.end(), count.begin(), count.end());
        stream.insert(stream.end(), payload.begin(), payload.end());
    };
    add({ 1 }); // count 1: a kind without its code
    add({ 2, SyncOption::HeadLight }); // one byte short
    add({ 7, 0, 'a', 'b' }); // a text without its zero
    add({ 15, 7, 'a', 0, 'b', 0 }); // sub-kind 7
    add({ 5, SyncOption::SceneFade, 0, 0, 0, 0, 0, 0xC0, 0x7F }); // NaN
    add({ 99, 1, 2 }); // unknown kind: ignored
    add({ 2, 200, 1 }); // unknown id: ignored
    add({ 2, SyncOption::HeadLight, 1 }); // the one valid message
    sendBytes(s, stream);
    RecordingSender received;
    EXPECT_TRUE(drainUntil(*slave, received, [&] { return !received.messages.empty(); }))
        << "the valid message";
    EXPECT_EQ(received.messages, std::vector<std::string> { "byte 20 1" });
    EXPECT_EQ(slave->invalidMessages(), 5u);
    EXPECT_TRUE(slave->isConnected());
    ::close(s);
    expectRealMasterServed();
}

TEST_F(HostilePeerTest, AStalledMessageEndsTheConnection)
{
    const int s = rawClient(slave->port());
    ASSERT_GE(s, 0);
    sendBytes(s, { 17, 0, 0, 0, 6, 1, 0, 0 }); // 4 of 17 payload bytes, then nothing
    EXPECT_TRUE(closedBySlave(s)) << "the slave's close of the stalled message";
    ::close(s);
    EXPECT_EQ(slave->droppedConnections(), 1u);
    expectRealMasterServed();
}

TEST_F(HostilePeerTest, OnlyConfiguredMastersAreServed)
{
    const int s = rawClient(slave->port(), "127.0.0.2");
    if (s < 0)
        GTEST_SKIP() << "127.0.0.2 is not usable on this machine";
    sendBytes(s, { 3, 0, 0, 0, 2, SyncOption::HeadLight, 1 });
    EXPECT_TRUE(closedBySlave(s)) << "the slave's close of the refused peer";
    ::close(s);
    // The peer sees the close before the listener has counted the refusal.
    EXPECT_TRUE(eventually([&] { return slave->refusedConnections() == 1u; })) << "the refusal counted";
    expectRealMasterServed();
}

TEST_F(HostilePeerTest, ASecondConnectionWaitsForTheFirstToEnd)
{
    const int first = rawClient(slave->port());
    ASSERT_GE(first, 0);
    ASSERT_TRUE(eventually([&] { return slave->isConnected(); })) << "the first master's connection";
    const int second = rawClient(slave->port());
    ASSERT_GE(second, 0);
    sendBytes(second, { 3, 0, 0, 0, 2, SyncOption::HeadLight, 1 });
    // What the first sends after it arrives alone.
    sendBytes(first, { 3, 0, 0, 0, 2, SyncOption::HeadLight, 0 });
    RecordingSender received;
    EXPECT_TRUE(drainUntil(*slave, received, [&] { return !received.messages.empty(); }))
        << "the first master's message";
    EXPECT_EQ(received.messages, std::vector<std::string> { "byte 20 0" });
    ::close(first);
    EXPECT_TRUE(drainUntil(*slave, received, [&] { return received.messages.size() == 3; }))
        << "the second master's message after the first's end";
    EXPECT_EQ(received.messages, (std::vector<std::string> { "byte 20 0", "cmd 4", "byte 20 1" }));
    ::close(second);
}

TEST_F(HostilePeerTest, TenMegabytesOfRandomBytesLeaveTheSlaveServing)
{
    std::mt19937 random(22);
    std::vector<uint8_t> chunk(64 * 1024);
    std::size_t sent = 0;
    int s = -1;
    while (sent < 10u * 1024 * 1024) {
        if (s < 0)
            s = rawClient(slave->port());
        ASSERT_GE(s, 0);
        for (uint8_t& b : chunk)
            b = uint8_t(random());
        // Small counts keep some connections alive long enough to read many messages.
        if (sent % (256 * 1024) == 0)
            for (std::size_t i = 0; i + 4 < chunk.size(); i += 40)
                chunk[i + 1] = chunk[i + 2] = chunk[i + 3] = 0;
        if (socketSend(s, reinterpret_cast<const char*>(chunk.data()), int(chunk.size()))
            != int(chunk.size())) {
            ::close(s);
            s = -1;
        }
        sent += chunk.size();
        slave->drain([](const SyncMessage&) {});
    }
    if (s >= 0)
        ::close(s);
    slave->drain([](const SyncMessage&) {});
    // A random message can be valid by chance; what matters is that the master is served.
    expectRealMasterServed(false);
}

} // namespace
