#pragma once
// Process-level resource hints for long start-up work.

// Lets the calling thread give way to the GUI thread: raises its scheduling niceness (Linux keeps
// one per thread), so that background decoding and reading use the processors the frames leave
// free. Call it from the background thread itself.
void lowerCurrentThreadPriority();

// Hands the pages that freed heap blocks leave unused back to the system (the allocator keeps
// them otherwise, and they count as resident). Cheap enough to call after each burst of
// temporary allocations (the start-up, a batch of decoded pictures).
void releaseFreedMemory();
