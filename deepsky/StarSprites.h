#pragma once
// The star texture (one soft-disc cell per glare class, GlareTable.h), the display lists that draw
// one sprite of each class, and the single-sprite and marker-square drawers. The star catalogue
// draws its stars in batches with the same geometry (StarGeometry.h); the cluster star model draws
// its bright stars one by one with drawStarSprite. With the context current, GUI thread only.
//
// Positions are in the frame of the given or current model-view matrix.

#include <cstdint>
#include <vector>

class GlareTable;
class Image;
class StarCatalog;
struct StarRecord;
struct RenderContext;

// Renders the strip (cells of 128 pixels, gamma 0.35, fall-off 4) and uploads it with mipmaps as
// the catalogue's texture (repeat, linear, linear-mipmap-linear) at the reduction factor
// ([Performance] TextureReduction); and the same way its glow texture, a luminance picture of one
// soft glow (renderGlowPicture), and its point texture, one cell of the strip's disc in white
// (renderWhiteSprite). The texture bound before stays bound.
void createStarTexture(StarCatalog& catalog, const GlareTable& glare, int reduction);
// The picture of the glow around a body brighter than the largest sprite: side x side pixels of
// luminance, (1 - r^2)^2 at the distance r from the centre in half sides, 0 from r = 1 on.
void renderGlowPicture(Image& image, int side);
// classCount display lists from the catalogue's spriteListBase: list i draws the unit square
// (-1..1 in x and y) textured with cell i of the strip.
void buildStarSpriteLists(StarCatalog& catalog, const GlareTable& glare);
// Deletes the textures and the lists (ids back to 0).
void releaseStarGraphics(StarCatalog& catalog, const GlareTable& glare);

// One sprite of the glare class at `position` under the column-major model-view `modelview`,
// facing the eye, half-size spriteHalfSize; nothing for a size of 1 or less. Draws the display list
// of the class from `listBase` (a catalogue's spriteListBase); the model-view matrix is restored.
void drawStarSprite(const RenderContext& ctx, const float position[3], float size, int colourClass,
    const double modelview[16], uint32_t listBase);

// Draws glare sprites from the corners appendSpriteQuad made (eye space: the model-view should be
// the identity) with the texture bound and the current colour and blending; texturing is left on,
// the vertex array enabled, the texture-coordinate array disabled.
void drawSpriteQuads(const std::vector<float>& vertices);

// A square outline facing the eye around `position` of the current model-view, half-size
// markerHalfSize; the model-view matrix is restored.
void drawMarkerSquare(const float position[3], float size);
// A binary star's square in green (0, 1, 0, alpha); nothing unless the star is marked binary.
void drawBinaryMarker(
    const RenderContext& ctx, const float position[3], const StarRecord& star, float size, float alpha);
// An exoplanet host's square in (1, 0.9, 0, alpha), at least as large as a size-1 square; nothing
// unless the catalogue lists the star as a host.
void drawExoplanetMarker(const RenderContext& ctx, const float position[3], const StarRecord& star,
    float size, float alpha, const StarCatalog& catalog);
