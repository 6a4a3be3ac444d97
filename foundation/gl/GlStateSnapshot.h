#pragma once
// The fixed-function state drawers change, read at once, and what differs between two readings:
// the enables (blending, depth test, lighting and the eight lights, textures 1D / 2D / cube, fog,
// culling, alpha test, smoothing, clip planes, colour material, normalisation, scissor, stencil,
// ...), blend function and equation, depth function and mask, colour mask, current colour, point
// size, line width, shade model, polygon mode, the matrix mode, the depth and top of the three
// matrix stacks, the active texture unit's bindings and environment mode, the client arrays and
// bound buffers, the framebuffers, the program and the attribute stack depths.
//
//     const GlStateSnapshot before = GlStateSnapshot::read();
//     drawer.draw(ctx);
//     for (const std::string& change : before.differences(GlStateSnapshot::read()))
//         ...                            // "GL_BLEND 0 -> 1"
//
// Some hundred glGet calls; no draw call and no GL error. GUI thread, with a context current.

#include <string>
#include <vector>

class GlStateSnapshot {
public:
    static GlStateSnapshot read();

    // Whether the modelview and projection matrices (the tops of their stacks) count; their stack
    // depths and the texture matrix always do.
    enum class ViewMatrices { Compared, Ignored };

    // One line for each item that differs from `later`, "NAME before -> after" (enums in hex);
    // empty when the two are the same.
    std::vector<std::string> differences(
        const GlStateSnapshot& later, ViewMatrices matrices = ViewMatrices::Compared) const;

private:
    std::vector<double> m_values;
};

// The differences as one line, joined with "; ".
std::string joinDifferences(const std::vector<std::string>& differences);
