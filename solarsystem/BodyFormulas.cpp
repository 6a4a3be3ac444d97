/*
 * Pure numeric rules for drawing the Sun, planets, satellites, orbits, clouds and the ground sky
 * dome, with no GL and no state kept between calls. Each function maps sizes, distances, pixel
 * sizes or light levels to a flag, mode, scale or colour. Both cloud scales read the same clamped
 * amplification table, and skyDomeAddedLight builds on skyDomeAlpha.
 */
#include <solarsystem/BodyFormulas.h>

#include <solarsystem/TerrainRelief.h>

#include <core/render/SkyLight.h>
#include <foundation/ColorScience.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>

namespace {

float amplificationFactor(int step)
{
    // A step out of range takes the nearest end: -1 reads entry 0 and 7 reads entry 4.
    return kTopoAmplificationFactors[std::clamp(step, 0, 4)];
}

} // namespace

float sunFadeForWidth(float w)
{
    if (w >= 500000.0f)
        return 0.0f;
    if (w < 30000.0f)
        return 1.0f;
    // At w = 100000 this gives 0.8; just above 30000 it is 0.94, so the fade steps down from 1
    // rather than easing in.
    return std::max(0.0f, 1.0f - 2e-6f * w);
}

bool sunIsPoint(double f, double d)
{
    return f / d < 0.002;
}

double sunGlareSize(double glareSize, double f, double d)
{
    const double size = glareSize * f;
    // With glareSize 2, f 1 and d 1000 the size is 2, a ratio of 0.002, so 10 is returned.
    return size / d < 0.01 ? 0.01 * d : size;
}

bool planetOrbitTooSmall(double semiMajorAxisAu, float viewWidth)
{
    return semiMajorAxisAu * double(AU_PC) * 500.0 < double(viewWidth);
}

bool satelliteIsPoint(float s, float p)
{
    return s < p;
}

float satelliteBrightness(float s, float p)
{
    float k = 1.0f;
    // The brightness stays 1 while s / p is at least about 0.045; at s = 0.004 p it is 0.008 and
    // the satellite is dropped.
    if (s < p)
        k = 500.0f * s * s / (p * p);
    if (k < 0.01f)
        return 0.0f;
    return std::min(k, 1.0f);
}

float cityLightsBrightness(
    bool flag, const Vector3d& toEye, const Vector3d& sunToEarth, double dMetres, double rKm)
{
    if (flag)
        return float(toEye.dot(sunToEarth));
    const double R = 1000.0 * rKm;
    // At the surface (d = R) this gives 0.3, falling linearly to 0 at d = 2.7 R.
    return float(std::min(1.0, 0.3 * (1.0 - (dMetres - R) / (1.7 * R))));
}

float cloudLayerScale(int step)
{
    return 1.0f + amplificationFactor(step) * 0.0015678650381775136f;
}

float chartCloudScale(int step, double earthRadiusKm)
{
    return float(8.0 * double(amplificationFactor(step)) / earthRadiusKm + 1.0);
}

bool skyDomeAtNight(float sunZ, float observerRadius, float topRadius)
{
    const float depression = std::asin(std::clamp(-sunZ, -1.0f, 1.0f));
    const float dip = std::acos(std::clamp(observerRadius / topRadius, -1.0f, 1.0f));
    // With Ro / Rtop = 0.99 the dip is about 0.1415 rad, so night starts once the Sun is about 16
    // degrees down; a ratio of 1 or more clamps the dip to 0.
    return depression > 2.0f * dip;
}

int planetariumMoonMode(float o, float pixelSize)
{
    if (o < 0.2f * pixelSize)
        return 0;
    return o < pixelSize ? 1 : 2;
}

bool orbitLineDrawn(float fade)
{
    return fade >= 0.05f;
}

float orbitLineWidth(float width, float pixelSize)
{
    return width / (pixelSize * 1000.0f);
}

float skyDomeAlpha(float m)
{
    return std::min(1.0f, 14.0f * m);
}

Vector3f skyDomeAddedLight(const Vector3f& light, float loss)
{
    const Vector3f drawn = linearToSrgb(light);
    const Vector3f added = drawn * skyDomeAlpha(std::max({ drawn.x, drawn.y, drawn.z }));
    const float taken = kNightSkyLight * (1.0f - dimmedByLoss(1.0f, std::max(loss, 0.0f)));
    if (!(std::max({ added.x, added.y, added.z }) < taken))
        return added;
    // Raised in the hue of its light, encoded exactly: such a dim light falls in a few of the
    // table's steps, a pure blue one step and a grey the next. A black sky takes the blue of night
    // vision, the hue a sky tends to as it darkens.
    Vector3f hue { srgbEncodeExact(light.x), srgbEncodeExact(light.y), srgbEncodeExact(light.z) };
    if (!(std::max({ hue.x, hue.y, hue.z }) > 0.0f))
        hue = kScotopicTint;
    // Scales the hue so its largest component equals taken: hue (0.1, 0.2, 0.4) with taken 0.02
    // becomes (0.005, 0.01, 0.02).
    return hue * (taken / std::max({ hue.x, hue.y, hue.z }));
}

float skyDomeExposure(float luminance)
{
    if (!(luminance < kDaySkyLuminance))
        return 1.0f;
    if (!(luminance > 0.0f))
        return kMostSkyExposure;
    // A luminance of 0.1 gives sqrt(4) = 2; at 4e-7 the root reaches the cap of 1000, and zero or
    // below goes straight to the cap.
    return std::min(std::sqrt(kDaySkyLuminance / luminance), kMostSkyExposure);
}

float scotopicShare(float candelas)
{
    if (!(candelas < kPhotopicCandelas))
        return 0.0f;
    if (!(candelas > kScotopicCandelas))
        return 1.0f;
    return std::log10(kPhotopicCandelas / candelas) / std::log10(kPhotopicCandelas / kScotopicCandelas);
}
