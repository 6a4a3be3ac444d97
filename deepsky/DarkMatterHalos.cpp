/*
 * Builds the dark-matter halo data: two point clouds drawn by inverse-transform sampling of an NFW
 * enclosed-mass profile, with bisectRoot solving each sampled radius, and the shell glow, where
 * buildHaloShell colours each mesh vertex by haloColumnDensity along the sight line through the
 * unit sphere. initHalos seeds the shared random generator before filling both clouds, so the
 * clouds come out the same on every run only if nothing draws from the generator in between.
 */
#include <deepsky/DarkMatterHalos.h>

#include <foundation/ColorScience.h>
#include <foundation/Random.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

Vector3f normalisedBlackbody(float kelvin)
{
    return blackbodyHue(kelvin);
}

} // namespace

double bisectRoot(const std::function<double(double)>& F, double a, double b, double tol)
{
    const double fa = F(a);
    if (fa * F(b) >= 0.0)
        return 0.0;
    // Starts from the bound where F is negative and halves the step toward the other bound; x
    // moves only while F stays <= 0, so it keeps that side of the root.
    double x = fa < 0.0 ? a : b;
    double step = fa < 0.0 ? b - a : a - b;
    for (int i = 0; i < 40; ++i) {
        step *= 0.5;
        const double m = x + step;
        const double fm = F(m);
        if (fm <= 0.0)
            x = m;
        if (std::fabs(step) < tol || fm == 0.0)
            return x;
    }
    return 0.0;
}

double nfwEnclosedMass(double x)
{
    return std::log(1.0 + x) + 1.0 / (1.0 + x) - 1.0;
}

double haloInnerShare(double p, double q, double r, double s)
{
    const double c = r / p, g = r / q, k = p / q;
    const double mIn = nfwEnclosedMass(c);
    const double mOut = nfwEnclosedMass(s / q) - nfwEnclosedMass(g);
    // Equals 1 / (ratio + 1), so the inner share w lies in (0, 1) whenever the ratio is positive.
    return 1.0 / (k * (1.0 + g) / (1.0 + c) / (k * k * k) / mIn * mOut + 1.0);
}

void fillHaloPoints(double p, double q, double r, double s, std::vector<Vector3d>& points, int count)
{
    const double c = r / p, g = r / q;
    const double mIn = nfwEnclosedMass(c);
    const double mOut = nfwEnclosedMass(s / q) - nfwEnclosedMass(g);
    const double kOut = std::log(1.0 + g) + 1.0 / (1.0 + g);
    const double w = haloInnerShare(p, q, r, s);
    points.clear();
    points.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        // A uniform azimuth with a uniform cosine u gives directions uniform over the sphere.
        const double angle = randomRange(0.0, 2.0 * kPi);
        const double u = randomRange(-1.0, 1.0);
        const double v = randomUniform();
        double radius;
        // Inner draws solve M(x) / mIn = U on [0, c], with M = nfwEnclosedMass. For p 20.5 and r
        // 95, c is about 4.63 scale radii.
        if (v < w) {
            const double U = randomUniform();
            radius = p
                * bisectRoot([&](double x) { return U - (std::log(1.0 + x) + 1.0 / (1.0 + x) - 1.0) / mIn; },
                    0.0, c, 1e-8);
        } else {
            const double U = randomUniform();
            radius = q
                * bisectRoot(
                    [&](double x) { return U - (std::log(1.0 + x) + 1.0 / (1.0 + x) - kOut) / mOut; }, g,
                    s / q, 1e-8);
        }
        const double sn = std::sqrt(1.0 - u * u);
        points.emplace_back(
            Vector3d(radius * sn * std::cos(angle), radius * sn * std::sin(angle), radius * u) * 1000.0);
    }
}

float haloColumnDensity(const Vector3d& P, const Vector3d& d)
{
    // Exit of the unit sphere along d: t^2 + 2 (P.d) t + |P|^2 - 1 = 0.
    const double b = P.dot(d);
    const double disc = b * b - (P.lengthSquared() - 1.0);
    if (disc <= 0.0)
        return 0.0f;
    const double t = -b + std::sqrt(disc);
    if (t <= 0.0)
        return 0.0f;
    const double step = t / 40.0;
    double sum = 0.0;
    for (int k = 0; k < 40; ++k) {
        const Vector3d q = P + d * (k * step);
        // The floor keeps the term finite at the centre, where |q| is 0.
        const double x2 = std::max(400.0 * q.lengthSquared(), 2.5e-7);
        sum += 1.0 / (x2 * (x2 + 1.0));
    }
    // The sum uses the 40 left endpoints of the path, and the result is capped at 100.
    return float(std::min(60.0 * step * sum, 100.0));
}

int haloRowStep(double ratio)
{
    // For a ratio of 0.05, int(5) gives a step of 5. Ratios above 0.25 give 1, and ratios below
    // 0.025 are held at 10.
    return std::clamp(int(0.25 / ratio), 1, 10);
}

int haloColumnStep(double ratio)
{
    return std::clamp(int(0.25 / ratio), 1, 3);
}

void buildHaloShell(double eyeDistance, double radius, int rowStep, int columnStep,
    const Vector3f& shellColour, HaloShell& shell)
{
    shell.rowStep = rowStep;
    shell.columnStep = columnStep;
    shell.inner = !(eyeDistance > 1.05);
    const Vector3d eye(0.0, 0.0, eyeDistance);
    // For an outer eye at d = 2, acos(0.5) = pi/3, so the rows span 2pi/3 from the -z pole, which
    // is as far as the sphere's rim seen from the eye.
    const double span
        = shell.inner ? kPi - std::acos(std::min(eyeDistance, 1.0)) : kPi - std::acos(1.0 / eyeDistance);
    for (int i = 0; i < kHaloRows; i += rowStep) {
        const double a = double(i) / 150.0 * span;
        const double sa = std::sin(a), ca = std::cos(a);
        for (int j = 0; j < kHaloColumns; j += columnStep) {
            const double phi = j * 0.05 * kPi;
            const Vector3d S(sa * std::cos(phi), sa * std::sin(phi), -ca);
            float density;
            if (shell.inner) {
                const Vector3d toS = S - eye;
                const double len = toS.length();
                density = len > 0.0 ? haloColumnDensity(eye, toS / len) : 0.0f;
            } else {
                density = haloColumnDensity(S, (eye - S).normalized());
            }
            // Skipped rows and columns keep their indices, so the entries not filled keep their
            // earlier contents.
            const size_t k = size_t(i * kHaloColumns + j);
            shell.vertices[k] = Vector3f(S * radius);
            shell.colours[k] = linearToSrgb(shellColour * density);
        }
    }
}

void initHalos(HaloModel& h)
{
    randomSeed(1234);
    fillHaloPoints(20.5, 560.0, 95.0, 130.0, h.cloud1, kHaloPoints);
    fillHaloPoints(3.3, 560.0, 125.0, 130.0, h.cloud2, kHaloPoints);
    h.colour1 = normalisedBlackbody(4771.2417f);
    h.colour2 = normalisedBlackbody(3782.3833f);
    h.shellColour = normalisedBlackbody(4424.2422f);
}
