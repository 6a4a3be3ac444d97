#pragma once
// The distance scales of the space view: 21 labelled circles around the Sun, from one AU to the
// radius of the observable universe (scene objects of type OBJECT_SCALE, with a name label each and
// an orbit-line polyline drawn by the orbit lines), and the square scale of nested squares of 10^i
// metres around the camera target, drawn in the near pass.

#include <core/render/DrawPasses.h>
#include <foundation/Units.h>
#include <foundation/Vector3.h>

#include <array>
#include <cstdint>
#include <vector>

struct RenderContext;

inline constexpr int DISTANCE_SCALE_COUNT = 21;
inline constexpr uint8_t SCALE_PLANE_GALACTIC = 1;
inline constexpr uint8_t SCALE_PLANE_ECLIPTIC = 2;

struct DistanceScale {
    double radius; // scene units (parsecs)
    const char* name; // source text, translation context "Scales"
    uint8_t plane; // SCALE_PLANE_
    float labelAngle; // degrees
};

namespace distance_scales_detail {
// The float unit widened, times the factor, as a double.
constexpr double au(double factor)
{
    return double(AU_PC) * factor;
}
constexpr double ly(double factor)
{
    return double(LY_PC) * factor;
}
} // namespace distance_scales_detail

// The scales in order, smallest first.
inline constexpr std::array<DistanceScale, DISTANCE_SCALE_COUNT> kDistanceScales = [] {
    using namespace distance_scales_detail;
    constexpr uint8_t E = SCALE_PLANE_ECLIPTIC;
    constexpr uint8_t G = SCALE_PLANE_GALACTIC;
    return std::array<DistanceScale, DISTANCE_SCALE_COUNT> { {
        { au(1), "1AU", E, 230.0f },
        { au(10), "10AU", E, 45.0f },
        { au(100), "100AU", E, 45.0f },
        { au(1000), "1 thousand AU", E, 45.0f },
        { au(10000), "10 thousand AU", E, 45.0f },
        { ly(1), "1 l.y.", G, 45.0f },
        { ly(3), "3 l.y.", G, 45.0f },
        { ly(10), "10 l.y.", G, 45.0f },
        { ly(30), "30 l.y.", G, 45.0f },
        { ly(100), "100 l.y.", G, 45.0f },
        { ly(300), "300 l.y.", G, 45.0f },
        { ly(1000), "1 thousand l.y.", G, 45.0f },
        { ly(3000), "3 thousand l.y.", G, 45.0f },
        { ly(1e4), "10 thousand l.y.", G, 45.0f },
        { ly(1e5), "100 thousand l.y.", G, 45.0f },
        { ly(1e6), "1 million l.y.", G, 45.0f },
        { ly(1e7), "10 million l.y.", G, 45.0f },
        { ly(1e8), "100 million l.y.", G, 45.0f },
        { ly(1e9), "1 billion l.y.", G, 45.0f },
        { ly(1e10), "10 billion l.y.", G, 45.0f },
        { ly(1.37e10), "13.7 billion l.y.", G, 300.0f },
    } };
}();

// The point of circle n at its label angle (the origin for n out of range).
Vector3d scalePosition(int n);
// Fade of circle n and its label for a view width (parsecs): 0 while the view is narrower than the
// radius, rising to 1 at five radii, falling from 1 at 14 radii to 0 at 70; 0 for n out of range.
float scaleFade(float viewWidth, int n);
// The points of circle n: count points at angles 2 pi k / count in its plane (empty out of range).
void buildScaleCircle(int n, int count, std::vector<Vector3d>& points);

// Start-up: each circle becomes a scene object with its translated name label (colour ScaleText,
// [Color] ScaleTextSize); the distance-scale look-up of the scene objects is installed. The orbit
// lines add the circles themselves (colour Scale, [Color] ScaleWidth) from buildScaleCircle.
void registerScales();

// The square scale while bit 2 of the scale flags is set: squares of 10^i metres (i = 0..26) facing
// the eye around the camera target's look position, each faded by its size against the target's
// distance, labelled "10^i m" while the planets' labels are shown.
void drawScales(const RenderContext& ctx);

// The square scale as a drawer of the near pass.
class SquareScaleDrawer : public Drawer {
public:
    void draw(const RenderContext& ctx) override;
};
