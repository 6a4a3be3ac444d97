#pragma once
// The master's end of the master/slave link: the sender the mirrored setters call while this
// instance is a running master. The GUI thread never waits on a socket: each sender encodes its
// message once (on the stack) and, under one lock, appends it to the queue of every connected slave
// in list order; one writer thread per slave sends its queue. A slave whose send fails, that takes
// no byte for the stall time, or whose queue grows past its bound is closed (a partly sent message
// would break the framing), reported once, and stays dropped while the others go on.

#include <core/Settings.h>
#include <core/SyncCodec.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SyncMasterLink : public SyncSender {
public:
    struct Limits {
        int connectTimeoutMs = 1000; // one connection attempt
        int stallMs = 2000; // a send that moves nothing for this long drops the slave
        std::size_t maxQueuedBytes = 4u << 20; // a slave queueing more is dropped
        int keepAliveIdleSeconds = 10;
        int keepAliveIntervalSeconds = 2;
        int keepAliveProbes = 3;
    };

    explicit SyncMasterLink(std::vector<ServerAddress> slaves);
    SyncMasterLink(std::vector<ServerAddress> slaves, const Limits& limits);
    ~SyncMasterLink() override;
    SyncMasterLink(const SyncMasterLink&) = delete;
    SyncMasterLink& operator=(const SyncMasterLink&) = delete;

    // One attempt to connect every slave not yet connected (a dropped one stays dropped); true
    // when every slave of the list is connected. GUI thread.
    bool connectMissing();
    // "host port" of every slave never connected, in list order.
    std::vector<std::string> missingSlaves() const;
    std::size_t slaveCount() const { return m_slaves.size(); }
    bool isConnected(std::size_t slave) const;
    bool isDropped(std::size_t slave) const;

    // Lets the writers send what is queued (for at most flushMs), then closes every connection and
    // joins the writers. Sending afterwards does nothing.
    void stop(int flushMs = 2000);

    // SyncSender
    void sendCommand(uint8_t code) override;
    void sendByteOption(uint8_t id, uint8_t value) override;
    void sendFlagBits(uint8_t group, uint8_t displayClass, uint8_t flags) override;
    void sendIntOption(uint8_t id, int32_t value) override;
    void sendFloatOption(uint8_t id, float value) override;
    void sendDoubleOption(uint8_t id, double value) override;
    void sendTextOption(uint8_t id, const std::string& text) override;
    void sendVectorOption(uint8_t id, float x, float y, float z) override;
    void sendInt64Option(uint8_t id, int64_t value) override;
    void sendRawOption(uint8_t id, const void* bytes, std::size_t size) override;
    void sendCameraRecord(const Quaterniond& orientation) override;
    void sendAzimuthAltitude(float azimuth, float altitude) override;
    void sendMediaFile(uint8_t id, std::span<const std::string> perSlaveNames) override;
    void sendImageFile(uint8_t id, std::span<const std::string> perSlaveNames) override;
    void sendMediaItem(uint8_t subKind, const std::string& text1, const std::string& text2) override;

private:
    struct Slave {
        ServerAddress address;
        int socket = -1;
        bool connected = false; // connected once (then writing or dropped)
        bool dropped = false;
        bool closing = false; // the writer is to end
        std::vector<uint8_t> pending; // encoded messages not yet taken by the writer
        std::size_t inFlight = 0; // bytes the writer took and has not sent yet
        std::thread writer;
    };

    void broadcast(const SyncFrame& frame, bool encoded, const char* what);
    // Appends to one slave's queue; the lock is held.
    void queueLocked(Slave& slave, std::span<const uint8_t> bytes);
    void sendPerSlave(bool image, uint8_t id, std::span<const std::string> names);
    void dropLocked(Slave& slave, const char* why);
    void write(Slave& slave);

    Limits m_limits;
    std::vector<std::unique_ptr<Slave>> m_slaves;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopped = false;
};
