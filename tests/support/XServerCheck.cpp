// Linked into the drawing test programs, which connect to the X server of the test command. Under
// a full parallel load that one server can refuse a program's connection ("Maximum number of
// clients reached"), which no test can recover from: Qt would end the program with an abort, like
// any crash. Before the first test runs, the program connects once itself; when the server answers
// with a refusal, the program ends at once with a status of its own and one line that gives the
// server's reason, and the test runner (tools/run-tests.sh) runs that test again, once. A server
// that is not there, or any other fault, is left to Qt: it fails the test like any other failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// EX_TEMPFAIL of sysexits.h; tools/run-tests.sh runs a test again for this status only.
constexpr int kXServerRefusedStatus = 75;

struct Connection {
    int error = 0; // xcb_connection_has_error
    std::string reason; // the server's reason for a refusal, empty without one
};

// Connects to the display and disconnects. libxcb writes the reason of a refusal to the standard
// error, which is caught in a pipe meanwhile; anything else that came there is written on.
Connection connectOnce(const char* display)
{
    Connection made;
    int ends[2];
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const bool caught = saved >= 0 && pipe(ends) == 0;
    if (caught) {
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    made.error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (caught) {
        dup2(saved, STDERR_FILENO);
        char buffer[512];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            made.reason.append(buffer, std::size_t(n));
        close(ends[0]);
        while (!made.reason.empty() && std::isspace(static_cast<unsigned char>(made.reason.back())))
            made.reason.pop_back();
        std::replace(made.reason.begin(), made.reason.end(), '\n', ' ');
    }
    if (saved >= 0)
        close(saved);
    return made;
}

class XServerCheck : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return;
        const Connection connection = connectOnce(display);
        if (connection.error != XCB_CONN_ERROR || connection.reason.empty()) {
            if (!connection.reason.empty())
                std::fprintf(stderr, "%s\n", connection.reason.c_str());
            return;
        }
        std::fprintf(stderr, "the X server at DISPLAY=%s refused the connection (%s): exit status %d\n",
            display, connection.reason.c_str(), kXServerRefusedStatus);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(kXServerRefusedStatus);
    }
};

const ::testing::Environment* const xServerCheck = ::testing::AddGlobalTestEnvironment(new XServerCheck);

} // namespace
