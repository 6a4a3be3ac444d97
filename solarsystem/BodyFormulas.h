#pragma once
// The size, fade and brightness rules of the body drawers (BodyDrawing.h), kept apart from GL.

#include <foundation/Vector3.h>

// The Sun's fade in the space view for a view width w (parsecs): 1 below 30000, 1 - 2e-6 w up to
// 500000, 0 from there on (and never below 0). The label fades alike.
float sunFadeForWidth(float w);
// Whether the Sun of scaled radius f seen at distance d is drawn as a point (f / d < 0.002).
bool sunIsPoint(double f, double d);
// The glare's size: glareSize x f, raised to 0.01 d when smaller.
double sunGlareSize(double glareSize, double f, double d);
// A planet whose whole orbit is below 1/500 of the view is skipped.
bool planetOrbitTooSmall(double semiMajorAxisAu, float viewWidth);
// A satellite of apparent size s against the pixel size p: a point while s < p, of brightness
// 500 s^2 / p^2 clamped to 1; 0 (not drawn) below 0.01.
bool satelliteIsPoint(float s, float p);
float satelliteBrightness(float s, float p);
// The night lights' brightness: with the flag, u . v (u from the Earth to the eye, v from the Sun
// to the Earth, both unit); without, 0.3 (1 - (d - 1000 R) / (1.7 x 1000 R)) capped at 1, for the
// eye at d metres from the centre of an Earth of R km.
float cityLightsBrightness(
    bool flag, const Vector3d& toEye, const Vector3d& sunToEarth, double dMetres, double rKm);
// The cloud sphere's scale for the amplification step (0..4, clamped).
float cloudLayerScale(int step);
// The chart globe's cloud scale: 8 km x factor over the Earth's scaled radius, plus 1.
float chartCloudScale(int step, double earthRadiusKm);
// Night on the ground: the Sun's depression below the horizon (sunZ its up component) exceeds
// twice the horizon dip acos(Ro / Rtop).
bool skyDomeAtNight(float sunZ, float observerRadius, float topRadius);
// The ground Moon of apparent radius o: 0 not drawn (below 0.2 pixel), 1 a point (below a pixel),
// 2 the globe.
int planetariumMoonMode(float o, float pixelSize);
// An orbit line is drawn from a fade of 0.05; its width.
bool orbitLineDrawn(float fade);
float orbitLineWidth(float width, float pixelSize);
// The sky-dome vertex colour's alpha for the largest component m.
float skyDomeAlpha(float m);
// What the dome adds to the night sky behind it where its light, as the eye sees it, is `light`
// (linear sRGB: the radiance times skyDomeExposure, bluer by scotopicShare) and takes `loss`
// magnitudes off a point's: its sRGB colour times skyDomeAlpha of its largest component, raised,
// where it is darker than that, to the night sky's light the fading of the pictures behind it takes,
// kNightSkyLight x (1 - dimmedByLoss(1, loss)), in the hue of its light (kScotopicTint's where it has
// none). So a dark twilight sky glows where the Milky Way fades, is never drawn darker than the
// night after it, and keeps its hue as it darkens.
Vector3f skyDomeAddedLight(const Vector3f& light, float loss);
// How many times brighter the dome's light is drawn where its computed luminance (the dome's linear
// units, as its radiance is computed) is `luminance`: the eye adapts to a darkening sky, and sees
// it the less dark the darker it is. 1 for the day sky (kDaySkyLuminance and brighter); below it
// the sky is drawn in proportion to the square root of its light (so 3.5 degrees after sunset the
// sky above the sunset is drawn 4 times brighter than its light, and 9 degrees after 33 times), at
// most kMostSkyExposure times.
inline constexpr float kDaySkyLuminance = 0.4f;
inline constexpr float kMostSkyExposure = 1000.0f;
float skyDomeExposure(float luminance);
// The eye's twilight colour: a sky of luminance `candelas` (cd/m^2) seen partly by the rods, which
// see no colour but lend the dim sky a blue cast: the share seen so, 0 from kPhotopicCandelas up
// (day vision) and 1 from kScotopicCandelas down (night vision), in proportion to the logarithm
// between; and the linear sRGB colour (luminance 1) that share takes, the blue of chromaticity
// x = y = 0.25.
inline constexpr float kPhotopicCandelas = 5.0f;
inline constexpr float kScotopicCandelas = 0.005f;
float scotopicShare(float candelas);
inline const Vector3f kScotopicTint { 0.706f, 0.990f, 1.966f };
