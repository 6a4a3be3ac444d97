#pragma once
// Drawing of an eclipse shadow on its receiver (EclipseShadow.h). GUI thread, GL context current.

#include <foundation/Matrix.h>
#include <foundation/Vector3.h>

struct EclipseShadowBuffers;
struct RenderContext;

// Draws the shadow of the occulter on the receiver in the receiver's model frame (a unit sphere,
// set up by the caller), turned by 180 degrees about z; each point P enters as
// rotation x ((P - receiver centre) / R), `rotation` being the receiver's scene-to-body matrix.
// Positions and radii in one unit (parsecs). drawRegion darkens the patch by the hidden fraction of
// the Sun: each colour of the receiver times 1 - coverage (1 - umbraLight), down to umbraLight in
// the umbra (the Earth's air bends a dim red light into its umbra); with a black umbraLight, black
// at an opacity of the coverage, blended as the caller has set it. drawOutlines adds the umbra and
// penumbra outlines in orange and the shadow's centre as a red point (5 pixels while the
// large-points option is on). Nothing is drawn when the context's eye (plus the screen offset) lies
// within R of the receiver centre, when the receiver's angular radius is below smallestAngle
// (radians) or when there is no shadow.
// Restores every state it changes. The samples, their triangles and the outlines are made in
// `buffers` (BodyLayerBuffers.h).
void drawEclipseShadow(const RenderContext& ctx, EclipseShadowBuffers& buffers,
    const Vector3d& receiverCentre, double R, const Vector3d& pole, double flattening,
    const Vector3d& occulterCentre, double occulterRadius, const Vector3d& sunCentre, double sunRadius,
    const Matrix3d& rotation, double smallestAngle, int rings, int pointsPerRing, bool drawRegion,
    bool drawOutlines, const Vector3f& umbraLight);
