/*
 * Fills the two 17 x 65 shell grids of vertices and colours for a planet's atmosphere.
 * shellParameters derives a frame and a ShellParameters value from the model-view matrix and the
 * light, with the eye on the frame's +z axis at eyeDistance. computeShellNode places one node on
 * the ground or outer sphere by central angle and azimuth and colours it with the scattering
 * functions. buildShellTables forces the lazily built static tables, then spreads the rows over
 * threads; each computed row belongs to exactly one slice, so workers never write the same node.
 */
#include <solarsystem/AtmosphereShell.h>

#include <solarsystem/AtmosphereScattering.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Points per line of sight for single scattering.
constexpr int kShellSamples = 14;

// cos and sin of the 65 column azimuths j pi / 32.
struct AzimuthTables {
    float cosine[ShellGrid::kColumns];
    float sine[ShellGrid::kColumns];
};

const AzimuthTables& azimuthTables()
{
    static const AzimuthTables tables = [] {
        AzimuthTables t {};
        for (int i = 0; i < ShellGrid::kColumns; ++i) {
            // j x pi / 32 (0.03125 = 1/32), so column 64 reaches 2 pi and closes the ring on
            // column 0.
            t.cosine[i] = float(std::cos(i * 0.03125 * 3.1415926535));
            t.sine[i] = float(std::sin(i * 0.03125 * 3.1415926535));
        }
        return t;
    }();
    return tables;
}

void computeRows(const ShellParameters& params, ShellGrids& grids, int firstRow, int rowIncrement)
{
    // Only columns that are multiples of the row step are computed; the other nodes keep whatever
    // they held.
    const int step = params.rowStep;
    for (int limb = 1; limb >= 0; --limb) {
        ShellGrid& grid = limb ? grids.limb : grids.disc;
        for (int k = firstRow; k < ShellGrid::kRows; k += rowIncrement)
            for (int j = 0; j < ShellGrid::kColumns; j += step)
                computeShellNode(params, limb != 0, k, j, grid.vertex[k][j], grid.colour[k][j]);
    }
}

} // namespace

int shellRowStep(double ratio)
{
    if (ratio >= 0.125)
        return 1;
    if (ratio >= 0.025)
        return 2;
    if (ratio >= 0.005)
        return 4;
    return 0;
}

std::optional<ShellParameters> shellParameters(const double mv[16], double R, double H, double c, double N0,
    double intensity, bool multiple, const Vector3d& light, ShellFrame& frame)
{
    const Vector3d centre(mv[12], mv[13], mv[14]);
    const double C = centre.length();
    const double Dm = Vector3d(mv[0], mv[1], mv[2]).length();
    // Dm is the planet radius in model units; c = 10, H = 8000 and R = 6.4e6 give outer = 1.0125
    // Dm.
    double outer = (1.0 + c * H / R) * Dm;
    // The eye inside the planet, or a degenerate size, gives none; the negated tests also reject
    // NaN.
    if (!(C >= Dm) || !(Dm > 0.0) || !(R > 0.0) || !(H > 0.0))
        return std::nullopt;
    const int step = shellRowStep(outer / C);
    if (step == 0)
        return std::nullopt;

    ShellParameters p;
    // Near or inside the shell, the outer sphere is pushed out by 1.001 in both model units and
    // metres.
    p.inside = C <= 1.001 * outer;
    if (p.inside)
        outer *= 1.001;
    p.multiple = multiple;
    p.rowStep = step;

    frame.centre = centre;
    frame.z = centre * (-1.0 / C);
    frame.x = perpendicularUnit(frame.z);
    // z points from the centre towards the eye at the origin, x is some unit perpendicular to it,
    // and y = z x x completes the right-handed frame.
    frame.y = frame.z.cross(frame.x);

    const double Ro = (R + c * H) * (p.inside ? 1.001 : 1.0);
    // The eye distance in metres: C model units times R / Dm metres per model unit.
    const double d = R / Dm * C;
    p.R = float(R);
    p.outer = float(Ro);
    p.H = float(H);
    p.eyeDistance = float(d);
    p.modelScale = float(Dm);
    p.outerModel = float(outer);
    p.N0 = float(N0);
    p.intensity = float(intensity);
    const double l = light.length();
    const Vector3d s = l > 0.0 ? light / l : Vector3d(0, 0, 1);
    p.sun = { float(s.dot(frame.x)), float(s.dot(frame.y)), float(s.dot(frame.z)) };
    // The min keeps acos defined when rounding makes R / d slightly above 1.
    p.alpha = float(std::acos(std::min(1.0, R / d)));
    if (p.inside) {
        p.beta = float(std::acos(R / Ro) + p.alpha);
        p.gamma = 0.0f;
    } else {
        p.beta = float(std::acos(Ro / d));
        p.gamma = float(std::asin(R / Ro) - std::asin(std::min(1.0, R / d)));
    }
    return p;
}

void computeShellNode(const ShellParameters& p, bool limb, int k, int j, float vertex[3], float colour[4])
{
    const AzimuthTables& az = azimuthTables();
    double theta;
    double rs; // sphere radius of the node, m
    float radiusModel;
    if (limb) {
        // Rows spread the central angle linearly, with row 16 at the end of the range: the limb
        // runs from gamma to beta on the outer sphere, the disc from 0 to alpha on the ground
        // inside and from 0 to gamma on the outer sphere outside.
        theta = p.gamma + (k / 16.0f) * (p.beta - p.gamma);
        rs = p.outer;
        radiusModel = p.outerModel;
    } else if (p.inside) {
        theta = (k / 16.0f) * p.alpha;
        rs = p.R;
        radiusModel = p.modelScale;
    } else {
        theta = (k / 16.0f) * p.gamma;
        rs = p.outer;
        radiusModel = p.outerModel;
    }
    const double st = std::sin(theta), ct = std::cos(theta);
    const Vector3d unit(st * az.cosine[j], st * az.sine[j], ct);
    const Vector3d eye(0.0, 0.0, p.eyeDistance);
    const Vector3d toNode = unit * rs - eye;
    const double length = toNode.length();
    const Vector3d sun(p.sun[0], p.sun[1], p.sun[2]);
    Rgb c { 0, 0, 0 };
    // A node exactly at the eye gets no direction and stays black.
    if (length > 0.0) {
        const Vector3d dir = toNode / length;
        c = singleScatteredRadiance(p.R, p.outer, p.N0, p.H, p.intensity, eye, dir, sun, kShellSamples);
        if (p.multiple) {
            const Rgb m = multipleScatteredRadiance(eye, dir, sun);
            for (int i = 0; i < 3; ++i)
                c[std::size_t(i)] += p.intensity * m[std::size_t(i)];
        }
    }
    for (int i = 0; i < 3; ++i)
        colour[i] = float(c[std::size_t(i)]);
    // Alpha is four times the brightest channel, clamped to 1: a maximum of 0.1 gives 0.4.
    colour[3] = std::min(1.0f, 4.0f * std::max({ colour[0], colour[1], colour[2] }));
    for (int i = 0; i < 3; ++i)
        vertex[i] = float((&unit.x)[i]) * radiusModel;
}

void buildShellTables(const ShellParameters& params, int slices, ShellGrids& grids)
{
    slices = std::clamp(slices, 1, 16);
    // The shared tables are complete before any worker reads them.
    azimuthTables();
    tableAcos(0.0);
    rayleighCrossSections();

    const int step = params.rowStep;
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(slices - 1));
    for (int i = 1; i < slices; ++i)
        workers.emplace_back(computeRows, std::cref(params), std::ref(grids), i * step, slices * step);
    computeRows(params, grids, 0, slices * step);
    // The joins make both grids complete before the caller reads them.
    for (std::thread& w : workers)
        w.join();
}
