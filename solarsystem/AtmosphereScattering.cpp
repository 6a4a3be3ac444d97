/*
 * Computes Rayleigh-scattered sunlight along view rays and keeps the one multiple-scattering table
 * in a function-local static. readAtmosphereTable checks the whole file before it writes the
 * table. Both it and releaseAtmosphereTable bump a generation counter, so cached results can tell
 * that the table changed. singleScatteredRadiance clips the ray to the top sphere, the ground and
 * the planet's shadow, then passes one or two segments to integrateInScattering, which uses
 * densitySum for the optical depth towards the Sun. multipleScatteredRadiance instead walks the
 * table's radius shells along the ray and interpolates the stored source function by solar zenith
 * angle.
 */
#include <solarsystem/AtmosphereScattering.h>

#include <foundation/FalloffProfile.h>
#include <foundation/LittleEndianReader.h>
#include <foundation/SystemInfo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <system_error>

namespace {

// Largest accepted count of radii or of angles; it is checked before the size test, so n x m x 12
// is formed from bounded values.
constexpr int kMaxTableCount = 4096;
// 64 << 20 bytes, that is 64 MiB, the cap handed to readWholeFile.
constexpr std::size_t kMaxTableFileBytes = 64u << 20;
// 3 / (16 pi): the Rayleigh phase function's normalisation.
constexpr double kPhaseFactor = 0.059683103651667763;

AtmosphereTable& table()
{
    // Built on first use; only readAtmosphereTable and releaseAtmosphereTable write it.
    static AtmosphereTable t;
    return t;
}

bool processorHasSse()
{
    // Evaluated once; densitySum takes its lane path only when this holds and __SSE2__ was defined
    // at compile time.
    static const bool sse = (simdFeatures() & 0xff) != 0;
    return sse;
}

bool tableFault(const std::string& path, const char* why)
{
    // The table was already released on entry to readAtmosphereTable, so after this message it
    // stays unloaded; returning false lets callers write return tableFault(...).
    std::fprintf(stderr, "%s: %s; multiple scattering adds nothing\n", path.c_str(), why);
    return false;
}

} // namespace

const std::array<double, 3>& rayleighCrossSections()
{
    // Computed once on first call, in long double. The wavelengths are float literals, so their
    // float-rounded values are squared; for red, l2 = 4.9e-13 and l2 * l2 = 2.401e-25.
    static const std::array<double, 3> sigma = [] {
        constexpr long double K = 4.674945719101154e-56L;
        const float lambda[3] = { 700e-9f, 546.1e-9f, 435.8e-9f };
        std::array<double, 3> s {};
        for (int c = 0; c < 3; ++c) {
            const long double l2 = (long double)lambda[c] * (long double)lambda[c];
            s[c] = double(K / (l2 * l2));
        }
        return s;
    }();
    return sigma;
}

const AtmosphereTable& atmosphereTable()
{
    return table();
}

namespace {
std::atomic<unsigned> g_tableGeneration { 0 };
}

bool readAtmosphereTable(const std::string& path)
{
    // Releasing first means every failure below leaves the table unloaded with the generation
    // bumped.
    releaseAtmosphereTable();
    std::error_code missing;
    // A file that is absent, or whose existence cannot be checked, returns false without a
    // message; the error_code overload does not throw.
    if (!std::filesystem::exists(path, missing))
        return false;
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes, kMaxTableFileBytes))
        return tableFault(path, "cannot be read or is too large");
    LittleEndianReader in(bytes.data(), bytes.size());
    int32_t n = 0, m = 0;
    double rMin = 0, rMax = 0, H = 0, N0 = 0, thetaMax = 0;
    if (!in.readInt32(n) || !in.readInt32(m) || !in.readDouble(rMin) || !in.readDouble(rMax)
        || !in.readDouble(H) || !in.readDouble(N0) || !in.readDouble(thetaMax))
        return tableFault(path, "the header is cut short");
    // The counts are checked before the size, so the product below is formed only from values in
    // 2..4096.
    if (n < 2 || m < 2 || n > kMaxTableCount || m > kMaxTableCount)
        return tableFault(path, "the counts of radii and angles are not within 2..4096");
    // The header takes 48 bytes (two int32 and five doubles), and each triple takes 12 bytes; n =
    // 2, m = 3 must leave exactly 72 bytes.
    if (in.remaining() != std::size_t(n) * std::size_t(m) * 12)
        return tableFault(path, "its size does not match its counts");
    // The negated comparisons also reject NaN.
    if (!std::isfinite(rMin) || !std::isfinite(rMax) || !(rMin > 0.0) || !(rMax > rMin))
        return tableFault(path, "its radii are not 0 < rMin < rMax");
    if (!std::isfinite(H) || !std::isfinite(N0) || !std::isfinite(thetaMax) || !(H > 0.0) || !(N0 > 0.0)
        || !(thetaMax > 0.0))
        return tableFault(path, "its scale height, density or angle range is not positive");
    // The values go into a local vector; the global table is written only after every check has
    // passed, so a bad file never leaves it half filled.
    std::vector<float> J(std::size_t(n) * std::size_t(m) * 3);
    for (float& v : J)
        if (!in.readFloat(v) || !std::isfinite(v))
            return tableFault(path, "it holds a value that is not finite");

    AtmosphereTable& t = table();
    t.n = n;
    t.m = m;
    t.rMin = rMin;
    t.rMax = rMax;
    t.H = H;
    t.N0 = N0;
    t.thetaMax = thetaMax;
    t.r.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        t.r[std::size_t(i)] = rMin + (rMax - rMin) * i / (n - 1);
    t.J = std::move(J);
    t.loaded = true;
    // Bumped after the contents are complete, so any result keyed on the old generation is
    // recomputed.
    ++g_tableGeneration;
    return true;
}

void releaseAtmosphereTable()
{
    AtmosphereTable& t = table();
    // Assigning a default table clears loaded and the counts and replaces both vectors with empty
    // ones.
    t = AtmosphereTable();
    ++g_tableGeneration;
}

unsigned atmosphereTableGeneration()
{
    return g_tableGeneration.load();
}

Rgb atmosphereSourceAt(int i, int j)
{
    const AtmosphereTable& t = table();
    if (!t.loaded || i < 0 || j < 0 || i >= t.n || j >= t.m)
        return { 0, 0, 0 };
    // The layout is radius-major: (i, j) starts at (i m + j) x 3, so m = 4, i = 1, j = 2 gives 18.
    const float* p = &t.J[(std::size_t(i) * std::size_t(t.m) + std::size_t(j)) * 3];
    return { p[0], p[1], p[2] };
}

double tableAcos(double c)
{
    // acos(i / 499) for i = 0..498, with the last entry set to 0; lookups truncate and do not
    // interpolate.
    static const std::array<double, 500> acosTable = [] {
        std::array<double, 500> a {};
        for (int i = 0; i < 500; ++i)
            a[std::size_t(i)] = i >= 499 ? 0.0 : std::acos(i / 499.0);
        return a;
    }();
    if (c > 1.0)
        return 0.0;
    if (c < -1.0)
        return std::numbers::pi;
    // acos(-x) = pi - acos(x), so negative cosines reuse the table; c = -0.5 reads index 249.
    if (c < 0.0)
        return std::numbers::pi - acosTable[std::size_t(-c * 499.0)];
    // c = 0.5 gives index int(249.5) = 249; c = 1 gives index 499, which holds 0.
    return acosTable[std::size_t(c * 499.0)];
}

double densitySum(
    const Vector3d& q, const Vector3d& s, double step, int count, double groundOverH, bool allowSimd)
{
    double sum = 0.0;
    int k = 0;
#ifdef __SSE2__
    if (allowSimd && count >= 4 && processorHasSse()) {
        // |Q_k| - g = (|Q_k|^2 - g^2) / (|Q_k| + g), with |Q_k|^2 - g^2 = a + k (b + k c): the
        // difference is formed without cancelling two large single-precision numbers.
        const double g = groundOverH;
        const __m128 a = _mm_set1_ps(float(q.lengthSquared() - g * g));
        const __m128 b = _mm_set1_ps(float(2.0 * step * q.dot(s)));
        const __m128 c = _mm_set1_ps(float(step * step));
        const __m128 g1 = _mm_set1_ps(float(g));
        const __m128 g2 = _mm_set1_ps(float(g * g));
        const __m128 four = _mm_set1_ps(4.0f);
        // _mm_set_ps lists the highest lane first, so lanes 0..3 hold k = 0..3; a, b and c assume
        // s is a unit vector.
        __m128 kk = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f);
        __m128 acc = _mm_setzero_ps();
        for (; k + 4 <= count; k += 4) {
            const __m128 num = _mm_add_ps(a, _mm_mul_ps(kk, _mm_add_ps(b, _mm_mul_ps(kk, c))));
            const __m128 den = _mm_add_ps(_mm_sqrt_ps(_mm_add_ps(num, g2)), g1);
            acc = _mm_add_ps(acc, fastExp4(_mm_div_ps(num, den)));
            kk = _mm_add_ps(kk, four);
        }
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, acc);
        // The lanes are added in double. The scalar loop takes the count % 4 points left over:
        // count 10 runs 8 in lanes and 2 here.
        sum = double(lanes[0]) + double(lanes[1]) + double(lanes[2]) + double(lanes[3]);
    }
#else
    (void)allowSimd;
#endif
    for (; k < count; ++k)
        sum += fastExp((q + s * (k * step)).length() - groundOverH);
    return sum;
}

void integrateInScattering(Rgb& sum, const Vector3d& eye, const Vector3d& dir, const Vector3d& sun, double t0,
    double t1, int n, double H, double Rg, double Rtop, const std::array<double, 3>& beta)
{
    const double invH = 1.0 / H;
    const double top = Rtop * invH, ground = Rg * invH;
    // step spaces the n samples from t0 to t1 inclusive; viewCell is the width each density adds
    // to the view optical depth.
    const double step = (t1 - t0) / (n - 1);
    const double viewCell = (t1 - t0) / n;
    double viewDensity = 0.0;
    double acc[3] = { 0.0, 0.0, 0.0 };
    for (int i = 0; i < n; ++i) {
        // Positions are in scale heights, as densitySum and the ground and top radii expect.
        const Vector3d q = (eye + dir * (t0 + i * step)) * invH;
        // Distance to the top of the atmosphere towards the Sun, in scale heights.
        const double e = q.dot(sun);
        const double disc = top * top + e * e - q.lengthSquared();
        // With e = q.s, the sphere of radius top is reached at K = sqrt(top^2 + e^2 - |q|^2) - e;
        // without a real root it falls back to -e.
        const double K = disc > 0.0 ? std::sqrt(disc) - e : -e;
        const int L = n - i;
        // The Sun path is split into L steps, sampled at L + 1 points, so samples nearer t0 get
        // more points: with n = 14, i = 0 uses 15 and i = 13 uses 2.
        const double sunDensity = densitySum(q, sun, K / L, L + 1, ground, true);
        const double rho = fastExp(q.length() - ground);
        viewDensity += rho;
        // View depth so far plus the Sun path's mean density (sunDensity / (L + 1)) times its
        // length H K in metres.
        const double tau = viewCell * viewDensity + H * K * sunDensity / (L + 1);
        for (int c = 0; c < 3; ++c)
            acc[c] += rho * fastExp(beta[std::size_t(c)] * tau);
    }
    for (int c = 0; c < 3; ++c)
        sum[std::size_t(c)] += beta[std::size_t(c)] * step * acc[c];
}

Rgb singleScatteredRadiance(double R, double Rtop, double N0, double H, double intensity, const Vector3d& p,
    const Vector3d& v, const Vector3d& s, int samples)
{
    Rgb out { 0, 0, 0 };
    if (samples < 2 || !(H > 0.0))
        return out;
    // The ground and the shadow cylinder use a radius just inside R.
    const double Rg = 0.9999 * R;
    // The part of the ray inside the top sphere.
    const double b = p.dot(v);
    // With b = p.v, the ray meets a sphere of radius r at t = -b +- sqrt(r^2 + c0).
    const double c0 = b * b - p.lengthSquared();
    const double disc = Rtop * Rtop + c0;
    if (!(disc > 0.0))
        return out;
    const double far = std::sqrt(disc) - b;
    if (!(far > 0.0))
        return out;
    // The near root is clamped to 0 when the eye is inside the top sphere.
    double t0 = std::max(-b - std::sqrt(disc), 0.0);
    double t1 = far;
    // The ground ends the ray.
    const double groundDisc = Rg * Rg + c0;
    if (groundDisc >= 0.0) {
        const double root = std::sqrt(groundDisc);
        const double g = -b - root;
        // The ground hit g counts only if it lies at or past t0, the ground's far root lies past
        // t0, and g comes before t1.
        if (t0 < root - b && t0 <= g && g < t1)
            t1 = g;
    }
    // The planet's shadow: the cylinder of radius Rg along the Sun direction, on the night side.
    bool second = false;
    double secondStart = 0.0, secondEnd = 0.0;
    const double vs = v.dot(s), ps = p.dot(s);
    const Vector3d vp = v - s * vs, pp = p - s * ps;
    const double A = vp.lengthSquared(), B = pp.dot(vp);
    // p and v are projected onto the plane normal to s; A u^2 + 2 B u + |pp|^2 - Rg^2 = 0 gives
    // the cylinder crossings u1 <= u2.
    const double D = B * B - (pp.lengthSquared() - Rg * Rg) * A;
    if (D > 0.0) {
        const double u1 = (-B - std::sqrt(D)) / A;
        const double u2 = (std::sqrt(D) - B) / A;
        if (t0 < u2) {
            if (t0 < u1) {
                // The entry lies on the night side (its component along s is negative): the ray is
                // cut at u1, and if it leaves the cylinder before t1, the stretch from u2 to t1
                // becomes a second segment.
                if (vs * u1 + ps < 0.0 && u1 < t1) {
                    if (t1 > u2) {
                        second = true;
                        secondStart = u2;
                        secondEnd = t1;
                    }
                    t1 = u1;
                }
            } else if (vs * t0 + ps < 0.0) {
                if (t1 <= u2)
                    return out;
                t0 = u2;
            }
        }
    }
    std::array<double, 3> beta = rayleighCrossSections();
    for (double& x : beta)
        x *= N0;
    Rgb sum { 0, 0, 0 };
    integrateInScattering(sum, p, v, s, t0, t1, samples, H, Rg, Rtop, beta);
    if (second)
        integrateInScattering(sum, p, v, s, secondStart, secondEnd, samples, H, Rg, Rtop, beta);
    // vs is the cosine of the scattering angle: vs = 0 gives kPhaseFactor x intensity, vs = +-1
    // twice that.
    const double phase = (1.0 + vs * vs) * kPhaseFactor * intensity;
    for (int c = 0; c < 3; ++c)
        out[std::size_t(c)] = sum[std::size_t(c)] * phase;
    return out;
}

Rgb singleScatteredRadianceF(float R, float Rtop, float N0, float H, float intensity, const float eye[3],
    const float dir[3], const float sun[3], int samples)
{
    return singleScatteredRadiance(R, Rtop, N0, H, intensity, Vector3d(eye[0], eye[1], eye[2]),
        Vector3d(dir[0], dir[1], dir[2]), Vector3d(sun[0], sun[1], sun[2]), samples);
}

Rgb multipleScatteredRadiance(const Vector3d& p, const Vector3d& v, const Vector3d& s)
{
    Rgb out { 0, 0, 0 };
    const AtmosphereTable& t = table();
    if (!t.loaded)
        return out;
    const int n = t.n, m = t.m;
    const std::vector<double>& r = t.r;
    const double dtheta = t.thetaMax / (m - 1);
    const std::array<double, 3>& sigma = rayleighCrossSections();

    const double radius = p.length();
    // a is the shell at or below the eye: with r = {100, 110, 120} and radius 115, upper_bound
    // points at 120, so a = 1; a radius below r[1] gives 0.
    int a = 0;
    if (radius >= r[std::size_t(n - 1)])
        a = n - 1;
    else if (radius >= r[1])
        a = int(std::upper_bound(r.begin(), r.end(), radius) - r.begin()) - 1;
    const double G = p.dot(v);
    // With G = p.v, the sphere of radius r is crossed at distances -G +- sqrt(Hd + r^2).
    const double Hd = G * G - p.lengthSquared();
    double e = 0.0;
    if (a == n - 1) {
        const double top = r[std::size_t(n - 1)];
        // From above the table's top: nothing unless the ray comes down into it.
        if (top * top + Hd < 0.0 || G >= 0.0)
            return out;
        // e starts at the entry into the top sphere and the walk starts one shell lower; the ray
        // comes down, so the inward loop below runs.
        e = -G - std::sqrt(top * top + Hd);
        a = n - 2;
    }

    double acc[3] = { 0.0, 0.0, 0.0 };
    auto crossing = [&](int i, double distance) {
        const double delta = distance - e;
        e = distance;
        // delta is the distance since the previous crossing; w is half of it times the density at
        // shell i.
        const double w = 0.5 * delta * fastExp((r[std::size_t(i)] - t.rMin) / t.H);
        double tau[3];
        for (int c = 0; c < 3; ++c) {
            const double k = sigma[std::size_t(c)] * t.N0 * w;
            // tau adds half of this segment's depth to the depth gathered before it, while acc
            // takes the whole segment.
            tau[c] = acc[c] + k;
            acc[c] += 2.0 * k;
        }
        const Vector3d point = p + v * distance;
        // The point lies on shell i, so point.s / r_i is the cosine of its solar zenith angle.
        const double psi = tableAcos(point.dot(s) / r[std::size_t(i)]);
        const double bin = psi / dtheta;
        const int q = int(bin);
        // Bins from m - 1 on have no upper neighbour and add nothing, but their optical depth is
        // already counted.
        if (q >= m - 1)
            return;
        const double f = bin - q;
        const float* J0 = &t.J[(std::size_t(i) * std::size_t(m) + std::size_t(q)) * 3];
        for (int c = 0; c < 3; ++c)
            out[std::size_t(c)] += ((1.0 - f) * J0[c] + f * J0[c + 3]) * delta * fastExp(tau[c]);
    };

    int i = a;
    // On a descending ray the shells are crossed inward until one is no longer reached (h < 0),
    // which lies below the tangent point.
    if (v.dot(p) < 0.0) {
        for (; i >= 0; --i) {
            const double h = Hd + r[std::size_t(i)] * r[std::size_t(i)];
            if (h < 0.0)
                break;
            crossing(i, -G - std::sqrt(h));
        }
        if (i < 0)
            return out; // the ray ends on the ground
    }
    // Outward crossings start one shell above the last one handled: above the deepest shell
    // reached, or above the eye's shell a when the ray rises.
    for (++i; i < n; ++i)
        crossing(i, std::sqrt(Hd + r[std::size_t(i)] * r[std::size_t(i)]) - G);
    return out;
}

Rgb transmittanceBetween(double R, double Rtop, double H, const Vector3d& a, const Vector3d& b, double betaR,
    double betaG, double betaB, int samples)
{
    Rgb out { 1, 1, 1 };
    const double length = (b - a).length();
    if (!(length > 0.0) || samples < 2 || !(H > 0.0))
        return out;
    const Vector3d u = (b - a) / length;
    const double bb = a.dot(u);
    const double disc = bb * bb - (a.lengthSquared() - Rtop * Rtop);
    if (!(disc > 0.0))
        return out;
    const double entry = -bb - std::sqrt(disc), exit = -bb + std::sqrt(disc);
    if (entry >= length || exit < 0.0)
        return out;
    const double start = std::max(entry, 0.0), end = std::min(exit, length);
    // The samples include both ends of the clipped segment; S x spacing stands for the integrated
    // density.
    const double spacing = (end - start) / (samples - 1);
    double S = 0.0;
    for (int k = 0; k < samples; ++k)
        S += fastExp((a + u * (start + k * spacing)).length() / H - R / H);
    const double beta[3] = { betaR, betaG, betaB };
    for (int c = 0; c < 3; ++c)
        out[std::size_t(c)] = std::exp(-beta[c] * S * spacing);
    return out;
}

Rgb surfaceTransmittance(double R, double Rtop, double N0, double H, double intensity, const Vector3d& point,
    const Vector3d& dir, int samples)
{
    // The exit through the top sphere along dir.
    const double b = point.dot(dir);
    const double disc = b * b - (point.lengthSquared() - Rtop * Rtop);
    // Zero when the ray misses the top sphere; zero or negative exits skip the integral, leaving
    // transmittance 1.
    const double exit = disc > 0.0 ? std::sqrt(disc) - b : 0.0;
    const std::array<double, 3>& sigma = rayleighCrossSections();
    Rgb t { 1, 1, 1 };
    if (exit > 0.0)
        t = transmittanceBetween(
            R, Rtop, H, point, point + dir * exit, sigma[0] * N0, sigma[1] * N0, sigma[2] * N0, samples);
    for (double& c : t)
        c *= intensity;
    return t;
}
