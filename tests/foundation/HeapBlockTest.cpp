#include <foundation/HeapBlock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

// What the heap allocator of this build takes for a block of `size` bytes. glibc's: the block's
// chunk, malloc_usable_size and the size field before it. The address sanitizer's (whose
// malloc_usable_size is the size asked for): the step between blocks of one size it hands out one
// after another, whose chunks (or, for the largest, mappings) it places side by side.
std::size_t measuredCost(std::size_t size)
{
#ifdef KIVORA_HEAP_IS_ADDRESS_SANITIZER
    std::vector<std::uintptr_t> blocks;
    for (int i = 0; i < 16; ++i)
        blocks.push_back(reinterpret_cast<std::uintptr_t>(std::malloc(size)));
    std::vector<std::uintptr_t> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    std::uintptr_t step = UINTPTR_MAX;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        step = std::min(step, sorted[i] - sorted[i - 1]);
    for (const std::uintptr_t block : blocks)
        std::free(reinterpret_cast<void*>(block));
    return step;
#else
    void* block = std::malloc(size);
    const std::size_t cost = malloc_usable_size(block) + sizeof(std::size_t);
    std::free(block);
    return cost;
#endif
}

} // namespace

// heapBlockCost against the allocator, on both sides of every step of its rule: glibc's 16-byte
// chunks of at least 32 bytes; the sanitizer's red zones (which double past 48, 96, 448, 3968,
// 16128, 32256 and 64512 bytes), its size classes (16-byte steps up to 256, then four to each
// doubling) and its blocks mapped alone past 128 KB.
TEST(HeapBlock, CostIsWhatTheAllocatorTakes)
{
    const std::size_t sizes[] = { 0, 1, 24, 25, 40, 41, 48, 49, 80, 96, 97, 200, 232, 233, 240, 241, 448, 449,
        1000, 3968, 3969, 16128, 16129, 32256, 32257, 64512, 64513, 100000, 130000, 140000,
        std::size_t(1) << 20, std::size_t(3) << 20 };
    for (const std::size_t size : sizes) {
#ifndef KIVORA_HEAP_IS_ADDRESS_SANITIZER
        // glibc maps blocks from 128 KB up apart from its heap, in whole pages.
        if (size >= (std::size_t(128) << 10))
            continue;
#endif
        EXPECT_EQ(heapBlockCost(size), measuredCost(size)) << size << " bytes";
    }
}
