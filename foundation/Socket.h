#pragma once
// Thin blocking TCP helpers for the master/slave link, over POSIX sockets. A socket is an int file
// descriptor; kNoSocket (-1) stands for none. Sends never raise SIGPIPE (MSG_NOSIGNAL): a peer that
// has gone makes the send fail instead.

#include <string>
#include <vector>

constexpr int kNoSocket = -1;
constexpr int kSocketError = -1;

// Registers `cleanup` (may be null) to run at process exit. POSIX sockets need no start-up of their
// own. False when the exit handler cannot be registered.
bool socketStartup(void (*cleanup)());

// A TCP socket with SO_REUSEADDR, bound to the numeric IPv4 address `bindAddress` ("0.0.0.0" for
// every local address, "127.0.0.1" for this machine only) and port. Listening and accepting are the
// caller's. kNoSocket on any failure (the socket is closed then).
int socketOpenServer(int port, const std::string& bindAddress);
// Binds s to the numeric IPv4 address and port; false on failure (bad address or port included).
bool socketBind(int s, int port, const std::string& bindAddress);

// Connects to host:port. A numeric IPv4 address is used as it is (no reverse lookup), any other
// host name is resolved with getaddrinfo and its first IPv4 address used. Waits at most timeoutMs
// for the connection (0 or less: as long as the system does). kNoSocket on failure (unknown host
// included); no socket is left open then.
int socketConnect(const char* host, int port, int timeoutMs = 10000);

// Receives exactly *size bytes into buffer, in as many reads as it takes. Returns *size when
// complete, 0 when the peer closed the connection before (or *size is 0), kSocketError on an error
// (a negative size or null buffer included). Never writes past buffer[*size - 1].
int socketReceive(int s, char* buffer, const int* size);

// Sends all `size` bytes, in as many writes as it takes. Returns size, or kSocketError when the
// connection failed or the peer closed it before everything was sent.
int socketSend(int s, const char* data, int size);

// Closes s unless it is kNoSocket.
void socketClose(int s);

// --- What the master/slave link needs beyond the blocking calls ---
// Starts listening with the system's largest backlog; false on failure.
bool socketListen(int s);
// Waits at most timeoutMs (0: not at all) for s to become readable (or a listening socket to have
// a connection). 1 readable, 0 timed out, kSocketError on an error.
int socketWaitReadable(int s, int timeoutMs);
// Accepts one connection of a listening socket; its peer's numeric IPv4 address goes to
// *peerAddress when given. kNoSocket on failure.
int socketAccept(int listening, std::string* peerAddress = nullptr);
// TCP_NODELAY: each small message leaves at once.
bool socketSetNoDelay(int s);
// SO_KEEPALIVE with the first probe after idleSeconds, then one every intervalSeconds, the
// connection failing after `probes` unanswered ones: a peer that vanished is found.
bool socketSetKeepAlive(int s, int idleSeconds, int intervalSeconds, int probes);
// A send that moves no byte for timeoutMs fails (socketSend then returns kSocketError).
bool socketSetSendTimeout(int s, int timeoutMs);
// The port a bound socket has (the one the system chose for port 0); -1 on failure.
int socketLocalPort(int s);
// The peer's numeric IPv4 address of a connected socket; empty on failure.
std::string socketPeerAddress(int s);
// Every IPv4 address of a host, as numeric text: a numeric address as it is, a name through the
// resolver. Empty when the host does not resolve.
std::vector<std::string> socketResolveAll(const std::string& host);
