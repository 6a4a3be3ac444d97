#pragma once
// The Targets container (Lua global Targets): how labels on the screen are picked (never, by
// hovering, or while the left button is held) and selecting an object by name or by a screen
// point. The select mode, the held button, the label rectangles of the frame and the selection are
// the pick registry's (core/registries/PickRegistry.h); this container forwards to it and keeps no copy. Its
// state text is empty. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <core/registries/PickRegistry.h>

#include <string>

namespace vln {

// Lua constants: the select modes.
inline constexpr int SELECT_NONE = ::SELECT_NONE;
inline constexpr int SELECT_MOUSEOVER = ::SELECT_MOUSEOVER;
inline constexpr int SELECT_MOUSECLICK = ::SELECT_MOUSECLICK;

class Targets final : public SingleContainer<Targets> {
public:
    // The new container becomes the instance, with the pick registry's mode SELECT_MOUSEOVER and
    // the button released.
    Targets();
    ~Targets() = default;

    // Empty: a restored state keeps the select mode.
    std::string getState() override;

    // Stored as it is (modes other than 0..2 pick like SELECT_MOUSEOVER); no redraw.
    void setSelectMode(int mode);
    int getSelectMode() const;
    // The core's left-button handling.
    void pressButton();
    void releaseButton();
    // Whether labels are registered and found now.
    bool isSelecting() const;

    // The named target (dotted name) becomes the selection; a name of no target clears it.
    void select(const std::string& name);
    // The target of the first label rectangle of the last frame under the point (window pixels, y
    // from the top) becomes the selection; none there, or picking off, clears it.
    void select(int x, int y);
};

} // namespace vln
