#include <foundation/ProcessMemory.h>

#include <cerrno>
#include <filesystem>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kBackgroundNiceness = 5;
constexpr int kTrimThreshold = 16 * 1024 * 1024;

} // namespace

void lowerCurrentThreadPriority()
{
    const auto thread = id_t(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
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
    return error ? 0 : count;
}

void releaseFreedMemory()
{
    malloc_trim(0);
}

HeapReturnScope::HeapReturnScope()
{
    mallopt(M_TRIM_THRESHOLD, 0);
}

HeapReturnScope::~HeapReturnScope()
{
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}
