/*
 * Counts down the scene model's frame countdown for title steps and path playback.
 * setFrameCountdown arms it and clears the title clock. countdownStep runs once an update and
 * either counts title frames by the clock or passes to pathPlaybackStep. setPathFrame lowers the
 * count, moves the path recorder and sends the count.
 */
#include <core/model/PathPlayback.h>

#include <core/model/SceneRedraw.h>
#include <core/model/SceneServices.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>

#include <algorithm>

void setFrameCountdown(int mode, int total, int framesPerStep)
{
    FrameCountdown& c = frameCountdown();
    c.mode = mode;
    c.framesPerStep = framesPerStep;
    c.clockStarted = false;
    mirrorByteOption(SyncOption::FrameCountdownMode, uint8_t(mode));
    if (setCountdownTotal(total))
        mirrorIntOption(SyncOption::CountdownTotal, total);
}

bool setCountdownTotal(int total)
{
    if (!checkedValue(domains::frameCount, total))
        return false;
    frameCountdown().total = total;
    frameCountdown().remaining = total;
    return true;
}

float countdownProgress()
{
    const FrameCountdown& c = frameCountdown();
    if (c.total == 0)
        return 0.0f;
    return 1.0f - float(c.remaining) / float(c.total);
}

void countdownStep(uint32_t nowMs)
{
    FrameCountdown& c = frameCountdown();
    if (c.mode < 3 || c.mode > 5) {
        pathPlaybackStep();
        return;
    }
    if (isNetworkSlave() || c.remaining <= 0)
        return;
    if (!c.clockStarted) {
        c.clockStarted = true;
        c.clockStart = nowMs;
        return;
    }
    // The difference as an unsigned 32-bit value: right across the clock's wrap-around.
    const int64_t frames = int64_t(uint32_t(nowMs - c.clockStart) / TITLE_COUNTDOWN_FRAME_MS);
    // Example: 1500 ms since the stamp are 100 frames; with a total of 300 that leaves 200, and
    // the count never goes below 0.
    const int remaining = int(std::max<int64_t>(0, int64_t(c.total) - frames));
    // Only a lower count is applied, so the count never rises and an unchanged frame is not set
    // again.
    if (remaining < c.remaining)
        setPathFrame(remaining);
}

void pathPlaybackStep()
{
    if (isNetworkSlave())
        return;
    FrameCountdown& c = frameCountdown();
    if (c.remaining <= 0)
        return;
    // With framesPerStep 3 a path frame is taken every third call; with 1 or less, every call
    // takes one.
    if (++c.frameCounter >= c.framesPerStep) {
        c.frameCounter = 0;
        setPathFrame(c.remaining - 1);
    }
}

bool setPathFrame(int n)
{
    // A remaining count; a negative one would put the recorder's frame index out of reach.
    if (!checkedValue(domains::frameCount, n))
        return false;
    FrameCountdown& c = frameCountdown();
    PathServices& path = *sceneServices().path;
    c.remaining = n;
    // The count runs down as the index runs up: in a 100-frame segment, n 99 is index 0 and n 0 is
    // index 99.
    path.setFrameIndex(path.segmentFrameCount() - n - 1);
    // In path playback the end of a segment moves on to the next one and refills the count from
    // it; with no segment left, the countdown goes idle.
    if (n <= 0 && c.mode == 6) {
        if (path.nextSegment())
            c.remaining = path.segmentFrameCount() - 1;
        else
            c.mode = 0;
    }
    mirrorIntOption(SyncOption::PathFrame, n);
    requestSceneRedraw();
    return true;
}

void setPathMode(uint8_t on)
{
    storeAndMirrorByte(pathPlaybackState().pathMode, on, SyncOption::PathMode);
    requestSceneRedraw();
}
