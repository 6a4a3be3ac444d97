#pragma once
// What a block of the heap costs the process: the bytes the heap allocator takes for it, its own
// header and rounding included, which for small blocks is much more than the bytes asked for (a
// table of one value asks for 80 bytes in two blocks and takes 112 of glibc's heap, 128 of the
// address sanitizer's). The memory limit of the script host counts these, so that the limit is
// what the process holds (core/host/Script.h).

#include <cstddef>

// The bytes the allocator takes for the block of `size` bytes at `block`, which malloc or realloc
// handed out for that size and which is not freed yet. A block takes the same from its allocation
// to its free or realloc, so that what its free gives back is what its allocation was charged.
// With a null `block`: what a block of `size` bytes that malloc or realloc is about to hand out
// takes (the check before an allocation); the block handed out may take a little more, by a
// remainder of the heap too small to split off.
std::size_t heapBlockCost(const void* block, std::size_t size);
