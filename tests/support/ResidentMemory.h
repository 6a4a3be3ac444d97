#pragma once
// The resident memory of the test process (VmRSS), read after the heap allocator has handed back
// what it keeps of freed blocks: the address sanitizer's quarantine of freed blocks (up to 256 MB)
// and glibc's free pages would otherwise count as memory the code under test holds.

#include <foundation/ProcessMemory.h>

namespace kvtest {

// Megabytes resident now, with what the allocator keeps of freed blocks.
inline double residentMegabytesAsLeft()
{
    return double(residentBytes()) / (1 << 20);
}

// Megabytes resident now, after the purge.
inline double residentMegabytes()
{
    releaseAllFreedMemory();
    return residentMegabytesAsLeft();
}

} // namespace kvtest
