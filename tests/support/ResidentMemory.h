#pragma once
// The resident memory of the test process (VmRSS), read after the heap allocator has handed back
// what it keeps of freed blocks: the address sanitizer's quarantine of freed blocks (up to 256 MB)
// and glibc's free pages would otherwise count as memory the code under test holds.

#include <malloc.h>

#include <fstream>
#include <string>

extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

namespace kvtest {

// Megabytes resident now, after the purge; -1 where Linux cannot tell.
inline double residentMegabytes()
{
    if (__sanitizer_purge_allocator)
        __sanitizer_purge_allocator();
    else
        malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

} // namespace kvtest
