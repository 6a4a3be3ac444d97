#pragma once
// The model of the Galaxy seen from outside: rays from the eye, aimed at random sample points of
// the model, are marched through an analytic density model (a young and an old exponential disc, a
// flattened bulge, an exponential dust layer) whose in-plane structure comes from two 512 x 512
// maps; the ray results are interpolated over a Delaunay triangulation of the ray positions on the
// screen and blended over the scene (dust transmittance, then emission). Four star lists from the
// same file are drawn as points dimmed by the dust in front of them.
//
// Frames: scene (ecliptic, Sun at the origin, parsecs); galactic (Sun at the origin, x toward the
// galactic centre, z toward the north galactic pole); model (galactic shifted so that the centre,
// at galactic (8000, 0, 0), is the origin); stretched (model with z x 3.3333333: the model volume is
// the sphere of radius 20000 there).
//
// The computation (this header) includes no GL; OurGalaxyDrawer.h draws. The march runs on
// short-lived worker threads that read only data nobody writes meanwhile; everything else is on
// the GUI thread.

#include <foundation/Delaunay.h>
#include <foundation/FolderPath.h>
#include <foundation/Frustum.h>
#include <foundation/Vector3.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kGalaxyMapSize = 512;
inline constexpr int kAttenuationEntries = 501; // optical depth 0 .. 5 in steps of 0.01
inline constexpr int kBulgeEntries = 3000;
inline constexpr int kGalaxyStarLists = 4;
inline constexpr float kGalaxyStretch = 3.3333333f; // model z to stretched z
inline constexpr float kGalaxySphere2 = 4e8f; // squared radius of the stretched sphere

// What a ray march needs besides the model: the eye in the model frame, the model-view matrix
// (column-major floats) and the fade.
struct GalaxyMarchArgs {
    Vector3f eye;
    float modelview[16] {};
    float fade = 1.0f;
};

struct GalaxyMapSample {
    float brightness = 0.3f; // multiplies the young disc
    float dust = 0.004f; // dust density
};

class OurGalaxyModel {
public:
    // The tables and colours of the march; the maps zero and the lists empty.
    OurGalaxyModel();

    // ---- Loading ----
    // "ourgalaxy_model.dat" in the folder; false when it does not open or is malformed (the maps
    // then stay zero and the lists empty).
    bool load(const FolderPath& folder);
    bool loadFile(const std::string& path);
    // Back to the empty start (maps zero, lists empty).
    void clear();
    // The stamp of the last clear (each load starts with one; nextDataStamp, 0 before any): what a
    // drawer computed from the data of another stamp is stale.
    unsigned version() const { return m_version; }

    // ---- Pure parts of the model ----
    GalaxyMapSample sampleMaps(float x, float y) const;
    // Marches one segment from `start` (model frame) along the unit `direction` for `length`
    // parsecs; adds the emission to rgb, attenuated by the dust in front, and returns the optical
    // depth reached.
    float computeRaySegment(const Vector3f& start, const Vector3f& direction, float length, float maxDepth,
        float baseStep, float rgb[3]) const;

    // ---- Data ----
    uint8_t brightnessAt(int row, int column) const
    {
        return m_brightness[size_t(row * kGalaxyMapSize + column)];
    }
    uint8_t dustAt(int row, int column) const { return m_dust[size_t(row * kGalaxyMapSize + column)]; }
    const std::vector<Vector3f>& starList(int k) const { return m_starLists[size_t(k)]; }
    // sRGB colour of star list k.
    const Vector3f& starListColour(int k) const { return m_starListColours[size_t(k)]; }
    const std::array<float, kBulgeEntries>& bulgeTable() const { return m_bulge; }
    const std::array<float, 3 * kAttenuationEntries>& attenuationTable() const { return m_attenuation; }

private:
    std::vector<uint8_t> m_brightness = std::vector<uint8_t>(kGalaxyMapSize * kGalaxyMapSize, 0);
    std::vector<uint8_t> m_dust = std::vector<uint8_t>(kGalaxyMapSize * kGalaxyMapSize, 0);
    std::array<std::vector<Vector3f>, kGalaxyStarLists> m_starLists;
    std::array<Vector3f, kGalaxyStarLists> m_starListColours {};
    std::array<float, 3 * kAttenuationEntries> m_attenuation {};
    std::array<float, kBulgeEntries> m_bulge {};
    Vector3f m_youngColour;
    Vector3f m_oldColour;
    unsigned m_version = 0;
};

// The rays of a view of the model: the random sample points the rays aim at (chosen at a build,
// sized from the [Performance] values), the ray points of a frame on the screen plane with their
// triangulation, and what the march gives each ray. The drawer of the model owns one.
class GalaxyRays {
public:
    // Sizes the buffers and draws the sample points from the random generator. `rayNum` is clamped
    // to 500..100000.
    void build(int rayNum, float stepLength, int starNum);
    bool needsBuild() const { return m_needsBuild; }
    // Frees the buffers; the next draw builds again.
    void freeBuffers();

    // Fills the ray points for a frame: the first n sample points inside the view volume
    // (projected to the screen plane at depth screenZ), then the 30 x 30 grid when `grid` and room
    // remains; sorts them by u and triangulates them. Returns the ray count (0: nothing to draw).
    int makeRayPoints(const Vector3d& eye, const double modelview[16], const Frustum& volume, float screenZ,
        int n, bool grid);
    // Rays [first, last) of the current ray points through `model` into the ray colours and
    // transmittances.
    void marchRays(const OurGalaxyModel& model, int first, int last, const GalaxyMarchArgs& args);
    // All n rays, in `slices` (1..10) slices, slice 0 on the calling thread.
    void marchRaysParallel(const OurGalaxyModel& model, int n, const GalaxyMarchArgs& args, int slices);

    const std::vector<Vector3f>& samplePoints() const { return m_samples; }
    const std::vector<DelaunayPoint>& rayPoints() const { return m_rayPoints; }
    const std::vector<Triangle>& triangles() const { return m_triangles; }
    const std::vector<float>& rayColours() const { return m_rayColours; }
    const std::vector<float>& rayTransmittances() const { return m_rayTransmittances; }
    int rayNum() const { return m_rayNum; }
    float stepLength() const { return m_stepLength; }
    int starNum() const { return m_starNum; }

private:
    bool m_needsBuild = true;
    int m_rayNum = 6000;
    float m_stepLength = 40.0f;
    int m_starNum = 2000;
    std::vector<Vector3f> m_samples; // scene frame
    std::vector<DelaunayPoint> m_rayPoints; // screen plane at depth ScreenZ
    std::vector<Triangle> m_triangles;
    std::vector<float> m_rayColours; // r, g, b, a per ray
    std::vector<float> m_rayTransmittances; // r, g, b per ray
    float m_screenZ = 217.3f; // depth of the screen plane of the ray points
};

// The triangles of the two blend passes that change the picture: `dust` those with a corner whose
// transmittance (r, g, b per ray) is below 1 by half a colour level or more, `glow` those with a
// corner whose emission (r, g, b, a per ray; added as colour times alpha) reaches half a level.
// Values inside a triangle lie between its corners', so the others change no pixel.
void selectShowingTriangles(const std::vector<Triangle>& all, const std::vector<float>& transmittances,
    const std::vector<float>& colours, std::vector<Triangle>& dust, std::vector<Triangle>& glow);

// Number of rays for the model's apparent half-angle `alpha` (radians) seen from distance dc
// (parsecs) of the galactic centre: 0 for a single point, and whether the detail is reduced.
struct GalaxyDetail {
    bool point = false; // draw only one point
    bool reduced = false; // fewer rays, no grid
    int rays = 0;
};
GalaxyDetail galaxyDetail(double centreDistance, int rayNum);
// Fade of the model for an eye at this distance from the Sun; 0 below 1000 pc.
float galaxyEyeFade(double eyeDistance);
// Star density for the frame: count of stars to draw, their alpha and point size.
struct GalaxyStarDensity {
    int count = 0;
    float alpha = 1.0f;
    float size = 1.0f;
};
GalaxyStarDensity galaxyStarDensity(double centreDistance, float pixelSize, int starNum);

// Scene frame to model frame.
Vector3d sceneToModel(const Vector3d& scene);
// Dust optical depth along the segment between two model-frame points, marched with the base step
// `stepLength` (parsecs); stops once it exceeds `limit` (that step counted). Pure.
float dustOpticalDepth(const Vector3f& a, const Vector3f& b, float limit, float stepLength);
// The same between two scene points with [Performance] GalaxyRayStepLength.
float dustOpticalDepthBetween(const Vector3d& a, const Vector3d& b, float limit);
// True when the eye-relative point, transformed by the column-major model-view, lies inside all
// six planes of the view volume.
bool projectToScreen(const Frustum& volume, const Vector3f& point, const double modelview[16]);
