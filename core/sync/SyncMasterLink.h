#pragma once
// The master's end of the master/slave link: the sender the mirrored setters call while this
// instance is a running master. The GUI thread never sends on a socket: each sender encodes its
// message once (on the stack) and, under one lock, appends it to the queue of every connected slave
// in list order; one writer thread per slave sends its queue.
//
// A burst of values costs no slave its link: a value of an option that is still queued for a slave
// (not yet taken by its writer) replaces the queued one, which leaves the queue, and goes to the
// end; commands and the messages that start something are never replaced, and no value moves past
// one of them (syncReplaceKey). A slave thus receives, in order, a part of what the master sent
// that ends in the master's last value of every option, and its queue holds at most one value per
// option after its last command. Only commands can fill the queue to its bound: the sender then
// waits for the writer to make room, as long as the slave goes on reading.
//
// A slave whose send fails, or that takes no byte for the stall time (while a send waits, or while
// its queue is full), is closed (a partly sent message would break the framing), reported once, and stays
// dropped while the others go on.

#include <core/model/Settings.h>
#include <core/sync/SyncCodec.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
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
        std::size_t maxQueuedBytes = 4u << 20; // a fuller queue makes the sender wait for room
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
    // One encoded message waiting for a writer.
    struct Queued {
        uint32_t key; // syncReplaceKey: 0 for a message never replaced
        std::vector<uint8_t> bytes;
    };
    struct Slave {
        ServerAddress address;
        int socket = -1;
        bool connected = false; // connected once (then writing or dropped)
        bool dropped = false;
        bool closing = false; // the writer is to end
        std::deque<Queued> pending; // not yet taken by the writer
        std::size_t pendingBytes = 0;
        // pending[replaceable...] follow the last message never replaced: values of distinct keys.
        std::size_t replaceable = 0;
        std::size_t inFlight = 0; // bytes the writer took and has not sent yet
        std::size_t sentBytes = 0; // every byte sent so far
        std::thread writer;
    };

    void broadcast(const SyncFrame& frame, bool encoded, const char* what);
    // Appends to one slave's queue, replacing a queued value of the same option; waits for room
    // when the queue is full. The lock is held.
    void queueLocked(std::unique_lock<std::mutex>& lock, Slave& slave, std::span<const uint8_t> bytes);
    static void clearQueue(Slave& slave);
    void sendPerSlave(bool image, uint8_t id, std::span<const std::string> names);
    void dropLocked(Slave& slave, const char* why);
    void write(Slave& slave);

    Limits m_limits;
    std::vector<std::unique_ptr<Slave>> m_slaves;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopped = false;
};
