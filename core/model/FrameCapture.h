#pragma once
// The capture command: every screen writes its own last frame.

// Sends the capture command, then writes the view's last frame as "capture.png" in the working
// folder. False when there is no view or the file is not written.
bool captureFrameCommand();
