// An X server that refuses every connection, as a loaded server does once it has as many clients
// as it takes: for the check of the test runner (RunTestsTest.sh). It listens on the abstract
// socket of the first free display number from 4700 on (where libxcb looks first for ":N"), prints
// that number on a line of its own, and answers the set-up of each connection with the refusal
// "Maximum number of clients reached" until it is killed. With "--close-first N" it first closes
// N connections once their set-up request has come, without an answer, as a server busy with many
// programs connecting at once can.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool readAll(int socket, unsigned char* into, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = read(socket, into + done, size - done);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// Reads the set-up request: byte order ('B' or 'l'), a byte, the protocol version (4 bytes), the
// lengths of the authorisation name and data (2 bytes each, in the client's byte order), 2 bytes,
// then the name and the data, each padded to a multiple of 4 bytes.
bool readSetupRequest(int client)
{
    unsigned char head[12];
    if (!readAll(client, head, sizeof head))
        return false;
    const bool bigEndian = head[0] == 'B';
    const auto u16 = [&](int at) {
        return bigEndian ? std::size_t(head[at]) << 8 | head[at + 1]
                         : std::size_t(head[at + 1]) << 8 | head[at];
    };
    std::size_t rest = (u16(6) + 3) / 4 * 4 + (u16(8) + 3) / 4 * 4;
    unsigned char skipped[256];
    while (rest > 0) {
        const std::size_t n = rest < sizeof skipped ? rest : sizeof skipped;
        if (!readAll(client, skipped, n))
            return false;
        rest -= n;
    }
    return true;
}

// The refusal, its numbers in the client's byte order: status 0 (failed), the reason's length, the
// protocol version 11.0, the length of what follows in 4-byte units, then the reason padded to a
// multiple of 4 bytes.
void refuse(int client, bool bigEndian)
{
    const std::string reason = "Maximum number of clients reached";
    const std::size_t padded = (reason.size() + 3) / 4 * 4;
    std::string reply(8 + padded, '\0');
    reply[1] = char(reason.size());
    reply[bigEndian ? 3 : 2] = 11;
    reply[bigEndian ? 7 : 6] = char(padded / 4);
    reply.replace(8, reason.size(), reason);
    for (std::size_t done = 0; done < reply.size();) {
        const ssize_t n = write(client, reply.data() + done, reply.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    long closeFirst = 0;
    if (argc == 3 && std::strcmp(argv[1], "--close-first") == 0)
        closeFirst = std::strtol(argv[2], nullptr, 10);
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int display = 4700;
    for (; listening >= 0 && display < 5700; ++display) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
        std::memcpy(address.sun_path + 1, path.data(), path.size()); // abstract: a NUL first
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        if (bind(listening, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            break;
    }
    if (listening < 0 || display == 5700 || listen(listening, 16) != 0) {
        std::perror("refusing_x_server: no display number to listen on");
        return 1;
    }
    std::printf("%d\n", display);
    std::fflush(stdout);
    for (;;) {
        const int client = accept(listening, nullptr, nullptr);
        if (client < 0)
            continue;
        unsigned char order = 0;
        if (recv(client, &order, 1, MSG_PEEK) == 1 && readSetupRequest(client) && closeFirst-- <= 0)
            refuse(client, order == 'B');
        close(client);
    }
}
