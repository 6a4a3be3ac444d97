#pragma once
// Eclipse shadows: the shadow one body (the occulter) casts on another (the receiver), from the
// Sun's and the occulter's spheres. The two tangent cones give the umbra and the penumbra; samples
// on the receiver where the Sun is partly hidden carry the hidden fraction of the Sun's disc and are
// triangulated (foundation/Delaunay.h) into the darkened patch; rays along the cones' surfaces give
// the outlines. drawEclipseShadow (EclipseShadowDraw.h) draws them.
//
// Positions and radii of one call share one unit (the scene's parsecs in the program). The
// receiver may be a spheroid: flattening f about a unit pole axis, polar radius (1 - f) R.
// Pure computation: the caller owns the lists and the triangulator that shadowRegion fills.

#include <foundation/Delaunay.h>
#include <foundation/Vector3.h>

#include <optional>
#include <vector>

// The fraction of a unit disc hidden by a disc of radius a whose centre lies b away (b >= 0): 0 when
// they do not overlap, 1 when the unit disc lies inside (a >= 1), a^2 when the small disc lies
// inside (a < 1), the lens area over pi between.
double sunCoverage(double a, double b);

struct ShadowCone {
    bool valid = false;
    // The umbra converges to an apex behind the occulter (the occulter is smaller than the Sun);
    // without it the umbra fields are those of a cylinder and no umbra outline is drawn.
    bool umbra = false;
    Vector3d axis; // unit, from the Sun towards the occulter
    Vector3d e1, e2; // e1 = perpendicularUnit(axis), e2 = axis x e1
    Vector3d umbraApex;
    Vector3d penumbraApex;
    double sinUmbra = 0, cosUmbra = 1;
    double sinPenumbra = 0, cosPenumbra = 1;
};

// The cones of the occulter's shadow; invalid when the occulter is not nearer to the Sun than the
// receiver, when it touches the Sun's sphere, or when the receiver lies wholly outside the penumbra.
ShadowCone shadowCone(const Vector3d& receiverCentre, double receiverRadius, const Vector3d& occulterCentre,
    double occulterRadius, const Vector3d& sunCentre, double sunRadius);

// The spheroid of the receiver.
struct Spheroid {
    Vector3d centre;
    double radius = 0; // equatorial
    Vector3d pole; // unit
    double flattening = 0;
};

// The ray origin + t dir (t any sign) against the spheroid: the near (smaller) or far root of t, or
// none when the ray misses.
std::optional<double> spheroidHit(
    const Spheroid& body, const Vector3d& origin, const Vector3d& dir, bool farRoot);

struct ShadowSample {
    Vector3d position; // on the receiver
    float coverage = 0; // hidden fraction of the Sun's disc, 0..1
};

// The hidden fraction of the Sun's disc seen from a point; 0 where a direction is undefined (the point
// at either centre) or the Sun has no radius.
double sunCoverageAt(const Vector3d& point, const Vector3d& occulterCentre, double occulterRadius,
    const Vector3d& sunCentre, double sunRadius);

// The light left on the disc of a sphere (the receiver) seen from `eye`: the mean over the disc,
// evenly in its seen area, of the share of the Sun's disc the occulter leaves in view from each point
// (1 - sunCoverageAt), some 200 points. 1 while the receiver lies outside the penumbra, 0 wholly in
// the umbra.
double sunlitShareOfDisc(const Vector3d& eye, const Vector3d& receiverCentre, double receiverRadius,
    const Vector3d& occulterCentre, double occulterRadius, const Vector3d& sunCentre, double sunRadius);

// The samples of the receiver where the Sun is partly or wholly hidden (rings x pointsPerRing along
// the penumbra cone, concentrated near its axis, and up to 1,141 on the sunlit cap), triangulated
// in the plane seen from the penumbra's apex by `triangulator`. Returns the number of triangles,
// which are then in triangulator.triangles() as indices into `samples`; 0 when there is no shadow or
// fewer than 3 samples.
int shadowRegion(const Spheroid& receiver, const Vector3d& occulterCentre, double occulterRadius,
    const Vector3d& sunCentre, double sunRadius, int rings, int pointsPerRing,
    std::vector<ShadowSample>& samples, Triangulator& triangulator);

// The outlines on the receiver: the umbra's edge (50 n rays, n = 1 when the receiver is larger
// than the occulter, else the integer part of their radius ratio), connected unless the umbra's
// apex lies more than R before the receiver centre along the axis (then every other piece, the
// dashes of an annular eclipse), the penumbra's edge (100 n rays) and the shadow's centre. Rays that
// miss the receiver add no point.
struct ShadowOutlines {
    std::vector<Vector3d> umbra;
    bool umbraConnected = true;
    std::vector<Vector3d> penumbra;
    std::optional<Vector3d> centre;
};
void shadowOutlines(
    const ShadowCone& cone, const Spheroid& receiver, double occulterRadius, ShadowOutlines& out);

// The first point where the ray from `origin`, directed away from `awayFrom`, meets the sphere; the
// zero vector when it misses.
Vector3d shadowAxisHit(
    const Vector3d& sphereCentre, double radius, const Vector3d& origin, const Vector3d& awayFrom);
