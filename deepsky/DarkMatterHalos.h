#pragma once
// The dark-matter halos around the central galaxy of the Virgo Cluster: a diffuse glow computed
// from the column density through a shell of radius 102,000 parsecs, and two clouds of 500 points
// sampled from the Navarro-Frenk-White (NFW) enclosed-mass profile, one for the galaxy's own halo
// and one for a second halo. Lengths in parsecs, relative to the halo centre.
//
// The computation here includes no GL; HaloDrawer (HaloDrawer.h) draws. GUI thread only.

#include <foundation/Vector3.h>

#include <functional>
#include <vector>

inline constexpr int kHaloPoints = 500;
inline constexpr int kHaloRows = 151; // polar steps 0..150
inline constexpr int kHaloColumns = 41; // azimuth steps 0..40 of 0.05 pi
inline constexpr double kHaloShellRadius = 102000.0;

// Root of F in [a, b] by bisection from the bound on the side where F <= 0; 0 when F does not
// change sign between the bounds (or after 40 halvings).
double bisectRoot(const std::function<double(double)>& F, double a, double b, double tol);
// NFW enclosed mass ln(1 + x) + 1 / (1 + x) - 1, x in units of the scale radius.
double nfwEnclosedMass(double x);
// Share of the points in the inner part of a cloud (inner scale p, outer scale q, transition r,
// outer radius s; kiloparsecs).
double haloInnerShare(double p, double q, double r, double s);
// `count` points of a cloud, in parsecs, from the process-wide random generator.
void fillHaloPoints(double p, double q, double r, double s, std::vector<Vector3d>& points, int count);
// Column density from P along the unit direction d to the exit of the unit sphere (40 samples),
// at most 100.
float haloColumnDensity(const Vector3d& P, const Vector3d& d);

// Mesh steps for the apparent size ratio (shell radius / eye distance).
int haloRowStep(double ratio);
int haloColumnStep(double ratio);

// The shell mesh seen from an eye on the +z axis at `eyeDistance` shell radii: vertex [i][j] on the
// sphere of radius `radius` (eye units) and its sRGB colour. Rows 0, rowStep, ...; columns 0,
// columnStep, ... (the others are not filled). The inner mesh is used when the eye is within 1.05
// radii.
struct HaloShell {
    std::vector<Vector3f> vertices = std::vector<Vector3f>(kHaloRows * kHaloColumns);
    std::vector<Vector3f> colours = std::vector<Vector3f>(kHaloRows * kHaloColumns);
    int rowStep = 1;
    int columnStep = 1;
    bool inner = false;
};
void buildHaloShell(double eyeDistance, double radius, int rowStep, int columnStep,
    const Vector3f& shellColour, HaloShell& shell);

// The two clouds and their colours (linear RGB over its largest channel).
struct HaloModel {
    std::vector<Vector3d> cloud1;
    std::vector<Vector3d> cloud2;
    Vector3f colour1;
    Vector3f colour2;
    Vector3f shellColour;
};
// Seeds the random generator with 1234 and fills both clouds (start-up).
void initHalos(HaloModel& model);
