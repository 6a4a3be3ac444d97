#pragma once
// The Sun's specular glint on a planet's oceans seen from space: the mirror point, the glint's
// colour (Fresnel reflectance of water times the transmittance of the atmosphere on the way to the
// eye), and the samples of the glint in screen space (a regular grid over the view plus rings
// around the mirror point), which drawSunGlint (SunGlintDraw.h) triangulates and draws.
//
// Pure computation; any thread.

#include <solarsystem/AtmosphereScattering.h>

#include <foundation/Frustum.h>
#include <foundation/Matrix.h>
#include <foundation/Vector3.h>

#include <vector>

// The point of the sphere (centre, radius) where light from the direction of `sun` (seen from the
// centre; parallel rays) is mirrored towards the eye, found by bisection of the central angle to
// within 1e-4 rad of the law of reflection. Positions in one unit; the eye outside the sphere (an
// eye inside gives the point below it).
Vector3d mirrorPoint(const Vector3d& eye, const Vector3d& centre, double radius, const Vector3d& sun);

// Reflectance of sunlight on water (index 1 / 0.7520902) for the cosine of the angle of incidence;
// about 0.0200 at normal incidence.
double waterReflectance(double cosIncidence);

// The glint's colour before the renderer's scaling: eye, planet centre and Sun in parsecs, R the
// planet radius in metres, the atmosphere `thickness` scale heights H (m) thick with density N0;
// the transmittance between the eye and the mirror point (`samples` points) times intensity times
// the reflectance at the mirror point.
Rgb sunGlintColor(const Vector3d& eye, const Vector3d& centre, const Vector3d& sun, double R,
    double thickness, double H, double N0, double intensity, int samples);

// One sample of the glint: specular intensity, position on the screen plane at ScreenZ in front of
// the eye (eye units) and the texture coordinates of the surface point.
struct GlintPoint {
    float intensity = 0;
    float x = 0, y = 0;
    float u = 0, v = 0;
};

// What the sampling needs, in the planet's body frame (lengths in scene units).
struct GlintView {
    Matrix3d eyeToBody; // rotation from eye space to the body frame
    Vector3d eye; // the eye relative to the planet centre
    Vector3d sun; // unit direction from the centre towards the Sun
    Vector3d mirror; // the mirror point relative to the centre
    double radius = 0;
    Frustum frustum; // the view volume of the pass
    float screenZ = 0; // eye to screen plane, eye units
    float shininess = 60; // specular exponent
};

// The specular intensity of a surface point with unit normal n for the unit directions towards the
// Sun and the eye: 0 on the night side or when n.h <= 0, (n.h)^shininess, weakened as
// sqrt(n.s / width) where the Sun is lower than `width` (the sine of half the glint's angular width).
float glintIntensity(
    const Vector3d& n, const Vector3d& sun, const Vector3d& toEye, float shininess, float width);
// sin(acos(0.5^(1/shininess)) / 2).
float glintWidth(float shininess);

// The samples of the glint in storing order: the 60 x 60 screen grid, then the rings around the
// mirror point; samples below 0.001 are left out. `points` is cleared first.
void sampleSunGlint(const GlintView& view, std::vector<GlintPoint>& points);

// Texels per window pixel over a glint triangle drawn on the screen plane: corners (x, y) in
// screen-plane units, texture coordinates (u, v) of a width x height texture, pixelsPerUnitX and
// pixelsPerUnitY the window pixels per screen-plane unit. The texture coordinates are affine over
// the triangle, so this is its exact footprint everywhere in it: the longer of the texel steps per
// pixel along x and along y. Infinite for a triangle without area.
double glintTexelsPerPixel(const float x[3], const float y[3], const float u[3], const float v[3], int width,
    int height, double pixelsPerUnitX, double pixelsPerUnitY);

// A triangle's texture u coordinates across the texture's longitude seam: when one corner has
// u < 0.1 and another u > 0.9, the corners below 0.1 move by +1.
void unwrapGlintSeam(float u[3]);
