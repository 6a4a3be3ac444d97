#pragma once
// The drawers of the star catalogue: the glare sprites of the space passes (far and near) and of the
// planetarium sky, with their pick squares and the marking overlay, and the space-view labels.
// Each reads the catalogue as its last prepare left it (StarCatalog::prepareFrame or
// prepareFramePlanetarium) and the pass's render context; the arrays they fill each frame are their
// own. With the context current, GUI thread only.

#include <core/render/DrawPasses.h>
#include <foundation/Vector3.h>

#include <cstdint>
#include <string>
#include <vector>

class GlareTable;
class StarCatalog;
struct SkyPoint;

// The star labels are left out while an image or a chart is shown (screen modes 5 and 6).
bool starLabelsShown(int screenMode);

class StarDrawer : public Drawer {
public:
    // Both must outlive the drawer.
    StarDrawer(const StarCatalog& stars, const GlareTable& glare);

    // A space pass: the stars of the pass (the far pass while ctx.nearPass is 0), while the scene
    // state shows the stars.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "stars"; }

    // The glare sprites of the pass (drawSprites) and the marking overlay (drawMarking). Returns the
    // number of stars drawn.
    int drawStars(const RenderContext& ctx, bool far);
    // The glare sprites of the pass (far: the stars beyond the mid plane, else those nearer; the
    // planetarium sky draws with far set), each with its pick square. Over a lit planetarium sky
    // (ctx.skyLight) each star is drawn as a star fainter by the sky's loss where it stands
    // (core/render/SkyLight.h): its sprite the smaller, none once it falls below a sprite's
    // brightness. Additive blending and no depth writes while drawing; leaves the state as it
    // found it. Returns the number of stars drawn.
    int drawSprites(const RenderContext& ctx, bool far);
    // The marking overlay of the scene state's StarMarking (planetarium: faded by the view width).
    void drawMarking(const RenderContext& ctx);
    // A body of the planetarium sky as a star of its magnitude and colour index would be drawn
    // there, over its own disc (StarServices::drawSkyPoint): a sprite of the same size rule,
    // colour rule, texture and state as the stars' but for the depth test (it is drawn over the
    // disc), never larger than the brightest star's (a brighter body's light beyond that sprite's,
    // up to three sprites' worth more, shows as a soft glow in the hue of the sprite's class
    // around it, the larger and the stronger the more light), the whole of it faded out as the
    // disc's radius grows from half a pixel to point.discResolvedPixels, with a pick square for the
    // body. Over a lit sky its light is dimmed
    // as a star's there (drawSprites): its magnitude taken fainter by the sky's loss, the glow
    // shrinking first. Returns the sprite's half-size times the strength drawn, eye units; 0 when
    // nothing is drawn.
    double drawSkyPoint(const RenderContext& ctx, const SkyPoint& point);
    // The glare of a body far brighter than the brightest star (StarServices::drawSkyGlare): soft
    // discs of the glow picture about its place in `colour` (a core and a halo), their sizes in its
    // point's sprite's and their strengths growing with the gain the stars' size rule gives its
    // light beyond that sprite (its magnitude taken fainter by the sky's loss), each reaching as
    // far beyond the body's disc as from its middle and the fainter the more the disc outgrows it,
    // all times the share of its light its point does not carry; additive, over what is drawn (no
    // depth test).
    void drawSkyGlare(const RenderContext& ctx, const SkyPoint& point, const Vector3f& colour);

private:
    int drawSpritesOf(const RenderContext& ctx, uint8_t state, bool brightnessThreshold, const double mv[16],
        const double projection[16]);
    void drawMarkers(const RenderContext& ctx, float alpha, const double mv[16]);

    const StarCatalog& m_stars;
    const GlareTable& m_glare;
    // Refilled every frame, grown once.
    std::vector<float> m_spriteVertices; // x, y, z, u, v per corner, eye space
    std::vector<float> m_markerVertices; // x, y, z per line end, eye space
    std::vector<float> m_pointVertices; // the one sprite of drawSkyPoint
    std::vector<float> m_glowVertices; // and its glow; each part of drawSkyGlare
};

class StarLabelDrawer : public Drawer {
public:
    // The catalogue must outlive the drawer.
    explicit StarLabelDrawer(const StarCatalog& stars);

    // The near space pass, while the screen mode shows star labels (starLabelsShown).
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "star labels"; }

    // The space-view name and designation labels, faded by distance from the eye and the Sun
    // relative to the view width, with their pick rectangles.
    void drawLabels(const RenderContext& ctx);

private:
    const StarCatalog& m_stars;
};
