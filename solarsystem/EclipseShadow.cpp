/*
 * Works out eclipse geometry: how much of the Sun's disc an occulting sphere hides from a point,
 * the umbra and penumbra cones it casts, and where those cones meet a receiving spheroid.
 * shadowCone builds the cone, with an axis frame that shadowRegion, shadowOutlines and
 * sunlitShareOfDisc reuse. sunCoverageAt turns a point's view into the disc-overlap formula of
 * sunCoverage, in units of the Sun's apparent radius. A spheroid is stretched along its pole into
 * a sphere, so ray tests become sphere tests. shadowRegion clears and refills the caller's sample
 * and triangulator buffers, returning 0 when it has no region.
 */
#include <solarsystem/EclipseShadow.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Dividing a lens area by pi gives a share of the Sun's disc, whose radius is 1 in sunCoverage's
// units.
constexpr double kInversePi = 0.3183098861837907;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The polar component of d stretched by 1 / (1 - f): the spheroid becomes a sphere of radius R.
Vector3d toSphereFrame(const Vector3d& d, const Spheroid& body)
{
    // With flattening 0.25, k is 1/3: a polar component of 0.75 R grows to R.
    const double k = 1.0 / (1.0 - body.flattening) - 1.0;
    return d + body.pole * (d.dot(body.pole) * k);
}

// Clamped at zero, so a cosine that rounding pushes just past 1 gives 0 instead of NaN.
double sine(double cosine)
{
    return std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
}

} // namespace

// a is the occulter's apparent radius and b the centres' separation, both in Sun radii; the result
// is the covered share of the Sun's disc.
double sunCoverage(double a, double b)
{
    if (b >= a + 1.0)
        return 0.0;
    // One disc lies inside the other: the Sun is hidden whole when a >= 1, else a * a of it (a =
    // 0.5, b = 0.2 gives 0.25).
    if (b <= std::fabs(1.0 - a))
        return a >= 1.0 ? 1.0 : a * a;
    // f and x are the common chord's distances from the occulter's and the Sun's centres; the lens
    // is the sum of the two circular segments, and atan2 gives the larger segment when a centre
    // lies past the chord.
    const double f = (a * a + b * b - 1.0) / (2.0 * b);
    const double y = std::sqrt(std::max(0.0, a * a - f * f));
    const double x = (b * b - a * a + 1.0) / (2.0 * b);
    const double y2 = std::sqrt(std::max(0.0, 1.0 - x * x));
    const double lens = (a * a * std::atan2(y, f) - f * y + std::atan2(y2, x) - x * y2) * kInversePi;
    return std::clamp(lens, 0.0, 1.0);
}

ShadowCone shadowCone(const Vector3d& receiverCentre, double R, const Vector3d& occulterCentre, double q,
    const Vector3d& sunCentre, double r)
{
    ShadowCone cone;
    const Vector3d toOcculter = occulterCentre - sunCentre;
    const double A2 = toOcculter.lengthSquared();
    // An occulter no nearer the Sun than the receiver casts nothing on it: the cone stays invalid.
    if (A2 >= (receiverCentre - sunCentre).lengthSquared())
        return cone;
    const double A = std::sqrt(A2);
    if (!(q + r < A) || !(q > 0.0) || !(r > 0.0))
        return cone; // the occulter touches the Sun: no cone
    const Vector3d s = toOcculter / A;
    cone.axis = s;
    if (q < r) {
        // Similar triangles, q / C = r / (A + C): with r = 10, q = 1, A = 90, the apex lies C = 10
        // beyond the occulter and sinUmbra is 0.1.
        const double C = A * q / (r - q);
        cone.umbra = true;
        cone.umbraApex = occulterCentre + s * C;
        cone.sinUmbra = q / C;
        cone.cosUmbra = sine(cone.sinUmbra);
    } else {
        // At least as large as the Sun: the umbra does not close.
        cone.umbraApex = occulterCentre;
    }
    // The penumbra apex is where the inner tangents cross, D = A r / (q + r): with the numbers
    // above, D is about 81.8 and sinPenumbra about 0.122.
    const double D = A / (q / r + 1.0);
    cone.penumbraApex = sunCentre + s * D;
    cone.sinPenumbra = q / (A - D);
    cone.cosPenumbra = sine(cone.sinPenumbra);
    const Vector3d w = receiverCentre - cone.penumbraApex;
    const double v = w.dot(s);
    const double rho = std::sqrt(std::max(0.0, w.lengthSquared() - v * v));
    // rho cos - v sin is the receiver centre's distance outside the penumbra's surface; beyond R
    // the receiver lies wholly outside it.
    if (rho * cone.cosPenumbra - cone.sinPenumbra * v > R)
        return cone;
    cone.valid = true;
    cone.e1 = perpendicularUnit(s);
    cone.e2 = s.cross(cone.e1);
    return cone;
}

// Returns the ray parameter in units of dir, the same in both frames since the stretch is linear;
// it may be negative, and a miss or zero dir gives nullopt.
std::optional<double> spheroidHit(
    const Spheroid& body, const Vector3d& origin, const Vector3d& dir, bool farRoot)
{
    const Vector3d o = toSphereFrame(origin - body.centre, body);
    const Vector3d d = toSphereFrame(dir, body);
    const double a = d.lengthSquared();
    const double b = o.dot(d);
    const double disc = b * b - a * (o.lengthSquared() - body.radius * body.radius);
    if (disc < 0.0 || !(a > 0.0))
        return std::nullopt;
    return (farRoot ? -b + std::sqrt(disc) : -b - std::sqrt(disc)) / a;
}

double sunCoverageAt(
    const Vector3d& P, const Vector3d& occulterCentre, double q, const Vector3d& sunCentre, double r)
{
    const Vector3d toSun = sunCentre - P, toOcculter = occulterCentre - P;
    const double sunDistance = toSun.length(), occulterDistance = toOcculter.length();
    if (!(sunDistance > 0.0) || !(occulterDistance > 0.0) || !(r > 0.0))
        return 0.0;
    // Clamped so a point inside either body sees it as a 90 degree radius.
    const double as = std::asin(std::min(1.0, r / sunDistance));
    const double ao = std::asin(std::min(1.0, q / occulterDistance));
    const double separation
        = std::acos(std::clamp(toSun.dot(toOcculter) / (sunDistance * occulterDistance), -1.0, 1.0));
    return sunCoverage(ao / as, separation / as);
}

double sunlitShareOfDisc(const Vector3d& eye, const Vector3d& centre, double R,
    const Vector3d& occulterCentre, double q, const Vector3d& sunCentre, double r)
{
    if (!shadowCone(centre, R, occulterCentre, q, sunCentre, r).valid)
        return 1.0;
    // The hemisphere facing the eye, by its orthographic disc: ring k of kRings, equally wide,
    // holds 3 (2k + 1) points, so that every point stands for the same area of the disc.
    constexpr int kRings = 8;
    const Vector3d toCentre = centre - eye;
    const double distance = toCentre.length();
    // An eye at the centre falls back to the Sun-to-occulter direction.
    const Vector3d view = distance > 0.0 ? toCentre / distance : (occulterCentre - sunCentre).normalized();
    const Vector3d e1 = perpendicularUnit(view);
    const Vector3d e2 = view.cross(e1);
    double sum = 0.0;
    int points = 0;
    for (int k = 0; k < kRings; ++k) {
        const double radius = (k + 0.5) / kRings;
        const double depth = std::sqrt(1.0 - radius * radius);
        const int count = 3 * (2 * k + 1);
        for (int m = 0; m < count; ++m) {
            // Odd rings are turned by half a step to stagger them against their neighbours.
            const double angle = kTwoPi * (m + 0.5 * (k % 2)) / count;
            // Points lie on a sphere of radius R on the half nearer the eye; flattening is not
            // applied.
            const Vector3d P = centre
                + (e1 * (radius * std::cos(angle)) + e2 * (radius * std::sin(angle)) - view * depth) * R;
            sum += 1.0 - sunCoverageAt(P, occulterCentre, q, sunCentre, r);
            ++points;
        }
    }
    return sum / points;
}

int shadowRegion(const Spheroid& receiver, const Vector3d& occulterCentre, double q,
    const Vector3d& sunCentre, double r, int rings, int perRing, std::vector<ShadowSample>& samples,
    Triangulator& triangulator)
{
    triangulator.clear();
    samples.clear();
    const ShadowCone cone = shadowCone(receiver.centre, receiver.radius, occulterCentre, q, sunCentre, r);
    if (!cone.valid || rings < 2 || perRing < 1)
        return 0;
    const Vector3d& s = cone.axis;
    // Only points with some of the Sun hidden are kept, placed in the cone's plane at unit depth
    // along its axis.
    auto keep = [&](const Vector3d& P, float x, float y) {
        const double coverage = sunCoverageAt(P, occulterCentre, q, sunCentre, r);
        if (coverage > 0.0) {
            samples.push_back({ P, float(coverage) });
            triangulator.add(x, y);
        }
    };

    // Rings across the penumbra cone, squared spacing towards its edge.
    const double tanPenumbra = cone.sinPenumbra / cone.cosPenumbra;
    for (int j = 0; j < rings; ++j) {
        // Squared spacing: with 5 rings, t is 0, 1/16, 1/4, 9/16 and 1 times the tangent, so rings
        // crowd near the axis.
        const double f = double(j) / (rings - 1);
        const double t = f * f * tanPenumbra;
        // Ring 0 is the axis itself: one point.
        for (int k = 0; k < (j == 0 ? 1 : perRing); ++k) {
            const double phi = kTwoPi * k / perRing + 0.00001;
            const Vector3d dir = (s + (cone.e1 * std::cos(phi) + cone.e2 * std::sin(phi)) * t).normalized();
            const auto hit = spheroidHit(receiver, cone.penumbraApex, dir, false);
            if (hit)
                keep(cone.penumbraApex + dir * *hit, float(t * std::cos(phi)), float(t * std::sin(phi)));
        }
    }

    // The sunlit cap, for the edges of a shadow larger than the cone's sampling reaches.
    const Vector3d toSun = sunCentre - receiver.centre;
    const Vector3d a = toSun.normalized();
    const Vector3d b1 = perpendicularUnit(a);
    const Vector3d b2 = a.cross(b1);
    // T is the angular radius, seen from the centre, of the cap that can see the Sun.
    const double T = std::acos(std::min(1.0, receiver.radius / toSun.length()));
    for (int i = 0; i < 20; ++i) {
        const double polar = i * 0.05263158 * T;
        for (int m = 0; m < (i == 0 ? 1 : 60); ++m) {
            const double az = m * 0.10471975511965977 + 0.00001;
            const Vector3d offset = (b1 * (std::sin(polar) * std::cos(az))
                                        + b2 * (std::sin(polar) * std::sin(az)) + a * std::cos(polar))
                * receiver.radius;
            // Squashes the sphere's point onto the spheroid by shrinking its polar component by
            // the flattening.
            const Vector3d P = receiver.centre + offset
                - receiver.pole * (offset.dot(receiver.pole) * receiver.flattening);
            const Vector3d w = P - cone.penumbraApex;
            const double depth = w.dot(s);
            keep(P, float(w.dot(cone.e1) / depth), float(w.dot(cone.e2) / depth));
        }
    }
    if (samples.size() < 3)
        return 0;
    return triangulator.triangulate();
}

void shadowOutlines(const ShadowCone& cone, const Spheroid& receiver, double q, ShadowOutlines& out)
{
    out.umbra.clear();
    out.penumbra.clear();
    out.centre.reset();
    out.umbraConnected = true;
    if (!cone.valid)
        return;
    const Vector3d& s = cone.axis;
    // An occulter of radius 3 R gives n = 3: 150 umbra and 300 penumbra segments.
    const int n = receiver.radius > q ? 1 : std::max(1, int(q / receiver.radius));
    auto ring = [&](std::vector<Vector3d>& points, const Vector3d& apex, const Vector3d& axis, double tangent,
                    int segments, bool farRoot) {
        // segments + 1 points close the ring; rays that miss the receiver drop out, leaving it
        // open.
        for (int i = 0; i <= segments; ++i) {
            const double angle = 2.0 * i * 3.14159 / segments;
            const Vector3d dir
                = (axis + (cone.e1 * std::cos(angle) + cone.e2 * std::sin(angle)) * tangent).normalized();
            if (const auto t = spheroidHit(receiver, apex, dir, farRoot))
                points.push_back(apex + dir * *t);
        }
    };
    if (cone.umbra) {
        // From the apex back toward the occulter, the far root is the receiver's Sun-facing side.
        ring(out.umbra, cone.umbraApex, -s, cone.sinUmbra / cone.cosUmbra, 50 * n, true);
        // False when the umbra's apex stops short of the plane R from the receiver's centre on the
        // Sun's side.
        out.umbraConnected = (cone.umbraApex - receiver.centre).dot(s) > -receiver.radius;
    }
    ring(out.penumbra, cone.penumbraApex, s, cone.sinPenumbra / cone.cosPenumbra, 100 * n, false);
    if (const auto t = spheroidHit(receiver, cone.penumbraApex, s, false))
        out.centre = cone.penumbraApex + s * *t;
}

// Casts from origin directly away from awayFrom; returns the first hit not behind origin (the far
// one when origin is inside), or a zero vector when there is none.
Vector3d shadowAxisHit(
    const Vector3d& sphereCentre, double radius, const Vector3d& origin, const Vector3d& awayFrom)
{
    const Vector3d dir = (origin - awayFrom).normalized();
    const Vector3d o = origin - sphereCentre;
    const double b = o.dot(dir);
    const double disc = b * b - (o.lengthSquared() - radius * radius);
    if (disc < 0.0)
        return {};
    const double near = -b - std::sqrt(disc), far = -b + std::sqrt(disc);
    if (far < 0.0)
        return {};
    return origin + dir * (near >= 0.0 ? near : far);
}
