#include <shell/QuitSignals.h>

#include <shell/QKivoraMainWindow.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// The signals that quit the program.
constexpr int quitSignals[] = { SIGTERM, SIGINT, SIGHUP };

// The eventfd the handler adds to: made once, before any handler is installed, and kept.
int quitEvents = -1;

// A window takes the signals (its notifier watches the eventfd); read by the handler.
std::atomic<bool> windowTakesSignals { false };
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads it");

// The program's event loop runs (runEventLoop): the start-up is over.
bool eventLoopRuns = false;

void onQuitSignal(int signal)
{
    const int saved = errno;
    if (windowTakesSignals.load()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(quitEvents, &one, sizeof one);
    } else {
        // No window is up: the default action, as though the signal were not caught. The signal is
        // blocked while its handler runs, so it ends the process as the handler returns.
        struct sigaction action { };
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
        ::raise(signal);
    }
    errno = saved;
}

// The window's watch of the eventfd; once it goes with its window, the signals take their default
// action again.
class QuitSignalNotifier : public QSocketNotifier {
public:
    explicit QuitSignalNotifier(QKivoraMainWindow& window)
        : QSocketNotifier(quitEvents, QSocketNotifier::Read, &window)
    {
        connect(this, &QSocketNotifier::activated, this, [&window] { quit(window); });
    }
    ~QuitSignalNotifier() override { windowTakesSignals = false; }
    QuitSignalNotifier(const QuitSignalNotifier&) = delete;
    QuitSignalNotifier& operator=(const QuitSignalNotifier&) = delete;

private:
    static void quit(QKivoraMainWindow& window)
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(quitEvents, &count, sizeof count);
        // A further signal that comes while the quit writes (a loop turned inside it) changes nothing.
        static bool quitting = false;
        if (quitting)
            return;
        quitting = true;
        // A window closed already (the user's close accepted, the loop not yet ended; a start-up
        // script's quit) is not closed a second time.
        if (window.isVisible())
            window.quitWithoutAsking();
        if (!eventLoopRuns) {
            // Inside the start-up: what the quit keeps is written and synced. The process ends
            // without unwinding the start-up under way; only the clean-ups registered for a quick
            // exit run (the private font folder's).
            std::fflush(nullptr);
            std::quick_exit(0);
        }
        QCoreApplication::exit(0);
        quitting = false;
    }
};

QPointer<QuitSignalNotifier> notifier;

} // namespace

bool catchQuitSignals()
{
    // Each signal's disposition as the program started, looked at once, before any handler is
    // installed: one ignored then stays ignored (and so it is in what the program starts).
    static const std::array<bool, std::size(quitSignals)> ignoredAtStart = [] {
        std::array<bool, std::size(quitSignals)> ignored {};
        for (std::size_t i = 0; i < ignored.size(); ++i) {
            struct sigaction started { };
            ignored[i] = ::sigaction(quitSignals[i], nullptr, &started) == 0 && started.sa_handler == SIG_IGN;
        }
        return ignored;
    }();
    if (quitEvents < 0)
        quitEvents = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (quitEvents < 0)
        return false;
    struct sigaction action { };
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool caught = true;
    for (std::size_t i = 0; i < ignoredAtStart.size(); ++i) {
        if (!ignoredAtStart[i])
            caught = ::sigaction(quitSignals[i], &action, nullptr) == 0 && caught;
    }
    return caught;
}

void passQuitSignalsTo(QKivoraMainWindow& window)
{
    if (quitEvents < 0 || (notifier && notifier->parent() == &window))
        return;
    delete notifier;
    notifier = new QuitSignalNotifier(window);
    windowTakesSignals = true;
}

int runEventLoop(QKivoraMainWindow& window)
{
    passQuitSignalsTo(window);
    eventLoopRuns = true;
    const int status = QCoreApplication::exec();
    eventLoopRuns = false;
    if (window.isVisible())
        window.quitWithoutAsking();
    return status;
}
