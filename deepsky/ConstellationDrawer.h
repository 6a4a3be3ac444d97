#pragma once
// The drawer of the constellations: figure lines, boundaries, names and pictures, each while its
// bit of the ConstellationFlags is set. In free flight everything lies on spheres just around the
// far sphere of the stars; the planetarium (camera mode 0) draws on the unit sky sphere, where over
// a lit sky (RenderContext::skyLight) a figure line shows as much at each end as the name of its
// star would there, and a boundary or a name as the name of its brightest figure star
// (skyLabelFade). It reads the set as loaded and the pass's render context; the arrays it fills
// each frame are its own.
// With the context current, GUI thread only.

#include <core/render/DrawPasses.h>
#include <deepsky/ConstellationSet.h>

#include <string>
#include <vector>

class ConstellationDrawer : public Drawer {
public:
    // The set must outlive the drawer.
    explicit ConstellationDrawer(const ConstellationSet& set);

    // A space pass: the lines, boundaries, pictures and names of the far pass (ctx.nearPass 0), or
    // the lines and pictures of the near pass.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "constellations"; }

    void drawLines(const RenderContext& ctx);
    // The figure lines of one constellation at `radius` (GL vertices of the current model-view).
    void drawFigure(
        const RenderContext& ctx, const ConstellationRecord& record, double radius, bool planetarium);
    void drawBounds(const RenderContext& ctx);
    void drawLabels(const RenderContext& ctx);
    void drawIllusts(const RenderContext& ctx);

private:
    const ConstellationSet& m_set;
    // Refilled every frame, grown once.
    std::vector<float> m_lineVertices;
    std::vector<FigureStrip> m_lineStrips;
    std::vector<float> m_lineMagnitudes; // over a lit sky: each vertex's star's apparent magnitude
    std::vector<float> m_lineColours; // and its colour, r g b a
    // The boundary loops or runs of pictures that show in a frame: first vertex and count, drawn in
    // one call.
    std::vector<int> m_runFirsts;
    std::vector<int> m_runCounts;
};
