#pragma once
// Whether anything opens a FIFO for reading while a test watches it. Code that should refuse a FIFO
// before opening it would otherwise wait in its open for a writer for good, and the test would hang
// instead of failing: the watch tries the FIFO's write end over and over, and when it opens, a reader
// was there, which then reads an empty file and goes on.
//
//   kvtest::FifoReaderWatch watch("favorites.xml");
//   ... // the code under test
//   EXPECT_FALSE(watch.stop()) << "the FIFO was opened for reading";

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace kvtest {

// Watches the FIFO at `path` (which may be made after the watch starts) until stop(). A regular file
// put in its place counts as opened too: its write end opens as well.
class FifoReaderWatch {
public:
    explicit FifoReaderWatch(std::string path)
        : m_thread([this, path] {
            while (!m_stop) {
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {
    }
    ~FifoReaderWatch() { stop(); }
    FifoReaderWatch(const FifoReaderWatch&) = delete;
    FifoReaderWatch& operator=(const FifoReaderWatch&) = delete;

    // Ends the watch; whether the FIFO was opened.
    bool stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_opened;
    }

private:
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_opened { false };
    std::thread m_thread;
};

} // namespace kvtest
