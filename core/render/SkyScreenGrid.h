#pragma once
// The lit sky laid over the view: a grid of the rays from the eye through the view volume's near
// rectangle, each vertex where its ray meets a sphere about the sky's centre (a shell in front of
// the stars) and coloured by the direction of the sky behind it (where the ray meets the unit sky
// sphere, on which the stars stand). However narrow the field, the grid's cells stay a thirtieth of
// the view across, so a colour that is a function of the direction (the dome's) is drawn alike at
// every field and lies over the stars of its direction, and a shell the eye stands inside is always
// met ahead of it.
//
// The vertices are kept in eye space, each on its ray, not in the sky frame: at a narrow field the
// sky's model-view scales by hundreds of billions and moves back by almost as much, and in single
// precision a sky point's clip coordinates then err by more than the shell's margin before the far
// plane (a few times the near distance), so that vertices fell beyond it and their cells were cut
// away.
//
//     SkyScreenGrid grid;
//     if (grid.aim(ctx, params.skyShellRadius(0.95)))
//         grid.draw([&](const Vector3d& d) { return sky.colourAt(d); });
//
// GUI thread, GL context current, the model-view matrix mode current; draws in eye space (the
// model-view is set aside for the draw) through the current projection, which must be that of the
// frustum the grid was aimed with.

#include <core/render/SkyLight.h>
#include <foundation/Vector3.h>

#include <functional>
#include <vector>

struct RenderContext;

class SkyScreenGrid {
public:
    static constexpr int kCells = 30; // cells across and up the view

    // The rays of ctx (its model-view: sky frame to eye space; its frustum's near rectangle) met
    // on the sphere of `radius` sky units about the sky's centre. False (nothing to draw) when the
    // model-view cannot be inverted or the eye is not inside that sphere and the sky's.
    bool aim(const RenderContext& ctx, double radius);
    // The grid as triangle strips, each vertex with colour(the unit direction of the sky behind
    // it from the sky's centre, sky frame) as sRGB and alpha. The caller sets the blending.
    void draw(const std::function<SkyColour(const Vector3d&)>& colour) const;

    // The vertices (eye space) and the unit directions of the sky behind them (sky frame),
    // row-major from the view's bottom left.
    const std::vector<Vector3d>& points() const { return m_points; }
    const std::vector<Vector3d>& directions() const { return m_directions; }

private:
    std::vector<Vector3d> m_points;
    std::vector<Vector3d> m_directions;
    mutable std::vector<float> m_vertices; // x y z r g b a per vertex, for one draw
};
