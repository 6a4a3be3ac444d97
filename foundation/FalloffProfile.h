#pragma once
// A cheap stand-in for exp(-x) on x >= 0: 1 / (1 + 0.2507213 x + 0.0292732 x^2 + 0.0038278 x^3)^4.
// It stays within about 1e-3 of exp(-x) and falls off smoothly to 0; the density profiles of the
// atmosphere and of the Galaxy model and the radial brightness of the globular clusters use it.
// Pure functions, callable from any thread. fastExp is the same curve in the precision of its
// argument; fastExp4 computes it in four single-precision lanes.

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

inline double falloffProfile(double x)
{
    const double p = 1.0 + x * (0.2507213 + x * (0.0292732 + x * 0.0038278));
    const double p2 = p * p;
    return 1.0 / (p2 * p2);
}

inline float fastExp(float x)
{
    const float p = 1.0f + x * (0.2507213f + x * (0.0292732f + x * 0.0038278f));
    const float p2 = p * p;
    return 1.0f / (p2 * p2);
}

inline double fastExp(double x)
{
    return falloffProfile(x);
}

#ifdef __SSE2__
// fastExp of four floats: the polynomial in four lanes, its fourth power inverted by the
// approximate reciprocal refined by one Newton step (within a few units in the last place of the
// scalar float form).
inline __m128 fastExp4(__m128 x)
{
    __m128 p = _mm_add_ps(_mm_set1_ps(0.0292732f), _mm_mul_ps(x, _mm_set1_ps(0.0038278f)));
    p = _mm_add_ps(_mm_set1_ps(0.2507213f), _mm_mul_ps(x, p));
    p = _mm_add_ps(_mm_set1_ps(1.0f), _mm_mul_ps(x, p));
    p = _mm_mul_ps(p, p);
    p = _mm_mul_ps(p, p);
    const __m128 r = _mm_rcp_ps(p);
    return _mm_mul_ps(r, _mm_sub_ps(_mm_set1_ps(2.0f), _mm_mul_ps(p, r)));
}
#endif
