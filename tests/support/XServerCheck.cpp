// Linked into the drawing test programs, which connect to the X server of the test command. Under
// a full parallel load that one server can refuse a program's connection: with a reason
// ("Maximum number of clients reached"), or by closing it during its set-up without one (as a
// server started without -noreset does while it resets after its last client left). No test can
// recover from that: Qt would end the program with an abort, like any crash. So the program tells
// that cause apart itself and ends at once with a status of its own and one line that says what the
// server did, and the test runner (tools/run-tests.sh) runs that test again, once:
// - before the first test runs, the program connects once itself; a refusal with a reason ends it;
// - when Qt's own connection fails later, the program asks the server again (a few times, briefly):
//   a server that now takes the connection, or refuses it with a reason, is there and refused Qt's
//   connection, which ends the program the same way.
// A server that is not there, or any other fault, is left to Qt: it fails the test like any other
// failure.
#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

[[noreturn]] void endRefused(const char* display, const std::string& what)
{
    std::fprintf(stderr, "the X server at DISPLAY=%s %s: exit status %d\n", display, what.c_str(),
        kXServerRefusedStatus);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kXServerRefusedStatus);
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
        endRefused(display, "refused the connection (" + connection.reason + ")");
    }
};

const ::testing::Environment* const xServerCheck = ::testing::AddGlobalTestEnvironment(new XServerCheck);

// Qt says that it could not connect (a warning of the category qt.qpa.xcb), then ends the program
// with a fatal message. At the fatal message, the server is asked again: ten times at most, 100 ms
// apart, which is long enough for a loaded server and short beside a test's time.
QtMessageHandler previousHandler = nullptr;
bool qtCouldNotConnect = false;

void writeOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void watchQtConnection(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.qpa.xcb") == 0
        && message.startsWith(QLatin1String("could not connect to display")))
        qtCouldNotConnect = true;
    const char* display = std::getenv("DISPLAY");
    if (type == QtFatalMsg && qtCouldNotConnect && display && *display) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            const Connection again = connectOnce(display);
            if (again.error == 0) {
                writeOn(type, context, message);
                endRefused(display, "closed Qt's connection in its set-up and takes connections again");
            }
            if (again.error == XCB_CONN_ERROR && !again.reason.empty()) {
                writeOn(type, context, message);
                endRefused(display, "refused the connection (" + again.reason + ")");
            }
            usleep(100 * 1000);
        }
    }
    writeOn(type, context, message);
}

const bool qtConnectionWatched = [] {
    previousHandler = qInstallMessageHandler(watchQtConnection);
    return true;
}();

} // namespace
