#pragma once
// Drawing of the Sun's glint on a planet's oceans (SunGlint.h). GUI thread, GL context current.

class BlackTexelMask;
class PlanetList;
struct RenderContext;
struct SunGlintBuffers;

// Draws the glint of planet `planetIndex` of `planets` seen from the context's eye (its position
// plus the screen offset) in screen space, each sample coloured (r, g, b) times its intensity and
// textured with the planet's texture coordinates, so that the texture the caller binds (the ocean
// mask) limits it to water. The caller sets the blending (additive) and turns depth writes off.
// Nothing is drawn from inside the planet, when the planet's angular radius is below 0.005 rad, or
// when no sample is lit. Uses the specular exponent [Earth] Shininess. Restores every state it
// changes. Where the bound texture is sampled through mipmaps, the triangles it is magnified on
// take it without them (the same picture; linearWhereMagnified false draws every triangle with the
// texture's own filter). The samples and the triangles' arrays are made in `buffers`
// (BodyLayerBuffers.h) and drawn from them again while what they are made from is unchanged. With
// the bound texture's `mask` (BlackTexelMask.h, read back here when the texture changed) the
// triangles where every texel sampled is black are left out: the same picture, with less to fill.
void drawSunGlint(const RenderContext& ctx, const PlanetList& planets, SunGlintBuffers& buffers,
    int planetIndex, float r, float g, float b, bool linearWhereMagnified = true,
    BlackTexelMask* mask = nullptr);
