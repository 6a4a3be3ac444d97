#pragma once
// The Oort cloud: 40,000 faint points around the Sun, generated once at start-up from the fixed
// seed 5 with a broken power law of distances (density proportional to r^-2 from rIn to rMid and
// to r^-4 from rMid to rOut), drawn as additive camera-facing quads only at the scales where they
// mean something. One scene object (index 0) with a name label.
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

// The quads of one draw: 4 vertices (x, y, z) and 4 colours (r, g, b, a) a point.
struct OortQuads {
    std::vector<float> vertices;
    std::vector<float> colors;
    int count = 0;
};

// Fills `out` with the quads of the points that lie within the view width W (parsecs) and beyond
// W / 100, for the model-view `modelview` (column-major; maps cloud points to eye space): alpha
// 0.4 a with a rising from 0 at W / 100 to 1 at 0.04 W, half-size quadFactor x the point's eye
// distance, turned with the first two rows of the model-view. Returns the quad count.
int buildOortQuads(const std::vector<Vector3f>& points, const double modelview[16], float viewWidth,
    float quadFactor, const Vector3f& colour, OortQuads& out);

class OortCloud {
public:
    static OortCloud& instance();

    // Seeds the random generator with 5 and draws the points (the same cloud on every run).
    void generate();
    const std::vector<Vector3f>& points() const { return m_points; }

    // The scene object (type 10, index 0, depth bias -0.1) and its name label "Oort Cloud".
    void registerObjects();
    // 1.1 rMid.
    float boundingRadius() const { return 1.1f * OORT_MIDDLE_RADIUS; }
    // The size fade of the middle sphere seen from the eye (10 degrees).
    float labelFade(const RenderContext& ctx) const;
    // Whether a draw at this view width draws anything: 3 rOut / W >= 0.01.
    static bool isDrawnAt(float viewWidth);

    // Draws the cloud (OortCloudDrawing.cpp); position is the Sun relative to the eye in the
    // units of the current model-view.
    void draw(const RenderContext& ctx, int index, const Vector3d& position);

private:
    std::vector<Vector3f> m_points;
    OortQuads m_quads;
};
