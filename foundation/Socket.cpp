/*
 * Thin wrappers over IPv4 TCP sockets, handled as plain descriptors, with kNoSocket or
 * kSocketError returned on failure. A server is made with socketOpenServer (socket, SO_REUSEADDR,
 * bind) and socketListen, then served with socketWaitReadable and socketAccept. A client comes
 * from socketConnect, which resolves the host and can bound the connect with a timeout.
 * socketReceive and socketSend loop until the whole buffer has moved, and calls interrupted by a
 * signal (EINTR) are retried throughout rather than reported.
 */
#include <foundation/Socket.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Port 0 is accepted: binding to it lets the system choose a port, which socketLocalPort then
// reports.
bool validPort(int port)
{
    return port >= 0 && port <= 65535;
}

// The IPv4 address of host: numeric addresses directly, names through the resolver.
bool resolveHost(const char* host, in_addr& address)
{
    // A null or empty host is refused before the resolver is asked.
    if (!host || !*host)
        return false;
    if (inet_pton(AF_INET, host, &address) == 1)
        return true;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    // Of the resolver's answers, the first IPv4 entry is used.
    if (getaddrinfo(host, nullptr, &hints, &result) != 0 || !result)
        return false;
    bool found = false;
    for (addrinfo* a = result; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr) {
            address = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
            found = true;
            break;
        }
    }
    freeaddrinfo(result);
    return found;
}

// A timeout of zero or less makes a plain blocking connect. Otherwise the socket is made
// non-blocking, the wait for writability is bounded by poll, and SO_ERROR gives the outcome. The
// original flags are restored afterwards so later sends and receives block. A failed restore
// reports failure even after a successful connect.
bool connectWithTimeout(int s, const sockaddr_in& address, int timeoutMs)
{
    const sockaddr* to = reinterpret_cast<const sockaddr*>(&address);
    if (timeoutMs <= 0) {
        int r;
        do
            r = ::connect(s, to, sizeof address);
        while (r != 0 && errno == EINTR);
        return r == 0;
    }
    int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    bool ok = ::connect(s, to, sizeof address) == 0;
    // An interrupted non-blocking connect keeps going in the background, so it is waited for just
    // as EINPROGRESS is.
    if (!ok && (errno == EINPROGRESS || errno == EINTR)) {
        pollfd p { s, POLLOUT, 0 };
        int r;
        do
            r = poll(&p, 1, timeoutMs);
        while (r < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        // A poll result of 0 means the timeout passed, and a nonzero SO_ERROR means the connection
        // was refused or failed; both give false.
        ok = r == 1 && getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (fcntl(s, F_SETFL, flags) < 0)
        return false;
    return ok;
}

} // namespace

// With no cleanup there is nothing to register, so it reports success. Otherwise cleanup runs at
// normal process exit.
bool socketStartup(void (*cleanup)())
{
    if (!cleanup)
        return true;
    return std::atexit(cleanup) == 0;
}

bool socketBind(int s, int port, const std::string& bindAddress)
{
    if (s < 0 || !validPort(port))
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (inet_pton(AF_INET, bindAddress.c_str(), &address.sin_addr) != 1)
        return false;
    return ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

int socketOpenServer(int port, const std::string& bindAddress)
{
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0)
        return kNoSocket;
    int on = 1;
    // SO_REUSEADDR lets a restarted server bind a port whose old connections linger in TIME_WAIT.
    // On failure the descriptor is closed, so none is left open.
    if (setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 || !socketBind(s, port, bindAddress)) {
        ::close(s);
        return kNoSocket;
    }
    return s;
}

int socketConnect(const char* host, int port, int timeoutMs)
{
    if (!validPort(port))
        return kNoSocket;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (!resolveHost(host, address.sin_addr))
        return kNoSocket;
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return kNoSocket;
    if (!connectWithTimeout(s, address, timeoutMs)) {
        ::close(s);
        return kNoSocket;
    }
    return s;
}

// Reads exactly *size bytes, looping over partial reads: with *size = 10, reads of 4 then 6 return
// 10. If the peer closes partway, as with 4 and then 0, the result is 0 and the count of bytes
// already in buffer is not returned.
int socketReceive(int s, char* buffer, const int* size)
{
    if (!size || *size < 0)
        return kSocketError;
    // A zero size returns 0 before buffer is checked, so a null buffer is accepted then.
    if (*size == 0)
        return 0;
    if (!buffer)
        return kSocketError;
    int received = 0;
    while (received < *size) {
        ssize_t r = ::recv(s, buffer + received, size_t(*size - received), 0);
        if (r == 0)
            return 0;
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return kSocketError;
        }
        received += int(r);
    }
    return received;
}

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would end
// the process. With a send timeout set, a send that times out also gives kSocketError, and the
// bytes already sent are not reported.
int socketSend(int s, const char* data, int size)
{
    if (size < 0 || (size > 0 && !data))
        return kSocketError;
    int sent = 0;
    while (sent < size) {
        ssize_t r = ::send(s, data + sent, size_t(size - sent), MSG_NOSIGNAL);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return kSocketError;
        }
        sent += int(r);
    }
    return size;
}

// Negative descriptors are ignored, so an unopened one can be passed.
void socketClose(int s)
{
    if (s >= 0)
        ::close(s);
}

bool socketListen(int s)
{
    return s >= 0 && ::listen(s, SOMAXCONN) == 0;
}

// A negative timeout becomes 0, a poll that returns at once rather than an endless wait. The
// result is 1 when readable, 0 on timeout, or kSocketError.
int socketWaitReadable(int s, int timeoutMs)
{
    if (s < 0)
        return kSocketError;
    pollfd p { s, POLLIN, 0 };
    int r;
    do
        r = poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    while (r < 0 && errno == EINTR);
    if (r < 0)
        return kSocketError;
    if (r == 0)
        return 0;
    // A hang-up or an error is "readable" too: the next read reports it.
    return 1;
}

// SOCK_CLOEXEC keeps the accepted descriptor from being inherited by programs this process
// executes. peerAddress is set to an empty string when the peer is not IPv4.
int socketAccept(int listening, std::string* peerAddress)
{
    if (listening < 0)
        return kNoSocket;
    sockaddr_in address {};
    socklen_t length = sizeof address;
    int s;
    do
        s = ::accept4(listening, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    while (s < 0 && errno == EINTR);
    if (s < 0)
        return kNoSocket;
    if (peerAddress) {
        char text[INET_ADDRSTRLEN] = {};
        const bool ipv4 = address.sin_family == AF_INET
            && inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) != nullptr;
        *peerAddress = ipv4 ? text : "";
    }
    return s;
}

// TCP_NODELAY sends small writes at once instead of holding them back to combine with later ones.
bool socketSetNoDelay(int s)
{
    int on = 1;
    return s >= 0 && setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

// All three values must be positive. With idle 60, interval 10 and probes 3, a silent dead peer is
// detected after about 60 + 3 x 10 = 90 seconds. A failing setsockopt stops the chain, and the
// options set before it stay set.
bool socketSetKeepAlive(int s, int idleSeconds, int intervalSeconds, int probes)
{
    int on = 1;
    return s >= 0 && idleSeconds > 0 && intervalSeconds > 0 && probes > 0
        && setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0
        && setsockopt(s, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds) == 0
        && setsockopt(s, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds) == 0
        && setsockopt(s, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes) == 0;
}

// Example: 2500 ms becomes 2 s and 500000 us. A zero timeout means sends never time out.
bool socketSetSendTimeout(int s, int timeoutMs)
{
    if (s < 0 || timeoutMs < 0)
        return false;
    timeval t {};
    t.tv_sec = timeoutMs / 1000;
    t.tv_usec = (timeoutMs % 1000) * 1000;
    return setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t) == 0;
}

// Gives -1 on failure or for a non-IPv4 socket. After binding port 0, this gives the port the
// system chose.
int socketLocalPort(int s)
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    if (s < 0 || getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET)
        return -1;
    return ntohs(address.sin_port);
}

// An empty string when the socket is not connected or the peer is not IPv4.
std::string socketPeerAddress(int s)
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    char text[INET_ADDRSTRLEN] = {};
    if (s < 0 || getpeername(s, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET || !inet_ntop(AF_INET, &address.sin_addr, text, sizeof text))
        return {};
    return text;
}

// A numeric address is returned as it was given, without lookup. For a name, each distinct IPv4
// address appears once, in the resolver's order. The result is empty when the host is empty or
// cannot be resolved.
std::vector<std::string> socketResolveAll(const std::string& host)
{
    std::vector<std::string> addresses;
    in_addr numeric {};
    if (host.empty())
        return addresses;
    if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
        addresses.push_back(host);
        return addresses;
    }
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0)
        return addresses;
    for (addrinfo* a = result; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        if (a->ai_family != AF_INET || !a->ai_addr
            || !inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text))
            continue;
        if (std::find(addresses.begin(), addresses.end(), text) == addresses.end())
            addresses.push_back(text);
    }
    freeaddrinfo(result);
    return addresses;
}
