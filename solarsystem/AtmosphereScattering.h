#pragma once
// Rayleigh scattering of sunlight in a planet's atmosphere: the radiance scattered once towards the
// eye along a line of sight (integrated on the fly), the radiance of multiple scattering looked up
// in the atmosphere table "emmap.dat", and the transmittance between two points.
//
// Lengths are metres, positions are relative to the planet centre, directions are unit vectors;
// colours are linear RGB (red, green, blue = 700, 546.1 and 435.8 nm). The computations are pure
// and may run on any thread; the table is written only by readAtmosphereTable and
// releaseAtmosphereTable (GUI thread, never while a computation runs).

#include <foundation/Vector3.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Rgb = std::array<double, 3>;

// AtmosphereMode (the scene state's atmosphere byte): no atmosphere drawn, single scattering, single
// plus the table's multiple scattering.
inline constexpr uint8_t ATMOS_NONE = 0;
inline constexpr uint8_t ATMOS_SINGLE = 1;
inline constexpr uint8_t ATMOS_MULTIPLE = 2;

// Rayleigh cross-sections sigma = K / lambda^4 (m^2), red, green, blue.
const std::array<double, 3>& rayleighCrossSections();

// The contents of "emmap.dat": the source function J of multiple scattering on n radii (rMin at
// the ground to rMax) and m solar zenith angles (0 to thetaMax), radius-major.
struct AtmosphereTable {
    bool loaded = false;
    int n = 0; // radii
    int m = 0; // angle bins
    double rMin = 0.0; // ground radius, m
    double rMax = 0.0; // top radius, m
    double H = 0.0; // scale height, m
    double N0 = 0.0; // number density at rMin, m^-3
    double thetaMax = 0.0; // largest solar zenith angle, radians
    std::vector<double> r; // r[i] = rMin + (rMax - rMin) i / (n - 1)
    std::vector<float> J; // n x m RGB triples
};

// The one table of the program (empty until read).
const AtmosphereTable& atmosphereTable();

// Reads the table: int32 n, int32 m, doubles rMin, rMax, H, N0, thetaMax, then n x m float RGB
// triples, little-endian. A file that does not open leaves the table unloaded without a message; a
// malformed one (counts below 2 or above 4096, a size that is not exactly the header and the
// triples, 0 < rMin < rMax not holding, H, N0 or thetaMax not positive, a value not finite) leaves it
// unloaded with a console message naming the file. Returns whether the table is loaded.
bool readAtmosphereTable(const std::string& path);
// Clears the loaded flag and frees the radii and the triples.
void releaseAtmosphereTable();
// Counts the table's reads and releases: results computed from the table hold while it is unchanged.
unsigned atmosphereTableGeneration();
// The triple of radius i and angle bin j; (0, 0, 0) outside the table.
Rgb atmosphereSourceAt(int i, int j);

// Radiance scattered once towards the eye along the ray eye + t dir, t >= 0, for sunlight from
// the direction `sun`, with `samples` (at least 2) points along the ray; phase and intensity
// applied. The ground and the planet's shadow use 0.9999 R. Zero when the ray misses the
// atmosphere (top radius Rtop) or lies wholly in the shadow.
Rgb singleScatteredRadiance(double R, double Rtop, double N0, double H, double intensity, const Vector3d& eye,
    const Vector3d& dir, const Vector3d& sun, int samples);
Rgb singleScatteredRadianceF(float R, float Rtop, float N0, float H, float intensity, const float eye[3],
    const float dir[3], const float sun[3], int samples);

// The radiance of multiple scattering along the ray from the atmosphere table (its own radii,
// density and scale height); (0, 0, 0) while the table is not loaded, and when the eye is above the
// table's top and the ray misses or leaves it. The caller adds intensity times this.
Rgb multipleScatteredRadiance(const Vector3d& eye, const Vector3d& dir, const Vector3d& sun);

// Transmittance of the straight segment a -> b through the atmosphere (top radius Rtop, density
// falling with scale height H from radius R), extinction coefficients beta (m^-1) per channel,
// `samples` points (at least 2) on the part of the segment inside the top sphere. (1, 1, 1) when the
// segment does not pass through the atmosphere or has no length.
Rgb transmittanceBetween(double R, double Rtop, double H, const Vector3d& a, const Vector3d& b, double betaR,
    double betaG, double betaB, int samples);
// Transmittance from a ground point along a direction up to the top of the atmosphere, with the
// Rayleigh coefficients for the density N0, times intensity.
Rgb surfaceTransmittance(double R, double Rtop, double N0, double H, double intensity, const Vector3d& point,
    const Vector3d& dir, int samples);

// --- Parts of the single-scattering integral, exposed for the shell and for checks ---

// The sum of the densities fastExp(|Q_k| - groundOverH) of the points Q_k = q + k step s,
// k = 0..count-1 (positions in scale heights). Four points at a time in single-precision lanes
// when the processor has SSE and `allowSimd` is set, the rest and everything otherwise in double.
double densitySum(
    const Vector3d& q, const Vector3d& s, double step, int count, double groundOverH, bool allowSimd);

// Adds the in-scattered light of the ray segment [t0, t1] (n samples) to `sum`, per channel
// before the phase function (see singleScatteredRadiance).
void integrateInScattering(Rgb& sum, const Vector3d& eye, const Vector3d& dir, const Vector3d& sun, double t0,
    double t1, int n, double H, double Rg, double Rtop, const std::array<double, 3>& beta);

// acos from the table of 500 values (cosines beyond 1 give 0, below -1 give pi).
double tableAcos(double c);
