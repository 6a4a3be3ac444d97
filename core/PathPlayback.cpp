/*
 * Drives the frame countdown for path playback and titles. setFrameCountdown arms it; on the
 * master, pathPlaybackStep counts frames and calls setPathFrame every framesPerStep frames.
 * setPathFrame moves the recorder and mirrors the remaining count. In mode 6, reaching zero moves
 * on to the next segment or returns to idle.
 */
#include <core/PathPlayback.h>

#include <core/FrameLoop.h>
#include <core/SceneServices.h>
#include <core/SyncSender.h>
#include <core/ValueDomains.h>

void setFrameCountdown(int mode, int total, int framesPerStep)
{
    FrameCountdown& c = frameCountdown();
    c.mode = mode;
    c.framesPerStep = framesPerStep;
    mirrorByteOption(SyncOption::FrameCountdownMode, uint8_t(mode));
    // The mode is mirrored unconditionally; the total only when it is accepted.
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
    // total 100 and remaining 25 give 0.75.
    return 1.0f - float(c.remaining) / float(c.total);
}

void pathPlaybackStep()
{
    if (isNetworkSlave())
        return;
    FrameCountdown& c = frameCountdown();
    if (c.remaining <= 0)
        return;
    // With framesPerStep 3, every third call steps; a value of 1 or less steps on every call,
    // since the counter reaches it at once.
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
    // The recorder index rises as the count falls: with 10 segment frames, n 9 gives index 0 and n
    // 0 gives index 9.
    path.setFrameIndex(path.segmentFrameCount() - n - 1);
    if (n <= 0 && c.mode == 6) {
        if (path.nextSegment())
            c.remaining = path.segmentFrameCount() - 1;
        else
            c.mode = 0;
    }
    // Mirrors the n that was asked for, not the remaining count after a segment change.
    mirrorIntOption(SyncOption::PathFrame, n);
    requestSceneRedraw();
    return true;
}

void setPathMode(uint8_t on)
{
    storeAndMirrorByte(pathPlaybackState().pathMode, on, SyncOption::PathMode);
    requestSceneRedraw();
}
