#pragma once
// Length units, fixed sky directions and the rotations between the equatorial, ecliptic and
// galactic frames (all J2000). The scene frame is ecliptic J2000 with the parsec as its length
// unit: equatorial catalogues enter it through EQ_TO_ECL, galactic models through GAL_TO_ECL.
//
// Everything here is constexpr, so nothing depends on the order of static initialisation.
// The values that are defined by a computation (sin, cos) are written out as the literals that
// computation gives; UnitsTest recomputes each one by its rule and checks that they agree.

#include <foundation/Matrix.h>
#include <foundation/SkyDirection.h>
#include <foundation/Vector3.h>

// --- Stored values --------------------------------------------------------------------------

inline constexpr double AU_M = 149597870690.98932; // astronomical unit, metres
inline constexpr double LY_M = 9460730472580800.0; // light year, metres
inline constexpr float AU_KM = float(AU_M * 0.001); // 149597872
inline constexpr float INV_AU_KM = float(1.0 / double(AU_KM));
inline constexpr float LY_KM = float(LY_M * 0.001); // 9460730822656
inline constexpr float INV_LY_KM = float(1.0 / double(LY_KM));
inline constexpr double ARCSEC_RAD = 4.84813681109536e-6; // one arcsecond, radians

// Galactic centre and north galactic pole, J2000 equatorial, degrees.
inline constexpr SkyDirection GALACTIC_CENTER
    = SkyDirection::fromSexagesimal(266.4168396f, { 1, -29, 0, 28.069f });
inline constexpr SkyDirection GALACTIC_NORTH_POLE
    = SkyDirection::fromSexagesimal(192.85f, { 0, 27, 8, 0.0f });

// Obliquity of the ecliptic, radians, stored with a negative sign (-23.43870583 degrees).
inline constexpr double OBLIQUITY = -0.4090825891398904;

// --- Computed values ------------------------------------------------------------------------

// The parsec: AU_M / sin(ARCSEC_RAD).
inline constexpr double PC_M = 30856775813175964.0;
inline constexpr float PC_KM = float(PC_M * 0.001);
inline constexpr float INV_PC_KM = float(1.0 / double(PC_KM));
inline constexpr float AU_PC = float(AU_M / PC_M); // AU in parsecs
inline constexpr float PC_AU = float(PC_M * 6.684587122671076e-12); // parsec in AU (1 / AU_M)
inline constexpr float PC_LY = float(PC_M * 1.0570008340246154e-16); // parsec in light years (1 / LY_M)
inline constexpr float LY_PC = float(LY_M / PC_M); // light year in parsecs
inline constexpr float AU1000_PC = float(double(AU_PC) * 1000.0);
inline constexpr float AU400_PC = float(double(AU1000_PC) * 0.4);

// cos and sin of OBLIQUITY.
inline constexpr double kCosObliquity = 0.91748612534775309;
inline constexpr double kSinObliquity = -0.39776778375626032;

// Ecliptic to equatorial. Nothing reads it at present.
inline constexpr Matrix3d ECL_TO_EQ { 1, 0, 0, 0, kCosObliquity, kSinObliquity, 0, -kSinObliquity,
    kCosObliquity };
// Equatorial to ecliptic (scene frame).
inline constexpr Matrix3d EQ_TO_ECL { 1, 0, 0, 0, kCosObliquity, -kSinObliquity, 0, kSinObliquity,
    kCosObliquity };

// The galactic axes in the equatorial frame, as floats: c = unit vector of GALACTIC_CENTER,
// p = unit vector of GALACTIC_NORTH_POLE (computed in double, stored as float), y = p x c in
// float. c and p are 90.056 degrees apart; nothing is normalised or made orthogonal.
inline constexpr Vector3f kGalacticCenterAxis { -0.0546571501f, -0.8728441f, -0.484928638f };
inline constexpr Vector3f kGalacticPoleAxis { -0.86765945f, -0.197923899f, 0.456062734f };
inline constexpr Vector3f kGalacticYAxis { 0.494050652f, -0.445679992f, 0.746513486f };

// Galactic to equatorial: the columns are c, y and p.
inline constexpr Matrix3d GAL_TO_EQ { kGalacticCenterAxis, kGalacticYAxis, kGalacticPoleAxis };
inline constexpr Matrix3d EQ_TO_GAL = GAL_TO_EQ.transposed();
// Galactic to the scene frame and back.
inline constexpr Matrix3d GAL_TO_ECL = EQ_TO_ECL.multiply(GAL_TO_EQ);
inline constexpr Matrix3d ECL_TO_GAL = GAL_TO_ECL.transposed();

// Names the deep-sky and scripting code uses for the same values.
inline constexpr const Matrix3d& equatorialToEclipticMatrix = EQ_TO_ECL;
inline constexpr const Matrix3d& galacticToSceneMatrix = GAL_TO_ECL;
inline constexpr float lightYearInParsecs = LY_PC;
