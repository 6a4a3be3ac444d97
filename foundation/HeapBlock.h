#pragma once
// What a block of the heap costs the process: the bytes the heap allocator takes for it, its own
// header and rounding included, which for small blocks is much more than the bytes asked for (a
// table of one value asks for 80 bytes in two blocks and takes 112 of glibc's heap, 128 of the
// address sanitizer's). The memory limit of the script host counts these, so that the limit is
// what the process holds (core/host/Script.h). Inline: the script host asks at every allocation.

#include <algorithm>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KIVORA_HEAP_IS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVORA_HEAP_IS_ADDRESS_SANITIZER 1
#endif
#endif

namespace heapblock {

constexpr std::size_t roundUp(std::size_t bytes, std::size_t step)
{
    return (bytes + step - 1) / step * step;
}

} // namespace heapblock

// The bytes the allocator takes for a block that malloc or realloc hands out for `size` bytes. It
// follows from the size alone, so that the free of a block gives back what its allocation was
// charged when it names the size the block was asked for (as Lua does).
#ifdef KIVORA_HEAP_IS_ADDRESS_SANITIZER
// The address sanitizer's allocator (its rules in GCC 12's run time, checked against where it
// places blocks of every size up to 3 MB): a block of n bytes (1 for 0) takes n rounded up to 8,
// with a left red zone that holds the block's header and grows with n, in a chunk of the size class
// that fits both (16-byte steps up to 256, then four classes to each doubling); past the classes'
// 128 KB the chunk is mapped alone, with a right red zone as large as the left and a page for the
// mapping's header, in whole pages. Freed chunks wait in the sanitizer's quarantine before they
// are reused: the process holds them, not the code that freed them.
constexpr std::size_t heapBlockCost(std::size_t size)
{
    using heapblock::roundUp;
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
// of 16 bytes, at least 32 (the block runs on into the next chunk's first field, which an
// allocated chunk lends it): malloc_usable_size and the field, for every block of the heap. Two
// cases take a little more, which this leaves out: a chunk found free with a remainder too small
// to split off (16 bytes), and a block past the mapping threshold (128 KB and up, raised as large
// blocks are freed; 32 MB in the program, foundation/ProcessMemory.h), mapped alone in whole pages
// (at most 4 KB, under 3%).
constexpr std::size_t heapBlockCost(std::size_t size)
{
    constexpr std::size_t sizeField = sizeof(std::size_t);
    constexpr std::size_t smallestChunk = 32;
    return std::max(smallestChunk, heapblock::roundUp(size + sizeField, 16));
}
#endif

// What the heap takes for the characters of a std::string with room for `capacity` of them: none
// while they fit inside the string object (15 in libstdc++'s), else a block of the capacity and the
// closing zero.
constexpr std::size_t heapTextCost(std::size_t capacity)
{
    constexpr std::size_t keptInside = 15;
    return capacity <= keptInside ? 0 : heapBlockCost(capacity + 1);
}
