#pragma once
// Process-level resource hints for long start-up work, and the process's memory.

#include <cstddef>

// Lets the calling thread give way to the GUI thread: raises its scheduling niceness (Linux keeps
// one per thread), so that background decoding and reading use the processors the frames leave
// free. Call it from the background thread itself.
void lowerCurrentThreadPriority();

// Fixes the heap allocator's thresholds where its own adjustment would take them only after a
// large block has happened to be freed: blocks below 32 MB come from the heap, and the heap's free
// top is given back to the system only beyond 16 MB. Without it, a frame that allocates and frees
// a large block (the renderer's upload of a big vertex array) can find it handed back and faulted
// in again every time. The free top a frame of the big views leaves stays below 16 MB (at 8 MB
// the galaxies view's frames took twice as long); a larger threshold kept ~20 MB more resident.
// Call it first thing in main, before other threads start.
void configureHeapAllocator();

// Frames (about three seconds) without use after which what a drawer holds only to draw (full
// texture pictures, relief meshes, a panorama) is given back; the next use reads it again.
constexpr unsigned kIdleReleaseFrames = 90;

// The number of the process's threads now (its tasks in /proc/self/task); 0 when it cannot be told.
int processThreadCount();

// Hands the pages that freed heap blocks leave unused back to the system (the allocator keeps
// them otherwise, and they count as resident). Cheap enough to call after each burst of
// temporary allocations (the start-up, a batch of decoded pictures).
void releaseFreedMemory();

// releaseFreedMemory, and in the address sanitizer's build (the test build) the end of its
// quarantine first: freed blocks wait there, resident, up to 256 MB of them, before any block
// reuses them. Both walk the heap: glibc's trim takes some 45 ms on a heap of 8 million blocks,
// half of them freed (300 to 700 ms for 4 million separate blocks, every other one freed), the
// sanitizer's purge a quarter of a second on a heap of a million blocks.
void releaseAllFreedMemory();

// The resident memory of the process (VmRSS, from /proc/self/statm) in bytes; 0 when it cannot be
// read. It costs a few microseconds however many blocks and holes the heap has (the script host
// looks at it every few MB a chunk allocates), unlike the allocators' own figures: glibc's
// mallinfo2 walks every free chunk (45 to 300 ms on a heap of 2 to 4 million holes), and the
// address sanitizer's heap size keeps counting the pages its allocator has given back to the
// system. The end of glibc's main heap (sbrk) would be cheaper still, but misses the free pages a
// trim gave back when blocks fill them again.
std::size_t residentBytes();

// The resident memory that `bytes` of heap blocks take: as many, and in the address sanitizer's
// build an eighth more, their shadow.
std::size_t residentCostOf(std::size_t bytes);

// While one lives, a heap whose free top is freed into gives that top back to the system at once,
// the heaps of the other threads included: with the thresholds of configureHeapAllocator a
// thread's heap never shrinks, and releaseFreedMemory trims only inside them, not their tops. Make
// one around the teardown of something large that other threads built (a media pipeline's
// decoded frames), then call releaseFreedMemory. It ends with the thresholds of
// configureHeapAllocator in force (a module's copy of this code cannot know what the program set).
// Not nested; from one thread at a time.
class HeapReturnScope {
public:
    HeapReturnScope();
    ~HeapReturnScope();
    HeapReturnScope(const HeapReturnScope&) = delete;
    HeapReturnScope& operator=(const HeapReturnScope&) = delete;
};
