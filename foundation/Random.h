#pragma once
// Random deviates from one process-wide generator.
//
// The generator combines two multiplicative congruential generators (L'Ecuyer) with a
// Bays-Durham shuffle table. Its state is global and not locked: it belongs to the GUI thread,
// which generates the point clouds of the scene. Callers that need the same cloud on every run
// seed it with a fixed number first; a seeded sequence is the same on every run. Without any
// seeding the first draw seeds it from the clock.

// Seeds the generator: 0 is taken as 1 and a negative seed as its magnitude. Also forgets the
// spare Gaussian value, so that everything drawn after a seed depends on the seed alone.
void randomSeed(int seed);
// randomSeed with the current calendar time in seconds.
void randomSeedFromTime();

// Uniform deviate in (0, 1), never above 0.99999988.
double randomUniform();
// Uniform deviate between a and b, given in either order; a when they are equal (nothing drawn).
double randomRange(double a, double b);

// Standard normal deviate (polar method; every second call returns the kept spare value).
double randomGaussian();
// mean + sigma * randomGaussian().
double randomNormal(double mean, double sigma);

// Exponential deviate of mean 1: -ln(u).
double randomUnitExponential();
// Exponential deviate of the given mean: -mean ln(u).
double randomExponentialScaled(double mean);
// Exponential deviate of the given scale truncated to [0, limit]; 0 when either is 0 or they
// have opposite signs.
double randomExponential(double scale, double limit);

// Gamma deviate of integer order (0 for order 0 or below).
double randomGamma(int order);
// Gamma deviate of real order (0 for order 0 or below or NaN, infinity for an infinite order).
double randomGammaReal(double order);
