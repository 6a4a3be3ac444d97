#pragma once
// Waiting in a test: for a condition, never for a length of time, so that a test passes on a machine
// however loaded. The one time is the hang guard, after which a wait gives up and the test fails with
// its own message: far beyond what a loaded machine takes, and below the time CTest gives a test
// (300 s), which would kill it without one. A wait with nothing to do sleeps a moment instead of
// spinning, so that the threads it waits for get the processor. A wait's result is asserted, with a
// message that names what did not come.
//
//   ASSERT_TRUE(kvtest::processUntil([&] { return loaded; })) << "the page loads";
//
// A step that can hang where no wait of its own gives up (a call that does not return) runs under
// a HangGuard that names it.

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace kvtest {

inline constexpr int kHangGuardMs = 120000;

// Calls `poll` (which may do the work the condition waits for, and says whether it did any) until
// the condition holds, pausing a moment whenever the poll did nothing; false when the condition
// still does not hold after guardMs.
[[nodiscard]] inline bool pollUntil(
    const std::function<bool()>& condition, const std::function<bool()>& poll = [] { return false; },
    int guardMs = kHangGuardMs)
{
    QElapsedTimer guard;
    guard.start();
    while (!condition() && guard.elapsed() < guardMs) {
        if (!poll())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// Processes the Qt events of this thread until the condition holds; false when it still does not
// after guardMs.
[[nodiscard]] inline bool processUntil(const std::function<bool()>& condition, int guardMs = kHangGuardMs)
{
    const auto processEvents = [] {
        QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
        return events && events->processEvents(QEventLoop::AllEvents);
    };
    return pollUntil(condition, processEvents, guardMs);
}

// Ends the process with a line naming `what` when it still lives after guardMs: a step that hangs
// then fails with its name before CTest's limit, which would kill the process without a word.
class HangGuard {
public:
    explicit HangGuard(std::string what, int guardMs = kHangGuardMs)
        : m_what(std::move(what))
        , m_watch([this, guardMs] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::milliseconds(guardMs), [this] { return m_ended; }))
                return;
            std::fprintf(stderr, "hang guard: %s did not end within %d ms\n", m_what.c_str(), guardMs);
            std::fflush(stderr);
            std::abort();
        })
    {
    }
    ~HangGuard()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_done.notify_one();
        m_watch.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_ended = false;
    std::thread m_watch; // last: it starts once the members it reads are made
};

} // namespace kvtest
