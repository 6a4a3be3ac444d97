// Linked into every test program: tests use no D-Bus session bus. Without an address of one, the
// D-Bus library starts a bus by forking the process, and both Qt (at start-up) and SDL (at the start
// of every subsystem, the game controller's included) ask for the bus. A fork while other threads
// run can leave the child stuck before it runs anything (in a sanitizer build the allocator's locks
// are copied as another thread held them), and the parent then waits for its answer for ever. An
// address where no bus listens makes every connection fail at once, without a fork; the programs
// the tests start inherit it.
#include <cstdlib>

namespace {

const bool noSessionBus
    = setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kivora-tests-use-no-session-bus", 1) == 0;

} // namespace
