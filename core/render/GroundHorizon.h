#pragma once
// The opaque ground of the planetarium sky, for drawers that skip what it hides. The sky pass draws
// in a frame where the sky is the unit sphere about the origin; the ground is the lower half (below
// the horizon plane through the origin) of a smaller sphere drawn over everything else, seen from
// an eye that may sit off the centre. A plain value, filled by the planetarium pass.

#include <foundation/Vector3.h>

struct GroundHorizon {
    bool active = false; // false: nothing is hidden (no ground is drawn)
    Vector3d zenith; // unit, in the sky frame
    Vector3d eye; // the eye's position in the sky frame

    // Ground radius of the landscape, and how far inside it its flat faces may lie.
    static constexpr double kGroundRadius = 0.9025;
    static constexpr double kInnerGroundRadius = 0.89;
    // What lies this far below the horizon plane on the ground sphere is hidden (about a degree:
    // the panorama's edge is filtered).
    static constexpr double kMargin = 0.02;

    // The ground of a landing place: `zenith` (need not be unit) and `eye` in the sky frame.
    static GroundHorizon at(const Vector3d& zenith, const Vector3d& eye);
    // The same with the eye found from the sky pass's column-major model-view (any invertible
    // 3 x 3 part plus a shift): the sky point at the eye-space origin.
    static GroundHorizon fromModelview(const Vector3d& zenith, const double skyModelview[16]);

    // True when every line of sight from the eye to a point of the ball (centre `p`, radius `reach`,
    // sky frame) crosses the ground well below the horizon. A ball reaching into the ground sphere
    // is not hidden.
    bool hides(const Vector3d& p, double reach) const;
    // Likewise for every point within `halfAngle` (radians) of the unit direction `axis` (seen from
    // the sky's centre) at a distance from `nearest` to `farthest` from the centre.
    bool hidesCone(const Vector3d& axis, double halfAngle, double nearest, double farthest) const;
};
