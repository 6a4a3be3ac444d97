/*
 * Keeps ten frame-rate samples in a ring held in one function-local record. addFrameRateSample
 * writes at next, wraps it and marks the ring full, and frameRate averages what is stored.
 */
#include <core/frame/FrameRate.h>

#include <core/frame/FrameLoop.h>

FrameRateRecord& frameRateRecord()
{
    static FrameRateRecord record;
    return record;
}

void resetFrameRate()
{
    frameRateRecord() = FrameRateRecord();
}

void fpsSample()
{
    // Unsigned: the difference stays right across the wrap of the 32-bit clock.
    addFrameRateSample(multimediaClock() - frameStartStamp());
}

void addFrameRateSample(uint32_t elapsedMs)
{
    FrameRateRecord& r = frameRateRecord();
    // A 40 ms paint stores 25, and a 0 ms paint is taken as 1 ms, storing 1000.
    r.samples[std::size_t(r.next)] = 1000.0f / float(elapsedMs == 0 ? 1u : elapsedMs);
    if (++r.next == int(r.samples.size())) {
        r.next = 0;
        r.full = true;
    }
}

float frameRate()
{
    const FrameRateRecord& r = frameRateRecord();
    // Before the first wrap only the first next slots hold samples; three samples are averaged
    // over three.
    const int count = r.full ? int(r.samples.size()) : r.next;
    if (count == 0)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += r.samples[std::size_t(i)];
    return sum / float(count);
}
