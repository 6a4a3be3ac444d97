#include <foundation/Kepler.h>

#include <foundation/Matrix.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kMaxIterations = 100;
constexpr double kTolerance = 1e-8;

bool finite(const Vector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3d finiteOrZero(const Vector3d& v)
{
    return finite(v) ? v : Vector3d();
}

// Newton's method on an increasing function f with derivative df, kept inside the bracket
// [lo, hi] that holds the root: a step that would leave it is replaced by bisection. Stops when
// a Newton correction is below the tolerance (keeping the value before that correction, as the
// plain iteration does) or the bracket is narrower than it. Returns NaN without convergence.
template <typename F, typename DF> double safeguardedNewton(F f, DF df, double x, double lo, double hi)
{
    for (int i = 0; i < kMaxIterations; ++i) {
        const double fx = f(x);
        if (fx < 0)
            lo = x;
        else if (fx > 0)
            hi = x;
        else
            return x;
        const double delta = fx / df(x);
        if (std::abs(delta) < kTolerance)
            return x;
        double next = x - delta;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (hi - lo < kTolerance)
            return next;
        x = next;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

Vector3d keplerPlanePosition(double a, double e, double E)
{
    return { a * (std::cos(E) - e), a * std::sqrt(1.0 - e * e) * std::sin(E), 0.0 };
}

Vector3d keplerElliptic(double a, double e, double M)
{
    if (!std::isfinite(M) || !std::isfinite(e))
        return {};
    // One turn around zero: the solver then starts close to the root whatever the epoch.
    M = std::remainder(M, 2.0 * std::numbers::pi);
    // E - M = e sin E, so the root lies within |e| of M (a negative e from a broken element
    // list still has a solution; a reversed bracket would stop the solver at once).
    const double width = std::abs(e) + kTolerance;
    const double E = safeguardedNewton([&](double x) { return x - e * std::sin(x) - M; },
        [&](double x) { return 1.0 - e * std::cos(x); }, M, M - width, M + width);
    if (std::isnan(E))
        return {};
    return finiteOrZero(keplerPlanePosition(a, e, E));
}

Vector3d keplerHyperbolic(double a, double e, double M)
{
    if (!std::isfinite(M) || !std::isfinite(e))
        return {};
    // e sinh H - H = M. Since sinh H >= H for H >= 0, the root lies between asinh(M / e) and
    // asinh(M / (e - 1)) (mirrored for negative M); the first bound is the starting point.
    const double h0 = std::asinh(M / e);
    const double far = std::asinh(M / (e - 1.0));
    const double lo = std::min(h0, far) - kTolerance, hi = std::max(h0, far) + kTolerance;
    const double H = safeguardedNewton([&](double x) { return e * std::sinh(x) - x - M; },
        [&](double x) { return e * std::cosh(x) - 1.0; }, h0, lo, hi);
    if (std::isnan(H))
        return {};
    return finiteOrZero({ a * (e - std::cosh(H)), a * std::sqrt(e * e - 1.0) * std::sinh(H), 0.0 });
}

Vector3d keplerParabolic(double q, double M)
{
    if (!std::isfinite(M))
        return {};
    // Barker's equation through an auxiliary angle: beta = atan(2 / (3 M)), s = cbrt(tan(beta/2)),
    // w = (1 - s^2) / s = tan(nu / 2). For M = 0, beta = pi/2 with the sign of the zero.
    const double beta = std::atan(2.0 / (3.0 * M));
    const double half = 0.5 * beta;
    if (std::isnan(half) || std::abs(half) > 0.25 * std::numbers::pi)
        return {};
    const double s = std::cbrt(std::tan(half));
    const double w = (1.0 - s * s) / s;
    // With w = tan(nu/2): r = q (1 + w^2), x = r cos nu = q (1 - w^2), y = r sin nu = 2 q w. This
    // is 2q cos nu / (1 + cos nu) and 2q sin nu / (1 + cos nu) without the cancellation of
    // 1 + cos nu far from perihelion.
    return finiteOrZero({ q * (1.0 - w * w), 2.0 * q * w, 0.0 });
}

Vector3d keplerPosition(double aOrQ, double e, double M0, double n, JD t0, JD t)
{
    const double M = (M0 + n * (t - t0)) * kDegreesToRadians;
    if (std::isnan(e))
        return {};
    if (e < 1.0)
        return keplerElliptic(aOrQ, e, M);
    if (e > 1.0)
        return keplerHyperbolic(aOrQ, e, M);
    return keplerParabolic(aOrQ, M);
}
