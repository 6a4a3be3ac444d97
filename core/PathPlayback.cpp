#include <core/PathPlayback.h>

#include <core/FrameLoop.h>
#include <core/SceneServices.h>
#include <core/SyncSender.h>

void setFrameCountdown(int mode, int total, int framesPerStep)
{
    FrameCountdown& c = frameCountdown();
    c.mode = mode;
    c.total = total;
    c.remaining = total;
    c.framesPerStep = framesPerStep;
    mirrorByteOption(SyncOption::FrameCountdownMode, uint8_t(mode));
    mirrorIntOption(SyncOption::CountdownTotal, total);
}

float countdownProgress()
{
    const FrameCountdown& c = frameCountdown();
    if (c.total == 0)
        return 0.0f;
    return 1.0f - float(c.remaining) / float(c.total);
}

void pathPlaybackStep()
{
    if (isNetworkSlave())
        return;
    FrameCountdown& c = frameCountdown();
    if (c.remaining <= 0)
        return;
    if (++c.frameCounter >= c.framesPerStep) {
        c.frameCounter = 0;
        setPathFrame(c.remaining - 1);
    }
}

void setPathFrame(int n)
{
    FrameCountdown& c = frameCountdown();
    PathServices& path = *sceneServices().path;
    c.remaining = n;
    path.setFrameIndex(path.segmentFrameCount() - n - 1);
    if (n <= 0 && c.mode == 6) {
        if (path.nextSegment())
            c.remaining = path.segmentFrameCount() - 1;
        else
            c.mode = 0;
    }
    mirrorIntOption(SyncOption::PathFrame, n);
    requestSceneRedraw();
}

void setPathMode(uint8_t on)
{
    storeAndMirrorByte(pathPlaybackState().pathMode, on, SyncOption::PathMode);
    requestSceneRedraw();
}
