#pragma once
// The tick of the frame loop: what the view's timer runs, on a Core and the view it is hosted by.

class Core;

// What the frame tick needs of the view.
class FrameLoopView {
public:
    virtual ~FrameLoopView() = default;
    virtual bool isInteractive() const = 0;
    // The view has the keyboard focus and its window is the active window.
    virtual bool hasInputFocus() const = 0;
    virtual bool isRedrawPending() const = 0;
    // Repaints through the toolkit (interactive frames).
    virtual void repaintView() = 0;
    // Draws one frame at once.
    virtual void renderNow() = 0;
};

// One tick: first the messages a slave received are applied (drainSyncMessages); then, while interactive,
// polls the input (when focused), runs one update and repaints, whether or not a redraw was requested;
// otherwise draws one frame only when a redraw was requested.
void frameTick(FrameLoopView& view, Core& core);
