#include <foundation/ProcessMemory.h>

#include <cerrno>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kBackgroundNiceness = 5;
// Blocks from this size on are mapped on their own. A fixed value also stops the allocator from
// raising the threshold each time such a block is freed (which puts later big blocks in the heap).
constexpr int kOwnPagesFromBytes = 256 * 1024;

} // namespace

void lowerCurrentThreadPriority()
{
    const auto thread = id_t(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && current < kBackgroundNiceness)
        setpriority(PRIO_PROCESS, thread, kBackgroundNiceness);
}

void releaseFreedMemory()
{
    malloc_trim(0);
}

void configureHeapForLargeBlocks()
{
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFromBytes);
}
