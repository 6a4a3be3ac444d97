#pragma once
// The atmosphere of a planet seen from space as a shell of coloured vertices: two grids of 17 rows
// (central angles measured at the planet centre from the direction of the eye) by 65 columns
// (azimuths), the limb ring between the ground's horizon and the outer limb, and the disc inside
// it. Every node's colour is the scattered radiance along the line of sight through it
// (AtmosphereScattering.h); the grids are computed with their rows shared among worker threads,
// and computed again only when the parameters (eye, Sun, planet) or the atmosphere table change. Only rows
// and columns that are multiples of the row step are computed and drawn.
//
// This file is the computation; drawAtmosphereShell (AtmosphereShellDraw.h) draws the result.

#include <foundation/Vector3.h>

#include <array>
#include <optional>

// Everything a worker needs; filled on the calling thread before any worker starts, then only read.
struct ShellParameters {
    bool inside = false; // the eye lies within 1.001 x the outer radius
    bool multiple = false; // add the atmosphere table's multiple scattering
    int rowStep = 1; // 1, 2 or 4
    float R = 0; // ground radius, m
    float outer = 0; // outer radius, m (R + c H, x 1.001 when inside)
    float H = 0; // scale height, m
    float eyeDistance = 0; // eye to planet centre, m
    float modelScale = 0; // model units per planet radius
    float outerModel = 0; // outer radius in model units
    float N0 = 0; // number density, m^-3
    float intensity = 0;
    std::array<float, 3> sun {}; // unit direction towards the Sun in the shell frame
    float alpha = 0; // central angle of the ground's horizon, radians
    float beta = 0; // of the outer limb (outside) or of the far edge of the sky (inside)
    float gamma = 0; // where the line of sight grazing the ground enters the atmosphere (0 inside)

    bool operator==(const ShellParameters&) const = default;
};

// The shell frame in eye space: z from the planet centre towards the eye, x and y completing a
// right-handed frame; the planet centre is at `centre`.
struct ShellFrame {
    Vector3d x, y, z;
    Vector3d centre;
};

// Row step for the ratio of the outer radius to the eye distance (both in model units): 1 from
// 0.125 up, 2 from 0.025, 4 from 0.005; 0 (nothing drawn) below 0.005.
int shellRowStep(double ratio);

// The parameters of the shell of a planet of ground radius R (m), scale height H (m), thickness c
// scale heights and density N0 under the column-major model-view matrix `modelview` (planet
// centre at its translation, planet radius the length of its first column), lit from the eye-space
// direction `light` (GL light 0's position; only its direction counts). None when the eye is
// inside the planet or the shell is smaller than 0.005 of its distance. `frame` receives the shell
// frame.
std::optional<ShellParameters> shellParameters(const double modelview[16], double R, double H, double c,
    double N0, double intensity, bool multiple, const Vector3d& light, ShellFrame& frame);

// The two grids: per node a vertex (model units, shell frame) and an RGBA colour.
struct ShellGrid {
    static constexpr int kRows = 17;
    static constexpr int kColumns = 65;
    float vertex[kRows][kColumns][3];
    float colour[kRows][kColumns][4];
};
struct ShellGrids {
    ShellGrid limb;
    ShellGrid disc;
};

// Computes the rows k x rowStep (k = 0, 1, ...) of both grids in `slices` slices (clamped to
// 1..16): slice i takes the rows i x step, (i + slices) x step, ...; slice 0 runs on the calling
// thread, the others on short-lived threads that are joined before this returns. The result does
// not depend on the number of slices.
void buildShellTables(const ShellParameters& params, int slices, ShellGrids& grids);

// The colour and vertex of one node: row k, column j of the limb ring (limb) or the disc.
void computeShellNode(
    const ShellParameters& params, bool limb, int k, int j, float vertex[3], float colour[4]);
