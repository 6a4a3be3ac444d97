#include <foundation/Socket.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// A server socket on 127.0.0.1 at a port the system chose, listening.
struct Listener {
    int socket = kNoSocket;
    int port = 0;
    Listener()
    {
        socket = socketOpenServer(0, "127.0.0.1");
        if (socket < 0)
            return;
        sockaddr_in address {};
        socklen_t length = sizeof address;
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        listen(socket, 4);
    }
    ~Listener() { socketClose(socket); }
    int accept() const { return ::accept(socket, nullptr, nullptr); }
};

// A client connected to a server on 127.0.0.1 and the server's end of that connection.
struct ConnectedPair {
    Listener server;
    int client = kNoSocket;
    int peer = kNoSocket;
    ConnectedPair()
    {
        if (server.socket < 0)
            return;
        client = socketConnect("127.0.0.1", server.port);
        if (client >= 0)
            peer = server.accept();
    }
    bool connected() const { return client >= 0 && peer >= 0; }
};

int openDescriptorCount()
{
    int count = 0;
    for (int fd = 0; fd < 1024; ++fd)
        if (fcntl(fd, F_GETFD) != -1)
            ++count;
    return count;
}

TEST(Socket, StartupRegistersNothingOrTheHandler)
{
    EXPECT_TRUE(socketStartup(nullptr));
    EXPECT_TRUE(socketStartup([] {}));
}

TEST(Socket, ConnectsAndReceivesPiecesAsOneMessage)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.connected());
    const int client = pair.client;
    const int peer = pair.peer;

    std::thread sender([client] {
        const char* pieces[] = { "he", "llo ", "world" };
        for (const char* p : pieces) {
            EXPECT_EQ(socketSend(client, p, int(strlen(p))), int(strlen(p)));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    char buffer[16] = {};
    int size = 11;
    EXPECT_EQ(socketReceive(peer, buffer, &size), 11);
    EXPECT_EQ(std::string(buffer, 11), "hello world");
    EXPECT_EQ(buffer[11], '\0'); // nothing written past the asked size
    sender.join();

    int zero = 0;
    EXPECT_EQ(socketReceive(peer, nullptr, &zero), 0);
    int negative = -1;
    EXPECT_EQ(socketReceive(peer, buffer, &negative), kSocketError);

    socketClose(client);
    int four = 4;
    EXPECT_EQ(socketReceive(peer, buffer, &four), 0); // peer closed before the bytes came
    socketClose(peer);
}

TEST(Socket, SendToClosedPeerFailsWithoutSignal)
{
    ConnectedPair pair;
    ASSERT_TRUE(pair.connected());
    const int client = pair.client;
    const int peer = pair.peer;

    // The reader takes a few bytes and closes mid-send.
    std::thread reader([peer] {
        char buffer[100];
        int size = 100;
        socketReceive(peer, buffer, &size);
        socketClose(peer);
    });
    // More than the socket buffers hold, however large they grow: a send fails once the peer is gone.
    std::vector<char> chunk(1024 * 1024, 'x');
    bool failed = false;
    for (int i = 0; i < 1024 && !failed; ++i)
        failed = socketSend(client, chunk.data(), int(chunk.size())) == kSocketError;
    EXPECT_TRUE(failed);
    reader.join();
    socketClose(client);
}

TEST(Socket, FailuresLeaveNoSocketOpen)
{
    int before = openDescriptorCount();
    EXPECT_EQ(socketConnect("no-such-host.invalid", 50004), kNoSocket);
    EXPECT_EQ(socketConnect("", 50004), kNoSocket);
    EXPECT_EQ(socketConnect(nullptr, 50004), kNoSocket);
    EXPECT_EQ(socketConnect("127.0.0.1", 70000), kNoSocket);

    // A port nobody listens on: take one from the system and close it again.
    int port;
    {
        Listener probe;
        port = probe.port;
    }
    EXPECT_EQ(socketConnect("127.0.0.1", port), kNoSocket);

    EXPECT_EQ(socketOpenServer(0, "not an address"), kNoSocket);
    EXPECT_EQ(socketOpenServer(-1, "127.0.0.1"), kNoSocket);
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(Socket, ResolvesHostNames)
{
    Listener server;
    ASSERT_GE(server.socket, 0);
    int client = socketConnect("localhost", server.port);
    if (client < 0)
        GTEST_SKIP() << "localhost does not resolve to 127.0.0.1 here";
    int peer = server.accept();
    EXPECT_GE(peer, 0);
    socketClose(peer);
    socketClose(client);
}

} // namespace
