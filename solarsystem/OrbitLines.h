#pragma once
// The orbit lines: one registered polyline per body whose orbit can be shown and per distance-scale
// circle, in registration order (an index stays valid for the program's life). The planets',
// satellites' and scales' lines are registered at start-up; every line is sampled with 200 points
// when the clock is first set, the satellites' again whenever the time or the planet scale changes;
// the visible ones are drawn each frame with a size-dependent fade. GUI thread only.

#include <core/registries/SceneObjects.h>
#include <foundation/Vector3.h>

#include <vector>

struct RenderContext;

struct OrbitLine {
    ObjectRef ref; // the body (or scale circle) the line belongs to
    int colour = 0; // ColorIndex
    float width = 1.2f; // [Color] OrbitWidth at registration
    std::vector<Vector3d> points; // scene units
};

inline constexpr int kOrbitLinePoints = 200;

// Appends a copy; returns its index.
int addOrbitLine(const OrbitLine& line);
int orbitLineCount();
// Null out of range.
const OrbitLine* orbitLineAt(int i);
// The lines of planets 0..8 (colour OrbitPlanet, OrbitDwarfPlanet for the ninth), of every
// satellite (OrbitSatellite) and of the 21 distance-scale circles (Scale, [Color] ScaleWidth), all
// empty.
void registerPlanetOrbits();
void registerSatelliteOrbits();
void registerScaleOrbits();
// Samples every line by its body type at jd.
void recomputeOrbitLines(double jd);
// Samples the satellites' lines again at jd, keeping each one's point count (an empty line stays
// empty).
void updateSatelliteOrbitLines(double jd);
// Every line whose object shows its orbit, faded; lighting off, blending on.
void drawOrbitLines(const RenderContext& ctx);
// Whether the line is drawn at this fade and the width it is drawn with (BodyFormulas.h).
void clearOrbitLines();
