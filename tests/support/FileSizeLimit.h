// A full disk for a test: while the object lives, no file of the process grows past `bytes`; a
// write past it fails with EFBIG (the signal the kernel would send for it is ignored meanwhile).
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace kvtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered { bytes, m_previous.rlim_max };
        m_set = m_set && ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds.
    bool isSet() const { return m_set; }

private:
    rlimit m_previous {};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

} // namespace kvtest
