// The capture command: every screen writes its own last frame as "capture.png".
#include <core/model/FrameCapture.h>

#include <core/host/ShellServices.h>
#include <core/model/SyncSender.h>

#include <cstdio>

bool captureFrameCommand()
{
    mirrorCommand(SyncCommand::Capture);
    if (shellServices().captureFrame("capture.png"))
        return true;
    std::fprintf(stderr, "Capture: capture.png cannot be written\n");
    return false;
}
