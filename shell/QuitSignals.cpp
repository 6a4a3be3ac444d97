#include <shell/QuitSignals.h>

#include <shell/QKivoraMainWindow.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <memory>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// The eventfd the handler adds to: made once, before any handler is installed, and kept.
int quitEvents = -1;

void wakeGuiThread(int)
{
    const int saved = errno;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitEvents, &one, sizeof one);
    errno = saved;
}

} // namespace

bool catchQuitSignals()
{
    if (quitEvents < 0)
        quitEvents = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (quitEvents < 0)
        return false;
    struct sigaction action { };
    action.sa_handler = wakeGuiThread;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool caught = true;
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        caught = ::sigaction(signal, &action, nullptr) == 0 && caught;
    return caught;
}

int runEventLoop(QKivoraMainWindow& window)
{
    std::unique_ptr<QSocketNotifier> notifier;
    if (quitEvents >= 0) {
        notifier = std::make_unique<QSocketNotifier>(quitEvents, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&window] {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(quitEvents, &count, sizeof count);
            // A window closed already (the user's close accepted, the loop not yet ended) is not
            // closed a second time.
            if (window.isVisible())
                window.quitWithoutAsking();
            QCoreApplication::exit(0);
        });
    }
    const int status = QCoreApplication::exec();
    notifier.reset();
    if (window.isVisible())
        window.quitWithoutAsking();
    return status;
}
