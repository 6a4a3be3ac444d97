#include <shell/AppStartup.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

TEST(Application, AboutTextStartsWithNameAndVersion)
{
    EXPECT_TRUE(aboutText().startsWith("<p><b>Kivora Plus ver. 1.3.0 build-071223</b></p>"));
}

// An environment variable as it was, put back when the test ends.
class KeptVariable {
public:
    explicit KeptVariable(const char* name)
        : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~KeptVariable() { set(m_value); }
    void set(const std::optional<std::string>& value) const
    {
        if (value)
            ::setenv(m_name, value->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

// A Unix socket bound at the path, as a bus listens.
bool bindSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool bound
        = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd); // the socket file stays
    return bound;
}

// Without an address the D-Bus library would fork to start a bus: the program sets one where no bus
// listens, unless one is set or the user's bus is at the standard place (where the library looks
// before it forks).
TEST(Application, NoSessionBusAddressIsSetWhereNoBusListens)
{
    const KeptVariable address("DBUS_SESSION_BUS_ADDRESS");
    const KeptVariable runtime("XDG_RUNTIME_DIR");
    QTemporaryDir withBus, withFile, empty;
    ASSERT_TRUE(bindSocket(withBus.filePath("bus").toStdString()));
    std::ofstream(withFile.filePath("bus").toStdString()) << "not a socket";
    const std::string set = "unix:path=/run/user/1000/bus";
    const std::optional<std::string> none;
    struct Case {
        const char* name;
        std::optional<std::string> address, runtime;
        std::optional<std::string> after;
    } cases[] = {
        { "unset, no runtime folder", none, none, noSessionBusAddress },
        { "empty", std::string(), none, noSessionBusAddress },
        { "set", set, none, set },
        { "unset, the user's bus in the runtime folder", none, withBus.path().toStdString(), none },
        { "unset, a file that is no socket there", none, withFile.path().toStdString(), noSessionBusAddress },
        { "unset, nothing there", none, empty.path().toStdString(), noSessionBusAddress },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        address.set(c.address);
        runtime.set(c.runtime);
        avoidSessionBusLaunch();
        const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_EQ(after ? std::optional<std::string>(after) : none, c.after);
    }
    // Nothing is at the address set.
    const std::string path = std::string(noSessionBusAddress).substr(std::string("unix:path=").size());
    struct stat st;
    EXPECT_NE(::stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(std::string(noSessionBusAddress).rfind("unix:path=/", 0), 0u);
}

} // namespace
