#include <foundation/SystemInfo.h>

#include <sched.h>

#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

int queryCpuFeatures()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid checks that the processor has CPUID and knows the leaf.
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return 0;
    int word = 0x01;
    if (eax < 1 || !__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return word;
    // The operating system saves the vector registers on every x86-64 and modern x86 Linux system,
    // so an SSE or SSE2 instruction runs wherever CPUID reports it.
    if (edx & bit_MMX)
        word |= 0x100;
    if (edx & bit_SSE)
        word |= 0x10000;
    if (edx & bit_SSE2)
        word |= 0x1000000;
    return word;
#else
    return 0;
#endif
}

int availableProcessorCount()
{
    // The processors this thread may run on (taskset, cgroup cpusets), not every one installed.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0)
            return n;
    }
    // More processors than the mask holds, or no affinity support: the machine's count.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

namespace {

struct SystemInfoCache {
    int processors = 1;
    int cpuFeatures = 0;
};

const SystemInfoCache& cache()
{
    static const SystemInfoCache info = [] {
        SystemInfoCache c;
        c.processors = availableProcessorCount();
        c.cpuFeatures = queryCpuFeatures();
        return c;
    }();
    return info;
}

} // namespace

void initSystemInfo()
{
    cache();
}

int processorCount()
{
    return cache().processors;
}

int simdFeatures()
{
    return cache().cpuFeatures >> 16;
}
