#pragma once
// The frame rate of the view: each painted frame stores 1000 / (its paint's milliseconds) in a ring
// of ten samples; the rate shown is their mean. GUI thread only.

#include <array>
#include <cstdint>

struct FrameRateRecord {
    std::array<float, 10> samples {};
    int next = 0; // where the next sample goes
    bool full = false; // all ten samples are stored
};
FrameRateRecord& frameRateRecord();
void resetFrameRate();

// The sample of the paint that started at frameStartStamp() (FrameLoop.h) and ends now on the
// multimedia clock.
void fpsSample();
// The sample of a paint that took `elapsedMs` milliseconds; a paint measured as 0 ms counts as 1 ms.
void addFrameRateSample(uint32_t elapsedMs);
// The mean of the stored samples (of all ten once the ring is full); 0 without a sample.
float frameRate();
