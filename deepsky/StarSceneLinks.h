#pragma once
// What the star drawing needs of the core's pick registry and label font, behind one small
// interface: the pick squares of drawn stars, the pick rectangles of their labels, the current
// selection, and the drawing and measuring of label texts. The default registers no picks, selects
// nothing and draws labels with the program's text renderer; the core installs the link to its pick
// registry and label font (drawLabelText, measureLabelText) at start-up, tests a recorder.
// GUI thread only, with the context current.

#include <cstdint>
#include <string_view>

struct RenderContext;

class StarSceneLinks {
public:
    virtual ~StarSceneLinks() = default;
    // PickRegistry::addSquare for the star target (TargetKind 8) with this HIP number: the square
    // (x - r, y - r, 2r + 1, 2r + 1), y counted from the top of the viewport.
    virtual void addPickSquare(int32_t hip, float x, float yFromTop, float halfSize) { }
    // PickRegistry::addProjectedOrigin for the star target: the label text just drawn, width x height
    // in label units, ends at the origin of the current model-view matrix.
    virtual void addLabelPick(int32_t hip, const RenderContext& ctx, float width, float height) { }
    // PickRegistry::isSelected for the star target.
    virtual bool isSelected(int32_t hip) const { return false; }
    // drawLabelText: a one-line CP932 label at the model-view origin, which then ends at the end of
    // the text.
    virtual void drawLabel(std::string_view text);
    // measureLabelText: width and height of the label in label units.
    virtual void measureLabel(std::string_view text, float& width, float& height);
};

// The installed links (the default until one is installed).
StarSceneLinks& starSceneLinks();
// Installs the links; null restores the default. The object must outlive its installation.
void setStarSceneLinks(StarSceneLinks* links);
