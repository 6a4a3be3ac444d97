#pragma once
// Drawing of the atmosphere shell around the planet whose model is current (AtmosphereShell.h).
// GUI thread, GL context current.

// Draws the shell of a planet of ground radius R (m), scale height H (m), thickness c scale heights
// and density N0 (m^-3). The current model-view has the planet centre at its origin and maps the
// planet radius to its first column's length; the Sun's direction is GL light 0's position. The
// colours are the single-scattered radiance times intensity, plus the table's multiple scattering
// when `multiple` is set; they are added to the frame (blending one, one). Nothing is drawn from
// inside the planet or when the shell is smaller than 0.005 of its distance. Restores every state
// it changes. With `skipFaint` the triangles whose corners all add nothing to an 8-bit frame are
// left out (the same picture, with less to fill where the shell is dark). The grids are computed into
// `cache` (BodyLayerBuffers.h) and drawn from it while the shell's parameters are unchanged.
struct ShellGridCache;
void drawAtmosphereShell(ShellGridCache& cache, double R, double H, double c, double N0, double intensity,
    bool multiple, bool skipFaint = true);
