/*
 * Generates the fixed Oort-cloud point set, registers its scene object and label, and filters the
 * points per view width into vertex and colour arrays. generate draws radii from two inverse
 * transforms split by oortOuterShare and bumps m_generation so drawers rebuild. updateOortPoints
 * rebuilds the arrays only when width or colour changes.
 */
#include <solarsystem/OortCloud.h>

#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/FadeFunctions.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <foundation/Random.h>
#include <solarsystem/SolarSystemLinks.h>

#include <algorithm>
#include <cmath>

double oortOuterShare()
{
    // With the header radii b = 10 and d = 10^-3, the share is 1 / (27 / 0.999 + 1) = 1 / 28.03,
    // about 0.0357.
    const double b = double(OORT_MIDDLE_RADIUS) / double(OORT_INNER_RADIUS);
    const double d = std::pow(double(OORT_OUTER_RADIUS) / double(OORT_MIDDLE_RADIUS), -3.0);
    return 1.0 / (3.0 * (1.0 - b) / (d - 1.0) + 1.0);
}

void OortCloud::generate()
{
    // A fixed seed gives the same cloud on every run and every call.
    randomSeed(5);
    const double rIn = OORT_INNER_RADIUS, rMid = OORT_MIDDLE_RADIUS, rOut = OORT_OUTER_RADIUS;
    const double outer = oortOuterShare();
    const double outerSpan = 1.0 - std::pow(rMid / rOut, 3.0);
    m_points.clear();
    m_points.reserve(OORT_POINT_COUNT);
    ++m_generation;
    for (int k = 0; k < OORT_POINT_COUNT; ++k) {
        // A uniform angle with a uniform mu = cos θ gives directions uniform over the sphere.
        const double phi = randomRange(0.0, 6.2831854820251465);
        const double mu = randomRange(-1.0, 1.0);
        const double u1 = randomUniform();
        // u2 picks the shell. Above the outer share (about 96% of draws) u1 = 0..1 maps to
        // rIn..rMid; otherwise it maps to rMid..rOut, since 1 - outerSpan = (rMid / rOut)^3.
        const double u2 = randomUniform();
        // Inverse transforms of the two densities: uniform in 1/r inside, in r^-3 outside.
        const double r = u2 > outer ? rIn / (1.0 - (1.0 - rIn / rMid) * u1)
                                    : rMid * std::pow(1.0 - outerSpan * u1, -1.0 / 3.0);
        // s is the distance from the z axis; z is r mu.
        const double s = r * std::sqrt(1.0 - mu * mu);
        m_points.emplace_back(float(s * std::cos(phi)), float(s * std::sin(phi)), float(r * mu));
    }
}

void OortCloud::registerObjects()
{
    SolarSystemLinks& links = solarSystemLinks();
    const LinkedObject cloud { LinkObject::OortCloud, 0, -0.1f };
    links.registerSceneObject(cloud);
    const int label = links.addNameLabel(translatedText("Labels", "Oort Cloud"), cloud,
        int(ColorIndex::NameObject), 1.0f, settings().color.objectName, 1.1f * OORT_MIDDLE_RADIUS);
    links.registerSceneObject({ LinkObject::NameLabel, label, 0.0f });
}

float OortCloud::labelFade(const RenderContext& ctx) const
{
    // The Sun is at the origin, so -eye is the vector from the eye to the cloud's centre.
    return sizeFadeFactor(-ctx.eyePosition(), OORT_MIDDLE_RADIUS, 0.17453292);
}

bool OortCloud::isDrawnAt(float viewWidth)
{
    // Holds for W up to 300 rOut, 60,000,000 AU.
    return 3.0f * OORT_OUTER_RADIUS / viewWidth >= 0.01f;
}

int buildOortPoints(
    const std::vector<Vector3f>& points, float viewWidth, const Vector3f& colour, OortPoints& out)
{
    out.count = 0;
    // Buffers only grow, so a later build with fewer points reuses them; count, not vector size,
    // gives the filled length.
    if (out.vertices.size() < points.size() * 3) {
        out.vertices.resize(points.size() * 3);
        out.colors.resize(points.size() * 4);
    }
    float* v = out.vertices.data();
    float* c = out.colors.data();
    for (const Vector3f& p : points) {
        const float r = p.length() / viewWidth;
        // r is the distance in view widths. Example: r = 0.025 gives a = 0.015 × 33.33 = 0.5 and
        // alpha 0.2.
        if (r > 1.0f || r < 0.01f)
            continue;
        const float a = r < 0.04f ? (r - 0.01f) * 33.333336f : 1.0f;
        *v++ = p.x;
        *v++ = p.y;
        *v++ = p.z;
        *c++ = colour.x;
        *c++ = colour.y;
        *c++ = colour.z;
        *c++ = 0.4f * a;
        ++out.count;
    }
    return out.count;
}

int updateOortPoints(
    const std::vector<Vector3f>& points, float viewWidth, const Vector3f& colour, OortPoints& out)
{
    // A negative builtWidth means nothing was built yet, which forces the first build.
    if (out.builtWidth >= 0.0f && viewWidth == out.builtWidth && colour == out.builtColour)
        return out.count;
    buildOortPoints(points, viewWidth, colour, out);
    out.builtWidth = viewWidth;
    out.builtColour = colour;
    return out.count;
}

float oortPointSize(float quadFactor, double scale, float pixelSize)
{
    // Example: quadFactor 0.001, scale 1 and pixelSize 0.0005 give 4 pixels; anything under 1 is
    // raised to 1.
    return std::max(1.0f, float(2.0 * double(quadFactor) * scale / double(pixelSize)));
}
