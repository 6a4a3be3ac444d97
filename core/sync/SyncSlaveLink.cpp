/*
 * Runs the slave's listener. start binds and listens, then a thread in run accepts one connection
 * at a time, closes peers not on the allowed list, and passes each accepted connection to serve.
 * serve reads count-prefixed messages through readExact, decodes them and pushes the valid ones
 * into a bounded deque, which drain empties on the GUI thread. push waits on m_queueSpace; drain
 * and stop notify it. stop sets an atomic flag that the socket waits check every kPollSliceMs, so
 * the thread ends soon and can be joined.
 */
#include <core/sync/SyncSlaveLink.h>

#include <foundation/Socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <sys/socket.h>

namespace {

// A line on the console. The link's threads use no Qt facility, its logging included.
template <typename... Args> void logLine(const char* format, Args... args)
{
    std::fprintf(stderr, format, args...);
    std::fputc('\n', stderr);
}

// How often a waiting listener looks at its stop flag.
constexpr int kPollSliceMs = 100;
// Log lines of malformed input per second; the rest are counted and summed up.
constexpr int kLogsPerSecond = 5;
// Refused addresses logged by name; beyond these, refusals are only counted.
constexpr std::size_t kMaxLoggedAddresses = 64;

// A steady clock, so message deadlines and log windows do not move when the wall clock is changed.
long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

SyncSlaveLink::SyncSlaveLink()
    : SyncSlaveLink(Limits())
{
}

SyncSlaveLink::SyncSlaveLink(const Limits& limits)
    : m_limits(limits)
{
    // With a capacity of 0, push would wait forever, because the queue size is never below 0, so
    // the capacity is raised to at least 1.
    m_limits.queueCapacity = std::max<std::size_t>(m_limits.queueCapacity, 1);
}

SyncSlaveLink::~SyncSlaveLink()
{
    stop();
}

bool SyncSlaveLink::start(const std::string& listenAddress, int port, std::vector<std::string> allowedMasters)
{
    // A second start is refused while the thread exists; once stop has joined it, start may be
    // called again.
    if (m_thread.joinable())
        return false;
    m_listening = socketOpenServer(port, listenAddress);
    if (m_listening < 0 || !socketListen(m_listening)) {
        socketClose(m_listening);
        m_listening = -1;
        return false;
    }
    m_port = socketLocalPort(m_listening);
    m_allowed = std::move(allowedMasters);
    m_stop = false;
    m_ended = false;
    // The allowed list and the cleared flags are set before the thread starts, so run sees them
    // from its first pass.
    m_thread = std::thread([this] { run(); });
    return true;
}

void SyncSlaveLink::stop()
{
    m_stop = true;
    // Wakes a push blocked on a full queue; it sees m_stop and returns false, so the join below
    // cannot hang on it.
    m_queueSpace.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    socketClose(m_listening);
    m_listening = -1;
    m_port = -1;
    m_ended = true;
}

std::size_t SyncSlaveLink::drain(const std::function<void(const SyncMessage&)>& apply)
{
    std::size_t handed = 0;
    for (;;) {
        SyncMessage message;
        {
            // Each message is moved out under the lock and applied outside it. apply therefore
            // never holds m_queueLock, and the listener can push meanwhile; the notify after each
            // pop lets a waiting push go on.
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_queue.empty())
                break;
            message = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_queueSpace.notify_all();
        apply(message);
        ++handed;
    }
    return handed;
}

void SyncSlaveLink::run()
{
    while (!m_stop) {
        // Waiting at most kPollSliceMs lets the loop notice m_stop; an error on the listening
        // socket ends the listener.
        const int ready = socketWaitReadable(m_listening, kPollSliceMs);
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        std::string peer;
        const int connection = socketAccept(m_listening, &peer);
        if (connection < 0)
            continue; // retry on failure
        // The peer string must equal an allowed entry exactly; with an empty list, every
        // connection is refused.
        if (std::find(m_allowed.begin(), m_allowed.end(), peer) == m_allowed.end()) {
            // Counted, then closed unread: only a configured master is served.
            ++m_refused;
            socketClose(connection);
            // Each refused address is logged once, for up to kMaxLoggedAddresses distinct
            // addresses; later refusals only raise the count.
            if (std::find(m_loggedRefusals.begin(), m_loggedRefusals.end(), peer) == m_loggedRefusals.end()
                && m_loggedRefusals.size() < kMaxLoggedAddresses) {
                m_loggedRefusals.push_back(peer);
                logLine("Network: refused a connection from %s, which is not a configured master",
                    peer.empty() ? "an unknown address" : peer.c_str());
            }
            continue;
        }
        socketSetNoDelay(connection);
        socketSetKeepAlive(connection, m_limits.keepAliveIdleSeconds, m_limits.keepAliveIntervalSeconds,
            m_limits.keepAliveProbes);
        m_connected = true;
        setMasterConnected(true);
        const ServeEnd end = serve(connection);
        socketClose(connection);
        m_connected = false;
        setMasterConnected(false);
        // Quit and Stopped both end the thread. Only a closed connection queues LinkLost and goes
        // back to listening, and push fails only when stopping.
        if (end == ServeEnd::Quit)
            break;
        if (end == ServeEnd::Stopped)
            break;
        SyncMessage lost;
        lost.kind = SyncMessageKind::Command;
        lost.id = SyncCommand::LinkLost;
        if (!push(std::move(lost)))
            break;
    }
    // Nobody is served any more: a master connecting later is refused by the system.
    socketClose(m_listening);
    m_listening = -1;
    m_ended = true;
}

SyncSlaveLink::ServeEnd SyncSlaveLink::serve(int connection)
{
    std::array<uint8_t, kSyncMaxPayload> payload;
    // A read that did not complete ends the connection; a stalled message is counted and reported.
    const auto endOfRead = [this](ReadResult r) {
        if (r == ReadResult::Stopped)
            return ServeEnd::Stopped;
        if (r == ReadResult::TimedOut) {
            ++m_droppedConnections;
            logRateLimited("Network: a message from the master stalled; connection closed");
        }
        return ServeEnd::Closed;
    };
    for (;;) {
        uint8_t count[kSyncCountSize];
        // Between messages the master may be idle for any time; once a message has started it must
        // complete within the time limit.
        ReadResult r = readExact(connection, count, 1, false, 0);
        const long long deadline = nowMs() + m_limits.messageTimeoutMs;
        if (r == ReadResult::Complete)
            r = readExact(connection, count + 1, kSyncCountSize - 1, true, deadline);
        if (r != ReadResult::Complete)
            return endOfRead(r);
        const uint32_t size = readSyncCount(count);
        // After a refused count the stream cannot be framed any more, so the connection ends
        // instead of skipping the message.
        if (!acceptableSyncCount(size)) {
            ++m_droppedConnections;
            logRateLimited("Network: message count " + std::to_string(size) + " refused; connection closed");
            return ServeEnd::Closed;
        }
        r = readExact(connection, payload.data(), size, true, deadline);
        if (r != ReadResult::Complete)
            return endOfRead(r);
        SyncMessage message;
        const char* why = "";
        // A malformed message is counted and logged, but the connection stays because the framing
        // is intact; an Ignored one is dropped silently.
        switch (decodeSyncPayload(std::span<const uint8_t>(payload.data(), size), message, &why)) {
        case SyncDecode::Invalid:
            ++m_invalid;
            logRateLimited(std::string("Network: dropped a malformed message of kind ")
                + std::to_string(payload[0]) + " (" + why + ")");
            break;
        case SyncDecode::Ignored:
            break;
        case SyncDecode::Valid:
            // Quit is never queued; it ends the listener for good.
            if (message.kind == SyncMessageKind::Command && message.id == SyncCommand::Quit)
                return ServeEnd::Quit;
            if (!push(std::move(message)))
                return ServeEnd::Stopped;
            break;
        }
    }
}

SyncSlaveLink::ReadResult SyncSlaveLink::readExact(
    int connection, uint8_t* buffer, std::size_t size, bool deadline, long long deadlineMs)
{
    std::size_t received = 0;
    while (received < size) {
        if (m_stop)
            return ReadResult::Stopped;
        int slice = kPollSliceMs;
        // With a deadline, each wait is capped by the time left. With 40 ms left the wait is 40
        // ms, and the next pass returns TimedOut.
        if (deadline) {
            const long long left = deadlineMs - nowMs();
            if (left <= 0)
                return ReadResult::TimedOut;
            slice = int(std::min<long long>(left, kPollSliceMs));
        }
        const int ready = socketWaitReadable(connection, slice);
        if (ready < 0)
            return ReadResult::Closed;
        if (ready == 0)
            continue;
        // MSG_DONTWAIT keeps recv from blocking after a readiness report; EAGAIN just loops, and 0
        // bytes means the peer closed.
        const ssize_t r = ::recv(connection, buffer + received, size - received, MSG_DONTWAIT);
        if (r == 0)
            return ReadResult::Closed;
        if (r < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return ReadResult::Closed;
        }
        received += std::size_t(r);
    }
    return ReadResult::Complete;
}

bool SyncSlaveLink::push(SyncMessage&& message)
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    // Waits for room or for stop. On stop the message is not queued and false tells the caller to
    // end.
    m_queueSpace.wait(lock, [this] { return m_stop || m_queue.size() < m_limits.queueCapacity; });
    if (m_stop)
        return false;
    m_queue.push_back(std::move(message));
    return true;
}

void SyncSlaveLink::logRateLimited(const std::string& text)
{
    const long long now = nowMs();
    // One-second windows: the first kLogsPerSecond lines are printed and the rest are counted.
    // With 8 lines in one second, 5 are shown, and the first call after the window reports the
    // other 3.
    if (now - m_logWindowStartMs >= 1000) {
        if (m_suppressedLogs > 0)
            logLine("Network: %d more messages of malformed input not shown", m_suppressedLogs);
        m_logWindowStartMs = now;
        m_logsInWindow = 0;
        m_suppressedLogs = 0;
    }
    if (m_logsInWindow < kLogsPerSecond) {
        ++m_logsInWindow;
        logLine("%s", text.c_str());
    } else {
        ++m_suppressedLogs;
    }
}
