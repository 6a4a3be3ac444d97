// The capture command: every screen writes its own last frame as "capture.png".
#include <core/FrameCapture.h>
#include <core/QKivoraWidget.h>
#include <core/SyncSender.h>

bool captureFrameCommand()
{
    if (SyncSender* s = mirrorSender())
        s->sendCommand(SyncCommand::Capture);
    return glView && glView->captureFrame("capture.png");
}
