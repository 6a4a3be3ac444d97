#include <foundation/SystemInfo.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(SystemInfo, ProcessorCountAndFeatures)
{
    // Before initSystemInfo the getters fill the cache themselves.
    int count = processorCount();
    EXPECT_GE(count, 1);
    unsigned hw = std::thread::hardware_concurrency();
    if (hw > 0) {
        EXPECT_EQ(count, int(hw));
    }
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

} // namespace
