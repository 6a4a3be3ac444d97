#pragma once
// Waiting in a test: for a condition, never for a length of time, so that a test passes on a machine
// however loaded. The one time is the hang guard, after which a wait gives up and the test fails with
// its own message: far beyond what a loaded machine takes, and below the time CTest gives a test
// (300 s), which would kill it without one. A wait with nothing to do sleeps a moment instead of
// spinning, so that the threads it waits for get the processor.
//
//   ASSERT_TRUE(kvtest::processUntil([&] { return loaded; })) << "the page loads";

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <thread>

namespace kvtest {

inline constexpr int kHangGuardMs = 120000;

// Calls `poll` (which may do the work the condition waits for, and says whether it did any) until
// the condition holds, pausing a moment whenever the poll did nothing; false when the condition
// still does not hold after guardMs.
inline bool pollUntil(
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
inline bool processUntil(const std::function<bool()>& condition, int guardMs = kHangGuardMs)
{
    const auto processEvents = [] {
        QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
        return events && events->processEvents(QEventLoop::AllEvents);
    };
    return pollUntil(condition, processEvents, guardMs);
}

} // namespace kvtest
