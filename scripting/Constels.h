#pragma once
// The Constels container (Lua global Constels): the four ways constellations are drawn (names,
// figure lines, illustrations, boundaries), kept as the scene state's constellation bits
// (mirrored; the boundaries bit also changes the star designations), and the visibility of single
// constellations, kept by the constellation set. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <string>
#include <string_view>

namespace vln {

class Constels final : public SingleContainer<Constels> {
public:
    // The new object becomes the instance.
    Constels() = default;
    ~Constels() = default;

    // The four bit lines, then the lines that restore the visibility of the constellations.
    std::string getState() override;

    // A change goes through the scene state (mirrored) and redraws; the present value does
    // nothing; a toggle always changes.
    bool getLabels() const;
    void setLabels(bool on);
    void toggleLabels();
    bool getLines() const;
    void setLines(bool on);
    void toggleLines();
    bool getIllusts() const;
    void setIllusts(bool on);
    void toggleIllusts();
    bool getBounds() const;
    void setBounds(bool on);
    void toggleBounds();

    // Blank-separated abbreviations (exact case), or "All"; then a redraw.
    void show(std::string_view list);
    void hide(std::string_view list);
    // Whether the first constellation with exactly that abbreviation is shown; false when none.
    bool isVisible(const std::string& abbreviation) const;
};

} // namespace vln
