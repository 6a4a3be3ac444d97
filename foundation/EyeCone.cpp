/*
 * Builds cones of eye directions and turns one into pixel spans for bands of rows. around
 * normalises the axis and stores the cosine of the half angle. ofSphere takes the half angle from
 * the sphere's angular radius. coveredSpans projects 128 rim directions to window coordinates. It
 * then intersects, for each band, the polygon's crossings at the first and last row centres.
 */
#include <foundation/EyeCone.h>

#include <algorithm>
#include <cmath>
#include <limits>

EyeCone EyeCone::around(const Vector3d& axis, double halfAngle)
{
    const double length = axis.length();
    // The negated tests also fail for NaN. A half angle of pi or more, or a zero axis, gives the
    // empty default cone (cosine 2).
    if (!(length > 0.0) || !(halfAngle >= 0.0) || !(halfAngle < M_PI))
        return {};
    return { axis * (1.0 / length), std::cos(halfAngle) };
}

EyeCone EyeCone::ofSphere(const Vector3d& centre, double radius)
{
    const double distance = centre.length();
    // Radius 1 at distance 2 gives asin(0.5), a 30-degree half angle. With the eye in or on the
    // sphere, the cone is empty.
    if (!(radius > 0.0) || !(distance > radius))
        return {};
    return around(centre, std::asin(radius / distance));
}

namespace {

constexpr int kRimPoints = 128;

// Where the horizontal line at y crosses the convex polygon: [left, right]; false when it misses.
bool crossing(
    const std::vector<double>& xs, const std::vector<double>& ys, double y, double& left, double& right)
{
    left = std::numeric_limits<double>::infinity();
    // Starting at +inf and -inf makes a line that meets no edge return false.
    right = -left;
    const std::size_t n = xs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double ya = ys[i], yb = ys[j];
        // Skips edges wholly above or below the line, and horizontal edges, which would divide by
        // zero. A vertex on the line is counted from both edges, which does not change the min or
        // max.
        if ((y < ya && y < yb) || (y > ya && y > yb) || ya == yb)
            continue;
        const double x = xs[i] + (xs[j] - xs[i]) * (y - ya) / (yb - ya);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return left <= right;
}

} // namespace

std::vector<CoveredSpan> coveredSpans(
    const EyeCone& cone, const double projection[16], const int viewport[4], int bandRows)
{
    std::vector<CoveredSpan> spans;
    if (cone.empty() || viewport[2] <= 0 || viewport[3] <= 0 || bandRows <= 0)
        return spans;
    // The rim's directions, each well in front of the eye plane.
    const Vector3d a = cone.axis;
    // The helper axis is chosen away from a so the cross product cannot vanish; a, u and v are
    // then orthonormal.
    const Vector3d u
        = a.cross(std::fabs(a.x) < 0.9 ? Vector3d(1.0, 0.0, 0.0) : Vector3d(0.0, 1.0, 0.0)).normalized();
    const Vector3d v = a.cross(u);
    const double c = cone.cosHalfAngle;
    // s is the sine of the half angle; the max guards against rounding just above 1.
    const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
    std::vector<double> xs(kRimPoints), ys(kRimPoints);
    const double* p = projection;
    for (int i = 0; i < kRimPoints; ++i) {
        const double phi = 2.0 * M_PI * i / kRimPoints;
        const Vector3d d = a * c + (u * std::cos(phi) + v * std::sin(phi)) * s;
        // A rim point not clearly in front of the eye gives no spans at all, not a partial result.
        if (!(d.z < -1e-3))
            return spans;
        // Column-major, so p[3], p[7], p[11] and p[15] form the fourth row, which gives clip w.
        const double w = p[3] * d.x + p[7] * d.y + p[11] * d.z + p[15];
        if (!(w > 0.0))
            return spans;
        const double x = (p[0] * d.x + p[4] * d.y + p[8] * d.z + p[12]) / w;
        const double y = (p[1] * d.x + p[5] * d.y + p[9] * d.z + p[13]) / w;
        // Normalised device coordinates to window: -1 maps to viewport[0] and +1 to viewport[0] +
        // viewport[2].
        xs[std::size_t(i)] = viewport[0] + (x + 1.0) * 0.5 * viewport[2];
        ys[std::size_t(i)] = viewport[1] + (y + 1.0) * 0.5 * viewport[3];
        if (!std::isfinite(xs[std::size_t(i)]) || !std::isfinite(ys[std::size_t(i)]))
            return spans;
    }
    const int top = viewport[1] + viewport[3];
    // With viewport y 0, height 10 and bandRows 4, the bands are [0,4), [4,8) and [8,10).
    for (int y0 = viewport[1]; y0 < top; y0 += bandRows) {
        CoveredSpan span;
        span.y0 = y0;
        span.y1 = std::min(y0 + bandRows, top);
        // The polygon's left edge is convex in y and its right edge concave: over the band the
        // span common to every row lies between the first and the last row's.
        double l0 = 0.0, r0 = 0.0, l1 = 0.0, r1 = 0.0;
        // Uses the first and last rows' centres, y0 + 0.5 and y1 - 0.5.
        if (crossing(xs, ys, span.y0 + 0.5, l0, r0) && crossing(xs, ys, span.y1 - 0.5, l1, r1)) {
            // The columns whose centres x + 0.5 lie in [left, right].
            const double left = std::max(l0, l1), right = std::min(r0, r1);
            // For left 10.2 and right 20.7: first = ceil(9.7) = 10 and last = floor(20.2) + 1 =
            // 21, so the centres are 10.5 to 20.5, clamped to the viewport.
            const double first = std::max(std::ceil(left - 0.5), double(viewport[0]));
            const double last = std::min(std::floor(right - 0.5) + 1.0, double(viewport[0] + viewport[2]));
            if (first < last) {
                span.x0 = int(first);
                span.x1 = int(last);
            }
        }
        // Every band is pushed, including those with no span, which keep x0 == x1 == 0.
        spans.push_back(span);
    }
    return spans;
}
