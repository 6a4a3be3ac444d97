#pragma once
// A cheap stand-in for exp(-x) on x >= 0: 1 / (1 + 0.2507213 x + 0.0292732 x^2 + 0.0038278 x^3)^4.
// It stays within about 1e-3 of exp(-x) and falls off smoothly to 0; the density profiles of the
// atmosphere and of the Galaxy model and the radial brightness of the globular clusters use it.
// Pure functions, callable from any thread.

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
