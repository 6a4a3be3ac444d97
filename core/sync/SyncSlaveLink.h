#pragma once
// The slave's end of the master/slave link: a listener thread that accepts one master connection at
// a time, from the configured master addresses only, reads its messages, decodes them and queues the
// valid ones in a bounded FIFO. The thread touches nothing else: no Qt, GL, Lua, player or scene
// state. The GUI thread drains the FIFO in order (drain), which applies each message whole.
//
// What reaches the port is not trusted: a peer whose address is not a configured master is closed
// unread (logged once per address); a count of 0 or above 1024 ends the connection (the stream can
// no longer be framed); a malformed message is dropped and logged (rate-limited) while the
// connection stays; a message started but not completed within the message time limit ends the
// connection; keep-alive probes find a master that vanished, so that a restarted one can connect.
// A full FIFO makes the listener wait (nothing is lost). Command 2 (quit) ends the listener for good;
// the end of a connection queues command 4 (link lost).

#include <core/sync/SyncCodec.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SyncSlaveLink {
public:
    struct Limits {
        int messageTimeoutMs = 5000; // a started message must complete within this time
        std::size_t queueCapacity = 256; // messages waiting for the GUI thread
        int keepAliveIdleSeconds = 10;
        int keepAliveIntervalSeconds = 2;
        int keepAliveProbes = 3;
    };

    SyncSlaveLink();
    explicit SyncSlaveLink(const Limits& limits);
    ~SyncSlaveLink();
    SyncSlaveLink(const SyncSlaveLink&) = delete;
    SyncSlaveLink& operator=(const SyncSlaveLink&) = delete;

    // Binds the numeric IPv4 `listenAddress` and `port` (0: one the system chooses), listens and
    // starts the listener thread, which serves masters from `allowedMasters` (numeric IPv4
    // addresses; empty: nobody). False, with no thread, when the port cannot be bound.
    bool start(const std::string& listenAddress, int port, std::vector<std::string> allowedMasters);
    // The port listened on; -1 when not listening.
    int port() const { return m_port; }
    // Ends the listener (closing any connection) and joins it. Queued messages stay for drain.
    void stop();

    // GUI thread: hands every queued message, in order, to `apply`; the number handed.
    std::size_t drain(const std::function<void(const SyncMessage&)>& apply);

    // A master connection is being served.
    bool isConnected() const { return m_connected.load(); }
    // The listener has ended (command 2, or stop).
    bool hasEnded() const { return m_ended.load(); }
    // Messages dropped as malformed, and connections ended by the link (bad count, stalled message).
    std::size_t invalidMessages() const { return m_invalid.load(); }
    std::size_t droppedConnections() const { return m_droppedConnections.load(); }
    std::size_t refusedConnections() const { return m_refused.load(); }

private:
    enum class ReadResult { Complete, Closed, TimedOut, Stopped };
    enum class ServeEnd { Closed, Quit, Stopped };

    void run();
    ServeEnd serve(int connection);
    ReadResult readExact(
        int connection, uint8_t* buffer, std::size_t size, bool deadline, long long deadlineMs);
    bool push(SyncMessage&& message);
    void logRateLimited(const std::string& text);

    Limits m_limits;
    int m_listening = -1;
    int m_port = -1;
    std::vector<std::string> m_allowed;
    std::vector<std::string> m_loggedRefusals;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_ended { false };
    std::atomic<std::size_t> m_invalid { 0 };
    std::atomic<std::size_t> m_droppedConnections { 0 };
    std::atomic<std::size_t> m_refused { 0 };

    std::mutex m_queueLock;
    std::condition_variable m_queueSpace;
    std::deque<SyncMessage> m_queue;

    long long m_logWindowStartMs = 0;
    int m_logsInWindow = 0;
    int m_suppressedLogs = 0;
};
