#pragma once
// The redraw request of the scene: a setter of the model that changed what the next frame shows
// asks for a redraw here, without knowing who draws. The view installs the handler that sets its
// redraw mark; until then (and in tests without a view) a request does nothing. GUI thread.

#include <functional>

// Requests a redraw of the view (its redraw mark); nothing without a handler.
void requestSceneRedraw();
// The view installs the handler that sets its mark (null: none).
void setRedrawHandler(std::function<void()> handler);
