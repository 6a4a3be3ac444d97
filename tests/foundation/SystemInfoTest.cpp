#include <foundation/SystemInfo.h>

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace {

TEST(SystemInfo, ProcessorCountAndFeatures)
{
    // Before initSystemInfo the getters fill the cache themselves.
    int count = processorCount();
    EXPECT_GE(count, 1);
    EXPECT_EQ(count, availableProcessorCount());
    initSystemInfo();
    EXPECT_EQ(processorCount(), count);

#if defined(__x86_64__)
    // Every x86-64 processor has MMX, SSE and SSE2.
    EXPECT_EQ(queryCpuFeatures(), 0x1010101);
    EXPECT_EQ(simdFeatures(), 0x101);
#else
    EXPECT_EQ(simdFeatures(), queryCpuFeatures() >> 16);
#endif
}

// A thread allowed on one processor counts one, however many the machine has.
TEST(SystemInfo, ProcessorsFollowTheAffinity)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    int counted = 0;
    std::thread pinned([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            counted = availableProcessorCount();
    });
    pinned.join();
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(availableProcessorCount(), CPU_COUNT(&all));
}

} // namespace
