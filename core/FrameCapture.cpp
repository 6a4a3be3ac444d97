// The capture command: every screen writes its own last frame as "capture.png".
#include <core/FrameCapture.h>

#include <core/ShellServices.h>
#include <core/SyncSender.h>

bool captureFrameCommand()
{
    mirrorCommand(SyncCommand::Capture);
    return shellServices().captureFrame("capture.png");
}
