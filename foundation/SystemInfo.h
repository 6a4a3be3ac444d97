#pragma once
// Processor count and vector instruction sets, read once and cached (process-wide, thread-safe).

// The CPU feature word, one byte a feature: byte 0 = 1 when CPUID is available (else the word is 0),
// byte 1 MMX, byte 2 SSE, byte 3 SSE2 (each 1 when CPUID leaf 1 reports it). 0 on processors
// without CPUID.
int queryCpuFeatures();

// Fills the cache. The getters fill it themselves when it is still empty.
void initSystemInfo();

// The number of processors the process may run on (at least 1), as the first call found it.
int processorCount();
// The number of processors the calling thread may run on now (its CPU affinity; at least 1).
int availableProcessorCount();

// The feature word shifted right by 16: bits 0-7 the SSE byte, bits 8-15 the SSE2 byte
// (0x101 on every x86-64 processor).
int simdFeatures();
