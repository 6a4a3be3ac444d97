/*
 * Models the Sun's glint on a sphere of water: where sunlight mirrors towards the eye, how
 * strongly water reflects there, and where the highlight falls on the screen plane. mirrorPoint
 * feeds sunGlintColor, which multiplies the atmosphere's transmittance along the eye-to-mirror
 * path by waterReflectance and an intensity. sampleSunGlint gathers lit samples from a grid of
 * rays through the view and from rings of normals around view.mirror, weighting each with
 * glintIntensity using the width from glintWidth. glintTexelsPerPixel and unwrapGlintSeam work on
 * triangles of those samples. Calls share no state.
 */
#include <solarsystem/SunGlint.h>

#include <foundation/SphereTexCoords.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// 1 / the refraction index of water, and its square.
constexpr double kInverseIndex = 0.7520902;
constexpr double kInverseIndexSquared = 0.5656397;
// A grid of 60 x 60, which is 3600 rays across the screen plane.
constexpr int kGrid = 60;
constexpr float kSmallest = 0.001f;

// Clamping keeps rounding in dot products just past ±1 from giving NaN; such values become 0 or pi
// instead.
double clampedAcos(double c)
{
    return std::acos(std::clamp(c, -1.0, 1.0));
}

} // namespace

// The mirror point lies in the plane of e (towards the eye) and p (the Sun's direction across e),
// at central angle theta from e. Theta is bisected between 0, the point below the eye, and
// acos(radius/u), the horizon seen from the eye. At theta 0, F equals -phi, so the first step
// raises low.
Vector3d mirrorPoint(const Vector3d& eye, const Vector3d& centre, double radius, const Vector3d& sun)
{
    const Vector3d toEye = eye - centre;
    const double u = toEye.length();
    const Vector3d e = toEye / u;
    const Vector3d s = (sun - centre).normalized();
    const double phi = clampedAcos(e.dot(s));
    const Vector3d across = s - e * e.dot(s);
    // When the Sun lies on the eye's line through the centre, no plane is picked out, and the
    // point below the eye is returned.
    if (across.length() < 1e-8)
        return centre + e * radius;
    const Vector3d p = across.normalized();
    // F(theta) = angle at the eye between the centre and the point + 2 theta - phi: zero where the
    // angles of incidence and reflection are equal.
    double low = 0.0, high = clampedAcos(radius / u), mid = 0.0;
    // The loop stops after 64 halvings, when |F| is below 1e-4, or when the bracket is narrower
    // than 1e-5 rad.
    for (int i = 0; i < 64; ++i) {
        mid = 0.5 * (low + high);
        const double c = std::cos(mid);
        const double F
            = clampedAcos((u - radius * c) / std::sqrt(radius * radius + u * u - 2.0 * u * radius * c))
            + 2.0 * mid - phi;
        if (std::fabs(F) < 0.0001)
            break;
        if (F < 0.0)
            low = mid;
        else
            high = mid;
        if (high - low < 0.00001)
            break;
    }
    return centre + (e * std::cos(mid) + p * std::sin(mid)) * radius;
}

// Computes the mean of the s and p Fresnel reflectances, with ct the cosine of the refracted angle
// from Snell's law. At grazing incidence (c = 0), ct ≈ 0.659 and rs = rp = -1, giving a
// reflectance of 1.
double waterReflectance(double c)
{
    const double ct = std::sqrt(std::max(0.0, 1.0 - (1.0 - c * c) * kInverseIndexSquared));
    const double rs = (kInverseIndex * c - ct) / (kInverseIndex * c + ct);
    const double rp = (c - kInverseIndex * ct) / (c + kInverseIndex * ct);
    return (rs * rs + rp * rp) / 2.0;
}

Rgb sunGlintColor(const Vector3d& eye, const Vector3d& centre, const Vector3d& sun, double R,
    double thickness, double H, double N0, double intensity, int samples)
{
    // R in metres divided by 1000 and by PC_KM gives the radius in the unit of eye and centre. The
    // offsets from the centre are then multiplied by PC_M for transmittanceBetween.
    const double radius = R / 1000.0 * (1.0 / double(PC_KM));
    const Vector3d M = mirrorPoint(eye, centre, radius, sun);
    const Vector3d eyeM = (eye - centre) * PC_M;
    const Vector3d mirrorM = (M - centre) * PC_M;
    // Each channel's extinction coefficient is its Rayleigh cross section times N0. Transmittance
    // is taken through the shell from R to R + thickness * H.
    const std::array<double, 3>& sigma = rayleighCrossSections();
    Rgb colour = transmittanceBetween(
        R, R + thickness * H, H, eyeM, mirrorM, sigma[0] * N0, sigma[1] * N0, sigma[2] * N0, samples);
    const Vector3d n = (M - centre).normalized();
    const Vector3d s = (sun - centre).normalized();
    const double F = waterReflectance(n.dot(s));
    for (double& c : colour)
        c *= intensity * F;
    return colour;
}

// This is the half-angle of the cone where (n.h)^shininess stays above one half. For shininess 60:
// 0.5^(1/60) ≈ 0.9885, acos gives ≈ 0.152 rad, halved ≈ 0.076, so the width is ≈ 0.076.
float glintWidth(float shininess)
{
    return float(std::sin(std::acos(std::pow(0.5, 1.0 / shininess)) / 2.0));
}

float glintIntensity(
    const Vector3d& n, const Vector3d& sun, const Vector3d& toEye, float shininess, float width)
{
    // Each !(x > 0) test also rejects NaN.
    const double ns = n.dot(sun);
    if (!(ns > 0.0))
        return 0.0f;
    const Vector3d halfway = sun + toEye;
    const double length = halfway.length();
    if (!(length > 0.0))
        return 0.0f;
    const double nh = n.dot(halfway) / length;
    if (!(nh > 0.0))
        return 0.0f;
    double I = std::pow(nh, double(shininess));
    // With the Sun lower than width, the intensity fades: ns = width / 4 halves it.
    if (ns < width)
        I *= std::sqrt(ns / width);
    return float(I);
}

void sampleSunGlint(const GlintView& view, std::vector<GlintPoint>& points)
{
    points.clear();
    const double r = view.radius;
    const Vector3d& E = view.eye;
    const Vector3d& s = view.sun;
    const float width = glintWidth(view.shininess);
    const Frustum& f = view.frustum;
    const double Z = view.screenZ;
    // V carries the frustum's near-plane edges out to the screen plane at Z and widens them by
    // 0.2%, so the outer rays lie just past the view.
    const double V = Z * 1.002 / f.near;
    const double x0 = f.left * V, x1 = f.right * V, y0 = f.bottom * V, y1 = f.top * V;

    auto store = [&](const Vector3d& n, float intensity, double x, double y) {
        GlintPoint g;
        g.intensity = intensity;
        g.x = float(x);
        g.y = float(y);
        sphereTexCoords(n, g.u, g.v, 180.0f);
        points.push_back(g);
    };

    // The screen grid: the near intersection of each ray with the sphere.
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const double x = x0 + (x1 - x0) * j / (kGrid - 1);
            const double y = y0 + (y1 - y0) * i / (kGrid - 1);
            // The ray's eye-space direction is rotated into the body frame. With d a unit vector,
            // the near root of |E + t d| = r is t = -b - sqrt(b^2 - |E|^2 + r^2). A negative
            // discriminant means a miss, and t <= 0 puts the hit at or behind the eye.
            const Vector3d d = view.eyeToBody * Vector3d(x, y, -Z).normalized();
            const double b = E.dot(d);
            const double disc = b * b - (E.lengthSquared() - r * r);
            if (disc < 0.0)
                continue;
            const double t = -b - std::sqrt(disc);
            if (!(t > 0.0))
                continue;
            const Vector3d n = (E + d * t) / r;
            const float I = glintIntensity(n, s, -d, view.shininess, width);
            if (I >= kSmallest)
                store(n, I, x, y);
        }

    // Rings around the mirror point, where the glint is brightest.
    const double distance = E.length();
    // The ring count and the samples per ring grow with the planet's apparent size: 5 to 30 rings
    // of 20 to 60 samples.
    const double a = std::asin(std::min(1.0, r / distance)) * 1.2732395447351628;
    const int perRing = std::clamp(int(60.0 * a), 20, 60);
    const int rings = std::clamp(int(30.0 * a), 5, 30);
    const Vector3d m = view.mirror.normalized();
    // e1 is perpendicular to the eye direction and the Sun. When those two are parallel, it falls
    // back to a vector perpendicular to m, and e2 completes the frame around m.
    Vector3d e1 = (E / distance).cross(s);
    e1 = e1.length() > 1e-12 ? e1.normalized() : perpendicularUnit(m);
    const Vector3d e2 = e1.cross(m);
    const Matrix3d bodyToEye = view.eyeToBody.transposed();
    for (int k = 1; k <= rings; ++k) {
        const double angle = k * 0.3141592653589793 / (rings - 1);
        for (int j = 0; j < perRing; ++j) {
            // Azimuths are offset by half a step, so a ring of 20 starts at 9 degrees.
            const double az = (2.0 * std::numbers::pi * j + std::numbers::pi) / perRing;
            const Vector3d n
                = m * std::cos(angle) + (e1 * std::cos(az) + e2 * std::sin(az)) * std::sin(angle);
            const Vector3d P = n * r;
            const Vector3d toEye = E - P;
            if (!(n.dot(s) > 0.0) || !(n.dot(toEye) > 0.0))
                continue;
            // The transpose undoes the eye-to-body rotation. Similar triangles project the point
            // onto the screen plane at Z, and only points within the grid's rectangle are kept.
            const Vector3d pe = bodyToEye * (P - E);
            const double depth = -pe.z;
            if (!(depth > 0.0))
                continue;
            const double x = Z / depth * pe.x, y = Z / depth * pe.y;
            if (x < x0 || x > x1 || y < y0 || y > y1)
                continue;
            const float I = glintIntensity(n, s, toEye.normalized(), view.shininess, width);
            if (I >= kSmallest)
                store(n, I, x, y);
        }
    }
}

double glintTexelsPerPixel(const float x[3], const float y[3], const float u[3], const float v[3], int width,
    int height, double pixelsPerUnitX, double pixelsPerUnitY)
{
    const double x1 = double(x[1]) - x[0], y1 = double(y[1]) - y[0];
    const double x2 = double(x[2]) - x[0], y2 = double(y[2]) - y[0];
    const double area = x1 * y2 - x2 * y1;
    if (!(std::abs(area) > 0.0) || !(pixelsPerUnitX > 0.0) || !(pixelsPerUnitY > 0.0))
        return std::numeric_limits<double>::infinity();
    // The gradients of the texel coordinates s = u width, t = v height on the screen plane.
    const double s1 = (double(u[1]) - u[0]) * width, s2 = (double(u[2]) - u[0]) * width;
    const double t1 = (double(v[1]) - v[0]) * height, t2 = (double(v[2]) - v[0]) * height;
    // Cramer's rule solves ds = sx dx + sy dy over the two edges, and likewise for t. For example,
    // x = (0,1,0), y = (0,0,1), u = (0, 2/width, 0), v = 0 gives area 1 and sx = 2, so the result
    // is 2 / pixelsPerUnitX.
    const double sx = (s1 * y2 - s2 * y1) / area, sy = (s2 * x1 - s1 * x2) / area;
    const double tx = (t1 * y2 - t2 * y1) / area, ty = (t2 * x1 - t1 * x2) / area;
    return std::max(std::hypot(sx, tx) / pixelsPerUnitX, std::hypot(sy, ty) / pixelsPerUnitY);
}

// For example, u = {0.95, 0.02, 0.97} becomes {0.95, 1.02, 0.97}, so the triangle spans 0.07 in u
// instead of nearly the whole texture.
void unwrapGlintSeam(float u[3])
{
    const bool low = u[0] < 0.1f || u[1] < 0.1f || u[2] < 0.1f;
    const bool high = u[0] > 0.9f || u[1] > 0.9f || u[2] > 0.9f;
    if (!low || !high)
        return;
    for (int i = 0; i < 3; ++i)
        if (u[i] < 0.1f)
            u[i] += 1.0f;
}
