#include <foundation/HeapBlock.h>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#define KIVORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVORA_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef KIVORA_ADDRESS_SANITIZER
#include <malloc.h>
#endif

namespace {

constexpr std::size_t roundUp(std::size_t bytes, std::size_t step)
{
    return (bytes + step - 1) / step * step;
}

} // namespace

#ifdef KIVORA_ADDRESS_SANITIZER

// The address sanitizer's allocator (its rules in GCC 12's run time, checked against where it
// places blocks of every size up to 3 MB): a block of n bytes (1 for 0) takes n rounded up to 8,
// with a left red zone that holds the block's header and grows with n, in a chunk of the size class
// that fits both (16-byte steps up to 256, then four classes to each doubling); past the classes'
// 128 KB the chunk is mapped alone, with a right red zone as large as the left and a page for the
// mapping's header, in whole pages. The block itself says nothing more: what it takes follows from
// its size. Freed chunks wait in the sanitizer's quarantine before they are reused, which the
// allocator's count of the process, not this, holds.
std::size_t heapBlockCost(const void*, std::size_t size)
{
    constexpr std::size_t page = 4096;
    constexpr std::size_t largestClass = std::size_t(1) << 17;
    const std::size_t bytes = std::max<std::size_t>(size, 1);
    std::size_t redZone = 16;
    for (const std::size_t upTo : { 48, 96, 448, 3968, 16128, 32256, 64512 }) {
        if (bytes <= upTo)
            break;
        redZone *= 2;
    }
    const std::size_t needed = roundUp(bytes, 8) + redZone;
    if (needed > largestClass)
        return roundUp(needed + redZone, page) + page;
    if (needed <= 256)
        return roundUp(needed, 16);
    const int log2 = 63 - __builtin_clzll(needed);
    return roundUp(needed, std::size_t(1) << (log2 - 2));
}

#else

// glibc's malloc: a block lies in a chunk that begins with an 8-byte size field and is a multiple
// of 16 bytes, at least 32 (the usable size runs to the next chunk's first field, which an
// allocated chunk lends it). A block mapped alone (past the mapping threshold) is in whole pages,
// which its usable size holds, with 16 bytes of header (8 short here, beside 128 KB or more).
std::size_t heapBlockCost(const void* block, std::size_t size)
{
    constexpr std::size_t sizeField = sizeof(std::size_t);
    constexpr std::size_t smallestChunk = 32;
    if (block)
        return malloc_usable_size(const_cast<void*>(block)) + sizeField;
    return std::max(smallestChunk, roundUp(size + sizeField, 16));
}

#endif
