/*
 * Linux process helpers for thread priority, glibc heap tuning and trimming, and reading the
 * thread count and resident memory from /proc. configureHeapAllocator and HeapReturnScope both set
 * the trim threshold, and the scope puts back kTrimThreshold when it ends.
 */
#include <foundation/ProcessMemory.h>

#include <foundation/HeapBlock.h>
#include <foundation/RegularFile.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifdef KIVORA_HEAP_IS_ADDRESS_SANITIZER
extern "C" void __sanitizer_purge_allocator();
#endif

namespace {

constexpr int kBackgroundNiceness = 5;
constexpr int kTrimThreshold = 16 * 1024 * 1024;

} // namespace

void lowerCurrentThreadPriority()
{
    // Linux nice values are per thread, so the gettid id limits the change to the calling thread.
    const auto thread = id_t(syscall(SYS_gettid));
    // getpriority can return -1 as a real nice value, so errno is cleared first to tell an error
    // apart.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    // Only raises niceness: a thread already at 5 or nicer is left alone.
    if (errno == 0 && current < kBackgroundNiceness)
        setpriority(PRIO_PROCESS, thread, kBackgroundNiceness);
}

void configureHeapAllocator()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

int processThreadCount()
{
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator i("/proc/self/task", error), end; !error && i != end;
         i.increment(error))
        ++count;
    // Any error while listing gives 0, not a partial count.
    return error ? 0 : count;
}

void releaseFreedMemory()
{
    malloc_trim(0);
}

void releaseAllFreedMemory()
{
#ifdef KIVORA_HEAP_IS_ADDRESS_SANITIZER
    __sanitizer_purge_allocator();
#endif
    releaseFreedMemory();
}

std::size_t residentBytes()
{
    // Opened once and read from its start at each call: a running script looks at it often.
    static const int file = openRegularFile("/proc/self/statm", 4096);
    if (file < 0)
        return 0;
    char text[128];
    const ssize_t length = pread(file, text, sizeof text - 1, 0);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    unsigned long pages = 0;
    unsigned long resident = 0;
    if (std::sscanf(text, "%lu %lu", &pages, &resident) != 2)
        return 0;
    // The second field of statm counts resident pages: 1000 pages of 4096 bytes give 4096000.
    return std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE));
}

std::size_t residentCostOf(std::size_t bytes)
{
#ifdef KIVORA_HEAP_IS_ADDRESS_SANITIZER
    // Adds an eighth under the sanitizer: 800 bytes cost 900.
    return bytes + bytes / 8;
#else
    return bytes;
#endif
}

HeapReturnScope::HeapReturnScope()
{
    // A threshold of 0 makes free return the top of the heap to the system at once while the scope
    // lives.
    mallopt(M_TRIM_THRESHOLD, 0);
}

HeapReturnScope::~HeapReturnScope()
{
    // Restores the configured value, not whatever threshold was in force before the scope began.
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}
