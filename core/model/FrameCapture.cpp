// The capture command: every screen writes its own last frame as "capture.png".
#include <core/model/FrameCapture.h>

#include <core/host/ConsoleLine.h>
#include <core/host/ShellServices.h>
#include <core/host/TranslatedText.h>
#include <core/model/SyncSender.h>

#include <cerrno>

bool captureFrameCommand()
{
    mirrorCommand(SyncCommand::Capture);
    if (shellServices().captureFrame("capture.png"))
        return true;
    reportFailedWrite("capture.png", errno, translatedText("Message", "The screen could not be captured."));
    return false;
}
