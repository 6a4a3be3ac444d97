/*
 * Pure functions that map a ratio or an apparent size onto an opacity from 0 to 1. Only the
 * three-argument sizeFadeFactor reads shared state, namely the fade angle factor of the view
 * parameters.
 */
#include <core/model/FadeFunctions.h>

#include <core/model/ViewParameters.h>

float fadeByRatio(float a, float b)
{
    const float r = a / b;
    if (r < 1.0f)
        return 0.0f;
    if (r > 5.0f)
        return 1.0f;
    // The result rises linearly from 0 at r = 1 to 1 at r = 5; for example, r = 3 gives 1 - 2 x
    // 0.25 = 0.5.
    return 1.0f - (5.0f - r) * 0.25f;
}

float fadeByInverseRatio(float a, float b)
{
    const float r = a / b;
    if (r > 1.0f)
        return 0.0f;
    if (r < 0.2f)
        return 1.0f;
    // For example, r = 0.6 gives 1 - 0.4 x 1.25 = 0.5.
    return 1.0f - (r - 0.2f) * 1.25f;
}

float fadeInRange(float size, float viewWidth, float a, float b)
{
    const float r = size / viewWidth;
    if (r < a)
        return 0.0f;
    if (r >= b)
        return 1.0f;
    // For example, with a = 0.1 and b = 0.3, r = 0.2 gives 1 - 0.1 / 0.2 = 0.5.
    return 1.0f - (b - r) / (b - a);
}

float sizeFadeFactor(const Vector3d& offset, double radius, double angle, float fadeAngleFactor)
{
    const double s = 2.0 * radius / offset.length();
    const double k = double(fadeAngleFactor) * angle;
    if (s >= k)
        return 1.0f;
    const double q = s / k;
    // The fade is cubic, so an apparent size of half the threshold gives 0.125.
    return float(q * q * q);
}

float sizeFadeFactor(const Vector3d& offset, double radius, double angle)
{
    return sizeFadeFactor(offset, radius, angle, viewParameters().fadeAngleFactor());
}

float edgeFade(float low, float high, float v, float width)
{
    // The test is written in negated form, so a NaN v also gives 0.
    if (!(v >= low && v <= high))
        return 0.0f;
    float f = 1.0f;
    // For example, with low 0, high 10 and width 10, v = 9 lies above 7 and gives (10 - 9) / 3,
    // which is 0.3 after the factor of 0.9.
    if (v > high - 0.3f * width)
        f = (high - v) / (0.3f * width);
    else if (v < low + 0.02f * width)
        f = (v - low) / (0.02f * width);
    return f * 0.9f;
}
