#pragma once
// Physical colours: a temperature gives a blackbody (Planck) spectrum, the spectrum gives CIE XYZ
// through the CIE 1931 2-degree colour-matching functions (380..780 nm in 5 nm steps), XYZ gives
// linear sRGB, and linear values are encoded with the sRGB transfer curve for OpenGL.
// Colours are Vector3f: x = red or X, y = green or Y, z = blue or Z.
//
// Every function may be called from any thread (the atmosphere and Galaxy workers use them); the
// encoding table is built once, on first use.

#include <foundation/Vector3.h>

#include <functional>

// Number of wavelengths of the grid: 380, 385, ..., 780 nm.
constexpr int kSpectrumSamples = 81;

// The colour-matching functions (x-bar, y-bar, z-bar) at grid wavelength index i (0..80).
Vector3f colorMatchingAt(int index);

// sRGB encoding of a linear value: a 5001-entry table indexed by trunc(linear * 5000), clamped
// to the table (negative values and NaN give 0, values above 1 the encoding of 1).
float srgbEncode(float linear);
// The same curve computed, not looked up (12.92 v up to 0.0031308, 1.055 v^(1/2.4) - 0.055 above),
// clamped alike: where a dim light's channels fall in few of the table's steps, whose ratios are
// not its colour's, this keeps them.
float srgbEncodeExact(float linear);
Vector3f linearToSrgb(const Vector3f& linear);
Vector3f linearToSrgbArray(const float linear[3]);

// Linear sRGB from XYZ by the matrix of IEC 61966-2-1 (four decimals); no clamping.
Vector3f xyzToLinearSrgb(const Vector3f& xyz);

// X, Y, Z = sum over the 81 grid wavelengths of 5 * P(lambda) * (x-bar, y-bar, z-bar), where
// `power` gives P for a wavelength in nm.
Vector3f spectrumToXyz(const std::function<float(float wavelengthNm)>& power);

// Planck's spectral radiance in CGS units (erg s^-1 cm^-2 sr^-1 per cm of wavelength) at a
// wavelength in nm and a temperature in kelvin.
float planckRadiance(float wavelengthNm, float kelvin);

// Chromaticity of a blackbody scaled to Y = 1: (X/Y, 1, Z/Y). Temperatures are taken within
// 500 K .. 1e6 K (NaN as 500 K), where the spectrum is finite and not all zero on the grid.
Vector3f blackbodyColor(float kelvin);

// The hue of a blackbody at the temperature, as a star's colour is shown: its linear sRGB
// (xyzToLinearSrgb of blackbodyColor) divided by the largest channel, which becomes 1. Encoded with
// linearToSrgb it is the colour a star of that temperature is drawn in at full light: about
// (157, 183, 255) of 255 at 45000 K, (255, 241, 235) at 5800 K, (255, 184, 109) at 3000 K.
Vector3f blackbodyHue(float kelvin);

// The colour temperature a star of colour index B-V is drawn at, kelvin: 7300 / (B-V + 0.73).
inline float colorIndexTemperature(float bv)
{
    return 7300.0f / (bv + 0.73f);
}

// Clamps each component to [0, 1] in place.
void clampColor(Vector3f& color);

// 100 for v > 1, 0 for v < 0 (and NaN), else trunc(100 v).
int toPercent(float v);

// The colour divided by its largest component when `force` is set or that component exceeds 1;
// otherwise (and for black) unchanged.
Vector3f normalizeColorMax(const Vector3f& colour, bool force);
