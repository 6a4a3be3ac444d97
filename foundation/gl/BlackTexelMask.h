#pragma once
// Where a texture is black, level by level, for a layer drawn additively (GL_ONE, GL_ONE) with
// GL_MODULATE: a texel that is black in red, green and blue adds nothing there, whatever the light.
// The mask holds one bit a texel for every mip level (a non-black texel is set), read back from
// the texture itself, so it knows exactly the texels the renderer samples; per cell of the unit
// sphere's grid (drawSphere's cells of `step` degrees) it gives the first level at which a sample
// over the cell can reach a texel that is not black. GUI thread, with the context current.
//
//     BlackTexelMask mask;              // kept with the texture, across frames
//     mask.follow(texture);             // reads it back when its picture changed size
//     drawTexturedSphereByApparentSize(false, &mask);   // cells that add nothing are left out

#include <GL/gl.h>

#include <cstdint>
#include <vector>

class BlackTexelMask {
public:
    // Reads the texture back when it is not the one read last or its level 0 has another size
    // (a streamed texture's picture replaced); otherwise nothing. A luminance texture is black
    // where its luminance is 0. Texture 0, a texture without an image and one that cannot be read
    // back as colour or luminance (compressed) give an empty mask. The texture binding, the
    // framebuffer bindings and the pack layout are kept.
    void follow(GLuint texture);
    // The same, with the level 0 size of the texture already asked of GL (textureSize).
    void follow(GLuint texture, int width, int height);
    // The texture the mask was read from, while it holds one (0 when empty).
    GLuint texture() const { return m_levels.empty() ? 0 : m_texture; }
    // Mip levels read (0 when empty).
    int levels() const { return int(m_levels.size()); }
    // Per cell of the grid of `step` degrees (step divides 180; rows of 360 / step cells from the
    // north pole, texture v 1, cells from u 0), the first level at which a texel that bilinear or
    // trilinear sampling over the cell can reach is not black: the cell with its texture
    // coordinates, widened by a texel on every side at every level, with the texture's wrap in
    // both directions. levels() where the cell is black at every level. Empty when the mask is
    // empty or the step does not divide 180. Computed once per step and kept.
    const std::vector<std::uint8_t>& firstLitLevels(int step);
    // The same for the texture coordinates [u0, u1] x [v0, v1] (u0 <= u1, v0 <= v1, beyond 0..1
    // as the wrap takes them): the first level at which a texel that sampling there can reach is
    // not black, levels() where none is. 0 when the mask is empty.
    int firstLitLevel(double u0, double u1, double v0, double v1) const;
    // The coarsest level sampling reaches where one pixel spans `texelsPerPixel` texels of level 0
    // (infinite where that is not known): 0 where the texture is magnified or 1:1, or sampled
    // without mipmaps; else the one past floor(log2(texels per pixel)) that trilinear filtering
    // blends in, and one more for the renderer's estimate of the texels per pixel; at most the last.
    int coarsestLevelSampled(double texelsPerPixel, bool mipmapped = true) const;

private:
    struct Level {
        int width = 0, height = 0, words = 0; // words of 64 bits a row
        std::vector<std::uint64_t> bits; // row 0 at texture v 0
        bool anySet(int x0, int x1, int y0, int y1) const; // inclusive, wrapped
    };
    // Reads the levels of the bound luminance texture into their bits.
    static void readLuminanceLevels(std::vector<Level>& levels);
    struct StepCells {
        int step = 0;
        std::vector<std::uint8_t> levels;
    };
    GLuint m_texture = 0;
    int m_width = 0, m_height = 0;
    std::vector<Level> m_levels;
    std::vector<StepCells> m_steps;
};
