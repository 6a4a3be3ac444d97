#pragma once
// The multimedia clock: a 32-bit millisecond count of the monotonic clock, read by the frame loop,
// the frame rate and the mouse. Differences of two readings are taken as unsigned 32-bit values,
// so the wrap-around of the count gives the right small difference.

#include <cstdint>
#include <functional>

// Milliseconds of the monotonic clock (or of the source a test installed).
uint32_t multimediaClock();
// Replaces the clock (null restores the monotonic one).
void setMultimediaClockSource(std::function<uint32_t()> source);
