#pragma once
// Fades that turn an apparent size into an opacity 0..1.

#include <foundation/Vector3.h>

// r = a / b: 0 below 1, 1 above 5, linear between.
float fadeByRatio(float a, float b);
// r = a / b: 0 above 1, 1 below 0.2, linear between.
float fadeByInverseRatio(float a, float b);
// r = size / viewWidth: 0 below a, 1 from b, linear between (the fade-in of planets and spacecraft
// against the view width).
float fadeInRange(float size, float viewWidth, float a, float b);
// s = 2 radius / |offset| (the apparent diameter, radians) against k = fadeAngleFactor x angle:
// 1 when s >= k, else (s / k)^3.
float sizeFadeFactor(const Vector3d& offset, double radius, double angle, float fadeAngleFactor);
// The same with the process-wide FadeAngleFactor of the view parameters.
float sizeFadeFactor(const Vector3d& offset, double radius, double angle);
// The fade of a value v within [low, high], scaled by `width`: 0 outside the range; rising over
// 0.02 width above low ((v - low) / (0.02 width)); falling over 0.3 width below high
// ((high - v) / (0.3 width), which takes precedence); 1 between; the result times 0.9.
float edgeFade(float low, float high, float v, float width);
