#pragma once
// The Oort cloud: 40,000 faint points around the Sun, generated once at start-up from the fixed
// seed 5 with a broken power law of distances (density proportional to r^-2 from rIn to rMid and
// to r^-4 from rMid to rOut), drawn additively only at the scales where they mean something
// (OortCloudDrawer.h). Each point is a square of constant apparent size (drawn as a GL point of
// that size: forty thousand tiny quads cost a software renderer ten times as much). One scene
// object (index 0) with a name label.
//
// Lengths are in scene units (parsecs); the points are relative to the Sun, ecliptic J2000.

#include <foundation/Units.h>
#include <foundation/Vector3.h>

#include <vector>

struct RenderContext;

// Inner, middle and outer radius: 2,000, 20,000 and 200,000 AU.
inline constexpr float OORT_INNER_RADIUS = 2000.0f * AU_PC;
inline constexpr float OORT_MIDDLE_RADIUS = 20000.0f * AU_PC;
inline constexpr float OORT_OUTER_RADIUS = 200000.0f * AU_PC;
inline constexpr int OORT_POINT_COUNT = 40000;

// The share of points beyond the middle radius for the two densities, continuous at rMid:
// 1 / (3 (1 - b) / (d - 1) + 1) with b = rMid / rIn and d = (rOut / rMid)^-3 (about 0.036).
double oortOuterShare();

// The points of one draw: a vertex (x, y, z) and a colour (r, g, b, a) each, and the view width
// and colour they were built for (a negative width: not built).
struct OortPoints {
    std::vector<float> vertices;
    std::vector<float> colors;
    int count = 0;
    float builtWidth = -1.0f;
    Vector3f builtColour;
};

// Fills `out` with the points that lie within the view width W (parsecs) and beyond W / 100, with
// alpha 0.4 a, a rising from 0 at W / 100 to 1 at 0.04 W. Returns the point count.
int buildOortPoints(
    const std::vector<Vector3f>& points, float viewWidth, const Vector3f& colour, OortPoints& out);

// buildOortPoints only when the view width or the colour differs from the last build's (the
// points themselves are fixed once generated). Returns the point count.
int updateOortPoints(
    const std::vector<Vector3f>& points, float viewWidth, const Vector3f& colour, OortPoints& out);

// The diameter in pixels of a point: a square of half-size quadFactor x its eye distance (scene
// units, at `scale` GL units per scene unit) seen at pixelSize radians a pixel. The same for every
// point, whatever its distance; at least one pixel.
float oortPointSize(float quadFactor, double scale, float pixelSize);

class OortCloud {
public:
    // Seeds the random generator with 5 and draws the points (the same cloud on every run).
    void generate();
    const std::vector<Vector3f>& points() const { return m_points; }
    // How many times the points were generated (a drawer builds its arrays again when it changes).
    unsigned generation() const { return m_generation; }

    // The scene object (type 10, index 0, depth bias -0.1) and its name label "Oort Cloud".
    void registerObjects();
    // 1.1 rMid.
    float boundingRadius() const { return 1.1f * OORT_MIDDLE_RADIUS; }
    // The size fade of the middle sphere seen from the eye (10 degrees).
    float labelFade(const RenderContext& ctx) const;
    // Whether a draw at this view width draws anything: 3 rOut / W >= 0.01.
    static bool isDrawnAt(float viewWidth);

private:
    std::vector<Vector3f> m_points;
    unsigned m_generation = 0;
};
