#include <core/frame/FrameTick.h>

#include <core/frame/Core.h>
#include <core/sync/NetSync.h>

void frameTick(FrameLoopView& view, Core& core)
{
    // What the master sent since the last tick, before this tick's update, interactive or not.
    drainSyncMessages();
    if (view.isInteractive()) {
        if (view.hasInputFocus())
            core.idle();
        core.update();
        view.repaintView();
    } else if (view.isRedrawPending()) {
        view.renderNow();
    }
}
