#pragma once
// The scratch buffers and caches of the layers drawn over the bodies: the eclipse shadows, the Sun's
// glint on the Earth's oceans, the atmosphere shells and the Earth's sky dome seen from its ground.
// The planets' drawer (BodyDrawer.h) owns one BodyLayerBuffers and hands its parts by reference to
// the drawing functions that fill them; nothing of it is process-wide, so that two drawers (or two
// tests) share no state. Client-side arrays only: no GL names to free. GUI thread.
//   shadow    EclipseShadowBuffers  drawEclipseShadow (EclipseShadowDraw.h): made again per shadow
//   glint     SunGlintBuffers       drawSunGlint (SunGlintDraw.h): kept while the view is still
//   shells    ShellGridCache        drawAtmosphereShell (AtmosphereShellDraw.h): the last two shells
//   skyDome   SkyDomeCache          skyDomeColours, drawSkyDome (BodyDrawing.h): the last Sun and
//                                   share of its disc in view

#include <solarsystem/AtmosphereShell.h>
#include <solarsystem/EclipseShadow.h>
#include <solarsystem/SunGlint.h>

#include <core/render/SkyScreenGrid.h>
#include <foundation/Delaunay.h>
#include <foundation/Matrix.h>
#include <foundation/Vector3.h>

#include <algorithm>
#include <optional>
#include <vector>

// The shadow's samples on the receiver, their triangulation and the outlines.
struct EclipseShadowBuffers {
    std::vector<ShadowSample> samples;
    Triangulator triangulator;
    ShadowOutlines outlines;
};

// The glint's triangles as arrays of screen-plane points, colours and texture coordinates.
struct GlintArrays {
    std::vector<float> xy, colours, texCoords;
    void clear()
    {
        xy.clear();
        colours.clear();
        texCoords.clear();
    }
};

// What the glint's arrays are made from.
struct GlintKey {
    Matrix3d eyeToBody;
    Vector3d eye, sun, mirror;
    double radius;
    float frustum[6], screenZ, shininess, colour[3];
    int width, height;
    double unitX, unitY;
    unsigned maskTexture; // the texture whose black texels leave triangles out, 0 for none
    bool mipmapped;
    bool operator==(const GlintKey& o) const
    {
        return eyeToBody == o.eyeToBody && eye == o.eye && sun == o.sun && mirror == o.mirror
            && radius == o.radius && std::equal(frustum, frustum + 6, o.frustum) && screenZ == o.screenZ
            && shininess == o.shininess && std::equal(colour, colour + 3, o.colour) && width == o.width
            && height == o.height && unitX == o.unitX && unitY == o.unitY && maskTexture == o.maskTexture
            && mipmapped == o.mipmapped;
    }
};

// The glint's samples and their triangulation; the arrays drawn (the triangles that take the
// texture without mipmaps first) and what they were made from: a still view draws the same glint
// frame after frame without making them again.
struct SunGlintBuffers {
    std::vector<GlintPoint> points;
    Triangulator triangulator;
    GlintArrays other; // while making them: the triangles drawn with the texture's own filter
    std::optional<GlintKey> made;
    GlintArrays arrays;
    int linearCount = 0; // vertices of the triangles drawn without mipmaps
};

// A shell's grids with what they were computed from.
struct ComputedShell {
    ShellParameters params;
    unsigned tableGeneration = 0;
    unsigned lastUse = 0;
    bool valid = false;
    ShellGrids grids;
};

// The grids of the last two shells drawn (the Earth's and Mars's may both be in view); a shell whose
// parameters and table are unchanged is drawn from them.
struct ShellGridCache {
    ComputedShell shells[2];
    unsigned uses = 0;
    std::vector<unsigned> indices; // the triangles drawn from a grid (scratch)
};

// The sky dome's colours as drawn (sRGB and alpha) on its grid of directions (kSkyDomeGrid,
// BodyDrawing.h) for one Sun direction, and the magnitudes its light takes off a point seen there
// (skyMagnitudeLoss, core/render/SkyLight.h); empty at night (no dome) or without an Earth.
struct SkyDomeColours {
    std::vector<SkyColour> colours;
    std::vector<float> magnitudeLoss;
};

// What the dome's colours are computed from (radii and scale height m, density m^-3, the share of
// the Sun's disc in view), and the colours, computed again only when that changes (each frame
// only while the Moon moves across the Sun).
struct SkyDomeCache {
    struct Key {
        float R, Rtop, N0, H, intensity, Ro;
        Vector3f sun;
        float sunLight;
        bool multiple;
        unsigned tableGeneration;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> computed;
    SkyDomeColours dome;
    SkyScreenGrid grid; // the view's grid the dome is drawn on (aimed each frame)
};

struct BodyLayerBuffers {
    EclipseShadowBuffers shadow;
    SunGlintBuffers glint;
    ShellGridCache shells;
    SkyDomeCache skyDome;
};
