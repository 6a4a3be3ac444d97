/*
 * Sends every message the master produces to each slave over that slave's own socket, with one
 * writer thread per slave. Senders encode a frame and, under the single m_lock, append it to every
 * slave's pending queue, where a newer value of the same option replaces a queued older one; the
 * writer takes the whole queue as one batch and sends it without the lock. m_wake is the one
 * condition variable for every wait: writers waiting for work, senders waiting for room and stop
 * waiting for sockets to close. queueLocked skips slaves that are not yet connected, so
 * connectMissing comes first.
 */
#include <core/sync/SyncMasterLink.h>

#include <foundation/Socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/socket.h>

namespace {

// The most a writer sends in one call.
constexpr std::size_t kSendPiece = 64 * 1024;

// A line on the console. The link's threads use no Qt facility, its logging included.
template <typename... Args> void logLine(const char* format, Args... args)
{
    std::fprintf(stderr, format, args...);
    std::fputc('\n', stderr);
}

} // namespace

SyncMasterLink::SyncMasterLink(std::vector<ServerAddress> slaves)
    : SyncMasterLink(std::move(slaves), Limits())
{
}

// Each Slave lives behind a unique_ptr, so the reference its writer thread holds stays valid.
SyncMasterLink::SyncMasterLink(std::vector<ServerAddress> slaves, const Limits& limits)
    : m_limits(limits)
{
    for (ServerAddress& address : slaves) {
        auto slave = std::make_unique<Slave>();
        slave->address = std::move(address);
        m_slaves.push_back(std::move(slave));
    }
}

SyncMasterLink::~SyncMasterLink()
{
    // A zero flush: queued messages are discarded, open sockets are shut down and the writers are
    // joined before the members go.
    stop(0);
}

bool SyncMasterLink::connectMissing()
{
    // One attempt per slave not yet connected; true only when no attempt failed in this pass, and
    // false once stop has run. Connecting happens without the lock, so a slow or timed-out attempt
    // does not hold up senders. dropLocked leaves connected set, so a dropped slave is not tried
    // again.
    bool all = true;
    for (auto& slave : m_slaves) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_stopped)
                return false;
            if (slave->connected)
                continue;
        }
        const int s
            = socketConnect(slave->address.host.c_str(), slave->address.port, m_limits.connectTimeoutMs);
        if (s < 0) {
            all = false;
            continue;
        }
        socketSetNoDelay(s);
        socketSetKeepAlive(
            s, m_limits.keepAliveIdleSeconds, m_limits.keepAliveIntervalSeconds, m_limits.keepAliveProbes);
        // write() treats any short send as a failure and drops the slave.
        socketSetSendTimeout(s, m_limits.stallMs);
        std::lock_guard<std::mutex> lock(m_lock);
        slave->socket = s;
        slave->connected = true;
        // The writer starts only after socket and connected are set under the lock.
        Slave* target = slave.get();
        slave->writer = std::thread([this, target] { write(*target); });
    }
    return all;
}

std::vector<std::string> SyncMasterLink::missingSlaves() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Texts of the form "host port" for slaves not yet connected; dropped slaves are not listed.
    std::vector<std::string> missing;
    for (const auto& slave : m_slaves)
        if (!slave->connected)
            missing.push_back(slave->address.host + " " + std::to_string(slave->address.port));
    return missing;
}

bool SyncMasterLink::isConnected(std::size_t i) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A dropped slave counts as not connected, and an index past the list gives false.
    return i < m_slaves.size() && m_slaves[i]->connected && !m_slaves[i]->dropped;
}

bool SyncMasterLink::isDropped(std::size_t i) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return i < m_slaves.size() && m_slaves[i]->dropped;
}

void SyncMasterLink::stop(int flushMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Once stopped, connectMissing does nothing; closing makes queueLocked refuse new messages and
    // tells each writer to send its queue and exit.
    m_stopped = true;
    for (auto& slave : m_slaves)
        slave->closing = true;
    m_wake.notify_all();
    // The writers send what is queued, for a while; then whatever still blocks is cut off.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(flushMs, 0));
    // Writers set their socket to -1 as they exit, so the wait ends early once all have finished;
    // a negative flush waits not at all.
    m_wake.wait_until(lock, deadline, [this] {
        for (const auto& slave : m_slaves)
            if (slave->socket >= 0)
                return false;
        return true;
    });
    // A socket still open here belongs to a writer still sending; its queue is emptied and the
    // shutdown makes its send fail so it exits.
    for (auto& slave : m_slaves) {
        if (slave->socket >= 0) {
            clearQueue(*slave);
            ::shutdown(slave->socket, SHUT_RDWR);
        }
    }
    // Unlocked before joining: each writer needs the lock to finish, so joining while holding it
    // would never return.
    lock.unlock();
    for (auto& slave : m_slaves)
        if (slave->writer.joinable())
            slave->writer.join();
}

void SyncMasterLink::write(Slave& slave)
{
    std::vector<uint8_t> batch;
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [&slave] { return slave.closing || slave.dropped || !slave.pending.empty(); });
        if (slave.dropped || slave.pending.empty())
            break; // dropped, or closing with everything sent
        // Everything queued becomes one batch. Clearing the queue also resets replaceable, so
        // newer values never replace what is already on its way, and inFlight keeps the batch
        // counted against the queue limit until its pieces leave.
        batch.clear();
        batch.reserve(slave.pendingBytes);
        for (const Queued& message : slave.pending)
            batch.insert(batch.end(), message.bytes.begin(), message.bytes.end());
        clearQueue(slave);
        slave.inFlight = batch.size();
        m_wake.notify_all(); // a sender waiting for room
        // Read under the lock; dropLocked and stop only shut the socket down, and only this thread
        // closes it.
        const int s = slave.socket;
        // In pieces, so that a sender waiting for room sees the slave read.
        bool sent = true;
        for (std::size_t at = 0; sent && at < batch.size();) {
            const std::size_t n = std::min(kSendPiece, batch.size() - at);
            lock.unlock();
            // Any count other than n, a short send included, counts as a failure.
            sent = socketSend(s, reinterpret_cast<const char*>(batch.data() + at), int(n)) == int(n);
            lock.lock();
            at += n;
            // Per piece, the room grows and sentBytes rises, which queueLocked's wait takes as
            // progress.
            slave.inFlight -= n;
            slave.sentBytes += n;
            m_wake.notify_all();
        }
        slave.inFlight = 0;
        if (!sent) {
            // If a sender has already dropped this slave, dropLocked returns at once and logs
            // nothing again.
            dropLocked(slave, "its connection failed or it took nothing for too long");
            break;
        }
    }
    // Closed and marked -1 on every way out of the loop, which is what lets stop's wait end.
    socketClose(slave.socket);
    slave.socket = -1;
    m_wake.notify_all();
}

void SyncMasterLink::dropLocked(Slave& slave, const char* why)
{
    // Dropping a slave a second time does nothing.
    if (slave.dropped)
        return;
    slave.dropped = true;
    clearQueue(slave);
    // The writer closes the socket; a send it is blocked in fails now.
    if (slave.socket >= 0)
        ::shutdown(slave.socket, SHUT_RDWR);
    logLine("Network: slave %s %d dropped: %s", slave.address.host.c_str(), slave.address.port, why);
    m_wake.notify_all();
}

void SyncMasterLink::clearQueue(Slave& slave)
{
    slave.pending.clear();
    slave.pendingBytes = 0;
    // replaceable 0 lets a later replacement search the whole, now empty, queue.
    slave.replaceable = 0;
}

void SyncMasterLink::queueLocked(
    std::unique_lock<std::mutex>& lock, Slave& slave, std::span<const uint8_t> bytes)
{
    // Nothing is queued for a slave that is not connected, is dropped or closing, or has no
    // socket.
    const auto open
        = [&] { return slave.connected && !slave.dropped && !slave.closing && slave.socket >= 0; };
    if (!open())
        return;
    // The key comes from the payload after the 4-byte count; a frame with no payload gets 0.
    const uint32_t key = bytes.size() > kSyncCountSize ? syncReplaceKey(bytes.subspan(kSyncCountSize)) : 0;
    if (key != 0) {
        // The queued value of this option leaves; the new one goes to the end.
        for (std::size_t i = slave.replaceable; i < slave.pending.size(); ++i) {
            if (slave.pending[i].key == key) {
                slave.pendingBytes -= slave.pending[i].bytes.size();
                slave.pending.erase(slave.pending.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }
    // Room counts both what is queued and what the writer is still sending, so a batch in flight
    // frees space only as its pieces leave.
    const auto full
        = [&] { return slave.pendingBytes + slave.inFlight + bytes.size() > m_limits.maxQueuedBytes; };
    // Only messages that are never replaced fill a queue: wait while the slave reads.
    while (full()) {
        // Progress is any change in sentBytes: each piece sent restarts the stallMs wait, so only
        // a slave that takes nothing for stallMs is dropped. The wait releases m_lock, letting the
        // writer run.
        const std::size_t sent = slave.sentBytes;
        m_wake.notify_all();
        const bool moved = m_wake.wait_for(lock, std::chrono::milliseconds(m_limits.stallMs),
            [&] { return !open() || !full() || slave.sentBytes != sent; });
        if (!open())
            return;
        if (!moved) {
            dropLocked(slave, "it took nothing from a full queue for too long");
            return;
        }
    }
    slave.pending.push_back({ key, std::vector<uint8_t>(bytes.begin(), bytes.end()) });
    slave.pendingBytes += bytes.size();
    // A message with key 0 fences everything before it off from later replacement.
    if (key == 0)
        slave.replaceable = slave.pending.size();
}

void SyncMasterLink::broadcast(const SyncFrame& frame, bool encoded, const char* what)
{
    // A failed encoder left the frame empty; the message is logged and goes to no slave.
    if (!encoded) {
        logLine("Network: %s not mirrored: a value exceeds what the message carries", what);
        return;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    // All slaves are queued under one call; a full queue on one slave keeps this call waiting
    // before it reaches the slaves after it.
    for (auto& slave : m_slaves)
        queueLocked(lock, *slave, frame.wire());
    m_wake.notify_all();
}

void SyncMasterLink::sendPerSlave(bool image, uint8_t id, std::span<const std::string> names)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // names[i] belongs to slave i by position: slaves beyond the names get nothing, and names
    // beyond the slaves are ignored.
    for (std::size_t i = 0; i < m_slaves.size() && i < names.size(); ++i) {
        if (names[i].empty())
            continue; // a screen without a file of its own keeps what it shows
        SyncFrame frame;
        const bool encoded
            = image ? encodeImageFile(frame, id, names[i]) : encodeMediaFile(frame, id, names[i]);
        if (!encoded) {
            logLine("Network: the %s file name of slave %d is not mirrored: it is too long",
                image ? "image" : "media", int(i));
            continue;
        }
        queueLocked(lock, *m_slaves[i], frame.wire());
    }
    m_wake.notify_all();
}

// Each send method encodes into a local frame and passes broadcast the encoder's result, so a
// value too large for its message is logged instead of sent.
void SyncMasterLink::sendCommand(uint8_t code)
{
    SyncFrame f;
    broadcast(f, encodeCommand(f, code), "a command");
}

void SyncMasterLink::sendByteOption(uint8_t id, uint8_t value)
{
    SyncFrame f;
    broadcast(f, encodeByteOption(f, id, value), "a byte option");
}

void SyncMasterLink::sendFlagBits(uint8_t group, uint8_t displayClass, uint8_t flags)
{
    SyncFrame f;
    broadcast(f, encodeFlagBits(f, group, displayClass, flags), "display flags");
}

void SyncMasterLink::sendIntOption(uint8_t id, int32_t value)
{
    SyncFrame f;
    broadcast(f, encodeIntOption(f, id, value), "an int option");
}

void SyncMasterLink::sendFloatOption(uint8_t id, float value)
{
    SyncFrame f;
    broadcast(f, encodeFloatOption(f, id, value), "a float option");
}

void SyncMasterLink::sendDoubleOption(uint8_t id, double value)
{
    SyncFrame f;
    broadcast(f, encodeDoubleOption(f, id, value), "a double option");
}

void SyncMasterLink::sendTextOption(uint8_t id, const std::string& text)
{
    SyncFrame f;
    broadcast(f, encodeTextOption(f, id, text), "a text option");
}

void SyncMasterLink::sendVectorOption(uint8_t id, float x, float y, float z)
{
    SyncFrame f;
    broadcast(f, encodeVectorOption(f, id, x, y, z), "a vector option");
}

void SyncMasterLink::sendInt64Option(uint8_t id, int64_t value)
{
    SyncFrame f;
    broadcast(f, encodeInt64Option(f, id, value), "a 64-bit option");
}

void SyncMasterLink::sendRawOption(uint8_t id, const void* bytes, std::size_t size)
{
    SyncFrame f;
    broadcast(f, encodeRawOption(f, id, bytes, size), "a raw option");
}

void SyncMasterLink::sendCameraRecord(const Quaterniond& orientation)
{
    SyncFrame f;
    broadcast(f, encodeCameraRecord(f, orientation), "the camera record");
}

void SyncMasterLink::sendAzimuthAltitude(float azimuth, float altitude)
{
    SyncFrame f;
    broadcast(f, encodeAzimuthAltitude(f, azimuth, altitude), "the view angles");
}

void SyncMasterLink::sendMediaFile(uint8_t id, std::span<const std::string> perSlaveNames)
{
    // Not a broadcast: each slave is sent its own file name.
    sendPerSlave(false, id, perSlaveNames);
}

void SyncMasterLink::sendImageFile(uint8_t id, std::span<const std::string> perSlaveNames)
{
    sendPerSlave(true, id, perSlaveNames);
}

void SyncMasterLink::sendMediaItem(uint8_t subKind, const std::string& text1, const std::string& text2)
{
    SyncFrame f;
    broadcast(f, encodeMediaItem(f, subKind, text1, text2), "a media item");
}
